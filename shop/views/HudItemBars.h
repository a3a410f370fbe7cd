#pragma once
// The HUD bars of crystals, lives and stars: a canvas holding one item
// widget that can be lifted above an open dialog; the star bar's progress;
// the life and star widgets that float the signed change of their count;
// and the countdown to the next regenerated life.

#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "framework/fonts/SpriteText.h"
#include "framework/timers/TimerViews.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"
#include "shop/views/ItemWidget.h"

namespace shop_views {

// The stored value of the bar is its widget's Enabled flag.
class ItemBarView : public framework::StackSortingOrderCanvasView<bool> {
 public:
  // ---- designer-set
  ::shop_views::ItemWidget* ItemWidget = nullptr;

  bool GetSortingValueData() const override { return ItemWidget->Enabled(); }
  // Icon, counter and overlay buttons together.
  void SetSortingValueData(bool data) override { ItemWidget->SetEnabled(data); }
};

class StarBarView : public ItemBarView {
 public:
  // ---- designer-set
  framework::SliderView* progressSlider = nullptr;
  framework::TextView* progressSliderText = nullptr;
  engine::GameObject* exclamation = nullptr;

  // Slider at the progress (0 to 1); text the percent, a half to the even
  // neighbour (0.125 gives 12%).
  void UpdateProgress(float progress);
};

// An item widget that owns the tweens of its floating change labels.
class TweenContainerItemWidget : public ItemWidget {
 public:
  framework::TweenContainer* TweenContainer() const { return tweenContainer_.get(); }

  void Init(IObserver* observer) override;
  // Every tween of the container is destroyed, labels still floating with them.
  void Dispose() override;
  // Floats the label down with the signed change; it is destroyed on arrival.
  void MoveChangeCountView(framework::OutlineTextView* view, int32_t change);

 private:
  std::unique_ptr<framework::TweenContainer> tweenContainer_;
};

class StarWidget : public TweenContainerItemWidget {
 public:
  static constexpr std::string_view UpdateCounterTrigger = "UpdateCounter";

  // ---- designer-set
  framework::SpriteText* counterSpriteText = nullptr;

  std::string GetCounterText() const override;
  void SetCounterText(const std::string& value) override;
  // The animator's trigger, then (for a change) the floating label and the count.
  void ShowChangeCount(int32_t count, int32_t change) override;
  framework::OutlineTextView* GenerateChangeCountView();
};

class LifeWidget : public TweenContainerItemWidget {
 public:
  static constexpr std::string_view ReduceEffectTemplate = "Prefabs/Effects/life_widget_reduce_effect";

  // ---- designer-set
  framework::ClipPtr bounceClip;

  // Bounces the icon, plays the reduce effect on a loss, floats the change.
  // The count itself is the owner's ShowCount.
  void ShowChangeCount(int32_t count, int32_t change) override;
  framework::OutlineTextView* GenerateChangeCountView();
  int ReduceEffectsPlayed() const { return reduceEffectsPlayed_; }

 private:
  int reduceEffectsPlayed_ = 0;
};

// Counts down to the next life once a second of game time.
class LifeRegenTimer : public engine::Behaviour {
 public:
  static constexpr framework::TimeSpan TickTimeSpan = std::chrono::seconds(1);
  static constexpr std::string_view TickName = "LifeRegenTimer.Tick";

  // ---- designer-set
  framework::TextView* timerLabelTextWidget = nullptr;
  framework::TimerTextView* timerTextViewWidget = nullptr;
  framework::TextView* timerLabelTextHatWindow = nullptr;
  framework::TimerTextView* timerTextViewHatWindow = nullptr;

  framework::TimeSpan RemainTimeSpan() const { return remainTimeSpan_; }
  bool IsCounting() const { return IsInvoking(TickName); }

  // Restarts the count; the first tick runs on the next frame. Zero or fewer
  // seconds stop it instead.
  void Launch(int32_t remainSeconds);
  void Stop();

 private:
  void Tick();
  framework::TimeSpan remainTimeSpan_{0};
};

}  // namespace shop_views
