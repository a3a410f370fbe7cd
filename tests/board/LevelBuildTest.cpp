// Level parts built through the board controller: the shipped zone 0 through
// the real content readers, and the content errors raised before anything of
// a part is built.

#include <gtest/gtest.h>

#include "tests/content/ContentTestSupport.h"
#include "BoardText.h"
#include "content/Level.h"

namespace {

using namespace board_test;

// Points the process-wide resource root at the shipped assets for one test. The root and the zone
// managers are shared by all tests in the program, so TearDown has to undo every change made here.
class ShippedZone0 : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The old root has to be read before SetRoot replaces it, or TearDown would have nothing to
    // restore. The managers are reset after the switch so that zone data read under another root
    // is not reused.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
  }
  void TearDown() override {
    BoardTest::TearDown();
    // Zone data loaded from the shipped assets is dropped here, so a later test does not find it
    // under its own root.
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    StepsCtrlRegistry::Reset();
    engine::Resources::SetRoot(previousRoot_);
  }
  std::filesystem::path previousRoot_;
};

TEST_F(ShippedZone0, EveryLevelBuildsFillsAndRefills) {
  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_FALSE(zones.empty());
  const auto& zone = *zones.front()->Data();
  ASSERT_EQ(zone.Id, 0);
  ASSERT_TRUE(zone.LevelsData && !zone.LevelsData->empty());
  int parts = 0;
  for (const auto& header : *zone.LevelsData) {
    Level level(zone.Id, header, false, false, false, 0, 0);
    // The part list is read right after this call, so the full load has to come first; the zone's
    // list supplies only the level's header.
    ZoneDataManager::EnsureLevelDataFullLoad(level);
    for (const auto& partData : level.Data()->PartDataList) {
      // Adds the level and part ids to any failure reported inside this scope, which would
      // otherwise not say which of the many parts broke.
      SCOPED_TRACE("level " + std::to_string(header->Id) + " part " + std::to_string(partData.Id));
      // The controller is built on the view, so the fresh view has to exist before it.
      // CurrentLevel is a singleton and is reset too, so that nothing carries over from the
      // previous part.
      FreshView();
      CurrentLevel::ResetInstance();
      ctrl = std::make_unique<GridCtrl>(*view);
      ASSERT_NO_THROW(ctrl->BuildPart(header->Id, partData, framework::AnimationManager::Instance(), &sound,
                                      ShapeTypeSet{}, nullptr, &observer));
      ++parts;
      auto& grid = ctrl->Model();
      // Building also fills the board, so no available cell may be left without a piece.
      EXPECT_TRUE(grid.EmptyCells().empty());
      grid.ForEachCell([](ICellCtrl& c) {
        if (c.IsAvailable()) {
          EXPECT_FALSE(c.IsUndefined() || c.IsEmpty()) << c.Position().ToString();
        }
      });
      // Take off every free piece of the bottom half and refill.
      grid.ForEachCell([&](ICellCtrl& c) {
        // Row 0 is at the bottom and the division rounds down: a board of 9 rows loses the free
        // pieces of rows 0 to 3. Blocked cells keep theirs.
        if (c.IsAvailable() && !c.IsBlocked() && c.Position().Row < grid.RowCount() / 2) {
          // The view lets go of the piece while the cell still holds it; after RemoveShape the
          // cell is empty.
          view->DetachShape(c, false, true);
          ctrl->RemoveShape(c);
        }
      });
      ASSERT_NO_THROW(Run(ctrl->Refill()));
      // Every gravity the part names spawn and stop lines for.
      for (auto g : {GravityDirect::Top, GravityDirect::Left, GravityDirect::Right, GravityDirect::Bottom}) {
        // A part need not name lines for every gravity, and switching to one without them is a
        // content error, so those are skipped.
        if (!grid.SpawnCellsOf(g) || !grid.StopCellsOf(g)) continue;
        ASSERT_NO_THROW(ctrl->SetGravityDefault(g));
        ASSERT_NO_THROW(Run(ctrl->Refill()));
      }
    }
  }
  // Guards against a pass in which the loops found little or nothing to build.
  EXPECT_GT(parts, 5);
}

// ---- content errors ------------------------------------------------------------------

struct ErrorCase {
  // One way to break a valid part: spoil edits it before the build, and mentions is a piece of
  // text the resulting error has to contain.
  const char* name;
  std::function<void(LevelData::PartData&)> spoil;
  const char* mentions;
};

// BoardTest already brings in the googletest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ContentErrors : public BoardTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrors, NameTheLevelAndPartAndBuildNothing) {
  // The part starts out valid, with ice on the centre cell (1,1) that one of the cases spoils, so
  // any error comes from the single change made by spoil.
  auto p = PartFromText({"...", "...", "..."}, {"...", ".I.", "..."});
  p.Id = 12;
  GetParam().spoil(p);
  part = std::make_unique<LevelData::PartData>(std::move(p));
  ctrl = std::make_unique<GridCtrl>(*view);
  try {
    // BuildPart is called directly so that the level number, 7, is known and the exception reaches
    // the handler below.
    ctrl->BuildPart(7, *part, framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr, &observer);
    FAIL() << "no error";
  } catch (const content::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("level 7"), std::string::npos) << what;
    EXPECT_NE(what.find("part 12"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().mentions), std::string::npos) << what;
  }
  // A row count of 0 and an empty load list show that the checks run before either the model or
  // the view is touched.
  EXPECT_EQ(ctrl->Model().RowCount(), 0) << "nothing was built";
  EXPECT_TRUE(view->Loaded().empty());
}

// Each case changes one thing in the part, and its last string is looked for in the message
// together with the level and part numbers.
INSTANTIATE_TEST_SUITE_P(
    Parts, ContentErrors,
    ::testing::Values(
        ErrorCase{"UnknownIceState",
                  [](LevelData::PartData& p) {
                    (*p.GridData->CellEffects)[CellEffectType::Ice][1][1].Parameters["state"] = "Melted";
                  },
                  "Melted"},
        ErrorCase{"UnknownPinState",
                  [](LevelData::PartData& p) {
                    CellEffectTemplate pin(CellEffectType::Pinned);
                    pin.Parameters["state"] = "Forever";
                    (*p.GridData->CellEffects)[CellEffectType::Pinned][0][0] = pin;
                  },
                  "Forever"},
        ErrorCase{"MissingGravityKey",
                  [](LevelData::PartData& p) { p.GridData->StopCells->erase(GravityDirect::Bottom); },
                  "stop_cells"},
        ErrorCase{"GoalListedTwice",
                  [](LevelData::PartData& p) {
                    LevelData::RequiredResourceData goal;
                    goal.Type = ShapeType::Ice;
                    p.ReqiuredResourceDatas = {goal, goal};
                  },
                  "listed twice"},
        ErrorCase{"DugCoordinateOffTheBoard",
                  [](LevelData::PartData& p) {
                    content::DiggedSpawnData dug;
                    dug.Type = ShapeType::Chest;
                    dug.FirstCoordinate = {1, 1};
                    // Indices on this 3 by 3 board end at 2, so 3 is one step outside. The first
                    // coordinate is valid, which proves that the second is checked too.
                    dug.SecondCoordinate = {3, 1};
                    p.DiggedSpawnDatas = content::DiggedSpawnDataList{dug};
                  },
                  "off the board"},
        ErrorCase{"PopRecordOutsideItsGroup",
                  [](LevelData::PartData& p) {
                    content::TypePopData record;
                    record.Type = ShapeType::Gul;
                    // The record and its key agree on the type, but the type does not belong to
                    // the group it is filed under.
                    p.GroupToGroupPopData[ShapeGroup::Crystal].TypeToTypePopData[ShapeType::Gul] = record;
                  },
                  "outside its group"},
        ErrorCase{"GenericIdWithoutTypes",
                  [](LevelData::PartData& p) {
                    ShapeSpawnData g;
                    g.Type = ShapeType::Generic;
                    // No list of types is registered under id 9, so the generic piece cannot be
                    // turned into a real one.
                    g.GenericTypeId = 9;
                    (*p.RowToColumnToShapeSpawnData)[0][0] = g;
                  },
                  "generic id 9"},
        ErrorCase{"EveryResourceCounted",
                  [](LevelData::PartData& p) {
                    auto& group = p.GroupToGroupPopData[ShapeGroup::Resource];
                    // Giving every type of the group a record of its own leaves no uncounted
                    // resource to fill the board with.
                    for (auto t : ShapeUtils::GetShapeTypes(ShapeGroup::Resource)) {
                      content::TypePopData record;
                      record.Type = t;
                      group.TypeToTypePopData[t] = record;
                    }
                  },
                  "nothing is left"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
