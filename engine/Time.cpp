/*
 * Holds the frame times in one static state that BeginFrame advances and the accessors read.
 * BeginFrame splits the elapsed time into uncapped real time and capped, scaled game time, and
 * feeds the latter to an accumulator that TakeFixedSteps drains. SteadyClock and FramePacer keep
 * their own state: one measures the interval, the other delays the loop.
 */
#include "engine/Time.h"

#include <algorithm>
#include <thread>

#include "engine/Log.h"

namespace engine {
namespace {
struct TimeState {
  double delta = 0, unscaledDelta = 0;
  double scaledTime = 0, unscaledTime = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  float fixedDelta = 0.02f;
  // Scaled seconds not yet used up by fixed steps; the remainder carries over to the next frame.
  double fixedAccumulator = 0;
  float maximumDelta = 1.0f / 3.0f;
};
TimeState& S() {
  static TimeState state;
  return state;
}
}  // namespace

double SteadyClock::NextFrameDelta() {
  const auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0;
  }
  const double d = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return d;
}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now, int framesPerSecond) {
  // A rate of 0 or less counts as 1, which keeps the division defined.
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)));
  // At 50 frames a second the interval is 20 ms. A first frame ending at 0 does not wait and sets
  // the next slot to 20; one ending at 15 waits 5 and moves the slot to 40; one ending at 50 is
  // late but does not wait, slot 60; one ending at 80 is a full interval late and restarts with
  // slot 100.
  if (!started_ || now >= next_ + interval) {
    started_ = true;
    next_ = now + interval;
    return Clock::duration::zero();
  }
  const auto slot = next_;
  next_ += interval;
  return now < slot ? slot - now : Clock::duration::zero();
}

void FramePacer::Wait(int framesPerSecond) {
  const auto delay = Delay(Clock::now(), framesPerSecond);
  if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
}

float Time::DeltaTime() { return static_cast<float>(S().delta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
float Time::ScaledTime() { return static_cast<float>(S().scaledTime); }
float Time::UnscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::ScaledTimeAsDouble() { return S().scaledTime; }
double Time::UnscaledTimeAsDouble() { return S().unscaledTime; }
float Time::TimeScale() { return S().timeScale; }

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(scale >= 0)) {
    Log::Engine()->error("Time scale {} refused: it must be 0 or more", scale);
    return;
  }
  S().timeScale = scale;
}

std::int64_t Time::FrameCount() { return S().frameCount; }
float Time::FixedDeltaTime() { return S().fixedDelta; }

void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0)) {
    Log::Engine()->error("Fixed step {} refused: it must be above 0", step);
    return;
  }
  S().fixedDelta = step;
}

float Time::MaximumDeltaTime() { return S().maximumDelta; }
void Time::SetMaximumDeltaTime(float value) {
  if (value > 0) S().maximumDelta = value;
}

void Time::BeginFrame(double unscaledDelta) {
  auto& s = S();
  // Real time follows the clock; only game time takes the cap.
  unscaledDelta = std::max(unscaledDelta, 0.0);
  s.unscaledDelta = unscaledDelta;
  s.unscaledTime += unscaledDelta;
  // With the default cap, a 0.5 s stall at scale 1 adds 0.5 s of real time but only 1/3 s of game
  // time.
  s.delta = std::min(unscaledDelta, static_cast<double>(s.maximumDelta)) * s.timeScale;
  s.scaledTime += s.delta;
  s.fixedAccumulator += s.delta;
  ++s.frameCount;
}

int Time::TakeFixedSteps() {
  auto& s = S();
  int steps = 0;
  // A small tolerance so that a 0.02 step fed by 0.02 frames gives one step
  // per frame despite rounding.
  while (s.fixedAccumulator + 1e-9 >= s.fixedDelta && steps < 8) {
    s.fixedAccumulator -= s.fixedDelta;
    ++steps;
  }
  // A capped frame of 1/3 s holds 16 steps of 0.02 s: 8 run and the remaining 0.173 s is
  // forgotten, so slow physics cannot pile up more work each frame.
  if (steps == 8) s.fixedAccumulator = 0;  // far behind: drop the backlog
  return steps;
}

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
