#pragma once
// One plain GET, for the game's reachability check.

#include <string>

namespace platform {

// True for an answer from 200 to 298 with a body; false for any other
// answer or none within `timeoutSeconds`. A failure of the HTTP layer itself
// is false with `error` saying what it was.
bool ProbeHttp(const std::string& origin, const std::string& path, int timeoutSeconds, std::string& error);

}  // namespace platform
