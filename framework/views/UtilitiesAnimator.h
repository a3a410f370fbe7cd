#pragma once
// Utilities: playback of one clip on an animator, outside its controller.
// The animator's direct playback stands for the "playback graph": valid
// while a clip is held by it, done once a non-looping clip has reached its
// end. A playback routine releases what it started when its time is up,
// unless a later playback has replaced it meanwhile.

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/motion/Animator.h"
#include "framework/views/View.h"

namespace framework::Utilities {

inline constexpr std::string_view PlaybackOutputName = "Animation";

// The playback of one animator as the helpers see it.
struct PlaybackGraph {
  engine::Ref<engine::Animator> animator;
  bool unscaledTime = false;
  bool IsValid() const { return animator && animator->HasPlayback(); }
  bool IsDone() const { return !IsValid() || animator->IsPlaybackDone(); }
  void Stop() const;
  void Destroy() const;
};
struct PlaybackOutput {
  std::string_view name = PlaybackOutputName;
  engine::Ref<engine::Animator> target;
};

void GetOrCreatePlaybackGraphAndOutput(engine::Animator& animator, PlaybackGraph& graph, PlaybackOutput& output);
void CreatePlaybackGraphAndOutput(engine::Animator& animator, PlaybackGraph& graph, PlaybackOutput& output);

engine::Routine PlayAnimation(engine::Ref<engine::Animator> animator, ClipPtr clip, float speedMod, bool afterDone,
                              bool realTime);
engine::Routine PlayAnimationBySpeedMod(engine::Ref<engine::Animator> animator, ClipPtr clip, float speedMod,
                                        bool realTime);
void PlayAnimationBySpeedModInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator, ClipPtr clip,
                                        float speedMod);
engine::Routine PlayAnimationBySpeedModAfterDone(engine::Ref<engine::Animator> animator, ClipPtr clip, float speedMod);
void PlayAnimationBySpeedModAfterDoneInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator,
                                                 ClipPtr clip, float speedMod);
engine::Routine PlayAnimationByDuration(engine::Ref<engine::Animator> animator, ClipPtr clip, float duration);
void PlayAnimationByDurationInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator, ClipPtr clip,
                                        float duration);
engine::Routine ResetAnimation(engine::Ref<engine::Animator> animator, ClipPtr clip);
void ResetAnimationInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator, ClipPtr clip);
void StopAnimator(engine::Animator& animator);
bool IsAnimatorDone(const engine::Animator& animator);
float GetAnimationRemainDuration(const engine::Animator& animator);

}  // namespace framework::Utilities
