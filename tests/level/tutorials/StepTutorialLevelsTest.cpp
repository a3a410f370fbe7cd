// The shipped content the tutorials stand on: each tutorial named by one
// level, the first level of the zone chain where its piece or rule turns up,
// on a board holding the cells its steps use; zone 1 follows zone 0.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <typeinfo>

#include "board/ShapeUtils.h"
#include "content/localisation/LanguageManager.h"
#include "level/tutorials/MoveStepTutorials.h"
#include "level/tutorials/PieceHintTutorials.h"
#include "match/StepsCtrls.h"
#include "tests/support/LanguageTestSupport.h"
#include "TutorialsSupport.h"

namespace {

namespace lvl = tutorials_test;

class StepTutorialLevels : public drawn_scene::DrawnSceneTest {
 protected:
  bool KeepsTutorials() const override { return true; }
  // The match engine's gravity rules, as the game registers them at start-up.
  void SetUp() override {
    StepsCtrls::RegisterAll();
    DrawnSceneTest::SetUp();
  }
  // Every shipped level in play order.
  std::vector<std::shared_ptr<Level>> AllLevels() {
    std::vector<std::shared_ptr<Level>> out;
    for (const auto& zone : ZoneManager::GetInstance().GetAllZonesOrdered())
      for (const auto& header : *zone->Data()->LevelsData) out.push_back(ZoneLevel(header->Id));
    return out;
  }
};

struct Shipped {
  const char* Name;
  int64_t LevelId;
  // What makes this level the one where the tutorial's subject first appears.
  std::function<bool(const Level&)> Brings;
  // Cells the steps point at: they must be cells of the board.
  std::vector<GridPosition> Cells;
};

template <typename Ctrl>
std::function<bool(const Level&)> UsesSteps() {
  return [](const Level& level) { return dynamic_cast<const Ctrl*>(level.Data()->StepsCtrl.get()) != nullptr; };
}
std::function<bool(const Level&)> PlacesPiece(ShapeType piece) {
  return [piece](const Level& level) {
    for (const auto& part : level.Data()->PartDataList)
      if (part.RowToColumnToShapeSpawnData)
        for (const auto& [row, columns] : *part.RowToColumnToShapeSpawnData)
          for (const auto& [column, spawn] : columns)
            if (spawn.Type == piece) return true;
    return false;
  };
}
std::function<bool(const Level&)> HasGoal(ShapeType goal) {
  return [goal](const Level& level) {
    for (const auto& part : level.Data()->PartDataList)
      for (const auto& required : part.ReqiuredResourceDatas)
        if (required.Type == goal) return true;
    return false;
  };
}

// A level whose one part asks for that many colours of pieces at once.
std::function<bool(const Level&)> GoalsOfColours(std::size_t colours) {
  return [colours](const Level& level) {
    for (const auto& part : level.Data()->PartDataList) {
      std::size_t count = 0;
      for (const auto& required : part.ReqiuredResourceDatas) count += ShapeUtils::IsResource(required.Type) ? 1 : 0;
      if (count >= colours) return true;
    }
    return false;
  };
}

const std::vector<Shipped>& ShippedTutorials() {
  static const std::vector<Shipped> table{
      {"crystal_ice_tutorial", lvl::IceCrystalLevel, HasGoal(ShapeType::Ice),
       {{1, 5}, {2, 4}, {2, 5}, {2, 6}, {4, 5}, {5, 5}, {4, 6}, {4, 7}}},
      {"carpet_tutorial", lvl::CarpetLevel, HasGoal(ShapeType::Plate), {{4, 2}, {5, 2}, {6, 2}, {7, 2}}},
      {"rainbow_tutorial", lvl::RainbowLevel, GoalsOfColours(4), {{4, 1}, {5, 0}, {6, 1}, {5, 1}}},
      {"gul_tutorial", lvl::GulLevel, PlacesPiece(ShapeType::Gul), {{4, 6}, {4, 7}, {5, 7}, {3, 7}}},
      {"cone_tutorial", lvl::ConeLevel, PlacesPiece(ShapeType::Guided), {{7, 6}, {0, 6}}},
      {"snowman_tutorial", lvl::SnowmanLevel, PlacesPiece(ShapeType::Snowman), {}},
      {"super_bundle_monster_tutorial", lvl::MonsterLevel, PlacesPiece(ShapeType::Monster), {}},
      {"snowman_strong_tutorial", lvl::SnowmanStrongLevel, PlacesPiece(ShapeType::SnowmanStrong), {}},
      {"gravity_tutorial", lvl::GravityLevel, UsesSteps<StepsCtrls::StepsCtrl_GravityUpDownSwitch2Turn>(), {}},
      {"var_gravity_tutorial", lvl::VarGravityLevel, UsesSteps<StepsCtrls::StepsCtrl_GravityClockwiseSwitch1Turn>(),
       {}},
  };
  return table;
}

TEST_F(StepTutorialLevels, EachTutorialIsNamedByTheFirstLevelThatBringsItsSubject) {
  const auto levels = AllLevels();
  for (const Shipped& tutorial : ShippedTutorials()) {
    SCOPED_TRACE(tutorial.Name);
    std::vector<int64_t> naming;
    for (const auto& level : levels)
      if (level->Data()->ScenarioName == tutorial.Name) naming.push_back(level->Id());
    EXPECT_EQ(naming, (std::vector<int64_t>{tutorial.LevelId}));
    for (const auto& level : levels) {
      if (!tutorial.Brings(*level)) continue;
      EXPECT_EQ(level->Id(), tutorial.LevelId) << "the first level that brings the subject";
      break;
    }
    const auto& grid = *ZoneLevel(tutorial.LevelId)->Data()->PartDataList.front().GridData;
    for (const GridPosition& cell : tutorial.Cells) {
      EXPECT_LT(cell.Row, grid.Rows);
      EXPECT_LT(cell.Column, grid.Columns);
    }
    const auto scenario = ScenarioManager::GetInstance().Find(tutorial.Name);
    ASSERT_TRUE(scenario);
    const AbstractScenario& held = *scenario;
    EXPECT_NE(typeid(held), typeid(TutorialScenario)) << "the registry holds the real steps";
    EXPECT_TRUE(scenario->IsTutorial());
  }
}

// Every tutorial name of the registry is named by exactly one shipped level
// and holds its real steps there.
TEST_F(StepTutorialLevels, EveryTutorialOfTheRegistryRunsOnOneShippedLevel) {
  const auto levels = AllLevels();
  ASSERT_EQ(ScenarioManager::GetInstance().Names().size(), 19u);
  for (const std::string& name : ScenarioManager::TutorialNames()) {
    SCOPED_TRACE(name);
    int naming = 0;
    for (const auto& level : levels) naming += level->Data()->ScenarioName == name ? 1 : 0;
    EXPECT_EQ(naming, 1);
    const auto scenario = ScenarioManager::GetInstance().Find(name);
    ASSERT_TRUE(scenario);
    const AbstractScenario& held = *scenario;
    EXPECT_NE(typeid(held), typeid(TutorialScenario)) << "the registry holds the real steps";
  }
}

TEST_F(StepTutorialLevels, TheCoastFollowsTheValleyWithItsOwnMapAndName) {
  const auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[0]->Data()->NextId, 1);
  EXPECT_EQ(zones[1]->Data()->PreviosId, 0);
  EXPECT_EQ(zones[1]->Data()->NextId, 2);
  EXPECT_EQ(zones[1]->Data()->MapPrefabName, "zone_map_coast");
  // The peaks close the chain, on a map of their own.
  EXPECT_EQ(zones[2]->Data()->PreviosId, 1);
  EXPECT_EQ(zones[2]->Data()->NextId, -1);
  EXPECT_EQ(zones[2]->Data()->MapPrefabName, "zone_map_peaks");
  // Zone 1's numbers carry on from zone 0's last ordinary level.
  EXPECT_EQ(Level::DefineGlobalLevelNumberById(lvl::GulLevel), 11);
  for (const auto language : {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru}) {
    LanguageManager::GetInstance().SetLanguage(language, false);
    const std::string name = LanguageManager::GetInstance().GetZoneNameText(1);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, LanguageManager::GetInstance().GetZoneNameText(0));
    const std::string peaks = LanguageManager::GetInstance().GetZoneNameText(2);
    EXPECT_FALSE(peaks.empty());
    EXPECT_NE(peaks, name);
  }
}

// The taught moves are on the board when play starts: the fixed pieces.
TEST_F(StepTutorialLevels, TheTaughtMovesStandOnTheBoardAtPlayStart) {
  struct Move {
    int64_t LevelId;
    std::vector<GridPosition> Same;  // one kind, lined up by the swap
    GridPosition Other;              // the piece the swap moves away
  };
  for (const Move& move : {Move{lvl::IceCrystalLevel, {{1, 5}, {2, 4}, {2, 6}}, {2, 5}},
                           Move{lvl::CarpetLevel, {{4, 2}, {6, 2}, {7, 2}}, {5, 2}},
                           Move{lvl::RainbowLevel, {{4, 1}, {6, 1}, {5, 0}}, {5, 1}},
                           Move{lvl::GulLevel, {{4, 6}, {3, 7}, {5, 7}}, {4, 7}}}) {
    SCOPED_TRACE(move.LevelId);
    auto& ctrl = Load(move.LevelId, 3);
    const auto& model = ctrl.GridCtrl().Model();
    const ShapeType kind = model.Get(move.Same[0].Row, move.Same[0].Column)->ShapeType();
    for (const GridPosition& p : move.Same) EXPECT_EQ(model.Get(p.Row, p.Column)->ShapeType(), kind);
    EXPECT_NE(model.Get(move.Other.Row, move.Other.Column)->ShapeType(), kind);
    Restart(drawn_scene::BoardChoice::Drawn);
  }
}

}  // namespace
