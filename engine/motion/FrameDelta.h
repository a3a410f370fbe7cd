#pragma once
// The scaled and unscaled seconds since the previous call, read from the
// engine clock in double precision (the per-frame steps of tweens,
// animators, particles and trails use it).

#include "engine/Time.h"

namespace engine::detail {

struct FrameDelta {
  double lastScaled = Time::ScaledTimeAsDouble();
  double lastUnscaled = Time::UnscaledTimeAsDouble();

  void Take(double& scaled, double& unscaled) {
    const double s = Time::ScaledTimeAsDouble(), u = Time::UnscaledTimeAsDouble();
    // The clock restarts from 0 after an engine reset.
    scaled = s >= lastScaled ? s - lastScaled : s;
    unscaled = u >= lastUnscaled ? u - lastUnscaled : u;
    lastScaled = s;
    lastUnscaled = u;
  }
  void Restart() { *this = FrameDelta{}; }
};

}  // namespace engine::detail
