// After every turn the level decides: play on, win or fail. The win turns the
// remaining moves into special pieces that blow up, lifts the score to the
// first star and shows the win dialog; out of moves the player is offered
// more; a king level ends when its time is up.

#include <fmt/format.h>

#include "board/ShapeUtils.h"
#include "board/GridView.h"
#include "board_view/IdleWobble.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"
#include "framework/utilities/Utilities.h"
#include "items/Player.h"
#include "level/AbstractScenario.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "pet/GameMetaCtrl.h"
#include "save/SaveManager.h"

namespace {
using State = GameStateCtrl::GameState;

engine::Routine WaitRealSecondsThen(float seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  action();
}
}  // namespace

void LevelGameCtrl::AfterRealSeconds(float seconds, std::function<void()> action) {
  StartRoutine(WaitRealSecondsThen(seconds, std::move(action)));
}

void LevelGameCtrl::TryFinishOrContinueGame() {
  if (!gameStateCtrl_ || Starter().IsProcess() || eventsOfBuildersCtrl_.IsProcessImmediateRewardState()) return;
  FinishOrContinueGame();
}

void LevelGameCtrl::FinishOrContinueGame() {
  switch (gameStateCtrl_->State()) {
    case State::LastTurnToWin:
      // Stopped, not only reset: the panel hears that its order is off.
      eventsOfBuildersCtrl_.StopAllEvents();
      FinishWin();
      break;
    case State::Win:
      FinishWinSupersOrEnd();
      break;
    case State::LastTurnToFail:
      eventsOfBuildersCtrl_.StopAllEvents();
      FinishFail(isKingLevel_ ? FailReason::EndedTime : FailReason::EndedMoves);
      break;
    case State::Play:
      if (eventsOfBuildersCtrl_.IsProcessEffectRewardState()) eventsOfBuildersCtrl_.ResetEvent();
      eventsOfBuildersCtrl_.TryToggleNextEvent();
      CheckContainsTurns();
      SetBlockUIRaycastInput(false);
      break;
    default:
      break;
  }
}

void LevelGameCtrl::StopGameBeforeFinalDialog() {
  SetBlockPhysicsRaycastInput(true);
  SetBlockUIRaycastInput(true);
  StopBounceCounter();
  if (refs_.GameTimer) refs_.GameTimer->StopTimer();
  hintMatchEnabled_ = false;
  StopShowHintMatchShapes();
  if (refs_.Fluctuation) refs_.Fluctuation->Stop();
}

// ---- the win

void LevelGameCtrl::FinishWin() {
  gameStateCtrl_->ChangeGameState(State::Win);
  gameStateCtrl_->Result = GameResult::Win;
  Scenario().OnLevelEnded();
  eventsOfBuildersCtrl_.StopAllEvents();
  Stats().MovesLeft = std::max(availableMoves_, 0);
  StopGameBeforeFinalDialog();
  if (!sleepTimeoutSaved_) {
    sleepTimeout_.SetTimeout(-1, true);
    sleepTimeoutSaved_ = true;
  }
  std::vector<ShapeType> finale;
  if (zoneData_ && zoneData_->AvailableResources) finale = *zoneData_->AvailableResources;
  if (Level().Number() == 1) finale.push_back(ShapeType::Monster);
  auto& generator = gridCtrl_->ShapeGenerator();
  generator.InitFinishWinSupers(finale);
  if (Level().Number() == 1 && zoneData_ && zoneData_->AvailableResources && !zoneData_->AvailableResources->empty()) {
    const int monsters = engine::Random::Range(5, 9);
    for (int i = 0; i < monsters; ++i) {
      generator.PushToStackForGrid(ShapeType::Monster, false, {-1});
      const int others = engine::Random::Range(0, 3);
      for (int k = 0; k < others; ++k)
        generator.PushToStackForGrid(framework::Utilities::GetRandomElement(*zoneData_->AvailableResources), false, {-1});
    }
  }
  const int32_t moves = std::max(availableMoves_, 0);
  gameStateCtrl_->FinishWinSpawnIterationMoveCount = std::max(moves / 2, 4);
  gameStateCtrl_->FinishWinSpawnIterationSuperCount = 2;
  const auto& model = gridCtrl_->Model();
  if (Data().LevelScoreData)
    gameStateCtrl_->ScoreCtrl().OnFinishWin(*Data().LevelScoreData, 1, std::max(model.RowCount(), model.ColumnCount()),
                                            moves, gameStateCtrl_->FinishWinSpawnIterationMoveCount,
                                            gameStateCtrl_->FinishWinSpawnIterationSuperCount);
  refs_.GridView->LoadFinishWin();
  levelRewardDataCollection_ = ZoneDataManager::GetZoneLevelRewardDataCollection(Level().ZoneId());
  FinishWinSupersOrEnd();
}

void LevelGameCtrl::FinishWinSupersOrEnd() {
  sleepTimeout_.SetTimeout(-1, false);
  if (availableMoves_ > 0) {
    StartRoutine(SpawnAndBlowUpRandomSupers());
    return;
  }
  auto supers = gridCtrl_->Model().GetAllNonBlockedSupers();
  if (supers.empty()) {
    FinishWinEnd();
    return;
  }
  StartRoutine(Starter().ProcessFinishWinSupersMatch(std::move(supers)));
}

engine::Routine LevelGameCtrl::SpawnAndBlowUpRandomSupers() {
  auto supers = gridCtrl_->Model().GetAllNonBlockedSupers();
  const int32_t toSpawn = gameStateCtrl_->FinishWinSpawnIterationSuperCount - static_cast<int32_t>(supers.size());
  const int32_t m = std::min(availableMoves_, gameStateCtrl_->FinishWinSpawnIterationMoveCount);
  std::vector<int> converted;
  if (toSpawn > 0 && m > 0) converted = framework::Utilities::GetRandomElementsInRange(0, m, std::min(m, toSpawn));
  // The blow-up waits for the last replacement, not for an equal time.
  float lastReplaceAt = 0.0f;
  float elapsed = 0.0f;
  bool convertible = true;
  for (int i = 0; i < m; ++i) {
    DecAvailableMoves();
    const bool convert = convertible && std::find(converted.begin(), converted.end(), i) != converted.end();
    if (convert) {
      float replaceAt = 0.0f;
      if (ICellCtrl* cell = ConvertAvailableMoveToShape(supers, replaceAt)) {
        supers.push_back(cell);
        lastReplaceAt = std::max(lastReplaceAt, elapsed + replaceAt);
        const float unit = animationMng_->UnitConvertUnusedMovesDuration();
        co_await engine::WaitForSeconds(unit);
        elapsed += unit;
        continue;
      }
      // No cell qualifies any more: the rest of the moves only score.
      convertible = false;
    }
    gameStateCtrl_->ScoreCtrl().OnUnusedMoveDecrementing();
  }
  const float pause = std::abs(animationMng_->LaserMovingTime() - animationMng_->UnitConvertUnusedMovesDuration());
  co_await engine::WaitForSeconds(std::max(pause, lastReplaceAt - elapsed));
  // A replacement whose laser has not arrived yet is not blown up before it.
  while (pendingReplacements_ > 0) co_await engine::NextFrame();
  supers = gridCtrl_->Model().GetAllNonBlockedSupers();
  if (supers.empty()) {
    // Nothing to blow up: the next iteration or the end.
    TryFinishOrContinueGame();
    co_return;
  }
  co_await Starter().ProcessFinishWinSupersMatch(std::move(supers));
}

// A cell that qualifies: available, a plain resource piece, not captured and
// not already chosen. Only such cells are converted.
ICellCtrl* LevelGameCtrl::ConvertAvailableMoveToShape(const std::vector<ICellCtrl*>& excludeCells, float& replaceAt) {
  const auto& model = gridCtrl_->Model();
  auto qualifies = [&](ICellCtrl* cell) {
    if (!cell || cell->IsUndefined() || !cell->IsAvailable() || !ShapeUtils::IsResource(cell->ShapeType()) ||
        cell->IsCaptured())
      return false;
    return std::find(excludeCells.begin(), excludeCells.end(), cell) == excludeCells.end();
  };
  ICellCtrl* cell = nullptr;
  for (int draw = 0; draw < ConvertCellDraws && !cell; ++draw) {
    // The row first, then the column: drawn within one call the order would
    // be the compiler's, and the same seed would play another game.
    const int32_t row = engine::Random::Range(0, model.RowCount());
    const int32_t column = engine::Random::Range(0, model.ColumnCount());
    ICellCtrl* drawn = model.TryGet(row, column);
    if (qualifies(drawn)) cell = drawn;
  }
  if (!cell) {
    // The draws missed: take the first qualifying cell, if any is left.
    model.ForEachCell([&](ICellCtrl& c) {
      if (!cell && qualifies(&c)) cell = &c;
    });
  }
  if (!cell) return nullptr;
  UIManager().PlayRewardSound();
  const float t = refs_.GridView->MoveLaserFromMovesTo(refs_.GridView->CellPosition(*cell), engine::Color{1, 0, 0, 1},
                                                       2.0f, false);
  const auto type = framework::Utilities::GetRandomElement(ShapeUtils::SimpleSupers);
  replaceAt = t;
  ++pendingReplacements_;
  Invoke(fmt::format("convert move {}", convertCounter_++), [this, cell, type] {
    --pendingReplacements_;
    gridCtrl_->ReplaceShape(*cell, type);
  }, t);
  return cell;
}

void LevelGameCtrl::FinishWinEnd() {
  auto& current = CurrentLevel::GetInstance();
  auto& level = Level();
  const auto& data = Data();
  if (data.LevelScoreData) gameStateCtrl_->ScoreCtrl().Align(*data.LevelScoreData, 1);
  const int32_t resultScore = gameStateCtrl_->ScoreCtrl().GetScore();
  const int32_t stage = data.LevelScoreData ? data.LevelScoreData->DefineStageNumber(resultScore) : 0;
  // What the rewards and the win dialog depend on is read before the result
  // is saved, since the save changes the level's record.
  const int32_t savedStages = level.Stages();
  const int32_t savedScore = level.Score();
  const bool wasDone = level.IsDone();
  const int32_t collected = std::max(stage - savedStages, 0);
  current.Score = resultScore;
  current.CollectedStages = collected;
  player_->GrantStars(collected);
  // Stars newly won shorten the pet's rest after a treasure search.
  if (collected > 0 && player_->IsInitialized()) player_->GameMetaCtrl().DecreasePetRestTimeByCollectedStars(collected);
  SaveDoneLevel();
  if (!isKingLevel_) GrantLevelWinLife();
  GrantLevelDoneOneTimeItems(savedStages, collected);
  if (saveManager_->GetLevelAttempts(level.Number()) == 1) GrantLevelDoneOneAttemptItems();
  if (Stats().MovesLeft == 0 && !wasDone) GrantLevelDoneZeroMovesLeftItems();
  timeMeter_.EndEvent("PlayLevel");
  AnalyticsBody add;
  add.insert_or_assign("Turn", AnalyticsValue{Stats().TotalMovesSpent() + 1});
  add.insert_or_assign("Stars", AnalyticsValue{collected});
  EnqueueLevelResultEvent(current.IsDoneFirstTime ? LevelResultType::FirstWin : LevelResultType::Win, std::move(add));
  saveManager_->LogLevelsPassHistory(level.Number(), true);
  saveManager_->ResetTriesBeforeWin(level.Number());
  sleepTimeout_.TrySetPreviousTimeout(-2);
  analytics_->EnqueueLevelEvent("win_dialog_shown", level.Number());
  const float t = UIManager().BlurScreen();
  AfterRealSeconds(t, [this, savedScore, savedStages, resultScore] {
    if (refs_.BuiltDialog)
      refs_.BuiltDialog->Show(savedScore, savedStages, resultScore, CurrentLevel::GetInstance().RewardTypeToRewards);
    gameStateCtrl_->ChangeGameState(State::End);
  });
}

// ---- the fail

void LevelGameCtrl::FinishFail(FailReason reason) {
  gameStateCtrl_->ChangeGameState(State::Fail);
  if (isKingLevel_) {
    FinishFailKingEnd(reason);
    return;
  }
  gameStateCtrl_->DefineFailResult(CurrentLevel::GetInstance().RequiredResourceManager().RequiredResources());
  if (reason == FailReason::EndedMoves)
    FinishFailMoves();
  else
    FinishFailEnd(reason);
}

void LevelGameCtrl::FinishFailMoves() {
  EnqueueWriteMovesEndEvent();
  // The HUD logs the offer it opens.
  UIManager().ShowFailDialog(FailReason::EndedMoves);
  StopGameBeforeFinalDialog();
  PauseGame();
}

void LevelGameCtrl::StartUseFailDialogMovesItems(int32_t cost, bool forAds, std::vector<Item> items) {
  lastMovesPackCost_ = cost;
  isLastMovesPackForAd_ = forAds;
  StartUseLevelItems(std::move(items));
}

void LevelGameCtrl::StartGameAfterMovesPackItemUseSuccess() {
  Stats().IncMovesPackUsedWhenFailed();
  EnqueueMovesDialogEvent("moves_bought", lastMovesPackCost_, isLastMovesPackForAd_);
  ResumeGame();
  gameStateCtrl_->ChangeGameState(State::Play);
  Invoke("gravity jump after moves", [this] { UIManager().PlayGravityJump(true); }, GravityJumpAfterMovesDelay);
  // The final dialog's blocks are given back, one each.
  SetBlockPhysicsRaycastInput(false);
  SetBlockUIRaycastInput(false);
  CheckBounceCounter();
  StartGameTimer();
  CheckContainsTurns();
  if (refs_.Fluctuation) refs_.Fluctuation->OnActivity();
}

void LevelGameCtrl::FinishFailEnd(FailReason reason) {
  gameStateCtrl_->FailReason = reason;
  StopGameBeforeFinalDialog();
  Stats().MovesLeft = std::max(availableMoves_, 0);
  timeMeter_.EndEvent("PlayLevel");
  float t = 0.0f;
  if (gameStateCtrl_->IsPointOfNoReturnReached) {
    AnalyticsBody add;
    add.insert_or_assign("Turn", AnalyticsValue{Stats().TotalMovesSpent() + 1});
    const auto type = reason == FailReason::Quit     ? LevelResultType::Quit
                      : reason == FailReason::Replay ? LevelResultType::Replay
                                                     : LevelResultType::Fail;
    EnqueueLevelResultEvent(type, std::move(add));
    t = UIManager().ShowHatCrack();
    saveManager_->LogLevelsPassHistory(Level().Number(), false);
  } else {
    t = UIManager().BlurScreen();
  }
  AfterRealSeconds(t, [this, reason] {
    if (reason == FailReason::Quit)
      GoToLevelMenu();
    else
      ShowReplayLevelCard();
    if (gameStateCtrl_) gameStateCtrl_->ChangeGameState(State::End);
  });
  if (player_->GetItemCount(ItemType::Life) == 0) EnqueueWriteLivesEnded();
}

// A king level ends when its time is up: it is saved as done when its house
// was completed for the first time, and the player leaves through the win
// dialog with the level's score.
void LevelGameCtrl::FinishFailKingEnd(FailReason reason) {
  gameStateCtrl_->FailReason = reason;
  StopGameBeforeFinalDialog();
  if (IsKingLevelFirstTimeDone()) SaveDoneKingLevel();
  timeMeter_.EndEvent("PlayLevel");
  const float t = UIManager().BlurScreen();
  const int32_t savedScore = Level().Score();
  const int32_t savedStages = Level().Stages();
  const int32_t score = gameStateCtrl_->ScoreCtrl().GetScore();
  gameStateCtrl_->ChangeGameState(State::End);
  AfterRealSeconds(t, [this, savedScore, savedStages, score] {
    if (refs_.BuiltDialog)
      refs_.BuiltDialog->Show(savedScore, savedStages, score, CurrentLevel::GetInstance().RewardTypeToRewards);
  });
}

void LevelGameCtrl::FinishFailMatches() {
  UIManager().ShowFailDialog(FailReason::EndedMatches);
  PauseGame();
}
