/*
 * Forwards what the Facebook service asks of the account to the manager, and ties the per-frame
 * component to the manager's lifetime.
 */
#pragma once
// The account service's private helpers for its Facebook half: the account
// as FacebookService sees it, and the per-frame driver in the engine.

#include "engine/Object.h"
#include "online/account/AccountManager.h"

namespace online {

class AccountManager::FacebookAccount final : public FacebookService::IAccount {
 public:
  explicit FacebookAccount(AccountManager& account) : account_(account) {}
  bool IsAuthenticating() const override { return account_.IsAuthenticating(); }
  bool IsAuthenticated() const override { return account_.IsAuthenticated(); }
  bool IsBackendLoggedIn() const override { return account_.IsBackendLoggedIn(); }
  void ForgetBackendCredentials() override;
  void ClearAccountId() override { account_.UpdateAccountId(std::nullopt, false); }
  void EnsureLogin(bool recheck) override { account_.EnsureLogin(recheck); }
  void CancelEnsureLogin() override { account_.CancelEnsureLogin(); }
  // Mind the argument order: the action comes last here but before the seconds in Schedule.
  void ScheduleCheck(framework::Task::TaskType type, int32_t seconds, std::function<void()> action) override {
    account_.Schedule(type, std::move(action), seconds);
  }
  void CancelCheck(framework::Task::TaskType type) override { account_.Tasks().CancelTask(type); }

 private:
  // Not owned: the manager must outlive this adapter.
  AccountManager& account_;
};

// Destroying it clears the component's account pointer and then destroys its game object, so no
// later frame steps an account that is gone.
class AccountManager::FrameDriver {
 public:
  ~FrameDriver();
  engine::Ref<engine::Object> driver;
};

}  // namespace online
