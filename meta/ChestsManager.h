#pragma once
// The chest registry and the chest event's rules: the chests placed on levels
// (read from "chests_info"), their content groups ("chest_content"), the
// reward roll and the event start. Process-wide; main thread only.
// Notes: docs/quests.md.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "items/Item.h"
#include "shop/ShopTypes.h"

class IngameEventsHolder;
class Player;
class SaveManager;
namespace framework {
class TaskManager;
}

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
  // Stands for no chest.
  static const ChestInfo NullChestInfo;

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
    // One entry the player can take in full, drawn by weight over those; the
    // null item (junk, count 0) when there is none. A fresh item record.
    ::Item Roll(Player& player) const;
    std::vector<ChestContentEntry> Entries;

   private:
    int32_t totalWeight_ = 0;
  };

  static constexpr std::string_view ChestsInfoResource = "chests_info";
  static constexpr std::size_t FixedContentSize = 6;
  // Chests 0 and 10 give these instead of their content groups' rolls.
  static const std::array<std::pair<int32_t, std::array<std::pair<ItemSubtype, int32_t>, FixedContentSize>>, 2>&
  FixedContents();

  static ChestsManager& GetInstance();
  static void ResetInstance();

  void SetTaskManager(framework::TaskManager* taskManager) { taskManager_ = taskManager; }
  void SetSaveManager(::SaveManager* saveManager) { saveManager_ = saveManager; }
  bool IsInitialized() const { return saveManager_ != nullptr; }

  // "chest_content", then "chests_info". A broken file throws
  // content::ContentError; the records read before the fault stay.
  void LoadData();
  void LoadChestsInfoFromText(const std::string& xml);
  void SetChestContentGroups(std::vector<ChestContentGroup> groups) { chestContentGroups_ = std::move(groups); }
  const std::vector<ChestContentGroup>& ChestContentGroups() const { return chestContentGroups_; }

  bool HasChest(int64_t levelId) const { return levelIdToChestInfo_.contains(levelId); }
  bool IsChestCollected(int64_t levelId) const;
  const ChestInfo& TryGetNotCollectedChestByLevelId(int64_t levelId) const;
  const ChestInfo& GetChestByLevelId(int64_t levelId) const;
  const ChestInfo& GetChestByChestId(int32_t id) const;

  // Starts the player's timed event for the chest and schedules its fail.
  void StartChestEvent(Player& player, int32_t chestId);
  // The chest's rewards, shuffled; consumes a held multiplier when the chest
  // can be multiplied and then doubles what is not unique.
  std::vector<Item> DefineRewardItems(Player& player, int32_t chestId, int32_t multiplier);

 private:
  ::SaveManager* saveManager_ = nullptr;
  framework::TaskManager* taskManager_ = nullptr;
  framework::OrderedMap<int32_t, ChestInfo> idToChestInfo_;
  framework::OrderedMap<int64_t, ChestInfo> levelIdToChestInfo_;
  std::vector<ChestContentGroup> chestContentGroups_;
};
