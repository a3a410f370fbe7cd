#pragma once
// The clocks the save store reads. The scheduler's clock is wired in at start-up;
// until then the system clock serves. Tests replace the sources to move time.

#include <cstdint>
#include <functional>

namespace save_clock {

// Unix seconds (UTC).
int32_t NowSeconds();
// Unix time in 100-ns ticks (UTC).
int64_t NowUnixTicks();
// The device's local clock in 100-ns ticks since 0001-01-01 (ad cooldowns).
int64_t NowLocalTicks();

void SetSources(std::function<int32_t()> seconds, std::function<int64_t()> unixTicks,
                std::function<int64_t()> localTicks);
// Back to the system clock.
void ResetSources();

}  // namespace save_clock
