// The grid shadow overlay and the board controller it listens to go down in
// either order without touching what is already gone (run under ASan).

#include "PieceViewsTestSupport.h"
#include "board_view/BoardOverlays.h"

namespace {
using namespace pieceviewtest;
namespace T = board_view::PieceTemplates;

class OverlayTeardownTest : public PieceViewsTest {
 protected:
  GridShadowOverlayCtrl* ListeningOverlay(GridCtrl& grid) {
    auto* overlay = Make<GridShadowOverlayCtrl>(T::GridShadowOverlay);
    overlay->Init(grid);
    return overlay;
  }
  static bool Shown(const framework::SpriteMaskView* mask) { return mask && mask->GetGameObject().ActiveSelf(); }
};

TEST_F(OverlayTeardownTest, TheBoardGoesFirstAndTheOverlayLeavesItAlone) {
  GridCtrl& grid = Board({"TDS", "DSW", "SWO"});
  GridShadowOverlayCtrl* overlay = ListeningOverlay(grid);
  grid.SetCellCtrlColliderEnable(1, 1, true);
  ASSERT_TRUE(Shown(overlay->CellMask(1, 1)));

  ctrl.reset();
  // A tutorial still lighting cells: holes made before come and go, no new
  // one is measured on the board that is gone.
  overlay->OnChangeCellCtrlColliderEnable(1, 1, false);
  EXPECT_FALSE(Shown(overlay->CellMask(1, 1)));
  overlay->OnChangeCellCtrlColliderEnable(1, 1, true);
  EXPECT_TRUE(Shown(overlay->CellMask(1, 1)));
  overlay->OnChangeCellCtrlColliderEnable(2, 0, true);
  EXPECT_EQ(overlay->CellMask(2, 0), nullptr);

  // A new board (maybe at the old one's address) gets its listener anew.
  GridCtrl& next = Board({"TD", "SW"});
  EXPECT_EQ(next.CellCtrlColliderListener, nullptr);
  engine::Destroy(&overlay->GetGameObject());
  Frames(1);
  EXPECT_EQ(next.CellCtrlColliderListener, nullptr);
}

TEST_F(OverlayTeardownTest, TheOverlayGoesFirstAndTheBoardStopsTellingIt) {
  GridCtrl& grid = Board({"TDS", "DSW", "SWO"});
  GridShadowOverlayCtrl* overlay = ListeningOverlay(grid);
  ASSERT_EQ(grid.CellCtrlColliderListener, overlay);
  engine::Destroy(&overlay->GetGameObject());
  Frames(1);
  EXPECT_EQ(grid.CellCtrlColliderListener, nullptr);
  grid.EnableAllCellsColliders();
  grid.DisableCellCollider(0, 0);
  ctrl.reset();
}

// An overlay moved to a new board stops listening to the old one.
TEST_F(OverlayTeardownTest, InitOnAnotherBoardLeavesTheFirst) {
  GridCtrl& first = Board({"TD", "SW"});
  GridShadowOverlayCtrl* overlay = ListeningOverlay(first);
  auto firstCtrl = std::move(ctrl);
  auto firstView = std::move(view);
  auto firstPart = std::move(part);
  GridCtrl& second = Board({"TD", "SW"});
  overlay->Init(second);
  EXPECT_EQ(first.CellCtrlColliderListener, nullptr);
  EXPECT_EQ(second.CellCtrlColliderListener, overlay);
  firstCtrl.reset();
  engine::Destroy(&overlay->GetGameObject());
  Frames(1);
  EXPECT_EQ(second.CellCtrlColliderListener, nullptr);
}

}  // namespace
