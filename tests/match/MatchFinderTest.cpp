// The match finder and the match records it fills.
#include <gtest/gtest.h>

#include "MatchBoard.h"

namespace {

using match_test::MatchTest;
using match_test::PositionsOf;
using match_test::Sorted;

// A board of the given size whose filler never lines up; `marks` put pieces
// at (row, column).
std::vector<std::string> Filled(int rows, int columns, std::vector<std::tuple<int, int, char>> marks) {
  // The letter index is (c + 2 * r) % 5, so a step along a row changes it by 1 and a step up a
  // column by 2: no two neighbours are ever alike. Row 0 reads a b c d e and row 1 reads c d e a
  // b. Any run in a test therefore comes from its marks.
  const char filler[] = {'a', 'b', 'c', 'd', 'e'};
  std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      lines[static_cast<std::size_t>(rows - 1 - r)][static_cast<std::size_t>(c)] = filler[(c + 2 * r) % 5];
  // Marks count rows from the bottom while the text runs from the top, so on five rows a mark in
  // row 0 goes into lines[4]. Marks must lie on the board, as the indices are not checked, and a
  // later mark on the same cell wins.
  for (auto [r, c, ch] : marks) lines[static_cast<std::size_t>(rows - 1 - r)][static_cast<std::size_t>(c)] = ch;
  return lines;
}

class MatchFinder : public MatchTest {
 protected:
  // Asks the finder with the swap flag off and moves no piece first, unlike SwapAndFind, so the
  // board is judged as it was built. The positions are the cells to search from and need not be
  // the whole run.
  CellsMatchCtrl::Matches Cascade(std::vector<GridPosition> positions) {
    std::vector<ICellCtrl*> cells;
    for (auto p : positions) cells.push_back(Cell(p.Row, p.Column));
    CellsMatchCtrl::Matches matches;
    finder->TakeMatchesTo(matches, false, cells);
    return matches;
  }
};

TEST_F(MatchFinder, SwapCompletingARunGivesOneMatchWithTheMovedCell) {
  // Row 0 starts as T T D T, and the swap of the last two makes it T T T D. Both swapped cells are
  // asked, but the D at (0,3) has no D beside it, so one match is expected.
  Board(Filled(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {0, 2, 'D'}, {0, 3, 'T'}}));
  auto matches = SwapAndFind({0, 2}, {0, 3});
  ASSERT_EQ(matches.size(), 1u);
  const auto& m = *matches[0];
  EXPECT_EQ(PositionsOf(m.Sources()), (std::vector<GridPosition>{{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(m.CellCtrlsCount(), 3);
  EXPECT_EQ(m.ShapeType(), ShapeType::Timber);
  EXPECT_EQ(m.SourceMovedCell(), Cell(0, 2));
  EXPECT_FALSE(m.ContainsSpecials());
}

TEST_F(MatchFinder, EachSwappedCellMayCompleteItsOwnRun) {
  // Swapping (1,2) and (2,2) lines up T in row 2 and D in row 1.
  Board(Filled(5, 5, {{2, 0, 'T'}, {2, 1, 'T'}, {2, 2, 'D'}, {1, 0, 'D'}, {1, 1, 'D'}, {1, 2, 'T'}}));
  auto matches = SwapAndFind({1, 2}, {2, 2});
  ASSERT_EQ(matches.size(), 2u);
  // SwapAndFind passes (1,2) first, and after the swap that cell holds D, so the Dirt run is
  // expected at index 0 and the Timber run after it.
  EXPECT_EQ(matches[0]->ShapeType(), ShapeType::Dirt);
  EXPECT_EQ(matches[0]->SourceMovedCell(), Cell(1, 2));
  EXPECT_EQ(matches[1]->ShapeType(), ShapeType::Timber);
}

TEST_F(MatchFinder, CrossingRunThroughTheMiddleJoinsTheMatch) {
  // The row and the column each have three pieces and share (2,2), which must count once: 3 + 3 -
  // 1 = 5 sources.
  Board(Filled(5, 5, {{2, 1, 'T'}, {2, 2, 'T'}, {2, 3, 'T'}, {1, 2, 'T'}, {3, 2, 'T'}}));
  auto matches = Cascade({{2, 2}});
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0]->SourcesCount(), 5);
  EXPECT_EQ(matches[0]->SourceMovedCell(), nullptr);
}

TEST_F(MatchFinder, OnlyTheFirstCrossingRunJoins) {
  // The row run has a column run standing on each end, in columns 1 and 3. The one in column 1
  // joins and adds (3,1) and (4,1); (3,3) and (4,3) stay out, so the match has five sources, not
  // seven.
  Board(Filled(6, 5,
               {{2, 1, 'T'}, {2, 2, 'T'}, {2, 3, 'T'}, {3, 1, 'T'}, {4, 1, 'T'}, {3, 3, 'T'}, {4, 3, 'T'}}));
  auto matches = Cascade({{2, 2}});
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(PositionsOf(matches[0]->Sources()),
            (std::vector<GridPosition>{{2, 1}, {2, 2}, {2, 3}, {3, 1}, {4, 1}}));
}

TEST_F(MatchFinder, VerticalRunIsFoundThroughTheFallback) {
  // The search starts inside the run, so it has to reach down to (0,4) as well as up to (3,4) to
  // count four. Row 1 has no line through (1,4).
  Board(Filled(6, 5, {{0, 4, 'T'}, {1, 4, 'T'}, {2, 4, 'T'}, {3, 4, 'T'}}));
  auto matches = Cascade({{1, 4}});
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0]->SourcesCount(), 4);
}

TEST_F(MatchFinder, MatchBlockedCellOrOtherTypeBreaksTheRun) {
  // Blockers are written top row first too, so the ice in the last line lies on (0,1). It splits
  // three equal pieces into two single ones, while row 2 has just two T before the D.
  Board(Filled(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {0, 2, 'T'}, {2, 0, 'T'}, {2, 1, 'T'}, {2, 2, 'D'}}),
        {".....", ".....", ".....", ".....", ".I..."});
  ASSERT_TRUE(At(0, 1).IsMatchBlocked());
  EXPECT_TRUE(Cascade({{0, 0}, {0, 2}}).empty());
  EXPECT_TRUE(Cascade({{2, 0}, {2, 1}}).empty());
}

TEST_F(MatchFinder, TappedSpecialIsAMatchByItselfOnlyInASwap) {
  Board(Filled(5, 5, {{2, 2, 'F'}}));
  std::vector<ICellCtrl*> tap{Cell(2, 2)};
  CellsMatchCtrl::Matches matches;
  finder->TakeMatchesTo(matches, true, tap);
  ASSERT_EQ(matches.size(), 1u);
  const auto& m = *matches[0];
  EXPECT_EQ(m.ShapeType(), ShapeType::Undefined) << "every cell is a super special";
  EXPECT_EQ(m.SourceSpecials(), std::vector<ICellCtrl*>{Cell(2, 2)});
  // List 0 holds what the special hits: the eight cells around (2,2). With the special itself the
  // match has 9 cells.
  EXPECT_EQ(m.GetAllSpecialChildren(Cell(2, 2))->at(0).size(), 8u);
  EXPECT_EQ(m.CellCtrlsCount(), 9);
  // The same vector is passed again while it still holds the tap's match, so the empty result also
  // shows that the call drops old matches.
  finder->TakeMatchesTo(matches, false, tap);
  EXPECT_TRUE(matches.empty());
}

TEST_F(MatchFinder, SwappedSpecialAfterItsRunShowsTakenCellsAsNullCells) {
  Board(Filled(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {0, 2, 'F'}, {0, 3, 'T'}}));
  auto matches = SwapAndFind({0, 2}, {0, 3});
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0]->SourcesCount(), 3);
  const auto& special = *matches[1];
  const auto& hits = special.GetAllSpecialChildren(Cell(0, 3))->at(0);
  // A null cell still reports its position, so hits are looked up by position and not by pointer.
  // The position asked for must be in the list, because the result of the search is dereferenced
  // without a check.
  auto at = [&](GridPosition p) {
    return *std::find_if(hits.begin(), hits.end(), [&](ICellCtrl* c) { return c->Position() == p; });
  };
  EXPECT_TRUE(at({0, 2})->IsUndefined()) << "taken by the run";
  EXPECT_NE(at({0, 2}), Cell(0, 2));
  EXPECT_EQ(at({1, 3}), Cell(1, 3));
  EXPECT_FALSE(special.CellCtrls().contains(Cell(0, 2)));
}

TEST_F(MatchFinder, TwoPairingSpecialsMakeOneWeddingMatch) {
  Board(Filled(5, 5, {{2, 1, 'h'}, {2, 2, 'v'}}));
  auto matches = SwapAndFind({2, 1}, {2, 2});
  ASSERT_EQ(matches.size(), 1u);
  const auto& m = *matches[0];
  // The swap moved ScotchV to (2,1) and ScotchH to (2,2): the second cell keeps the pairing.
  EXPECT_EQ(m.WeddingType(), ShapeType::ScotchHScotchV);
  EXPECT_EQ(m.SourceMovedCell(), nullptr);
  EXPECT_EQ(m.SourcesCount(), 0);
  EXPECT_TRUE(m.IsWedding(Cell(2, 2)));
  EXPECT_TRUE(m.WeddingChildren().contains(Cell(2, 1)));
  // List 0 is the partner and list 1 the hits: four other cells in column 2 and, without the
  // partner, three in row 2, which makes 7.
  const auto& lists = *m.GetAllSpecialChildren(Cell(2, 2));
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], std::vector<ICellCtrl*>{Cell(2, 1)});
  EXPECT_EQ(lists[1].size(), 7u) << "row and column of (2,2) without the partner";
  EXPECT_FALSE(m.ContainsSpecial(Cell(2, 1))) << "the partner is removed, not chained";
  EXPECT_TRUE(m.CellCtrls().contains(Cell(2, 1)));
}

TEST_F(MatchFinder, ChainThroughSpecialsHitCellsRemovedOnce) {
  Board(Filled(5, 6, {{3, 0, 'h'}, {3, 3, 'F'}}));
  std::vector<ICellCtrl*> tap{Cell(3, 0)};
  CellsMatchCtrl::Matches matches;
  finder->TakeMatchesTo(matches, true, tap);
  ASSERT_EQ(matches.size(), 1u);
  const auto& m = *matches[0];
  EXPECT_EQ(m.ChildSpecials(), std::vector<ICellCtrl*>{Cell(3, 3)});
  const auto& fireworkHits = m.GetAllSpecialChildren(Cell(3, 3))->at(0);
  int nulls = 0;
  // The firework's ring covers rows 2 to 4 and columns 2 to 4, wholly inside this 5 by 6 board, so
  // the null cells counted here can't come from the board's edge.
  for (auto* c : fireworkHits) nulls += c->IsUndefined() ? 1 : 0;
  EXPECT_EQ(nulls, 2) << "(3,2) and (3,4) were taken by the scotch";
  // Row 3 (6 cells) and the firework's ring without the two row cells.
  EXPECT_EQ(m.CellCtrlsCount(), 6 + 6);
}

TEST_F(MatchFinder, SuperSpecialHitsADynamiteAsAPlainCellButDynamiteChainsDynamite) {
  Board(Filled(5, 5, {{4, 0, 'h'}, {4, 3, 'Y'}, {1, 0, 'Y'}, {2, 1, 'Y'}}));
  std::vector<ICellCtrl*> tap{Cell(4, 0)};
  CellsMatchCtrl::Matches matches;
  finder->TakeMatchesTo(matches, true, tap);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_FALSE(matches[0]->ContainsSpecial(Cell(4, 3)));
  EXPECT_TRUE(matches[0]->CellCtrls().contains(Cell(4, 3)));

  // A forced match needs no line: one plain cell is enough. Dynamite (1,0) touches (0,0) and
  // becomes a source; (2,1) touches (1,0) diagonally but not (0,0), so it can come in just as a
  // child.
  std::vector<ICellCtrl*> forced{Cell(0, 0)};
  finder->GenerateMatchTo(matches, CellsMatchType::Boost, forced);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0]->Type(), CellsMatchType::Boost);
  // The forced cell's dynamite neighbour goes off and chains the dynamite it hits.
  EXPECT_EQ(matches[0]->SourceSpecials(), std::vector<ICellCtrl*>{Cell(1, 0)});
  EXPECT_EQ(matches[0]->ChildSpecials(), std::vector<ICellCtrl*>{Cell(2, 1)});
}

TEST_F(MatchFinder, AntibonusNextToTheRunGoesOffUnlessIced) {
  // Both Y pieces lie directly above cells of the run, at (1,1) and (1,2), and differ in the ice
  // on (1,2), so the ice alone decides which goes off.
  Board(Filled(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {0, 2, 'T'}, {1, 1, 'Y'}, {1, 2, 'Y'}}),
        {".....", ".....", ".....", "..I..", "....."});
  auto matches = Cascade({{0, 1}});
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0]->SourceSpecials(), std::vector<ICellCtrl*>{Cell(1, 1)});
}

TEST_F(MatchFinder, ForcedMatchTakesTheCellsInPositionOrder) {
  Board(Filled(5, 5, {}));
  // The two cells are far apart, hold different pieces and are passed in reverse. PositionsOf
  // keeps the order of the sources, so the comparison below checks the order as well as the cells.
  std::vector<ICellCtrl*> cells{Cell(4, 4), Cell(0, 0)};
  CellsMatchCtrl::Matches matches;
  finder->GenerateMatchTo(matches, CellsMatchType::Effect, cells);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0]->Type(), CellsMatchType::Effect);
  EXPECT_EQ(PositionsOf(matches[0]->Sources()), (std::vector<GridPosition>{{0, 0}, {4, 4}}));
}

TEST_F(MatchFinder, NoCellsClearsTheMatches) {
  Board(Filled(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {0, 2, 'T'}}));
  // The vector is filled first, so that the empty result below must come from the call with no
  // cells.
  auto matches = Cascade({{0, 0}});
  ASSERT_EQ(matches.size(), 1u);
  finder->TakeMatchesTo(matches, false, std::span<ICellCtrl* const>{});
  EXPECT_TRUE(matches.empty());
}

// ---- the record itself -------------------------------------------------------------

TEST_F(MatchFinder, RecordDebugTextListsSourcesAndSpecials) {
  Board(Filled(5, 5, {{0, 0, 'T'}, {0, 1, 'T'}, {0, 2, 'T'}}));
  auto matches = Cascade({{0, 0}});
  const auto text = matches[0]->ToString();
  // The text is searched for this tail, so whatever stands before the type is left open. An empty
  // list of specials is written as "no".
  EXPECT_NE(text.find(" type=Timber wedding_type=Undefined sources=(0;0)(0;1)(0;2) source_specials=no "
                      "child_specials=no}"),
            std::string::npos)
      << text;
}

TEST_F(MatchFinder, SpecialChildrenPastTheEndAppendOneList) {
  Board(Filled(5, 5, {{2, 2, 'F'}}));
  std::vector<ICellCtrl*> tap{Cell(2, 2)};
  CellsMatchCtrl::Matches matches;
  finder->TakeMatchesTo(matches, true, tap);
  auto& m = *matches[0];
  // The tap leaves one list, at index 0. Asking for index 1 appends an empty one, and asking again
  // must return that same list, so the size stays at 2. A cell that is no special of the match
  // gets null.
  auto* second = m.GetSpecialChildren(Cell(2, 2), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->empty());
  EXPECT_EQ(m.GetSpecialChildren(Cell(2, 2), 1), second);
  EXPECT_EQ(m.GetAllSpecialChildren(Cell(2, 2))->size(), 2u);
  EXPECT_EQ(m.GetSpecialChildren(Cell(0, 0), 0), nullptr);
  // Groups are read from the cells as they are now.
  EXPECT_TRUE(m.ContainsSpecial(ShapeGroup::Super));
  // The match is not touched here, just the piece on the board. The answer changes because the
  // match keeps the cell and not a copy of its group.
  ctrl->Model().PutShape(2, 2, ShapeType::Timber);
  EXPECT_FALSE(m.ContainsSpecial(ShapeGroup::Super));
}

TEST(CellsMatchWedding, TooFewCellsNeverReadPastTheList) {
  CellCtrl::CellCtrlNull a({0, 0});
  std::vector<ICellCtrl*> none;
  std::vector<ICellCtrl*> one{&a};
  EXPECT_EQ(CellsMatch::DefineWeddingCellCtrl(none), nullptr);
  EXPECT_EQ(CellsMatch::DefineWeddingCellCtrl(one), &a);
  CellsMatch m;
  // The wedding type is set before the cells are added, as the queue entry takes its type from it:
  // the null cell holds no firework, yet is queued as FireworkFirework. With an empty list nothing
  // is queued.
  m.SetWeddingType(ShapeType::FireworkFirework);
  m.AddMatchCellCtrls(none);
  EXPECT_TRUE(m.SpecialsQueue().empty());
  m.AddMatchCellCtrls(one);
  ASSERT_EQ(m.SpecialsQueue().size(), 1u);
  EXPECT_EQ(m.SpecialsQueue()[0].ShapeType, ShapeType::FireworkFirework);
}

TEST(CellsMatchQueue, RemovesTheFirstEntryOfACell) {
  CellCtrl::CellCtrlNull a({0, 0}), b({0, 1});
  CellsMatch m;
  m.EnqueueSpecial(&a, ShapeType::Firework, true);
  m.EnqueueSpecial(&b, ShapeType::Firework, true);
  // The cell a is queued twice with different types, so the queue shows which entry goes. Removing
  // a once leaves b and then the Propeller entry, and a still counts as enqueued.
  m.EnqueueSpecial(&a, ShapeType::Propeller, false);
  EXPECT_TRUE(m.TryRemoveSpecialFromQueue(&a));
  ASSERT_EQ(m.SpecialsQueue().size(), 2u);
  EXPECT_EQ(m.SpecialsQueue()[0].CellCtrl, &b);
  EXPECT_EQ(m.SpecialsQueue()[1].ShapeType, ShapeType::Propeller);
  EXPECT_TRUE(m.IsSpecialEnqueued(&a));
  EXPECT_FALSE(m.TryRemoveSpecialFromQueue(nullptr));
}

}  // namespace
