/*
 * Pins the starting values and reset rules of the plain records a board is built from, without
 * building a board. The records are filled by hand, then cleared, reset or counted, and the checks
 * cover what survives as well as what goes. The tests share no state with one another, though some
 * read the shared Null objects.
 */
#include <gtest/gtest.h>

#include "board/Grid.h"
#include "board/GridUtils.h"
#include "board/ICellCtrl.h"
#include "board/ShapeSpawnData.h"

namespace {

TEST(GridData, NewRecordDefaults) {
  Grid::GridData d;
  EXPECT_EQ(d.DefaultGravity, GravityDirect::Bottom);
  EXPECT_EQ(d.DefaultRoute, Cell::RouteBase::RoteType::Forward);
  EXPECT_EQ(d.Rows, 0);
  EXPECT_FALSE(d.SpawnCells || d.StopCells || d.RowToBlockedColumns || d.CellEffects || d.DefaultShapeEffects);
}

TEST(GridData, ClearDropsTheTablesAndKeepsTheSizes) {
  Grid::GridData d;
  d.Rows = 9;
  d.Columns = 7;
  d.AvailableCellCount = 60;
  d.EndAvailableRow = 8;
  d.SpawnCells.emplace()[GravityDirect::Bottom][8].insert(3);
  // Present but empty. Clear must take away the optional itself and not just empty the map inside,
  // because the check below asks whether a table exists.
  d.StopCells.emplace();
  d.RowToBlockedColumns.emplace()[0].insert(0);
  d.CellEffects.emplace()[CellEffectType::Ice][2].emplace(3, CellEffectTemplate(CellEffectType::Ice));
  d.DefaultShapeEffects.emplace().emplace(CellEffectType::Guided, CellEffectTemplate(CellEffectType::Guided));
  d.Clear();
  EXPECT_FALSE(d.SpawnCells || d.StopCells || d.RowToBlockedColumns || d.CellEffects || d.DefaultShapeEffects);
  EXPECT_EQ(d.Rows, 9);
  EXPECT_EQ(d.Columns, 7);
  EXPECT_EQ(d.AvailableCellCount, 60);
  EXPECT_EQ(d.EndAvailableRow, 8);
}

// Ice has two cells in row 0 and one in row 5, so the sum is 3, and the pin at (1, 1) is not mixed
// in. A type with no entry, a type that is no blocker and a missing map all give 0 instead of
// failing.
TEST(GridUtils, DefineEffectCountSumsOverRows) {
  Grid::CellEffectMap effects;
  auto& ice = effects[CellEffectType::Ice];
  ice[0].emplace(1, CellEffectTemplate(CellEffectType::Ice));
  ice[0].emplace(2, CellEffectTemplate(CellEffectType::Ice));
  ice[5].emplace(2, CellEffectTemplate(CellEffectType::Ice));
  effects[CellEffectType::Pinned][1].emplace(1, CellEffectTemplate(CellEffectType::Pinned));
  EXPECT_EQ(GridUtils::DefineEffectCount(ShapeType::Ice, effects), 3);
  EXPECT_EQ(GridUtils::DefineEffectCount(ShapeType::Plate, effects), 0);
  EXPECT_EQ(GridUtils::DefineEffectCount(ShapeType::Timber, effects), 0);
  EXPECT_EQ(GridUtils::DefineEffectCount(ShapeType::Ice, std::optional<Grid::CellEffectMap>{}), 0);
}

// A record used again after Reset still carries its old GenericTypeId, 3 here, so whoever reuses
// it for another generic piece has to set the id anew.
TEST(ShapeSpawnData, ResetKeepsTheGenericId) {
  ShapeSpawnData s;
  EXPECT_EQ(s.Type, ShapeType::Undefined);
  EXPECT_EQ(s.GenericTypeId, -1);
  s.Type = ShapeType::Generic;
  s.GenericTypeId = 3;
  s.Position = {2, 2};
  s.IsShapeFromPopCtrl = true;
  s.AddCellEffectTemplate(CellEffectType::NonMixCell);
  s.Reset();
  EXPECT_EQ(s.Type, ShapeType::Undefined);
  EXPECT_EQ(s.Position, GridPosition::Invalid);
  EXPECT_FALSE(s.IsShapeFromPopCtrl);
  EXPECT_TRUE(s.CellEffectTypeToTemplate.empty());
  EXPECT_EQ(s.GenericTypeId, 3);
  // Undefined, the type after a reset, is not the same as Empty: only the latter asks for a cell
  // without a piece.
  EXPECT_FALSE(s.IsEmpty());
  s.Type = ShapeType::Empty;
  EXPECT_TRUE(s.IsEmpty());
}

TEST(ShapeSpawnData, AddingATemplateTwiceKeepsTheSecond) {
  ShapeSpawnData s;
  s.AddCellEffectTemplate(CellEffectType::Ice);
  framework::OrderedMap<std::string, std::string> params;
  params.emplace("state", "Broken");
  // Added first without parameters, so the "state" read below can only come from the second call.
  // The repeat replaces the entry: two effects remain, not three, and Ice is still in front.
  s.AddCellEffectTemplate(CellEffectType::NonMixCell);
  s.AddCellEffectTemplate(CellEffectType::NonMixCell, params);
  ASSERT_EQ(s.CellEffectTypeToTemplate.size(), 2u);
  EXPECT_EQ(s.CellEffectTypeToTemplate.at(CellEffectType::NonMixCell).Parameters.at("state"), "Broken");
  EXPECT_EQ(s.CellEffectTypeToTemplate.begin()->first, CellEffectType::Ice);
  EXPECT_EQ(ShapeSpawnData::Null.Position, GridPosition::Invalid);
  EXPECT_EQ(ShapeSpawnData::Null.Type, ShapeType::Undefined);
}

// The null cell answers false to IsEmpty as well as to IsAvailable, so a search for empty cells
// does not take it for a hole to fill.
TEST(CellCtrlNull, AnswersThatNothingIsThere) {
  const ICellCtrl& n = CellCtrl::Null;
  EXPECT_TRUE(n.IsBlocked());
  EXPECT_FALSE(n.IsSwapable());
  EXPECT_FALSE(n.IsMatchable());
  EXPECT_FALSE(n.IsEmpty());
  EXPECT_TRUE(n.IsUndefined());
  EXPECT_FALSE(n.IsGeneric());
  EXPECT_FALSE(n.IsAvailable());
  EXPECT_EQ(n.Position(), GridPosition(-100, -100));

  CellCtrl::CellCtrlNull other(GridPosition(-1, 4));
  EXPECT_EQ(other.Position(), GridPosition(-1, 4));
  EXPECT_TRUE(other.IsUndefined());
  // Two cells of the null type are still separate objects, and a comparison with the address of
  // Null finds only the shared one.
  EXPECT_NE(static_cast<const ICellCtrl*>(&other), static_cast<const ICellCtrl*>(&CellCtrl::Null));
}

TEST(RouteBase, StartsUndefined) {
  Cell::RouteBase r;
  EXPECT_EQ(r.Type, Cell::RouteBase::RoteType::Undefined);
  EXPECT_EQ(r.GravityDirect, GravityDirect::Undefined);
  EXPECT_EQ(framework::ParseEnum<Cell::RouteBase::RoteType>("ForwardAndLeft"),
            Cell::RouteBase::RoteType::ForwardAndLeft);
  EXPECT_EQ(framework::ParseEnum<GravityDirect>("Bottom"), GravityDirect::Bottom);
}

}  // namespace
