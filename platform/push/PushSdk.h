#pragma once
// The push messaging SDK as the game sees it: a dependency check that
// completes later, then a token event and a message event. Answers come on a
// thread of the SDK's own choosing, never inside the call; the receiver
// hands them to the main thread.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::push {

// The SDK's dependency states; the first means the SDK can run.
enum class DependencyStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdating = 5,
  UnavailableUpdaterequired = 6,
  UnavailableOther = 7,
};
const char* ToString(DependencyStatus status);

// One incoming push message: its data pairs and its notification part.
struct PushMessage {
  std::map<std::string, std::string> Data;
  std::string NotificationTitle;
  std::string NotificationBody;
};

class IPushSdk {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;
  virtual ~IPushSdk() = default;
  // Checks and, where it can, fixes the SDK's needs on the device.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  // The handlers replace any earlier ones; empty handlers unsubscribe.
  virtual void Subscribe(TokenHandler onToken, MessageHandler onMessage) = 0;
};

// The desktop game's form: the SDK can run but the desktop gets no device
// token and no messages.
class DesktopPushSdk final : public IPushSdk {
 public:
  ~DesktopPushSdk() override;
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  void Subscribe(TokenHandler, MessageHandler) override {}

 private:
  std::thread worker_;
};

// A scriptable SDK for tests: the dependency answer, and tokens and messages
// delivered when the test says, each from a worker thread of its own, as the
// device SDK does.
class FakePushSdk final : public IPushSdk {
 public:
  ~FakePushSdk() override;
  // ---- script
  DependencyStatus status = DependencyStatus::Available;
  void DeliverToken(const std::string& token);
  void DeliverMessage(const PushMessage& message);
  // Waits until every delivery started so far has reached its handler.
  void WaitDelivered();

  // ---- what happened
  int dependencyChecks = 0;
  bool IsSubscribed() const;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  void Subscribe(TokenHandler onToken, MessageHandler onMessage) override;

 private:
  void OnWorker(std::function<void()> work);

  mutable std::mutex mutex_;
  TokenHandler onToken_;
  MessageHandler onMessage_;
  std::vector<std::thread> workers_;
};

}  // namespace platform::push
