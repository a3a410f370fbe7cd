// Every tutorial of these levels sits on its shipped level (zone 0, and the
// rails bundle's on zone 1), on a board that holds the cells its steps use,
// runs there while the level is not won and gives way to the default
// scenario once the save has the level done.

#include <typeindex>

#include "level/tutorials/BoostTutorials.h"
#include "level/tutorials/MatchTutorial.h"
#include "level/tutorials/PinnedCellTutorial.h"
#include "level/tutorials/ShiftTutorial.h"
#include "level/tutorials/SuperBundleTutorial.h"
#include "save/SaveManager.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;

// Runs two checks over one table of levels: an unwon level starts the tutorial named in its data,
// and a level marked done in the save starts the default scenario. The mark has to be set before
// the level is loaded, so that it is there when the scenario is picked. Both tests compare the
// running scenario by address with the one ScenarioManager holds, so a level has to run the shared
// object and not a copy.
struct LevelCase {
  int64_t LevelId;
  const char* Scenario;
  std::type_index Type;
  // The cells the steps open or point at.
  std::vector<GridPosition> Cells;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.Scenario; }

class TutorialLevels : public TutorialTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  static void MarkDone(int64_t levelId) {
    auto* zone = SaveManager::GetInstance().GetSaveZoneData(Level::DefineZoneIdById(levelId), true);
    // The map is optional and has to be created before it is dereferenced below.
    if (!zone->LevelIdToSLevelData) zone->LevelIdToSLevelData.emplace();
    auto level = SaveData::SaveLevelData::New(levelId);
    level.IsDone = true;
    // Replaces a record the level may already have, where a plain insert would keep the old one.
    zone->LevelIdToSLevelData->insert_or_assign(levelId, level);
  }
  // Waits only for the scene to exist, not for a hint, since a won level shows none.
  LevelGameCtrl& Load(int64_t levelId) {
    return Open(levelId, [] { return level_scene::Current() != nullptr; });
  }
};

TEST_P(TutorialLevels, TheLevelRunsItsTutorialUntilItIsWon) {
  const LevelCase& c = GetParam();
  EXPECT_EQ(ZoneLevel(c.LevelId)->Data()->ScenarioName.value_or(""), c.Scenario);
  const auto& grid = *ZoneLevel(c.LevelId)->Data()->PartDataList.front().GridData;
  // Rows and columns count from 0, so the cell (7, 7) of shift_tutorial needs a board of at least
  // 8 by 8.
  for (const GridPosition& cell : c.Cells) {
    EXPECT_LT(cell.Row, grid.Rows) << "row " << cell.Row;
    EXPECT_LT(cell.Column, grid.Columns) << "column " << cell.Column;
  }
  LevelGameCtrl& ctrl = Load(c.LevelId);
  const AbstractScenario& scenario = ctrl.Scenario();
  EXPECT_EQ(std::type_index(typeid(scenario)), c.Type);
  EXPECT_TRUE(ctrl.Scenario().IsTutorial());
  EXPECT_EQ(ScenarioManager::GetInstance().Find(c.Scenario).get(), &ctrl.Scenario());
}

TEST_P(TutorialLevels, AWonLevelFallsBackToTheDefaultScenario) {
  const LevelCase& c = GetParam();
  MarkDone(c.LevelId);
  LevelGameCtrl& ctrl = Load(c.LevelId);
  EXPECT_EQ(&ctrl.Scenario(), ScenarioManager::GetInstance().Find("default").get());
  // No input is given while waiting, so play can start only if the dialog closes without a tap.
  for (int i = 0; i < 3000 && !ctrl.IsGameStatePlay(); ++i) Step();
  EXPECT_TRUE(ctrl.IsGameStatePlay()) << "the goals dialog leaves by itself";
  // Gives a hint time to appear before its absence is checked.
  Step(120);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_EQ(Tappable().size(), EveryCell().size());
}

// The test name is built from the level id alone, so each level can have just one row.
INSTANTIATE_TEST_SUITE_P(
    Shipped, TutorialLevels,
    ::testing::Values(
        LevelCase{0, "match_tutorial", typeid(MatchTutorial), {{3, 2}, {3, 3}, {2, 3}, {4, 3}}},
        LevelCase{1, "shift_tutorial", typeid(ShiftTutorial), {{7, 5}, {7, 6}, {7, 7}, {6, 7}, {5, 7}}},
        LevelCase{2, "boost_add_moves_tutorial", typeid(BoostAddMovesTutorial), {}},
        LevelCase{5, "pinned_tutorial", typeid(PinnedCellTutorial), {{4, 3}, {4, 2}, {5, 2}, {6, 2}}},
        LevelCase{7, "super_bundle_tutorial_PropellerXPropeller", typeid(SuperBundleTutorial), {}},
        LevelCase{10, "boost_dynamite", typeid(BoostDynamiteTutorial), {{4, 4}}},
        LevelCase{11, "boost_get_resources_tutorial", typeid(BoostGetResourcesTutorial), {}},
        LevelCase{10008, "super_bundle_tutorial_RailsXPropeller", typeid(SuperBundleTutorial), {}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.LevelId); });

}  // namespace
