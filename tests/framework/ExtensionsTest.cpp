/*
 * Checks the small helpers that classify gravity directions, level types and cells, with one table
 * row per direction for axis, opposite and neighbours.
 */
#include <gtest/gtest.h>

#include "framework/utilities/Extensions.h"

namespace E = framework::Extensions;
using NT = GridNeighbor::NeighborType;

TEST(Extensions, GravityMappings) {
  struct Case {
    GravityDirect dir;
    bool vertical;
    GravityDirect reverse;
    NT neighbor;
    NT reverseNeighbor;
  };
  // The last row is the number 17, which must fall back to the same results as Undefined instead
  // of failing.
  const Case cases[] = {
      {GravityDirect::Top, true, GravityDirect::Bottom, NT::Top, NT::Bottom},
      {GravityDirect::Left, false, GravityDirect::Right, NT::Left, NT::Right},
      {GravityDirect::Right, false, GravityDirect::Left, NT::Right, NT::Left},
      {GravityDirect::Bottom, true, GravityDirect::Top, NT::Bottom, NT::Top},
      {GravityDirect::Undefined, false, GravityDirect::Undefined, NT::Not, NT::Not},
      {static_cast<GravityDirect>(17), false, GravityDirect::Undefined, NT::Not, NT::Not},
  };
  for (const auto& c : cases) {
    // Puts the direction's number into any failure message of this pass, as the checks do not name
    // their row.
    SCOPED_TRACE(static_cast<int>(c.dir));
    EXPECT_EQ(E::IsVertical(c.dir), c.vertical);
    EXPECT_EQ(E::GetReverse(c.dir), c.reverse);
    EXPECT_EQ(E::GetNeighbor(c.dir), c.neighbor);
    EXPECT_EQ(E::GetReverseNeighbor(c.dir), c.reverseNeighbor);
    // 17 is mapped like Undefined above, yet it does not count as undefined here.
    EXPECT_EQ(E::IsUndefined(c.dir), c.dir == GravityDirect::Undefined);
  }
  EXPECT_TRUE(E::IsUndefined(Cell::RouteBase::RoteType::Undefined));
  EXPECT_FALSE(E::IsUndefined(Cell::RouteBase::RoteType::Forward));
}

TEST(Extensions, LevelTypes) {
  EXPECT_TRUE(E::IsHouseless(LevelType::Houseless));
  EXPECT_TRUE(E::IsPlot(LevelType::Plot));
  EXPECT_TRUE(E::IsHouse(LevelType::House));
  EXPECT_TRUE(E::IsKing(LevelType::King));
  EXPECT_FALSE(E::IsKing(LevelType::House));
  // A building is a house or a king; a plot or a houseless level is not.
  EXPECT_TRUE(E::IsBuilding(LevelType::House));
  EXPECT_TRUE(E::IsBuilding(LevelType::King));
  EXPECT_FALSE(E::IsBuilding(LevelType::Plot));
  EXPECT_FALSE(E::IsBuilding(LevelType::Houseless));
}

TEST(Extensions, IsNullByIdentity) {
  EXPECT_TRUE(E::IsNull(static_cast<const ICellCtrl*>(nullptr)));
  EXPECT_TRUE(E::IsNull(&CellCtrl::Null));
  // Another object of the null cell's own type: the test goes by address, not by type.
  CellCtrl::CellCtrlNull otherNullLike{GridPosition{1, 2}};
  EXPECT_FALSE(E::IsNull(&otherNullLike)) << "only the shared null cell counts";
}
