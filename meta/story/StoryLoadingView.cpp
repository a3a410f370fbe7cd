/*
 * Keeps a level's story on screen during loading by means of two coroutines that share one start
 * time. Change prepares the panel and the loading text. PreLoad stamps the start and polls a flag
 * that the show clip's end event sets through OnAnimationEvent, and PostLoad holds the screen
 * until the minimum time since that stamp is over. Init resets this state.
 */
#include "meta/story/StoryLoadingView.h"

#include "content/localisation/LanguageManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/motion/Animator.h"
#include "framework/fitters/Fitters.h"

namespace stories {

namespace {
auto Log() { return engine::Log::Get("stories"); }
double Now() { return engine::Time::UnscaledTimeAsDouble(); }
}  // namespace

void StoryLoadingView::Init(CommonData* commonData) {
  menus::CrossLoadingView::Init(commonData);
  showAnimtionDone_ = false;
  loadTimerElapsed_ = false;
  // A negative start means that no pre-load has begun, and SecondsSincePreLoad then answers 0.
  preLoadStart_ = -1;
}

StoryType StoryLoadingView::Change(framework::ISpriteProvider* spriteProvider, const Level& level) {
  auto* panel = storiesPanel.Get();
  if (!panel) {
    Log()->error("Story screen '{}' has no story panel", GetGameObject().Name());
    return StoryType::Level;
  }
  // Init goes first, because Change reads the common data and the sprite provider that it stores.
  panel->Init(spriteProvider, commonData_);
  if (auto* text = loadingTextView.Get()) {
    const LanguageManager& language =
        commonData_ && commonData_->LanguageManager ? *commonData_->LanguageManager : LanguageManager::GetInstance();
    framework::TextBoxFitter::SetFittedText(*text, language.GetText(LanguageManager::TextPlace::LOADING, true));
  }
  const StoryType type = panel->Change(level.Data());
  if (type != StoryType::Level) {
    if (auto* background = backgroundImageView.Get()) background->SetColor(storiesPaperBackgroundColor);
    if (auto* text = loadingTextView.Get()) text->SetColor(storiesPaperLoadingTextColor);
    if (auto* container = storyImageContainerView.Get()) container->SetLocalScale(storyImageContainerPaperLocalScale);
  }
  return type;
}

void StoryLoadingView::OnShowAnimtionDone() { showAnimtionDone_ = true; }

bool StoryLoadingView::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function != ShowAnimationDoneEvent) return false;
  OnShowAnimtionDone();
  return true;
}

void StoryLoadingView::OnEnable() {
  auto* anim = animator.Get();
  if (!anim || !showClip) return;
  // The screen's waits run in real time, so does its show.
  anim->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  anim->PlayClip(showClip, 1.0f);
}

double StoryLoadingView::SecondsSincePreLoad() const { return preLoadStart_ < 0 ? 0 : Now() - preLoadStart_; }

menus::LoadRoutine StoryLoadingView::PreLoadCoroutine() {
  return [this] { return PreLoad(); };
}

menus::LoadRoutine StoryLoadingView::PostLoadCoroutine() {
  return [this] { return PostLoad(); };
}

engine::Routine StoryLoadingView::PreLoad() {
  preLoadStart_ = Now();
  loadTimerElapsed_ = false;
  // If the end event has already arrived, the load starts without any wait. The limit is tested
  // between waits of 0.1 s, so the break can come slightly after 3 s.
  while (!showAnimtionDone_) {
    if (SecondsSincePreLoad() >= ShowAnimationTimeLimit) {
      Log()->warn("Story screen '{}': its show animation did not report its end within {} s; the level loads",
                  GetGameObject().Name(), ShowAnimationTimeLimit);
      break;
    }
    co_await engine::WaitForSecondsRealtime(WaitForSecondsPreLoadDelay);
  }
}

engine::Routine StoryLoadingView::PostLoad() {
  // The time spent loading counts: 1 s of show and 2.5 s of load leave about 0.5 s to wait, and a
  // 5 s load leaves none. PreLoad must have run, as without its stamp the elapsed time stays 0 and
  // the loop does not end.
  while (SecondsSincePreLoad() * 1000.0 < static_cast<double>(LoadMinDurationMillis))
    co_await engine::WaitForSecondsRealtime(WaitForSecondsPreLoadDelay);
  loadTimerElapsed_ = true;
}

}  // namespace stories
