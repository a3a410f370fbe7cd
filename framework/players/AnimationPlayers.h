#pragma once
// Idle and decorative animations played next to an object's animator: play
// once or every RepeatRate seconds, stop at once or after the clip that
// plays; a random (optionally weighted) clip or an idle pause, or one clip.
// And a component that slows an animator on a slow frame rate so that no
// sample of the animation is skipped.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "framework/collections/OrderedMap.h"

namespace framework {

using AnimationClipRef = std::shared_ptr<const engine::AnimationClip>;

class AnimationPlayerBase : public engine::Behaviour {
 public:
  bool Autoplay = false;
  bool Repeating = false;
  float RepeatRate = 1.0f;
  std::function<void()> PreAction;

  void StartPlay();
  void StopPlay(bool force);

  bool IsPlaying() const { return isPlaying_; }
  bool IsStopRequested() const { return requestStop_; }
  bool IsScheduled() const { return IsInvoking(kPlayStep); }

  void Start() override;

 protected:
  virtual engine::Routine PlayNextAnimation() = 0;
  // The playing clip (or state) has ended.
  bool IsAnimatorDone() const;
  // Plays the clip at speed factor 1 in game time and waits for its end.
  engine::Routine PlayClipToEnd(AnimationClipRef clip);
  engine::Ref<engine::Animator> animator_;

 private:
  static constexpr const char* kPlayStep = "PlayStep";
  void MakeSchedule();
  void CancelSchedule();
  void PlayStep();
  engine::Routine PlayRoutine();

  bool requestStop_ = false;
  bool isPlaying_ = false;
};

class RandomAnimationPlayer final : public AnimationPlayerBase {
 public:
  std::vector<AnimationClipRef> Clips;
  float PlayNextAnimationChance = 1.0f;
  bool UseClipChances = false;
  std::vector<float> ClipChances;
  float IdleTime = 0.0f;

  void Start() override;
  const OrderedMap<AnimationClipRef, float>& ClipToChance() const { return clipToChance_; }

 protected:
  engine::Routine PlayNextAnimation() override;

 private:
  OrderedMap<AnimationClipRef, float> clipToChance_;
};

class SingleAnimationPlayer final : public AnimationPlayerBase {
 public:
  AnimationClipRef Clip;

 protected:
  engine::Routine PlayNextAnimation() override;
};

class AnimationSpeedAdjuster final : public engine::Behaviour {
 public:
  static constexpr float One = 1.0f;
  engine::Ref<engine::Animator> animator;
  float animationSamples = 60.0f;

  float Fps() const { return fps_; }
  void Start() override;
  void Update() override;

 private:
  float fps_ = 0.0f;
};

}  // namespace framework
