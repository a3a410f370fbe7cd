#pragma once
// Where the account service and the inventory journal meet: the journal asks
// the account whether the player is authenticated and sends its batches
// through it; after each login the account hands the journal the server's
// rate windows and the holdings to bring in step. Both are looked up at each
// call, so either service may be replaced (tests, the reset road) while the
// link stays.

#include <functional>
#include <vector>

#include "online/ServiceSlot.h"
#include "online/account/AccountManager.h"
#include "online/journal/IJournalAccount.h"

namespace online {

class AccountJournalLink final : public ServiceSlot<AccountJournalLink>,
                                 public IJournalAccount,
                                 public IInventorySynchronizer {
 public:
  // Joins the process's account service and journal.
  static void Connect();

  // ---- IJournalAccount ----------------------------------------------------------------
  bool IsAuthenticated() const override;
  void ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>& events, std::function<void()> onSuccess,
                                     std::function<void()> onError) override;
  void TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)> onInfo) override;
  void EnsureLogin(bool schedule) override;

  // ---- IInventorySynchronizer ---------------------------------------------------------
  void EnsureUpdatePlayerDataCooldownData(const CombinedPlayerInfo& info) override;
  void TrySynchronizeInventory(const CombinedPlayerInfo& info) override;
  void ResetInventory(const CombinedPlayerInfo& info, std::function<void()> onDone) override;
};

}  // namespace online
