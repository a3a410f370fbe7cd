/*
 * Carries the journal's requests to the backend client and brings the answers back in the
 * journal's own types. A login passes its combined info to the journal, which then synchronises; a
 * batch goes out as one cloud function call; a request for fresh info repeats itself through the
 * task manager until an acceptable answer comes. Callbacks that use this object hold a weak_ptr to
 * alive_, which expires with the object, and test it before touching a member.
 */
#include "online/journal/BackendJournalAccount.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "framework/tasks/TaskManager.h"
#include "online/SocialityCheckTask.h"
#include "online/journal/InventoryEventJson.h"
#include "online/journal/InventoryEventManager.h"
#include "online/journal/PlayerInfoCheck.h"

namespace online {

namespace {
auto Log() { return engine::Log::Get("journal"); }

// Amounts outside the range are pinned, not wrapped: -5 becomes 0 and 5000000000 becomes
// 4294967295.
uint32_t Clamp32(int64_t value) {
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}
}  // namespace

BackendJournalAccount::BackendJournalAccount(InventoryEventManager& journal, framework::TaskManager* tasks)
    : journal_(journal), tasks_(tasks) {}

BackendJournalAccount::~BackendJournalAccount() = default;

platform::backend::CombinedInfoRequest BackendJournalAccount::InfoRequest() {
  platform::backend::CombinedInfoRequest request;
  request.ReadOnlyKeys = {InventoryEventManager::CooldownDataKey};
  return request;
}

CombinedPlayerInfo BackendJournalAccount::ToJournalInfo(const platform::backend::CombinedPlayerInfo& info) {
  CombinedPlayerInfo out;
  for (const auto& item : info.Inventory)
    out.Inventory.push_back(
        ItemInstance{item.ItemId, item.ItemClass, item.ItemInstanceId,
                     static_cast<int32_t>(std::clamp<int64_t>(item.RemainingUses, 0, std::numeric_limits<int32_t>::max()))});
  for (const auto& [code, amount] : info.VirtualCurrency) out.VirtualCurrency.insert_or_assign(code, Clamp32(amount));
  out.ReadOnlyData = info.ReadOnlyData;
  return out;
}

bool BackendJournalAccount::IsAuthenticated() const { return client_ && client_->IsLoggedIn(); }

std::string BackendJournalAccount::AccountId() const { return client_ ? client_->AccountId() : std::string(); }

void BackendJournalAccount::LoginWithDevice(const platform::backend::DeviceInfo& device,
                                            std::function<void(bool)> onDone) {
  if (!client_) {
    if (onDone) onDone(false);
    return;
  }
  // Stored only once a client is there, so EnsureLogin has nothing to repeat after a first attempt
  // without one.
  device_ = device;
  std::weak_ptr<bool> alive = alive_;
  client_->LoginWithDevice(
      device, true, InfoRequest(),
      [this, alive, onDone](platform::backend::LoginResult result) {
        if (!alive.lock()) return;
        // A login reported as successful can still carry a player info that RefusedPlayerInfo
        // rejects; it counts as failed and the journal is not touched.
        if (auto refused = result.InfoResultPayload ? RefusedPlayerInfo(*result.InfoResultPayload) : std::nullopt) {
          Log()->warn("Login failed: {} {}", refused->Code, refused->Message);
          if (onDone) onDone(false);
          return;
        }
        ++logins_;
        // A login without a payload still succeeds, with an empty info. The journal is served
        // before onDone runs, so the caller finds LastLoginInfo already set.
        OnAuthenticated(ToJournalInfo(result.InfoResultPayload.value_or(platform::backend::CombinedPlayerInfo{})));
        if (onDone) onDone(true);
      },
      [alive, onDone](const platform::backend::BackendError& error) {
        Log()->warn("Login failed: {} {}", error.Code, error.Message);
        if (alive.lock() && onDone) onDone(false);
      });
}

void BackendJournalAccount::OnAuthenticated(const CombinedPlayerInfo& info) {
  lastInfo_ = info;
  journal_.EnsureUpdatePlayerDataCooldownData(info);
  journal_.TrySynchronizeInventory(info);
}

// The flag is not used. Without an earlier device login this does nothing.
void BackendJournalAccount::EnsureLogin(bool) {
  if (device_) LoginWithDevice(*device_);
}

void BackendJournalAccount::ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>& events,
                                                          std::function<void()> onSuccess,
                                                          std::function<void()> onError) {
  if (!client_) {
    if (onError) onError();
    return;
  }
  // The name and the parameter depend on the batch size and must come from the same events. The
  // callbacks do not capture this, so they can run after this object is gone; what they refer to
  // must live long enough.
  client_->ExecuteCloudScript(
      BatchFunctionName(events), BatchParameter(events), true,
      [onSuccess](platform::backend::CloudScriptResult) {
        if (onSuccess) onSuccess();
      },
      [onError](const platform::backend::BackendError& error) {
        Log()->warn("Journal batch refused: {} {}", error.Code, error.Message);
        if (onError) onError();
      });
}

void BackendJournalAccount::TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)> onInfo) {
  std::weak_ptr<bool> alive = alive_;
  // The alive test comes first because tasks_ is read through this. Without a task manager the
  // request ends here and onInfo does not run.
  auto retry = [this, alive, onInfo] {
    if (!alive.lock() || !tasks_) return;
    tasks_->ScheduleTask(std::make_shared<SocialityCheckTask>(
                             framework::Task::TaskType::SOCIALITY_LINKS_CHECK,
                             [this, alive, onInfo] {
                               if (alive.lock()) TryGetPlayerCombinedInfo(onInfo);
                             },
                             RetrySeconds),
                         framework::DuplicateTaskReaction::REPLACE);
  };
  if (!client_ || !client_->IsLoggedIn()) {
    retry();
    return;
  }
  client_->GetPlayerCombinedInfo(
      InfoRequest(),
      [alive, onInfo, retry](platform::backend::CombinedPlayerInfo info) {
        // A refused info is treated like a failed call: onInfo sees only accepted ones, and the
        // next try is scheduled with RetrySeconds.
        if (auto refused = RefusedPlayerInfo(info)) {
          Log()->warn("Player info refused: {}", refused->Message);
          return retry();
        }
        if (alive.lock() && onInfo) onInfo(ToJournalInfo(info));
      },
      [retry](const platform::backend::BackendError&) { retry(); });
}

}  // namespace online
