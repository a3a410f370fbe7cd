/*
 * Fills raw score records from JSON and turns them into nested lookup tables, by shape group first
 * and then by shape type, with a plain score to fall back on at each level. The from_json
 * overloads fill the records, the table constructors take those records in, and GetScore walks the
 * result. A lookup with a child shape goes through the root's group into that group's children
 * table, which is again a ScoreShapeData. Names that match no enum member are dropped while
 * building, so a lookup simply falls back.
 */
#include "match/ScoreData.h"

#include <nlohmann/json.hpp>

#include "board/ShapeUtils.h"
#include "content/JsonUtilities.h"
#include "framework/utilities/Enum.h"

namespace {

template <typename T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  JsonUtilities::ReadMember(j, name, out, "score");
}

}  // namespace

void from_json(const nlohmann::json& j, ScoreShapeTypeRawData& v) {
  Read(j, "ShapeType", v.ShapeType);
  Read(j, "Score", v.Score);
}
void from_json(const nlohmann::json& j, ScoreChildrenShapeGroupRawData& v) {
  Read(j, "ShapeGroup", v.ShapeGroup);
  Read(j, "Score", v.Score);
  Read(j, "CustomDatas", v.CustomDatas);
}
void from_json(const nlohmann::json& j, ScoreChildrenShapeRawData& v) {
  Read(j, "Score", v.Score);
  Read(j, "CustomDatas", v.CustomDatas);
}
void from_json(const nlohmann::json& j, ScoreRootShapeGroupRawData& v) {
  // The cast picks the overload for the base record, which reads the three shared members. Passing
  // v uncast would call this same function again without end.
  from_json(j, static_cast<ScoreChildrenShapeGroupRawData&>(v));
  Read(j, "ChildrenShapeData", v.ChildrenShapeData);
}
void from_json(const nlohmann::json& j, ScoreRootShapeRawData& v) {
  Read(j, "Score", v.Score);
  Read(j, "CustomDatas", v.CustomDatas);
}
void from_json(const nlohmann::json& j, ScoreMatchData& v) {
  Read(j, "ComboScore", v.ComboScore);
  Read(j, "SuperComboScore", v.SuperComboScore);
}
void from_json(const nlohmann::json& j, ScoreBoostData& v) { Read(j, "Score", v.Score); }
void from_json(const nlohmann::json& j, ScoreRawData& v) {
  Read(j, "CollapseShapeData", v.CollapseShapeData);
  Read(j, "CollapseBlockerData", v.CollapseBlockerData);
  Read(j, "SpawnShapeData", v.SpawnShapeData);
  Read(j, "CollapseMatchData", v.CollapseMatchData);
  Read(j, "UseBoostData", v.UseBoostData);
  Read(j, "UnusedMoveScore", v.UnusedMoveScore);
}

ScoreShapeGroupData::ScoreShapeGroupData(const ScoreChildrenShapeGroupRawData& raw) : score_(raw.Score) {
  for (const auto& entry : raw.CustomDatas) {
    std::vector<ShapeType> types;
    const std::string& name = entry.ShapeType;
    if (!name.empty() && name.back() == '~') {
      types = framework::GetEnumValuesStartsWith<ShapeType>(std::string_view(name).substr(0, name.size() - 1));
    } else if (auto t = framework::EnumFromName<ShapeType>(name)) {
      types.push_back(*t);
    }
    if (types.empty()) continue;  // names no shape type: skipped
    if (!shapeTypeToScore_) shapeTypeToScore_.emplace();
    // Later entries win. "Ab~" with 10 followed by "AbC" with 30 leaves AbC at 30 and the other
    // matches at 10; in the opposite order AbC would end at 10 too.
    for (ShapeType t : types) shapeTypeToScore_->insert_or_assign(t, entry.Score);
  }
}

void ScoreShapeGroupData::InitChildrenShapeScoreData(const std::vector<ScoreChildrenShapeRawData>& children) {
  // Without records the pointer stays null, and GetScore then answers 0 for a child.
  if (children.empty()) return;
  childrenShapeScoreData_ = std::make_shared<ScoreShapeData>(children.front());
}

int32_t ScoreShapeGroupData::GetScore(ShapeType shapeType, std::optional<ShapeType> child) const {
  // With a child, neither shapeType nor this group's own score counts: the children table decides,
  // or 0 if there is none.
  if (child) return childrenShapeScoreData_ ? childrenShapeScoreData_->GetScore(*child, std::nullopt) : 0;
  if (shapeTypeToScore_)
    if (const auto* s = shapeTypeToScore_->TryGet(shapeType)) return *s;
  return score_;
}

template <typename GroupRaw>
void ScoreShapeData::AddGroup(const GroupRaw& raw, bool withChildren) {
  auto group = framework::EnumFromName<ShapeGroup>(raw.ShapeGroup);
  if (!group) return;  // names no group: skipped
  ScoreShapeGroupData data(raw);
  // The child record has no ChildrenShapeData, so this must be if constexpr; a plain if would not
  // compile for that type.
  if constexpr (std::is_same_v<GroupRaw, ScoreRootShapeGroupRawData>) {
    if (withChildren) data.InitChildrenShapeScoreData(raw.ChildrenShapeData);
  }
  if (!shapeGroupToGroupData_) shapeGroupToGroupData_.emplace();
  // A group listed twice keeps only its last record; the two are not merged.
  shapeGroupToGroupData_->insert_or_assign(*group, std::move(data));
}

ScoreShapeData::ScoreShapeData(const ScoreRootShapeRawData& raw) : score_(raw.Score) {
  for (const auto& g : raw.CustomDatas) AddGroup(g, true);
}

ScoreShapeData::ScoreShapeData(const ScoreChildrenShapeRawData& raw) : score_(raw.Score) {
  for (const auto& g : raw.CustomDatas) AddGroup(g, false);
}

int32_t ScoreShapeData::GetScore(ShapeType rootShapeType, std::optional<ShapeType> childShapeType) const {
  ShapeType looked = childShapeType.value_or(rootShapeType);
  if (shapeGroupToGroupData_) {
    // The group comes from the root even when a child is asked for. Say the root's group scores 50
    // and its children record 20: the root alone gives 50, and a child whose own group is not
    // listed there gives 20.
    if (const auto* g = shapeGroupToGroupData_->TryGet(ShapeUtils::DefineGroup(rootShapeType))) {
      return g->GetScore(looked, childShapeType);
    }
  }
  return score_;
}

ScoreData::ScoreData(const ScoreRawData& rawData)
    : collapseShapeData_(rawData.CollapseShapeData),
      collapseBlockerData_(rawData.CollapseBlockerData),
      spawnShapeData_(rawData.SpawnShapeData),
      collapseMatchData_(rawData.CollapseMatchData),
      useBoostData_(rawData.UseBoostData),
      unusedMoveScore_(rawData.UnusedMoveScore) {}
