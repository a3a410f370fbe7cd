// The level's side of every turn: the hit, the point of no return, the
// matches processed as parallel routines joined by a shared counter, the
// refill and its cascades, steps, combos, moves and the counter's bounce.

#include <fmt/format.h>

#include "board/ShapeUtils.h"
#include "board_view/IdleWobble.h"
#include "content/Level.h"
#include "engine/Log.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "items/Player.h"
#include "level/AbstractScenario.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "board/CellsMatch.h"
#include "save/SaveManager.h"

// Carries a turn from the first hit to the point where the game finishes or goes on.
// ProcessMatches starts one ProcessMatch routine per match, and the routine that brings their
// shared counter to zero runs OnMatchesProcessed, which refills the grid and then either starts
// the next wave or ends the turn through OnTurnMatchesProcessed. TurnProcessData travels by value
// along that path and tells the first wave from its cascades. Totals such as matches, steps and
// combos gather in gameStateCtrl_.
void LevelGameCtrl::OnTurnHitting() {
  if (refs_.Fluctuation) refs_.Fluctuation->OnActivity();
  SetBlockUIRaycastInput(true);
}

// Runs its body once per game state: the flag turns every later call into a no-op, so tries, the
// life and the start event are counted once.
void LevelGameCtrl::EnsureGamePointOfNoReturn() {
  if (gameStateCtrl_->IsPointOfNoReturnReached) return;
  auto* recognizer = Starter().Recognizer;
  // A spendable mode that has matched nothing yet commits the player to nothing, so the level can
  // still be left without cost.
  if (recognizer && TurnUtils::IsSpendable(recognizer->Mode) && recognizer->Matches().empty()) return;
  gameStateCtrl_->IsPointOfNoReturnReached = true;
  const int64_t number = Level().Number();
  saveManager_->IncLevelAttempts(number);
  saveManager_->IncLevelTriesBeforeWin(number);
  // King levels count the attempt but take no life.
  if (!isKingLevel_) StartUseLevelItem(ItemType::Life);
  const auto& chosen = player_->Inventory().SuperBundleMngr().ChosenBundles();
  OnBoosterItemsUseSuccess(std::optional<std::vector<SuperBundleType>>(
      std::vector<SuperBundleType>(chosen.begin(), chosen.end())));
  EnqueueLevelStartEvent();
}

void LevelGameCtrl::EnqueueLevelStartEvent() {
  AnalyticsBody body;
  const auto& chosen = player_->Inventory().SuperBundleMngr().ChosenBundles();
  // Every type but Undefined gets a key, so a bundle that was not taken is reported as false
  // rather than left out.
  for (SuperBundleType type : framework::EnumValues<SuperBundleType>()) {
    if (type == SuperBundleType::Undefined) continue;
    body.insert_or_assign(fmt::format("Taken{}", framework::EnumToString(type)), AnalyticsValue{chosen.contains(type)});
  }
  analytics_->EnqueueLevelEvent("level_started", Level().Number(), std::move(body));
}

void LevelGameCtrl::OnTurnMatchesProcessing(TurnStarter::TurnMode mode) {
  hintMatchEnabled_ = false;
  StopShowHintMatchShapes();
  // Only a swap reports its weddings, and this reads the recognizer's matches while they are still
  // there: ProcessMatches moves the set it is given away.
  if (mode == TurnStarter::TurnMode::Swap && Starter().Recognizer)
    for (const auto& match : Starter().Recognizer->Matches())
      if (match->WeddingType() != ShapeType::Undefined) EnqueueSuperElementEvent("wedding_activated", match->WeddingType());
  Scenario().OnTurnMatchesProcessing(mode);
  gridCtrl_->OnTurnMatchesProcessing(mode == Starter().DefaultSimpleMode);
}

void LevelGameCtrl::EnqueueSuperElementEvent(const std::string& eventName, ShapeType shape) {
  AnalyticsBody body;
  body.insert_or_assign("Shape", MakeAnalyticsEnumValue(shape));
  // The current turn is not among the spent moves yet: with 4 spent, this is turn 5.
  body.insert_or_assign("Turn", AnalyticsValue{Stats().TotalMovesSpent() + 1});
  body.insert_or_assign("MovesLeft", AnalyticsValue{availableMoves_});
  body.insert_or_assign("Tries", AnalyticsValue{LevelTries()});
  analytics_->EnqueueLevelEvent(eventName, Level().Number(), std::move(body));
}

// A missing save, missing statistics or a level without an entry all read as 0 tries.
int32_t LevelGameCtrl::LevelTries() const {
  const auto* save = saveManager_->SaveData();
  if (!save || !save->SGameStats || !save->SGameStats->LevelsTriesBeforeWin) return 0;
  const auto* tries = save->SGameStats->LevelsTriesBeforeWin->TryGet(Level().Number());
  return tries ? *tries : 0;
}

// The set passed in must not be empty, since the turn's end is reached only through the last
// ProcessMatch. The routines are started, not awaited, so this one can finish before its matches
// have collapsed.
engine::Routine LevelGameCtrl::ProcessMatches(TurnStarter::TurnMode mode, CellsMatchCtrl::Matches& matches,
                                              TurnProcessData processData) {
  // The wave owns its matches: the recognizer's set is reused by the next turn.
  auto wave = std::make_shared<CellsMatchCtrl::Matches>(std::move(matches));
  // A moved-from container may be left in any valid state; clearing makes it surely empty for its
  // owner.
  matches.clear();
  gameStateCtrl_->Matches += static_cast<int32_t>(wave->size());
  // Holds the full wave size before any routine starts, so a match that collapses quickly cannot
  // bring it to zero while later ones still wait for their delay.
  auto counter = std::make_shared<int>(static_cast<int>(wave->size()));
  bool first = true;
  for (auto& match : *wave) {
    if (!isKingLevel_ && CanCollectRequired(match->ShapeType())) ++gameStateCtrl_->RequiredMatches;
    if (!first) {
      // The pause depends on the match about to start, not on the one before it; the first match
      // starts at once.
      const float delay = match->ContainsSourceSpecial(ShapeGroup::Super) ? animationMng_->BlowUpSuperInMatchChainDelay()
                                                                          : animationMng_->BlowUpMatchDelay();
      co_await engine::WaitForSeconds(delay);
    }
    first = false;
    // Counting goes on through the cascades: a wave of 3 gives its matches 1, 2 and 3, and each
    // routine keeps a copy with its own number.
    ++processData.MatchesCount;
    TryProcessCombo(processData);
    // The raw match pointer stays valid because each routine also holds a share of the wave.
    StartRoutine(ProcessMatch(mode, wave, processData, match.get(), counter));
  }
  co_await engine::WaitForSeconds(animationMng_->BlowUpMatchDelay());
}

engine::Routine LevelGameCtrl::ProcessMatch(TurnStarter::TurnMode mode,
                                            std::shared_ptr<CellsMatchCtrl::Matches> matches,
                                            TurnProcessData processData, CellsMatch* match,
                                            std::shared_ptr<int> counter) {
  try {
    // A throw here skips the decrement, so the counter stays above zero and no other routine of
    // this wave goes on to refill.
    co_await gridHelper_->CollapseMatch(*match, processData);
    // With three matches the counter goes 2, 1, 0, and only the last to collapse, in whatever
    // order that happens, continues the turn.
    if (--*counter > 0) co_return;
    co_await OnMatchesProcessed(mode, std::move(matches), processData);
  } catch (const engine::RoutineAbortedError&) {
    // An aborted routine is not a failed turn, so the abort passes on without ending one.
    throw;
  } catch (const std::exception& e) {
    // A turn whose matches died still ends, or the board would never take a
    // move again.
    Starter().EndFailedTurn(e);
  }
}

engine::Routine LevelGameCtrl::OnMatchesProcessed(TurnStarter::TurnMode mode,
                                                  std::shared_ptr<CellsMatchCtrl::Matches> matches,
                                                  TurnProcessData processData) {
  matches.reset();  // the wave's matches have collapsed
  // From here on, further matches count as ordinary combos, no longer as a super combo.
  processData.FirstGameStep = false;
  OnGameStepOver();
  ResetTurnItems();
  CellsMatchCtrl::Matches next;
  co_await RefillGrid(next);
  // The player's step closes once per turn, when the board first comes to rest. Closing it can
  // change the grid, hence the second refill, whose matches may start another cascade.
  if (next.empty() && !processData.PlayerStepOver) {
    OnPlayerStepOver(mode, false);
    co_await RefillGrid(next);
    processData.PlayerStepOver = true;
  }
  if (next.empty()) {
    OnTurnMatchesProcessed(mode);
    co_return;
  }
  // The cascade: its last routine comes back here.
  co_await ProcessMatches(mode, next, processData);
}

void LevelGameCtrl::ResetTurnItems() {
  if (shiftCtrl_->Activated()) shiftCtrl_->Reset(true);
  if (turnBoostCtrl_ && turnBoostCtrl_->Activated()) turnBoostCtrl_->Reset();
  if (turnToolCtrl_ && turnToolCtrl_->Activated()) turnToolCtrl_->Reset();
}

engine::Routine LevelGameCtrl::RefillGrid(CellsMatchCtrl::Matches& matches) {
  co_await gridCtrl_->Refill();
  // Matches are sought from the cells the refill updated, so this must come before that list is
  // cleared; clearing it keeps the next refill from looking at them again.
  matchCtrl_.TakeMatchesTo(matches, false, gridCtrl_->Model().UpdateCellCtrls, true);
  gridCtrl_->ClearUpdateCellCtrls();
  co_await engine::WaitForFixedUpdate();
}

void LevelGameCtrl::OnPlayerStepOver(TurnStarter::TurnMode mode, bool tryStep) {
  // The win finale's blow-ups are the game's turns, not the player's: they
  // spend the moves left, which the player never made, and turn no gravity.
  const bool finale = gameStateCtrl_->IsGameStateWin();
  if (!finale) CurrentLevel::GetInstance().StepsGameManager().OnPlayerStep(mode, tryStep);
  // A tried swap is not counted as a step, while a tried step in another mode is.
  if (!(mode == TurnStarter::TurnMode::Swap && tryStep) && !finale) ++gameStateCtrl_->Steps;
  if (tryStep) return;
  gridCtrl_->ShapeGenerator().CheckPushPopToGrid(false);
  gridCtrl_->OnStep(mode == Starter().DefaultSimpleMode);
}

void LevelGameCtrl::OnGameStepOver() { CurrentLevel::GetInstance().StepsGameManager().OnGameStep(); }

void LevelGameCtrl::TryProcessCombo(const TurnProcessData& processData) {
  // The first match is no combo: a single wave of three adds two, at counts 2 and 3.
  if (processData.MatchesCount < 2) return;
  PlayComboSound();
  auto& steps = CurrentLevel::GetInstance().StepsGameManager();
  if (processData.FirstGameStep) {
    UIManager().ShowSuperCombo(processData.MatchesCount);
    steps.OnProcessSuperCombo(processData.MatchesCount);
  } else {
    UIManager().ShowCombo(processData.MatchesCount);
    steps.OnProcessCombo(processData.MatchesCount);
  }
  ++gameStateCtrl_->Combos;
}

void LevelGameCtrl::OnTurnMatchesProcessed(TurnStarter::TurnMode mode) {
  Starter().OnTurnMatchesProcessed();
  gridCtrl_->OnTurnMatchesProcessed(mode == Starter().DefaultSimpleMode);
  // This may finish the game, so the scenario hears of the turn's end only after that decision.
  OnTurnProcessed();
  // The dynamite boost's recognizer tells the scenario itself when it is
  // reset, whether its turn made a match or started a board effect.
  if (mode == TurnStarter::TurnMode::BoostGetResources) Scenario().OnBoostUsed(item_subtypes::BoostType::GetResources);
  Scenario().OnTurnMatchesProcessed(mode);
}

void LevelGameCtrl::OnTurnProcessed() {
  ++turnsProcessed_;
  if (turnBoostCtrl_ && turnBoostCtrl_->Activated()) turnBoostCtrl_->Reset();
  if (turnToolCtrl_ && turnToolCtrl_->Activated()) turnToolCtrl_->Reset();
  // A builders reward waiting for the turn's end goes first; its effect
  // continues the game when it is done.
  if (eventsOfBuildersCtrl_.IsPendingEffectRewardState()) {
    SetBlockPhysicsRaycastInput(true);
    eventsOfBuildersCtrl_.ActivatePendingEffectReward();
    return;
  }
  TryFinishOrContinueGame();
}

void LevelGameCtrl::DecAvailableMoves() {
  if (isKingLevel_) return;
  // Moves stop at 0, and a negative count is left alone. Going from 1 to 0 during play makes the
  // running turn the last one.
  if (availableMoves_ > 0) ChangeAvailableMoves(availableMoves_ - 1);
  if (gameStateCtrl_->IsGameStatePlay() && availableMoves_ == 0)
    gameStateCtrl_->ChangeGameState(GameStateCtrl::GameState::LastTurnToFail);
  shiftCtrl_->OnStep();
}

void LevelGameCtrl::PlayTryStepSound() { soundMng_->PlaySound(framework::TypeAudio::TRY_STEP_SOUND); }
void LevelGameCtrl::PlayComboSound() { soundMng_->PlaySound(framework::TypeAudio::COMBO_SOUND); }

void LevelGameCtrl::OnUpdateCounterUITimer() {
  if (refs_.GameTimer && refs_.GameTimer->IsInit())
    UIManager().CounterUI().SetTimer(static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(refs_.GameTimer->Get()).count()));
  // Checked even without a running timer, as the moves counter bounces through here too.
  CheckBounceCounter();
}

// A timed level bounces on its time left, a level with moves on its moves;
// the moves counter never bounces on a timed level's -1.
void LevelGameCtrl::CheckBounceCounter() {
  if (!gameStateCtrl_) return;
  const bool playing = gameStateCtrl_->IsGameStateStart() || gameStateCtrl_->IsGameStatePlay();
  bool bounce = false;
  if (playing) {
    const bool timed = refs_.GameTimer && refs_.GameTimer->IsInit();
    if (timed) {
      // Whole seconds, rounded down: 9.7 seconds left compare as 9.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(refs_.GameTimer->Get()).count();
      bounce = seconds < CounterBounceKingSeconds;
    } else {
      // Zero moves left still bounces.
      bounce = availableMoves_ >= 0 && availableMoves_ < CounterBounceMoves;
    }
  }
  if (bounce)
    UIManager().CounterUI().StartBounce();
  else
    UIManager().CounterUI().StopBounce();
}

void LevelGameCtrl::StopBounceCounter() { UIManager().CounterUI().StopBounce(); }
