/*
 * Answers three questions about the device with plain system calls, keeping no state between them.
 */
#include "platform/DeviceSystem.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

std::string OperatingSystemName() {
  utsname name{};
  if (::uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

bool AnyNetworkInterfaceUp(bool loopback) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* it = list; it && !up; it = it->ifa_next) {
    // An interface can be listed without an address. Such an entry is passed over, so an interface
    // counts only through entries that have one.
    if (!it->ifa_addr) continue;
    const unsigned flags = it->ifa_flags;
    const bool isLoopback = (flags & IFF_LOOPBACK) != 0;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && isLoopback == loopback;
  }
  freeifaddrs(list);
  return up;
}

bool ErrorOutputIsTerminal() { return isatty(fileno(stderr)) != 0; }

}  // namespace platform
