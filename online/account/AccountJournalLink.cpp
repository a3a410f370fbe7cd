/*
 * Forwards calls both ways between the account service and the inventory journal, converting types
 * where the two sides differ. Connect hands the link to each side; afterwards event batches go out
 * as JSON and player info comes back in the journal's form. The object holds no state of its own,
 * so a call goes to whichever instance is current at that moment.
 */
#include "online/account/AccountJournalLink.h"

#include "engine/Log.h"
#include "online/journal/BackendJournalAccount.h"
#include "online/journal/InventoryEventJson.h"
#include "online/journal/InventoryEventManager.h"

namespace online {

namespace backend = platform::backend;

// The account manager keeps the bare pointer it is given. The setting belongs to that instance, so
// a newly made manager uses its local synchronizer until Connect runs again.
void AccountJournalLink::Connect() {
  auto& link = GetInstance();
  AccountManager::GetInstance().SetInventorySynchronizer(&link);
  InventoryEventManager::GetInstance().SetAccountManager(&link);
}

bool AccountJournalLink::IsAuthenticated() const { return AccountManager::GetInstance().IsAuthenticated(); }

void AccountJournalLink::ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>& events,
                                                       std::function<void()> onSuccess,
                                                       std::function<void()> onError) {
  // An empty batch counts as delivered: onSuccess runs before this call returns and nothing is
  // sent.
  if (events.empty()) {
    if (onSuccess) onSuccess();
    return;
  }
  std::vector<backend::Json> json;
  json.reserve(events.size());
  for (const auto& event : events) json.push_back(ToJson(event));
  AccountManager::GetInstance().ExecuteProcessInventoryEvents(
      json,
      [onSuccess](backend::CloudScriptResult) {
        if (onSuccess) onSuccess();
      },
      [onError](const backend::BackendError& error) {
        engine::Log::Get("journal")->warn("Journal batch refused: {} {}", error.Code, error.Message);
        if (onError) onError();
      });
}

void AccountJournalLink::TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)> onInfo) {
  // Failed queries are rescheduled under this task type, apart from the login's own retries, so
  // onInfo hears only of success.
  AccountManager::GetInstance().TryGetPlayerCombinedInfo(
      [onInfo](backend::CombinedPlayerInfo info) {
        if (onInfo) onInfo(BackendJournalAccount::ToJournalInfo(info));
      },
      framework::Task::TaskType::SOCIALITY_INVENTORY_INIT);
}

void AccountJournalLink::EnsureLogin(bool schedule) { AccountManager::GetInstance().EnsureLogin(schedule); }

void AccountJournalLink::EnsureUpdatePlayerDataCooldownData(const CombinedPlayerInfo& info) {
  InventoryEventManager::GetInstance().EnsureUpdatePlayerDataCooldownData(info);
}

void AccountJournalLink::TrySynchronizeInventory(const CombinedPlayerInfo& info) {
  InventoryEventManager::GetInstance().TrySynchronizeInventory(info);
}

void AccountJournalLink::ResetInventory(const CombinedPlayerInfo& info, std::function<void()> onDone) {
  InventoryEventManager::GetInstance().ResetInventory(info, std::move(onDone));
}

}  // namespace online
