// The pairing table and what every special's selector hits.
#include <gtest/gtest.h>

#include <optional>

#include "match/ISelectChecker.h"
#include "match/VGrid.h"
#include "MatchBoard.h"

namespace {

using match_test::MatchTest;
using match_test::PositionsOf;
using ST = ShapeType;

using match_test::Plain;

// ---- pairing ----------------------------------------------------------------------

struct WeddingCase {
  // The combined type is Undefined when the two pieces do not pair.
  ST first, second, combined;
};

// Builds the test name from both types, such as ScotchH_RailsV. A pair listed twice would give the
// same name twice, which googletest rejects.
std::string WeddingName(const ::testing::TestParamInfo<WeddingCase>& info) {
  return std::string(framework::EnumToString(info.param.first)) + "_" +
         std::string(framework::EnumToString(info.param.second));
}

class Wedding : public MatchTest, public ::testing::WithParamInterface<WeddingCase> {};

// The two pieces are put side by side and looked up three times: both ways round, and as a list
// with the second piece first. All three use one board, so a lookup must leave the pieces as they
// are.
TEST_P(Wedding, PairsInBothOrders) {
  const auto& c = GetParam();
  Board(Plain(3, 3));
  ctrl->Model().PutShape(1, 0, c.first);
  ctrl->Model().PutShape(1, 1, c.second);
  EXPECT_EQ(finder->TryApplySpecialWedding(At(1, 0), At(1, 1)), c.combined);
  EXPECT_EQ(finder->TryApplySpecialWedding(At(1, 1), At(1, 0)), c.combined);
  std::vector<ICellCtrl*> cells{Cell(1, 1), Cell(1, 0)};
  EXPECT_EQ(finder->TryApplySpecialWedding(cells), c.combined);
}

// Each pair appears once, since the test itself swaps the order. Two scotches give ScotchHScotchV
// and two rails give RailsHRailsV whatever their directions, but a scotch with a rails keeps both
// directions, which makes four separate results. Dynamite pairs with neither Firework nor itself,
// and a special does not pair with a plain piece.
INSTANTIATE_TEST_SUITE_P(
    Table, Wedding,
    ::testing::Values(WeddingCase{ST::ScotchH, ST::ScotchH, ST::ScotchHScotchV},
                      WeddingCase{ST::ScotchH, ST::ScotchV, ST::ScotchHScotchV},
                      WeddingCase{ST::ScotchH, ST::RailsH, ST::ScotchHRailsH},
                      WeddingCase{ST::ScotchH, ST::RailsV, ST::ScotchHRailsV},
                      WeddingCase{ST::ScotchV, ST::RailsH, ST::ScotchVRailsH},
                      WeddingCase{ST::ScotchV, ST::RailsV, ST::ScotchVRailsV},
                      WeddingCase{ST::ScotchH, ST::Propeller, ST::ScotchHPropeller},
                      WeddingCase{ST::ScotchH, ST::Firework, ST::ScotchHFirework},
                      WeddingCase{ST::ScotchV, ST::ScotchV, ST::ScotchHScotchV},
                      WeddingCase{ST::ScotchV, ST::Propeller, ST::ScotchVPropeller},
                      WeddingCase{ST::ScotchV, ST::Firework, ST::ScotchVFirework},
                      WeddingCase{ST::RailsH, ST::RailsH, ST::RailsHRailsV},
                      WeddingCase{ST::RailsH, ST::RailsV, ST::RailsHRailsV},
                      WeddingCase{ST::RailsH, ST::Propeller, ST::RailsHPropeller},
                      WeddingCase{ST::RailsH, ST::Firework, ST::RailsHFirework},
                      WeddingCase{ST::RailsV, ST::RailsV, ST::RailsHRailsV},
                      WeddingCase{ST::RailsV, ST::Propeller, ST::RailsVPropeller},
                      WeddingCase{ST::RailsV, ST::Firework, ST::RailsVFirework},
                      WeddingCase{ST::Propeller, ST::Propeller, ST::PropellerPropeller},
                      WeddingCase{ST::Propeller, ST::Firework, ST::PropellerFirework},
                      WeddingCase{ST::Firework, ST::Firework, ST::FireworkFirework},
                      // No pairing.
                      WeddingCase{ST::Dynamite, ST::Firework, ST::Undefined},
                      WeddingCase{ST::Dynamite, ST::Dynamite, ST::Undefined},
                      WeddingCase{ST::ScotchH, ST::Lego, ST::Undefined}),
    WeddingName);

// Two fireworks do pair in the table above, so only the diagonal position can cause the refusal
// here.
TEST_F(MatchTest, SpecialsTouchingAtACornerDoNotPair) {
  Board(Plain(3, 3));
  ctrl->Model().PutShape(0, 0, ST::Firework);
  ctrl->Model().PutShape(1, 1, ST::Firework);
  EXPECT_EQ(finder->TryApplySpecialWedding(At(0, 0), At(1, 1)), ST::Undefined);
  std::vector<ICellCtrl*> three{Cell(0, 0), Cell(1, 1), Cell(2, 2)};
  EXPECT_EQ(finder->TryApplySpecialWedding(three), ST::Undefined);
}

// ---- hit lists ----------------------------------------------------------------------

struct SelectorCase {
  // One selector call with its expected result. The cell s is where the special goes off, and
  // partner is the other piece of a pairing, empty for a single special. The length of listSizes
  // is also checked, as the number of hit lists.
  std::string name;
  ST type;
  GridPosition s;
  std::optional<GridPosition> partner;
  std::vector<int> listSizes;  // -1: not checked (depends on the random profit cell)
};

// Calls a selector directly, without a match around it, so that the hit lists can be checked on
// their own.
class Selector : public MatchTest, public ::testing::WithParamInterface<SelectorCase> {
 protected:
  CellsMatch::HitLists Select(ST type, GridPosition s, std::optional<GridPosition> partner) {
    // The selector gets one list to begin with. A single special puts its first hits there; for a
    // pairing it already holds the partner, and the further hits go into new lists behind it.
    CellsMatch::HitLists lists(1);
    if (partner) lists[0].push_back(Cell(partner->Row, partner->Column));
    // The cell itself counts as examined from the start. The partner is not added, so leaving it
    // out of the later lists is the selector's own job.
    CellSet examined{Cell(s.Row, s.Column)};
    auto* selector = finder->SelectorOf(type);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the if below avoids the null call.
    EXPECT_NE(selector, nullptr);
    if (selector) selector->PutChildren(CellsMatchSpecialData{Cell(s.Row, s.Column), type, true}, lists, examined);
    return lists;
  }
};

TEST_P(Selector, HitListSizes) {
  const auto& c = GetParam();
  Board(Plain(7, 7));
  const auto lists = Select(c.type, c.s, c.partner);
  // This must stop the test when it fails, because the loop uses the index of lists to read
  // listSizes.
  ASSERT_EQ(lists.size(), c.listSizes.size());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (c.listSizes[i] >= 0) {
      EXPECT_EQ(static_cast<int>(lists[i].size()), c.listSizes[i]) << "list " << i;
    }
    // List 0 of a rails-firework pairing holds S on purpose.
    for (auto* cell : lists[i])
      if (i > 0 && !cell->IsUndefined()) {
        // Null cells are left out of this check, because a propeller that finds no target adds one
        // that carries its own position.
        EXPECT_NE(cell->Position(), c.s) << "list " << i;
      }
  }
}

// On a 7x7 board, row and column through (3,3) have 13 cells; without the cell itself and the
// partner at (3,4), 11 remain, as ScotchHScotchVCentre expects. A propeller lists its side
// neighbours first, four in the centre and two in a corner, then its one target. In
// ScotchHPropellerCentre the partner is one of the four, so three are left, and the size of the
// last list depends on where the propeller lands.
INSTANTIATE_TEST_SUITE_P(
    Table, Selector,
    ::testing::Values(
        SelectorCase{"FireworkCentre", ST::Firework, {3, 3}, {}, {8}},
        SelectorCase{"FireworkEdge", ST::Firework, {0, 3}, {}, {5}},
        SelectorCase{"FireworkCorner", ST::Firework, {0, 0}, {}, {3}},
        SelectorCase{"DynamiteCorner", ST::Dynamite, {6, 6}, {}, {3}},
        SelectorCase{"ScotchHCentre", ST::ScotchH, {3, 3}, {}, {6}},
        SelectorCase{"ScotchVCorner", ST::ScotchV, {0, 6}, {}, {6}},
        SelectorCase{"RailsHCentre", ST::RailsH, {3, 3}, {}, {12}},
        SelectorCase{"RailsHTopRow", ST::RailsH, {6, 3}, {}, {6}},
        SelectorCase{"RailsVCorner", ST::RailsV, {0, 0}, {}, {6}},
        SelectorCase{"PropellerCentre", ST::Propeller, {3, 3}, {}, {4, 1}},
        SelectorCase{"PropellerCorner", ST::Propeller, {0, 0}, {}, {2, 1}},
        SelectorCase{"ScotchHScotchVCentre", ST::ScotchHScotchV, {3, 3}, {{3, 4}}, {1, 11}},
        SelectorCase{"ScotchHRailsHCentre", ST::ScotchHRailsH, {3, 3}, {{3, 4}}, {1, 5, 14}},
        SelectorCase{"ScotchHRailsVEdge", ST::ScotchHRailsV, {0, 3}, {{0, 4}}, {1, 5, 14}},
        SelectorCase{"ScotchVRailsHCentre", ST::ScotchVRailsH, {3, 3}, {{4, 3}}, {1, 5, 15}},
        SelectorCase{"ScotchVRailsVCorner", ST::ScotchVRailsV, {0, 0}, {{1, 0}}, {1, 5, 7}},
        SelectorCase{"ScotchHPropellerCentre", ST::ScotchHPropeller, {3, 3}, {{3, 4}}, {1, 3, 1, -1}},
        SelectorCase{"ScotchVFireworkCentre", ST::ScotchVFirework, {3, 3}, {{3, 4}}, {1, 11, 2}},
        SelectorCase{"RailsHRailsVCentre", ST::RailsHRailsV, {3, 3}, {{3, 4}}, {1, 20}},
        SelectorCase{"RailsHPropellerCentre", ST::RailsHPropeller, {3, 3}, {{3, 4}}, {1, 3, 12, 1, -1}},
        SelectorCase{"RailsVPropellerEdge", ST::RailsVPropeller, {3, 0}, {{3, 1}}, {1, 2, 6, 1, -1}},
        SelectorCase{"RailsHFireworkCentre", ST::RailsHFirework, {3, 3}, {{3, 4}}, {2, 9, 8}},
        SelectorCase{"RailsVFireworkCorner", ST::RailsVFirework, {0, 0}, {{0, 1}}, {2, 3, 5}},
        SelectorCase{"PropellerPropellerCorner", ST::PropellerPropeller, {0, 0}, {{0, 1}}, {1, 1, 1, -1}},
        SelectorCase{"PropellerFireworkCentre", ST::PropellerFirework, {3, 3}, {{3, 4}}, {1, 11, 1}},
        SelectorCase{"FireworkFireworkCentre", ST::FireworkFirework, {3, 3}, {{3, 4}}, {1, 19}},
        SelectorCase{"FireworkFireworkCorner", ST::FireworkFirework, {0, 0}, {{0, 1}}, {1, 6}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Selector, CornerFireworkAndEdgeScotchListInWalkOrder) {
  Board(Plain(7, 7));
  // The order counts, not just the cells. Row 1 is above row 0, so the walk starts above the
  // firework and goes round clockwise; the places outside the board are skipped without breaking
  // the order.
  EXPECT_EQ(PositionsOf(Select(ST::Firework, {0, 0}, {})[0]),
            (std::vector<GridPosition>{{1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(PositionsOf(Select(ST::ScotchH, {3, 0}, {})[0]),
            (std::vector<GridPosition>{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}));
  const auto rails = PositionsOf(Select(ST::RailsH, {6, 3}, {})[0]);
  EXPECT_EQ(std::count(rails.begin(), rails.end(), GridPosition{5, 3}), 0) << "not the cell right below";
}

TEST_F(Selector, RailsFireworkListsItsOwnCellAfterThePartner) {
  Board(Plain(7, 7));
  const auto lists = Select(ST::RailsHFirework, {3, 3}, GridPosition{3, 4});
  // The helper puts the partner in before the call, and the selector then appends its own cell
  // behind it.
  EXPECT_EQ(PositionsOf(lists[0]), (std::vector<GridPosition>{{3, 4}, {3, 3}}));
}

TEST_F(Selector, PropellerOnASmallBoardTakesTheOnlyFreeCell) {
  // The neighbours (1,0) and (0,1) go into the first list, so (1,1) is the only target left and
  // the random choice cannot change the result.
  Board(Plain(2, 2));
  const auto lists = Select(ST::Propeller, {0, 0}, {});
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1], std::vector<ICellCtrl*>{Cell(1, 1)});
}

TEST_F(Selector, PropellerWithoutCandidatesGetsANullCellAtItsOwnPosition) {
  Board(Plain(2, 2));
  CellsMatch::HitLists lists(1);
  // With every cell marked as examined there is nothing to aim at. The helper marks only the
  // special's own cell, so the selector is called directly here.
  CellSet examined{Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1)};
  finder->SelectorOf(ST::Propeller)
      ->PutChildren(CellsMatchSpecialData{Cell(0, 0), ST::Propeller, true}, lists, examined);
  ASSERT_EQ(lists.size(), 2u);
  // A target list is never left empty in this case: it gets a null cell, recognised by
  // IsUndefined, that still has a usable position.
  ASSERT_EQ(lists[1].size(), 1u);
  EXPECT_TRUE(lists[1][0]->IsUndefined());
  EXPECT_EQ(lists[1][0]->Position(), (GridPosition{0, 0}));
}

// Proposes a fixed cell for the goals; no builders.
class ProposingChecker final : public ISelectChecker {
 public:
  // Null means no proposal. Tests change it between calls, and the finder sees the new value
  // because it asks this same object each time.
  ICellCtrl* proposal = nullptr;
  ICellCtrl* TrySelectForBuilders(const std::vector<ICellCtrl*>&) override { return nullptr; }
  // Together with the null answer for builders this leaves the proposal below as the only wish the
  // checker expresses.
  bool CanCollectRequired(ShapeType) override { return false; }
  ICellCtrl* TrySelectProfitCellForRequiredResource(const std::vector<ICellCtrl*>&,
                                                     const std::vector<std::vector<ICellCtrl*>>&) override {
    return proposal;
  }
};

TEST_F(Selector, ProposedSnowmanIsNotTakenTheIcedCellIs) {
  // The first string is the top row: the X is at (2,2), the ice covers (2,0) and the propeller p
  // is at (0,0).
  Board({"abX", "dea", "pcb"}, {"I..", "...", "..."});
  ProposingChecker checker;
  checker.proposal = Cell(2, 2);
  // Makes sure that the letter X really gives a Snowman; with another piece the test would no
  // longer show that the proposal is refused because of its type.
  ASSERT_EQ(checker.proposal->ShapeType(), ST::Snowman);
  finder->SetChecker(&checker);
  const auto lists = Select(ST::Propeller, {0, 0}, {});
  // The refused proposal does not end the search: the selector goes on to choose for itself and
  // takes the iced cell.
  EXPECT_EQ(lists[1], std::vector<ICellCtrl*>{Cell(2, 0)});
  // A proposal the selector can accept is taken even though the iced cell is still there, so the
  // checker's wish comes before the selector's own choice.
  checker.proposal = Cell(1, 1);
  EXPECT_EQ(Select(ST::Propeller, {0, 0}, {})[1], std::vector<ICellCtrl*>{Cell(1, 1)});
}

// The fortune points one finder at its virtual board at every refill: the
// selectors then hit that board's cells and ask the new checker.
TEST_F(Selector, AFinderInitialisedAgainHitsTheNewBoardAndAsksTheNewChecker) {
  Board({"abX", "dea", "pcb"}, {"I..", "...", "..."});
  VGrid copy;
  // Init comes before Fill: the copy has to be set up from the model before it takes over the
  // pieces.
  copy.Init(ctrl->Model());
  copy.Fill(ctrl->Model());
  finder->Init(&copy, nullptr);
  CellsMatch::HitLists lists(1);
  // The special's cell must come from the copy too. The Select helper takes its cells from the
  // real board, so it cannot be used for this step.
  CellSet examined{copy.Get(1, 0)};
  finder->SelectorOf(ST::ScotchH)->PutChildren(CellsMatchSpecialData{copy.Get(1, 0), ST::ScotchH, true}, lists,
                                               examined);
  // Compares pointers and not positions: the same cells of the real board have equal positions, so
  // a selector still bound to that board would otherwise go unnoticed.
  EXPECT_EQ(lists[0], (std::vector<ICellCtrl*>{copy.Get(1, 1), copy.Get(1, 2)}));

  ProposingChecker checker;
  checker.proposal = Cell(1, 1);
  // Switches back to the real board and brings in a checker at the same time. The propeller below
  // shows that the checker is asked, and the scotch shows that the hits are cells of the real
  // board again.
  finder->Init(&ctrl->Model(), &checker);
  EXPECT_EQ(Select(ST::Propeller, {0, 0}, {})[1], std::vector<ICellCtrl*>{Cell(1, 1)});
  EXPECT_EQ(Select(ST::ScotchH, {1, 0}, {})[0], (std::vector<ICellCtrl*>{Cell(1, 1), Cell(1, 2)}));
}

}  // namespace
