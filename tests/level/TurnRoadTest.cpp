// The turn road through the real scene on boards made to order: the matches
// of one move shown as super combos, the cascade carrying the count on as
// combos, and the player's step closed once per turn.

#include "LevelBoardSupport.h"

namespace level_test {
namespace {

// Level 0's 7x7 board. Swapping the bottom row's D and T (columns 2 and 3)
// stands up two columns of three at once; their fall brings S S beside the S
// of column 4 and W W beside its W: two more lines, a cascade.
const std::vector<std::string> kTwoLinesAndACascade{
    "TDSWOLT",  //
    "WOLTDSW",  //
    "TDWWOLT",  //
    "WOSSDSW",  //
    "TDTDOLT",  //
    "WOTDWSW",  //
    "TDDTSLT",  //
};
const At kSwapFrom{6, 2};
const At kSwapTo{6, 3};

class TurnRoad : public LevelBoardTest {
 protected:
  LevelGameCtrl& Start() {
    return StartLevel0([this](Level& level) { level.Data()->StepsCtrl = steps; });
  }

  std::shared_ptr<RecordingSteps> steps = std::make_shared<RecordingSteps>();
};

TEST_F(TurnRoad, TwoLinesOfOneMoveAreSuperCombosAndTheCascadeCarriesTheCountOn) {
  auto& ctrl = Start();
  Paint(ctrl, kTwoLinesAndACascade);
  ASSERT_EQ(ReadyLines(ctrl), 0u);
  auto& game = ctrl.GameStateCtrl();
  auto& hud = *Parts().Hud;
  const int32_t matches = game.Matches;
  const int32_t combos = game.Combos;
  const int32_t stepsBefore = game.Steps;
  const int32_t moves = ctrl.GetAvailableMovesCount();

  ASSERT_TRUE(PlayerSwap(ctrl, kSwapFrom, kSwapTo));

  // The move's own wave: two matches, the second a super combo of 2.
  EXPECT_EQ(hud.SuperCombos, std::vector<int32_t>{2});
  EXPECT_EQ(steps->SuperCombos, std::vector<int>{2});
  // The cascade goes on counting from the routine that finished last: 3, 4,
  // then whatever the new pieces line up.
  ASSERT_GE(hud.Combos.size(), 2u);
  for (std::size_t i = 0; i < hud.Combos.size(); ++i) EXPECT_EQ(hud.Combos[i], static_cast<int32_t>(3 + i)) << i;
  EXPECT_EQ(steps->Combos, std::vector<int>(hud.Combos.begin(), hud.Combos.end()));
  // Every match of the turn but its first is a combo.
  const int32_t turnMatches = game.Matches - matches;
  EXPECT_EQ(turnMatches, 2 + static_cast<int32_t>(hud.Combos.size()));
  EXPECT_EQ(game.Combos - combos, turnMatches - 1);
  // One move spent, one player step closed for the whole turn.
  EXPECT_EQ(ctrl.GetAvailableMovesCount(), moves - 1);
  EXPECT_EQ(game.Steps - stepsBefore, 1);
  EXPECT_EQ(steps->PlayerSteps, std::vector<bool>{false});
  EXPECT_EQ(ReadyLines(ctrl), 0u);
}

// A turn of one line shows no combo at all; every counted turn closes one
// player step, a swap that matched nothing only a try.
TEST_F(TurnRoad, EveryCountedTurnClosesOnePlayerStepAndASwapThatMatchesNothingATry) {
  auto& ctrl = Start();
  struct Case {
    const char* name;
    std::vector<std::string> board;
    bool counted;
  };
  // Nothing: the bottom row's two pieces swap and line nothing up.
  const std::vector<std::string> nothing{"TDSWOLT", "WOLTDSW", "TDSWOLT", "WOLTDSW",
                                         "TDSWOLT", "WOLTDSW", "TDSWOLT"};
  const std::vector<Case> cases{
      {"one line", kOneDirtLine, true}, {"nothing", nothing, false}, {"one line again", kOneDirtLine, true}};
  auto& game = ctrl.GameStateCtrl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint(ctrl, c.board);
    ASSERT_EQ(ReadyLines(ctrl), 0u);
    const int32_t stepsBefore = game.Steps;
    const std::size_t heard = steps->PlayerSteps.size();
    const std::size_t superCombos = Parts().Hud->SuperCombos.size();
    const int32_t moves = ctrl.GetAvailableMovesCount();
    ASSERT_TRUE(PlayerSwap(ctrl, kOneDirtLineFrom, kOneDirtLineTo));
    ASSERT_EQ(steps->PlayerSteps.size(), heard + 1);
    EXPECT_EQ(steps->PlayerSteps.back(), !c.counted);
    EXPECT_EQ(game.Steps - stepsBefore, c.counted ? 1 : 0);
    EXPECT_EQ(ctrl.GetAvailableMovesCount(), moves - (c.counted ? 1 : 0));
    EXPECT_EQ(Parts().Hud->SuperCombos.size(), superCombos);
    EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  }
}

}  // namespace
}  // namespace level_test
