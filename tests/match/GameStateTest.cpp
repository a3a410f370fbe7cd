// Game state: transitions and their history, the fail result, the timer's
// switches and the developer bot's dump line.
#include <gtest/gtest.h>

#include <regex>

#include "framework/services/DebugUtilities.h"
#include "match/GameStateCtrl.h"

namespace {

using State = GameStateCtrl::GameState;

// Builds a new ScoreData on each call, so a score changed through one controller cannot reach
// another test.
std::shared_ptr<ScoreData> NoScores() { return std::make_shared<ScoreData>(ScoreRawData{}); }

TEST(GameStateCtrl, StartsInStartWithAnEmptyHistory) {
  GameStateCtrl ctrl(NoScores());
  EXPECT_TRUE(ctrl.IsGameStateStart());
  // The starting state is not a recorded change: the controller is in Start while its history is
  // still empty.
  EXPECT_TRUE(ctrl.StateHistory().empty());
  EXPECT_FLOAT_EQ(ctrl.BotMaxDifferenceAlmostWin, 0.15f);
}

TEST(GameStateCtrl, EveryChangeIsRecordedRepeatsIncluded) {
  GameStateCtrl ctrl(NoScores());
  // Start repeats the state the controller already has, and Fail comes twice in a row, so skipping
  // a change to the current state would shorten the history and break the comparison.
  const std::vector<State> path{State::Start, State::Play, State::LastTurnToFail, State::Fail, State::Play,
                                State::LastTurnToFail, State::Fail, State::Fail, State::End};
  for (State s : path) ctrl.ChangeGameState(s);
  EXPECT_EQ(ctrl.StateHistory(), path);
  EXPECT_TRUE(ctrl.IsGameStateEnd());
  // Counts entries over the whole history: Fail is the fourth, seventh and eighth of the nine,
  // which gives 3.
  EXPECT_EQ(ctrl.GetGameStateCount(State::Fail), 3);
  EXPECT_EQ(ctrl.GetGameStateCount(State::Win), 0);
  ctrl.SetState(State::Play);  // direct: the history stays
  EXPECT_TRUE(ctrl.IsGameStatePlay());
  EXPECT_EQ(ctrl.StateHistory().size(), path.size());
}

// One goal as the cases give it. A negative remain stands for more pieces than required: {10, -5}
// becomes a HaveCount of 15.
struct GoalCounts {
  int32_t required;
  int32_t remain;
};

// The name becomes the test's suffix, so it must be unique in the list and use only letters,
// digits and underscores. The last member is the expected sum over the goals.
struct FailCase {
  const char* name;
  std::vector<GoalCounts> goals;
  GameResult result;
  int32_t remains;
};

class DefineFailResult : public ::testing::TestWithParam<FailCase> {};

TEST_P(DefineFailResult, DecidesAlmostWinOrFail) {
  std::vector<RequiredResourceManager::RequiredResource> goals;
  for (const auto& counts : GetParam().goals) {
    auto& goal = goals.emplace_back();
    goal.Required = counts.required;
    goal.HaveCount = counts.required - counts.remain;
  }
  RequiredResourceManager::ResourceList list;
  // The pointers are taken only after the vector is full; taken inside the loop above, they would
  // dangle as soon as emplace_back reallocated.
  for (const auto& goal : goals) list.push_back(&goal);
  GameStateCtrl ctrl(NoScores());
  ctrl.DefineFailResult(list);
  EXPECT_EQ(ctrl.Result, GetParam().result);
  EXPECT_EQ(ctrl.ResourcesRemains, GetParam().remains);
}

// With ten required, 1 missing is a share of 0.1 and 2 missing a share of 0.2, on either side of
// the default BotMaxDifferenceAlmostWin of 0.15. A single missing piece is almost won whatever its
// share: 1 of 4 is 0.25 and 1 of 1 is the whole goal. In the last case the surplus of 5 is left
// out of the sum, so 4 remain and not -1.
INSTANTIATE_TEST_SUITE_P(
    Goals, DefineFailResult,
    ::testing::Values(FailCase{"Ten_OneMissing", {{10, 1}}, GameResult::AlmostWin, 1},
                      FailCase{"Ten_TwoMissing", {{10, 2}}, GameResult::Fail, 2},
                      FailCase{"Four_OneMissing", {{4, 1}}, GameResult::AlmostWin, 1},
                      FailCase{"One_OneMissing", {{1, 1}}, GameResult::AlmostWin, 1},
                      FailCase{"Three_ThreeMissing", {{3, 3}}, GameResult::Fail, 3},
                      FailCase{"NoGoals", {}, GameResult::AlmostWin, 0},
                      FailCase{"RequiredZero", {{0, 0}}, GameResult::AlmostWin, 0},
                      FailCase{"RequiredZeroBesideAGoal", {{0, 0}, {10, 2}}, GameResult::Fail, 2},
                      // Several goals are judged by their total: 2 of 20 is almost won...
                      FailCase{"TwoGoals_TotalAlmost", {{10, 2}, {10, 0}}, GameResult::AlmostWin, 2},
                      // ...4 of 20 is not; extra pieces of one goal make up for nothing.
                      FailCase{"TwoGoals_TotalFail", {{10, 4}, {10, 0}}, GameResult::Fail, 4},
                      FailCase{"NegativeRemainIgnored", {{10, 4}, {10, -5}}, GameResult::Fail, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateCtrl, FinishWinIterations) {
  GameStateCtrl ctrl(NoScores());
  ctrl.DefineFinishWinSpawnIterations(3);
  EXPECT_EQ(ctrl.FinishWinSpawnIterationMoveCount, 4);
  EXPECT_EQ(ctrl.FinishWinSpawnIterationSuperCount, 2);
  ctrl.DefineFinishWinSpawnIterations(15);
  EXPECT_EQ(ctrl.FinishWinSpawnIterationMoveCount, 7);
}

TEST(GameStateCtrl, DumpLineForTheBot) {
  // The dump line begins with the object's id, so the generator must restart for the controller to
  // be number 1 whatever ran before in this process.
  framework::DebugUtilities::ObjectIDGenerator::Reset();
  GameStateCtrl ctrl(NoScores());
  EXPECT_EQ(ctrl.ToString(),
            "GameStateCtrl{1 State=Start StateHistory={} Steps=0 TimeSpan=00:00:00 ResourcesRemains=0 Matches=0 "
            "RequiredMatches=0 Combos=0 Score=0 Result=Win}");
  ctrl.ChangeGameState(State::Start);
  ctrl.ChangeGameState(State::Play);
  ctrl.ChangeGameState(State::LastTurnToFail);
  ctrl.ChangeGameState(State::Fail);
  ctrl.Steps = 12;
  // 11045 seconds, with a different value for hours, minutes and seconds, so swapped fields would
  // show in the text.
  ctrl.TimeSpan = std::chrono::seconds(3 * 3600 + 4 * 60 + 5);
  ctrl.ResourcesRemains = 3;
  ctrl.Matches = 40;
  ctrl.RequiredMatches = 9;
  ctrl.Combos = 2;
  ctrl.ScoreCtrl().ChangeScore(1234);
  ctrl.Result = GameResult::AlmostWin;
  // The id is still 1, as it belongs to the object and not to the dump. Each history entry is
  // followed by an arrow, the last one included.
  EXPECT_EQ(ctrl.ToString(),
            "GameStateCtrl{1 State=Fail StateHistory={Start->Play->LastTurnToFail->Fail->} Steps=12 "
            "TimeSpan=03:04:05 ResourcesRemains=3 Matches=40 RequiredMatches=9 Combos=2 Score=1234 "
            "Result=AlmostWin}");
  framework::DebugUtilities::ObjectIDGenerator::Reset();
}

TEST(GameStateCtrl, TimeSpanShowsDaysFromOneDayOn) {
  EXPECT_EQ(FormatTimeSpan(std::chrono::seconds(59)), "00:00:59");
  // 86400 seconds are one day and 3661 are 1:01:01. The day and its dot appear only when there is
  // a day to show, as the 59 seconds above have neither.
  EXPECT_EQ(FormatTimeSpan(std::chrono::seconds(86400 + 3661)), "1.01:01:01");
}

// A level with a timer, as the callback sees it.
struct TimedLevel : GameTimerCallback::ILevel {
  ::GameStateCtrl state{std::make_shared<ScoreData>(ScoreRawData{})};
  // Set by hand and independent of the callback's events, so the test decides what OnChange finds
  // when it asks the level.
  bool elapsed = false;
  int starts = 0;
  int counterUpdates = 0;
  int finishTries = 0;
  ::GameStateCtrl& GameStateCtrl() override { return state; }
  bool IsGameTimerElapsed() const override { return elapsed; }
  void StartGameTimer() override { ++starts; }
  void OnUpdateCounterUITimer() override { ++counterUpdates; }
  // Only counts the call, so every state seen after an event was set by the callback or by the
  // test itself.
  void TryFinishOrContinueGame() override { ++finishTries; }
};

TEST(GameTimerCallback, ElapsingDuringATurnFailsWhenTheTurnEndsAndAddedTimeReturnsToPlay) {
  TimedLevel level;
  GameTimerCallback timer(&level);
  level.state.ChangeGameState(State::Start);
  level.state.ChangeGameState(State::Play);
  timer.OnTick();
  timer.OnTick();
  // Each tick adds one second to the time span.
  EXPECT_EQ(level.state.TimeSpan, std::chrono::seconds(2));
  level.elapsed = true;
  timer.OnElapsed();
  EXPECT_TRUE(level.state.IsGameStateLastTurnToFail());
  EXPECT_EQ(level.finishTries, 1);
  timer.OnChange();  // still elapsed: stays
  EXPECT_TRUE(level.state.IsGameStateLastTurnToFail());
  level.elapsed = false;  // time added
  timer.OnChange();
  EXPECT_TRUE(level.state.IsGameStatePlay());
  // The count covers the whole test: two ticks, one elapse and two changes start the timer twice
  // altogether.
  EXPECT_EQ(level.starts, 2);
  // Elapsing outside Play changes nothing.
  level.state.ChangeGameState(State::LastTurnToWin);
  timer.OnElapsed();
  EXPECT_TRUE(level.state.IsGameStateLastTurnToWin());
}

TEST(GameTimerCallback, TimeRunOutDuringTheLastTurnStillEnds) {
  // The timer ran out while every goal was done; a goal undone again must not
  // bring back a Play that no timer will ever end.
  EXPECT_EQ(StateAfterGoalUndone(true, true, true), State::LastTurnToFail);
  // Only the third argument differs from the case above, so that one alone decides between
  // LastTurnToFail and Play here.
  EXPECT_EQ(StateAfterGoalUndone(true, true, false), State::Play);
  // A false first argument gives LastTurnToFail even though the third is false; the next line
  // changes only the first and gets Play.
  EXPECT_EQ(StateAfterGoalUndone(false, false, false), State::LastTurnToFail);
  EXPECT_EQ(StateAfterGoalUndone(true, false, false), State::Play);
}

}  // namespace
