/*
 * Runs the playback routines of SoundManager: stopping, pausing, resuming and changing the sound
 * of one source, with or without a fade. ChangeSound waits for the old sound's stop before it sets
 * up the new one. The two fades share a pair of sets under one lock; a fade puts its source in one
 * set and takes it out of the other, which makes a running opposite fade give up after its current
 * wait.
 */
#include <utility>

#include "framework/sound/SoundManager.h"

namespace framework {

void SoundManager::SoundController::InitSound(engine::AudioSource& source, const AudioData& data) {
  source.SetPlayOnAwake(data.playOnAwake);
  source.SetLoop(data.isLoop);
  source.SetVolume(data.volume);
  source.SetIgnoreListenerPause(!data.pausable);
  // With several takes GetClip draws one, so repeated calls can set different clips.
  source.SetClip(data.GetClip());
}

void SoundManager::SoundController::PlaySound(engine::AudioSource& source) {
  // A type without a clip plays nothing rather than failing inside the routine.
  if (source.Clip()) source.Play();
  std::lock_guard lock(soundManager_.audioSourceViewPoolsLockObj_);
  // Until this erase the manager's clean-up leaves the source alone. It comes after Play, or the
  // source could be returned to the pool before it sounds, and it runs without a clip too, or a
  // silent source would stay taken.
  soundManager_.pendingPlayAudioSources_.erase(&source);
}

bool SoundManager::SoundController::IsFadingOut(const engine::AudioSource* source) const {
  std::lock_guard lock(processFadeLockObj_);
  return processFadeOutAudioSources_.contains(source);
}

bool SoundManager::SoundController::IsFadingIn(const engine::AudioSource* source) const {
  std::lock_guard lock(processFadeLockObj_);
  return processFadeInAudioSources_.contains(source);
}

engine::Routine SoundManager::SoundController::ChangeSound(engine::Ref<engine::AudioSource> source,
                                                           std::shared_ptr<const AudioData> data, bool fadeOut,
                                                           bool fadeIn) {
  co_await StopSound(source, fadeOut);
  // The source may have been destroyed while the fade-out waited.
  if (!source) co_return;
  if (fadeIn) {
    co_await FadeInSound(source, data, false);
  } else {
    InitSound(*source, *data);
    PlaySound(*source);
  }
}

engine::Routine SoundManager::SoundController::StopSound(engine::Ref<engine::AudioSource> source, bool fadeOut) {
  if (fadeOut) {
    co_await FadeOutSound(source, false);
  } else if (source) {
    source->Stop();
  }
}

engine::Routine SoundManager::SoundController::PauseSound(engine::Ref<engine::AudioSource> source, bool fadeOut) {
  if (fadeOut) {
    co_await FadeOutSound(source, true);
  } else if (source) {
    source->Pause();
  }
}

engine::Routine SoundManager::SoundController::ResumeSound(engine::Ref<engine::AudioSource> source,
                                                           std::shared_ptr<const AudioData> data, bool fadeIn) {
  if (fadeIn) {
    co_await FadeInSound(source, data, true);
  } else if (source) {
    source->UnPause();
  }
}

engine::Routine SoundManager::SoundController::FadeOutSound(engine::Ref<engine::AudioSource> source, bool pause) {
  // The address serves only as a key in the sets and is not dereferenced, so it still works there
  // once the source is gone.
  const engine::AudioSource* key = source.Get();
  if (!key) co_return;
  {
    std::lock_guard lock(processFadeLockObj_);
    processFadeInAudioSources_.erase(key);
    processFadeOutAudioSources_.insert(key);
  }
  bool inCharge = true;
  // An equal share of the starting volume: were FadeSteps 10, a volume of 0.5 would drop by 0.05 a
  // step.
  const float step = source->Volume() / static_cast<float>(FadeSteps);
  int stepsLeft = FadeSteps;
  while (stepsLeft > 0 && inCharge) {
    if (!source) co_return;
    source->SetVolume(source->Volume() - step);
    --stepsLeft;
    co_await engine::WaitForSecondsRealtime(FadeStepDuration);
    // Taken after the wait and released at the end of the loop body, so the lock is not held while
    // the routine is suspended.
    std::lock_guard lock(processFadeLockObj_);
    // False once FadeInSound has erased the key; the source is then neither paused nor stopped
    // here.
    inCharge = processFadeOutAudioSources_.contains(key);
  }
  std::lock_guard lock(processFadeLockObj_);
  if (inCharge && source) {
    if (pause) source->Pause();
    else source->Stop();
  }
  processFadeOutAudioSources_.erase(key);
}

engine::Routine SoundManager::SoundController::FadeInSound(engine::Ref<engine::AudioSource> source,
                                                           std::shared_ptr<const AudioData> data, bool resume) {
  const engine::AudioSource* key = source.Get();
  if (!key) co_return;
  {
    std::lock_guard lock(processFadeLockObj_);
    processFadeOutAudioSources_.erase(key);
    processFadeInAudioSources_.insert(key);
  }
  // Sets the full volume again, which a fade-out may have left near 0; the target below is read
  // from it, so this must come before the volume is zeroed.
  InitSound(*source, *data);
  if (resume) source->UnPause();
  else PlaySound(*source);
  bool inCharge = true;
  const float target = source->Volume();
  source->SetVolume(0);
  const float step = target / static_cast<float>(FadeSteps);
  int stepsLeft = FadeSteps;
  while (stepsLeft > 0 && inCharge) {
    if (!source) co_return;
    source->SetVolume(source->Volume() + step);
    --stepsLeft;
    co_await engine::WaitForSecondsRealtime(FadeStepDuration);
    std::lock_guard lock(processFadeLockObj_);
    // A fade-out that takes over starts from the volume reached so far.
    inCharge = processFadeInAudioSources_.contains(key);
  }
  std::lock_guard lock(processFadeLockObj_);
  processFadeInAudioSources_.erase(key);
}

}  // namespace framework
