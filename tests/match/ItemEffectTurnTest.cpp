// Item-effect turns on fixture boards in the level scene: the effect's work
// is done by the test (as the board item effect does it), then its recognizer
// plays one turn.

#include <gtest/gtest.h>

#include "board/effects/IceCtrl.h"
#include "match/ItemEffectRecognizers.h"
#include "ItemTurnBoard.h"

namespace {

using namespace scene_test;

// No line of three anywhere, one move ((0,2) with (0,3)); a monster at (1,1).
const std::vector<std::string> kBoard{"DSDW",
                                      "SMSW",
                                      "TTDT"};

// The match and settle checks are the item turns' own (ItemTurnBoard.h).
class ItemEffectTurn : public turns_test::ItemTurnTest {
 protected:
  // The ice is a goal, so the level shows what it hears of removed ice.
  void Play(const std::vector<std::string>& blockers = {}) {
    BoardLevel board;
    board.Pieces = kBoard;
    board.Blockers = blockers;
    board.Goals.push_back({ShapeType::Ice, 10});
    PlayLevel(std::move(board));
    EXPECT_FALSE(level->MatchCtrl().FindPossibleMatch().empty()) << "the level would change a board without a move";
  }

  template <typename R>
  std::unique_ptr<R> Make() {
    return std::make_unique<R>(*ctrl, level->MatchCtrl());
  }
};

TEST_F(ItemEffectTurn, WithoutProcessFunctionTheCellsCollapseAsOneEffectMatch) {
  Play();
  auto r = Make<EffectProcessShapeRecognizer>();
  r->SetCellCtrls(std::vector<ICellCtrl*>{Cell(0, 0), Cell(2, 3)});
  starter->SetRecognizer(*r);
  Step();  // initial state: the turn begins at once
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Hits);
  Step();  // hits state: highlighted, processing starts
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Process);
  EXPECT_EQ(view->Highlights, 2);
  const auto made = FirstMatchOf(*r);
  EXPECT_EQ(made.Count, 1u);
  EXPECT_EQ(made.Type, CellsMatchType::Effect);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{0, 0}, {2, 3}}));
  RunTurn();
  EXPECT_GE(recorder->ShapesCollapsed, 2);
  EXPECT_EQ(view->Unhighlights, 2);
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(ItemEffectTurn, AProcessFunctionThatAnswersFalseMakesNoMatch) {
  Play();
  const auto before = Picture();
  auto r = Make<EffectProcessShapeRecognizer>();
  std::vector<GridPosition> handed;
  r->SetMethods(
      [&](const auto& cells, CellsMatchCtrl&, CellsMatchCtrl::Matches&) {
        handed = match_test::PositionsOf(cells);
        return false;
      },
      nullptr);
  r->SetCellCtrl(*Cell(1, 2));
  starter->SetRecognizer(*r);
  RunTurn();
  EXPECT_EQ(handed, (std::vector<GridPosition>{{1, 2}}));
  EXPECT_EQ(recorder->ShapesCollapsed, 0);
  EXPECT_EQ(Picture(), before);
  ExpectNoMoveSpentAndBackToSwap();
}

// The process function, then the prematch routine (the match is not made
// yet), then the match; the after-turn action runs once the turn has ended.
TEST_F(ItemEffectTurn, PrematchRunsAfterTheProcessFunctionAndBeforeTheMatch) {
  Play();
  auto r = Make<EffectProcessShapeRecognizer>();
  std::vector<std::string> order;
  r->SetMethods(
      [&](const auto&, CellsMatchCtrl&, CellsMatchCtrl::Matches&) {
        order.push_back("process");
        return true;
      },
      [&] { order.push_back(r->Matches().empty() ? "after turn" : "matches not cleared yet"); });
  r->PrematchFunc = [&](const auto& cells, const auto& all, CellsMatchCtrl::Matches& m) -> engine::Routine {
    order.push_back("prematch " + std::to_string(cells.size()) + "/" + std::to_string(all.size()) +
                    (m.empty() ? " no match yet" : " match already"));
    co_await engine::WaitForSeconds(0.1f);
    order.push_back("prematch done");
  };
  r->HighlightRequired = false;
  r->SetCellCtrls(std::vector<ICellCtrl*>{Cell(1, 1)});
  r->SetAllCellCtrl({Cell(1, 1), Cell(0, 0)});
  starter->SetRecognizer(*r);
  EXPECT_EQ(FirstMatchOf(*r).Cells, (std::vector<GridPosition>{{1, 1}}));
  RunTurn();
  EXPECT_EQ(order, (std::vector<std::string>{"process", "prematch 1/2 no match yet", "prematch done", "after turn"}));
  ExpectNoMoveSpentAndBackToSwap();
}

// Without the highlight nothing is marked and the processing does not wait.
class ItemEffectHighlight : public ItemEffectTurn, public ::testing::WithParamInterface<bool> {};

TEST_P(ItemEffectHighlight, MarksAndWaitsOnlyWhenRequired) {
  const bool highlight = GetParam();
  Play();
  auto r = Make<EffectProcessShapeRecognizer>();
  float processedAfter = -1.0f;
  const float startedAt = engine::Time::ScaledTime();
  r->SetMethods(
      [&](const auto&, CellsMatchCtrl&, CellsMatchCtrl::Matches&) {
        processedAfter = engine::Time::ScaledTime() - startedAt;
        return false;
      },
      nullptr);
  r->HighlightRequired = highlight;
  r->SetCellCtrl(*Cell(0, 0));
  starter->SetRecognizer(*r);
  RunTurn();
  EXPECT_EQ(view->Highlights, highlight ? 1 : 0);
  EXPECT_EQ(view->Unhighlights, highlight ? 1 : 0);
  if (highlight)
    EXPECT_GE(processedAfter, r->HighlightDuration());
  else
    EXPECT_LT(processedAfter, r->HighlightDuration());
}

INSTANTIATE_TEST_SUITE_P(Both, ItemEffectHighlight, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Highlighted" : "Plain"; });

// An effect that found no cell: nothing to collapse, the turn refills and ends.
TEST_F(ItemEffectTurn, NoCellsMakeNoEmptyMatch) {
  Play();
  auto r = Make<EffectProcessShapeRecognizer>();
  r->SetCellCtrls(std::vector<ICellCtrl*>{});
  starter->SetRecognizer(*r);
  RunTurn();
  EXPECT_EQ(recorder->ShapesCollapsed, 0);
  EXPECT_EQ(TurnsEnded(), 1);
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(ItemEffectTurn, OneDynamiteBlowsUpItsMonster) {
  Play();
  auto r = Make<EffectDynamiteOneRecognizer>();
  r->SetMonsterCellCtrl(*Cell(1, 1));
  EXPECT_FLOAT_EQ(r->GetPositionMonster().x, 1.0f);
  EXPECT_FLOAT_EQ(r->GetPositionMonster().y, 1.0f);
  starter->SetRecognizer(*r);
  const auto made = FirstMatchOf(*r);
  EXPECT_EQ(made.Type, CellsMatchType::Effect);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{1, 1}}));
  RunTurn();
  EXPECT_EQ(view->Highlights, 1);
  EXPECT_EQ(view->Unhighlights, 1);
  const std::vector<ShapeType> monster{ShapeType::Monster};
  EXPECT_TRUE(ctrl->Model().FindFirstCellCtrl(monster)->IsUndefined()) << "a monster is left";
  ExpectNoMoveSpentAndBackToSwap();
}

// The effect weakens every ice by one level itself; its turn refills and only
// after it the broken ice leaves the board's blocker lists.
TEST_F(ItemEffectTurn, BreakAllIceTurnRefillsThenRemovesTheBrokenIce) {
  Play({"I..H",
        "....",
        "...."});
  for (auto* effect : ctrl->GetEffects(CellEffectType::Ice)) static_cast<IceCtrl*>(effect)->DecBlock();
  auto r = Make<EffectBreakAllIceRecognizer>();
  starter->SetRecognizer(*r);
  Step(2);
  ASSERT_TRUE(starter->IsProcess());
  EXPECT_EQ(ctrl->GetEffects(CellEffectType::Ice).size(), 2u) << "removed before the turn ended";
  RunTurn();
  ASSERT_EQ(ctrl->GetEffects(CellEffectType::Ice).size(), 1u);
  auto* left = static_cast<IceCtrl*>(*ctrl->GetEffects(CellEffectType::Ice).begin());
  EXPECT_EQ(left->OwnerCellCtrl().Position(), (GridPosition{2, 0}));
  EXPECT_EQ(left->State(), IceState::HalfBroken);
  EXPECT_EQ(level->GetRequiredResource().at(ShapeType::Ice), 9) << "the broken one reported to the level";
  EXPECT_FALSE(At(2, 3).AnyEffectStackContains(CellEffectType::Ice));
  EXPECT_EQ(recorder->ShapesCollapsed, 0);
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(ItemEffectTurn, CommonTurnWaitsAndRefills) {
  Play();
  const auto before = Picture();
  auto r = Make<EffectCommonRecognizer>();
  const float startedAt = engine::Time::ScaledTime();
  starter->SetRecognizer(*r);
  RunTurn();
  EXPECT_GE(engine::Time::ScaledTime() - startedAt, r->HighlightDuration());
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(TurnsEnded(), 1);
  ExpectNoMoveSpentAndBackToSwap();
}

}  // namespace
