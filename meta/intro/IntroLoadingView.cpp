/*
 * Joins two routines through isInited_. LoadScene starts the load and the video side by side;
 * LoadRoutine sets the flag once the load operation exists and is held back. The video's end,
 * played out or skipped, starts ActivateWhenLoaded, which waits for the flag and then releases the
 * operation. Init has to come before LoadScene, because the videos get their player there.
 */
#include "meta/intro/IntroLoadingView.h"

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace intro {

namespace {
auto Log() { return engine::Log::Get("intro"); }
}  // namespace

void IntroLoadingView::Init(CommonData* commonData, Player* player) {
  if (auto* player_view = introPlayerView.Get()) player_view->Init(commonData, player);
  else Log()->error("Intro screen '{}' has no video player", GetGameObject().Name());
}

bool IntroLoadingView::LoadScene(const std::string& sceneName) {
  auto* player = introPlayerView.Get();
  // Checked before Show and the saved mark, so a refused call changes neither.
  if (!player || player->videos.empty() || !player->videos.front()) {
    Log()->error("Intro screen '{}' has no intro to play; '{}' is not loaded", GetGameObject().Name(), sceneName);
    return false;
  }
  Show();
  StartRoutine(LoadRoutine(sceneName));
  // Marked before it plays and written at once: a run killed during the
  // intro goes the plain road next time.
  engine::Preferences::SetInt(menus::IntroPlayedKey, 1);
  engine::Preferences::Save();
  player->videos.front()->FinalTransitionCompleted = [this] { OnIntroComplete(); };
  return player->Play(0, FirstIntroVideoId);
}

engine::Routine IntroLoadingView::LoadRoutine(std::string sceneName) {
  // sceneName is a copy, since the routine outlives the reference LoadScene was given.
  co_await engine::WaitForSeconds(TransitionStartGlowInWhiteScreenDelay);
  loadSceneAsyncOperation_ = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!loadSceneAsyncOperation_) {
    Log()->error("Intro screen: scene '{}' could not be loaded", sceneName);
    co_return;
  }
  loadSceneAsyncOperation_->SetAllowSceneActivation(false);
  isInited_ = true;
}

void IntroLoadingView::OnIntroComplete() { StartRoutine(ActivateWhenLoaded()); }

engine::Routine IntroLoadingView::ActivateWhenLoaded() {
  auto inited = [this] { return isInited_; };
  // The operation pointer is null until LoadRoutine has passed its delay.
  co_await engine::WaitUntil(inited);
  loadSceneAsyncOperation_->SetAllowSceneActivation(true);
}

}  // namespace intro
