/*
 * Combines two sources: a table filled from the chest contents during Init, and a level lookup
 * that is asked anew at each query.
 */
#include "pet/PetSkinUnlockManager.h"

#include "content/LevelRewardData.h"
#include "content/ZoneDataManager.h"

void PetSkinUnlockManager::Init() {
  auto& chests = ChestsManager::GetInstance();
  // Chest content that is already loaded is reused.
  if (chests.ChestContentGroups().empty()) chests.LoadData();
  Init(chests.ChestContentGroups(), [](PetSkinType skin) {
    auto rewards = ZoneDataManager::PetLevelRewardDataCollection();
    return rewards ? rewards->GetSkinUnlockLevelNumber(skin) : int64_t{0};
  });
}

void PetSkinUnlockManager::Init(const std::vector<ChestsManager::ChestContentGroup>& chestContent,
                                LevelLookup levelLookup) {
  // Needed when Init runs again: the first entry of a skin wins, so old ones would otherwise stay.
  petSkinTypeToUnlockLevelNumber_.clear();
  levelLookup_ = std::move(levelLookup);
  LoadData(chestContent);
}

void PetSkinUnlockManager::LoadData(const std::vector<ChestsManager::ChestContentGroup>& chestContent) {
  for (const auto& group : chestContent)
    for (const auto& entry : group.Entries)
      if (entry.Item.Type == ItemType::PetSkin)
        TryAddEntry(std::get<PetSkinType>(entry.Item.DefineSubtype()), RewardBoxConstant);
}

void PetSkinUnlockManager::TryAddEntry(PetSkinType skinType, int64_t levelNumber) {
  petSkinTypeToUnlockLevelNumber_.try_emplace(skinType, levelNumber);
}

int64_t PetSkinUnlockManager::GetSkinUnlockLevelNumber(PetSkinType skinType) const {
  // A lookup result of 12 is returned as it is; 0 falls through to the table, which gives -2 for a
  // chest skin, and a skin in neither gives 0.
  if (levelLookup_)
    if (const int64_t level = levelLookup_(skinType); level != 0) return level;
  if (const auto* entry = petSkinTypeToUnlockLevelNumber_.TryGet(skinType)) return *entry;
  return 0;
}
