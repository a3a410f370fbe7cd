// The board controller's pieces, queries and turn events.

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "BoardText.h"
#include "board/effects/MonsterCtrl.h"
#include "match/SuperMatchRecognizers.h"

namespace {

using namespace board_test;

// Adds nothing to BoardTest. It gives these tests a suite name of their own and is the base of the
// parameterised fixture further down.
class GridCtrlPieces : public BoardTest {};

// The K is in the top line of the picture, so it stands at (2, 0), and the pop record makes the
// generator count it: the count starts at 1. Disabling the cell has to lower that count as an
// ordinary removal does, from 1 to 0. The repeated call must leave it at 0, or one piece would be
// subtracted twice.
TEST_F(GridCtrlPieces, DisablingACellRemovesItsPieceThroughTheNormalRemoval) {
  auto p = PartFromText({"K..", "...", "..."});
  content::GroupPopData crystals;
  content::TypePopData record;
  record.Type = ShapeType::Crystal;
  record.MaxCount = 5;
  crystals.TypeToTypePopData[ShapeType::Crystal] = record;
  crystals.MaxTotalCount = 5;
  p.GroupToGroupPopData[ShapeGroup::Crystal] = crystals;
  Build(std::move(p));
  auto& pop = *ctrl->ShapeGenerator().PopCtrlOf(ShapeGroup::Crystal);
  ASSERT_EQ(pop.GetCount(ShapeType::Crystal), 1);
  ctrl->SetCellEnabled(2, 0, false);
  EXPECT_EQ(pop.GetCount(ShapeType::Crystal), 0);
  EXPECT_FALSE(At(2, 0).ContainsShapeView());
  EXPECT_EQ(view->CellView(At(2, 0)).Tiles, 0);
  ctrl->SetCellEnabled(2, 0, false);
  EXPECT_EQ(pop.GetCount(ShapeType::Crystal), 0) << "a second disabling does nothing";
  ctrl->SetCellEnabled(2, 0, true);
  EXPECT_FALSE(At(2, 0).IsBlocked());
  EXPECT_EQ(view->CellView(At(2, 0)).Tiles, 1);
  Run(ctrl->Refill());
  EXPECT_FALSE(At(2, 0).IsEmpty()) << "the re-enabled cell takes a piece again";
}

// ReplaceShape changes model and view together and leaves the captor's hold on the cell.
// ReplaceShapeModel drops the old piece's effects but touches the model only, so afterwards the
// two disagree until the caller brings the view into line.
TEST_F(GridCtrlPieces, ReplaceKeepsThePieceAndItsCaptorsReplaceModelEmptiesFirst) {
  Build({"...", "M..", "..."});
  ctrl->OnStep(true);  // faces Left: nothing
  ctrl->OnStep(true);  // faces Bottom: grabs (0,0)
  auto& grabbed = At(0, 0);
  ASSERT_TRUE(grabbed.IsCapturedBy(CellEffectType::Monster));
  ctrl->ReplaceShape(grabbed, ShapeType::Firework);
  EXPECT_EQ(grabbed.ShapeType(), ShapeType::Firework);
  EXPECT_TRUE(grabbed.IsCapturedBy(CellEffectType::Monster));
  EXPECT_EQ(grabbed.ShapeView()->Type(), ShapeType::Firework);

  auto& monsterCell = At(1, 0);
  // Kept to compare by address: after the model-only replacement the cell must still hold this
  // very view object.
  auto* viewBefore = monsterCell.ShapeView();
  ctrl->ReplaceShapeModel(monsterCell, ShapeType::Timber);
  EXPECT_EQ(monsterCell.ShapeType(), ShapeType::Timber);
  EXPECT_FALSE(monsterCell.ShapeEffectStack().Contains(CellEffectType::Monster)) << "its blockers heard the removal";
  EXPECT_EQ(monsterCell.ShapeView(), viewBefore) << "the view is left as it was";
}

// With true as the second argument of OnMatchCollapsing no spawn is stored for the match.
// BlowUpSpawnDatas then answers null, and OnMatchCollapsed has nothing to place or to report to
// the observer.
TEST_F(GridCtrlPieces, KingLevelsStoreNoSpawnAndCollapsesReportCounts) {
  Build({"...", "...", "..."});
  auto match = MatchOf({&At(0, 0), &At(0, 1), &At(0, 2)});
  ctrl->OnMatchCollapsing(*match, true);
  EXPECT_EQ(ctrl->BlowUpSpawnDatas(*match), nullptr);
  ctrl->OnMatchCollapsed(*match);
  EXPECT_EQ(observer.spawnings, 0);
  ctrl->OnTurnMatchesProcessed(true);
}

// A board built as the level builds it earns specials without anything added:
// the generator is made with its seven patterns, in their order, and a row of
// four leaves a ScotchV on its second cell.
TEST_F(GridCtrlPieces, ABoardBuiltAsTheLevelBuildsItMakesAScotchFromARowOfFour) {
  Build({"TDSW", "WDSD", "TTTT"});
  const auto& recognizers = ctrl->ShapeGenerator().SuperMatchRecognizers();
  const std::vector<std::type_index> order{typeid(FireworkXMatchRecognizer), typeid(FireworkTMatchRecognizer),
                                           typeid(PropellerLMatchRecognizer), typeid(RailsHMatchRecognizer),
                                           typeid(RailsVMatchRecognizer),     typeid(ScotchHMatchRecognizer),
                                           typeid(ScotchVMatchRecognizer)};
  ASSERT_EQ(recognizers.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // typeid names the derived class only when it is given the object itself; applied to the
    // pointer it would give the pointer's type for each entry.
    const ISuperMatchRecognizer& recognizer = *recognizers[i];
    EXPECT_EQ(std::type_index(typeid(recognizer)), order[i]) << i;
  }
  auto match = MatchOf({&At(0, 0), &At(0, 1), &At(0, 2), &At(0, 3)});
  ctrl->OnMatchCollapsing(*match, false);
  const auto* spawns = ctrl->BlowUpSpawnDatas(*match);
  ASSERT_NE(spawns, nullptr) << "four in a row make a special";
  ASSERT_EQ(spawns->size(), 1u);
  EXPECT_EQ(spawns->front().Type, ShapeType::ScotchV);
  // The four pieces leave between the two collapse calls, view before model, so the special
  // arrives on an emptied cell. OnMatchCollapsed is what places it: the count of spawnings reaches
  // 1 and (0, 1) holds the ScotchV.
  for (int c = 0; c < 4; ++c) {
    view->DetachShape(At(0, c), false, true);
    ctrl->RemoveShape(At(0, c));
  }
  ctrl->OnMatchCollapsed(*match);
  EXPECT_EQ(observer.spawnings, 1);
  EXPECT_EQ(At(0, 1).ShapeType(), ShapeType::ScotchV);
  ctrl->OnTurnMatchesProcessed(true);
}

// The spawns wait keyed by the match's address, and a freed match's address
// goes to a later match of the same turn often (depending on the allocator):
// the later match spawns only its own special, once. The first match may
// also be freed while its collapse runs (its turn died, say), its special
// still waiting: the next match at its address starts without it.
struct ReusedAddressCase {
  const char* name;
  // Whether OnMatchCollapsed runs for the first match before that match is destroyed.
  bool firstCollapsed;
  // Spawnings expected both before and after the second match, which must add none: 1 if the first
  // match collapsed, 0 if its special was still waiting.
  int spawnings;
};

class MatchAtAFreedAddress : public GridCtrlPieces, public ::testing::WithParamInterface<ReusedAddressCase> {};

TEST_P(MatchAtAFreedAddress, SpawnsOnlyItsOwn) {
  const ReusedAddressCase& c = GetParam();
  Build({"TDSW", "WWWD", "TTTT"});
  auto match = MatchOf({&At(0, 0), &At(0, 1), &At(0, 2), &At(0, 3)});
  ctrl->OnMatchCollapsing(*match, false);
  ASSERT_NE(ctrl->BlowUpSpawnDatas(*match), nullptr) << "four in a row make a special";
  if (c.firstCollapsed) ctrl->OnMatchCollapsed(*match);
  EXPECT_EQ(observer.spawnings, c.spawnings);
  // A line of three, built where the first match lived.
  std::destroy_at(match.get());
  // Destroying and constructing in the same storage makes the address repeat on every run instead
  // of leaving it to the allocator. The unique_ptr still owns that storage and later deletes the
  // new object, so nothing else may free it. The three W of row 1 earn no special, so any spawn
  // seen from here on would be left over from the first match.
  auto* reused = std::construct_at(match.get(), CellsMatchType::Rule);
  const std::vector<ICellCtrl*> three{&At(1, 0), &At(1, 1), &At(1, 2)};
  reused->DefineTypeAndGroup(three);
  reused->AddMatchCellCtrls(three);
  ctrl->OnMatchCollapsing(*reused, false);
  EXPECT_EQ(ctrl->BlowUpSpawnDatas(*reused), nullptr);
  ctrl->OnMatchCollapsed(*reused);
  EXPECT_EQ(observer.spawnings, c.spawnings) << "the first match's special came with the next one";
  ctrl->OnTurnMatchesProcessed(true);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(GridCtrlPieces, MatchAtAFreedAddress,
                         ::testing::Values(ReusedAddressCase{"FreedAfterItsCollapse", true, 1},
                                           ReusedAddressCase{"FreedWhileItsCollapseRuns", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The F at (2, 2) rules out its own cell and the eight around it, diagonals included, which makes
// 9. The T at (4, 0) and the U at (0, 0) fall away as well, so 25 - 9 - 2 = 14 cells remain.
TEST_F(GridCtrlPieces, SuperBundleCellsSkipSpecialsTheirNeighboursAndFixedPieces) {
  Build({"T....", ".....", "..F..", ".....", "U...."});
  auto cells = ctrl->GetCellsForSuperBundle(false, false, false, false);
  for (auto* c : cells) {
    EXPECT_FALSE(GridNeighbor::IsNeighbors(c->Position(), {2, 2})) << c->Position().ToString();
    EXPECT_NE(c->Position(), GridPosition(2, 2));
    EXPECT_NE(c->Position(), GridPosition(4, 0)) << "a fixed piece";
    EXPECT_NE(c->Position(), GridPosition(0, 0)) << "a bonus";
  }
  EXPECT_EQ(cells.size(), 25u - 9u - 2u);
  // With all four flags true a single cell of the 25 is still left out; the count does not tell
  // which one.
  EXPECT_EQ(ctrl->GetCellsForSuperBundle(true, true, true, true).size(), 24u);
}

TEST_F(GridCtrlPieces, CollidersTellTheListener) {
  struct Listener : GridCtrl::ICellCtrlColliderListener {
    void OnChangeCellCtrlColliderEnable(int32_t row, int32_t column, bool value) override {
      calls.push_back({row, column, value});
    }
    std::vector<std::tuple<int, int, bool>> calls;
  } listener;
  Build({"..", ".."});
  // Set after Build, so calls made while the board is being built are not recorded.
  ctrl->CellCtrlColliderListener = &listener;
  ctrl->DisableCellCollider(1, 0);
  EXPECT_FALSE(view->CellView(At(1, 0)).ColliderEnabled());
  ctrl->EnableAllCellsColliders();
  // One call comes from the disabling and four from enabling the 2x2 board: cells whose collider
  // was already on are reported too.
  EXPECT_EQ(listener.calls.size(), 5u);
  EXPECT_TRUE(view->CellView(At(1, 0)).ColliderEnabled());
}

// The monster at (1, 1) and the ice at (1, 0) each bring in their own set beside the common one.
// Pins and plates appear in neither picture, so their sets must stay unloaded.
TEST_F(GridCtrlPieces, LoadsOnlyWhatThePartNeeds) {
  Build({"...", ".M.", "..."}, {"...", "I..", "..."});
  const auto& loaded = view->Loaded();
  EXPECT_TRUE(loaded.contains("Common"));
  EXPECT_TRUE(loaded.contains("Ice"));
  EXPECT_TRUE(loaded.contains("BlockerCommonTap")) << "monsters need tap animations";
  EXPECT_FALSE(loaded.contains("Pinned"));
  EXPECT_FALSE(loaded.contains("Plate"));
}

}  // namespace
