#pragma once
// The inventory journal: every change of the player's holdings becomes one or
// more events in the save, cut so that no event asks the server's inventory
// functions for more work than one cloud call may do. The synchronisation
// sends the pending events and removes them once the server confirms them.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "online/BackendCatalog.h"
#include "online/IInventoryEventJournal.h"
#include "online/InventoryEvent.h"
#include "online/ServiceSlot.h"
#include "shop/InventoryItemUtils.h"

class Player;
class SaveManager;

namespace online {

class InventoryEventManager : public ServiceSlot<InventoryEventManager>, public IInventoryEventJournal {
 public:
  // What one cloud call may do on the server.
  static constexpr int32_t ExecuteRequestCountLimit = 25;
  static constexpr int32_t OneRequestItemCountLimit = 25;
  static constexpr int32_t ExecuteItemCountLimit = 95;
  // The base cost of one event on the server.
  static constexpr int32_t BaseUpdatePlayerDataRequestCount = 3;
  static constexpr int32_t BaseRequestCount = 4;

  void SetSaveManager(::SaveManager* save) { save_ = save; }
  void SetPlayer(::Player* player) { player_ = player; }
  // Called after every write: the synchronisation's "send what is pending".
  void SetPendingEventsHandler(std::function<void()> handler) { onPending_ = std::move(handler); }

  // Takes the pending events the save holds (a first write does it too).
  void Initialize();

  // A root body of the payload and the items as applied, written, then the
  // pending events are offered to the synchronisation.
  void ProcessEvent(InventoryEventType type, const InventoryEventPayload& data,
                    const std::vector<Item>& items) override;
  void ProcessEvent(InventoryEventType type, InventoryEventData root);
  // Cuts the root body into events and appends them to the journal and the save.
  void WriteEvent(InventoryEventType type, const InventoryEventData& root);
  // Rebuilds the server inventory from the local holdings: the counter back to
  // zero, the journal cleared, then an id reset, a revoke of every server
  // instance, a consumption of the server's balances and a grant of
  // everything the player holds. Nothing is sent here.
  void WriteResetInventoryEvents(const CombinedPlayerInfo& info, const std::function<void()>& onSuccess);

  // The server inventory as items: instances that are no bundle, by item id
  // (a life slot counts 1, anything else its remaining uses), then the
  // currency balances.
  static ItemSubtypeToItem ConvertServerInventory(const std::vector<ItemInstance>& instances,
                                                  const VirtualCurrencyAmounts& balances);
  // The parts one change is cut into, before they become events.
  static std::vector<InventoryEventData> SplitEventDataByLimits(InventoryEventType type, const InventoryEventData& root);
  // A fresh part of a change: the root's payload at the base cost.
  static InventoryEventData CreateSplittedData(const InventoryEventData& root);

  // A copy of the pending events, taken under the lock.
  std::vector<InventoryEvent> Events();
  // Drops the first `count` events once the server confirmed them, and saves.
  void RemoveConfirmed(std::size_t count);

 private:
  InventoryEvent GenerateEvent(InventoryEventType type, InventoryEventData part);
  void ReplaceSavedJournal();
  void LoadLocked();

  ::SaveManager* save_ = nullptr;
  ::Player* player_ = nullptr;
  std::function<void()> onPending_;
  std::mutex lock_;
  std::vector<InventoryEvent> events_;
  bool loaded_ = false;
};

// The debug texts of the journal's records.
std::string ToString(const InventoryEventData& data);
std::string ToString(const InventoryEvent& event);

}  // namespace online
