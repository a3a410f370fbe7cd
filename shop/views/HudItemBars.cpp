/*
 * Runs the HUD bars: the star progress display, the reactions of the star and life widgets to a
 * changed count, and the countdown to the next life. Both widgets send a moving change number
 * through MoveChangeCountView, which uses the tween container made in Init. The countdown goes
 * from Launch through repeated calls of Tick to Stop, and swaps its labels and timers on the way.
 */
#include "shop/views/HudItemBars.h"

#include <cmath>

#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/Tween.h"
#include "framework/animation/AnimationManager.h"
#include "framework/views/ParticleViews.h"

namespace shop_views {

using Direction = framework::AnimationManager::ChangeViewMoveDirection;

// ---- StarBarView

void StarBarView::UpdateProgress(float progress) {
  // The slider gets the raw fraction and only the text is rounded: 0.125 gives 12.5 and shows
  // "12%", while 0.375 gives 37.5 and shows "38%".
  if (progressSlider) progressSlider->SetValue(progress);
  // nearbyint rounds a half to the even neighbour.
  const auto percent = static_cast<int64_t>(std::nearbyint(static_cast<double>(progress) * 100));
  if (progressSliderText) progressSliderText->SetText(std::to_string(percent) + "%");
}

// ---- TweenContainerItemWidget

void TweenContainerItemWidget::Init(IObserver* observer) {
  ItemWidget::Init(observer);
  // Each Init makes a fresh container and drops the one before it.
  tweenContainer_ = std::make_unique<framework::TweenContainer>();
}

void TweenContainerItemWidget::Dispose() {
  ItemWidget::Dispose();
  // The container exists only after Init, hence the check.
  if (tweenContainer_) tweenContainer_->Dispose();
}

void TweenContainerItemWidget::MoveChangeCountView(framework::OutlineTextView* view, int32_t change) {
  framework::AnimationManager::MoveChangeCountView(tweenContainer_.get(), view, change, Direction::Down);
}

// ---- StarWidget

std::string StarWidget::GetCounterText() const { return counterSpriteText ? counterSpriteText->Text() : ""; }

void StarWidget::SetCounterText(const std::string& value) {
  if (counterSpriteText) counterSpriteText->SetText(value);
}

// A zero change still pulses the star, but it brings no moving number and leaves the shown count
// alone.
void StarWidget::ShowChangeCount(int32_t count, int32_t change) {
  if (animator) animator->SetTrigger(UpdateCounterTrigger);
  if (change == 0) return;
  MoveChangeCountView(GenerateChangeCountView(), change);
  ShowCount(count);
}

// The number starts at the sprite digits if there are any, otherwise at the widget itself.
framework::OutlineTextView* StarWidget::GenerateChangeCountView() {
  return framework::AnimationManager::GenerateChangeCountView(counterSpriteText ? counterSpriteText->Transform()
                                                                                : Transform());
}

// ---- LifeWidget

void LifeWidget::ShowChangeCount(int32_t /*count*/, int32_t change) {
  // The new count is not used here: this override shows only the change and does not write the
  // counter.
  if (change == 0) return;
  if (bounceClip && buttonView->animator) buttonView->PlayAnimationBySpeedModInCoroutine(bounceClip, 1);
  // Only a loss throws sparks; a gain gets the bounce and the moving number.
  if (change < 0) {
    if (auto* effect = engine::Templates::Instantiate<framework::ParticleSystemView>(ReduceEffectTemplate, Transform())) {
      ++reduceEffectsPlayed_;
      effect->Play();
      // A Ref and not a raw pointer: the effect is a child of the widget and may be destroyed
      // before the delay ends, in which case Get returns null and nothing is left to do.
      engine::Ref<engine::GameObject> effectObject(&effect->GetGameObject());
      engine::Tween life = engine::Tweens::Delay(effect->Duration());
      life.OnComplete([effectObject] {
        if (engine::GameObject* go = effectObject.Get()) engine::Destroy(go);
      });
      life.Play();
      // Without a container the delay still plays and removes the effect on its own.
      if (TweenContainer()) TweenContainer()->AddTween(life, std::nullopt);
    }
  }
  MoveChangeCountView(GenerateChangeCountView(), change);
}

framework::OutlineTextView* LifeWidget::GenerateChangeCountView() {
  return framework::AnimationManager::GenerateChangeCountView(Transform());
}

// ---- LifeRegenTimer

void LifeRegenTimer::Launch(int32_t remainSeconds) {
  // Ends a count that is still running; otherwise a second Launch would leave two repeating ticks
  // taking time off the same value.
  CancelInvoke(TickName);
  // Nothing to count: the count would run below zero for ever.
  if (remainSeconds <= 0) {
    remainTimeSpan_ = framework::TimeSpan::zero();
    Stop();
    return;
  }
  remainTimeSpan_ = std::chrono::seconds(remainSeconds);
  // The first tick has no delay, and Tick subtracts before it shows, so the first value seen is
  // already one TickTimeSpan below remainSeconds.
  InvokeRepeating(std::string(TickName), [this] { Tick(); }, 0, 1);
  if (timerLabelTextWidget) timerLabelTextWidget->Hide();
  if (timerTextViewWidget) timerTextViewWidget->Show();
  if (timerLabelTextHatWindow) timerLabelTextHatWindow->Show();
  if (timerTextViewHatWindow) timerTextViewHatWindow->Show();
}

void LifeRegenTimer::Tick() {
  remainTimeSpan_ -= TickTimeSpan;
  if (timerTextViewWidget) timerTextViewWidget->SetTimer(remainTimeSpan_);
  if (timerTextViewHatWindow) timerTextViewHatWindow->SetTimer(remainTimeSpan_);
  // The count ends on exactly zero, so the starting time has to be a whole number of
  // TickTimeSpans.
  if (remainTimeSpan_ == framework::TimeSpan::zero()) Stop();
}

// Also serves as the way to set the idle look without a count, as the life bar's builder uses it.
// The remaining time is left as it is.
void LifeRegenTimer::Stop() {
  CancelInvoke(TickName);
  if (timerLabelTextWidget) timerLabelTextWidget->Show();
  if (timerTextViewWidget) timerTextViewWidget->Hide();
  if (timerLabelTextHatWindow) timerLabelTextHatWindow->Hide();
  if (timerTextViewHatWindow) timerTextViewHatWindow->Hide();
}

}  // namespace shop_views
