/*
 * Reads calendar time from one replaceable source. The WallClock functions go through it, so
 * exchanging the source moves seconds, ticks and broken-down times together.
 */
#include "engine/WallClock.h"

#include <chrono>

namespace engine {
namespace {
std::shared_ptr<WallClockSource>& Current() {
  static std::shared_ptr<WallClockSource> source = std::make_shared<SystemWallClock>();
  return source;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Division truncates toward zero; the correction rounds down, so one tick before 1970 is second
  // -1 and not second 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::tm BreakDown(std::int64_t ticks) {
  const std::time_t t = static_cast<std::time_t>(FloorDiv(ticks, WallClock::kTicksPerSecond));
  std::tm out{};
  // Local ticks already include the zone offset, so the UTC conversion serves both callers;
  // localtime_r would apply the offset twice.
  gmtime_r(&t, &out);
  return out;
}
}  // namespace

std::int64_t SystemWallClock::UtcTicks() const {
  using namespace std::chrono;
  return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
             system_clock::now().time_since_epoch())
      .count();
}

std::int64_t SystemWallClock::LocalOffsetSeconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

std::int64_t WallClock::UnixSeconds() { return FloorDiv(UtcTicks(), kTicksPerSecond); }
std::int64_t WallClock::UtcTicks() { return Source().UtcTicks(); }
std::int64_t WallClock::LocalTicks() {
  auto& s = Source();
  return s.UtcTicks() + s.LocalOffsetSeconds() * kTicksPerSecond;
}
std::tm WallClock::LocalTime() { return BreakDown(LocalTicks()); }
std::tm WallClock::UtcTime() { return BreakDown(UtcTicks()); }

void WallClock::SetSource(std::shared_ptr<WallClockSource> source) {
  // The pointer is never left null, which lets Source() dereference it unchecked.
  Current() = source ? std::move(source) : std::make_shared<SystemWallClock>();
}
WallClockSource& WallClock::Source() { return *Current(); }

}  // namespace engine
