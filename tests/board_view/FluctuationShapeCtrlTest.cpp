// The idle wobble on the engine's fixed 1/60 s clock: when it starts after
// the player's last activity, its beat, how it wanders over the board, and
// that activity and Stop end it.

#include "PieceViewsTestSupport.h"
#include "board_view/IdleWobble.h"
#include "engine/motion/AnimationClip.h"

namespace {
using namespace pieceviewtest;

const std::vector<std::string> kBoard = {"TDSWOTDS", "DSWOTDSW", "SWOTDSWO", "WOTDSWOT",
                                         "OTDSWOTD", "TDSWOTDS", "DSWOTDSW", "SWOTDSWO"};

class FluctuationShapeCtrlTest : public PieceViewsTest {
 protected:
  void SetUp() override {
    Start(320, 320, kPixelsPerUnit, false);
    Board(kBoard);
    wobble = host->GetGameObject().AddComponent<FluctuationShapeCtrl>();
    wobble->AnimationClip = engine::AnimationClip::Load(board_view::PieceTemplates::FluctuationClip);
    wobble->Init(*ctrl);
  }
  FluctuationShapeCtrl* wobble = nullptr;
};

TEST_F(FluctuationShapeCtrlTest, StartsAfterFiveIdleSecondsThenBeatsEverySecond) {
  wobble->OnActivity();
  EXPECT_TRUE(wobble->IsRunIdleCheck());
  EXPECT_EQ(wobble->Run(), FluctuationShapeCtrl::State::Ready);
  Seconds(4.9);
  EXPECT_EQ(wobble->WobbleCount(), 0);
  Seconds(0.2);
  EXPECT_TRUE(wobble->IsRunLoopFluctuationShapes());
  EXPECT_FALSE(wobble->IsRunIdleCheck());
  const int atStart = wobble->WobbleCount();
  EXPECT_LE(atStart, 1);
  // One beat a second; a beat that runs past the last cell shows nothing.
  Seconds(10.0);
  EXPECT_GE(wobble->WobbleCount(), atStart + 5);
  EXPECT_LE(wobble->WobbleCount(), atStart + 10);
}

TEST_F(FluctuationShapeCtrlTest, QuickRepeatedActivityOnlyPostponesTheWobble) {
  // Activities 2 s apart, and then a burst of taps: the idle time counts
  // from the last one each time, and the wobble does come.
  wobble->OnActivity();
  Seconds(2.0);
  wobble->OnActivity();
  EXPECT_TRUE(wobble->IsRunIdleCheck());
  for (int i = 0; i < 6; ++i) {
    Seconds(0.5);
    wobble->OnActivity();
  }
  Seconds(4.9);
  EXPECT_FALSE(wobble->IsRunLoopFluctuationShapes());
  Seconds(0.2);
  EXPECT_TRUE(wobble->IsRunLoopFluctuationShapes());
}

TEST_F(FluctuationShapeCtrlTest, ActivityStopsARunningWobble) {
  wobble->OnActivity();
  Seconds(7.0);
  ASSERT_TRUE(wobble->IsRunLoopFluctuationShapes());
  const int count = wobble->WobbleCount();
  wobble->OnActivity();
  EXPECT_FALSE(wobble->IsRunLoopFluctuationShapes());
  Seconds(4.0);
  EXPECT_EQ(wobble->WobbleCount(), count);
}

TEST_F(FluctuationShapeCtrlTest, AfterStopNothingIsPendingOrRunning) {
  wobble->OnActivity();
  Seconds(6.5);
  wobble->Stop();
  EXPECT_FALSE(wobble->IsRunIdleCheck());
  EXPECT_FALSE(wobble->IsRunLoopFluctuationShapes());
  EXPECT_EQ(wobble->Run(), FluctuationShapeCtrl::State::Stop);
  const int count = wobble->WobbleCount();
  Seconds(20.0);
  EXPECT_EQ(wobble->WobbleCount(), count);
  // Stop while only the idle check waits, too.
  wobble->OnActivity();
  wobble->Stop();
  Seconds(10.0);
  EXPECT_EQ(wobble->WobbleCount(), count);
}

TEST_F(FluctuationShapeCtrlTest, WandersForwardAndStartsOverPastTheLastCell) {
  wobble->OnActivity();
  Seconds(5.05);
  int previous = -1;  // row-major index of the last wobbling cell, -1 after the null cell
  int wraps = 0;
  for (int beat = 0; beat < 120; ++beat) {
    const ICellCtrl& cell = wobble->CurrentCellCtrl();
    if (cell.IsUndefined()) {
      // Only a step from the last rows can run past the end.
      EXPECT_GE(previous, 5 * 8) << "beat " << beat;
      previous = -1;
      ++wraps;
    } else {
      const int index = cell.Position().Row * 8 + cell.Position().Column;
      if (previous < 0) {
        EXPECT_LT(cell.Position().Row, 3) << "beat " << beat;  // from (0, 0): at most two rows on
      } else {
        EXPECT_GT(index, previous) << "beat " << beat;
        EXPECT_LE(index - previous, 2 * 8 + 5) << "beat " << beat;
      }
      previous = index;
    }
    Seconds(1.0);
  }
  EXPECT_GT(wraps, 3);
}

TEST_F(FluctuationShapeCtrlTest, PlaysItsClipOnThePieceOfTheCell) {
  ASSERT_NE(wobble->AnimationClip, nullptr);
  EXPECT_FLOAT_EQ(wobble->AnimationClip->length, 0.6f);
  wobble->OnActivity();
  Seconds(5.02);
  const ICellCtrl& cell = wobble->CurrentCellCtrl();
  ASSERT_FALSE(cell.IsUndefined());
  auto* piece = dynamic_cast<ShapeView*>(CellViewOf(cell)->ShapeSpriteView());
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->AnimatorCtrl()->HasPlayback());
  Seconds(0.7);
  EXPECT_TRUE(NearV(piece->LocalScale(), {1, 1, 1}, 1e-2f));
}

}  // namespace
