// Cells, the grid model and its gravity switch, on boards drawn as text.

#include <gtest/gtest.h>

#include "BoardText.h"
#include "framework/utilities/Extensions.h"

namespace {

using namespace board_test;
using NT = GridNeighbor::NeighborType;

// The part is declared before the grid, so it is destroyed after it and the data given to Init
// outlives the grid in every test. Make must run first, since a test that skips it works on a grid
// that was never initialised.
struct GridOnly : ::testing::Test {
  void Make(const std::vector<std::string>& pieces, GravityDirect gravity = GravityDirect::Bottom) {
    part = PartFromText(pieces, {}, gravity);
    grid.Init(*part.GridData);
  }
  LevelData::PartData part;
  Grid grid;
};

// An open cell starts with an Empty piece and no block flags, while a cell initialised as
// unavailable raises all three flags at once. Code that checks only the flags therefore skips
// holes too.
TEST(CellModel, InitSetsPlaceAvailabilityAndFlags) {
  Cell cell;
  cell.Init(2, 3, true);
  EXPECT_EQ(cell.Position(), GridPosition(2, 3));
  EXPECT_EQ(cell.Shape().Type(), ShapeType::Empty);
  EXPECT_FALSE(cell.IsMoveBlocked() || cell.IsMatchBlocked() || cell.IsSwapBlocked());
  Cell hole;
  hole.Init(2, 3, false);
  EXPECT_TRUE(hole.IsMoveBlocked() && hole.IsMatchBlocked() && hole.IsSwapBlocked());
  EXPECT_FALSE(hole.IsAvailable);
}

TEST(CellModel, PieceFlagsShowThroughTheCell) {
  CellCtrl ctrl(std::make_unique<Cell>());
  ctrl.Model().Init(0, 0, true);
  ctrl.SetShapeType(ShapeType::Crystal);
  EXPECT_EQ(ctrl.ShapeGroup(), ShapeGroup::Crystal);
  ctrl.SetShapeType(ShapeType::Timber);
  EXPECT_EQ(ctrl.ShapeGroup(), ShapeGroup::Resource);
  // The flag is raised on the piece and not on the cell. The controller joins both sources, so
  // IsMatchBlocked turns true while the cell's own MatchBlock stays false.
  ctrl.Shape().MatchBlock().SetValue(true);
  EXPECT_TRUE(ctrl.IsMatchBlocked());
  EXPECT_FALSE(ctrl.IsMatchable());
  EXPECT_FALSE(ctrl.Model().MatchBlock().Value());
  EXPECT_THROW(ctrl.SetIsMoveBlocked(true), std::logic_error);
  EXPECT_THROW(ctrl.SwapShapes(ctrl), std::logic_error);
  ctrl.Shape().OnRemove();
  EXPECT_TRUE(ctrl.IsEmpty());
  EXPECT_FALSE(ctrl.IsMixable());
  EXPECT_TRUE(ctrl.IsMatchBlocked()) << "removal keeps the flags";
}

// CreateNull gives a cell that is Undefined yet carries the position asked for. Extensions::IsNull
// is true only for the shared null here, so a caller that wants to catch both kinds must test
// IsUndefined.
TEST(CellModel, NullCellsForAPositionAreNotTheSharedOne) {
  Grid grid;
  auto null = grid.CreateNull({-1, 4});
  EXPECT_EQ(null->Position(), GridPosition(-1, 4));
  EXPECT_TRUE(null->IsUndefined());
  EXPECT_FALSE(framework::Extensions::IsNull(*null));
  EXPECT_TRUE(framework::Extensions::IsNull(*grid.GetNull()));
  // The shared null ignores every change asked of it.
  CellCtrl::Null.SetShapeType(ShapeType::Timber);
  CellCtrl::Null.SetHaveSpawn(true);
  EXPECT_EQ(CellCtrl::Null.ShapeType(), ShapeType::Undefined);
  EXPECT_FALSE(CellCtrl::Null.HaveSpawn());
  EXPECT_EQ(CellCtrl::Null.Position(), GridPosition(-100, -100));
}

TEST_F(GridOnly, NeighboursAndLines) {
  Make({".....", ".....", ".....", "....."});
  // Rows count upward, so Bottom of row 0 is row -1. A step off the edge gives an Undefined cell,
  // while the direction Not, or a start that is itself off the board, gives the shared null.
  EXPECT_TRUE(grid.TryGetNeighbor(0, 0, NT::Bottom)->IsUndefined());
  EXPECT_EQ(grid.TryGetNeighbor(0, 0, NT::Same), grid.Get(0, 0));
  EXPECT_EQ(grid.TryGetNeighbor(0, 0, NT::Not), grid.GetNull());
  EXPECT_EQ(grid.TryGetNeighbor(-1, 0, NT::Top), grid.GetNull());
  EXPECT_EQ(grid.TryGetNeighborType(0, 0, NT::Left), ShapeType::Empty);

  CellCtrlSet line;
  const std::array right{NT::Right};
  // With the flag false the walk runs to the edge: from (2,2) on a board five columns wide it
  // collects (2,3) and (2,4). With the flag true it stops after (2,3).
  grid.PutNeighbors({2, 2}, right, false, line, nullptr);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(*line.begin(), grid.Get(2, 3));
  CellCtrlSet single;
  grid.PutNeighbors({2, 2}, right, true, single, nullptr);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(*single.begin(), grid.Get(2, 3));
  // An excluded cell is left out but does not end the walk: (2,3) is skipped and (2,4) behind it
  // is still collected.
  CellCtrlSet except{grid.Get(2, 3)};
  CellCtrlSet rest;
  grid.PutNeighbors({2, 2}, right, false, rest, &except);
  EXPECT_FALSE(rest.contains(grid.Get(2, 3)));
  EXPECT_TRUE(rest.contains(grid.Get(2, 4)));
}

TEST_F(GridOnly, ScansInBoardOrder) {
  // The last string is row 0, so the holes of the second string lie in row 2 and the full line of
  // holes is the bottom row. That makes (2,2) the first open cell of its row.
  Make({"TTTTT", "##TTT", "TTTTT", "#####"});
  EXPECT_EQ(grid.GetFirstCellAtRow(2), grid.Get(2, 2));
  EXPECT_TRUE(grid.GetFirstCellAtRow(0)->IsUndefined());
  EXPECT_EQ(grid.GetLastCellAtColumn(0), grid.Get(3, 0));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      if (grid.Get(r, c)->IsAvailable()) grid.PutShape(r, c, ShapeType::Timber);
  // The scan goes along a row and then up to the next one. After (1,4) come (2,0) and (2,1), which
  // are holes, so the answer is (2,2). Past the last cell GetNextMatchable gives the shared null,
  // but GetNextCellCtrlEx gives a plain nullptr, so their callers need different checks.
  EXPECT_EQ(grid.GetNextMatchable(1, 4), grid.Get(2, 2));
  EXPECT_EQ(grid.GetNextMatchable(3, 4), grid.GetNull());
  EXPECT_EQ(grid.GetNextCellCtrlEx(3, 4, [](ICellCtrl&) { return true; }), nullptr);
}

TEST_F(GridOnly, EmptySetFollowsPutRemoveAndSwap) {
  Make({"...", "...", "..."});
  EXPECT_EQ(grid.EmptyCells().size(), 9u);
  auto* a = grid.PutShape(0, 0, ShapeType::Timber);
  EXPECT_FALSE(grid.EmptyCells().contains(a));
  EXPECT_TRUE(grid.UpdateCellCtrls.contains(a));
  auto* b = grid.Get(0, 1);
  // PutShape has already marked the first cell as updated. Clearing the set here makes the later
  // check prove that the swap itself marks both cells.
  grid.UpdateCellCtrls.clear();
  grid.SwapShapes(*a, *b);
  EXPECT_TRUE(grid.EmptyCells().contains(a));
  EXPECT_FALSE(grid.EmptyCells().contains(b));
  EXPECT_EQ(b->ShapeType(), ShapeType::Timber);
  EXPECT_TRUE(grid.UpdateCellCtrls.contains(a) && grid.UpdateCellCtrls.contains(b));
  EXPECT_EQ(&b->Shape().Cell->Shape(), &b->Shape()) << "the piece knows its new cell";
  grid.RemoveShape(*b);
  EXPECT_TRUE(grid.EmptyCells().contains(b));
  EXPECT_TRUE(b->IsEmpty());
}

TEST_F(GridOnly, ReEnablingACellLowersItsBlockFlags) {
  Make({"...", "...", "..."});
  // Disabling raises the block flags and enabling has to lower them again, or the cell would be
  // open but never usable. The empty set and the count of available cells must also return to
  // their full values, 9 for this board.
  grid.SetCellEnabled(1, 1, false);
  EXPECT_TRUE(grid.Get(1, 1)->IsBlocked());
  grid.SetCellEnabled(1, 1, true);
  auto* cell = grid.Get(1, 1);
  EXPECT_FALSE(cell->IsMoveBlocked() || cell->IsMatchBlocked() || cell->IsSwapBlocked());
  EXPECT_TRUE(grid.EmptyCells().contains(cell));
  EXPECT_EQ(grid.AvailableCellCount, 9);
  // A second build over the same cells also starts clean.
  auto open = PartFromText({"...", "...", "..."});
  auto holed = PartFromText({"...", ".#.", "..."});
  Grid again;
  again.Init(*holed.GridData);
  // The centre was a hole in the first build and is open in the second, so Init has to clear flags
  // left by an earlier Init on the same grid.
  again.Init(*open.GridData);
  EXPECT_FALSE(again.Get(1, 1)->IsBlocked());
}

TEST_F(GridOnly, GravitySwitchMovesSpawnAndStopLines) {
  Make({"....", "....", "....", "...."});
  // Under Bottom gravity pieces enter at the top row, 3, and stop at row 0. Switching to Top swaps
  // the two lines, and the old spawn row must lose its flag as well as the new one gaining it.
  EXPECT_TRUE(grid.Get(3, 1)->HaveSpawn());
  EXPECT_TRUE(grid.Get(0, 1)->IsRouteStop());
  grid.SetGravityDefault(GravityDirect::Top);
  EXPECT_FALSE(grid.Get(3, 1)->HaveSpawn());
  EXPECT_TRUE(grid.Get(0, 1)->HaveSpawn());
  EXPECT_TRUE(grid.Get(3, 1)->IsRouteStop());
  // The old stop cell keeps its route, set back to Undefined.
  ASSERT_TRUE(grid.Get(1, 1)->Route() == nullptr);
  // Route is nullptr on a cell that was never a stop, such as (1,1), but stays allocated on a
  // former stop. IsRouteStop is the test to use, since a non-null route does not mean the cell is
  // a stop.
  EXPECT_EQ(grid.Get(0, 1)->Route()->Type, Cell::RouteBase::RoteType::Undefined);
  EXPECT_FALSE(grid.Get(0, 1)->IsRouteStop());
  grid.ForEachCell([](ICellCtrl& c) { EXPECT_EQ(c.Gravity(), GravityDirect::Top); });
}

// A one-row board (spawn and stop lines are the same row) and a board with
// holes in its stop lines switch through every gravity without failing.
struct SwitchCase {
  const char* name;
  std::vector<std::string> board;
};

class GravitySwitchBoards : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(GravitySwitchBoards, EveryGravityAndBack) {
  auto part = PartFromText(GetParam().board);
  Grid grid;
  grid.Init(*part.GridData);
  // Bottom comes in the middle of the list, so the default gravity is also entered from another
  // one, and Left and Top are each entered twice from different gravities.
  for (auto g : {GravityDirect::Top, GravityDirect::Left, GravityDirect::Right, GravityDirect::Bottom,
                 GravityDirect::Left, GravityDirect::Top}) {
    ASSERT_NO_THROW(grid.SetGravityDefault(g)) << framework::EnumToString(g);
    const auto* spawn = grid.SpawnCellsOf(g);
    ASSERT_NE(spawn, nullptr);
    for (const auto& [row, columns] : *spawn)
      for (int32_t c : columns) EXPECT_TRUE(grid.Get(row, c)->HaveSpawn());
    for (const auto& [row, columns] : *grid.StopCellsOf(g))
      for (int32_t c : columns) EXPECT_TRUE(grid.Get(row, c)->IsRouteStop());
  }
}

// The name of each case becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Boards, GravitySwitchBoards,
                         ::testing::Values(SwitchCase{"OneRow", {"....."}},
                                           SwitchCase{"HolesInStopLines", {"#..#", "....", "....", ".##."}},
                                           SwitchCase{"OneColumn", {".", ".", "."}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridModel, MissingGravityEntryIsAContentErrorThatChangesNothing) {
  auto part = PartFromText({"...", "..."});
  // Only the spawn entry is taken away. SetGravityDefault must find this before it touches any
  // cell, which is why the gravity is still Bottom and the top row, 1, still spawns after the
  // throw.
  part.GridData->SpawnCells->erase(GravityDirect::Left);
  Grid grid;
  grid.Init(*part.GridData);
  EXPECT_THROW(grid.SetGravityDefault(GravityDirect::Left), content::ContentError);
  EXPECT_EQ(grid.GravityDefault(), GravityDirect::Bottom);
  EXPECT_TRUE(grid.Get(1, 0)->HaveSpawn());
}

}  // namespace
