#pragma once
// Frame time: scaled game time (stops when the time scale is 0) and unscaled
// real time, both advanced once per frame by the frame loop from the clock
// source the app chose (wall clock in a window, fixed-step virtual clock
// headless).

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// Where a frame's real elapsed time comes from.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Unscaled seconds since the previous call (the first call returns the
  // frame step for virtual clocks and 0 for the wall clock).
  virtual double NextFrameDelta() = 0;
  virtual bool IsVirtual() const = 0;
};

// Advances by the same step every frame, whatever the machine does.
class VirtualClock final : public ClockSource {
 public:
  explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextFrameDelta() override { return step_; }
  bool IsVirtual() const override { return true; }
  double Step() const { return step_; }
  void SetStep(double step) { step_ = step; }

 private:
  double step_;
};

// Real elapsed time of the machine's monotonic clock.
class SteadyClock final : public ClockSource {
 public:
  double NextFrameDelta() override;
  bool IsVirtual() const override { return false; }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_{};
};

// Keeps a loop at a number of frames a second: frame slots lie one
// interval apart, and each frame waits for its slot; a loop that fell more
// than a slot behind starts again from now instead of hurrying to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Sleeps until the current frame's slot.
  void Wait(int framesPerSecond);
  // How long a frame ending at `now` waits; moves on to the next slot.
  Clock::duration Delay(Clock::time_point now, int framesPerSecond);

 private:
  Clock::time_point next_{};
  bool started_ = false;
};

class Time {
 public:
  // Scaled seconds of the current frame (0 while the time scale is 0).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Scaled seconds since the start of the first frame.
  static float ScaledTime();
  static float UnscaledTime();
  static float RealtimeSinceStartup() { return UnscaledTime(); }
  static double ScaledTimeAsDouble();
  static double UnscaledTimeAsDouble();

  static float TimeScale();
  // Negative scales are refused (logged); 0 freezes scaled time only.
  static void SetTimeScale(float scale);

  // Frames begun so far; 0 before the first frame.
  static std::int64_t FrameCount();

  // Length of the fixed (physics) step in scaled seconds.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);

  // Upper bound on one frame's scaled delta (a stalled window does not make
  // every game timer fire at once). Unscaled time is never capped.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float value);

  // Frame loop only: starts a new frame with this much real time elapsed.
  static void BeginFrame(double unscaledDelta);
  // Frame loop only: how many fixed steps the current frame owes.
  static int TakeFixedSteps();
  // Back to the state before the first frame (tests, engine reset).
  static void Reset();
};

}  // namespace engine
