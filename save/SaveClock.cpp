/*
 * Thin readings of one wall clock, differing in width, time zone and epoch.
 */
#include "save/SaveClock.h"

#include "engine/WallClock.h"

namespace save_clock {
namespace {
// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
}  // namespace

int32_t NowSeconds() { return static_cast<int32_t>(engine::WallClock::UnixSeconds()); }
int64_t NowSeconds64() { return engine::WallClock::UnixSeconds(); }
int64_t NowUnixTicks() { return engine::WallClock::UtcTicks(); }
// LocalTicks counts from 1970; the added constant moves the start to year 1.
int64_t NowLocalTicks() { return engine::WallClock::LocalTicks() + kUnixEpochTicks; }

}  // namespace save_clock
