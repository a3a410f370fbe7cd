/*
 * Checks the value type for board positions and the neighbour arithmetic built on it, with plain
 * coordinates and no board. Rows grow upward and columns to the right, so Top adds one to the row
 * and Right adds one to the column; the expected values below rest on that. Bad input is reported
 * in two ways: text that does not parse yields the Invalid position, while a direction that makes
 * no sense for a call throws std::invalid_argument. Some neighbour functions know the board size
 * and others do not, so several tests pin down which results may lie off the board.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "board/GridNeighbor.h"
#include "board/GridPosition.h"
#include "board/GridUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// The expected position serves both TryParse's output and Parse's return value, so a refused text
// lists Invalid here.
struct ParseCase {
  std::string text;
  bool accepted;
  GridPosition expected;
};

class GridPositionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GridPositionParse, AcceptsOnlyTheTextForm) {
  const ParseCase& c = GetParam();
  // No case expects (9,9), so a TryParse that left its output untouched on failure would be
  // caught.
  GridPosition out(9, 9);
  EXPECT_EQ(GridPosition::TryParse(c.text, out), c.accepted) << c.text;
  EXPECT_EQ(out, c.expected) << c.text;
  EXPECT_EQ(GridPosition::Parse(c.text), c.expected) << c.text;
}

// Either bracket style is accepted, spaces around the numbers are ignored and a third number is
// dropped, so (3;7;9) reads as (3,7). A missing closing bracket, a missing number, a fraction or a
// value too large for a 32-bit integer refuses the whole text instead of giving a partial
// position.
INSTANTIATE_TEST_SUITE_P(
    Texts, GridPositionParse,
    ::testing::Values(ParseCase{"(3;7)", true, {3, 7}}, ParseCase{"[3;7]", true, {3, 7}},
                      ParseCase{"(3;7;9)", true, {3, 7}}, ParseCase{"(-1;-1)", true, {-1, -1}},
                      ParseCase{"( 12 ; 0 )", true, {12, 0}}, ParseCase{"(3;x)", false, GridPosition::Invalid},
                      ParseCase{"(12;)", false, GridPosition::Invalid}, ParseCase{"(123)", false, GridPosition::Invalid},
                      ParseCase{"(1;2", false, GridPosition::Invalid}, ParseCase{"(3;)", false, GridPosition::Invalid},
                      ParseCase{"", false, GridPosition::Invalid},
                      ParseCase{"(99999999999;1)", false, GridPosition::Invalid},
                      ParseCase{"(1.5;2)", false, GridPosition::Invalid}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return test_support::CaseName(info.index, info.param.text); });

TEST(GridPosition, TextFormRoundTrips) {
  EXPECT_EQ(GridPosition(12, 0).ToString(), "(12;0)");
  EXPECT_EQ(GridPosition::ToParseString(2, 5), "(2;5)");
  // ToString writes no spaces, and its output must stay readable by Parse, negative coordinates
  // included.
  for (GridPosition p : {GridPosition(12, 0), GridPosition(-3, 40), GridPosition(0, 0)})
    EXPECT_EQ(GridPosition::Parse(p.ToString()), p);
}

TEST(GridPosition, OrdersRowMajorAndHashesByValue) {
  // The row decides first, so (2,5) sorts before (3,0) despite its larger column; the column only
  // breaks ties. CompareTo answers exactly -1, 0 or 1, not a difference.
  EXPECT_LT(GridPosition(2, 5), GridPosition(3, 0));
  EXPECT_LT(GridPosition(3, 0), GridPosition(3, 1));
  EXPECT_EQ(GridPosition(3, 1).CompareTo(GridPosition(3, 1)), 0);
  EXPECT_EQ(GridPosition(3, 1).CompareTo(GridPosition(3, 0)), 1);
  EXPECT_EQ(GridPosition(2, 9).CompareTo(GridPosition(3, 0)), -1);

  // The duplicate (1,2) collapses into one entry, while (2,1) stays separate because equality
  // tells row from column.
  std::unordered_set<GridPosition> set{{1, 2}, {1, 2}, {2, 1}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.contains(GridPosition(2, 1)));
  EXPECT_EQ(GridPosition(4, 4).GetHashCode(), GridPosition(4, 4).GetHashCode());
}

TEST(GridPosition, HelpersReturnNewPositions) {
  const GridPosition p(4, 2);
  EXPECT_EQ(p.GetUpper(), GridPosition(5, 2));
  EXPECT_EQ(p.GetLower(), GridPosition(3, 2));
  EXPECT_EQ(p.GetLeft(), GridPosition(4, 1));
  EXPECT_EQ(p.GetRight(), GridPosition(4, 3));
  EXPECT_EQ(p + GridPosition::One, GridPosition(5, 3));
  EXPECT_EQ(p - GridPosition(1, 2), GridPosition(3, 0));
  EXPECT_EQ(p, GridPosition(4, 2));
  // Reset changes the object in place, unlike the helpers above, so it is tried on a copy.
  GridPosition q = p;
  q.Reset();
  EXPECT_EQ(q, GridPosition::Zero);
}

using NT = GridNeighbor::NeighborType;

TEST(GridNeighbor, OffsetsOfEveryDirection) {
  const GridPosition p(4, 4);
  const std::vector<std::pair<NT, GridPosition>> cases = {
      {NT::Top, {5, 4}},         {NT::Right, {4, 5}},       {NT::Bottom, {3, 4}},        {NT::Left, {4, 3}},
      {NT::TopAndLeft, {5, 3}},  {NT::TopAndRight, {5, 5}}, {NT::BottomAndLeft, {3, 3}}, {NT::BottomAndRight, {3, 5}}};
  // Without a direction IsNeighbors accepts all eight surrounding positions, corners included.
  // IsCrossNeighbors accepts just the four that share a side, so it has to agree with IsCross for
  // each direction.
  for (const auto& [dir, expected] : cases) {
    EXPECT_EQ(GridNeighbor::GetNeighborPosition(p, dir), expected) << framework::EnumToString(dir);
    EXPECT_TRUE(GridNeighbor::IsNeighbors(p, expected, dir));
    EXPECT_TRUE(GridNeighbor::IsNeighbors(p, expected));
    EXPECT_EQ(GridNeighbor::IsCrossNeighbors(p, expected), GridNeighbor::IsCross(dir));
  }
  for (NT bad : {NT::Not, NT::Same}) {
    // The try block lets the test compare the whole message, which names the refused direction.
    // FAIL returns from the test and throws nothing by default, so the handler does not swallow
    // it.
    try {
      GridNeighbor::GetNeighborPosition(p, bad);
      FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Cant get neighbor position for " + framework::EnumToString(bad));
    }
  }
  EXPECT_FALSE(GridNeighbor::IsNeighbors(p, p));
}

TEST(GridNeighbor, ReverseAndClockwise) {
  EXPECT_EQ(GridNeighbor::ReverseNeighbor(NT::Top), NT::Bottom);
  EXPECT_EQ(GridNeighbor::ReverseNeighbor(NT::Left), NT::Right);
  // Diagonals come back unchanged, so a caller cannot use ReverseNeighbor to find the opposite
  // corner.
  EXPECT_EQ(GridNeighbor::ReverseNeighbor(NT::TopAndLeft), NT::TopAndLeft);
  EXPECT_EQ(GridNeighbor::ReverseNeighbor(NT::Same), NT::Same);
  NT d = NT::Top;
  std::vector<NT> walk;
  // Each result is stored in d and becomes the input of the next step. Starting from Top, four
  // steps give Right, Bottom, Left and Top again.
  for (int i = 0; i < 4; ++i) walk.push_back(d = GridNeighbor::NextClockWiseCrossNeighbor(d));
  EXPECT_EQ(walk, (std::vector<NT>{NT::Right, NT::Bottom, NT::Left, NT::Top}));
  EXPECT_EQ(GridNeighbor::NextClockWiseCrossNeighbor(NT::BottomAndRight), NT::BottomAndRight);
}

TEST(GridNeighbor, ValidNeighborsAtTheEdge) {
  const GridPosition corner(0, 0);
  EXPECT_TRUE(GridNeighbor::IsValidNeighbor(corner, NT::Top, 9, 9));
  EXPECT_TRUE(GridNeighbor::IsValidNeighbor(corner, NT::Right, 9, 9));
  EXPECT_FALSE(GridNeighbor::IsValidNeighbor(corner, NT::Bottom, 9, 9));
  EXPECT_FALSE(GridNeighbor::IsValidNeighbor(corner, NT::Left, 9, 9));
  // The target (1,1) is on the board, but a diagonal is still answered with false.
  EXPECT_FALSE(GridNeighbor::IsValidNeighbor(corner, NT::TopAndRight, 9, 9));
  EXPECT_FALSE(GridNeighbor::IsValidNeighbor(GridPosition(8, 8), NT::Top, 9, 9));
  // The target (8,0) is on the board, but the start (9,0) is not, and both have to be.
  EXPECT_FALSE(GridNeighbor::IsValidNeighbor(GridPosition(9, 0), NT::Bottom, 9, 9));
}

TEST(GridNeighbor, LineBesideAPositionStopsOneShort) {
  // Top of (4,2) is the whole row 5, not a single position. With 7 columns the line covers columns
  // 0 to 5, so the last column is not part of it.
  auto line = GridNeighbor::GetNeighborPositions(GridPosition(4, 2), NT::Top, 9, 7);
  ASSERT_EQ(line.size(), 6u);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(line[c], GridPosition(5, c));
  // The line is not clipped to the board: left of column 0 gives column -1, here for rows 0 and 1
  // out of 3. Callers have to check the positions before using them.
  auto left = GridNeighbor::GetNeighborPositions(GridPosition(4, 0), NT::Left, 3, 7);
  EXPECT_EQ(left, (std::vector<GridPosition>{{0, -1}, {1, -1}}));
  EXPECT_THROW(GridNeighbor::GetNeighborPositions(GridPosition(4, 2), NT::TopAndLeft, 9, 7), std::invalid_argument);
}

TEST(GridNeighbor, CrossNormalOfALine) {
  using N = GridNeighbor::Normal;
  // The sign follows the step from the first position to the last. Columns map to the first
  // component and rows to the second, so (2,1) to (2,4) gives (1,0,0) and (5,3) to (0,3) gives
  // (0,-1,0). A slanted, single or empty list gives zero, and so does one that ends where it
  // began, whatever lies between.
  const std::vector<std::pair<std::vector<GridPosition>, N>> cases = {
      {{{2, 1}, {2, 4}}, {1, 0, 0}},         {{{2, 4}, {2, 1}}, {-1, 0, 0}}, {{{1, 3}, {5, 3}}, {0, 1, 0}},
      {{{5, 3}, {0, 3}}, {0, -1, 0}},        {{{2, 1}, {3, 2}}, {0, 0, 0}},  {{{2, 1}}, {0, 0, 0}},
      {{{2, 1}, {9, 9}, {2, 1}}, {0, 0, 0}}, {{}, {0, 0, 0}}};
  for (const auto& [positions, expected] : cases) EXPECT_EQ(GridNeighbor::DefineCrossNormal(positions), expected);
}

TEST(GridNeighbor, DirectionListsInVisitingOrder) {
  // The order is part of the contract: code that walks these lists and stops at the first hit
  // would choose another neighbour if they were rearranged.
  EXPECT_EQ(GridNeighbor::CrossNeighborTypes, (std::array<NT, 4>{NT::Top, NT::Right, NT::Bottom, NT::Left}));
  EXPECT_EQ(GridNeighbor::AroundNeighborTypes.front(), NT::TopAndLeft);
  EXPECT_EQ(GridNeighbor::AroundNeighborTypes.back(), NT::Left);
  EXPECT_EQ(GridNeighbor::CornerNeighborTypes[2], NT::BottomAndRight);
  // Directions can be read from text by enumerator name, so renaming one changes which text is
  // accepted.
  EXPECT_EQ(framework::ParseEnum<NT>("BottomAndLeft"), NT::BottomAndLeft);
}

TEST(GridUtils, ValidPositions) {
  // Sizes are exclusive upper bounds: a 1 by 1 board holds only (0,0), and a board of size zero
  // holds nothing.
  EXPECT_TRUE(GridUtils::IsValidPosition(0, 0, 1, 1));
  EXPECT_FALSE(GridUtils::IsValidPosition(1, 0, 1, 1));
  EXPECT_FALSE(GridUtils::IsValidPosition(GridPosition::Invalid, 9, 9));
  EXPECT_FALSE(GridUtils::IsValidPosition(0, 0, 0, 0));
}

}  // namespace
