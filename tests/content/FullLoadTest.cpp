// The full level reader and the facade's cache of two fully loaded levels.

#include <gtest/gtest.h>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "ContentTestSupport.h"

namespace {

using content_test::ContentTest;

// Readies levels of the regular zone chain and checks both what the full read puts into a record
// and how the cache of two treats records that come and go. Tests go through Ready, which fetches
// the header from ZoneManager, wraps it in a Level and asks ZoneDataManager to complete it.
// Records are shared: a load fills the header in place and an eviction strips it again, so a Level
// held by a test sees both changes. Tests that need an empty cache halfway call ResetFacades
// first.
class FullLoad : public ContentTest {
 protected:
  // Integer division gives the zone: 20001 / 10000 is 2, and 5 / 10000 is 0. A load error is not
  // caught here, so it ends the calling test as a failure.
  std::shared_ptr<Level> Ready(int64_t levelId) {
    auto data = ZoneManager::GetInstance().GetLevelData(levelId);
    auto level = std::make_shared<Level>(levelId / 10000, data, false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    return level;
  }
  // Keeps the order of CachedLevels, which the tests below expect to be newest first.
  static std::vector<int64_t> CacheIds() {
    std::vector<int64_t> ids;
    for (const auto& l : ZoneDataManager::CachedLevels()) ids.push_back(l->Id);
    return ids;
  }
};

TEST_F(FullLoad, EverySectionOfARichPart) {
  auto level = Ready(5);
  const auto& data = *level->Data();
  EXPECT_TRUE(data.IsFullyLoaded);
  EXPECT_NE(Log().find("Loading level data for levelId=5 from file Zones/zone0/level00005"), std::string::npos);
  // ASSERT stops the test here, as the next line dereferences the pointer and would crash on an
  // empty one.
  ASSERT_TRUE(data.LevelScoreData && data.LevelScoreData->ScoreToStageIdx);
  EXPECT_EQ(*data.LevelScoreData->ScoreToStageIdx, (std::vector<int32_t>{100, 200, 300}));
  const auto& part = data.PartDataList[0];
  const auto& grid = *part.GridData;
  ASSERT_TRUE(grid.SpawnCells);
  // The level lists cells for one gravity direction, and the reader must not add defaults for the
  // other directions.
  EXPECT_EQ(grid.SpawnCells->size(), 1u);
  EXPECT_EQ(grid.SpawnCells->at(GravityDirect::Bottom).at(8).size(), 2u);
  EXPECT_EQ(grid.StopCells->at(GravityDirect::Bottom).at(1).size(), 9u);
  EXPECT_FLOAT_EQ(part.FortuneData->HitChance, 0.4f);
  EXPECT_FLOAT_EQ(part.FortuneData->MissNotRequiredCollectChance, 0.7f);
  // The level's own 0.4 must go into a record of its own; writing it into the shared default would
  // change levels without fortune data.
  EXPECT_FLOAT_EQ(FortuneData::DefaultData()->HitChance, 0.2f);
  ASSERT_TRUE(part.ShapesGenerateData);
  EXPECT_EQ(part.ShapesGenerateData->size(), 5u);
  EXPECT_EQ(part.GenericIdToShapeSpawnTypes->at(3), (std::vector{ShapeType::Timber, ShapeType::Sand}));
  const auto& placed = part.RowToColumnToShapeSpawnData->at(3);
  EXPECT_EQ(placed.at(0).Type, ShapeType::Generic);
  // The id links the placed shape to the list checked above: generic 3 stands for Timber or Sand.
  EXPECT_EQ(placed.at(0).GenericTypeId, 3);
  EXPECT_TRUE(placed.at(1).CellEffectTypeToTemplate.contains(CellEffectType::NonMixCell));
  ASSERT_TRUE(part.DiggedSpawnDatas);
  ASSERT_EQ(part.DiggedSpawnDatas->size(), 1u);
  const auto& chest = part.DiggedSpawnDatas->front();
  EXPECT_EQ(chest.Type, ShapeType::Chest);
  EXPECT_EQ(chest.SecondCoordinate, GridPosition(4, 5));
  ASSERT_TRUE(chest.RewardCollection);
  EXPECT_EQ(chest.RewardCollection->PointsRequired, 10);
  EXPECT_EQ(chest.RewardCollection->TotalWeight(), 3);
  // Buried objects cover every free cell with a cloud.
  int clouds = 0;
  // The inner sets hold columns per row, so their sizes add up to the number of clouded cells. The
  // 71 matches the AvailableCellCount that the eviction test expects for this level.
  for (const auto& [row, columns] : grid.CellEffects->at(CellEffectType::Cloud)) clouds += columns.size();
  EXPECT_EQ(clouds, 71);
  ASSERT_TRUE(part.GroupToGroupPopData.contains(ShapeGroup::Crystal));
  EXPECT_EQ(part.GroupToGroupPopData.at(ShapeGroup::Crystal).MaxTotalCount, 3);
  EXPECT_EQ(ZoneDataManager::CurrentLevelData(), level->Data());
}

// Missing sections are handled as guarded faults: they are logged and replaced by edge cells
// worked out per gravity direction, and the load still succeeds.
TEST_F(FullLoad, MissingSpawnAndStopCellsTakeTheDefaults) {
  // Level 6: 6x6, top row has columns 0 and 5 blocked, no spawn or stop cells.
  auto level = Ready(6);
  const auto& grid = *level->Data()->PartDataList[0].GridData;
  EXPECT_NE(Log().find("Part[000000001] There is exception in 'SpawnCells'! Using default settings."), std::string::npos);
  EXPECT_NE(Log().find("Part[000000001] There is exception in 'StopCells'! Using default settings."), std::string::npos);
  const auto& spawn = *grid.SpawnCells;
  // Row 5 is the top, so shapes falling to the bottom enter there, in the columns that are not
  // blocked.
  EXPECT_EQ(spawn.at(GravityDirect::Bottom).at(5), (framework::OrderedSet<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(spawn.at(GravityDirect::Top).at(0).size(), 6u);
  // The map is keyed by row, so this size counts rows, not cells. Row 5 is absent because its cell
  // in column 5 is blocked.
  EXPECT_EQ(spawn.at(GravityDirect::Left).size(), 5u);   // column 5, rows 0 to 4
  EXPECT_TRUE(spawn.at(GravityDirect::Left).contains(0));
  EXPECT_FALSE(spawn.at(GravityDirect::Left).contains(5));
  EXPECT_EQ(spawn.at(GravityDirect::Right).at(4), (framework::OrderedSet<int32_t>{0}));
  EXPECT_FALSE(spawn.contains(GravityDirect::Undefined));
  const auto& stop = *grid.StopCells;
  // Stop cells lie on the edge opposite the spawn cells: with gravity to the top, shapes stop in
  // row 5, which has four free columns.
  EXPECT_EQ(stop.at(GravityDirect::Top).at(5).size(), 4u);
  EXPECT_EQ(stop.at(GravityDirect::Bottom).at(0).size(), 6u);
  EXPECT_EQ(stop.at(GravityDirect::Right).at(3), (framework::OrderedSet<int32_t>{5}));
  // No fortune data: the shared default record.
  EXPECT_EQ(level->Data()->PartDataList[0].FortuneData, FortuneData::DefaultData());
}

TEST_F(FullLoad, CacheKeepsTwoLevelsInLoadOrder) {
  auto a = Ready(0);
  auto b = Ready(1);
  auto c = Ready(2);
  // Loading level 2 pushes out level 0, the oldest of the three.
  EXPECT_EQ(CacheIds(), (std::vector<int64_t>{2, 1}));
  // Eviction strips the shared record itself, so the Level still held here falls back to header
  // data, without even its blocked cells.
  EXPECT_FALSE(a->Data()->IsFullyLoaded);
  EXPECT_FALSE(a->Data()->PartDataList[0].GridData->SpawnCells);
  EXPECT_FALSE(a->Data()->PartDataList[0].GridData->RowToBlockedColumns);

  ResetFacades();
  Ready(0);
  Ready(1);
  Ready(0);  // a hit does not refresh the record
  Ready(2);
  // If the repeated request for level 0 had renewed its place, level 1 would have been pushed out
  // and the result would be 2, 0.
  EXPECT_EQ(CacheIds(), (std::vector<int64_t>{2, 1}));

  // Readying the same level twice does nothing more.
  ClearLog();
  // The log was emptied just before, so a loading line found now could come from this call alone.
  auto again = Ready(2);
  EXPECT_EQ(Log().find("Loading level data"), std::string::npos);
  EXPECT_EQ(again->Data(), ZoneDataManager::CurrentLevelData());
}

TEST_F(FullLoad, AnEvictedLevelComesBackWhole) {
  auto rich = Ready(5);
  // A copy is needed for the comparison, since another pointer to the record would show it
  // stripped after the eviction.
  const auto first = rich->Data()->Clone();
  Ready(0);
  Ready(1);  // evicts level 5
  const auto& cleaned = rich->Data()->PartDataList[0];
  EXPECT_FALSE(rich->Data()->IsFullyLoaded);
  // The header's builders events stay for the map while the level is out.
  ASSERT_TRUE(cleaned.EventsBuildersData);
  EXPECT_EQ(cleaned.EventsBuildersData->size(), 1u);
  EXPECT_FALSE(cleaned.RowToColumnToShapeSpawnData);
  EXPECT_FALSE(cleaned.GridData->CellEffects);

  ZoneDataManager::EnsureLevelDataFullLoad(*rich);
  // Taken anew instead of reusing the earlier reference, which would dangle if the load rebuilt
  // the list.
  const auto& part = rich->Data()->PartDataList[0];
  EXPECT_TRUE(rich->Data()->IsFullyLoaded);
  ASSERT_TRUE(part.EventsBuildersData);
  // Still one event, not two: the full load must replace the events the header kept, not append to
  // them.
  EXPECT_EQ(part.EventsBuildersData->size(), 1u);
  EXPECT_EQ(part.EventsBuildersData->front().RewardData.size(), 2u);
  // Both sides are dereferenced, so contents are compared and not pointers.
  EXPECT_EQ(*part.GridData->RowToBlockedColumns, *first.PartDataList[0].GridData->RowToBlockedColumns);
  EXPECT_EQ(part.GridData->AvailableCellCount, 71);
  EXPECT_EQ(*part.GridData->CellEffects, *first.PartDataList[0].GridData->CellEffects);
  EXPECT_EQ(*part.GridData->DefaultShapeEffects, *first.PartDataList[0].GridData->DefaultShapeEffects);
  EXPECT_EQ(part.RowToColumnToShapeSpawnData->at(3).at(0).GenericTypeId, 3);
}

// A dummy level has a score record but no stages in it, and it takes up a cache slot like a real
// level.
TEST_F(FullLoad, ADummyLevelHasNoPartsAndEntersTheCache) {
  auto dummy = Ready(20001);
  EXPECT_TRUE(dummy->Data()->IsDummy);
  EXPECT_TRUE(dummy->Data()->IsFullyLoaded);
  EXPECT_TRUE(dummy->Data()->PartDataList.empty());
  EXPECT_FALSE(dummy->Data()->LevelScoreData->ScoreToStageIdx);
  EXPECT_EQ(CacheIds(), (std::vector<int64_t>{20001}));
}

TEST_F(FullLoad, ALevelFromAFreshZoneLoadGetsTheCachedRecord) {
  auto first = Ready(3);
  ResetFacades();
  auto kept = Ready(3);
  // Loading zone 1 makes the facade let go of zone 0, so the next request builds a second header
  // for level 3.
  ZoneDataManager::GetZoneData(1);
  auto reloadedHeader = ZoneManager::GetInstance().GetLevelData(3);  // zone 0 read again
  // Proves that there really are two records; otherwise the last check would hold trivially.
  EXPECT_NE(reloadedHeader, kept->Data());
  Level level(0, reloadedHeader, false, false, false, 0, 0);
  ZoneDataManager::EnsureLevelDataFullLoad(level);
  // The cache is matched by level id, so the level's new header is swapped for the loaded record
  // and level 3 does not exist twice in loaded form.
  EXPECT_EQ(level.Data(), kept->Data());
}

}  // namespace
