/*
 * Covers the screen while one scene replaces another. A load runs in the background with its
 * activation held back, the screen plays its own animation, and only then may the new scene take
 * over. The cone screen replaces that animation through a virtual call; the cross-loading screens
 * wrap an inner screen and lend it their pre-load and post-load routines, so Init has to come
 * before LoadScene. The reset screen works apart from these: it fades in to cover the screen, and
 * a later fade-out uncovers it and hides the view.
 */
#include "meta/menu/LoadingViews.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/motion/Animator.h"
#include "framework/services/AppSettings.h"

namespace menus {

namespace {
auto Log() { return engine::Log::Get("menus"); }

engine::Routine OneFrame() { co_await engine::NextFrame{}; }

}  // namespace

// ---- LoadingView --------------------------------------------------------------------------------

void LoadingView::Init(CommonData* commonData, LoadRoutine preLoadCoroutine, LoadRoutine postLoadCoroutine) {
  commonData_ = commonData;
  // A missing routine costs one frame.
  preLoadCoroutine_ = preLoadCoroutine ? std::move(preLoadCoroutine) : LoadRoutine(OneFrame);
  postLoadCoroutine_ = postLoadCoroutine ? std::move(postLoadCoroutine) : LoadRoutine(OneFrame);
}

bool LoadingView::LoadScene(const std::string& sceneName) {
  if (!commonData_) {
    Log()->error("Loading screen '{}' was not initialised; scene '{}' is not loaded", GetGameObject().Name(),
                 sceneName);
    return false;
  }
  if (!engine::SceneManager::HasScene(sceneName)) {
    Log()->error("No scene named '{}' is registered; it is not loaded", sceneName);
    return false;
  }
  // A hidden screen could not host the load.
  Show();
  // True says that the routine is running, not that the load has begun: LoadCoroutine asks for the
  // scene only after the pre-load routine.
  return StartRoutine(LoadCoroutine(sceneName)).IsRunning();
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the first wait.
engine::Routine LoadingView::LoadCoroutine(std::string sceneName) {
  // The record may go with its scene; the timeout stack must outlive this step.
  std::shared_ptr<framework::SleepTimeoutManager> sleep = commonData_->SleepTimeoutManager;
  sleep->SetTimeout(framework::AppSettings::NeverSleep, true);
  co_await preLoadCoroutine_();
  load_ = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!load_) {
    sleep->TrySetPreviousTimeout(framework::AppSettings::SystemSetting);
    co_return;
  }
  // Set before the first wait on the load; otherwise a quick load could switch scenes before the
  // animation and the post-load routine have ended.
  load_->SetAllowSceneActivation(false);
  co_await AnimateLoadCoroutine(load_);
  co_await postLoadCoroutine_();
  load_->SetAllowSceneActivation(true);
  sleep->TrySetPreviousTimeout(framework::AppSettings::SystemSetting);
}

// Progress 0.5 at the first look costs a full second even if 0.9 comes sooner; 0.9 at the first
// look ends the wait at once. A cancelled load ends it too, since its progress may never get
// there.
engine::Routine LoadingView::AnimateLoadCoroutine(std::shared_ptr<engine::AsyncSceneLoad> load) {
  // The first look comes a frame after the load starts, when a scene without
  // preload steps is already at the limit: looking at once found it at 0 and
  // held every start-up behind a whole second of real time.
  co_await engine::NextFrame{};
  while (load->Progress() < ProgressLimit && !load->IsCancelled()) co_await engine::WaitForSecondsRealtime(WaitingDelay);
}

// ---- ConeLoadingView ----------------------------------------------------------------------------

engine::Routine ConeLoadingView::AnimateLoadCoroutine(std::shared_ptr<engine::AsyncSceneLoad> load) {
  // The load holds at 0.9 until allowed, so the push-off always comes.
  while (!pushOffDone_) {
    // A cancelled load counts as 0.9, so the push-off still plays and the loop can end.
    ProgressStep(load->IsCancelled() ? ProgressLimit : load->Progress());
    co_await engine::NextFrame{};
  }
  co_await PlayAnimationBySpeedModWithRealTimeFlag(lightConeClip, 1.0f, true);
}

// Called once per frame, but starts a clip only when none is playing. At 0.2 it blinks, at 0.4 it
// pushes off, and a jump from 0.2 to 0.9 during a blink waits for that blink to end.
void ConeLoadingView::ProgressStep(float progress) {
  if (auto* cone = fullConeView.Get()) cone->SetFillAmount(progress);
  if (perfomingActionClip_) return;
  if (progress < LeanBlinkingProgressLimit) {
    if (waitingBlinkDelay_) return;
    // The delay counts from the blink's start, so a clip of 1 s is followed by a pause of about 2
    // s.
    StartRoutine(BlinkDelay());
    StartRoutine(ActionClip(leanBlinkingClip, false));
  } else if (progress <= ProgressLimit) {
    StartRoutine(ActionClip(pushOffClip, true));
  }
}

engine::Routine ConeLoadingView::ActionClip(framework::ClipPtr clip, bool isPushOff) {
  perfomingActionClip_ = true;
  co_await PlayAnimationBySpeedModWithRealTimeFlag(std::move(clip), 1.0f, true);
  // No wait separates the two flags; the frame loop could otherwise find no clip playing and the
  // push-off not done, and start it again.
  perfomingActionClip_ = false;
  if (isPushOff) pushOffDone_ = true;
}

engine::Routine ConeLoadingView::BlinkDelay() {
  waitingBlinkDelay_ = true;
  co_await engine::WaitForSecondsRealtime(BlinkingDelay);
  waitingBlinkDelay_ = false;
}

// ---- CrossLoadingView ---------------------------------------------------------------------------

void CrossLoadingView::Init(CommonData* commonData) {
  commonData_ = commonData;
  if (auto* inner = loadingView.Get()) inner->Init(commonData, PreLoadCoroutine(), PostLoadCoroutine());
  else Log()->error("Cross-loading screen '{}' has no inner loading screen", GetGameObject().Name());
}

bool CrossLoadingView::LoadScene(const std::string& sceneName) {
  auto* inner = loadingView.Get();
  if (!inner) {
    Log()->error("Cross-loading screen '{}' has no inner loading screen; scene '{}' is not loaded",
                 GetGameObject().Name(), sceneName);
    return false;
  }
  Show();
  if (inner->LoadScene(sceneName)) return true;
  // Nothing will replace this scene, so the cover shown above must come down again.
  Hide();
  return false;
}

LoadRoutine CrossLoadingView::PreLoadCoroutine() { return OneFrame; }
LoadRoutine CrossLoadingView::PostLoadCoroutine() { return OneFrame; }

// ---- PetSceneLoadingView ------------------------------------------------------------------------

void PetSceneLoadingView::Init(CommonData* commonData) {
  CrossLoadingView::Init(commonData);
  // Removes the subscription of an earlier Init while languageManager_ still names the manager it
  // was made with.
  OnSceneDectroyed();
  languageManager_ = commonData ? commonData->LanguageManager : nullptr;
  if (!languageManager_) return;
  languageSubscription_ = languageManager_->AddLanguageChanged([this] { UpdateLanguage(); });
  UpdateLanguage();
}

void PetSceneLoadingView::UpdateLanguage() {
  if (auto* text = loadingText.Get(); text && languageManager_)
    framework::TextBoxFitter::SetFittedText(*text, languageManager_->GetText(LanguageManager::TextPlace::LOADING, true));
}

bool PetSceneLoadingView::LoadScene(const std::string& sceneName) {
  // The camera frames the screen's own background for the time of the load.
  if (cameraScaler && sizeRect) cameraScaler->ScaleByRect(*sizeRect, pixelPerUnit, Background.Get(), true, true);
  return CrossLoadingView::LoadScene(sceneName);
}

void PetSceneLoadingView::OnSceneDectroyed() {
  if (languageManager_ && languageSubscription_) languageManager_->RemoveLanguageChanged(*languageSubscription_);
  languageSubscription_.reset();
}

// ---- ResetLoadingView ---------------------------------------------------------------------------

void ResetLoadingView::LoadFadeIn(bool unscaledTime) {
  Show();
  // The animator's clock must match the flag given to the fade-in clip; at time scale 0 an
  // animator in Normal mode stands still.
  if (auto* anim = animator.Get())
    anim->SetUpdateMode(unscaledTime ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal);
  StartRoutine(LoadFadeInCoroutine(unscaledTime));
}

engine::Routine ResetLoadingView::LoadFadeInCoroutine(bool unscaledTime) {
  co_await engine::NextFrame{};
  auto load = engine::SceneManager::LoadSceneAsync(ResetSceneName);
  if (!load) co_return;
  load->SetAllowSceneActivation(false);
  co_await PlayAnimationBySpeedModWithRealTimeFlag(fadeInClip, 1.0f, unscaledTime);
  load->SetAllowSceneActivation(true);
}

bool ResetLoadingView::LoadScene(const std::string& sceneName) {
  Show();
  return engine::SceneManager::LoadSceneAsync(sceneName) != nullptr;
}

void ResetLoadingView::ShowFadeIn(std::function<void()> onCompletedAction) {
  // A fade-out still running would hide the view under the new fade-in. A fade-in stopped here
  // never calls its action.
  StopAllRoutines();
  Show();
  StartRoutine(FadeInCoroutine(std::move(onCompletedAction)));
}

engine::Routine ResetLoadingView::FadeInCoroutine(std::function<void()> onCompletedAction) {
  if (auto* toning = toningUI.Get()) toning->SetActive(true);
  co_await PlayAnimationBySpeedModWithRealTimeFlag(fadeInClip, 1.0f, false);
  // The action runs with the toning still on, and the view stays shown afterwards, so the screen
  // remains covered until a fade-out.
  if (onCompletedAction) onCompletedAction();
  if (auto* toning = toningUI.Get()) toning->SetActive(false);
}

void ResetLoadingView::ShowFadeOut() {
  StopAllRoutines();
  Show();
  ResetInternalsCloudViews();
  StartRoutine(FadeOutCoroutine());
}

engine::Routine ResetLoadingView::FadeOutCoroutine() {
  co_await PlayAnimationBySpeedModWithRealTimeFlag(fadeOutClip, 1.0f, false);
  Hide();
}

void ResetLoadingView::ResetInternalsCloudViews() {
  for (auto* cloud : cloudViews)
    if (cloud) cloud->ResetInternals();
}

}  // namespace menus
