#pragma once
// A thin headless level: plays the level controller's roles in the turn flow
// (process matches, refill and the cascade loop, the turn end, the collapse
// checker and observer, the point of no return) over the real board
// controller, the headless board view, the fixed clock and the seeded random
// source. The real level controller takes these roles later.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "level/AbstractScenario.h"
#include "level/LevelGameCtrl.h"
#include "match/BaseRecognizer.h"
#include "board/effects/IceCtrl.h"
#include "match/GridHelper.h"
#include "match/ItemEffectRecognizers.h"
#include "match/LevelStats.h"
#include "match/SuperMatchRecognizers.h"
#include "match/TurnStarter.h"

namespace turns_test {

// Hears the hooks; a tutorial may refuse cancels.
class RecordingScenario final : public AbstractScenario {
 public:
  void OnBoostUsed(item_subtypes::BoostType type) override { BoostsUsed.push_back(type); }
  void OnToolHit(item_subtypes::ToolType, ICellCtrl& cell) override { ToolHits.push_back(cell.Position()); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode) override { ++MatchesProcessing; }
  void OnTurnMatchesProcessed(TurnStarter::TurnMode) override { ++MatchesProcessed; }
  bool BoosterCanBeCancelled(ItemType, const ItemSubtype&) override { return AllowCancel; }

  bool AllowCancel = true;
  std::vector<item_subtypes::BoostType> BoostsUsed;
  std::vector<GridPosition> ToolHits;
  int MatchesProcessing = 0;
  int MatchesProcessed = 0;
};

class LevelHarness final : public LevelGameCtrl, public ICollapseChecker, public ICollapseObserver {
 public:
  LevelHarness(::GridCtrl& grid, framework::SoundManager& sound, int32_t moves)
      : Moves(moves), grid_(grid), helper_(grid, sound, framework::AnimationManager::Instance(), *this) {
    finder_.Init(&grid.Model(), nullptr);
    // The level gives the generator the patterns that earn special pieces.
    if (grid.ShapeGenerator().SuperMatchRecognizers().empty())
      grid.ShapeGenerator().SuperMatchRecognizers() = BaseSuperMatchRecognizer::CreateAll();
    auto* object = engine::GameObject::Create("level");
    Starter = object->AddComponent<TurnStarter>();
    Starter->Init(*this);
    helper_.AddCollapseObserver(*this);
    BreakAllIce = std::make_unique<EffectBreakAllIceRecognizer>(grid, finder_);
  }

  // ---- LevelGameCtrl
  ::GridCtrl& GridCtrl() override { return grid_; }
  CellsMatchCtrl& MatchCtrl() override { return finder_; }
  LevelStats& Stats() override { return stats_; }

  engine::Routine RefillGrid(CellsMatchCtrl::Matches& matches) override {
    co_await grid_.Refill();
    finder_.TakeMatchesTo(matches, false, grid_.Model().UpdateCellCtrls, true);
    grid_.ClearUpdateCellCtrls();
    co_await engine::WaitForFixedUpdate();
  }

  engine::Routine ProcessMatches(TurnStarter::TurnMode mode, CellsMatchCtrl::Matches& matches,
                                 TurnProcessData processData) override {
    auto batch = std::make_shared<CellsMatchCtrl::Matches>(std::move(matches));
    matches.clear();
    Starter->StartRoutine(RunPasses(mode, std::move(batch), processData));
    co_await engine::WaitForSeconds(framework::AnimationManager::Instance().BlowUpMatchDelay());
  }

  void PlayTryStepSound() override { ++TrySteps; }
  void OnPlayerStepOver(TurnStarter::TurnMode, bool tryStep) override { Events.push_back(tryStep ? "try" : "step"); }
  void DecAvailableMoves() override {
    if (Moves > 0) --Moves;
  }
  void EnsureGamePointOfNoReturn() override {
    if (PointOfNoReturn) return;
    if (TurnUtils::IsSpendable(Starter->Recognizer->Mode) && Starter->Recognizer->Matches().empty()) return;
    PointOfNoReturn = true;
  }
  void OnTurnHitting() override { Events.push_back("hitting"); }
  void OnTurnMatchesProcessing(TurnStarter::TurnMode mode) override {
    Events.push_back("processing");
    grid_.OnTurnMatchesProcessing(mode == Starter->DefaultSimpleMode);
  }
  void OnTurnProcessed() override {
    ++TurnsEnded;
    Events.push_back("processed");
  }
  // Stands in for the two board effects the dynamite boost starts: every ice
  // one level weaker, or every pin released, then their turn.
  void ActivateEffect(ItemEffectType type, int32_t, std::any) override {
    ActivatedEffects.push_back(type);
    if (type != ItemEffectType::BreakAllIce && type != ItemEffectType::BreakAllPins) return;
    const auto kind = type == ItemEffectType::BreakAllIce ? CellEffectType::Ice : CellEffectType::Pinned;
    const std::vector<BaseCellEffectCtrl*> effects(grid_.GetEffects(kind).begin(), grid_.GetEffects(kind).end());
    for (auto* effect : effects) {
      if (auto* ice = dynamic_cast<IceCtrl*>(effect)) ice->DecBlock();
      else if (auto* block = dynamic_cast<IBlockCtrl*>(effect)) block->UnBlock();
    }
    Starter->SetRecognizer(*BreakAllIce);
  }
  AbstractScenario& Scenario() override { return scenario; }

  // ---- IBoosterRecognizerHandler: the level resets the mode on a cancel
  void OnBoosterItemUseSuccess(const Item& item) override { ItemsUsed.push_back(item); }
  void OnBoosterCancelled(ItemType, const ItemSubtype&) override {
    ++Cancels;
    Starter->ResetMode();
    Starter->State = TurnStarter::TurnState::Initial;
    PlayTryStepSound();
  }
  bool BoosterCanBeCancelled(ItemType type, const ItemSubtype& subtype) override {
    return scenario.BoosterCanBeCancelled(type, subtype);
  }
  void OnShiftCancelled() override {}
  bool ShiftCanBeCancelled() override { return scenario.ShiftCanBeCancelled(); }

  // ---- ICollapseChecker: no goals, no house, no builders in these levels
  bool IsKingLevel() const override { return false; }
  bool IsKingHouseDone() const override { return true; }
  bool IsGameStatePlay() const override { return Moves > 0; }
  bool IsGameStateLastTurnToFail() const override { return Moves == 0; }
  bool TryLockRequiredResourceType(ShapeType, CollapseData&) override { return false; }
  bool TryLockOrderForBuilderType(ShapeType) override { return false; }
  engine::Vector3 GetHousePosition() const override { return {}; }
  engine::Vector3 GetRequiredResourcePosition(ShapeType) const override { return {}; }
  engine::Vector3 GetOrderForBuilderPosition() const override { return {}; }
  bool IsZonalResource(ShapeType) const override { return false; }

  // ---- ICollapseObserver
  void OnMatchCollapsing(const CellsMatch& match, const TurnProcessData&) override {
    Events.push_back("match collapsing");
    grid_.OnMatchCollapsing(match, false);
  }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override { Events.push_back("shapes collapsing"); }
  void OnShapeCollapsing(std::optional<ShapeType>, const CollapseData&) override { ++ShapesCollapsed; }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override { Events.push_back("shapes collapsed"); }
  void OnMatchCollapsed(const CellsMatch& match, const TurnProcessData&) override {
    Events.push_back("match collapsed");
    grid_.OnMatchCollapsed(match);
  }

  GridHelper& Helper() { return helper_; }

  TurnStarter* Starter = nullptr;
  int32_t Moves;
  int TrySteps = 0;
  int TurnsEnded = 0;
  int ShapesCollapsed = 0;
  bool PointOfNoReturn = false;
  std::vector<std::string> Events;
  std::vector<Item> ItemsUsed;
  std::vector<ItemEffectType> ActivatedEffects;
  int Cancels = 0;
  std::unique_ptr<EffectBreakAllIceRecognizer> BreakAllIce;
  RecordingScenario scenario;

 private:
  // One pass per batch of matches, then the refill; new matches cascade.
  engine::Routine RunPasses(TurnStarter::TurnMode mode, std::shared_ptr<CellsMatchCtrl::Matches> batch,
                            TurnProcessData processData) {
    while (!batch->empty()) {
      processData.MatchesCount += static_cast<int32_t>(batch->size());
      auto running = std::make_shared<int>(static_cast<int>(batch->size()));
      for (auto& match : *batch) Starter->StartRoutine(CollapseOne(*match, processData, running));
      while (*running > 0) co_await engine::NextFrame();
      auto next = std::make_shared<CellsMatchCtrl::Matches>();
      co_await RefillGrid(*next);
      processData.FirstGameStep = false;
      batch = std::move(next);
    }
    OnTurnMatchesProcessed(mode);
  }

  engine::Routine CollapseOne(CellsMatch& match, TurnProcessData processData, std::shared_ptr<int> running) {
    co_await helper_.CollapseMatch(match, processData);
    --*running;
  }

  void OnTurnMatchesProcessed(TurnStarter::TurnMode mode) {
    Starter->OnTurnMatchesProcessed();
    grid_.OnTurnMatchesProcessed(mode == Starter->DefaultSimpleMode);
    OnTurnProcessed();
  }

  ::GridCtrl& grid_;
  CellsMatchCtrl finder_;
  LevelStats stats_;
  GridHelper helper_;
};

}  // namespace turns_test
