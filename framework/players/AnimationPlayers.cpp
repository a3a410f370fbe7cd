/*
 * Plays animations on a timer and slows an animator when frames are long. The schedule calls
 * PlayStep, which starts PlayRoutine, which awaits the subclass's PlayNextAnimation. isPlaying_
 * keeps runs from overlapping, and requestStop_ carries a soft stop to the end of the current run.
 */
#include "framework/players/AnimationPlayers.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/utilities/UtilitiesCore.h"

namespace framework {

void AnimationPlayerBase::Start() {
  animator_ = GetComponent<engine::Animator>();
  if (Autoplay) StartPlay();
}

void AnimationPlayerBase::StartPlay() {
  if (IsScheduled()) {
    if (isPlaying_) return;
    // Scheduled but idle between runs: the old timer is dropped so that the new one starts with no
    // delay.
    CancelSchedule();
  }
  MakeSchedule();
}

void AnimationPlayerBase::StopPlay(bool force) {
  if (force) {
    CancelSchedule();
    StopAllRoutines();
    // A routine cut off by StopAllRoutines never reaches its own reset, and a flag left true would
    // make every later run return at once.
    isPlaying_ = false;
    return;
  }
  if (IsScheduled()) requestStop_ = true;
}

void AnimationPlayerBase::MakeSchedule() {
  if (Repeating) InvokeRepeating(kPlayStep, [this] { PlayStep(); }, 0.0f, RepeatRate);
  else Invoke(kPlayStep, [this] { PlayStep(); }, 0.0f);
}

void AnimationPlayerBase::CancelSchedule() {
  CancelInvoke(kPlayStep);
  requestStop_ = false;
}

void AnimationPlayerBase::PlayStep() {
  // An inactive object starts no run that could honour a soft stop, so the tick does it.
  if (IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy()) StartRoutine(PlayRoutine());
  else if (requestStop_) CancelSchedule();
}

engine::Routine AnimationPlayerBase::PlayRoutine() {
  if (isPlaying_) co_return;  // a run still plays: this tick is skipped
  isPlaying_ = true;
  co_await PlayNextAnimation();
  if (requestStop_) CancelSchedule();
  isPlaying_ = false;
}

// A missing animator counts as done, so waits on this cannot hang.
bool AnimationPlayerBase::IsAnimatorDone() const { return !animator_ || !animator_->IsPlaying(); }

engine::Routine AnimationPlayerBase::PlayClipToEnd(AnimationClipRef clip) {
  if (!animator_) co_return;
  animator_->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
  animator_->PlayClip(std::move(clip), 1.0f);
  auto done = [this] { return IsAnimatorDone(); };
  co_await engine::WaitUntil(done);
}

void RandomAnimationPlayer::Start() {
  AnimationPlayerBase::Start();
  if (UseClipChances && !Clips.empty()) {
    // Clips beyond the end of ClipChances weigh 1: with three clips and one chance, the second and
    // third get 1.
    for (std::size_t i = 0; i < Clips.size(); ++i)
      clipToChance_.emplace(Clips[i], i < ClipChances.size() ? ClipChances[i] : 1.0f);
  }
}

engine::Routine RandomAnimationPlayer::PlayNextAnimation() {
  // With a chance of 0.3, a draw of 0.5 idles and 0.2 plays a clip. The idle pause counts as a
  // run, so ticks during it are skipped.
  if (Clips.empty() || engine::Random::Cosmetic().Value() > PlayNextAnimationChance) {
    co_await engine::WaitForSeconds(IdleTime);
    co_return;
  }
  AnimationClipRef clip;
  if (UseClipChances) clip = Utilities::GetRandomElement(Clips, clipToChance_);
  else
    clip = Clips[static_cast<std::size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(Clips.size())))];
  // Whatever the animator is playing now finishes first, so the new clip does not cut it off.
  auto done = [this] { return IsAnimatorDone(); };
  co_await engine::WaitUntil(done);
  co_await engine::WaitForEndOfFrame{};
  if (PreAction) PreAction();
  co_await PlayClipToEnd(clip);
  co_await engine::WaitForEndOfFrame{};
}

engine::Routine SingleAnimationPlayer::PlayNextAnimation() {
  auto done = [this] { return IsAnimatorDone(); };
  co_await engine::WaitUntil(done);
  co_await PlayClipToEnd(Clip);
}

void AnimationSpeedAdjuster::Start() {
  if (animator) animator->SetSpeed(0);
}

void AnimationSpeedAdjuster::Update() {
  const float dt = engine::Time::DeltaTime();
  fps_ = dt > 0 ? One / dt : animationSamples;
  // At 30 fps and 60 samples the speed is 0.5, so a frame advances 1/60 s, one sample; from 60 fps
  // up it stays 1.
  if (animator) animator->SetSpeed(fps_ < animationSamples ? fps_ / animationSamples : One);
}

}  // namespace framework
