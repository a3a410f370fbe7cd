#pragma once
// The record of one level game: its state machine with the full history, the
// counters the level flow, analytics and the developer bot read, the result of
// a failed game and the level's score keeper.

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/services/ObjectNumber.h"
#include "framework/utilities/Enum.h"
#include "level/RequiredResourceManager.h"
#include "match/ScoreCtrl.h"

enum class GameResult : int32_t { Win = 0, AlmostWin = 1, Fail = 2 };
enum class FailReason : int32_t { Undefined = 0, EndedMoves = 1, EndedMatches = 2, EndedTime = 3, Quit = 4, Replay = 5 };
GAME_ENUM_NAMES(GameResult, Win, AlmostWin, Fail)
GAME_ENUM_NAMES(FailReason, Undefined, EndedMoves, EndedMatches, EndedTime, Quit, Replay)

class GameStateCtrl {
 public:
  enum class GameState : int32_t { Start = 0, Play = 1, LastTurnToWin = 2, Win = 3, LastTurnToFail = 4, Fail = 5, End = 6 };

  static constexpr int32_t MaxFailedAttemptsToMakeAMatch = 5;

  // Over the shared score tables read by the content layer.
  GameStateCtrl();
  explicit GameStateCtrl(std::shared_ptr<const ScoreData> scoreData);

  ::FailReason FailReason = ::FailReason::Undefined;
  int32_t Steps = 0;
  std::chrono::seconds TimeSpan{0};
  int32_t ResourcesRemains = 0;
  int32_t Matches = 0;
  int32_t RequiredMatches = 0;
  int32_t Combos = 0;
  GameResult Result = GameResult::Win;
  int32_t FinishWinSpawnIterationMoveCount = 0;
  int32_t FinishWinSpawnIterationSuperCount = 0;
  int32_t FailedAttemptsToMakeAMatch = 0;
  bool IsPointOfNoReturnReached = false;
  int32_t FailDialogMovesRequestIdx = 0;
  int32_t FailDialogMovesBuyRequestIdx = 0;
  float BotMaxDifferenceAlmostWin = 0.15f;

  GameState State() const { return state_; }
  // Does not touch the history.
  void SetState(GameState state) { state_ = state; }
  const std::vector<GameState>& StateHistory() const { return stateHistory_; }
  void SetStateHistory(std::vector<GameState> history) { stateHistory_ = std::move(history); }
  ::ScoreCtrl& ScoreCtrl() { return *scoreCtrl_; }
  const ::ScoreCtrl& ScoreCtrl() const { return *scoreCtrl_; }
  void SetScoreCtrl(std::unique_ptr<::ScoreCtrl> ctrl);

  bool IsGameStateStart() const { return state_ == GameState::Start; }
  bool IsGameStatePlay() const { return state_ == GameState::Play; }
  bool IsGameStateLastTurnToWin() const { return state_ == GameState::LastTurnToWin; }
  bool IsGameStateWin() const { return state_ == GameState::Win; }
  bool IsGameStateLastTurnToFail() const { return state_ == GameState::LastTurnToFail; }
  bool IsGameStateFail() const { return state_ == GameState::Fail; }
  bool IsGameStateEnd() const { return state_ == GameState::End; }

  // Every change is taken and recorded, repeats included.
  void ChangeGameState(GameState state);
  int32_t GetGameStateCount(GameState state) const;

  // Fills ResourcesRemains and Result from the part's goals
  // (RequiredResourceManager::RequiredResources).
  void DefineFailResult(std::span<const RequiredResourceManager::RequiredResource* const> goals);

  // The win sequence's iteration counts for the moves left.
  void DefineFinishWinSpawnIterations(int32_t movesLeft);

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  // The developer bot's result line.
  std::string ToString() const;

 private:
  GameState state_ = GameState::Start;
  std::vector<GameState> stateHistory_;
  std::unique_ptr<::ScoreCtrl> scoreCtrl_;
};

GAME_ENUM_NAMES(GameStateCtrl::GameState, Start, Play, LastTurnToWin, Win, LastTurnToFail, Fail, End)

// Formats a play time as hh:mm:ss, with "d." in front from one day on.
std::string FormatTimeSpan(std::chrono::seconds span);

// Joins the level timer of a time-limited game to the game state: counts the
// play time and moves between Play and LastTurnToFail as time runs out or is
// added.
class GameTimerCallback {
 public:
  // What the callback needs of the level controller.
  class ILevel {
   public:
    virtual ~ILevel() = default;
    virtual ::GameStateCtrl& GameStateCtrl() = 0;
    virtual bool IsGameTimerElapsed() const = 0;
    virtual void StartGameTimer() = 0;
    virtual void OnUpdateCounterUITimer() = 0;
    virtual void TryFinishOrContinueGame() = 0;
  };

  explicit GameTimerCallback(ILevel* level) : level_(level) {}

  void OnStartTimer() { level_->OnUpdateCounterUITimer(); }
  void OnChange();
  void OnTick() { level_->GameStateCtrl().TimeSpan += std::chrono::seconds(1); }
  void OnElapsed();
  void OnStopTimer() { level_->OnUpdateCounterUITimer(); }

 private:
  ILevel* level_;
};

// Where a game in LastTurnToWin goes when a goal is undone again. A timed game
// whose time ran out meanwhile goes to LastTurnToFail: its timer will not
// elapse a second time, so Play would never end.
GameStateCtrl::GameState StateAfterGoalUndone(bool movesLeft, bool timed, bool timerElapsed);
