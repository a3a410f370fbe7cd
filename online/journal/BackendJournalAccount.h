#pragma once
// The journal's side of the account service over the game's backend client:
// the login state (authenticated, account id, the combined info of the last
// login), the cloud call of a batch and the fresh info of a reset. Its own
// device login is the least form of the account service's login cycle: after
// it, the journal reads the server's rate windows and synchronises the
// holdings, as the account service does once the player is authenticated.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/journal/IJournalAccount.h"
#include "platform/backend/BackendClient.h"

namespace framework {
class TaskManager;
}

namespace online {

class InventoryEventManager;

class BackendJournalAccount final : public IJournalAccount {
 public:
  static constexpr int32_t RetrySeconds = 15;

  BackendJournalAccount(InventoryEventManager& journal, framework::TaskManager* tasks);
  ~BackendJournalAccount() override;

  // Not owned; may change (a server on a new address).
  void SetClient(platform::backend::BackendClient* client) { client_ = client; }
  platform::backend::BackendClient* Client() const { return client_; }

  // A device login, then the journal's part of the authenticated player.
  void LoginWithDevice(const platform::backend::DeviceInfo& device, std::function<void(bool ok)> onDone = {});
  std::string AccountId() const;
  const std::optional<CombinedPlayerInfo>& LastLoginInfo() const { return lastInfo_; }
  int LoginCount() const { return logins_; }

  bool IsAuthenticated() const override;
  void ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>& events, std::function<void()> onSuccess,
                                     std::function<void()> onError) override;
  void TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)> onInfo) override;
  // Logs in again with the last device.
  void EnsureLogin(bool schedule) override;

  // What the journal asks of a login.
  static platform::backend::CombinedInfoRequest InfoRequest();
  static CombinedPlayerInfo ToJournalInfo(const platform::backend::CombinedPlayerInfo& info);

 private:
  void OnAuthenticated(const CombinedPlayerInfo& info);

  InventoryEventManager& journal_;
  framework::TaskManager* tasks_;
  platform::backend::BackendClient* client_ = nullptr;
  std::optional<platform::backend::DeviceInfo> device_;
  std::optional<CombinedPlayerInfo> lastInfo_;
  int logins_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
