#pragma once
// Push registration: PushServiceManager starts the push SDK and subscribes
// to its events; PushNotificationManager holds the device token and offers
// it to the account service, which registers it with the backend account.
// The SDK answers on threads of its own: every answer is handed to the main
// thread (the engine's dispatcher) before anything of the game is touched.
// Incoming messages are read and dropped: the game shows nothing for them.

#include <memory>
#include <optional>
#include <string>

#include "online/ServiceSlot.h"
#include "platform/push/PushSdk.h"

namespace framework {
class TaskManager;
}

namespace online {

class AccountManager;

class PushNotificationManager : public ServiceSlot<PushNotificationManager> {
 public:
  virtual ~PushNotificationManager() = default;
  void SetAccountManager(AccountManager* account) { account_ = account; }
  AccountManager* GetAccountManager() const { return account_; }
  void SetTaskManager(framework::TaskManager* tasks) { tasks_ = tasks; }
  framework::TaskManager* GetTaskManager() const { return tasks_; }
  const std::optional<std::string>& PushToken() const { return pushToken_; }
  void SetPushToken(std::optional<std::string> token) { pushToken_ = std::move(token); }
  // A token that is neither none nor empty.
  bool CanRegisterForPush() const { return pushToken_ && !pushToken_->empty(); }

  virtual void Initialize() {}
  // Main thread: keeps the token and offers it to the account service.
  virtual void OnTokenReceived(const std::string& token);
  virtual void OnMessageReceived(const platform::push::PushMessage& message);

 private:
  AccountManager* account_ = nullptr;
  framework::TaskManager* tasks_ = nullptr;
  std::optional<std::string> pushToken_;
};

class PushServiceManager : public ServiceSlot<PushServiceManager> {
 public:
  enum class State { NotStarted, CheckingDependencies, Subscribed, Failed };

  PushServiceManager();
  virtual ~PushServiceManager();
  void SetPushNotificationManager(PushNotificationManager* holder) { holder_ = holder; }
  // Not owned; the desktop form (no token ever) when none is set.
  void SetPushSdk(platform::push::IPushSdk* sdk) { sdk_ = sdk; }

  // Starts the dependency check; a second call while it runs or after it
  // ended does nothing.
  virtual void Initialize();
  bool IsInitialized() const { return state_ == State::Subscribed; }
  State GetState() const { return state_; }

  // The SDK's events, on the SDK's thread.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const platform::push::PushMessage& message);

 private:
  platform::push::IPushSdk& Sdk();
  void OnDependencies(platform::push::DependencyStatus status);

  PushNotificationManager* holder_ = nullptr;
  platform::push::IPushSdk* sdk_ = nullptr;
  std::unique_ptr<platform::push::IPushSdk> desktopSdk_;
  State state_ = State::NotStarted;
  // Answers posted to the main thread after this manager went do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace online
