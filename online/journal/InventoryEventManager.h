#pragma once
// The inventory journal: every change of the player's holdings becomes one or
// more events in the save, cut so that no event asks the server's inventory
// functions for more work than one cloud call may do. The synchronisation
// sends the pending events in batches within the server's per-call limits
// and rate windows, removes them once the server confirms them, takes the
// server's holdings when nothing is pending and rebuilds the server
// inventory from the local holdings on a reset. Main thread only; the lock
// guards the event list.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "online/BackendCatalog.h"
#include "online/IInventoryEventJournal.h"
#include "online/InventoryEvent.h"
#include "online/ServiceSlot.h"
#include "online/journal/IJournalAccount.h"
#include "online/journal/UpdatePlayerDataCooldownData.h"
#include "shop/InventoryItemUtils.h"

class Player;
class SaveManager;
namespace framework {
class TaskManager;
}

namespace online {

enum class InventoryEventManagerState : int32_t {
  Idle = 0,
  Initialize = 1,
  ProcessEvents = 2,
  SynchronizeInventory = 3,
  Stop = 4,
  Reset = 5,
};

class InventoryEventManager : public ServiceSlot<InventoryEventManager>, public IInventoryEventJournal {
 public:
  // What one cloud call may do on the server.
  static constexpr int32_t ExecuteRequestCountLimit = 25;
  static constexpr int32_t OneRequestItemCountLimit = 25;
  static constexpr int32_t ExecuteItemCountLimit = 95;
  // The base cost of one event on the server.
  static constexpr int32_t BaseUpdatePlayerDataRequestCount = 3;
  static constexpr int32_t BaseRequestCount = 4;

  // Batches stop before the event that would pass these sums.
  static constexpr int32_t BatchRequestCountLimit = 25;
  static constexpr int32_t BatchItemCountLimit = 95;
  // The retry of a batch that could not go (a window spent, a failed call).
  static constexpr int32_t PendingEventsRetrySeconds = 15;
  static constexpr const char* CooldownDataKey = "UpdatePlayerDataCooldownData";

  void SetSaveManager(::SaveManager* save) { save_ = save; }
  void SetPlayer(::Player* player) { player_ = player; }
  // Not owned; none: never authenticated.
  void SetAccountManager(IJournalAccount* account) { account_ = account; }
  void SetTaskManager(framework::TaskManager* tasks) { tasks_ = tasks; }

  // Takes the pending events the save holds (a first write does it too);
  // while a step runs, it is done when the step ends.
  void Initialize();

  // ---- synchronisation --------------------------------------------------------------
  // Sends the next batch when the player is authenticated and nothing runs.
  void TryProcessPendingEvents();
  void TryProcessPendingEvents(const CombinedPlayerInfo&) { TryProcessPendingEvents(); }
  bool ContainsPendingEvents();
  bool CanSynchronizeInventory();
  // The server's rate windows from the info's read-only data.
  void EnsureUpdatePlayerDataCooldownData(const CombinedPlayerInfo& info);
  // With nothing pending, the local holdings become the server's; else the
  // pending events are sent. True when it synchronised.
  bool TrySynchronizeInventory(const CombinedPlayerInfo& info);
  // The save holds store purchases the server has not confirmed.
  bool OwesServerPurchases() const;
  // Rebuilds the server inventory from the local holdings, from the info or
  // (none) from a fresh one; waits for a running step.
  void ResetInventory(std::optional<CombinedPlayerInfo> info, std::function<void()> onSuccess);
  void StopProcessing(std::function<void()> onSuccess);

  // Requests left in a window at `now` (a window past its length restarts).
  int32_t DefineUpdateCountInSecondsLeft(int64_t now);
  int32_t DefineUpdateCountInMinutesLeft(int64_t now);
  int32_t DefineUpdateCountInHoursLeft(int64_t now);
  static int32_t DefineUpdateCountLeft(int32_t& count, int32_t limit, int64_t now, int64_t& start, int64_t length);
  // False for an empty text; else the fields the JSON names overwrite the record's.
  static bool TryParseTo(const std::string& json, UpdatePlayerDataCooldownData& record);

  InventoryEventManagerState State() const { return state_; }
  const UpdatePlayerDataCooldownData& CooldownData() const { return cooldown_; }
  void SetCooldownData(const UpdatePlayerDataCooldownData& data) { cooldown_ = data; }
  const std::vector<InventoryEvent>& ProcessingEvents() const { return processingEvents_; }

  // A root body of the payload and the items as applied, written, then the
  // pending events are sent when they can be.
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
  void RecordSynchronizeTime();
  // The state back to Idle, then a pending stop action, a pending reload or
  // the step's own follow-up.
  void EndStep(const std::function<void()>& followUp);
  void ScheduleRetry();
  void OnCloudScriptSuccessExecuted();
  void OnCloudScriptErrorExecuted();
  void RunOrDefer(std::function<void()> action);
  void WriteResetAndEnd(const CombinedPlayerInfo& info, const std::function<void()>& onSuccess);

  ::SaveManager* save_ = nullptr;
  ::Player* player_ = nullptr;
  IJournalAccount* account_ = nullptr;
  framework::TaskManager* tasks_ = nullptr;
  std::mutex lock_;
  std::vector<InventoryEvent> events_;
  bool loaded_ = false;

  InventoryEventManagerState state_ = InventoryEventManagerState::Idle;
  bool requestInitialize_ = false;
  bool requestStop_ = false;
  std::function<void()> stopSuccessAction_;
  bool resetSessionTriggered_ = false;
  std::vector<InventoryEvent> processingEvents_;
  UpdatePlayerDataCooldownData cooldown_;
  // Outlives the callbacks of a batch in flight when the manager goes first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The debug texts of the journal's records.
std::string ToString(const InventoryEventData& data);
std::string ToString(const InventoryEvent& event);

}  // namespace online
