#pragma once
// Calendar time for timers and saved stamps: Unix seconds, 100-ns ticks and
// local time, all from one replaceable source so that tests and the bot can
// move the clock.

#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

class WallClockSource {
 public:
  virtual ~WallClockSource() = default;
  // 100-ns ticks since 1970-01-01 UTC.
  virtual std::int64_t UtcTicks() const = 0;
  // Seconds the device's local clock is ahead of UTC at that moment.
  virtual std::int64_t LocalOffsetSeconds() const = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClockSource {
 public:
  std::int64_t UtcTicks() const override;
  std::int64_t LocalOffsetSeconds() const override;
};

// A clock that moves only when told; local time is UTC plus a fixed offset.
class ManualWallClock final : public WallClockSource {
 public:
  explicit ManualWallClock(std::int64_t unixSeconds = 1'700'000'000, std::int64_t offsetSeconds = 0)
      : ticks_(unixSeconds * kTicksPerSecond), offset_(offsetSeconds) {}
  std::int64_t UtcTicks() const override { return ticks_; }
  std::int64_t LocalOffsetSeconds() const override { return offset_; }
  void SetUnixSeconds(std::int64_t s) { ticks_ = s * kTicksPerSecond; }
  void SetTicks(std::int64_t t) { ticks_ = t; }
  void AdvanceSeconds(double s) { ticks_ += static_cast<std::int64_t>(s * kTicksPerSecond); }
  void SetLocalOffsetSeconds(std::int64_t o) { offset_ = o; }

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

 private:
  std::int64_t ticks_;
  std::int64_t offset_;
};

class WallClock {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  static std::int64_t UnixSeconds();   // UTC, whole seconds (floor)
  static std::int64_t UtcTicks();      // UTC, 100-ns ticks since 1970
  static std::int64_t LocalTicks();    // the device's local clock, same unit
  static std::tm LocalTime();          // broken-down local time
  static std::tm UtcTime();

  // Replaces the source; nullptr restores the system clock.
  static void SetSource(std::shared_ptr<WallClockSource> source);
  static WallClockSource& Source();
};

}  // namespace engine
