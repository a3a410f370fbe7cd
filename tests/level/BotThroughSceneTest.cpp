// The seeded bot plays every zone 0 level through the real scene to its end:
// no hang, every game ends in a final state, and a seed repeats its game.

#include <cstdlib>

#include "LevelSceneFixture.h"
#include "devtools/LevelBot.h"
#include "board/ShapeUtils.h"

namespace level_test {
namespace {

struct GameResult {
  std::vector<std::string> board;
  int32_t score = 0;
  int turns = 0;
  std::vector<GameStateCtrl::GameState> history;

  friend bool operator==(const GameResult&, const GameResult&) = default;
};

class BotThroughScene : public LevelSceneTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  GameResult PlayLevel(std::size_t index, uint64_t seed) {
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto& ctrl = Load(ZoneLevel(index));
    EXPECT_TRUE(StepToPlay()) << "level " << index << " seed " << seed;
    devtools::UseBotMode(ctrl);
    GameResult result;
    result.turns = PlayToEnd(600);
    EXPECT_GT(result.turns, 0) << "level " << index << " seed " << seed;
    // The ending runs to its last state (the finale, the dialogs).
    for (int i = 0; i < 60000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd() &&
                    !Ctrl().GameStateCtrl().IsGameStateFail();
         ++i)
      Step();
    auto& game = Ctrl().GameStateCtrl();
    EXPECT_TRUE(game.IsGameStateEnd() || game.IsGameStateFail())
        << "level " << index << " seed " << seed << " ended in " << framework::EnumToString(game.State());
    result.score = game.ScoreCtrl().GetScore();
    result.history = game.StateHistory();
    const auto& grid = Ctrl().GridCtrl().Model();
    for (int32_t r = grid.RowCount() - 1; r >= 0; --r) {
      std::string line;
      for (int32_t c = 0; c < grid.ColumnCount(); ++c)
        line += framework::EnumToString(grid.Get(r, c)->ShapeType()) + ' ';
      result.board.push_back(line);
    }
    return result;
  }
};

// Seeds per level; GAME_BOT_SEEDS widens or narrows the run.
int Seeds() {
  if (const char* text = std::getenv("GAME_BOT_SEEDS")) return std::max(1, std::atoi(text));
  return 200;
}

// The seeds run in four blocks per level, so that CTest plays them side by side.
constexpr int kBlocks = 4;

class BotSeedBlock : public BotThroughScene {};

TEST_P(BotSeedBlock, PlaysToItsEndForEverySeed) {
  const std::size_t index = GetParam() / kBlocks;
  const int block = static_cast<int>(GetParam() % kBlocks);
  if (index >= ZoneLevelCount()) GTEST_SKIP() << "zone 0 has fewer levels";
  const int per = (Seeds() + kBlocks - 1) / kBlocks;
  for (int seed = 1 + block * per; seed <= std::min(Seeds(), (block + 1) * per); ++seed) {
    PlayLevel(index, static_cast<uint64_t>(seed));
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(ZoneZero, BotSeedBlock, ::testing::Range<std::size_t>(0, 12 * kBlocks),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "Level" + std::to_string(info.param / kBlocks) + "_Seeds" +
                                  std::to_string(info.param % kBlocks + 1);
                         });

TEST_P(BotThroughScene, ASeedRepeatsItsGame) {
  const std::size_t index = GetParam();
  if (index >= ZoneLevelCount()) GTEST_SKIP() << "zone 0 has fewer levels";
  const auto first = PlayLevel(index, 1234);
  Restart();
  const auto second = PlayLevel(index, 1234);
  EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(ZoneZero, BotThroughScene, ::testing::Range<std::size_t>(0, 12),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace level_test
