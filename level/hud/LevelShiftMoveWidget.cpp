/*
 * Moves the shift button's charge bar and holds back the button's change of state until the bar
 * has moved. Init measures the payload area and the filled icon against the bar once, and the
 * later calls work in those slider units. ShowAvailability only records a request; ShowProgress
 * moves the bar, and CheckShowAvailability applies the request when the rise is over. The tweens
 * have the slider as their target, so a newer charge or the scene's end can kill them together.
 */
#include "level/hud/LevelShiftMoveWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Span {
  float bottom, height;
};

Span WorldSpan(const framework::RectTransformView& view) {
  const engine::Rect r = view.LossyBoundsRect();
  return {r.YMin(), r.height};
}

}  // namespace

engine::Slider* LevelShiftMoveWidget::Slider() const { return barSliderView ? barSliderView->Slider() : nullptr; }

float LevelShiftMoveWidget::SliderValue() const { return Slider() ? Slider()->Value() : 0.0f; }

void LevelShiftMoveWidget::Init(IObserver* observer) {
  observer_ = observer;
  if (!barSliderView || !Slider()) return;
  const Span slider = WorldSpan(*barSliderView);
  const float a = slider.height > 0 ? slider.height : 1;
  if (shiftFullImageView) {
    const Span full = WorldSpan(*shiftFullImageView);
    // An icon that starts below the bar counts as offset 0. A bar at 100 with height 200 and an
    // icon at 120 with height 160 give offset 20, bottom 0.1, top 0.9 and a fill factor of 1.25.
    const float off = std::max(full.bottom - slider.bottom, 0.0f);
    sliderBottomImageValue_ = off / a;
    sliderTopImageValue_ = (full.height + off) / a;
    const float span = sliderTopImageValue_ - sliderBottomImageValue_;
    sliderImageValueMod_ = span > 0 ? 1 / span : 0;
  }
  if (payloadBarSliderView) {
    const Span payload = WorldSpan(*payloadBarSliderView);
    const float off = std::max(payload.bottom - slider.bottom, 0.0f);
    sliderMinValue_ = off / a;
    sliderMaxValue_ = (payload.height + off) / a;
  }
  sliderValueMod_ = sliderMaxValue_ - sliderMinValue_;
  const float ownHeight = barSliderView->Height();
  // Turns the spring's height from the bar's own units into slider units: with a payload range of
  // 0.9, a height of 6 and a bar 90 high, the rise stops 0.06 short of the charge.
  sliderElasticValue_ = ownHeight > 0 ? sliderValueMod_ * elasticSliderHeight / ownHeight : 0;
  Slider()->SetValue(sliderMinValue_);
  Slider()->SetInteractable(false);
  if (startClip && animator) PlayAnimationBySpeedModInCoroutine(startClip, 1);
}

void LevelShiftMoveWidget::ShowProgress(float progress) {
  engine::Slider* slider = Slider();
  if (!slider) return;
  // Two charges must not pull the slider at once. A request that still waited for the killed check
  // stays recorded and is applied by this call.
  engine::Tweens::KillAll(slider);
  const float target = SliderTarget(progress);
  const float distance = std::fabs(slider->Value() - target);
  const float duration = sliderValueToSecondSpeed > 0 ? distance / sliderValueToSecondSpeed : 0;
  constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  // An unchanged bar, a zero speed or a target at the minimum skips the tweens: the value is set
  // at once and the request applied with it.
  if (duration > kEpsilon && distance > kEpsilon && target != sliderMinValue_) {
    engine::Ref<engine::Slider> ref = slider;
    auto get = [ref] { return ref ? ref->Value() : 0.0f; };
    auto set = [ref](float v) {
      if (ref) ref->SetValue(v);
    };
    const float springTime = elasticSliderSecondDuration;
    auto rise = engine::Tweens::To(get, set, target - sliderElasticValue_, duration, slider).SetEase(engine::Ease::InSine);
    rise.OnComplete([get, set, target, springTime, ref] {
      if (!ref) return;
      engine::Tweens::To(get, set, target, springTime, ref.Get()).SetEase(engine::Ease::OutElastic).Play();
    });
    rise.Play();
    // The availability waits for the rise (not for the spring); a newer
    // charge kills this check with the slider's other tweens.
    auto check = engine::Tweens::Delay(duration).SetTarget(slider);
    engine::Ref<LevelShiftMoveWidget> self = this;
    check.OnComplete([self] {
      if (self) self->CheckShowAvailability();
    });
    check.Play();
    return;
  }
  slider->SetValue(target);
  CheckShowAvailability();
}

void LevelShiftMoveWidget::ShowAvailability(bool available) {
  requestShowAvailability = true;
  requestAvailable = available;
}

// Applies a recorded request once and clears it, so a charge without a new request leaves the
// button as it is.
void LevelShiftMoveWidget::CheckShowAvailability() {
  if (!requestShowAvailability) return;
  requestShowAvailability = false;
  if (requestAvailable) {
    if (availableClip && animator) PlayAnimationBySpeedModInCoroutine(availableClip, 1);
  } else {
    if (Slider()) Slider()->SetValue(sliderMinValue_);
    if (shiftImageContainerView) shiftImageContainerView->ResetLocalScale();
    if (shiftButtonView) shiftButtonView->ResetColor();
    if (glowImageView) {
      glowImageView->ResetLocalScale();
      glowImageView->ResetColor();
    }
  }
  if (shiftButtonView) shiftButtonView->SetInteractable(requestAvailable);
}

void LevelShiftMoveWidget::SetEnabled(bool value) {
  if (shiftButtonView) shiftButtonView->SetEnabled(value);
}

void LevelShiftMoveWidget::OnBarSliderValueChanged() {
  if (!shiftFullImageView || !Slider()) return;
  // With bottom 0.1 and factor 1.25, a slider value of 0.5 fills half the icon; a value under the
  // icon's bottom edge fills nothing.
  shiftFullImageView->Image()->SetFillAmount(std::max(Slider()->Value() - sliderBottomImageValue_, 0.0f) *
                                             sliderImageValueMod_);
}

void LevelShiftMoveWidget::OnClickShift() {
  if (observer_) observer_->OnClickShift();
}

void LevelShiftMoveWidget::OnDestroyScene() {
  if (engine::Slider* slider = Slider()) engine::Tweens::KillAll(slider);
}
