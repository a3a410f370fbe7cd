#pragma once
// The score of one level game: collapse points, spawned specials, boosts, the
// win bonus per converted move and the final lift to the first star.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/ShapeType.h"
#include "content/LevelData.h"
#include "match/ScoreData.h"
#include "match/ScoreObserver.h"

class CellsMatch;
class IBlockCtrl;
class Item;
class CollapseData;
class ShapeSpawnData;
struct TurnProcessData;

namespace engine {
class RandomStream;
}

// Points of a broken ice or pin (0 for other blockers) and the points the win
// sequence is expected to bring.
int32_t GetCollapseShapeBlockScore(const ScoreData& data, ShapeType root, const IBlockCtrl& block,
                                   std::optional<ShapeType> child);
int32_t GetUnusedMovesScoreApproximation(const ScoreData& data, int32_t maxGridSide, int32_t moveCount,
                                         int32_t spawnIterationMoveCount, int32_t spawnIterationSuperCount);

class ScoreCtrl {
 public:
  static constexpr int32_t AlignRandomBound = 300;

  using IObserver = ScoreCtrlObserver;

  // No tables (a content load that failed) scores nothing but still counts.
  explicit ScoreCtrl(std::shared_ptr<const ScoreData> data);

  void AddObserver(IObserver* observer);
  void RemoveObserver(IObserver* observer);

  int32_t GetScore() const { return score_; }
  int32_t ChangeScore(int32_t value);

  // Collapse observer slots.
  void OnMatchCollapsing(const CellsMatch& match, const TurnProcessData& processData);
  void OnShapesCollapsing() {}
  void OnShapeCollapsing(std::optional<ShapeType> rootSpecialShapeType, const CollapseData& collapseData);
  void OnShapesCollapsed() {}
  void OnMatchCollapsed() {}

  void OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData);
  void OnBoosterItemUsed(const Item& item);

  void OnFinishWin(const LevelData::ScoreData& levelScoreData, int32_t minStageCount, int32_t maxGridSide,
                   int32_t moveCount, int32_t spawnIterationMoveCount, int32_t spawnIterationSuperCount);
  void OnUnusedMoveDecrementing();
  // Draws from the game stream unless told otherwise.
  void Align(const LevelData::ScoreData& levelScoreData, int32_t minStageCount, engine::RandomStream* random = nullptr);

  int32_t UnusedMoveBonusScore() const { return unusedMoveBonusScore_; }

 private:
  std::shared_ptr<const ScoreData> data_;
  int32_t score_ = 0;
  std::vector<IObserver*> observers_;
  int32_t unusedMoveBonusScore_ = 0;
};
