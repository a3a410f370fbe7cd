#pragma once
// What the seeded bot games share between the bot test and the turn
// benchmarks: the zone's levels, loaded again right before each game, and the
// level's rules as the level controller wires them (the fortune, the score and
// game state, the shift charge and a gravity step controller).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "LevelHarness.h"
#include "support/EveryGravity.h"
#include "board/GridCtrl.h"
#include "content/Level.h"
#include "content/LevelData.h"
#include "content/StepsCtrlRegistry.h"
#include "content/XMLZonesLoader.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "match/GameStateCtrl.h"
#include "match/ISelectChecker.h"
#include "match/ScoreCtrl.h"

namespace turns_test {

// The level records of one zone. The content keeps only the last levels it
// loaded and clears the boards of the others in place (no spawn, stop or
// blocked cells, no blockers left), so a game loads its level again right
// before it starts, as the level scene does.
class ZoneLevels {
 public:
  explicit ZoneLevels(std::size_t zoneIndex = 0) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    if (zones.size() <= zoneIndex) throw std::out_of_range("no such zone");
    const auto& zone = *zones[zoneIndex]->Data();
    for (const auto& header : *zone.LevelsData)
      levels_.push_back(std::make_unique<Level>(zone.Id, header, false, false, false, 0, 0));
  }
  std::size_t Size() const { return levels_.size(); }
  int64_t Id(std::size_t i) const { return levels_.at(i)->Id(); }
  // The level's full data, loaded now.
  const LevelData& Load(std::size_t i) {
    auto& level = *levels_.at(i);
    ZoneDataManager::EnsureLevelDataFullLoad(level);
    return *level.Data();
  }

 private:
  std::vector<std::unique_ptr<Level>> levels_;
};

// What the level gives a game when the rules are on.
struct BotRules {
  std::vector<bool> passHistory;  // the save's last level results, newest last
  std::shared_ptr<CurrentLevel::IStepsCtrl> stepsCtrl;
  LevelData::ShiftData shift;
};

// A level without builders: nothing is selected for them, no goal is profitable.
class NoGoals final : public ISelectChecker {
 public:
  ICellCtrl* TrySelectForBuilders(const std::vector<ICellCtrl*>&) override { return nullptr; }
  bool CanCollectRequired(ShapeType) override { return false; }
  ICellCtrl* TrySelectProfitCellForRequiredResource(const std::vector<ICellCtrl*>&,
                                                    const std::vector<std::vector<ICellCtrl*>>&) override {
    return nullptr;
  }
};

// The board's reports, passed on to another observer when there is one, with
// a special piece made by a match scoring as the level controller passes it on.
class ScoringObserver final : public GridCtrl::IObserver {
 public:
  explicit ScoringObserver(GridCtrl::IObserver* inner = nullptr) : inner_(inner) {}
  void OnAppliedCellEffectCtrls(const CellEffectCounts& counts) override {
    if (inner_) inner_->OnAppliedCellEffectCtrls(counts);
  }
  void OnRemovedCellEffectCtrls(const CellEffectCounts& counts) override {
    if (inner_) inner_->OnRemovedCellEffectCtrls(counts);
  }
  void OnDiggedUnlocked(DiggedCtrl& diggedCtrl) override {
    if (inner_) inner_->OnDiggedUnlocked(diggedCtrl);
  }
  void OnMatchCollapsedShapeSpawning(const ShapeSpawnData& spawnData) override {
    if (inner_) inner_->OnMatchCollapsedShapeSpawning(spawnData);
    if (Level && Level->GameState) Level->GameState->ScoreCtrl().OnMatchCollapsedShapeSpawning(spawnData);
  }
  LevelHarness* Level = nullptr;

 private:
  GridCtrl::IObserver* inner_;
};

using test_support::WithEveryGravity;

// The level's own step controller, or one of the registered ones in turn by seed.
inline std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrlFor(const LevelData& data, uint64_t seed) {
  if (data.StepsCtrl) return data.StepsCtrl;
  const auto names = StepsCtrlRegistry::KnownNames();
  if (names.empty()) return nullptr;
  StepsCtrlRegistry::Result result{};
  return StepsCtrlRegistry::Create(names[seed % names.size()], result);
}

// The rules of the level's first part for a game under the seed.
inline BotRules RulesFor(const LevelData& data, uint64_t seed, std::vector<bool> passHistory = {}) {
  BotRules rules;
  rules.passHistory = std::move(passHistory);
  rules.stepsCtrl = StepsCtrlFor(data, seed);
  if (!data.ShiftDatas.empty()) rules.shift = data.ShiftDatas.front();
  return rules;
}

// The level controller's board set-up with the rules: the level as select
// checker, the save's pass history and the shared fortune for the part.
inline void BuildWithRules(GridCtrl& ctrl, int64_t levelId, const LevelData::PartData& partData,
                           const BotRules& rules, framework::SoundManager* sound, ISelectChecker& checker,
                           GridCtrl::IObserver* observer) {
  GridCtrl::CheckPartData(levelId, partData);
  const bool digged = partData.DiggedSpawnDatas && !partData.DiggedSpawnDatas->empty();
  ctrl.Init(framework::AnimationManager::Instance(), sound, partData.GridData, GridCtrl::GatherShapeTypes(partData),
            digged, observer);
  ctrl.InitBehaviour(*partData.GridData, &checker);
  ctrl.InitPartData(&rules.passHistory, ZoneDataManager::GlobalFortuneData(), partData);
  ctrl.Fill();
}

// The game state with its score keeper, the shift charge and the step rules, at play start.
inline void StartRules(LevelHarness& level, const BotRules& rules) {
  level.Shift.Init(rules.shift.TurnMode, rules.shift.CollectType, rules.shift.CollectForActivate);
  level.StartRules(rules.stepsCtrl);
}

}  // namespace turns_test
