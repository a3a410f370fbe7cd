/*
 * Plays a single clip through an animator's direct playback and gives the animator back
 * afterwards. The speed, duration and after-done variants work out their arguments and end in
 * PlayAnimation; the InCoroutine forms start the same routines on a host behaviour. Routines that
 * wait note the animator's playback serial first and compare it afterwards, so a routine whose
 * clip was replaced does not end the newer one. Because the animator can be destroyed during a
 * wait, its handle is tested again before it is used.
 */
#include "framework/views/UtilitiesAnimator.h"

#include "engine/motion/AnimationClip.h"
#include "framework/utilities/Errors.h"

namespace framework::Utilities {

namespace {

// Turns an empty handle into an exception at the start of a routine, before any playback is
// touched.
engine::Animator& Need(const engine::Ref<engine::Animator>& animator) {
  if (!animator) throw engine::MissingObjectError("The view has no animator.");
  return *animator;
}

}  // namespace

// Ends the playback exactly as Destroy does; the test lets a graph outlive its animator.
void PlaybackGraph::Stop() const {
  if (animator) animator->ReleasePlayback();
}
void PlaybackGraph::Destroy() const {
  if (animator) animator->ReleasePlayback();
}

// Only fills in the two descriptions and starts nothing. unscaledTime is a snapshot of the update
// mode at this moment.
void CreatePlaybackGraphAndOutput(engine::Animator& animator, PlaybackGraph& graph, PlaybackOutput& output) {
  graph.animator = &animator;
  graph.unscaledTime = animator.UpdateMode() == engine::AnimatorUpdateMode::UnscaledTime;
  output.name = PlaybackOutputName;
  output.target = &animator;
}

void GetOrCreatePlaybackGraphAndOutput(engine::Animator& animator, PlaybackGraph& graph, PlaybackOutput& output) {
  // One animator has one playback: getting and creating are the same handle.
  CreatePlaybackGraphAndOutput(animator, graph, output);
}

// The handle and the clip are taken by value because a coroutine keeps its parameters in its own
// frame, where they last across the waits.
engine::Routine PlayAnimation(engine::Ref<engine::Animator> animator, ClipPtr clip, float speedMod, bool afterDone,
                              bool realTime) {
  PlaybackGraph graph;
  PlaybackOutput output;
  GetOrCreatePlaybackGraphAndOutput(Need(animator), graph, output);
  // An animator that holds no playback counts as done, so the first clip skips this block.
  if (!graph.IsDone()) {
    if (afterDone) {
      // The remaining time of a looping clip is 0, so even with afterDone a loop is not played out
      // but stopped below.
      co_await engine::WaitForTime(GetAnimationRemainDuration(*animator), realTime);
      if (!animator) co_return;
    }
    graph.Stop();
  }
  // Tested after the stop, so a null clip still ends the playback that was running before it
  // throws.
  if (!clip) throw NullReferenceException("No clip to play.");
  animator->PlayClip(clip, speedMod);
  // A loop has no end to wait for: the routine finishes here and the clip stays on the animator
  // until something stops or replaces it.
  if (clip->loop) co_return;
  // Must be read after PlayClip, so that it identifies this playback and not the one before.
  const std::uint64_t serial = animator->PlaybackSerial();
  // A 2 second clip at speedMod 4 is waited for during 0.5 seconds.
  co_await engine::WaitForTime(clip->length / speedMod, realTime);
  // A later playback owns the animator now; leave it be.
  if (animator && animator->PlaybackSerial() == serial) animator->FinishPlayback();
}

// Passes afterDone as false, so a clip still playing is cut off.
engine::Routine PlayAnimationBySpeedMod(engine::Ref<engine::Animator> animator, ClipPtr clip, float speedMod,
                                        bool realTime) {
  return PlayAnimation(std::move(animator), std::move(clip), speedMod, false, realTime);
}

void PlayAnimationBySpeedModInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator, ClipPtr clip,
                                        float speedMod) {
  host.StartRoutine(PlayAnimationBySpeedMod(std::move(animator), std::move(clip), speedMod, false));
}

engine::Routine PlayAnimationBySpeedModAfterDone(engine::Ref<engine::Animator> animator, ClipPtr clip, float speedMod) {
  return PlayAnimation(std::move(animator), std::move(clip), speedMod, true, false);
}

void PlayAnimationBySpeedModAfterDoneInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator,
                                                 ClipPtr clip, float speedMod) {
  host.StartRoutine(PlayAnimationBySpeedModAfterDone(std::move(animator), std::move(clip), speedMod));
}

engine::Routine PlayAnimationByDuration(engine::Ref<engine::Animator> animator, ClipPtr clip, float duration) {
  // Read before the clip is moved from. A 1.5 second clip with duration 0.5 gets speed 3; a null
  // clip gives 0 here and PlayAnimation throws before using the speed.
  const float length = clip ? clip->length : 0.0f;
  return PlayAnimation(std::move(animator), std::move(clip), length / duration, false, false);
}

void PlayAnimationByDurationInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator, ClipPtr clip,
                                        float duration) {
  host.StartRoutine(PlayAnimationByDuration(std::move(animator), std::move(clip), duration));
}

// Replaces the current playback with the clip's held last frame, keeps it for two fixed updates,
// then releases it unless another playback has taken over.
engine::Routine ResetAnimation(engine::Ref<engine::Animator> animator, ClipPtr clip) {
  PlaybackGraph graph;
  PlaybackOutput output;
  GetOrCreatePlaybackGraphAndOutput(Need(animator), graph, output);
  if (!graph.IsDone()) graph.Stop();
  if (!clip) throw NullReferenceException("No clip to pose.");
  animator->HoldLastFrame(clip);
  const std::uint64_t serial = animator->PlaybackSerial();
  co_await engine::WaitForFixedUpdate();
  co_await engine::WaitForFixedUpdate();
  if (animator && animator->PlaybackSerial() == serial) graph.Destroy();
}

void ResetAnimationInCoroutine(engine::Behaviour& host, engine::Ref<engine::Animator> animator, ClipPtr clip) {
  host.StartRoutine(ResetAnimation(std::move(animator), std::move(clip)));
}

void StopAnimator(engine::Animator& animator) {
  if (animator.HasPlayback()) animator.ReleasePlayback();
}

bool IsAnimatorDone(const engine::Animator& animator) {
  return !animator.HasPlayback() || animator.IsPlaybackDone();
}

// Seconds left at the current playback speed: length 2, time 0.5 and speed 1.5 give 1.
float GetAnimationRemainDuration(const engine::Animator& animator) {
  if (IsAnimatorDone(animator)) return 0;
  // A looping clip has no end to wait for.
  if (animator.PlaybackClip()->loop) return 0;
  const double time = animator.PlaybackTime();
  // Written as a negated test so that NaN also returns 0.
  if (!(time > 0)) return 0;
  const double speed = animator.PlaybackSpeed();
  // A speed of zero or below gives 0 instead of a division by zero or a negative wait.
  return speed > 0 ? static_cast<float>((animator.PlaybackClip()->length - time) / speed) : 0.0f;
}

}  // namespace framework::Utilities
