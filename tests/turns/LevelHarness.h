#pragma once
// A thin headless level: plays the level controller's roles in the turn flow
// (process matches, refill and the cascade loop, the turn end, the collapse
// checker and observer, the goals, the point of no return) over the real board
// controller, the headless board view, the fixed clock and the seeded random
// source. The real level controller takes these roles later.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "level/CurrentLevelLink.h"
#include "content/LevelData.h"
#include "level/CurrentLevel.h"
#include "level/AbstractScenario.h"
#include "level/ILevelGameCtrl.h"
#include "match/GameStateCtrl.h"
#include "match/BaseRecognizer.h"
#include "board/effects/IceCtrl.h"
#include "match/GridHelper.h"
#include "match/ItemEffectRecognizers.h"
#include "match/LevelStats.h"
#include "match/ShiftCtrl.h"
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

class LevelHarness final : public ILevelGameCtrl,
                           public ICollapseChecker,
                           public ICollapseObserver,
                           public ShiftCtrl::IObserver,
                           public CurrentLevel::ILinkCtrl,
                           public RequiredResourceManager::IObserver {
 public:
  LevelHarness(::GridCtrl& grid, framework::SoundManager& sound, int32_t moves)
      : Moves(moves), grid_(grid), helper_(grid, sound, framework::AnimationManager::Instance(), *this) {
    finder_.Init(&grid.Model(), nullptr);
    auto* object = engine::GameObject::Create("level");
    Starter = object->AddComponent<TurnStarter>();
    Starter->Init(*this);
    helper_.AddCollapseObserver(*this);
    Goals().Init(this);
    BreakAllIce = std::make_unique<EffectBreakAllIceRecognizer>(grid, finder_);
  }
  ::RequiredResourceManager& Goals() { return CurrentLevel::GetInstance().RequiredResourceManager(); }

  // The part's goals, as a level game starts: read, made collectable, counted from 0.
  void LoadGoals(const LevelData::PartData& part) {
    Goals().InitPartData(part);
    Goals().Clear();
    for (const auto& goal : part.ReqiuredResourceDatas) Goals().AddType(goal.Type);
    Goals().Reset();
  }
  bool CanCollectRequired(ShapeType type) { return Goals().NeedRequiredResource(type) && Goals().CanCollectResource(type); }

  // The starter's object goes with the level: left behind, every old
  // starter would still be polled each frame.
  ~LevelHarness() override {
    Starter->TouchEnabled = false;
    engine::Destroy(&Starter->GetGameObject());
    Goals().Init(nullptr);
  }
  LevelHarness(const LevelHarness&) = delete;
  LevelHarness& operator=(const LevelHarness&) = delete;

  // ---- ILevelGameCtrl
  ::GridCtrl& GridCtrl() override { return grid_; }
  CellsMatchCtrl& MatchCtrl() override { return finder_; }
  LevelStats& Stats() override { return stats_; }
  ::ShiftCtrl& ShiftCtrl() override { return Shift; }

  engine::Routine RefillGrid(CellsMatchCtrl::Matches& matches) override {
    ++Refills;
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
  void OnPlayerStepOver(TurnStarter::TurnMode mode, bool tryStep) override {
    Events.push_back(tryStep ? "try" : "step");
    if (!GameState) return;
    if (StepsCtrl) StepsCtrl->OnPlayerStep(mode, tryStep);
    if (mode != TurnStarter::TurnMode::Swap || !tryStep) ++GameState->Steps;
    if (tryStep) return;
    grid_.ShapeGenerator().CheckPushPopToGrid(false);
    grid_.OnStep(mode == Starter->DefaultSimpleMode);
  }
  void DecAvailableMoves() override {
    if (Moves > 0) --Moves;
    if (!GameState) return;
    if (GameState->IsGameStatePlay() && Moves == 0)
      GameState->ChangeGameState(GameStateCtrl::GameState::LastTurnToFail);
    Shift.OnStep();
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
    // A shift whose matches are processed has spent its charge.
    if (Shift.Activated()) Shift.Reset(true);
    ++TurnsEnded;
    Events.push_back("processed");
    TryFinishOrContinueGame();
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

  // ---- the level's rules, for the games that play with them (the bot): the
  // game state with its score keeper, the part's step rules and the shift
  // charge fed by the score. Without them the harness keeps to the turn flow.
  void StartRules(std::shared_ptr<CurrentLevel::IStepsCtrl> stepsCtrl) {
    GameState = std::make_unique<::GameStateCtrl>();
    GameState->ChangeGameState(GameStateCtrl::GameState::Start);
    GameState->ScoreCtrl().AddObserver(&Shift);
    StepsCtrl = std::move(stepsCtrl);
    if (StepsCtrl) StepsCtrl->Init(this);
    GameState->ChangeGameState(GameStateCtrl::GameState::Play);
    if (StepsCtrl) StepsCtrl->FirstRun();
    grid_.OnStartPlay();
  }
  // The decision at the end of a whole turn; this level ends a failed game
  // at once (no out-of-moves offer).
  void TryFinishOrContinueGame() {
    if (!GameState || Starter->IsProcess()) return;
    using State = GameStateCtrl::GameState;
    if (GameState->IsGameStateLastTurnToWin()) {
      GameState->ChangeGameState(State::Win);
      GameState->Result = GameResult::Win;
      GameState->ChangeGameState(State::End);
    } else if (GameState->IsGameStateLastTurnToFail()) {
      GameState->ChangeGameState(State::Fail);
      GameState->FailReason = FailReason::EndedMoves;
      GameState->DefineFailResult(Goals().RequiredResources());
      GameState->ChangeGameState(State::End);
    }
  }

  // ---- CurrentLevel::ILinkCtrl
  ::GridCtrl* GetGridCtrl() override { return &grid_; }
  IGravityIndicator* GetGravityIndicator() override { return nullptr; }
  void SetRequiredResource(ShapeType, int32_t) override {}

  // ---- ICollapseChecker: no house, no builders in these levels
  bool IsKingLevel() const override { return false; }
  bool IsKingHouseDone() const override { return true; }
  bool IsGameStatePlay() const override { return Moves > 0; }
  bool IsGameStateLastTurnToFail() const override { return Moves == 0; }
  bool TryLockRequiredResourceType(ShapeType type, CollapseData& data) override {
    return Goals().TryLockResource(type, data);
  }
  bool TryLockOrderForBuilderType(ShapeType) override { return false; }
  engine::Vector3 GetHousePosition() const override { return {}; }
  engine::Vector3 GetRequiredResourcePosition(ShapeType) const override { return {}; }
  engine::Vector3 GetOrderForBuilderPosition() const override { return {}; }
  bool IsZonalResource(ShapeType) const override { return false; }

  // ---- ICollapseObserver
  void OnMatchCollapsing(const CellsMatch& match, const TurnProcessData& processData) override {
    Events.push_back("match collapsing");
    grid_.OnMatchCollapsing(match, false);
    if (GameState) GameState->ScoreCtrl().OnMatchCollapsing(match, processData);
  }
  void OnShapesCollapsing(const StructuredCollapseDatas&) override { Events.push_back("shapes collapsing"); }
  void OnShapeCollapsing(std::optional<ShapeType> rootSpecialShapeType, const CollapseData& data) override {
    ++ShapesCollapsed;
    if (GameState) GameState->ScoreCtrl().OnShapeCollapsing(rootSpecialShapeType, data);
  }
  void OnShapesCollapsed(const StructuredCollapseDatas& table) override {
    Events.push_back("shapes collapsed");
    for (const auto& [kind, byType] : table)
      for (const auto& [type, list] : byType) Goals().UnlockResources(list);
  }
  void OnMatchCollapsed(const CellsMatch& match, const TurnProcessData&) override {
    Events.push_back("match collapsed");
    grid_.OnMatchCollapsed(match);
  }

  // ---- IBoosterRecognizerHandler: the shift's side
  void OnShiftCancelled() override {
    if (!Shift.Activated()) return;
    Shift.Cancel();
    Starter->ResetMode();
    Starter->State = TurnStarter::TurnState::Initial;
    ++TrySteps;
    Events.push_back("shift cancelled");
  }
  bool ShiftCanBeCancelled() override { return ShiftCancellable && scenario.ShiftCanBeCancelled(); }

  // ---- ShiftCtrl::IObserver: the level screen hands the activation on
  void OnChangeShiftProgress(float) override {}
  void OnChangeShiftAvailability(bool) override {}
  void OnChangeShiftActivation(bool activated) override {
    if (!activated) return;
    Starter->SetMode(Shift.TurnMode);
    stats_.IncShifts();
  }
  void OnChangeShiftEnable(bool) override {}
  // ---- RequiredResourceManager::IObserver
  void OnChangeRequiredResourceAvailability(ShapeType, bool) override {}
  void OnChangeRequiredResource(const RequiredResourceManager::RequiredResource& resource, int32_t delta,
                                const RequiredResourceManager::ResourceList&) override {
    GoalChanges.emplace_back(resource.Type, delta);
  }

  GridHelper& Helper() { return helper_; }

  TurnStarter* Starter = nullptr;
  int32_t Moves;
  int TrySteps = 0;
  int TurnsEnded = 0;
  int Refills = 0;  // refills asked for, one per pass of a turn
  int FailedTurns = 0;  // turns whose passes died and were ended with a logged error
  int ShapesCollapsed = 0;
  bool PointOfNoReturn = false;
  bool ShiftCancellable = true;
  std::vector<std::string> Events;
  ::ShiftCtrl Shift{this};
  std::unique_ptr<::GameStateCtrl> GameState;
  std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrl;
  std::vector<std::pair<ShapeType, int32_t>> GoalChanges;
  std::vector<Item> ItemsUsed;
  std::vector<ItemEffectType> ActivatedEffects;
  int Cancels = 0;
  std::unique_ptr<EffectBreakAllIceRecognizer> BreakAllIce;
  RecordingScenario scenario;

 private:
  // One pass per batch of matches, then the refill; new matches cascade.
  engine::Routine RunPasses(TurnStarter::TurnMode mode, std::shared_ptr<CellsMatchCtrl::Matches> batch,
                            TurnProcessData processData) {
    try {
      co_await RunPassesOf(mode, std::move(batch), processData);
    } catch (const engine::RoutineAbortedError&) {
      throw;
    } catch (const std::exception& e) {
      ++FailedTurns;
      Starter->EndFailedTurn(e);
      co_return;
    }
    OnTurnMatchesProcessed(mode);
  }

  engine::Routine RunPassesOf(TurnStarter::TurnMode mode, std::shared_ptr<CellsMatchCtrl::Matches> batch,
                              TurnProcessData processData) {
    while (!batch->empty()) {
      processData.MatchesCount += static_cast<int32_t>(batch->size());
      if (GameState) {
        GameState->Matches += static_cast<int32_t>(batch->size());
        if (batch->size() >= 2) {
          ++GameState->Combos;
          if (StepsCtrl) StepsCtrl->OnProcessCombo(static_cast<int>(batch->size()));
        }
      }
      auto running = std::make_shared<int>(static_cast<int>(batch->size()));
      for (auto& match : *batch) Starter->StartRoutine(CollapseOne(*match, processData, running));
      while (*running > 0) co_await engine::NextFrame();
      // The player's own move is over once its matches are gone.
      if (GameState && !processData.PlayerStepOver) {
        processData.PlayerStepOver = true;
        OnPlayerStepOver(mode, false);
      }
      auto next = std::make_shared<CellsMatchCtrl::Matches>();
      co_await RefillGrid(*next);
      processData.FirstGameStep = false;
      batch = std::move(next);
    }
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

// The bot's way in: the cells go straight to its recognizer (one cell: a tap).
inline void StartBotSwap(LevelHarness& level, ICellCtrl& a, ICellCtrl* b) {
  auto& starter = *level.Starter;
  starter.DefaultSimpleMode = TurnStarter::TurnMode::Bot;
  starter.ResetMode();
  starter.Recognizer->TryAddHit(a, nullptr, nullptr);
  if (b && b != &a) starter.Recognizer->TryAddHit(*b, nullptr, nullptr);
  starter.State = TurnStarter::TurnState::Hits;
}

// Steps frames until the level's running turn has ended; answers the frames
// it took (maxFrames when it did not end).
inline int StepUntilTurnEnds(LevelHarness& level, int turnsEndedBefore, int maxFrames = 5000) {
  int frames = 0;
  while ((level.TurnsEnded == turnsEndedBefore || level.Starter->IsProcess()) && frames < maxFrames) {
    engine::Engine::GetInstance().StepFrames(1);
    ++frames;
  }
  return frames;
}

}  // namespace turns_test
