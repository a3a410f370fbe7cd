#pragma once
// The clocks the save store reads, all from the engine's replaceable wall clock
// (the scheduler's clock), so tests move them with a manual clock.

#include <cstdint>

namespace save_clock {

// Unix seconds (UTC); TaskManager::CurrentTimestamp.
int32_t NowSeconds();
// The same in 64 bits, for deadlines that run past January 2038 (the pet's).
int64_t NowSeconds64();
// Unix time in 100-ns ticks (UTC); TaskManager::CurrentTimestampTicks.
int64_t NowUnixTicks();
// The device's local clock in 100-ns ticks since 0001-01-01 (ad cooldowns).
int64_t NowLocalTicks();

}  // namespace save_clock
