#pragma once
// The inventory journal's event record, as the save keeps it.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/utilities/Enum.h"
#include "items/Item.h"
#include "meta/ChestsManager.h"
#include "save/AdPlacement.h"
#include "save/PlayerGameInfo.h"

enum class InventoryEventType : int32_t {
  GrantInitialize = 0,
  GrantOneTimeWin = 1,
  GrantOneAttemptDoneWin = 2,
  GrantZeroMovesLeftWin = 3,
  GrantWin = 4,
  GrantWinLife = 5,
  GrantFarm = 6,
  GrantChest = 7,
  GrantAdv = 8,
  GrantRoomSlotUnlock = 9,
  GrantRegenLife = 10,
  GrantPurchaseSlotLife = 11,
  GrantReset = 12,
  GrantStarterPackItem = 13,
  GrantDailyRewardItem = 14,
  GrantShare = 15,
  GrantStars = 16,
  GrantTreasuresFromPet = 17,
  ConsumeLevel = 18,
  ConsumeLife = 19,
  ConsumeReset = 20,
  ConsumeOther = 21,
  ConsumeStars = 22,
  RevokeReset = 23,
  PurchaseIngame = 24,
  PurchaseReal = 25,
  ResetEventId = 26,
};

GAME_ENUM_NAMES(InventoryEventType, GrantInitialize, GrantOneTimeWin, GrantOneAttemptDoneWin,
                GrantZeroMovesLeftWin, GrantWin, GrantWinLife, GrantFarm, GrantChest, GrantAdv,
                GrantRoomSlotUnlock, GrantRegenLife, GrantPurchaseSlotLife, GrantReset,
                GrantStarterPackItem, GrantDailyRewardItem, GrantShare, GrantStars,
                GrantTreasuresFromPet, ConsumeLevel, ConsumeLife, ConsumeReset, ConsumeOther,
                ConsumeStars, RevokeReset, PurchaseIngame, PurchaseReal, ResetEventId)

// The payload kinds an event carries: none, a level's global number, an ad
// placement, a chest record, the price item, or server item instance ids.
using InventoryEventPayload = std::variant<std::monostate, int32_t, int64_t, AdPlacement,
                                           ChestsManager::ChestInfo, Item, std::vector<std::string>>;

class InventoryEventData {
 public:
  InventoryEventPayload Data;
  std::optional<std::vector<Item>> Items;
  int32_t SplitNumber = -1;
  int32_t SplitCount = -1;
  int32_t ExecuteUpdatePlayerDataRequestCount = -1;
  int32_t ExecuteRequestCount = -1;
  int32_t ExecuteItemCount = -1;
  // Working list while an event is cut; never saved.
  std::vector<Item> SplitItems;

  bool IsSplitted() const { return SplitNumber != -1; }

  // Saved form only: the working list does not take part.
  friend bool operator==(const InventoryEventData& a, const InventoryEventData& b) {
    return a.Data == b.Data && a.Items == b.Items && a.SplitNumber == b.SplitNumber &&
           a.SplitCount == b.SplitCount &&
           a.ExecuteUpdatePlayerDataRequestCount == b.ExecuteUpdatePlayerDataRequestCount &&
           a.ExecuteRequestCount == b.ExecuteRequestCount && a.ExecuteItemCount == b.ExecuteItemCount;
  }
};

class InventoryEvent {
 public:
  uint32_t Id = 0;
  InventoryEventType Type = InventoryEventType::GrantInitialize;
  int64_t Time = 0;  // UTC ticks since 0001-01-01
  std::optional<::PlayerGameInfo> PlayerGameInfo;
  std::optional<InventoryEventData> Data;

  friend bool operator==(const InventoryEvent&, const InventoryEvent&) = default;
};
