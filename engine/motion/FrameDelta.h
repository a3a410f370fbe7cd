#pragma once
// The scaled and unscaled seconds since the previous call, read from the
// engine clock in double precision (the per-frame steps of tweens,
// animators, particles and trails use it).

#include <cstdint>

#include "engine/Time.h"

namespace engine::detail {

struct FrameDelta {
  double lastScaled = Time::ScaledTimeAsDouble();
  double lastUnscaled = Time::UnscaledTimeAsDouble();
  std::int64_t lastFrame = Time::FrameCount();

  // False when the clock has restarted since the previous call (an engine
  // reset): the deltas then count from 0.
  bool Take(double& scaled, double& unscaled) {
    const double s = Time::ScaledTimeAsDouble(), u = Time::UnscaledTimeAsDouble();
    const std::int64_t frame = Time::FrameCount();
    const bool same = frame >= lastFrame && u >= lastUnscaled;
    scaled = same && s >= lastScaled ? s - lastScaled : s;
    unscaled = same ? u - lastUnscaled : u;
    lastScaled = s;
    lastUnscaled = u;
    lastFrame = frame;
    return same;
  }
  void Restart() { *this = FrameDelta{}; }
};

}  // namespace engine::detail
