#pragma once
// The HUD's shift button with its charge bar. The bar runs up to just below
// the charge and springs onto it; the button becomes usable when the shift
// controller says so, once the bar has settled.

#include "engine/motion/Tween.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"

class LevelShiftMoveWidget : public framework::View {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnClickShift() = 0;
  };

  // ---- designer-set
  engine::Ref<framework::SliderView> barSliderView;
  engine::Ref<framework::RectTransformView> payloadBarSliderView;
  float sliderValueToSecondSpeed = 1.0f;
  float elasticSliderHeight = 6.0f;
  float elasticSliderSecondDuration = 0.4f;
  engine::Ref<framework::ImageView> shiftFullImageView;
  engine::Ref<framework::View> shiftImageContainerView;
  engine::Ref<framework::ButtonView> shiftButtonView;
  engine::Ref<framework::ImageView> glowImageView;
  framework::ClipPtr availableClip, startClip;

  void Init(IObserver* observer);
  void ShowProgress(float progress);
  void ShowAvailability(bool available);
  void SetEnabled(bool value);
  void OnBarSliderValueChanged();
  void OnClickShift();
  void OnDestroyScene();

  // The pending availability, as the HUD manager writes it directly.
  bool requestShowAvailability = false;
  bool requestAvailable = false;

  float SliderMinValue() const { return sliderMinValue_; }
  float SliderMaxValue() const { return sliderMaxValue_; }
  float SliderValueMod() const { return sliderValueMod_; }
  float SliderElasticValue() const { return sliderElasticValue_; }
  float SliderBottomImageValue() const { return sliderBottomImageValue_; }
  float SliderTopImageValue() const { return sliderTopImageValue_; }
  float SliderValue() const;
  // The target a charge moves the bar to.
  float SliderTarget(float progress) const { return sliderMinValue_ + sliderValueMod_ * progress; }

 private:
  void CheckShowAvailability();
  engine::Slider* Slider() const;

  IObserver* observer_ = nullptr;
  float sliderBottomImageValue_ = 0, sliderTopImageValue_ = 1, sliderImageValueMod_ = 1;
  float sliderMinValue_ = 0, sliderMaxValue_ = 1, sliderValueMod_ = 1, sliderElasticValue_ = 0;
};
