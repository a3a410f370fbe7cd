/*
 * Keeps a level game's state with its history and turns the game's numbers into results: how near
 * a lost game was, how long the win sequence runs, and a text line. The level timer drives part of
 * the state machine: running out moves Play to LastTurnToFail, and added time moves it back. Both
 * moves are made before the level is told to go on, so it finds the new state.
 */
#include "match/GameStateCtrl.h"

#include <algorithm>
#include <cstdio>

#include "content/ZoneDataManager.h"
#include "framework/services/DebugUtilities.h"

GameStateCtrl::GameStateCtrl() : GameStateCtrl(ZoneDataManager::ScoreData()) {}

GameStateCtrl::GameStateCtrl(std::shared_ptr<const ScoreData> scoreData)
    : scoreCtrl_(std::make_unique<::ScoreCtrl>(std::move(scoreData))) {}

void GameStateCtrl::SetScoreCtrl(std::unique_ptr<::ScoreCtrl> ctrl) {
  // A null is dropped, which keeps scoreCtrl_ set for ScoreCtrl() and ToString(), as both
  // dereference it.
  if (ctrl) scoreCtrl_ = std::move(ctrl);
}

void GameStateCtrl::ChangeGameState(GameState state) {
  state_ = state;
  stateHistory_.push_back(state);
}

int32_t GameStateCtrl::GetGameStateCount(GameState state) const {
  // The initial Start is a member default and not a history entry, so a fresh game counts 0 for
  // it.
  return static_cast<int32_t>(std::count(stateHistory_.begin(), stateHistory_.end(), state));
}

// Several goals are judged as one: the missing pieces of all goals against the
// pieces all goals required, with the bound of one missing piece of that total.
// For one goal this is its own ratio. A goal never counts a negative remain
// (extra pieces of one goal do not make up for another), and a part whose goals
// require nothing is almost won: nothing is divided by zero.
void GameStateCtrl::DefineFailResult(std::span<const RequiredResourceManager::RequiredResource* const> goals) {
  ResourcesRemains = 0;
  int64_t required = 0;
  for (const auto* goal : goals) {
    ResourcesRemains += std::max(goal->Remain(), 0);
    required += std::max(goal->Required, 0);
  }
  if (goals.empty() || required == 0) {
    Result = GameResult::AlmostWin;
    return;
  }
  const float ratio = static_cast<float>(ResourcesRemains) / static_cast<float>(required);
  // At the default 0.15 with 20 pieces required, 2 missing give 0.1, an almost win, and 4 give
  // 0.2, a fail. With 4 required, one piece is 0.25, so the bound rises to that and 1 missing is
  // still almost won.
  const float bound = std::max(BotMaxDifferenceAlmostWin, 1.0f / static_cast<float>(required));
  Result = ratio > bound ? GameResult::Fail : GameResult::AlmostWin;
}

void GameStateCtrl::DefineFinishWinSpawnIterations(int32_t movesLeft) {
  // 20 moves left give 10; 9 or fewer give the floor of 4.
  FinishWinSpawnIterationMoveCount = std::max(movesLeft / 2, 4);
  FinishWinSpawnIterationSuperCount = 2;
}

std::string FormatTimeSpan(std::chrono::seconds span) {
  int64_t total = span.count();
  std::string sign;
  // Division and remainder keep the sign, so a negative total would put a minus into several
  // fields; -3661 seconds come out as -01:01:01.
  if (total < 0) {
    sign = "-";
    total = -total;
  }
  const int64_t days = total / 86400;
  const int64_t hours = total / 3600 % 24;
  const int64_t minutes = total / 60 % 60;
  const int64_t seconds = total % 60;
  char buf[64];
  // 90061 seconds print as 1.01:01:01, and one second less than a day as 23:59:59.
  if (days > 0)
    std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", static_cast<long long>(days),
                  static_cast<long long>(hours), static_cast<long long>(minutes), static_cast<long long>(seconds));
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
  return sign + buf;
}

std::string GameStateCtrl::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " State=" + framework::EnumToString(state_);
  sb += " StateHistory={";
  for (GameState s : stateHistory_) sb += framework::EnumToString(s) + "->";
  sb += "}";
  sb += " Steps=" + std::to_string(Steps);
  sb += " TimeSpan=" + FormatTimeSpan(TimeSpan);
  sb += " ResourcesRemains=" + std::to_string(ResourcesRemains);
  sb += " Matches=" + std::to_string(Matches);
  sb += " RequiredMatches=" + std::to_string(RequiredMatches);
  sb += " Combos=" + std::to_string(Combos);
  sb += " Score=" + std::to_string(scoreCtrl_->GetScore());
  sb += " Result=" + framework::EnumToString(Result);
  sb += "}";
  return sb;
}

void GameTimerCallback::OnChange() {
  auto& state = level_->GameStateCtrl();
  if (state.IsGameStateLastTurnToFail() && !level_->IsGameTimerElapsed())
    state.ChangeGameState(GameStateCtrl::GameState::Play);
  level_->StartGameTimer();
  level_->OnUpdateCounterUITimer();
}

void GameTimerCallback::OnElapsed() {
  auto& state = level_->GameStateCtrl();
  // Time running out in LastTurnToWin changes nothing here; if a goal is undone later,
  // StateAfterGoalUndone() takes the elapsed timer into account.
  if (!state.IsGameStatePlay()) return;
  state.ChangeGameState(GameStateCtrl::GameState::LastTurnToFail);
  level_->TryFinishOrContinueGame();
}

GameStateCtrl::GameState StateAfterGoalUndone(bool movesLeft, bool timed, bool timerElapsed) {
  // A timed game is judged by its timer alone: no moves left but time remaining still gives Play.
  const bool outOfBudget = timed ? timerElapsed : !movesLeft;
  return outOfBudget ? GameStateCtrl::GameState::LastTurnToFail : GameStateCtrl::GameState::Play;
}
