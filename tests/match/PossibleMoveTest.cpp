// Possible moves, the move templates and the look-ahead stream.
#include <gtest/gtest.h>

#include "board/GridCtrl.h"
#include "engine/Random.h"
#include "match/FinderTemplateCtrl.h"
#include "MatchBoard.h"

namespace {

using match_test::MatchTest;
using match_test::PositionsOf;
using match_test::Sorted;

// Filler that offers no move at all; `marks` put pieces at (row, column).
std::vector<std::string> NoMoves(int rows, int columns, std::vector<std::tuple<int, int, char>> marks = {}) {
  // Five letters are the fewest this pattern needs. Same letters sit only where (c + 2 * r) agrees
  // modulo 5, for example (0,2) and (1,0), so no two of them touch, even at a corner, or stand one
  // cell apart in a line.
  const char filler[] = {'a', 'b', 'c', 'd', 'e'};
  std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
  // Row 0 is the bottom row but the last string, hence rows - 1 - r. Going right shifts the letter
  // by one and going up by two: row 0 reads a b c d e and row 1 reads c d e a b.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      lines[static_cast<std::size_t>(rows - 1 - r)][static_cast<std::size_t>(c)] = filler[(c + 2 * r) % 5];
  // Marks go in after the filler and overwrite it, with the same row flip: in a board of 5 rows,
  // row 0 is lines[4]. Positions are not checked, so a mark must lie inside the board.
  for (auto [r, c, ch] : marks) lines[static_cast<std::size_t>(rows - 1 - r)][static_cast<std::size_t>(c)] = ch;
  return lines;
}

using PossibleMoves = MatchTest;

TEST_F(PossibleMoves, PairWithAThirdPieceDiagonallyBesideIt) {
  // The T at (1,2) drops to (0,2) and completes the row. The answer lists the pair first and the
  // piece to move last, an order the other move tests rely on too.
  Board(NoMoves(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {1, 2, 'T'}}));
  EXPECT_EQ(PositionsOf(finder->FindPossibleMatch()), (std::vector<GridPosition>{{0, 0}, {0, 1}, {1, 2}}));
}

TEST_F(PossibleMoves, SplitPairNeedsASwapableMiddleCell) {
  Board(NoMoves(5, 5, {{0, 0, 'T'}, {0, 2, 'T'}, {1, 1, 'T'}}));
  EXPECT_EQ(PositionsOf(finder->FindPossibleMatch()), (std::vector<GridPosition>{{0, 0}, {0, 2}, {1, 1}}));
  // The overlay strings also run from the top row down, so the P in the last string lies on (0,1),
  // the gap that the T at (1,1) would have to enter. With it the same pieces offer no move.
  Board(NoMoves(5, 5, {{0, 0, 'T'}, {0, 2, 'T'}, {1, 1, 'T'}}), {".....", ".....", ".....", ".....", ".P..."});
  EXPECT_TRUE(finder->FindPossibleMatch().empty());
}

TEST_F(PossibleMoves, VerticalPairAndSplitColumn) {
  Board(NoMoves(6, 5, {{1, 3, 'T'}, {2, 3, 'T'}, {0, 2, 'T'}}));
  // Here the order is visibly not board order: the moving piece at (0,2) comes last although it is
  // the lowest of the three.
  EXPECT_EQ(PositionsOf(finder->FindPossibleMatch()), (std::vector<GridPosition>{{1, 3}, {2, 3}, {0, 2}}));
  Board(NoMoves(6, 5, {{1, 3, 'T'}, {3, 3, 'T'}, {2, 4, 'T'}}));
  EXPECT_EQ(PositionsOf(finder->FindPossibleMatch()), (std::vector<GridPosition>{{1, 3}, {3, 3}, {2, 4}}));
}

TEST_F(PossibleMoves, BoardWithoutMovesOrSpecialsAnswersNothing) {
  Board(NoMoves(7, 7));
  EXPECT_TRUE(finder->FindPossibleMatch().empty());
}

TEST_F(PossibleMoves, OnlySpecialsLeft) {
  Board(NoMoves(5, 5, {{2, 2, 'h'}, {2, 3, 'p'}, {0, 0, 'F'}}));
  // The two touching specials are preferred to the lone F at (0,0), and both are returned.
  EXPECT_EQ(finder->FindPossibleMatch(), (std::vector<ICellCtrl*>{Cell(2, 2), Cell(2, 3)}));
  Board(NoMoves(5, 5, {{0, 0, 'h'}, {4, 4, 'F'}}));
  const auto one = finder->FindPossibleMatch();
  ASSERT_EQ(one.size(), 1u);
  // No two specials touch, so a single one is enough; the test accepts either and fixes no choice.
  EXPECT_TRUE(one[0] == Cell(0, 0) || one[0] == Cell(4, 4));
}

TEST_F(PossibleMoves, MoveOverSomePlatesComesFirst) {
  auto board = NoMoves(7, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {1, 2, 'T'}, {5, 0, 'D'}, {5, 1, 'D'}, {6, 2, 'D'}});
  // The second string is row 5, so the L lies under the D at (5,0) and only the D move touches it.
  // The search is repeated because one right answer could come from a random pick.
  Board(board, {".....", "L....", ".....", ".....", ".....", ".....", "....."});
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(PositionsOf(finder->FindPossibleMatch()), (std::vector<GridPosition>{{5, 0}, {5, 1}, {6, 2}}));
}

TEST_F(PossibleMoves, LineTestsDifferInWhichBlockCounts) {
  Board(NoMoves(5, 5, {{0, 1, 'T'}, {0, 2, 'T'}}), {".....", ".....", ".....", ".....", "..P.."});
  ASSERT_TRUE(At(0, 2).IsSwapBlocked());
  EXPECT_FALSE(finder->CheckPosibleMatch(At(0, 0), ShapeType::Timber)) << "the pinned piece does not count";
  EXPECT_TRUE(CellsMatchUtils::BeMatchAround(*ctrl, At(0, 0), ShapeType::Timber)) << "only the match-block counts";
  EXPECT_TRUE(CellsMatchUtils::BeMatchInLine(*ctrl, At(0, 0), ShapeType::Timber, GridNeighbor::NeighborType::Right));
  Board(NoMoves(5, 5, {{1, 1, 'T'}, {3, 1, 'T'}}));
  EXPECT_TRUE(finder->CheckPosibleMatch(At(2, 1), ShapeType::Timber));
  // The T pieces stand below and above (2,1), while its left and right neighbours are the fillers
  // e and b. So only the call with true finds the pair.
  EXPECT_TRUE(CellsMatchUtils::BeMatchInCenter(*ctrl, At(2, 1), ShapeType::Timber, true));
  EXPECT_FALSE(CellsMatchUtils::BeMatchInCenter(*ctrl, At(2, 1), ShapeType::Timber, false));
}

TEST_F(PossibleMoves, PairTemplatesFindThePairAndItsDestinations) {
  Board(NoMoves(5, 5, {{0, 1, 'T'}, {0, 2, 'T'}}));
  FinderTemplateCtrl templates(*ctrl);
  CellCtrlSet pair, dest;
  auto* base = templates.GetFirstCellsForTemplate(pair, CellCtrl::Null, dest);
  EXPECT_EQ(base, Cell(0, 1));
  EXPECT_EQ(PositionsOf(pair), (std::vector<GridPosition>{{0, 1}, {0, 2}}));
  // These are cells from which a third T could complete the row in one swap: (1,0) drops to (0,0),
  // (1,3) drops to (0,3) and (0,4) slides to (0,3). Places outside the board are left out.
  EXPECT_EQ(PositionsOf(dest), (std::vector<GridPosition>{{1, 0}, {1, 3}, {0, 4}}));
}

TEST_F(PossibleMoves, TemplateFourListsTheCellBelowTheBase) {
  Board(NoMoves(6, 5, {{1, 0, 'T'}, {3, 0, 'T'}}));
  FinderTemplateCtrl templates(*ctrl);
  CellCtrlSet pair, dest;
  EXPECT_EQ(templates.GetFirstCellsForTemplate(pair, CellCtrl::Null, dest), Cell(1, 0));
  // The gap is (2,0). A T at (2,1) could slide into it; with a T at (0,0) the upper piece moves
  // down into the gap, and with one at (4,0) the lower piece moves up.
  EXPECT_EQ(PositionsOf(dest), (std::vector<GridPosition>{{2, 1}, {0, 0}, {4, 0}}));
}

TEST_F(PossibleMoves, NoFreeSimplePiecesNoTemplate) {
  Board({"hv", "Fp"});
  FinderTemplateCtrl templates(*ctrl);
  CellCtrlSet pair, dest;
  // Failure is reported by the address of the shared null cell, not by nullptr, so a caller has to
  // compare with &CellCtrl::Null.
  EXPECT_EQ(templates.GetFirstCellsForTemplate(pair, CellCtrl::Null, dest), &CellCtrl::Null);
}

TEST_F(PossibleMoves, PlaceTemplateLineSearch) {
  Board(NoMoves(5, 5));
  FinderTemplateCtrl templates(*ctrl);
  CellCtrlSet dest;
  const CellCtrlSet group{Cell(1, 1)};
  // Of the two cells (1,1) and (1,2), the first already belongs to the group, so only the second
  // is reported as a destination.
  ASSERT_TRUE(templates.CheckPlaceForTemplateMatch(At(0, 0), dest, group));
  // Corner search above (0,0) to the right: the two cells right of (1,0).
  EXPECT_EQ(PositionsOf(dest), (std::vector<GridPosition>{{1, 2}}));
}

// ---- randomness ----------------------------------------------------------------------

TEST_F(PossibleMoves, LookingAheadNeverShiftsTheGameDraws) {
  // Two plain moves (a random pick) and a propeller (a random profit cell).
  Board(NoMoves(7, 7, {{0, 0, 'T'}, {0, 1, 'T'}, {1, 2, 'T'}, {5, 0, 'D'}, {5, 1, 'D'}, {6, 2, 'D'}, {3, 4, 'p'}}));
  // This finder works on the same model but draws from the look-ahead stream, so its propeller
  // target costs the game stream nothing.
  CellsMatchCtrl bot;
  bot.Init(&ctrl->Model(), nullptr, &engine::Random::LookAhead());

  engine::Random::Seed(1234);
  // A second stream with the same seed serves as the yardstick: a single draw taken from the game
  // stream in the loop would put the two out of step.
  engine::RandomStream expected(1234);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(finder->FindPossibleMatch().empty());
    CellsMatchCtrl::Matches matches;
    std::vector<ICellCtrl*> tap{Cell(3, 4)};
    bot.TakeMatchesTo(matches, true, tap);
    ASSERT_EQ(matches.size(), 1u);
  }
  EXPECT_EQ(engine::Random::Value(), expected.Value());

  // The level's own finder does draw from the game stream when a propeller goes off.
  engine::Random::Seed(1234);
  // Seeding again is required because the comparison above has itself drawn a value from the game
  // stream.
  engine::RandomStream untouched(1234);
  CellsMatchCtrl::Matches matches;
  std::vector<ICellCtrl*> tap{Cell(3, 4)};
  finder->TakeMatchesTo(matches, true, tap);
  EXPECT_NE(engine::Random::Value(), untouched.Value());
}

}  // namespace
