#include "online/connectivity/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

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

// Any interface up and running, loopback included or not.
bool AnyInterfaceUp(bool loopback) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* it = list; it && !up; it = it->ifa_next) {
    if (!it->ifa_addr) continue;
    const unsigned flags = it->ifa_flags;
    const bool isLoopback = (flags & IFF_LOOPBACK) != 0;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && isLoopback == loopback;
  }
  freeifaddrs(list);
  return up;
}
}  // namespace

bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

bool IsReachable(const std::string& host) {
  {
    std::lock_guard guard(OverrideLock());
    if (Override()) return Override()();
  }
  return AnyInterfaceUp(IsLoopbackHost(host));
}

void SetReachabilityOverride(std::function<bool()> reachable) {
  std::lock_guard guard(OverrideLock());
  Override() = std::move(reachable);
}

}  // namespace online::connectivity
