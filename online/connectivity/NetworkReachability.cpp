/*
 * Answers from a replaceable function if one is set, otherwise from the platform's network
 * interfaces; one mutex guards the function.
 */
#include "online/connectivity/NetworkReachability.h"

#include <mutex>

#include "platform/DeviceSystem.h"

namespace online::connectivity {

namespace {
std::mutex& OverrideLock() {
  static std::mutex lock;
  return lock;
}
std::function<bool()>& Override() {
  static std::function<bool()> reachable;
  return reachable;
}
}  // namespace

bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

bool IsReachable(const std::string& host) {
  {
    std::lock_guard guard(OverrideLock());
    // The function ignores the host and runs with the lock held, so it must not call IsReachable
    // or SetReachabilityOverride itself: a std::mutex cannot be locked twice by one thread.
    if (Override()) return Override()();
  }
  return platform::AnyNetworkInterfaceUp(IsLoopbackHost(host));
}

void SetReachabilityOverride(std::function<bool()> reachable) {
  std::lock_guard guard(OverrideLock());
  Override() = std::move(reachable);
}

}  // namespace online::connectivity
