// The match tutorial on zone 0's first level: the goals dialog waits for the
// goal-tape step's tap, the first swap is the only one the board takes, the
// goal-panel step follows, and a special piece on the board is shown once.

#include "level/tutorials/MatchTutorial.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;
using Place = LanguageManager::TextPlace;

class MatchTutorialTest : public TutorialTest {
 protected:
  // The level up to the goal-tape step.
  MatchTutorial& OpenAtGoalTape() {
    Open(0, [this] { return HintShows(Place::T_REQUIRED_RESOURCES_TAPE); });
    return Tutorial<MatchTutorial>();
  }
  // The level up to the first-swap step.
  MatchTutorial& OpenAtFirstSwap() {
    MatchTutorial& tutorial = OpenAtGoalTape();
    HeadlessHud().ClickAllScreen();
    EXPECT_TRUE(StepUntilHint(Place::T_MATCH_COLLECT_HINT));
    return tutorial;
  }
  auto& Tasks() { return static_cast<HeadlessTasksDialog&>(HeadlessHud().TasksDialog()); }
};

TEST_F(MatchTutorialTest, TheGoalsDialogWaitsForTheTapOnTheGoalBeforePlayStarts) {
  MatchTutorial& tutorial = OpenAtGoalTape();
  LevelGameCtrl& ctrl = Ctrl();
  EXPECT_EQ(Value("completed"), 0);
  EXPECT_TRUE(Tasks().WaitsForDisappear());
  const HintDialogData& data = HeadlessHud().Hint->Data;
  EXPECT_EQ(data.cursor, HintCursor::Top) << "the bubble hangs below the goal and its count";
  EXPECT_EQ(data.characterType, HintCharacterType::RedHatBoy);
  EXPECT_TRUE(data.adjust) << "fitted into the safe area";
  EXPECT_TRUE(HeadlessHud().AllScreenClickEnabled());
  EXPECT_TRUE(HeadlessHud().AllScreenClickOverOverlay) << "a tap anywhere closes the step";
  EXPECT_TRUE(HeadlessHud().Lifted.contains(ScenarioHudPart::Tape));
  EXPECT_TRUE(Tappable().empty()) << "the board is dimmed";
  EXPECT_FALSE(ctrl.HintMatchEnabled());
  // However long it waits, play does not start without the tap.
  Step(600);
  EXPECT_FALSE(ctrl.IsGameStatePlay());
  EXPECT_TRUE(HintShows(Place::T_REQUIRED_RESOURCES_TAPE));
  // Hooks out of turn change nothing.
  tutorial.OnTurnMatchesProcessing(TurnStarter::TurnMode::Swap);
  tutorial.OnTurnMatchesProcessed(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(Value("completed"), 0);
  EXPECT_TRUE(HintShows(Place::T_REQUIRED_RESOURCES_TAPE));

  HeadlessHud().ClickAllScreen();
  EXPECT_EQ(Value("completed"), 1);
  EXPECT_FALSE(HeadlessHud().Lifted.contains(ScenarioHudPart::Tape));
  EXPECT_FALSE(Tasks().WaitsForDisappear());
  for (int i = 0; i < 600 && !ctrl.IsGameStatePlay(); ++i) Step();
  EXPECT_TRUE(ctrl.IsGameStatePlay()) << "the dialog's leaving starts play";
}

TEST_F(MatchTutorialTest, TheFirstSwapIsTheOnlyMoveTheBoardTakes) {
  MatchTutorial& tutorial = OpenAtFirstSwap();
  LevelGameCtrl& ctrl = Ctrl();
  EXPECT_EQ(Value("completed"), 2);
  const HintDialogData& data = HeadlessHud().Hint->Data;
  EXPECT_EQ(data.cursor, HintCursor::Bottom);
  EXPECT_FLOAT_EQ(data.cursorPosition, 1.0f);
  EXPECT_FLOAT_EQ(data.size.x, 0.07f);
  EXPECT_FALSE(HeadlessHud().AllScreenClickEnabled()) << "the swap closes this step, not a tap";
  ASSERT_TRUE(HeadlessHud().HintFinger());
  EXPECT_TRUE(HeadlessHud().HintFinger()->IsSwapping());
  const std::vector<GridPosition> open{MatchTutorial::SwapFrom, MatchTutorial::SwapTo};
  std::vector<GridPosition> tappable = Tappable();
  std::sort(tappable.begin(), tappable.end());
  EXPECT_EQ(tappable, open);
  // The shipped board has the taught match.
  const auto& grid = ctrl.GridCtrl().Model();
  EXPECT_EQ(grid.Get(3, 2)->ShapeType(), ShapeType::Sand);
  EXPECT_EQ(grid.Get(2, 3)->ShapeType(), ShapeType::Sand);
  EXPECT_EQ(grid.Get(4, 3)->ShapeType(), ShapeType::Sand);
  tutorial.OnTurnMatchesProcessed(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(Value("completed"), 2) << "no turn of this step has started";

  // Any other move is refused: the cells do not take the touch.
  EXPECT_FALSE(Swap({0, 0}, {0, 1}, 120));
  EXPECT_FALSE(Swap(MatchTutorial::SwapTo, {3, 4}, 120));
  EXPECT_EQ(ctrl.TurnsProcessed(), 0);
  EXPECT_EQ(Value("completed"), 2);

  const int remain = CurrentLevel::GetInstance().RequiredResourceManager().RequiredResources().front()->CurrentRemain();
  ASSERT_TRUE(Swap(MatchTutorial::SwapFrom, MatchTutorial::SwapTo));
  EXPECT_EQ(ctrl.TurnsProcessed(), 1);
  EXPECT_LT(CurrentLevel::GetInstance().RequiredResourceManager().RequiredResources().front()->CurrentRemain(), remain)
      << "the swap collected sand";
  EXPECT_FALSE(HeadlessHud().HintFinger()->IsSwapping());
  // The turn's end opens the goal-panel step.
  EXPECT_EQ(Value("completed"), 4);
  EXPECT_TRUE(HintShows(Place::T_REQUIRED_RESOURCES));
  EXPECT_EQ(HeadlessHud().Hint->Data.cursor, HintCursor::LeftBottom);
  EXPECT_TRUE(HeadlessHud().Lifted.contains(ScenarioHudPart::Left));
  EXPECT_TRUE(HeadlessHud().Lifted.contains(ScenarioHudPart::MovesCounter));
  HeadlessHud().ClickAllScreen();
  EXPECT_EQ(Value("completed"), 5);
  EXPECT_TRUE(HeadlessHud().Lifted.empty());
  EXPECT_EQ(Tappable().size(), EveryCell().size()) << "the whole board takes touches again";
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"shown:PurposeTapeTutorial", "done:PurposeTapeTutorial",
                                                        "shown:MatchTutorial", "done:MatchTutorial",
                                                        "shown:PurposePanelTutorial", "done:PurposePanelTutorial"}));

  // The level goes on.
  for (int turn = 0; turn < 3; ++turn) EXPECT_TRUE(PlayBotTurn());
  EXPECT_GE(ctrl.TurnsProcessed(), 3);
  EXPECT_TRUE(ctrl.IsGameStatePlay() || ctrl.GameStateCtrl().IsGameStateEnd());
}

TEST_F(MatchTutorialTest, ASpecialPieceIsShownOnceAndTheNextTurnClosesItWithItsTap) {
  MatchTutorial& tutorial = OpenAtFirstSwap();
  ASSERT_TRUE(Swap(MatchTutorial::SwapFrom, MatchTutorial::SwapTo));
  HeadlessHud().ClickAllScreen();
  ASSERT_EQ(Value("completed"), 5);
  EXPECT_EQ(Value("super"), 0) << "a plain match makes no special piece";

  tutorial.PutShape(6, 6, ShapeType::Firework);
  tutorial.OnTurnMatchesProcessed(TurnStarter::TurnMode::Swap);
  ASSERT_EQ(Value("super"), 1);
  EXPECT_TRUE(HintShows(Place::T_SUPER_HINT_SIMPLE));
  EXPECT_TRUE(HeadlessHud().Hint->Data.adjust);
  EXPECT_EQ(HeadlessHud().Hint->Data.cursor, HintCursor::RightTop) << "the top row points from the top right";
  std::vector<GridPosition> tappable = Tappable();
  std::sort(tappable.begin(), tappable.end());
  EXPECT_EQ(tappable, (std::vector<GridPosition>{{5, 6}, {6, 5}, {6, 6}})) << "the piece and its neighbours";
  EXPECT_TRUE(HeadlessHud().AllScreenClickEnabled());
  EXPECT_FALSE(HeadlessHud().AllScreenClickOverOverlay);

  // A turn closes it before a tap does, and takes its tap with it.
  ASSERT_TRUE(PlayBotTurn());
  EXPECT_EQ(Value("super"), 2);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_FALSE(HeadlessHud().AllScreenClickEnabled()) << "no stale tap catcher over the screen";
  tutorial.PutShape(6, 0, ShapeType::Firework);
  tutorial.TryShowSuperElementTutorial();
  EXPECT_EQ(Value("super"), 2) << "shown once";
  EXPECT_FALSE(HeadlessHud().HintVisible);
}

}  // namespace
