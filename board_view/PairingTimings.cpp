/*
 * Adds up delays, flight durations and clip lengths to tell when the stages of each pairing
 * animation fall. The numbers come from the AnimationManager passed to each call and from the clip
 * length constants, and nothing is kept between calls. Clips that go through ClipTime get shorter
 * as the explosion speed rises, while the rails clips in RailsCross and ScotchRails are added at
 * their plain length. Rocket launches at even gaps share RocketTimeline; PropellerFirework gives
 * its three rockets a delay each instead.
 */
#include "board_view/PairingTimings.h"

#include <algorithm>

#include "board_view/BoardClipLengths.h"
#include "board_view/PieceTemplates.h"
#include "framework/animation/AnimationManager.h"

namespace board_view::pairing_timings {

namespace {
// A clip played lasting its length at the explosion speed.
float ClipTime(const framework::AnimationManager& a, float length) { return length / a.ExplosionAnimSpeedMod(); }
// Without a profit cell there is nowhere to fly to, so the flight adds nothing to the sum.
float Flight(const framework::AnimationManager& a, bool hasProfitCell) {
  return hasProfitCell ? a.PropellerFlyingToLastChildDuration() : 0.0f;
}
}  // namespace

float ScotchTape(const framework::AnimationManager& a) {
  return a.ScotchActivationExpandDuration() + a.ScotchActivationReduceDuration();
}

float RocketTimeline(int rockets, float interval, float flight) {
  return rockets <= 0 ? 0.0f : static_cast<float>(rockets - 1) * interval + flight;
}

Stages ScotchCross(const framework::AnimationManager& a) {
  return {a.ScotchGatheringDelay(), ScotchTape(a) + a.ScotchAfterActivationDelay()};
}

Stages RailsCross(const framework::AnimationManager& a) {
  const float clip = RailsRailsActivationClip;
  // A clip of 1.0 with a gathering delay of 0.3 leaves 0.7 to wait; a gathering delay longer than
  // the clip gives zero, not a negative wait.
  return {std::max(0.0f, clip - a.RailsGatheringDelay()),
          clip + a.ScotchActivationExpandDuration() + a.ScotchAfterActivationDelay()};
}

std::vector<float> ScotchRails(const framework::AnimationManager& a) {
  return {a.ScotchGatheringDelay(), ScotchTape(a) + RailsHActivationClip};
}

std::vector<float> ScotchFirework(const framework::AnimationManager& a, int rockets) {
  const float timeline =
      RocketTimeline(rockets, a.FireworkRocketLaunchInterval(), a.FireworkRocketFlyingDefaultDuration());
  const float landed = std::max(timeline - a.FireworkFireworkRocketLaunchInterval(), 0.0f);
  // With a timeline of 1.0 and an interval of 0.1, landed is 0.9 and rolling 0.7. Both stop at
  // zero for short timelines, and the end is counted from rolling, not from landed.
  const float rolling = std::max(landed - 0.2f, 0.0f);
  return {rolling, landed, rolling + ScotchTape(a)};
}

Stages RailsFirework(const framework::AnimationManager& a, int rockets) {
  const float interval = a.FireworkRocketLaunchInterval();
  const float burst = RocketTimeline(rockets, interval, a.FireworkRocketFlyingDefaultDuration()) - interval;
  return {burst, burst + 0.9f * a.ScotchActivationExpandDuration()};
}

std::vector<float> RailsPropeller(const framework::AnimationManager& a, bool hasProfitCell) {
  const float start = ClipTime(a, RailsPropellerStartClip);
  const float gathered = start + Flight(a, hasProfitCell) + a.RailsPropellerProfitCellGatherDelay();
  return {a.PropellerGatheringDelay(), start + a.RailsPropellerRailsDelay(), gathered,
          gathered + a.RailsPropellerAfterProfitCellGatherDelay()};
}

Stages FireworkFirework(const framework::AnimationManager& a) {
  const float interval = a.FireworkFireworkRocketLaunchInterval();
  const float clip = ClipTime(a, FireworkFireworkStartClip);
  // The rockets' timeline begins one interval before the clip ends, so the two overlap by that
  // much.
  const float timeline =
      clip - interval + RocketTimeline(FireworkFireworkRockets, interval, a.FireworkRocketFlyingDefaultDuration());
  const float burst = timeline - interval;
  return {burst, burst};
}

Stages PropellerPropeller(const framework::AnimationManager& a, bool hasProfitCell) {
  return {a.PropellerGatheringDelay(), ClipTime(a, PropellerPropellerStartClip) + Flight(a, hasProfitCell) +
                                           a.PropPropSecondGatheringDelay()};
}

Stages PropellerFirework(const framework::AnimationManager& a, bool hasProfitCell) {
  // The rocket aimed at the profit cell starts last; without one all three fly straight.
  const float straight = a.FireworkRocketFlyingDefaultDuration();
  const float last = hasProfitCell ? a.PropellerFireworkRocketFlyingToCellDuration() : straight;
  // The delays are separate settings, so the third rocket need not land last; the latest of all
  // three ends counts.
  const float end = std::max({a.PropellerFireworkRocketDelay1() + straight, a.PropellerFireworkRocketDelay2() + straight,
                              a.PropellerFireworkRocketDelay3() + last});
  return {a.PropellerFireworkGatheringDelay(), end};
}

}  // namespace board_view::pairing_timings
