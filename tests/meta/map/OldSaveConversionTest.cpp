// A save made by the old meta game (player data, no pet record) is converted
// on the first entry to the map: every done level gets its three stages and
// the player three stars for each, once; neither a second entry nor a
// restart of the game grants anything more.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "content/Level.h"
#include "items/Player.h"
#include "MapSupport.h"
#include "pet/PetSkinUnlockManager.h"
#include "save/SaveManager.h"

namespace map_test {
namespace {

class OldSaveConversion : public MapTest {
 protected:
  static int Stars() { return Player::GetInstance().GetItemCount(ItemType::Star); }
  static int32_t Stages(int64_t levelId) {
    const auto* level = SaveManager::GetInstance().GetSaveLevelData(int64_t{0}, levelId, false);
    return level ? level->Stages : -1;
  }
  // What a restart of the game finds: the save read back from its file.
  void Restart() {
    TearDown();
    SetUp();
  }
};

TEST_F(OldSaveConversion, GrantsThreeStarsAndThreeStagesPerDoneLevelOnce) {
  // The old game kept no stars: its done levels have none, and it had no pet.
  MarkDone(0, {0, 1, 2}, 0);
  auto& save = SaveManager::GetInstance();
  save.GetSaveLevelData(int64_t{0}, int64_t{3}, true)->IsDone = false;
  save.SaveData()->SPlayerData->PlayerPetData.reset();
  save.Save();
  Restart();
  ASSERT_TRUE(SaveManager::GetInstance().OldMetaProcessRequired()) << "a save without a pet is an old one";
  const int before = Stars();

  LoadMap();
  EXPECT_EQ(Stars() - before, 9);
  for (int64_t id : {0, 1, 2}) EXPECT_EQ(Stages(id), 3) << "level " << id;
  EXPECT_EQ(Stages(3), 0) << "a level not done gets no stages";
  EXPECT_FALSE(SaveManager::GetInstance().OldMetaProcessRequired());

  LoadMap();
  EXPECT_EQ(Stars() - before, 9) << "a second entry grants nothing more";

  Restart();
  EXPECT_FALSE(SaveManager::GetInstance().OldMetaProcessRequired());
  EXPECT_EQ(Stars() - before, 9) << "the stars were saved";
  LoadMap();
  EXPECT_EQ(Stars() - before, 9) << "a restart grants nothing more";
  for (int64_t id : {0, 1, 2}) EXPECT_EQ(Stages(id), 3) << "level " << id;
}

// The old map gave the skins its levels unlocked: a converted save keeps
// those of its done levels, and no skin of a level not done nor of a chest.
TEST_F(OldSaveConversion, GrantsTheSkinsOfItsDoneLevelsOnce) {
  PetSkinUnlockManager unlocks;
  unlocks.Init();
  std::optional<PetSkinType> byLevel;
  int64_t levelNumber = 0;
  for (PetSkinType skin : framework::EnumValues<PetSkinType>()) {
    const int64_t n = unlocks.GetSkinUnlockLevelNumber(skin);
    if (skin != PetSkinType::NoSkin && n > 0 && (!byLevel || n < levelNumber)) {
      byLevel = skin;
      levelNumber = n;
    }
  }
  ASSERT_TRUE(byLevel) << "the shipped rewards unlock a skin by a level";
  const int64_t levelId = Level::DefineLevelIdByGlobalNumber(levelNumber);
  ASSERT_EQ(Level::DefineZoneIdById(levelId), 0);
  std::vector<int64_t> done;
  for (int64_t id = 0; id <= levelId; ++id) done.push_back(id);
  for (int64_t id : done) MarkDone(0, {id}, 0);
  auto& save = SaveManager::GetInstance();
  save.SaveData()->SPlayerData->PlayerPetData.reset();
  save.Save();
  Restart();
  ASSERT_TRUE(SaveManager::GetInstance().OldMetaProcessRequired());
  auto& player = Player::GetInstance();
  std::map<PetSkinType, int32_t> before;
  for (PetSkinType skin : framework::EnumValues<PetSkinType>()) before[skin] = player.GetItemCount(ItemSubtype{skin});

  LoadMap();
  for (PetSkinType skin : framework::EnumValues<PetSkinType>()) {
    const int64_t n = unlocks.GetSkinUnlockLevelNumber(skin);
    const bool earned = skin != PetSkinType::NoSkin && n > 0 && n <= levelNumber;
    EXPECT_EQ(player.GetItemCount(ItemSubtype{skin}) - before[skin], earned ? 1 : 0) << framework::EnumToString(skin);
  }
  LoadMap();
  EXPECT_EQ(player.GetItemCount(ItemSubtype{*byLevel}) - before[*byLevel], 1) << "a second entry grants nothing more";
}

}  // namespace
}  // namespace map_test
