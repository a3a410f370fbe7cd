// The shift tutorial on zone 0's second level: the charged shift's button,
// the drag of the top row that the board alone takes, then the fill step.

#include "level/tutorials/ShiftTutorial.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;
using Place = LanguageManager::TextPlace;

class ShiftTutorialTest : public TutorialTest {
 protected:
  ShiftTutorial& OpenAtButton() {
    Open(1, [this] { return HintShows(Place::T_SHIFT_SELECT); });
    return Tutorial<ShiftTutorial>();
  }
  // The top row dragged from (7, 5) two cells to the right.
  bool DragTheRow() {
    const engine::Vector2 from = Point(ShiftTutorial::MoveFrom), through = Point(ShiftTutorial::MoveThrough);
    return Drag({from, through, {through.x + 2, through.y}});
  }
};

TEST_F(ShiftTutorialTest, TheChargedShiftThenTheRowDragThenWhatFillsIt) {
  ShiftTutorial& tutorial = OpenAtButton();
  LevelGameCtrl& ctrl = Ctrl();
  EXPECT_EQ(Value("completed"), 0);
  EXPECT_TRUE(ctrl.ShiftCtrl().IsFull());
  EXPECT_TRUE(HeadlessHud().Lifted.contains(ScenarioHudPart::Shift));
  EXPECT_EQ(HeadlessHud().Hint->Data.cursor, HintCursor::RightBottom);
  EXPECT_TRUE(HeadlessHud().HintFinger()->IsTapping());
  EXPECT_TRUE(Tappable().empty());
  // Out of turn: a finished shift move before the shift was activated.
  tutorial.OnShiftMoveFinished();
  tutorial.OnTurnMatchesProcessed(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(Value("completed"), 0);

  ctrl.ShiftCtrl().Activate();
  ASSERT_EQ(Value("completed"), 1);
  EXPECT_TRUE(HintShows(Place::T_SHIFT_MOVE));
  EXPECT_EQ(HeadlessHud().Hint->Data.cursor, HintCursor::RightTop) << "the top row";
  EXPECT_TRUE(HeadlessHud().HintFinger()->IsSwapping());
  std::vector<GridPosition> tappable = Tappable();
  std::sort(tappable.begin(), tappable.end());
  EXPECT_EQ(tappable, (std::vector<GridPosition>{{7, 5}, {7, 6}, {7, 7}}));
  // A touch off the board does not drop the activated shift.
  engine::Input::EnqueuePointerDown({-3, -3});
  Step();
  engine::Input::EnqueuePointerUp({-3, -3});
  Step(3);
  EXPECT_TRUE(ctrl.ShiftCtrl().Activated());
  EXPECT_EQ(Value("completed"), 1);

  ASSERT_TRUE(DragTheRow());
  EXPECT_EQ(ctrl.TurnsProcessed(), 1);
  EXPECT_FALSE(ctrl.ShiftCtrl().IsFull()) << "the shift that matched was spent";
  EXPECT_EQ(Value("hint"), 1);
  EXPECT_EQ(Value("completed"), 2);
  EXPECT_TRUE(HintShows(Place::T_SHIFT_FILL));
  EXPECT_TRUE(HeadlessHud().AllScreenClickOverOverlay);
  EXPECT_FALSE(HeadlessHud().HintFinger()->IsSwapping());
  HeadlessHud().ClickAllScreen();
  EXPECT_EQ(Value("completed"), 3);
  EXPECT_TRUE(ctrl.HintMatchEnabled());
  EXPECT_EQ(Tappable().size(), EveryCell().size());
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"shown:ShiftTutorial", "done:ShiftTutorial"}));

  for (int turn = 0; turn < 3; ++turn) EXPECT_TRUE(PlayBotTurn());
  EXPECT_GE(ctrl.TurnsProcessed(), 4) << "the level goes on";
}

TEST_F(ShiftTutorialTest, TheFillStepAlsoClosesAtTheEndOfTheNextTurnWithMatches) {
  OpenAtButton();
  LevelGameCtrl& ctrl = Ctrl();
  ctrl.ShiftCtrl().Activate();
  ASSERT_TRUE(DragTheRow());
  ASSERT_TRUE(HintShows(Place::T_SHIFT_FILL));
  ASSERT_TRUE(PlayBotTurn());
  EXPECT_EQ(Value("completed"), 3);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_FALSE(HeadlessHud().AllScreenClickEnabled()) << "the fill step's tap went with it";
  EXPECT_TRUE(ctrl.ShiftCanBeCancelled());
}

}  // namespace
