// The shadow overlays: holes for named places and for board cells, where
// they are put, and how the grid overlay follows the board's colliders.

#include "PieceViewsTestSupport.h"
#include "board_view/BoardOverlays.h"

namespace {
using namespace pieceviewtest;
namespace T = board_view::PieceTemplates;

// Drives a grid shadow overlay by hand and through a board, and reads back the holes it keeps: one
// set looked up by place name, the other by row and column. Each test makes its own overlay, and
// the cell tests must call Init with the grid before any collider changes, since that is what
// makes the overlay the grid's listener.
class ShadowOverlayCtrlTest : public PieceViewsTest {
 protected:
  GridShadowOverlayCtrl* Overlay() { return Make<GridShadowOverlayCtrl>(T::GridShadowOverlay); }
  // A hole that was never made counts as not shown, just like one that was made and switched off.
  static bool Shown(const framework::SpriteMaskView* mask) { return mask && mask->GetGameObject().ActiveSelf(); }
};

TEST_F(ShadowOverlayCtrlTest, AKnownPlaceShowsItsOldHoleWhereItWas) {
  GridShadowOverlayCtrl* overlay = Overlay();
  overlay->ShowMask("moves", {2, 3, 1}, {4, 5, 0});
  framework::SpriteMaskView* hole = overlay->PlaceMask("moves");
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->Parent(), &overlay->GetTransform());
  EXPECT_TRUE(NearV(hole->Position(), {4, 5, 0}));
  EXPECT_TRUE(NearV(hole->LocalScale(), {2, 3, 1}));
  overlay->HideMask("moves");
  EXPECT_FALSE(Shown(hole));
  // The new scale and position differ on purpose: a repeated show brings back the same hole and
  // leaves it at {4, 5, 0}.
  overlay->ShowMask("moves", {1, 1, 1}, {7, 7, 0});
  EXPECT_EQ(overlay->PlaceMask("moves"), hole);
  EXPECT_TRUE(Shown(hole));
  EXPECT_TRUE(NearV(hole->Position(), {4, 5, 0}));
  overlay->HideMask("nowhere");  // nothing to hide
  EXPECT_EQ(overlay->PlaceMask("nowhere"), nullptr);
}

TEST_F(ShadowOverlayCtrlTest, CellHolesFollowTheCollidersAtTheCells) {
  GridCtrl& grid = Board({"TDS", "DSW", "SWO"}, {2, 1, 0});
  GridShadowOverlayCtrl* overlay = Overlay();
  overlay->Init(grid);
  EXPECT_EQ(grid.CellCtrlColliderListener, overlay);
  // Init makes no hole for this cell; it comes with the first collider switched on.
  EXPECT_EQ(overlay->CellMask(1, 2), nullptr);
  overlay->HideMask(1, 2);  // never shown: nothing happens
  EXPECT_EQ(overlay->CellMask(1, 2), nullptr);

  grid.SetCellCtrlColliderEnable(1, 2, true);
  framework::SpriteMaskView* hole = overlay->CellMask(1, 2);
  ASSERT_TRUE(Shown(hole));
  // The board starts at {2, 1} with cells one unit apart, so x = 2 + 2 and y = 1 + 1.
  EXPECT_TRUE(NearV(hole->Position(), {4, 2, 0}));  // the cell view of row 1, column 2
  // One mask pixel per world unit: the hole is one cell step wide and high.
  const CellOffsetVector step = grid.View().CellOffset();
  EXPECT_TRUE(NearV(hole->LocalScale(), {step.x, step.y, 1}));
  const engine::Rect box = hole->SpriteMask()->Bounds();
  EXPECT_NEAR(box.width, step.x, 1e-4f);
  EXPECT_NEAR(box.height, step.y, 1e-4f);

  grid.SetCellCtrlColliderEnable(1, 2, false);
  EXPECT_FALSE(Shown(hole));
  grid.SetCellCtrlColliderEnable(1, 2, true);
  EXPECT_EQ(overlay->CellMask(1, 2), hole);
  EXPECT_TRUE(Shown(hole));
}

TEST_F(ShadowOverlayCtrlTest, HidingAllCellHolesLeavesThePlaceHoles) {
  GridCtrl& grid = Board({"TD", "SW"});
  GridShadowOverlayCtrl* overlay = Overlay();
  overlay->Init(grid);
  grid.EnableAllCellsColliders();
  overlay->ShowMask("boosts", {1, 1, 1}, {0, 0, 0});
  overlay->HideAllMask();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_FALSE(Shown(overlay->CellMask(r, c))) << r << "," << c;
  EXPECT_TRUE(Shown(overlay->PlaceMask("boosts")));
  // The qualified call runs the base class version, which reaches the named holes that the grid
  // version left alone.
  overlay->ShadowOverlayCtrl::HideAllMask();
  EXPECT_FALSE(Shown(overlay->PlaceMask("boosts")));
}

}  // namespace
