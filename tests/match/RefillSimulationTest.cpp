// The refill simulation on the virtual grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/GridCtrl.h"
#include "match/GridIterators.h"
#include "match/GridMovesGenerator.h"
#include "MatchBoard.h"

namespace {

using match_test::MatchTest;
using Type = GridMovesCommand::TypeCommand;

// Runs the refill on the generator's virtual grid and hands back its commands, grouped by frame.
// The real board is not changed by this: a test that wants the result there has to play the Swap
// and Spawn commands itself.
class RefillSimulation : public MatchTest {
 protected:
  // The span only views the generator's own queue, so finish reading it before simulating again.
  std::span<const GridMovesGenerator::Frame> Simulate() {
    ctrl->GridMovesGenerator().MakeMoves();
    return ctrl->GridMovesGenerator().FramesCommandQueue();
  }
  static int Count(const GridMovesGenerator::Frame& frame, Type type) {
    return static_cast<int>(std::count_if(frame.begin(), frame.end(), [&](auto* c) { return c->Type == type; }));
  }
};

TEST_F(RefillSimulation, BottomGravityColumnMovesOneCellPerFrame) {
  // The last string is row 0, so the hole is at the bottom. All four pieces drop one cell in the
  // first frame and a new one enters at the top; the second frame only stops the five pieces.
  Board({"T", "D", "S", "W", "_"});
  auto frames = Simulate();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(Count(frames[0], Type::Swap), 4);
  EXPECT_EQ(Count(frames[0], Type::Spawn), 1);
  EXPECT_EQ(Count(frames[1], Type::Stop), 5) << "every cell that received a piece";
  EXPECT_EQ(frames[1].size(), 5u);
}

TEST_F(RefillSimulation, LeftGravityHoleTravelsOneColumnPerFrame) {
  // Unlike the column above, the pieces do not move together. T moves to column 0 in the first
  // frame, then D, S and W follow one per frame, each while the piece before it stops. The new
  // piece enters in the fifth frame and stops in the sixth.
  Board({"_TDSW"}, {}, GravityDirect::Left);
  auto frames = Simulate();
  ASSERT_EQ(frames.size(), 6u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Count(frames[static_cast<std::size_t>(i)], Type::Swap), 1) << "frame " << i + 1;
    EXPECT_EQ(Count(frames[static_cast<std::size_t>(i)], Type::Stop), i == 0 ? 0 : 1) << "frame " << i + 1;
  }
  EXPECT_EQ(Count(frames[4], Type::Spawn), 1);
  EXPECT_EQ(Count(frames[4], Type::Stop), 1);
  EXPECT_EQ(frames[5].size(), 1u);
  EXPECT_EQ(Count(frames[5], Type::Stop), 1);
}

TEST_F(RefillSimulation, HoleUnderABlockedCellTakesTheUpperLeftPieceFirst) {
  // The P lies on (2,1), straight above the hole at (1,1), so that piece cannot fall. T at (2,0)
  // and D at (2,2) could both slide in, and the left one must win.
  Board({"TaD", "b_c", "deg"}, {".P.", "...", "..."});
  auto frames = Simulate();
  ASSERT_FALSE(frames.empty());
  const auto* first = frames[0].front();
  EXPECT_EQ(first->Type, Type::Swap);
  EXPECT_EQ((GridPosition{first->RowFrom, first->ColumnFrom}), (GridPosition{2, 0}));
  EXPECT_EQ((GridPosition{first->RowTo, first->ColumnTo}), (GridPosition{1, 1}));
}

TEST_F(RefillSimulation, StraightSupplyIsNeverReplacedByADiagonalSlide) {
  // The holes at (1,1) and (0,1) lie under T, while c and d stand diagonally above the lower one.
  // Those must stay put, as the column can supply itself.
  Board({"aTb", "c_d", "e_g"});
  for (const auto& frame : Simulate())
    for (const auto* c : frame)
      if (c->Type == Type::Swap) {
        EXPECT_EQ(c->ColumnFrom, c->ColumnTo) << c->ToString();
      }
}

TEST_F(RefillSimulation, UnavailableCellNeverReceivesAPiece) {
  Board({"aTb", "c#d", "e_g"});
  // Stop commands are skipped because only Swap and Spawn bring a piece to their target cell.
  for (const auto& frame : Simulate())
    for (const auto* c : frame)
      if (c->Type != Type::Stop) {
        EXPECT_NE((GridPosition{c->RowTo, c->ColumnTo}), (GridPosition{1, 1}));
      }
}

TEST_F(RefillSimulation, SpawnedCellsAreListedInGravityOrderWithTheirCommands) {
  Board({"_a_", "b_c", "dea"});
  Simulate();
  const auto& spawned = ctrl->GridMovesGenerator().GetSpawnVirtualCellCtrls();
  // Three holes call for three new pieces. The strict comparison below also rules out listing the
  // same cell twice.
  ASSERT_EQ(spawned.size(), 3u);
  for (std::size_t i = 0; i < spawned.size(); ++i) {
    ASSERT_NE(spawned[i]->Command(), nullptr);
    EXPECT_EQ(spawned[i]->Command()->Type, Type::Spawn);
    if (i > 0) {
      EXPECT_LT(spawned[i - 1]->Position(), spawned[i]->Position()) << "bottom gravity: board order";
    }
  }
}

TEST_F(RefillSimulation, FortuneHitArmsGiveTheirCommonType) {
  Board({"aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa"});
  auto& vgrid = ctrl->GridMovesGenerator().VirtualGrid();
  // The virtual grid must be filled from the board first; the types and hits set afterwards exist
  // only on this copy.
  vgrid.Fill(ctrl->Model());
  for (auto p : {GridPosition{0, 2}, GridPosition{1, 2}}) {
    vgrid.Get(p.Row, p.Column)->SetShapeType(ShapeType::Timber);
    vgrid.Get(p.Row, p.Column)->SetFortuneType(TemptFortuneType::Hit);
  }
  vgrid.Get(2, 3)->SetFortuneType(TemptFortuneType::Hit);  // half of the right arm
  framework::OrderedSet<ShapeType> types;
  // With a range of 2, the arm below holds two Timber hits and gives Timber. The right arm has a
  // hit at (2,3) but none at (2,4), so it gives no type, and the arms without hits add Undefined.
  vgrid.TakeRangeCrossFortuneHitSameShapeTypes({2, 2}, 2, types);
  EXPECT_TRUE(types.contains(ShapeType::Timber));
  EXPECT_TRUE(types.contains(ShapeType::Undefined)) << "the arms without hits";
  EXPECT_FALSE(types.contains(ShapeType::Lego)) << "the right arm disagrees";
  // The set still holds Timber and Undefined from the call before. That it ends with just Lego and
  // Timber shows that the call empties the set first.
  vgrid.TakeOneCrossMatchableResourceTypes({2, 2}, types);
  EXPECT_EQ(types.size(), 2u) << "Lego around, Timber below";
  EXPECT_TRUE(types.contains(ShapeType::Lego));
  EXPECT_TRUE(types.contains(ShapeType::Timber));
}

// ---- property run -------------------------------------------------------------------

class RefillProperty : public RefillSimulation, public ::testing::WithParamInterface<GravityDirect> {};

// Replays the commands of 1000 random boards on a plain array and compares it with the virtual
// grid, so both the command list and the simulated end state are checked, once for each gravity.
TEST_P(RefillProperty, EveryHoleIsFilledAndSpawnsEqualHoles) {
  constexpr int kRows = 7, kColumns = 7;
  Board(std::vector<std::string>(kRows, std::string(kColumns, 'a')), {}, GetParam());
  auto& grid = ctrl->Model();
  // The seed depends only on the gravity, so each direction gets its own boards and a failing
  // board number can be reproduced.
  std::mt19937 rng(static_cast<unsigned>(GetParam()) * 7919u + 1u);
  const ShapeType kinds[] = {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water};
  for (int board = 0; board < 1000; ++board) {
    std::vector<ShapeType> shadow(kRows * kColumns);
    int holes = 0;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        auto& cell = At(r, c);
        // Rolls 0 to 2 make a hole, about three cells in ten; 3 to 9 pick a piece, for example 3
        // gives Water and 4 gives Timber. Every cell is written in each round, so nothing is left
        // over from the previous board.
        const int roll = static_cast<int>(rng() % 10);
        if (roll < 3) {
          if (!cell.IsEmpty()) grid.RemoveShape(cell);
          ++holes;
        } else {
          grid.PutShape(r, c, kinds[roll % 4]);
        }
        // Read back after the change, so a hole is stored as Empty, which is what the replay
        // checks look for.
        shadow[static_cast<std::size_t>(r * kColumns + c)] = cell.ShapeType();
      }
    auto at = [&](int r, int c) -> ShapeType& { return shadow[static_cast<std::size_t>(r * kColumns + c)]; };
    int spawns = 0;
    for (const auto& frame : Simulate())
      for (const auto* cmd : frame) {
        if (cmd->Type == Type::Swap) {
          // The checks hold at the moment each command is played: the source must still have a
          // piece and the target must already be empty. The order of commands inside a frame
          // therefore matters as well.
          ASSERT_NE(at(cmd->RowFrom, cmd->ColumnFrom), ShapeType::Empty) << "board " << board;
          ASSERT_EQ(at(cmd->RowTo, cmd->ColumnTo), ShapeType::Empty) << "board " << board;
          std::swap(at(cmd->RowFrom, cmd->ColumnFrom), at(cmd->RowTo, cmd->ColumnTo));
        } else if (cmd->Type == Type::Spawn) {
          ASSERT_EQ(at(cmd->RowTo, cmd->ColumnTo), ShapeType::Empty) << "board " << board;
          // The virtual grid holds Generic for a new piece, as its real type is not chosen yet;
          // any other value here would fail the final comparison.
          at(cmd->RowTo, cmd->ColumnTo) = ShapeType::Generic;
          ++spawns;
        }
      }
    // Nothing on this board blocks a piece, so each hole has to be paid for by exactly one new
    // piece.
    ASSERT_EQ(spawns, holes) << "board " << board;
    auto& vgrid = ctrl->GridMovesGenerator().VirtualGrid();
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        ASSERT_NE(at(r, c), ShapeType::Empty) << "hole left at (" << r << ";" << c << ") board " << board;
        ASSERT_EQ(vgrid.Get(r, c)->ShapeType(), at(r, c)) << "replay differs from the virtual grid";
      }
    ASSERT_EQ(ctrl->GridMovesGenerator().GetSpawnVirtualCellCtrls().size(), static_cast<std::size_t>(holes));
  }
}

// Ice walls some holes in. The straight supply is judged on the board as it
// stood, where a piece that has fallen on still stands: once the fall has
// settled, the holes it left behind are judged again, so no later refill
// finds anything to move.
TEST_P(RefillProperty, ARefillLeavesNothingForTheNextRefill) {
  constexpr int kRows = 7, kColumns = 7;
  // Drawn for pieces that fall to the top row, turned for the gravity.
  std::vector<std::string> ice{".......", "..I....", ".I.I.I.", ".......", "III.II.", ".......", "...I..."};
  const auto gravity = GetParam();
  // Top gravity uses the drawing as it is. For Bottom the order of the strings is turned round, so
  // that the same walls face pieces falling the other way.
  if (gravity == GravityDirect::Bottom) std::reverse(ice.begin(), ice.end());
  if (gravity == GravityDirect::Left || gravity == GravityDirect::Right) {
    // Rows become columns: the top row becomes the right column.
    std::vector<std::string> turned(kRows, std::string(kColumns, '.'));
    // The ice in string 1, column 2 goes to string 2, column 5, and the mirroring for Left then
    // takes it to column 1. Rows and columns trade places here, so this works only while kRows
    // equals kColumns.
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        turned[static_cast<std::size_t>(c)][static_cast<std::size_t>(kColumns - 1 - r)] =
            ice[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (gravity == GravityDirect::Left)
      for (auto& line : turned) std::reverse(line.begin(), line.end());
    ice = turned;
  }
  Board(std::vector<std::string>(kRows, std::string(kColumns, 'a')), ice, gravity);
  auto& grid = ctrl->Model();
  std::mt19937 rng(static_cast<unsigned>(GetParam()) * 104729u + 3u);
  const ShapeType kinds[] = {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water};
  int movedAgain = 0;
  for (int board = 0; board < 500; ++board) {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        auto& cell = At(r, c);
        // Iced cells keep the piece they started with. Neither a random hole nor a new piece is
        // put there, so the walls stay the same for all 500 boards.
        if (cell.EffectStack().Contains(CellEffectType::Ice)) continue;
        const int roll = static_cast<int>(rng() % 10);
        if (roll < 4) {
          if (!cell.IsEmpty()) grid.RemoveShape(cell);
        } else {
          grid.PutShape(r, c, kinds[roll % 4]);
        }
      }
    // The refill, played on the board.
    for (const auto& frame : Simulate())
      for (const auto* cmd : frame) {
        // Played strictly in order on the real board, because a swap may need the cell that an
        // earlier one has emptied. Simulate ran once before the loop, so these changes do not
        // alter the frames being read.
        if (cmd->Type == Type::Swap) grid.SwapShapes(At(cmd->RowFrom, cmd->ColumnFrom), At(cmd->RowTo, cmd->ColumnTo));
        // The board needs a real type for a new piece; Stone is not among the random kinds.
        if (cmd->Type == Type::Spawn) grid.PutShape(cmd->RowTo, cmd->ColumnTo, ShapeType::Stone);
      }
    // The second run starts from the settled board. Frames with only Stop commands do not count,
    // and movedAgain counts frames, not boards.
    for (const auto& frame : Simulate())
      if (std::any_of(frame.begin(), frame.end(), [](const auto* c) { return c->Type != Type::Stop; })) ++movedAgain;
  }
  EXPECT_EQ(movedAgain, 0);
}

INSTANTIATE_TEST_SUITE_P(Gravities, RefillProperty,
                         ::testing::Values(GravityDirect::Bottom, GravityDirect::Top, GravityDirect::Left,
                                           GravityDirect::Right),
                         [](const auto& info) { return std::string(framework::EnumToString(info.param)); });

}  // namespace

namespace {

class GravityIterator : public MatchTest, public ::testing::WithParamInterface<GravityDirect> {};

TEST_P(GravityIterator, VisitsEveryCellOnceInTheSimulationsOrder) {
  // Three rows and four columns, so a walk that mixes up the two sizes cannot pass.
  Board({"abcd", "bcde", "cdea"});
  auto& it = BaseGridIterator::ForGravity(GetParam());
  // Init ties the walk to the board, and the first MoveNext leads to the first cell, so Current is
  // only read after MoveNext has returned true.
  it.Init(ctrl->Model());
  std::vector<GridPosition> visited;
  while (it.MoveNext()) visited.push_back(it.Current()->Position());
  // The expected order comes from the generator itself, so the iterators and IterationOrder have
  // to be changed together.
  EXPECT_EQ(visited, GridMovesGenerator::IterationOrder(GetParam(), 3, 4));
  it.Reset();
  EXPECT_TRUE(it.MoveNext()) << "a reset walk starts again";
}

INSTANTIATE_TEST_SUITE_P(Gravities, GravityIterator,
                         ::testing::Values(GravityDirect::Bottom, GravityDirect::Top, GravityDirect::Left,
                                           GravityDirect::Right),
                         [](const auto& info) { return std::string(framework::EnumToString(info.param)); });

}  // namespace
