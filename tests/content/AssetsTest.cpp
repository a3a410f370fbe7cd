// The shipped content: every file under assets/Zones loads through the real
// readers, without a single logged error.

#include <gtest/gtest.h>

#include <set>

#include "content/Level.h"
#include "content/XMLZonesLoader.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "ContentTestSupport.h"

namespace {

class ShippedContent : public content_test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    UseRoot(GAME_TEST_ASSETS_DIR);
  }
};

TEST_F(ShippedContent, EveryZoneFileLoadsThroughTheReaders) {
  namespace fs = std::filesystem;
  std::set<std::string> read;  // resource files the readers took, relative to assets/
  auto mark = [&](const std::string& resource, const char* extension) {
    if (fs::exists(fs::path(GAME_TEST_ASSETS_DIR) / (resource + extension))) read.insert(resource + extension);
  };

  // The global tables, read at start-up.
  ASSERT_TRUE(ZoneDataManager::GlobalFortuneData());
  ASSERT_TRUE(ZoneDataManager::ScoreData());
  EXPECT_FALSE(ZoneDataManager::GetEnabledSuperTypes().empty());
  EXPECT_GT(ZoneDataManager::PetLevelRewardDataCollection()->GetSkinUnlockLevelNumber(PetSkinType::Adept), 0);
  mark("Zones/fortune", ".xml");
  mark("Zones/super_bundles_unlock", ".xml");
  mark("Zones/score_data", ".json");
  mark("Zones/extra_level_reward_datas/pet_level_reward_data", ".json");

  auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();  // zone checks included
  ASSERT_FALSE(zones.empty()) << ZoneDataManager::XmlLoader().LastLoadError();
  EXPECT_EQ(zones.front()->Id(), 0);
  int64_t expectedNumber = 1;
  for (const auto& zone : zones) {
    const auto& data = *zone->Data();
    const std::string dir = "Zones/zone" + std::to_string(data.Id);
    mark(dir + "/Zone_Info", ".xml");
    mark(dir + "/KingLevelRewards", ".xml");
    ASSERT_TRUE(data.LevelsData);
    for (const auto& header : *data.LevelsData) {
      mark(dir + "/" + XMLZonesLoader::LevelFileName(header->Id), ".xml");
      Level level(data.Id, header, false, false, false, 0, 0);
      ASSERT_NO_THROW(ZoneDataManager::EnsureLevelDataFullLoad(level)) << header->Id;
      const auto& full = *level.Data();
      EXPECT_TRUE(full.IsFullyLoaded);
      ASSERT_FALSE(full.PartDataList.empty()) << header->Id;
      ASSERT_TRUE(full.LevelScoreData && full.LevelScoreData->ScoreToStageIdx) << header->Id;
      const auto& stars = *full.LevelScoreData->ScoreToStageIdx;
      EXPECT_TRUE(stars[0] < stars[1] && stars[1] < stars[2]) << header->Id;
      for (const auto& part : full.PartDataList) {
        EXPECT_TRUE(part.AvailableSteps > 0 || part.AvailableTimeSpan.count() > 0) << header->Id;
        EXPECT_TRUE(part.GridData->SpawnCells && !part.GridData->SpawnCells->empty()) << header->Id;
        if (full.Type != LevelType::King) {
          EXPECT_FALSE(part.ReqiuredResourceDatas.empty()) << header->Id;
        }
      }
      if (full.Type == LevelType::King) {
        EXPECT_TRUE(full.KingReqiuredResourceData) << header->Id;
        EXPECT_LT(level.Number(), 0);
      } else {
        EXPECT_EQ(level.Number(), expectedNumber++) << header->Id;
      }
    }
    auto rewards = ZoneDataManager::GetZoneLevelRewardDataCollection(data.Id);
    if (rewards->LevelNumberToRewardData()) mark(dir + "/level_reward_data", ".json");
  }

  // Every file under assets/Zones is one the readers took.
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_TEST_ASSETS_DIR) / "Zones")) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), GAME_TEST_ASSETS_DIR).generic_string();
    EXPECT_TRUE(read.contains(rel)) << rel << " is read by no reader";
  }
  EXPECT_EQ(Log().find("error "), std::string::npos) << Log();
}

TEST_F(ShippedContent, ZoneZeroGrowsInDifficulty) {
  auto zone = ZoneManager::GetInstance().GetZone(0, true);
  ASSERT_TRUE(zone);
  const auto& levels = *zone->Data()->LevelsData;
  ASSERT_GE(zone->Data()->NonKingCount(), 10);
  EXPECT_GE(zone->Data()->KingCount(), 1);
  std::set<CellEffectType> seen;
  std::vector<std::set<CellEffectType>> newByLevel;
  for (const auto& level : levels) {
    std::set<CellEffectType> fresh;
    for (const auto& part : level->PartDataList)
      if (part.GridData->CellEffects)
        for (const auto& [type, rows] : *part.GridData->CellEffects)
          if (seen.insert(type).second) fresh.insert(type);
    newByLevel.push_back(fresh);
  }
  EXPECT_TRUE(newByLevel[0].empty() && newByLevel[1].empty() && newByLevel[2].empty());  // plain pieces first
  auto firstLevelWith = [&](CellEffectType t) {
    for (std::size_t i = 0; i < newByLevel.size(); ++i)
      if (newByLevel[i].contains(t)) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GT(firstLevelWith(CellEffectType::Ice), 2);
  EXPECT_GT(firstLevelWith(CellEffectType::Pinned), firstLevelWith(CellEffectType::Ice));
  EXPECT_GT(firstLevelWith(CellEffectType::Plate), firstLevelWith(CellEffectType::Pinned));
}

}  // namespace
