// The move-step tutorials on their shipped levels: each step opens only the
// cells of its move, the taught swap is on the board when the step asks for
// it, the step closes when that move is processed, and the level goes on.

#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/LevelBot.h"
#include "level/tutorials/MoveStepTutorials.h"
#include "TutorialsSupport.h"

namespace {

using tutorials_test::TutorialSceneTest;
using TP = LanguageManager::TextPlace;
namespace lvl = tutorials_test;

// Plays the Gul, Carpet, Rainbow and BreakIceCrystal tutorials on real levels and follows each
// from its first hint to its last report. A test loads a level with Play, then reads the open
// hint, the tappable cells, the finger and the tutorial's own progress value. PointerSwap is used
// for swaps that must be refused, PlayerMove for the taught one. The progress value and the
// tutorial_shown and tutorial_done lists are compared before and after that move, so the order of
// the lines matters. Tests that finish a tutorial by play end in ExpectTheLevelGoesOn, which
// itself plays a turn and so has to come last.
std::vector<GridPosition> Sorted(std::vector<GridPosition> cells) {
  // Orders by row, then by column, so {5,1}, {4,1}, {5,0} becomes {4,1}, {5,0}, {5,1}. The
  // expected lists in the tests are written in this order, and the comparison then does not depend
  // on how TappableCells walks the board.
  std::sort(cells.begin(), cells.end(),
            [](GridPosition a, GridPosition b) { return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column; });
  return cells;
}

class MoveStepTutorials : public TutorialSceneTest {
 protected:
  // After the last step: the whole board takes the pointer and a bot turn plays.
  void ExpectTheLevelGoesOn() {
    EXPECT_FALSE(HintOpen());
    EXPECT_FALSE(FingerSwapping());
    // Comparing the two counts catches a cell that a finished step still holds back.
    EXPECT_EQ(TappableCells().size(), AvailableCells());
    devtools::UseBotMode(Ctrl());
    // Read just before the bot moves, so the check holds however many turns the test has already
    // played.
    const int before = Ctrl().TurnsProcessed();
    EXPECT_EQ(devtools::PlayBotStep(), devtools::BotStep::Played);
    EXPECT_GT(Ctrl().TurnsProcessed(), before);
    EXPECT_TRUE(Ctrl().IsGameStatePlay());
  }
};

TEST_F(MoveStepTutorials, TheGullSwapIsTheOnlyMoveAndClosesTheStep) {
  Play(lvl::GulLevel);
  Tutorial<tutorials::GulTutorial>();
  for (const GridPosition gull : {GridPosition{5, 7}, GridPosition{3, 7}, GridPosition{4, 6}})
    EXPECT_EQ(At(gull.Row, gull.Column).ShapeType(), ShapeType::Gul) << gull.Row << "," << gull.Column;
  // ASSERT rather than EXPECT, because the lines below read Hint->Data and make no sense without
  // an open hint.
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_GULS);
  EXPECT_EQ(TheHud().Hint->Data.cursor, HintCursor::RightBottom);
  EXPECT_FALSE(TheHud().AllScreenClickEnabled()) << "the step waits for the move, not a tap";
  // Whole-list equality proves two things at once: both cells of the swap are open, and no third
  // one is.
  EXPECT_EQ(Sorted(TappableCells()), (std::vector<GridPosition>{{4, 6}, {4, 7}}));
  EXPECT_TRUE(FingerSwapping());
  EXPECT_FALSE(ItemsEnabled());
  EXPECT_EQ(Value("completed"), 0);
  // A lit gull is not for the pointer, nor is any other cell.
  EXPECT_FALSE(PointerSwap({5, 7}, {5, 6}));
  EXPECT_FALSE(PointerSwap({1, 1}, {1, 2}));
  EXPECT_TRUE(TutorialEvents("tutorial_done").empty());

  // Taken before the swap, which itself costs a move. From 20 moves the swap leaves 19, so the
  // gulls have to give back at least one for the check to pass.
  const int moves = Ctrl().GetAvailableMovesCount();
  PlayerMove({4, 6}, {4, 7});
  EXPECT_EQ(Value("completed"), 1);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"GulTutorial"}));
  // This tutorial reports only its end; the carpet and rainbow ones also report tutorial_shown as
  // soon as they open.
  EXPECT_TRUE(TutorialEvents("tutorial_shown").empty());
  EXPECT_GE(Ctrl().GetAvailableMovesCount(), moves) << "the gulls pay the move back";
  EXPECT_TRUE(ItemsEnabled()) << "the turn's end gives the items back";
  ExpectTheLevelGoesOn();
}

TEST_F(MoveStepTutorials, TheCarpetGoalHintHoldsTheWholeBoardThenTheSwapStepOpensItsColumn) {
  Play(lvl::CarpetLevel);
  auto& tutorial = Tutorial<tutorials::CarpetTutorial>();
  EXPECT_EQ(TutorialEvents("tutorial_shown"), (std::vector<std::string>{"CarpetTutorial"}));
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_CARPET_1);
  EXPECT_EQ(TheHud().Lifted.count(ScenarioHudPart::Left), 1u);
  EXPECT_EQ(TheHud().Lifted.count(ScenarioHudPart::MovesCounter), 1u);
  EXPECT_TRUE(TheHud().AllScreenClickOverOverlay);
  EXPECT_TRUE(TappableCells().empty());
  EXPECT_FALSE(PointerSwap({4, 2}, {5, 2})) << "no swap before the goal hint is tapped";
  EXPECT_EQ(Value("step"), 0);

  // The tap is what takes the step from 0 to 1. It also puts the lifted HUD parts back, while
  // items and the idle match hint stay off until the swap is made.
  TheHud().ClickAllScreen();
  EXPECT_EQ(Value("step"), 1);
  EXPECT_TRUE(TheHud().Lifted.empty());
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_CARPET_2);
  EXPECT_FALSE(ItemsEnabled());
  EXPECT_FALSE(Ctrl().HintMatchEnabled());
  // The expected cells come from the tutorial's own script, so this check follows a change there.
  // The swap played below is fixed, and (4, 2) and (5, 2) must stay among those cells.
  std::vector<GridPosition> cells(tutorial.TheScript().Tappable.begin(), tutorial.TheScript().Tappable.end());
  EXPECT_EQ(Sorted(TappableCells()), Sorted(cells));
  EXPECT_TRUE(FingerSwapping());
  EXPECT_FALSE(PointerSwap({1, 1}, {1, 2}));

  PlayerMove({4, 2}, {5, 2});
  EXPECT_EQ(Value("step"), 2);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"CarpetTutorial"}));
  EXPECT_TRUE(ItemsEnabled());
  // The match ran over the top plates: the carpet spread down the column.
  const auto* plates = CurrentLevel::GetInstance().RequiredResourceManager().RequiredResources().front();
  EXPECT_EQ(plates->Type, ShapeType::Plate);
  EXPECT_GT(plates->HaveCount, 0) << "the taught move laid carpet";
  ExpectTheLevelGoesOn();
}

// The rainbow level: no piece is collected as a rainbow, so the goal hint
// points at the first of its four colours; then the taught swap.
TEST_F(MoveStepTutorials, TheRainbowGoalHintPointsAtTheFirstColourThenTheSwapLinesUpTheWater) {
  Play(lvl::RainbowLevel);
  auto& tutorial = Tutorial<tutorials::RainbowTutorial>();
  EXPECT_EQ(tutorial.PointedGoal(), ShapeType::Timber);
  EXPECT_EQ(TutorialEvents("tutorial_shown"), (std::vector<std::string>{"RainbowTutorial"}));
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_RAINBOW_1);
  EXPECT_TRUE(TheHud().Hint->Data.adjust);
  EXPECT_EQ(TheHud().Lifted.count(ScenarioHudPart::Left), 1u);
  EXPECT_TRUE(TappableCells().empty());
  EXPECT_FALSE(PointerSwap({5, 0}, {5, 1})) << "no swap before the goal hint is tapped";

  TheHud().ClickAllScreen();
  EXPECT_EQ(Value("step"), 1);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_RAINBOW_2);
  // The swap moves the piece at (5, 0) into column 1, between (4, 1) and (6, 1), which makes a
  // vertical three. The fourth open cell, (5, 1), is where it lands.
  EXPECT_EQ(Sorted(TappableCells()), (std::vector<GridPosition>{{4, 1}, {5, 0}, {5, 1}, {6, 1}}));
  EXPECT_TRUE(FingerSwapping());
  EXPECT_FALSE(ItemsEnabled());
  EXPECT_FALSE(PointerSwap({2, 4}, {2, 5})) << "a cell out of the step refuses the pointer";

  // Held by reference across the move, so HaveCount below is the count after the swap has been
  // played.
  const auto& goals = CurrentLevel::GetInstance().RequiredResourceManager().GetRequiredResource(ShapeType::Water);
  PlayerMove({5, 0}, {5, 1});
  EXPECT_EQ(Value("step"), 2);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"RainbowTutorial"}));
  // Three is what the taught line alone brings; falling pieces may match more water, so a higher
  // count is accepted too.
  EXPECT_GE(goals.HaveCount, 3) << "the taught swap matched the water";
  EXPECT_TRUE(ItemsEnabled());
  ExpectTheLevelGoesOn();
}

// A level that keeps its scripted goal (the carpet's plates) is pointed at it.
TEST_F(MoveStepTutorials, AGoalTheLevelHasIsTheOnePointedAt) {
  Play(lvl::CarpetLevel);
  EXPECT_EQ(Tutorial<tutorials::CarpetTutorial>().PointedGoal(), ShapeType::Plate);
}

// A turn with matches after the tap closes the swap step whatever cells it used.
TEST_F(MoveStepTutorials, AnyTurnWithMatchesClosesTheRainbowSwapStep) {
  Play(lvl::RainbowLevel);
  Tutorial<tutorials::RainbowTutorial>();
  // The goal hint has to be tapped away first, since a turn closes only the swap step; the text
  // check below confirms that this step is open.
  TheHud().ClickAllScreen();
  ASSERT_EQ(HintText(), TP::T_RAINBOW_2);
  devtools::UseBotMode(Ctrl());
  ASSERT_EQ(devtools::PlayBotStep(), devtools::BotStep::Played);
  EXPECT_EQ(Value("step"), 2);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"RainbowTutorial"}));
  ExpectTheLevelGoesOn();
}

// The progress value runs 0, 2, 4, 5. The ice move takes it to 2 and makes the crystals, the
// crystal move takes it to 4, and the next turn with matches takes it to 5 and sends the two
// remaining reports.
TEST_F(MoveStepTutorials, TheIceMoveThenTheCrystalsTheTutorialMakesAndTheirMove) {
  Play(lvl::IceCrystalLevel);
  Tutorial<tutorials::BreakIceCrystalTutorial>();
  EXPECT_EQ(TutorialEvents("tutorial_shown"), (std::vector<std::string>{"IceHint"}));
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_ICE_HINT);
  // Swapping (1, 5) with (2, 5) brings the upper piece between (2, 4) and (2, 6), which is why
  // these four cells are lit.
  EXPECT_EQ(Sorted(TappableCells()), (std::vector<GridPosition>{{1, 5}, {2, 4}, {2, 5}, {2, 6}}));
  // This is the crystal step's own swap, refused while the ice step runs and accepted further
  // down.
  EXPECT_FALSE(PointerSwap({5, 5}, {4, 5}));
  EXPECT_EQ(Value("completed"), 0);

  PlayerMove({1, 5}, {2, 5});
  EXPECT_EQ(Value("completed"), 2);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"IceHint"}));
  for (const GridPosition& cell : tutorials::BreakIceCrystalTutorial::CrystalCells)
    EXPECT_EQ(At(cell.Row, cell.Column).ShapeType(), ShapeType::Crystal) << cell.Row << "," << cell.Column;
  // The two cells open as soon as the ice move is processed, ahead of the bubble that explains
  // them.
  EXPECT_EQ(Sorted(TappableCells()), (std::vector<GridPosition>{{4, 5}, {5, 5}}));
  // The crystal hint waits for the conversion of (5, 5).
  EXPECT_FALSE(HintOpen());
  EXPECT_EQ(TutorialEvents("tutorial_shown").size(), 1u);
  // Stops as soon as the hint opens and gives up after 300 rounds, so a hint that never comes
  // fails the ASSERT below instead of hanging the test.
  for (int i = 0; i < 300 && !HintOpen(); ++i) Step();
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_CRYSTAL_2);
  EXPECT_EQ(TheHud().Hint->Data.cursor, HintCursor::Bottom);
  EXPECT_EQ(TutorialEvents("tutorial_shown"), (std::vector<std::string>{"IceHint", "CrystalHint"}));
  EXPECT_TRUE(FingerSwapping());

  PlayerMove({5, 5}, {4, 5});
  EXPECT_EQ(Value("completed"), 4);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"IceHint"}))
      << "the last two reports wait for the next turn with matches";
  devtools::UseBotMode(Ctrl());
  ASSERT_EQ(devtools::PlayBotStep(), devtools::BotStep::Played);
  EXPECT_EQ(Value("completed"), 5);
  EXPECT_EQ(TutorialEvents("tutorial_done"),
            (std::vector<std::string>{"IceHint", "CrystalHint", "BreakIceCrystalTutorial"}));
  ExpectTheLevelGoesOn();
}

// The step machines move on only at their own hooks.
TEST_F(MoveStepTutorials, AHookOutOfTurnLeavesTheStepAsItIs) {
  Play(lvl::IceCrystalLevel);
  auto& ice = Tutorial<tutorials::BreakIceCrystalTutorial>();
  // The hook is called directly, with no move on the board, so only the tutorial's own step check
  // can hold it back.
  ice.OnTurnMatchesProcessed(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(Value("completed"), 0) << "a processed turn before the ice move changes nothing";
  EXPECT_TRUE(HintOpen());
  EXPECT_TRUE(TutorialEvents("tutorial_done").empty());

  // Each block starts on a restarted scene and fetches its tutorial anew; a reference from the
  // block before is not used again.
  Restart(drawn_scene::BoardChoice::Drawn);
  Play(lvl::CarpetLevel);
  auto& carpet = Tutorial<tutorials::CarpetTutorial>();
  carpet.OnTurnMatchesProcessing(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(Value("step"), 0) << "a turn during the goal hint does not skip the swap step";
  EXPECT_EQ(HintText(), TP::T_CARPET_1);
  EXPECT_TRUE(TutorialEvents("tutorial_done").empty());

  Restart(drawn_scene::BoardChoice::Drawn);
  Play(lvl::GulLevel);
  auto& gulls = Tutorial<tutorials::GulTutorial>();
  // Called twice on purpose: the first call ends the tutorial, the second must not add another
  // report.
  gulls.OnTurnMatchesProcessing(TurnStarter::TurnMode::Swap);
  gulls.OnTurnMatchesProcessing(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"GulTutorial"})) << "done once";
}

}  // namespace
