#include "board_view/PairingTimings.h"

#include <algorithm>

#include "board_view/BoardClipLengths.h"
#include "framework/animation/AnimationManager.h"

namespace board_view::pairing_timings {

namespace {

// The scotch's roll expands, then reduces: that is its tween's length.
float ScotchTween(const framework::AnimationManager& a) {
  return a.ScotchActivationExpandDuration() + a.ScotchActivationReduceDuration();
}

}  // namespace

Stages ScotchCross(const framework::AnimationManager& a) {
  return {a.ScotchGatheringDelay(), ScotchTween(a) + a.ScotchAfterActivationDelay()};
}

Stages RailsCross(const framework::AnimationManager& a) {
  const float clip = RailsRailsActivationClip / a.AnimationSpeedMod();
  return {std::max(0.0f, clip - a.RailsGatheringDelay()),
          clip + a.ScotchActivationExpandDuration() + a.ScotchAfterActivationDelay()};
}

std::vector<float> ScotchRails(const framework::AnimationManager& a) {
  return {a.ScotchGatheringDelay(), ScotchTween(a) + RailsHActivationClip / a.AnimationSpeedMod()};
}

std::vector<float> ScotchFirework(const framework::AnimationManager& a) {
  const float rolling = a.ScotchGatheringDelay();
  return {rolling, rolling + a.FireworkRocketFlyingDefaultDuration(),
          rolling + ScotchTween(a) + a.ScotchAfterActivationDelay()};
}

Stages RailsFirework(const framework::AnimationManager& a) {
  // The rockets of the area go one after another and land one flight later.
  const float delay = a.FireworkRocketFlyingDefaultDuration() +
                      static_cast<float>(FireworkRockets - 1) * a.FireworkRocketLaunchInterval();
  return {delay, delay + 0.9f * a.ScotchActivationExpandDuration()};
}

std::vector<float> RailsPropeller(const framework::AnimationManager& a) {
  const float start = RailsPropellerStartClip / a.AnimationSpeedMod();
  const float gathered = start + a.PropellerFlyingToLastChildDuration() + a.RailsPropellerProfitCellGatherDelay();
  return {a.PropellerGatheringDelay(), start + a.RailsPropellerRailsDelay(), gathered,
          gathered + a.RailsPropellerAfterProfitCellGatherDelay()};
}

Stages FireworkFirework(const framework::AnimationManager& a) {
  const float landed = a.FireworkRocketFlyingDefaultDuration() +
                       static_cast<float>(FireworkFireworkRockets - 1) * a.FireworkFireworkRocketLaunchInterval();
  return {landed, landed};
}

Stages PropellerPropeller(const framework::AnimationManager& a) {
  return {a.PropellerGatheringDelay(), PropellerPropellerStartClip / a.AnimationSpeedMod() +
                                           a.PropPropSecondGatheringDelay() + a.PropellerFlyingToLastChildDuration()};
}

Stages PropellerFirework(const framework::AnimationManager& a) {
  const float delay = a.PropellerFireworkGatheringDelay();
  return {delay, delay + a.PropellerFireworkRocketFlyingToCellDuration()};
}

}  // namespace board_view::pairing_timings
