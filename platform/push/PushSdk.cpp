/*
 * Provides the desktop and the scripted form of the push SDK, both answering from worker threads
 * rather than inside the call. The scripted form guards its handlers and its thread list with one
 * mutex, which is released before a handler runs or a thread is joined.
 */
#include "platform/push/PushSdk.h"

#include <utility>

namespace platform::push {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

DesktopPushSdk::~DesktopPushSdk() {
  if (worker_.joinable()) worker_.join();
}

void DesktopPushSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  if (!onDone) return;
  // Assigning to a thread that is still joinable would terminate the program, so a second check
  // first waits for the earlier answer.
  if (worker_.joinable()) worker_.join();
  // Not inside the call: the device SDK answers later, from its own thread.
  worker_ = std::thread([onDone = std::move(onDone)] { onDone(DependencyStatus::Available); });
}

FakePushSdk::~FakePushSdk() { WaitDelivered(); }

void FakePushSdk::OnWorker(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  workers_.emplace_back(std::move(work));
}

void FakePushSdk::WaitDelivered() {
  // The threads are moved out so that joining happens without the lock; a delivery needs the same
  // mutex to fetch its handler and would otherwise never finish.
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& w : workers)
    if (w.joinable()) w.join();
}

bool FakePushSdk::IsSubscribed() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(onToken_);
}

void FakePushSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  ++dependencyChecks;
  // Taken on the calling thread, so changing the status afterwards affects later checks only.
  const DependencyStatus answer = status;
  OnWorker([onDone = std::move(onDone), answer] {
    if (onDone) onDone(answer);
  });
}

void FakePushSdk::Subscribe(TokenHandler onToken, MessageHandler onMessage) {
  std::lock_guard lock(mutex_);
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
}

void FakePushSdk::DeliverToken(const std::string& token) {
  OnWorker([this, token] {
    // The handler is looked up when the delivery runs, and a copy is called outside the lock, so
    // it may itself call Subscribe.
    TokenHandler handler;
    {
      std::lock_guard lock(mutex_);
      handler = onToken_;
    }
    if (handler) handler(token);
  });
}

void FakePushSdk::DeliverMessage(const PushMessage& message) {
  OnWorker([this, message] {
    MessageHandler handler;
    {
      std::lock_guard lock(mutex_);
      handler = onMessage_;
    }
    if (handler) handler(message);
  });
}

}  // namespace platform::push
