// RectTransform layout: anchors, pivot, offsets and what follows a resize.

#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"
#include "engine/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {
using namespace engine;

// These tests set anchors, pivots, offsets and sizes on small trees of rect transforms and compare
// the resulting rects and positions with numbers worked out by hand. Most need no frame: a getter
// called straight after a setter, even one on an ancestor, must already give the new layout. The
// grid is the exception in that its cells are placed by an explicit ApplyLayout call. The
// parameterised suites share the fixture's Make and take their inputs and expected values from
// tables.
class RectLayoutTest : public enginetest::EngineTest {
 protected:
  // The cast relies on CreateObject giving its object a RectTransform. A null parent makes a root.
  RectTransform& Make(const char* name, Transform* parent) {
    return static_cast<RectTransform&>(RectTransform::CreateObject(name, parent)->GetTransform());
  }
};

// A child of a 200 × 100 parent (pivot at its centre), then the parent
// grows to 400 × 300.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Measured from the child's own pivot, so x and y are minus pivot times size: pivot (0, 1) at 30
  // × 30 gives (0, -30).
  Rect rectBefore;          // child's local rect
  // Measured from the parent's pivot, here its centre.
  Vector2 positionBefore;   // child's local position
  Rect rectAfter;
  Vector2 positionAfter;
};

class AnchorLayoutTest : public RectLayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, PlacesTheChildAndFollowsTheParentsResize) {
  const AnchorCase& c = GetParam();
  RectTransform& parent = Make("parent", nullptr);
  parent.SetSizeDelta({200, 100});
  RectTransform& child = Make("child", &parent);
  child.SetAnchors(c.anchorMin, c.anchorMax);
  child.SetPivot(c.pivot);
  child.SetSizeDelta(c.sizeDelta);
  child.SetAnchoredPosition(c.anchoredPosition);
  EXPECT_EQ(child.GetRect(), c.rectBefore);
  EXPECT_TRUE(Approximately(child.LocalPosition().XY(), c.positionBefore)) << child.LocalPosition().x << ", "
                                                                           << child.LocalPosition().y;
  // Nothing is set on the child from here on, so whatever changes in it comes from the parent.
  parent.SetSizeDelta({400, 300});
  EXPECT_EQ(child.GetRect(), c.rectAfter);
  EXPECT_TRUE(Approximately(child.LocalPosition().XY(), c.positionAfter)) << child.LocalPosition().x << ", "
                                                                          << child.LocalPosition().y;
  EXPECT_TRUE(Approximately(child.AnchoredPosition(), c.anchoredPosition)) << "the anchored position is kept";
}

// Size is the anchor span times the parent's size plus the size delta: StretchWithMargins has 200
// - 20 = 180, then 400 - 20 = 380. Position is the anchor point plus the anchored position: in
// TopLeftCornerKeepsItsDistance the corner (-100, 50) plus (8, -4) is (-92, 46), and after the
// resize (-200, 150) gives (-192, 146).
const AnchorCase kAnchorCases[] = {
    {"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20},
     {-20, -10, 40, 20}, {10, 5}, {-20, -10, 40, 20}, {10, 5}},
    {"StretchFillsTheParent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
     {-100, -50, 200, 100}, {0, 0}, {-200, -150, 400, 300}, {0, 0}},
    {"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
     {-90, -45, 180, 90}, {0, 0}, {-190, -145, 380, 290}, {0, 0}},
    {"TopLeftCornerKeepsItsDistance", {0, 1}, {0, 1}, {0, 1}, {8, -4}, {30, 30},
     {0, -30, 30, 30}, {-92, 46}, {0, -30, 30, 30}, {-192, 146}},
    {"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {10, 10},
     {-10, 0, 10, 10}, {95, -45}, {-10, 0, 10, 10}, {195, -145}},
    {"TopStretchBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20},
     {-100, -20, 200, 20}, {0, 50}, {-200, -20, 400, 20}, {0, 150}},
    {"LeftHalfColumn", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0},
     {0, -50, 100, 100}, {-100, 0}, {0, -150, 200, 300}, {-200, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, AnchorLayoutTest, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectLayoutTest, OffsetsAndSizeDeltaAgree) {
  RectTransform& parent = Make("parent", nullptr);
  parent.SetSizeDelta({200, 100});
  RectTransform& child = Make("child", &parent);
  child.SetAnchors({0, 0}, {1, 1});
  child.SetOffsetMin({10, 20});
  child.SetOffsetMax({-30, -5});
  // Size delta is offset max minus offset min: (-30 - 10, -5 - 20). Added to the 200 × 100 parent
  // it leaves 160 × 75.
  EXPECT_EQ(child.SizeDelta(), Vector2(-40, -25));
  EXPECT_EQ(child.GetRect().width, 160);
  EXPECT_EQ(child.GetRect().height, 75);
  EXPECT_TRUE(Approximately(child.OffsetMin(), {10, 20}));
  EXPECT_TRUE(Approximately(child.OffsetMax(), {-30, -5}));
  // Axis 0 is the width. The anchors still span the parent's 200, so a width of 50 has to come
  // from a negative size delta.
  child.SetSizeWithCurrentAnchors(0, 50);
  EXPECT_FLOAT_EQ(child.GetRect().width, 50);
}

TEST_F(RectLayoutTest, WorldCornersFollowScaleAndTheChain) {
  RectTransform& root = Make("root", nullptr);
  root.SetSizeDelta({100, 100});
  root.SetLocalPosition({50, 50, 0});
  root.SetLocalScale({2, 2, 1});
  RectTransform& child = Make("child", &root);
  child.SetSizeDelta({10, 20});
  child.SetAnchoredPosition({5, 0});
  // Corner 0 is the bottom left and corner 2 the top right.
  Vector3 c[4];
  child.GetWorldCorners(c);
  EXPECT_TRUE(Approximately(c[0], {50, 30, 0}));  // (5 - 5) * 2 + 50, (0 - 10) * 2 + 50
  // (5 + 5) * 2 + 50 and (0 + 10) * 2 + 50.
  EXPECT_TRUE(Approximately(c[2], {70, 70, 0}));
}

TEST_F(RectLayoutTest, SettingTheLocalPositionMovesTheAnchoredPosition) {
  RectTransform& parent = Make("parent", nullptr);
  parent.SetSizeDelta({200, 100});
  RectTransform& child = Make("child", &parent);
  child.SetAnchors({0, 0}, {0, 0});
  child.SetLocalPosition({-90, -40, 0});
  // The anchor is the parent's bottom-left corner, (-100, -50) from its centre, so (-90, -40) lies
  // (10, 10) away from it.
  EXPECT_TRUE(Approximately(child.AnchoredPosition(), {10, 10}));
}

TEST_F(RectLayoutTest, ReparentingLaysTheChildOutUnderItsNewParent) {
  RectTransform& a = Make("a", nullptr);
  a.SetSizeDelta({100, 100});
  RectTransform& b = Make("b", nullptr);
  b.SetSizeDelta({300, 300});
  RectTransform& child = Make("child", &a);
  child.SetAnchors({0, 0}, {1, 1});
  // With full stretch and no size delta the child is as wide as its parent, which makes the width
  // show whose layout it follows.
  child.SetSizeDelta({0, 0});
  EXPECT_FLOAT_EQ(child.GetRect().width, 100);
  child.SetParent(&b, false);
  EXPECT_FLOAT_EQ(child.GetRect().width, 300);
}

TEST_F(RectLayoutTest, DeepChainsFollowARootResize) {
  RectTransform& root = Make("root", nullptr);
  root.SetSizeDelta({100, 100});
  RectTransform* t = &root;
  for (int i = 0; i < 50; ++i) {
    RectTransform& next = Make("n", t);
    next.SetAnchors({0, 0}, {1, 1});
    // Each level is one unit smaller than the one above, so the last of 50 is 100 - 50 = 50 wide,
    // and 200 - 50 = 150 after the resize.
    next.SetSizeDelta({-1, -1});
    t = &next;
  }
  EXPECT_FLOAT_EQ(t->GetRect().width, 50);
  // Only the root is touched; the new width has to pass through every level to reach the last.
  root.SetSizeDelta({200, 100});
  EXPECT_FLOAT_EQ(t->GetRect().width, 150);
}

struct GridCase {
  const char* name;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  GridLayoutGroup::Constraint constraint;
  // Columns or rows, depending on the constraint. The Flexible case gives 1 and still expects four
  // cells in its first row.
  int count;
  Vector2 second, fourth;  // centres of the second and fourth cells, from the parent's top-left
};
class GridLayoutTest : public RectLayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesCellsInOrder) {
  const GridCase& c = GetParam();
  RectTransform& grid = Make("grid", nullptr);
  grid.SetSizeDelta({100, 100});
  grid.SetPivot({0, 1});  // local (0, 0) is the top-left corner
  auto* layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
  layout->SetCellSize({20, 10});
  // With the cell size this makes a step of 25 across and 15 down, and puts the top-left cell's
  // centre at (10, -5).
  layout->SetSpacing({5, 5});
  layout->SetStartCorner(c.corner);
  layout->SetStartAxis(c.axis);
  layout->SetConstraint(c.constraint);
  layout->SetConstraintCount(c.count);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(&Make("cell", &grid));
  layout->ApplyLayout();
  // The cells' pivot is left at its default, the centre, so their local position is the centre
  // seen from the grid's top-left corner.
  auto centre = [](RectTransform* r) { return r->LocalPosition().XY(); };
  EXPECT_TRUE(Approximately(centre(cells[1]), c.second)) << centre(cells[1]).x << ", " << centre(cells[1]).y;
  EXPECT_TRUE(Approximately(centre(cells[3]), c.fourth)) << centre(cells[3]).x << ", " << centre(cells[3]).y;
  EXPECT_EQ(cells[0]->GetRect().width, 20);
}
// FlexibleFillsTheWidth fits four cells, as 4 * 20 + 3 * 5 = 95 is within 100, so the fourth is at
// 10 + 3 * 25 = 85. ColumnsFirstThreeRows fills downwards, so the fourth cell heads the second
// column. FromUpperRight starts at the right of the two-column block, x = 35, not of the whole
// grid, so the second cell is at 10.
const GridCase kGridCases[] = {
    {"RowsFromUpperLeftTwoColumns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 2, {35, -5}, {35, -20}},
    {"FlexibleFillsTheWidth", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::Flexible, 1, {35, -5}, {85, -5}},
    {"ColumnsFirstThreeRows", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
     GridLayoutGroup::Constraint::FixedRowCount, 3, {10, -20}, {35, -5}},
    {"FromUpperRight", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 2, {10, -5}, {10, -20}},
};
INSTANTIATE_TEST_SUITE_P(Cases, GridLayoutTest, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeArea, IsTheFullScreenUnlessSet) {
  Screen::SetSize(300, 600);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 300, 600));
  Screen::SetSafeArea({0, 40, 300, 520});
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 300, 520));
  // An empty rect takes the setting back, and the area follows the screen size again.
  Screen::SetSafeArea({});
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 300, 600));
}

}  // namespace
