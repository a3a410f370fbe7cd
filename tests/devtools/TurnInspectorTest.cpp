// The turn inspector on small boards: the candidate set, the turns that make
// a match and their features, the board left as it was.

#include <gtest/gtest.h>

#include <set>

#include "tests/board/BoardText.h"
#include "board/effects/DiggedCtrl.h"
#include "devtools/TurnInspector.h"
#include "engine/Random.h"
#include "match/ISelectChecker.h"
#include "match/VGrid.h"

namespace {

using devtools::TurnInspector;
using Turn = TurnInspector::Turn;

// Collects exactly the goal types it is given.
class GoalChecker final : public ISelectChecker {
 public:
  // An empty set stands for a level without goals. The two selection methods pick no cell, so
  // CanCollectRequired is the one answer that differs between tests.
  explicit GoalChecker(std::set<ShapeType> goals = {}) : goals_(std::move(goals)) {}
  ICellCtrl* TrySelectForBuilders(const std::vector<ICellCtrl*>&) override { return nullptr; }
  bool CanCollectRequired(ShapeType type) override { return goals_.contains(type); }
  ICellCtrl* TrySelectProfitCellForRequiredResource(const std::vector<ICellCtrl*>&,
                                                    const std::vector<std::vector<ICellCtrl*>>&) override {
    return nullptr;
  }

 private:
  std::set<ShapeType> goals_;
};

// A board size and the full number of turns expected for it, taps and swaps together.
struct CountCase {
  int32_t rows, columns;
  std::size_t candidates;
};

class CandidateCount : public ::testing::TestWithParam<CountCase> {};

// A board has one tap per cell and one swap per pair of side neighbours. For 3x4 that is 12 taps,
// 3 * 3 = 9 pairs along the rows and 2 * 4 = 8 between the rows, 29 in all.
TEST_P(CandidateCount, TapsThenOneSwapPerNeighbourPair) {
  const auto c = GetParam();
  const auto turns = TurnInspector::CalcTurns(c.rows, c.columns);
  EXPECT_EQ(turns.size(), c.candidates);
  const std::size_t taps = static_cast<std::size_t>(c.rows * c.columns);
  std::size_t i = 0;
  // Taps must fill the front of the list, one position each, and swaps with two positions follow.
  // The macro evaluates i++ once, before the message is built, so the number printed on a failure
  // is one past the turn's index.
  for (const auto& turn : turns) EXPECT_EQ(turn.HitPositions().size(), i++ < taps ? 1u : 2u) << "turn " << i;
}

INSTANTIATE_TEST_SUITE_P(Boards, CandidateCount,
                         ::testing::Values(CountCase{0, 0, 0}, CountCase{1, 1, 1}, CountCase{2, 2, 8},
                                           CountCase{3, 4, 12 + 9 + 8}, CountCase{1, 5, 5 + 4}),
                         [](const auto& info) {
                           // The size serves as the test name, for example 3x4, which keeps to the
                           // letters and digits that a parameter name may hold.
                           return std::to_string(info.param.rows) + "x" + std::to_string(info.param.columns);
                         });

TEST(TurnInspectorTurns, TheFirstMadeOfAMirroredPairStaysInOrder) {
  const auto turns = TurnInspector::CalcTurns(2, 2);
  std::vector<std::vector<GridPosition>> order;
  // The positions are copied out and compared as plain lists because two Turns are equal in either
  // cell order. Comparing Turns would let a swap listed from the wrong end pass.
  for (const auto& turn : turns) order.emplace_back(turn.HitPositions().begin(), turn.HitPositions().end());
  const std::vector<std::vector<GridPosition>> expected{
      {{0, 0}}, {{0, 1}}, {{1, 0}}, {{1, 1}},
      // (0;0) towards Top, then Right; (0;1) towards Top; (1;0) towards Right.
      {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 1}, {1, 1}}, {{1, 0}, {1, 1}}};
  EXPECT_EQ(order, expected);
}

TEST(TurnInspectorTurns, EqualityIsTheSameCellsInEitherOrder) {
  const Turn ab({{0, 0}, {0, 1}}), ba({{0, 1}, {0, 0}}), tapA({{0, 0}}), ac({{0, 0}, {1, 0}});
  EXPECT_EQ(ab, ba);
  EXPECT_EQ(ba, ab);
  // Equal turns must hash alike, or a hashed container could keep both directions of one swap. The
  // hash therefore may not depend on the order of the cells.
  EXPECT_EQ(ab.GetHashCode(), ba.GetHashCode());
  // A tap on A is no swap that takes A, either way round.
  EXPECT_FALSE(tapA == ab);
  // Checked from both sides, because a comparison that walks the cells of one operand alone could
  // accept the tap as part of the swap.
  EXPECT_FALSE(ab == tapA);
  EXPECT_FALSE(ab == ac);
  EXPECT_EQ(tapA, Turn({{0, 0}}));
}

TEST(TurnInspectorTurns, CalcTurnIsNoneOutsideTheBoard) {
  using N = GridNeighbor::NeighborType;
  // (0;0) is the bottom left corner and (2;2) the top right one of a 3x3 board, so each of these
  // four neighbours lies outside.
  EXPECT_FALSE(TurnInspector::CalcTurn({0, 0}, N::Bottom, 3, 3));
  EXPECT_FALSE(TurnInspector::CalcTurn({0, 0}, N::Left, 3, 3));
  EXPECT_FALSE(TurnInspector::CalcTurn({2, 2}, N::Top, 3, 3));
  EXPECT_FALSE(TurnInspector::CalcTurn({2, 2}, N::Right, 3, 3));
  // Rows count upwards: the Top neighbour of (1;1) is (2;1). The starting cell stays first in the
  // turn.
  auto up = TurnInspector::CalcTurn({1, 1}, N::Top, 3, 3);
  ASSERT_TRUE(up);
  EXPECT_EQ(std::vector<GridPosition>(up->HitPositions().begin(), up->HitPositions().end()),
            (std::vector<GridPosition>{{1, 1}, {2, 1}}));
}

// One swap makes a line: (1;0) with (1;1) turns row 1 into D T T T.
const std::vector<std::string> kOneSwap{"SWDO", "TDTT", "WSOD"};

// Puts the one-swap board under the inspector with the blockers and goals a test chooses, so that
// tests differ in the features of a single known turn.
class TurnInspectorBoard : public board_test::BoardTest {
 protected:
  // Builds the board, takes a picture of it, runs the inspector and compares the picture again, so
  // each test that goes through here also checks that the real board is untouched. The checker
  // lives as long as this call, while the turns are returned by value. A test that calls this a
  // second time runs FreshView() first.
  std::vector<Turn> Profit(const std::vector<std::string>& blockers = {}, std::set<ShapeType> goals = {}) {
    Build(kOneSwap, blockers);
    GoalChecker checker(std::move(goals));
    const auto before = board_test::PictureOf(ctrl->Model());
    auto turns = TurnInspector::GetProfitTurns(*ctrl, &checker);
    EXPECT_EQ(board_test::PictureOf(ctrl->Model()), before) << "the real board is only read";
    return turns;
  }
};

TEST_F(TurnInspectorBoard, OnlyTheSwapThatMakesALineIsKept) {
  const auto turns = Profit();
  ASSERT_EQ(turns.size(), 1u);
  // After the swap row 1 reads D T T T, so the match covers (1;1) to (1;3). The feature tests
  // below all rest on these three cells.
  EXPECT_EQ(turns[0], Turn({{1, 0}, {1, 1}}));
  EXPECT_EQ(turns[0].LongestMatch, 3);
  EXPECT_FALSE(turns[0].IsCollectResource);
  EXPECT_FALSE(turns[0].IsCrushTargetIce);
  EXPECT_FALSE(turns[0].IsGulProfit);
}

TEST_F(TurnInspectorBoard, GoalPiecesOfTheMatchAreCounted) {
  const auto turns = Profit({}, {ShapeType::Timber});
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_TRUE(turns[0].IsCollectResource);
  // All three matched T pieces count, the one moved by the swap and the two that were already in
  // place.
  EXPECT_EQ(turns[0].CollectedResources, 3);
}

TEST_F(TurnInspectorBoard, IceAboveAndBelowTheMiddleCountsTwice) {
  // The first text line is the top row, so the ice lies at (2;2) and (0;2), directly above and
  // below the matched cell (1;2). Each piece of ice adds one.
  const std::vector<std::string> ice{"..I.", "....", "..I."};
  const auto goal = Profit(ice, {ShapeType::Ice});
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_TRUE(goal[0].IsCrushTargetIce);
  EXPECT_EQ(goal[0].CrushedIce, 2);
  // Ice that is no goal is not looked at.
  FreshView();
  // The same ice without the goal: both the flag and the count must stay at their defaults.
  const auto noGoal = Profit(ice);
  ASSERT_EQ(noGoal.size(), 1u);
  EXPECT_FALSE(noGoal[0].IsCrushTargetIce);
  EXPECT_EQ(noGoal[0].CrushedIce, 0);
}

// The flag follows the goal and not the cells hit: with an ice goal it is set on a board that has
// no ice. Whether a turn really reaches ice has to be read from CrushedIce.
TEST_F(TurnInspectorBoard, IceGoalMarksEveryTurnEvenWithoutIce) {
  const auto turns = Profit({}, {ShapeType::Ice});
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_TRUE(turns[0].IsCrushTargetIce);
  EXPECT_EQ(turns[0].CrushedIce, 0);
}

// A snow goal is its cloud cells: the matched cells under a cloud are
// collected (the level's goal counts them, not pieces). Clouds that are no
// goal count nothing.
TEST_F(TurnInspectorBoard, CloudCellsOfASnowGoalAreCollected) {
  // The two clouds in the middle row cover (1;2) and (1;3), both in the match, which gives 2. The
  // cloud at (2;0) is outside the match and must not raise the count.
  const std::vector<std::string> clouds{"C...", "..CC", "...."};
  const auto goal = Profit(clouds, {ShapeType::Cloud});
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_TRUE(goal[0].IsCollectResource);
  EXPECT_EQ(goal[0].CollectedResources, 2);
  FreshView();
  const auto noGoal = Profit(clouds);
  ASSERT_EQ(noGoal.size(), 1u);
  EXPECT_FALSE(noGoal[0].IsCollectResource);
  EXPECT_EQ(noGoal[0].CollectedResources, 0);
}

// A buried goal object counts the matched cells over it while it is still
// locked; an object of no goal, one the match does not reach and one already
// dug out count nothing.
struct BuriedCase {
  const char* name;
  // The two coordinates that place the object on the board. In the cases below they are
  // neighbouring cells, so an object covers two cells.
  GridPosition first, second;
  bool goal, unlocked;
  // The expected number of matched cells over the object. The expected flag is derived from it and
  // needs no field of its own.
  int32_t collected;
};

// The board fixture is already a test class, so the parameter comes in through WithParamInterface
// and not through TestWithParam, which would bring a second test base.
class TurnInspectorBuried : public TurnInspectorBoard, public ::testing::WithParamInterface<BuriedCase> {};

TEST_P(TurnInspectorBuried, CountsTheMatchedCellsOverALockedGoalObject) {
  const BuriedCase& c = GetParam();
  // The board is made as a content part first, because the buried object has to be in the spawn
  // data before Build creates its controller.
  auto p = board_test::PartFromText(kOneSwap, {"....", "....", "...."});
  content::DiggedSpawnData dug;
  dug.Type = ShapeType::Gold;
  dug.FirstCoordinate = c.first;
  dug.SecondCoordinate = c.second;
  p.DiggedSpawnDatas = content::DiggedSpawnDataList{dug};
  Build(std::move(p));
  ASSERT_EQ(ctrl->DiggedCtrls().size(), 1u);
  // The lock state is set on the finished controller, after Build and before the inspector runs,
  // so the dug out case needs no play on the board.
  ctrl->DiggedCtrls()[0]->IsUnlocked = c.unlocked;
  GoalChecker checker(c.goal ? std::set<ShapeType>{ShapeType::Gold} : std::set<ShapeType>{});
  const auto turns = TurnInspector::GetProfitTurns(*ctrl, &checker);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].CollectedResources, c.collected);
  // The flag must agree with the count in every case: it is set exactly when at least one cell is
  // collected.
  EXPECT_EQ(turns[0].IsCollectResource, c.collected > 0);
}

// The match covers (1;1) to (1;3). An object at (1;2) and (1;3) lies under two of its cells and
// one at (0;3) and (1;3) under one. An object at (0;0) and (0;1) lies wholly in the row below, so
// it gives 0.
INSTANTIATE_TEST_SUITE_P(
    Objects, TurnInspectorBuried,
    ::testing::Values(BuriedCase{"UnderTwoMatchedCells", {1, 2}, {1, 3}, true, false, 2},
                      BuriedCase{"UnderOneMatchedCell", {0, 3}, {1, 3}, true, false, 1},
                      BuriedCase{"NoGoal", {1, 2}, {1, 3}, false, false, 0},
                      BuriedCase{"OutOfReach", {0, 0}, {0, 1}, true, false, 0},
                      BuriedCase{"DugOut", {1, 2}, {1, 3}, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The count starts at the first plated cell of the match and takes the cells without a plate after
// it. If the match runs a, b, c, a plate under a gives 2, under b 1 and under c 0. The result thus
// depends on the order in which the finder lists the cells.
TEST_F(TurnInspectorBoard, PlatesCountTheUnplatedCellsAfterTheFirstPlatedOne) {
  // All three on plates: nothing left to plate.
  auto turns = Profit({"....", ".LLL", "...."}, {ShapeType::Plate});
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_TRUE(turns[0].IsPlaceTargetPlate);
  EXPECT_EQ(turns[0].AffectedPlates, 0);
  // No plate under the match: it places none.
  FreshView();
  turns = Profit({"L...", "....", "...."}, {ShapeType::Plate});
  ASSERT_EQ(turns.size(), 1u);
  // A plate elsewhere on the board, here at (2;0), does not help: the match itself must hold a
  // plated cell for the flag to be set.
  EXPECT_FALSE(turns[0].IsPlaceTargetPlate);
  EXPECT_EQ(turns[0].AffectedPlates, 0);
  // One plated cell: the cells that follow it in the match's order count.
  for (int column = 1; column <= 3; ++column) {
    SCOPED_TRACE("plate under column " + std::to_string(column));
    std::string middle = "....";
    // Moves the single plate through the three matched columns, so each place in the match's order
    // is tried once.
    middle[static_cast<std::size_t>(column)] = 'L';
    FreshView();
    turns = Profit({"....", middle, "...."}, {ShapeType::Plate});
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(turns[0].IsPlaceTargetPlate);
    // The match's own order, as the finder gives it.
    ctrl->Model().SwapShapes(At(1, 0), At(1, 1));
    // A finder of the test's own repeats the search on the real model after the same swap, to
    // learn the cell order without assuming it. The turns were taken before that swap, and the
    // next round builds a new board, so the changed model affects neither.
    CellsMatchCtrl finder;
    finder.Init(&ctrl->Model(), nullptr);
    CellsMatchCtrl::Matches matches;
    std::vector<ICellCtrl*> hits{&At(1, 0), &At(1, 1)};
    finder.TakeMatchesTo(matches, true, hits);
    ASSERT_EQ(matches.size(), 1u);
    // -1 means that the plated cell has not been met. The increment stands before the position
    // check so that the plated cell itself is not counted: with the plate under the second of
    // three cells the value goes -1, 0, 1.
    int32_t after = -1;
    for (const auto* cell : matches[0]->CellCtrls()) {
      if (after >= 0) ++after;
      if (cell->Position() == GridPosition(1, column)) after = 0;
    }
    EXPECT_EQ(turns[0].AffectedPlates, after);
  }
}

TEST_F(TurnInspectorBoard, AHoleTakesPartInNoTurn) {
  // The hole replaces the top piece at (2;2). Since the top line of the text is row 2, this is the
  // position that may not appear in a turn, as a tap or as either end of a swap.
  Build({"SW#O", "TDTT", "WSOD"});
  GoalChecker checker;
  for (const auto& turn : TurnInspector::GetProfitTurns(*ctrl, &checker))
    for (const auto& p : turn.HitPositions()) EXPECT_NE(p, GridPosition(2, 2));
}

TEST_F(TurnInspectorBoard, AVirtualCellOfAHoleFailsTheHitCheck) {
  Build({"SW#O", "TDTT", "WSOD"});
  // A hole still has a cell object that At can return, so a cell being there is not enough to play
  // it. CheckHit is what tells the two apart.
  EXPECT_FALSE(TurnInspector::CheckHit(At(2, 2)));
  EXPECT_TRUE(TurnInspector::CheckHit(At(1, 1)));
}

// The turns a fresh copy of the board for every candidate finds, with their
// longest match: what the inspector must find with its one reused copy.
std::vector<std::pair<std::vector<GridPosition>, int32_t>> FreshCopyTurns(const Grid& grid, ISelectChecker* checker) {
  std::vector<std::pair<std::vector<GridPosition>, int32_t>> out;
  engine::RandomStream random;
  for (const auto& candidate : TurnInspector::CalcTurns(grid.RowCount(), grid.ColumnCount())) {
    // Init comes before Fill, and both read the same source grid. A new copy per candidate means
    // that no earlier swap can leave a trace, which makes this the slow but simple reference.
    VGrid copy;
    copy.Init(grid);
    copy.Fill(grid);
    CellsMatchCtrl finder;
    finder.Init(&copy, checker, &random);
    std::vector<ICellCtrl*> hits;
    for (const auto& p : candidate.HitPositions()) hits.push_back(copy.Get(p.Row, p.Column));
    // The hits are checked before the swap, so a candidate that touches an unplayable cell is
    // dropped and its copy is never changed.
    if (!std::all_of(hits.begin(), hits.end(), [](auto* c) { return TurnInspector::CheckHit(*c); })) continue;
    // A tap has one hit and is searched on the board as it stands. Only a pair is swapped.
    if (hits.size() == 2) hits[0]->SwapShapes(*hits[1]);
    CellsMatchCtrl::Matches matches;
    finder.TakeMatchesTo(matches, true, std::span<ICellCtrl* const>(hits), true);
    if (matches.empty()) continue;
    int32_t longest = 0;
    // One swap can make several matches at once. The turn is known by the largest of them, so
    // matches of 3 and 5 sources give 5.
    for (const auto& m : matches) longest = std::max(longest, m->SourcesCount());
    out.emplace_back(std::vector<GridPosition>(candidate.HitPositions().begin(), candidate.HitPositions().end()),
                     longest);
  }
  return out;
}

// Trying a swap must leave nothing behind for the next candidate. Results from the inspector's
// reused copy are compared with fresh copies on six random boards of 6x6. The fixed seed 42 draws
// the same boards in each run, so a failure can be repeated.
TEST_F(TurnInspectorBoard, EveryCandidateIsTriedOnTheBoardAsItIs) {
  engine::RandomStream draw(42);
  const char letters[] = {'T', 'D', 'S', 'W'};
  for (int board = 0; board < 6; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    std::vector<std::string> lines(6, std::string(6, 'T'));
    // Range leaves out its upper bound, so the draw is an index from 0 to 3 into the four letters.
    // Nothing prevents lines from standing on the board before a turn is made.
    for (auto& line : lines)
      for (auto& ch : line) ch = letters[draw.Range(0, 4)];
    FreshView();
    Build(lines);
    GoalChecker checker;
    std::vector<std::pair<std::vector<GridPosition>, int32_t>> found;
    for (const auto& turn : TurnInspector::GetProfitTurns(*ctrl, &checker))
      found.emplace_back(std::vector<GridPosition>(turn.HitPositions().begin(), turn.HitPositions().end()),
                         turn.LongestMatch);
    // Without this, two empty lists would compare equal and the board would prove nothing.
    EXPECT_FALSE(found.empty());
    // Compares the order of the turns as well as their cells and longest match.
    EXPECT_EQ(found, FreshCopyTurns(ctrl->Model(), &checker));
  }
}

TEST(TurnInspectorFeatures, ClearResetsEveryFeature) {
  Turn turn({{0, 0}});
  turn.LongestMatch = 5;
  turn.IsCollectResource = turn.IsCrushTargetIce = turn.IsPlaceTargetPlate = turn.IsGulProfit = true;
  turn.CollectedResources = turn.CrushedIce = turn.AffectedPlates = 3;
  turn.Clear();
  // The counts stood at 5 + 3 + 3 + 3 = 14 before the call and must add up to 0 after it.
  EXPECT_EQ(turn.LongestMatch + turn.CollectedResources + turn.CrushedIce + turn.AffectedPlates, 0);
  EXPECT_FALSE(turn.IsCollectResource || turn.IsCrushTargetIce || turn.IsPlaceTargetPlate || turn.IsGulProfit);
}

}  // namespace
