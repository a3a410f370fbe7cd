#include "save/SaveClock.h"

#include <chrono>
#include <ctime>

namespace save_clock {
namespace {

// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

int64_t SystemUnixTicks() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

int64_t SystemLocalTicks() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SystemUnixTicks() + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL + kUnixEpochTicks;
}

struct Sources {
  std::function<int32_t()> seconds;
  std::function<int64_t()> unixTicks;
  std::function<int64_t()> localTicks;
};

Sources& Current() {
  static Sources sources;
  return sources;
}

}  // namespace

int32_t NowSeconds() {
  if (Current().seconds) return Current().seconds();
  return static_cast<int32_t>(SystemUnixTicks() / 10'000'000LL);
}

int64_t NowUnixTicks() {
  if (Current().unixTicks) return Current().unixTicks();
  return SystemUnixTicks();
}

int64_t NowLocalTicks() {
  if (Current().localTicks) return Current().localTicks();
  return SystemLocalTicks();
}

void SetSources(std::function<int32_t()> seconds, std::function<int64_t()> unixTicks,
                std::function<int64_t()> localTicks) {
  Current() = Sources{std::move(seconds), std::move(unixTicks), std::move(localTicks)};
}

void ResetSources() { Current() = Sources{}; }

}  // namespace save_clock
