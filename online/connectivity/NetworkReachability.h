#pragma once
// The platform's network reachability: whether any network interface other
// than loopback is up (a loopback host needs only the loopback). Tests and
// the bot replace the answer (airplane mode).

#include <functional>
#include <string>

namespace online::connectivity {

// True when a request to that host could leave the device at all.
bool IsReachable(const std::string& host);
// Replaces the platform's answer (none: the platform's again).
void SetReachabilityOverride(std::function<bool()> reachable);
// "127.0.0.1", "localhost", "::1" and the rest of 127.0.0.0/8.
bool IsLoopbackHost(const std::string& host);

}  // namespace online::connectivity
