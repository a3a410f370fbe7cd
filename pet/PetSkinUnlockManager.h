#pragma once
// How a skin not yet owned is unlocked: by a level whose rewards give it
// (that level number), only from a chest (RewardBoxConstant), or no known
// way (0). Level rewards come first.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "meta/ChestsManager.h"
#include "pet/PetTypes.h"

class PetSkinUnlockManager {
 public:
  static constexpr int64_t RewardBoxConstant = -2;
  static constexpr std::string_view UnlockedByLevelTemplate = "skin_unlocked_by_level_view";
  static constexpr std::string_view UnlockedFromChestTemplate = "skin_unlocked_from_chest_view";
  // The pet level reward table's lowest level giving the skin, 0 for none.
  using LevelLookup = std::function<int64_t(PetSkinType)>;

  // From the shipped chest content and the pet level rewards.
  void Init();
  void Init(const std::vector<ChestsManager::ChestContentGroup>& chestContent, LevelLookup levelLookup);

  // The first entry of a skin wins.
  void TryAddEntry(PetSkinType skinType, int64_t levelNumber);
  int64_t GetSkinUnlockLevelNumber(PetSkinType skinType) const;

 private:
  void LoadData(const std::vector<ChestsManager::ChestContentGroup>& chestContent);

  framework::OrderedMap<PetSkinType, int64_t> petSkinTypeToUnlockLevelNumber_;
  LevelLookup levelLookup_;
};
