/*
 * Keeps a running score between 0 and the int32 maximum and turns game events into points from the
 * tables in data_. Event handlers don't touch the score directly: they go through ChangeScore,
 * which limits the change and tells the observers the amount really applied. At a win, OnFinishWin
 * has to run before OnUnusedMoveDecrementing, because it sets the bonus that each of those calls
 * adds. Align lifts a score that is still below the threshold, so it belongs after them.
 */
#include "match/ScoreCtrl.h"

#include <algorithm>
#include <limits>

#include "board/CellEffects.h"
#include "board/IBlockCtrl.h"
#include "board/ShapeSpawnData.h"
#include "engine/Random.h"
#include "items/Item.h"
#include "board/CellsMatch.h"
#include "match/CollapseData.h"
#include "match/TurnProcessData.h"

namespace {

constexpr int32_t kMaxScore = std::numeric_limits<int32_t>::max();

// The star threshold of minStageCount stars; none when the level has no such
// star (a level without thresholds gets no bonus and no lift).
std::optional<int32_t> Threshold(const LevelData::ScoreData& levelScoreData, int32_t minStageCount) {
  if (!levelScoreData.ScoreToStageIdx || minStageCount < 1) return std::nullopt;
  const auto& stages = *levelScoreData.ScoreToStageIdx;
  if (static_cast<size_t>(minStageCount) > stages.size()) return std::nullopt;
  // Star counts start at 1 and the list at 0, so one star reads stages[0].
  return stages[static_cast<size_t>(minStageCount - 1)];
}

// Sums are made in 64 bits and limited here, so that the casts back to int32 keep their value.
int64_t Clamp(int64_t v) { return std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), kMaxScore); }

}  // namespace

int32_t GetCollapseShapeBlockScore(const ScoreData& data, ShapeType root, const IBlockCtrl& block,
                                   std::optional<ShapeType> child) {
  // The cast gives null for a blocker that is not a cell effect, and such a blocker scores 0.
  const auto* effect = dynamic_cast<const ICellEffectCtrl*>(&block);
  if (effect == nullptr) return 0;
  if (effect->Type() != CellEffectType::Ice && effect->Type() != CellEffectType::Pinned) return 0;
  return data.CollapseBlockerData().GetScore(root, child);
}

int32_t GetUnusedMovesScoreApproximation(const ScoreData& data, int32_t maxGridSide, int32_t moveCount,
                                         int32_t spawnIterationMoveCount, int32_t spawnIterationSuperCount) {
  const int32_t points = data.GetCollapseShapeScore(ShapeType::ScotchH, std::nullopt);
  // One line is taken as 1.25 times the longer grid side, cut to a whole number: side 9 at 100
  // points gives 1125.
  const auto line = static_cast<int64_t>(static_cast<float>(maxGridSide) * 1.25f * static_cast<float>(points));
  const int64_t m = spawnIterationMoveCount;
  const int64_t s = spawnIterationSuperCount;
  // At least one iteration is counted, even with no moves left, and the check for 0 avoids a
  // division by zero. With 10 moves at 4 per iteration this is 2.
  const int64_t iterations = std::max<int64_t>(m == 0 ? 0 : moveCount / m, 1);
  const int64_t result = iterations * (s * line + (m - s) * data.GetUnusedMoveScore() +
                                       std::max<int64_t>(s - 1, 0) * data.GetSuperComboScore());
  return static_cast<int32_t>(Clamp(result));
}

ScoreCtrl::ScoreCtrl(std::shared_ptr<const ScoreData> data) : data_(std::move(data)) {}

void ScoreCtrl::AddObserver(IObserver* observer) {
  if (observer == nullptr) return;
  // A change of 0 lets the observer read the current score at once. This call is made even if it
  // is already registered; only the entry in the list is kept single.
  observer->OnChangeScore(*this, 0);
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void ScoreCtrl::RemoveObserver(IObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

int32_t ScoreCtrl::ChangeScore(int32_t value) {
  if (value == 0) return 0;
  if (value > 0) {
    // Compared by subtraction, since score_ + value could overflow; score_ is never negative, so
    // the subtraction cannot.
    if (value > kMaxScore - score_) value = kMaxScore - score_;
  } else {
    if (score_ == 0) return 0;
    // A loss stops at zero: score 30 with value -50 becomes a change of -30, and that is what
    // observers and the caller get.
    if (static_cast<int64_t>(score_) + value < 0) value = -score_;
  }
  if (value == 0) return 0;
  score_ += value;
  // A copy: an observer may leave while it is told.
  const auto observers = observers_;
  // score_ is already updated, so an observer calling GetScore sees the new total.
  for (auto* o : observers) o->OnChangeScore(*this, value);
  return value;
}

void ScoreCtrl::OnMatchCollapsing(const CellsMatch&, const TurnProcessData& processData) {
  // The first match counted earns no combo points; they start when MatchesCount reaches 2.
  if (!data_ || processData.MatchesCount <= 1) return;
  ChangeScore(processData.FirstGameStep ? data_->GetSuperComboScore() : data_->GetComboScore());
}

void ScoreCtrl::OnShapeCollapsing(std::optional<ShapeType> rootSpecialShapeType, const CollapseData& collapseData) {
  if (!data_) return;
  // With a special, its type is the root and the hit shape is the child: ScotchH hitting a Monster
  // looks up (ScotchH, Monster). Without one, the shape is its own root and there is no child.
  const ShapeType root = rootSpecialShapeType.value_or(collapseData.ShapeType);
  std::optional<ShapeType> child;
  if (rootSpecialShapeType) child = collapseData.ShapeType;
  // Blockers are scored one by one, each with its own notice to the observers. A record with an
  // undefined shape can still score for them, though not for the shape.
  if (collapseData.IsUnblock()) {
    for (const IBlockCtrl* block : *collapseData.UnblockCtrls)
      if (block != nullptr) ChangeScore(GetCollapseShapeBlockScore(*data_, root, *block, child));
  }
  if (!collapseData.IsUndefined()) ChangeScore(data_->CollapseShapeData().GetScore(root, child));
}

void ScoreCtrl::OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) {
  if (data_) ChangeScore(data_->GetSpawnShapeScore(spawnData.Type));
}

void ScoreCtrl::OnBoosterItemUsed(const Item& item) {
  if (data_ && ItemUtils::IsBoost(item.Type)) ChangeScore(data_->GetUseBoosterScore());
}

void ScoreCtrl::OnFinishWin(const LevelData::ScoreData& levelScoreData, int32_t minStageCount, int32_t maxGridSide,
                            int32_t moveCount, int32_t spawnIterationMoveCount, int32_t spawnIterationSuperCount) {
  // Cleared first, so that the early returns below leave no bonus from a previous call.
  unusedMoveBonusScore_ = 0;
  const auto threshold = Threshold(levelScoreData, minStageCount);
  if (!threshold || !data_ || score_ >= *threshold) return;
  const int64_t approximation = GetUnusedMovesScoreApproximation(*data_, maxGridSide, moveCount,
                                                                 spawnIterationMoveCount, spawnIterationSuperCount);
  if (score_ + approximation >= *threshold) return;
  const int64_t perIteration = static_cast<int64_t>(spawnIterationMoveCount) - spawnIterationSuperCount;
  // Spreads the expected shortfall over the moves of one iteration that are not supers. With
  // threshold 10000, score 4000, approximation 3000, 4 moves and 1 super: 3000 / 3 = 1000 per
  // move. The next line raises any result below 1 to 1, including the 0 used when there are no
  // such moves.
  const int64_t quotient = perIteration == 0 ? 0 : (*threshold - score_ - approximation) / perIteration;
  unusedMoveBonusScore_ = static_cast<int32_t>(Clamp(std::max<int64_t>(quotient, 1)));
}

void ScoreCtrl::OnUnusedMoveDecrementing() {
  // Without tables both parts are 0, as OnFinishWin sets no bonus then, and ChangeScore ignores
  // the call.
  const int64_t unused = data_ ? data_->GetUnusedMoveScore() : 0;
  ChangeScore(static_cast<int32_t>(Clamp(unused + unusedMoveBonusScore_)));
}

void ScoreCtrl::Align(const LevelData::ScoreData& levelScoreData, int32_t minStageCount, engine::RandomStream* random) {
  const auto threshold = Threshold(levelScoreData, minStageCount);
  if (!threshold || score_ >= *threshold) return;
  auto& stream = random != nullptr ? *random : engine::Random::Shared();
  // Added in 64 bits and capped, so a threshold close to the int32 maximum cannot overflow the
  // upper bound.
  const int64_t upper = std::min<int64_t>(static_cast<int64_t>(*threshold) + AlignRandomBound, kMaxScore);
  const int64_t target = stream.Range(*threshold, static_cast<int32_t>(upper));
  // Only the difference is added: with score 940 and a drawn target of 1100 the change is 160.
  // This needs no score tables, just a threshold.
  ChangeScore(static_cast<int32_t>(target - score_));
}
