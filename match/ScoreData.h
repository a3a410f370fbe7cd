/*
 * Declares the score records as they stand in JSON and the tables that answer score queries. A
 * ScoreRawData is filled first, then ScoreData is built from it and offers const access only.
 * ScoreShapeData and ScoreShapeGroupData refer to each other: a shape table holds groups, and a
 * group may point to a further shape table for child shapes. Score is the value a lookup falls
 * back to when no more specific entry matches.
 */
#pragma once
// Score tables: the raw records of the score data file and the tables built
// from them once for every level game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"

struct ScoreShapeTypeRawData {
  std::string ShapeType;  // a member name, or a prefix followed by "~"
  int32_t Score = 0;
};

struct ScoreChildrenShapeGroupRawData {
  // A full member name; the "~" prefix form is not understood here.
  std::string ShapeGroup;
  int32_t Score = 0;
  // Exceptions to Score for single shape types, applied in list order.
  std::vector<ScoreShapeTypeRawData> CustomDatas;
};

// The level below a root group. Its groups are of the plain kind, so the nesting ends here.
struct ScoreChildrenShapeRawData {
  int32_t Score = 0;
  std::vector<ScoreChildrenShapeGroupRawData> CustomDatas;
};

// Derives from the child record so that one ScoreShapeGroupData constructor serves both levels.
struct ScoreRootShapeGroupRawData : ScoreChildrenShapeGroupRawData {
  std::vector<ScoreChildrenShapeRawData> ChildrenShapeData;  // only the first counts
};

struct ScoreRootShapeRawData {
  // Used for shapes whose group is not listed in CustomDatas.
  int32_t Score = 0;
  std::vector<ScoreRootShapeGroupRawData> CustomDatas;
};

struct ScoreMatchData {
  int32_t ComboScore = 0;
  int32_t SuperComboScore = 0;
};

struct ScoreBoostData {
  int32_t Score = 0;
};

struct ScoreRawData {
  ScoreRootShapeRawData CollapseShapeData;
  ScoreRootShapeRawData CollapseBlockerData;
  ScoreRootShapeRawData SpawnShapeData;
  ScoreMatchData CollapseMatchData;
  ScoreBoostData UseBoostData;
  int32_t UnusedMoveScore = 0;
};

// Members read by their record field names; a missing member keeps its
// default, a member of the wrong kind is an error.
void from_json(const nlohmann::json& j, ScoreShapeTypeRawData& v);
void from_json(const nlohmann::json& j, ScoreChildrenShapeGroupRawData& v);
void from_json(const nlohmann::json& j, ScoreChildrenShapeRawData& v);
void from_json(const nlohmann::json& j, ScoreRootShapeGroupRawData& v);
void from_json(const nlohmann::json& j, ScoreRootShapeRawData& v);
void from_json(const nlohmann::json& j, ScoreMatchData& v);
void from_json(const nlohmann::json& j, ScoreBoostData& v);
void from_json(const nlohmann::json& j, ScoreRawData& v);

// Needed ahead of the group class, which holds a pointer to this type while this type holds a map
// of groups.
class ScoreShapeData;

class ScoreShapeGroupData {
 public:
  explicit ScoreShapeGroupData(const ScoreChildrenShapeGroupRawData& raw);
  // Separate from the constructor because only root groups carry children records.
  void InitChildrenShapeScoreData(const std::vector<ScoreChildrenShapeRawData>& children);
  int32_t GetScore(ShapeType shapeType, std::optional<ShapeType> child) const;

  int32_t Score() const { return score_; }
  const std::optional<framework::OrderedMap<ShapeType, int32_t>>& ShapeTypeToScore() const { return shapeTypeToScore_; }
  const std::shared_ptr<ScoreShapeData>& ChildrenShapeScoreData() const { return childrenShapeScoreData_; }

 private:
  int32_t score_ = 0;
  // Unset when no entry named a known shape type; lookups then give score_.
  std::optional<framework::OrderedMap<ShapeType, int32_t>> shapeTypeToScore_;
  // A pointer because ScoreShapeData is still incomplete here. Copies of a group share the same
  // children table.
  std::shared_ptr<ScoreShapeData> childrenShapeScoreData_;
};

class ScoreShapeData {
 public:
  // A flat table: with no groups, GetScore returns this score for whatever shape is asked.
  explicit ScoreShapeData(int32_t score) : score_(score) {}
  explicit ScoreShapeData(const ScoreRootShapeRawData& raw);
  explicit ScoreShapeData(const ScoreChildrenShapeRawData& raw);

  int32_t GetScore(ShapeType rootShapeType, std::optional<ShapeType> childShapeType) const;

  int32_t Score() const { return score_; }
  const std::optional<framework::OrderedMap<ShapeGroup, ScoreShapeGroupData>>& ShapeGroupToGroupData() const {
    return shapeGroupToGroupData_;
  }

 private:
  // Defined in the source file, where both constructors that use it also live.
  template <typename GroupRaw>
  void AddGroup(const GroupRaw& raw, bool withChildren);

  int32_t score_ = 0;
  std::optional<framework::OrderedMap<ShapeGroup, ScoreShapeGroupData>> shapeGroupToGroupData_;
};

// Holds its own tables, built in the constructor, and keeps no reference to the raw data.
class ScoreData {
 public:
  explicit ScoreData(const ScoreRawData& rawData);

  int32_t GetComboScore() const { return collapseMatchData_.ComboScore; }
  int32_t GetSuperComboScore() const { return collapseMatchData_.SuperComboScore; }
  int32_t GetUnusedMoveScore() const { return unusedMoveScore_; }
  int32_t GetUseBoosterScore() const { return useBoostData_.Score; }
  int32_t GetCollapseShapeScore(ShapeType root, std::optional<ShapeType> child) const {
    return collapseShapeData_.GetScore(root, child);
  }
  // Asks without a child, so children records under SpawnShapeData have no effect on this result.
  int32_t GetSpawnShapeScore(ShapeType type) const { return spawnShapeData_.GetScore(type, std::nullopt); }

  const ScoreShapeData& CollapseShapeData() const { return collapseShapeData_; }
  const ScoreShapeData& CollapseBlockerData() const { return collapseBlockerData_; }
  const ScoreShapeData& SpawnShapeData() const { return spawnShapeData_; }

 private:
  ScoreShapeData collapseShapeData_;
  ScoreShapeData collapseBlockerData_;
  ScoreShapeData spawnShapeData_;
  ScoreMatchData collapseMatchData_;
  ScoreBoostData useBoostData_;
  int32_t unusedMoveScore_ = 0;
};
