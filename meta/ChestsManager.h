#pragma once
// The chest registry. Only the chest record lives here so far; the journal
// stores it as the payload of a chest grant.

#include <cstdint>
#include <vector>

#include "items/Item.h"
#include "shop/ShopTypes.h"

class ChestsManager {
 public:
  struct ChestInfo {
    static constexpr ShopItemBundleType DefaultMultiplierBundle =
        ShopItemBundleType::chest_event_reward_multiplier_3;

    int32_t Id = -1;
    int64_t StartLevelId = 0;
    int64_t FinishLevelId = 0;
    int32_t TimeMinutes = 0;
    bool CanBeMultiplied = true;
    ShopItemBundleType MultiplierBundleType = DefaultMultiplierBundle;

    friend bool operator==(const ChestInfo&, const ChestInfo&) = default;
  };

  // One reward slot of a chest: entries drawn by weight.
  struct ChestContentEntry {
    ::Item Item;
    int32_t Weight = 0;
  };
  class ChestContentGroup {
   public:
    void AddEntry(const ChestContentEntry& entry) {
      Entries.push_back(entry);
      totalWeight_ += entry.Weight;
    }
    int32_t TotalWeight() const { return totalWeight_; }
    std::vector<ChestContentEntry> Entries;

   private:
    int32_t totalWeight_ = 0;
  };
};
