/*
 * Brings push events from the SDK to the game in two stages: a dependency check, then a
 * subscription whose handlers post each token or message to the dispatcher. There the holder
 * receives it, stores a token and prompts the account service. Each posted step carries a weak
 * pointer to the service manager's life mark and does nothing once that has expired. The holder
 * and the SDK are to be set before Initialize.
 */
#include "online/push/PushNotifications.h"

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "online/account/AccountManager.h"

namespace online {

namespace {
auto Log() { return engine::Log::Get("online"); }
}  // namespace

void PushNotificationManager::OnTokenReceived(const std::string& token) {
  // Stored before the account service is called, so PushToken() already gives the new token during
  // TryRegisterForPush. With no account service set, the token is just kept.
  pushToken_ = token;
  Log()->info("Push: a device token arrived");
  if (account_) account_->TryRegisterForPush();
}

void PushNotificationManager::OnMessageReceived(const platform::push::PushMessage& message) {
  Log()->debug("Push: a message arrived ({} data pairs); nothing to show", message.Data.size());
}

PushServiceManager::PushServiceManager() = default;

PushServiceManager::~PushServiceManager() {
  // No handler of ours may run once we are gone.
  if (state_ == State::Subscribed) Sdk().Subscribe(nullptr, nullptr);
}

// Resolved anew at each call, so the SDK must not be swapped after Initialize: the destructor has
// to unsubscribe from the same one that was subscribed.
platform::push::IPushSdk& PushServiceManager::Sdk() {
  if (sdk_) return *sdk_;
  if (!desktopSdk_) desktopSdk_ = std::make_unique<platform::push::DesktopPushSdk>();
  return *desktopSdk_;
}

void PushServiceManager::Initialize() {
  // Failed counts as started too, so a failed check is not repeated by calling again.
  if (state_ != State::NotStarted) return;
  state_ = State::CheckingDependencies;
  Sdk().CheckAndFixDependencies([this, alive = std::weak_ptr<int>(alive_)](platform::push::DependencyStatus status) {
    engine::Dispatcher::GetInstance().Post([this, alive, status] {
      if (alive.lock()) OnDependencies(status);
    });
  });
}

void PushServiceManager::OnDependencies(platform::push::DependencyStatus status) {
  if (status != platform::push::DependencyStatus::Available) {
    Log()->error("Push: the push messaging SDK cannot run here ({}); no push messages this time",
                 platform::push::ToString(status));
    state_ = State::Failed;
    return;
  }
  // The handlers touch nothing of this manager on the SDK's thread, so a
  // late event after it went is harmless.
  const std::weak_ptr<int> alive = alive_;
  Sdk().Subscribe(
      [this, alive](const std::string& token) {
        // The token is captured by value because the reference ends with the handler, before the
        // posted step runs. holder_ is read only at delivery; without one the token is dropped.
        engine::Dispatcher::GetInstance().Post([this, alive, token] {
          if (alive.lock() && holder_) holder_->OnTokenReceived(token);
        });
      },
      [this, alive](const platform::push::PushMessage& message) {
        engine::Dispatcher::GetInstance().Post([this, alive, message] {
          if (alive.lock() && holder_) holder_->OnMessageReceived(message);
        });
      });
  state_ = State::Subscribed;
}

void PushServiceManager::OnTokenReceived(const std::string& token) {
  // On the SDK's thread: only the hand-over happens here.
  engine::Dispatcher::GetInstance().Post([this, alive = std::weak_ptr<int>(alive_), token] {
    if (alive.lock() && holder_) holder_->OnTokenReceived(token);
  });
}

void PushServiceManager::OnMessageReceived(const platform::push::PushMessage& message) {
  engine::Dispatcher::GetInstance().Post([this, alive = std::weak_ptr<int>(alive_), message] {
    if (alive.lock() && holder_) holder_->OnMessageReceived(message);
  });
}

}  // namespace online
