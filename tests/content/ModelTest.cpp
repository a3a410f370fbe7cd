// The zone and level model: level numbers over the zone chain, stars, the
// zone registry and levels built from content and save.

#include <gtest/gtest.h>

#include "content/Level.h"
#include "content/ZoneManager.h"
#include "save/SaveManager.h"
#include "ContentTestSupport.h"

namespace {

using content_test::ContentTest;

class LevelNumbers : public ContentTest {};

TEST_F(LevelNumbers, ConvertBothWaysOverTheChain) {
  // zone 0: levels 0..9, last non-king 7; zone 1: 10000..10011, last non-king 10010; zone 2: 20000..20002.
  const struct {
    int64_t id;
    // Positive numbers count the non-king levels along the chain and negative ones the kings. Zone
    // 0 gives 1 to 8 and then -1 and -2, zone 1 gives 9 to 19 and -3, so id 20000 is number 20.
    int64_t number;
  } cases[] = {{0, 1},       {7, 8},       {8, -1},      {9, -2},      {10000, 9},
               {10010, 19},  {10011, -3},  {20000, 20},  {20002, 22}};
  for (const auto& c : cases) {
    EXPECT_EQ(Level::DefineGlobalLevelNumberById(c.id), c.number) << c.id;
    EXPECT_EQ(Level::DefineLevelIdByGlobalNumber(c.number), c.id) << c.number;
  }
}

TEST_F(LevelNumbers, EdgesOfTheNumbering) {
  // Zero belongs to no level: a negative id maps to it, and mapping it back gives -1 instead of an
  // id.
  EXPECT_EQ(Level::DefineGlobalLevelNumberById(-5), 0);
  EXPECT_EQ(Level::DefineLevelIdByGlobalNumber(0), -1);
  EXPECT_EQ(Level::DefineZoneIdByGlobalNumber(0), 0);
  // Number 19 is id 10010 in zone 1, whose own number is 2, as zone numbers start at one and ids
  // at zero.
  EXPECT_EQ(Level::DefineZoneNumberByGlobalNumber(19), 2);
  EXPECT_EQ(Level::DefineZoneIdByGlobalNumber(-3), 1);
  // Beyond the last non-king level: an id in the last zone past it.
  EXPECT_EQ(Level::DefineLevelIdByGlobalNumber(23), 20003);
  // Beyond the last king level: past the last zone's last non-king level.
  EXPECT_EQ(Level::DefineLevelIdByGlobalNumber(-4), 20003);
  // Id 10011 splits into zone 1 and index 11, as 10011 = 1 * 10000 + 11; the local number is the
  // index plus one.
  EXPECT_EQ(Level::DefineLevelIdxById(10011), 11);
  EXPECT_EQ(Level::DefineLocalLevelNumberById(10011), 12);
  EXPECT_EQ(Level::DefineZoneIdById(10011), 1);
}

TEST(LevelScoreData, StarsReachedByAScore) {
  LevelData::ScoreData score;
  // Without thresholds no score earns a star, however high.
  EXPECT_EQ(score.DefineStageNumber(1000), 0);
  score.ScoreToStageIdx = std::vector<int32_t>{100, 200, 300};
  // A threshold counts as reached when the score equals it: 100 gives one star and 99 none. Three
  // thresholds cap the result at three, even for 1000.
  const std::pair<int32_t, int32_t> cases[] = {{99, 0}, {100, 1}, {250, 2}, {300, 3}, {1000, 3}};
  for (auto [points, stars] : cases) EXPECT_EQ(score.DefineStageNumber(points), stars) << points;
}

class Registry : public ContentTest {};

TEST_F(Registry, ZonesInChainOrderAndKeeping) {
  auto& zones = ZoneManager::GetInstance();
  auto ordered = zones.GetAllZonesOrdered();
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0]->Id(), 0);
  EXPECT_EQ(ordered[1]->Id(), 1);
  EXPECT_EQ(ordered[2]->Id(), 2);
  EXPECT_EQ(ordered[1]->Number(), 2);
  // Zone 2 was handed out in the list above, yet listing alone does not make it a kept zone.
  EXPECT_FALSE(zones.IsKept(2));

  auto kept = zones.GetZone(1, true);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(zones.IsKept(1));
  // Asking without the keep flag returns the very object kept before, not a second copy.
  EXPECT_EQ(zones.GetZone(1, false), kept);
  EXPECT_EQ(kept->LevelsCount(), 12);
  EXPECT_EQ(kept->Data()->KingCount(), 1);
  // An unknown zone gives null even when asked to keep it, while an unknown level id below throws.
  EXPECT_EQ(zones.GetZone(7, true), nullptr);

  EXPECT_EQ(zones.GetLevelData(10003)->Id, 10003);
  // Id 10020 points into zone 1 but past its last level, 10011.
  EXPECT_THROW(zones.GetLevelData(10020), std::out_of_range);
}

struct FakeSave : content::ISaveZoneSource {
  SaveData::SaveZoneData zone;
  // Hands out its one member whatever zone is asked for, so the pointer is good only as long as
  // the fake lives.
  SaveData::SaveZoneData* GetRenewedSaveZoneData(int64_t, bool) override { return &zone; }
};
struct FakeInventory : content::IInventoryCheck {
  int32_t timber = 0;
  bool CanUseItem(const LevelData::RequiredResourceData& r) const override {
    // Having exactly the required count is enough; a resource other than Timber is refused.
    return r.Type == ShapeType::Timber && timber >= r.Required;
  }
};
struct FakeChests : content::IChestSource {
  std::optional<int32_t> GetChestIdByLevelId(int64_t id) const override {
    return id == 2 ? std::optional<int32_t>(4) : std::nullopt;
  }
  std::optional<int32_t> TryGetNotCollectedChestIdByLevelId(int64_t id) const override {
    // Both lookups give the same answer, so the tests do not depend on which of them the level
    // asks.
    return GetChestIdByLevelId(id);
  }
};

// Builds the record of a finished level with one part, which the tests below store under the same
// id they pass here.
SaveData::SaveLevelData SavedLevel(int64_t id) {
  SaveData::SaveLevelData level;
  level.Id = id;
  level.MaxScore = 1234;
  level.Stages = 2;
  level.IsDone = true;
  SaveData::SavePartData part;
  part.Id = 1;
  // The containers in the save record are optional, so each must be created before it is reached
  // through the arrow.
  part.TypeToGlobalLootCount.emplace();
  part.TypeToGlobalLootCount->insert_or_assign(ShapeType::Timber, 7);
  level.PartIdToSPartData.emplace();
  level.PartIdToSPartData->try_emplace(1, part);
  return level;
}

class CreateLevel : public ContentTest {};

TEST_F(CreateLevel, FromContentAndSave) {
  FakeSave save;
  save.zone.LevelIdToSLevelData.emplace();
  save.zone.LevelIdToSLevelData->insert_or_assign(2, SavedLevel(2));
  FakeInventory inventory;
  FakeChests chests;
  auto level = Level::CreateLevel(2, inventory, save, chests);
  EXPECT_EQ(level->Id(), 2);
  EXPECT_EQ(level->Number(), 3);
  EXPECT_EQ(level->Idx(), 2);
  EXPECT_EQ(level->Score(), 1234);
  EXPECT_EQ(level->Stages(), 2);
  EXPECT_TRUE(level->IsDone());
  EXPECT_EQ(level->ChestId(), 4);
  ASSERT_TRUE(level->PartIdToPart().contains(1));
  EXPECT_EQ(level->PartIdToPart().at(1).TypeToGlobalLootCount.at(ShapeType::Timber), 7);

  // Level 1 has no entry in the save and no chest, so it starts at zero, not done and with chest
  // id -1, where level 2 took all of these from its sources.
  auto fresh = Level::CreateLevel(1, inventory, save, chests);
  EXPECT_EQ(fresh->Score(), 0);
  EXPECT_FALSE(fresh->IsDone());
  EXPECT_EQ(fresh->ChestId(), -1);
  // Id 15 falls after zone 0's last level, 9, and before zone 1's first, 10000.
  EXPECT_THROW(Level::CreateLevel(15, inventory, save, chests), std::out_of_range);
}

TEST_F(CreateLevel, LockedByDoneRestoresNoPartsAndKingNeedsItsResource) {
  FakeInventory inventory;
  FakeChests chests;
  auto header = ZoneManager::GetInstance().GetLevelData(2);
  auto saved = SavedLevel(2);
  // The saved record is the one that restored a part in the test above. With the fourth argument
  // true the parts are left out, while the done flag still comes through.
  auto locked = Level::CreateLevel(0, header, &saved, true, inventory, chests);
  EXPECT_TRUE(locked->PartIdToPart().empty());
  EXPECT_TRUE(locked->IsDone());

  auto king = ZoneManager::GetInstance().GetLevelData(8);
  // Level 8 asks for 30 Timber. At 0 it is locked, at exactly 30 it opens, and with the fourth
  // argument true it is open even at 0. The save pointer may be null.
  EXPECT_TRUE(Level::CreateLevel(0, king, nullptr, false, inventory, chests)->IsLockedByCondition());
  inventory.timber = 30;
  EXPECT_FALSE(Level::CreateLevel(0, king, nullptr, false, inventory, chests)->IsLockedByCondition());
  inventory.timber = 0;
  EXPECT_FALSE(Level::CreateLevel(0, king, nullptr, true, inventory, chests)->IsLockedByCondition());
  EXPECT_EQ(Level::CreateLevel(0, king, nullptr, true, inventory, chests)->Number(), -1);
}

TEST_F(CreateLevel, ScenarioValuesAndParts) {
  auto header = ZoneManager::GetInstance().GetLevelData(1);
  Level level(0, header, false, false, false, 0, 0);
  // A value not yet set reads as 0, so it can be changed without setting it first: 3 and 2 add up
  // to 5. Setting replaces instead of adding.
  EXPECT_EQ(level.GetScenarioValue("taps"), 0);
  level.ChangeScenarioValue("taps", 3);
  level.ChangeScenarioValue("taps", 2);
  EXPECT_EQ(level.GetScenarioValue("taps"), 5);
  level.SetScenarioValue("taps", 1);
  EXPECT_EQ(level.GetScenarioValue("taps"), 1);
  LevelPart part;
  part.Id = 3;
  part.TypeToGlobalLootCount.insert_or_assign(ShapeType::Dirt, 1);
  level.PutPart(part);
  part.TypeToGlobalLootCount.insert_or_assign(ShapeType::Dirt, 9);
  // Parts are keyed by their id, so putting id 3 again replaces the first entry: one part remains
  // and its count is 9, not 10.
  level.PutPart(part);
  EXPECT_EQ(level.PartIdToPart().size(), 1u);
  EXPECT_EQ(level.PartIdToPart().at(3).TypeToGlobalLootCount.at(ShapeType::Dirt), 9);
}

TEST_F(CreateLevel, ReadsTheSaveStore) {
  content_test::ScratchChain folder;  // a scratch data folder
  SaveManager save(folder.Root() / "data", std::make_shared<ZoneSaveContent>());
  save.Load();  // no file yet: a new record
  FakeInventory inventory;
  FakeChests chests;
  auto* zone = save.GetRenewedSaveZoneData(0, true);
  ASSERT_TRUE(zone);
  // The map is created only when absent, since emplace on a filled optional would discard the
  // levels already in it.
  if (!zone->LevelIdToSLevelData) zone->LevelIdToSLevelData.emplace();
  // The write goes through the pointer into the store's own record, which is how CreateLevel sees
  // it below without a save to disk.
  zone->LevelIdToSLevelData->insert_or_assign(3, SavedLevel(3));
  auto level = Level::CreateLevel(3, inventory, save, chests);
  EXPECT_EQ(level->Score(), 1234);
  EXPECT_TRUE(level->IsDone());
  EXPECT_EQ(level->PartIdToPart().size(), 1u);
}

}  // namespace
