#pragma once
// What the journal's synchronisation needs of the account service: whether
// the player is authenticated, the cloud call for one batch, a fresh combined
// player info for a reset, and a new authentication round. The account
// service implements it; NullJournalAccount is never authenticated.

#include <functional>
#include <vector>

#include "online/BackendCatalog.h"
#include "online/InventoryEvent.h"

namespace online {

class IJournalAccount {
 public:
  virtual ~IJournalAccount() = default;
  virtual bool IsAuthenticated() const = 0;
  // One batch to the server's inventory functions. Exactly one callback
  // runs, later, on the main thread: onSuccess once the server applied the
  // batch, onError for a failed call or an error the function reported.
  virtual void ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>& events, std::function<void()> onSuccess,
                                             std::function<void()> onError) = 0;
  // A fresh combined info, asked again every 15 s until it comes.
  virtual void TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)> onInfo) = 0;
  // Runs a new authentication round (and so a synchronisation of the holdings).
  virtual void EnsureLogin(bool schedule) = 0;
};

class NullJournalAccount final : public IJournalAccount {
 public:
  bool IsAuthenticated() const override { return false; }
  void ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>&, std::function<void()>,
                                     std::function<void()> onError) override {
    if (onError) onError();
  }
  void TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)>) override {}
  void EnsureLogin(bool) override {}
};

}  // namespace online
