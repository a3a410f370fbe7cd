/*
 * Holds the single table of animation timings and rescales it whenever the speed changes. The
 * constructor and later speed changes share one setter, so the getters read durations that match
 * the current speed.
 */
#include "framework/animation/AnimationManager.h"

#include <memory>

#include "engine/Preferences.h"

namespace framework {

namespace {
std::unique_ptr<AnimationManager>& Slot() {
  static std::unique_ptr<AnimationManager> instance;
  return instance;
}

// Anything but the three known speeds would give unusable timings: Normal.
AnimationManager::AnimationSpeed SpeedFromNumber(int32_t number) {
  switch (number) {
    case 5:
      return AnimationManager::AnimationSpeed::Fast;
    case 100:
      return AnimationManager::AnimationSpeed::BotSuperfast;
    default:
      return AnimationManager::AnimationSpeed::Normal;
  }
}
}  // namespace

AnimationManager& AnimationManager::Instance() {
  auto& slot = Slot();
  // Plain new, because std::make_unique cannot reach the private constructor.
  if (!slot) slot.reset(new AnimationManager());
  return *slot;
}

// References obtained earlier from Instance() dangle after this.
void AnimationManager::ResetInstance() { Slot().reset(); }

AnimationManager::AnimationManager() {
  SetAnimationSpeed(SpeedFromNumber(engine::Preferences::GetInt(AnimationSpeedKey, 1)), false);
}

void AnimationManager::SetAnimationSpeed(AnimationSpeed speed, bool storeSpeed) {
  // The enumerator's number is the divisor, so it must never be zero.
  const float s = static_cast<float>(static_cast<int32_t>(speed));
  animationSpeedMod_ = s;
  explosionAnimSpeedMod_ = s;
// At Fast, a 0.2 s base becomes 0.2 / 5 = 0.04 s.
#define GAME_ANIMATION_SET(name, base) name##_ = (base) / s;
  GAME_ANIMATION_TIMINGS(GAME_ANIMATION_SET)
#undef GAME_ANIMATION_SET
  moveToEndPointOverlapCoefficient_ = 0.6f;
  blowUpOverlapCoefficient_ = 0.6f;
  animSpeed_ = speed;
  if (storeSpeed) {
    // A new speed also needs a case in SpeedFromNumber, or it reloads as Normal.
    engine::Preferences::SetInt(AnimationSpeedKey, static_cast<int32_t>(speed));
    engine::Preferences::Save();
  }
}

}  // namespace framework
