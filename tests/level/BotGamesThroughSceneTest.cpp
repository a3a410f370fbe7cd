// The seeded bot's games through the real scene beyond the plain zone 0
// runs: fixture boards with the blockers and holes the shipped levels have
// few of, one golden game, the zone's goals as the content readers give
// them, and every zone 0 level under the rules a gravity controller and a
// shift bring. Between turns the board is settled, nothing flies and no goal
// got more than it required; every turn is one player step.

#include <algorithm>
#include <cstdio>

#include "LevelBoardSupport.h"
#include "LevelSceneFixture.h"
#include "devtools/LevelBot.h"
#include "tests/support/SceneBot.h"

namespace level_test {
namespace {

using State = GameStateCtrl::GameState;

struct BotGame {
  std::vector<std::string> board;
  int32_t score = 0;
  int turns = 0;
  int shifts = 0;
  int32_t steps = 0;
  int32_t stepsAtEnd = 0;  // the count once the game has ended, the finale's turns gone by
  std::vector<State> history;
  GravityDirect gravity = GravityDirect::Undefined;
  int64_t countedSteps = 0;  // the player's moves the gravity controller heard
  int64_t countedStepsAtEnd = 0;  // and once the game has ended
  int32_t shiftCollect = 0;
  bool shiftAvailable = false;
  int32_t collected = 0;
  std::vector<int> unevenTurns;  // turns that were not one player step each
  std::optional<FailReason> failDialog;
  GameResult result = GameResult::Win;
  std::optional<GameResult> resultByGoals;  // what the goals left decide on a fail

  bool SameGame(const BotGame& o) const {
    return board == o.board && score == o.score && turns == o.turns && shifts == o.shifts && history == o.history &&
           gravity == o.gravity;
  }
};

// What a game under the rules is given: the controller and shift through
// the level's data, the save's last results.
struct Rules {
  std::vector<bool> passHistory;
};

// After wins the fortune misses more, after fails it hits more.
std::vector<bool> PassHistoryFor(uint64_t seed) {
  const std::vector<std::vector<bool>> histories{{}, {true, true, true, true}, {false, false, false, false, false}};
  return histories[seed % histories.size()];
}

class BotGames : public LevelSceneTest {
 protected:
  // One game from a fresh process: the level (changed by `change`) under the
  // seed, with the rules when given; the bot plays to the end of play, the
  // shift once its charge is full, and the ending runs to its last state.
  BotGame Play(std::size_t index, uint64_t seed, const Rules* rules = nullptr,
               const std::function<void(Level&)>& change = {}) {
    Restart();
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto level = ZoneLevel(index);
    if (change) change(*level);
    std::shared_ptr<CurrentLevel::IStepsCtrl> steps;
    if (rules) {
      steps = scene_bot::GiveRules(*level->Data(), seed);
      scene_bot::LogPassHistory(level->Number(), rules->passHistory);
    }
    auto& ctrl = Load(level);
    EXPECT_TRUE(StepToPlay());
    devtools::UseBotMode(ctrl);
    BotGame game;
    const int32_t stepsAtStart = ctrl.GameStateCtrl().Steps;
    int32_t stepsBefore = stepsAtStart;
    for (int guard = 0; guard < 1000; ++guard) {
      auto* parts = level_scene::Current();
      if (!parts || !parts->Ctrl->IsGameStatePlay()) break;
      auto& shift = parts->Ctrl->ShiftCtrl();
      bool played = false;
      if (rules && shift.Availabled() && !shift.Activated() && parts->Starter->UpToAcceptInput()) {
        const auto play = scene_bot::PlayShift(*parts->Ctrl);
        if (play == scene_bot::ShiftPlay::NotArmed) ADD_FAILURE() << "the activated shift did not switch the mode";
        if (play == scene_bot::ShiftPlay::Hung) ADD_FAILURE() << "the shift turn did not end";
        if (play == scene_bot::ShiftPlay::NotArmed || play == scene_bot::ShiftPlay::Hung) break;
        if (play == scene_bot::ShiftPlay::Played) {
          ++game.shifts;
          played = true;
          if (level_scene::Current()) {
            EXPECT_FALSE(Ctrl().ShiftCtrl().Availabled()) << "the shift spent its charge";
          }
        }
      }
      if (!played) {
        const auto step = devtools::PlayBotStep();
        if (step == devtools::BotStep::Hung) ADD_FAILURE() << "a turn did not end";
        if (step == devtools::BotStep::Left || step == devtools::BotStep::Hung) break;
        if (step != devtools::BotStep::Played) continue;
      }
      ++game.turns;
      if (!level_scene::Current()) break;
      TurnEnded(game, stepsBefore);
    }
    // Play is over: the finale's blow-ups are no moves of the player.
    game.steps = stepsBefore - stepsAtStart;
    if (auto* gravity = dynamic_cast<StepsCtrls::GravityStepsCtrl*>(steps.get()))
      game.countedSteps = gravity->CountSteps();
    for (int i = 0; i < 60000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd() &&
                    !Ctrl().GameStateCtrl().IsGameStateFail();
         ++i)
      Step();
    if (!level_scene::Current()) {
      ADD_FAILURE() << "the scene went away";
      return game;
    }
    if (auto* gravity = dynamic_cast<StepsCtrls::GravityStepsCtrl*>(steps.get()))
      game.countedStepsAtEnd = gravity->CountSteps();
    auto& state = Ctrl().GameStateCtrl();
    EXPECT_TRUE(state.IsGameStateEnd() || state.IsGameStateFail()) << framework::EnumToString(state.State());
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    for (const auto* goal : goals.RequiredResources()) game.collected += goal->HaveCount;
    if (state.IsGameStateFail() || state.Result != GameResult::Win) {
      GameStateCtrl byGoals;
      byGoals.DefineFailResult(goals.RequiredResources());
      game.resultByGoals = byGoals.Result;
    }
    game.stepsAtEnd = state.Steps - stepsAtStart;
    game.board = Picture(Ctrl());
    game.score = state.ScoreCtrl().GetScore();
    game.result = state.Result;
    game.history = state.StateHistory();
    game.gravity = Ctrl().GridCtrl().GravityDefault();
    game.shiftCollect = Ctrl().ShiftCtrl().Collect();
    game.shiftAvailable = Ctrl().ShiftCtrl().Availabled();
    game.failDialog = Parts().Hud->FailDialog;
    return game;
  }

  // The checks between two turns, while the level is in play.
  void TurnEnded(BotGame& game, int32_t& stepsBefore) {
    auto& ctrl = Ctrl();
    const int32_t steps = ctrl.GameStateCtrl().Steps;
    if (steps - stepsBefore != 1) game.unevenTurns.push_back(game.turns);
    stepsBefore = steps;
    if (!ctrl.IsGameStatePlay()) return;  // the finale has begun
    for (const auto& wrong : scene_bot::UnsettledBoard(ctrl.GridCtrl()))
      ADD_FAILURE() << wrong << " after turn " << game.turns;
    for (const auto* goal : CurrentLevel::GetInstance().RequiredResourceManager().RequiredResources()) {
      EXPECT_TRUE(goal->LockCollapseDatas.empty()) << framework::EnumToString(goal->Type) << " still flies";
      EXPECT_LE(goal->HaveCount, goal->Required) << framework::EnumToString(goal->Type);
    }
  }
};

// Level 0 on small boards with the blockers and holes that the zone 0
// levels have few of: removable and permanent pins, ice of both strengths,
// holes (blockers as in tests/board/BoardText.h). A goal out of reach keeps
// the game on the board for its 30 moves.
struct Fixture {
  const char* name;
  std::vector<std::string> picture;
  std::vector<std::string> blockers;
};
const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures{
      {"Pins",
       {"........", "........", "........", "........", "........", "........", "........"},
       {"........", "..Q..P..", "........", ".P..Q...", "......Q.", "........", "Q......."}},
      {"IceAndHoles",
       {"..#..#..", "........", "........", "...##...", "........", "........", "........"},
       {"........", "........", ".I....H.", "........", "..H..I..", "........", "........"}},
  };
  return fixtures;
}
std::function<void(Level&)> OnFixture(const Fixture& fixture) {
  return [&fixture](Level& level) {
    WithBoard(level, fixture.picture, {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water,
                                       ShapeType::Stone},
              fixture.blockers);
    auto& part = level.Data()->PartDataList.front();
    part.AvailableSteps = 30;
    part.ReqiuredResourceDatas = {{ShapeType::Dirt, 500, RequiredResourceManager::RequiredType::Constant}};
  };
}

// Seeds per fixture; GAME_BOT_SEEDS widens or narrows the run.
int FixtureSeeds() {
  if (const char* text = std::getenv("GAME_BOT_SEEDS")) return std::max(1, std::atoi(text) / 20);
  return 10;
}

class FixtureGames : public BotGames, public ::testing::WithParamInterface<std::size_t> {};

// Every game ends in a final state, the board settled after every turn; the
// goals fill; the first seed repeats its game.
TEST_P(FixtureGames, PlayToTheirEndSettledAndRepeatBySeed) {
  const auto& fixture = Fixtures().at(GetParam());
  int turns = 0;
  int32_t collected = 0;
  for (int seed = 1; seed <= FixtureSeeds() && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const BotGame game = Play(0, static_cast<uint64_t>(seed), nullptr, OnFixture(fixture));
    EXPECT_GT(game.turns, 3);
    turns += game.turns;
    collected += game.collected;
    if (seed == 1) {
      EXPECT_TRUE(Play(0, 1, nullptr, OnFixture(fixture)).SameGame(game)) << "the seed did not repeat";
    }
  }
  EXPECT_GT(collected, 0) << "no game collected a single goal piece";
  std::printf("%s: %d turns\n", fixture.name, turns);
}

INSTANTIATE_TEST_SUITE_P(LevelZero, FixtureGames, ::testing::Range<std::size_t>(0, 2),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Fixtures().at(info.param).name);
                         });

// A seed plays the same game whichever compiler or allocator built the game:
// these are the final board and counts of one fixture game under one seed.
TEST_F(BotGames, AFixedSeedPlaysTheSameGameOnEveryBuild) {
  const BotGame game = Play(0, 5, nullptr, OnFixture(Fixtures().front()));
  const std::vector<std::string> board{"WWOWWOTD", "DDOWOTSO", "TWSTWOTW", "OODSFWOD",
                                       "DDSSWTTS", "STDOPD?W", "SHHWWTWS"};
  EXPECT_EQ(game.board, board);
  EXPECT_EQ(game.score, 8250);
  EXPECT_EQ(game.turns, 30);
  EXPECT_EQ(game.history, (std::vector<State>{State::Start, State::Play, State::LastTurnToFail, State::Fail}));
}

// The goals of every zone 0 part, read by the content readers, load into the
// shared goals in list order, with the counts the readers derived; the scene
// starts with its first part's.
TEST_F(BotGames, ZoneZeroGoalsLoadThroughTheContentReaders) {
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  auto expectGoals = [&goals](const LevelData::PartData& partData) {
    const auto list = goals.RequiredResources();
    ASSERT_EQ(list.size(), partData.ReqiuredResourceDatas.size());
    float weights = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& data = partData.ReqiuredResourceDatas[i];
      EXPECT_EQ(list[i]->Type, data.Type);
      EXPECT_EQ(list[i]->Required, data.Required);
      EXPECT_EQ(list[i]->RequiredType, data.RequiredType);
      EXPECT_EQ(list[i]->HaveCount, 0);
      EXPECT_TRUE(goals.NeedRequiredResource(data.Type) == (data.Required > 0));
      weights += list[i]->Weight;
    }
    if (!list.empty()) {
      EXPECT_NEAR(weights, 1.0f, 1e-5f);
    }
  };
  int loaded = 0;
  for (std::size_t index = 0; index < ZoneLevelCount(); ++index) {
    const auto level = ZoneLevel(index);
    for (const auto& partData : level->Data()->PartDataList) {
      SCOPED_TRACE("level " + std::to_string(level->Id()) + " part " + std::to_string(partData.Id));
      ASSERT_NO_THROW(goals.InitPartData(partData));
      expectGoals(partData);
      ++loaded;
    }
    if (level->Data()->Type == LevelType::King) continue;  // its goal is the house
    SCOPED_TRACE("level " + std::to_string(level->Id()) + " started");
    Load(level);
    expectGoals(level->Data()->PartDataList.front());
  }
  EXPECT_GT(loaded, 5);
}

// Every zone 0 level under the rules, three seeds each: every turn is one
// player step that the gravity controller hears unless it was a shift, the
// bot scores and charges the shift, the gravity turns, a game that runs out
// of moves fails through its last turn with the moves offer and the goals
// left decide its result, and a seed repeats its game. One level a case, so
// that CTest plays them side by side.
class RulesGames : public BotGames, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RulesGames, PlayOneStepATurnAndRepeatBySeed) {
  const std::size_t index = GetParam();
  if (index >= ZoneLevelCount()) GTEST_SKIP() << "zone 0 has fewer levels";
  const std::vector<State> ranOut{State::Start, State::Play, State::LastTurnToFail, State::Fail};
  const auto& data = *ZoneLevel(index)->Data();
  const GravityDirect start = data.PartDataList.front().GridData->DefaultGravity;
  const bool king = data.Type == LevelType::King;
  int turns = 0, endings = 0, gravityTurns = 0, shifts = 0;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Rules rules{PassHistoryFor(seed)};
    const BotGame game = Play(index, seed, &rules);
    turns += game.turns;
    shifts += game.shifts;
    EXPECT_GT(game.turns, 0);
    EXPECT_EQ(game.steps, game.turns);
    EXPECT_EQ(game.stepsAtEnd, game.steps) << "the win finale's blow-ups are no player steps";
    EXPECT_TRUE(game.unevenTurns.empty()) << "turn " << game.unevenTurns.front() << " was not one step";
    EXPECT_EQ(game.countedSteps, game.turns - game.shifts) << "shift moves do not turn the gravity";
    EXPECT_EQ(game.countedStepsAtEnd, game.countedSteps) << "the win finale's blow-ups turn no gravity";
    EXPECT_GT(game.score, 0);
    // A king level plays without the shift.
    if (!king) {
      EXPECT_TRUE(game.shifts > 0 || game.shiftCollect > 0 || game.shiftAvailable) << "the charge grows";
    } else {
      EXPECT_EQ(game.shifts, 0);
    }
    if (game.failDialog == FailReason::EndedMoves) {
      EXPECT_EQ(game.history, ranOut);
      EXPECT_EQ(game.result, game.resultByGoals);
      ++endings;
    }
    gravityTurns += game.gravity != start ? 1 : 0;
    if (seed == 1) {
      EXPECT_TRUE(Play(index, seed, &rules).SameGame(game)) << "the seed did not repeat";
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(gravityTurns, 0) << "the gravity never turned";
  if (!king && turns > 40) {
    EXPECT_GT(shifts, 0) << "no shift in long games";
  }
  std::printf("level %zu with rules: %d turns (%d shift moves), %d ran out of moves, %d ended in another gravity\n",
              index, turns, shifts, endings, gravityTurns);
}

// Games that the last move wins with supers left on the board: the finale
// blows them up in turns of the player's mode, which are no player moves,
// so the gravity controller hears only the moves the bot made.
TEST_F(BotGames, TheWinFinaleIsNoStepOfTheGravity) {
  for (const uint64_t seed : {10, 25}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Rules rules{PassHistoryFor(seed)};
    const BotGame game = Play(9, seed, &rules);
    ASSERT_EQ(game.result, GameResult::Win);
    EXPECT_EQ(game.stepsAtEnd, game.turns);
    EXPECT_EQ(game.countedSteps, game.turns - game.shifts);
    EXPECT_EQ(game.countedStepsAtEnd, game.countedSteps);
  }
}

INSTANTIATE_TEST_SUITE_P(ZoneZero, RulesGames, ::testing::Range<std::size_t>(0, 12),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace level_test
