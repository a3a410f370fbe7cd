/*
 * Checks the helpers that turn a gravity into neighbour sides against a table written by hand, so
 * that the side pieces fall to and the side they come from are both pinned for the four
 * directions. Undefined must pass through the helpers without gaining a side. The last test
 * separates the shared null cell from a null cell object built for a position.
 */
#include <gtest/gtest.h>

#include "board/GravityDirect.h"
#include "board/GridNeighbor.h"
#include "board/ICellCtrl.h"
#include "framework/utilities/Extensions.h"

namespace {

namespace ext = framework::Extensions;
using NT = GridNeighbor::NeighborType;

// Pieces fall toward one side and come from the opposite one, for every
// gravity: the board's geometry and the gravity helpers must agree.
TEST(Gravity, FallAndSourceSidesAreOpposite) {
  const std::pair<GravityDirect, NT> falls[] = {{GravityDirect::Top, NT::Top},
                                                {GravityDirect::Left, NT::Left},
                                                {GravityDirect::Right, NT::Right},
                                                {GravityDirect::Bottom, NT::Bottom}};
  for (auto [gravity, side] : falls) {
    SCOPED_TRACE(framework::EnumToString(gravity));
    EXPECT_EQ(ext::GetNeighbor(gravity), side);
    EXPECT_EQ(ext::GetReverseNeighbor(gravity), GridNeighbor::ReverseNeighbor(side));
    EXPECT_EQ(ext::GetNeighbor(ext::GetReverse(gravity)), ext::GetReverseNeighbor(gravity));
    EXPECT_EQ(ext::GetReverse(ext::GetReverse(gravity)), gravity);
    EXPECT_EQ(ext::IsVertical(gravity), gravity == GravityDirect::Top || gravity == GravityDirect::Bottom);
  }
  EXPECT_EQ(ext::GetReverse(GravityDirect::Undefined), GravityDirect::Undefined);
  EXPECT_EQ(ext::GetNeighbor(GravityDirect::Undefined), NT::Not);
  EXPECT_EQ(ext::GetReverseNeighbor(GravityDirect::Undefined), NT::Not);
}

TEST(Gravity, NullCellIsRecognisedByIdentity) {
  EXPECT_TRUE(ext::IsNull(&CellCtrl::Null));
  EXPECT_TRUE(ext::IsNull(static_cast<const ICellCtrl*>(nullptr)));
  // IsNull goes by address, so a cell of the null type made for (-1, 4) does not count as null,
  // although it is undefined. Code that must catch both has to ask IsUndefined as well.
  CellCtrl::CellCtrlNull madeForAPosition(GridPosition(-1, 4));
  EXPECT_FALSE(ext::IsNull(madeForAPosition));
  EXPECT_TRUE(madeForAPosition.IsUndefined());
}

}  // namespace
