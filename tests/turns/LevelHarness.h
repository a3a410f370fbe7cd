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
#include "level/CurrentLevelLink.h"
#include "level/LevelGameCtrl.h"
#include "match/GameStateCtrl.h"
#include "match/BaseRecognizer.h"
#include "match/GridHelper.h"
#include "match/LevelStats.h"
#include "match/ShiftCtrl.h"
#include "match/SuperMatchRecognizers.h"
#include "match/TurnStarter.h"

namespace turns_test {

class LevelHarness final : public LevelGameCtrl,
                           public ICollapseChecker,
                           public ICollapseObserver,
                           public ShiftCtrl::IObserver,
                           public CurrentLevel::ILinkCtrl {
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
  }

  // ---- LevelGameCtrl
  ::GridCtrl& GridCtrl() override { return grid_; }
  CellsMatchCtrl& MatchCtrl() override { return finder_; }
  LevelStats& Stats() override { return stats_; }
  ::ShiftCtrl& ShiftCtrl() override { return Shift; }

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
  // at once (no out-of-moves offer) and knows no goals.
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
      GameState->DefineFailResult(std::span<const GameStateCtrl::GoalRemain>{});
      GameState->ChangeGameState(State::End);
    }
  }

  // ---- CurrentLevel::ILinkCtrl
  ::GridCtrl* GetGridCtrl() override { return &grid_; }
  IGravityIndicator* GetGravityIndicator() override { return nullptr; }
  void SetRequiredResource(ShapeType, int32_t) override {}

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
  void OnShapesCollapsed(const StructuredCollapseDatas&) override { Events.push_back("shapes collapsed"); }
  void OnMatchCollapsed(const CellsMatch& match, const TurnProcessData&) override {
    Events.push_back("match collapsed");
    grid_.OnMatchCollapsed(match);
  }

  // ---- IBoosterRecognizerHandler
  void OnBoosterItemUseSuccess(const Item&) override {}
  void OnBoosterCancelled(ItemType, const std::string&) override {
    Starter->ResetMode();
    Starter->State = TurnStarter::TurnState::Initial;
    ++TrySteps;
  }
  bool BoosterCanBeCancelled(ItemType, const std::string&) override { return true; }
  void OnShiftCancelled() override {
    if (!Shift.Activated()) return;
    Shift.Cancel();
    Starter->ResetMode();
    Starter->State = TurnStarter::TurnState::Initial;
    ++TrySteps;
    Events.push_back("shift cancelled");
  }
  bool ShiftCanBeCancelled() override { return ShiftCancellable; }

  // ---- ShiftCtrl::IObserver: the level screen hands the activation on
  void OnChangeShiftProgress(float) override {}
  void OnChangeShiftAvailability(bool) override {}
  void OnChangeShiftActivation(bool activated) override {
    if (!activated) return;
    Starter->SetMode(Shift.TurnMode);
    stats_.IncShifts();
  }
  void OnChangeShiftEnable(bool) override {}

  GridHelper& Helper() { return helper_; }

  TurnStarter* Starter = nullptr;
  int32_t Moves;
  int TrySteps = 0;
  int TurnsEnded = 0;
  int FailedTurns = 0;  // turns whose passes died and were ended with a logged error
  int ShapesCollapsed = 0;
  bool PointOfNoReturn = false;
  bool ShiftCancellable = true;
  std::vector<std::string> Events;
  ::ShiftCtrl Shift{this};
  std::unique_ptr<::GameStateCtrl> GameState;
  std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrl;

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

}  // namespace turns_test
