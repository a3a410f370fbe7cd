// The pinned-cell tutorial on zone 0's sixth level: five cells around the
// pinned timber take touches, two pieces shake, and the first move that
// matches pulls the pin and ends it.

#include "board/CellEffectType.h"
#include "board_view/HeadlessGridView.h"
#include "level/tutorials/PinnedCellTutorial.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;
using Place = LanguageManager::TextPlace;

// Runs the pinned-cell tutorial to its end by the taught move, and separately leaves the level
// while it is still running. OpenAtHint brings both tests to the same starting point, with the
// hint showing and two pieces shaking. PieceOffset then tells from a piece's local offset whether
// it shakes or rests in place.
class PinnedCellTutorialTest : public TutorialTest {
 protected:
  // The index counts from zero, so 5 opens the sixth level. The tutorial is fetched only after the
  // hint condition given to Open.
  PinnedCellTutorial& OpenAtHint() {
    Open(5, [this] { return HintShows(Place::T_PINNED_CELL_HINT); });
    return Tutorial<PinnedCellTutorial>();
  }
  engine::Vector3 PieceOffset(GridPosition p) {
    auto* view = dynamic_cast<HeadlessShapeView*>(Ctrl().GridCtrl().Model().Get(p.Row, p.Column)->ShapeView());
    // A cell without a headless view gives an offset far from zero, so it cannot pass a check that
    // the piece is back in place.
    return view ? view->Local : engine::Vector3{-100, -100, 0};
  }
};

TEST_F(PinnedCellTutorialTest, FiveCellsAroundThePinTakeTouchesAndTheMatchingMoveEndsIt) {
  PinnedCellTutorial& tutorial = OpenAtHint();
  LevelGameCtrl& ctrl = Ctrl();
  const HintDialogData& data = HeadlessHud().Hint->Data;
  EXPECT_EQ(data.cursor, HintCursor::RightBottom);
  EXPECT_EQ(data.characterType, HintCharacterType::None);
  EXPECT_FLOAT_EQ(data.size.x, 0.05f);
  EXPECT_FLOAT_EQ(data.size.y, 0.05f);
  EXPECT_FALSE(HeadlessHud().AllScreenClickEnabled());
  std::vector<GridPosition> open(std::begin(PinnedCellTutorial::OpenCells), std::end(PinnedCellTutorial::OpenCells));
  std::sort(open.begin(), open.end());
  std::vector<GridPosition> tappable = Tappable();
  std::sort(tappable.begin(), tappable.end());
  EXPECT_EQ(tappable, open);
  // Checked before the move, since the later check that the pin is gone would mean nothing if it
  // had never been there.
  ASSERT_TRUE(ctrl.GridCtrl().Model().Get(5, 2)->IsCapturedBy(CellEffectType::Pinned)) << "the taught pin";
  ASSERT_EQ(tutorial.Tweens().size(), 2u);
  Step(20);
  EXPECT_NE(PieceOffset({4, 3}), engine::Vector3{}) << "the piece to move shakes";
  EXPECT_FALSE(ctrl.HintMatchEnabled());

  EXPECT_FALSE(Swap({0, 4}, {0, 5}, 120)) << "a dimmed cell refuses the touch";
  EXPECT_FALSE(Swap({8, 3}, {7, 3}, 120)) << "and another";
  EXPECT_EQ(Value("completed"), 0);

  // Brings the piece from (4, 3) into column 2, right beside the pinned cell (5, 2).
  ASSERT_TRUE(Swap({4, 3}, {4, 2}));
  EXPECT_EQ(Value("completed"), 1);
  EXPECT_TRUE(tutorial.Tweens().empty());
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_FALSE(ctrl.GridCtrl().Model().Get(5, 2)->IsCapturedBy(CellEffectType::Pinned)) << "the match pulled the pin";
  EXPECT_EQ(Tappable().size(), EveryCell().size());
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"shown:PinnedCellTutorial", "done:PinnedCellTutorial"}));
  // Calls the hook again after the end; the list must keep its two entries, one shown and one
  // done.
  tutorial.OnTurnMatchesProcessing(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(TutorialEvents().size(), 2u) << "ended once";

  for (int turn = 0; turn < 3; ++turn) EXPECT_TRUE(PlayBotTurn());
  // One taught move and three bot turns make 4.
  EXPECT_GE(ctrl.TurnsProcessed(), 4) << "the level goes on";
}

TEST_F(PinnedCellTutorialTest, LeavingWhileItRunsStopsTheShakesWithThePiecesInPlace) {
  PinnedCellTutorial& tutorial = OpenAtHint();
  Step(20);
  ASSERT_NE(PieceOffset({4, 3}), engine::Vector3{});
  Ctrl().GoToLevelMenu();
  EXPECT_TRUE(tutorial.Tweens().empty());
  EXPECT_FALSE(HeadlessHud().HintVisible);
  // Leaving may already have taken the level scene down, and the pieces can be read only while it
  // exists.
  if (level_scene::Current()) {
    EXPECT_EQ(PieceOffset({4, 3}), engine::Vector3{});
    EXPECT_EQ(PieceOffset({5, 2}), engine::Vector3{});
  }
}

}  // namespace
