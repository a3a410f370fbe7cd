#pragma once
// Small views of the map: the chest-event mark on a level widget, the
// rewarded-video offer and the steps-or-timer panel (the HUD's pet widget is
// the pet scene's own, pet/scene/PetMapWidget.h). The map's UI manager initialises and drives them.

#include <functional>
#include <memory>
#include <optional>

#include "framework/timers/TimerViews.h"
#include "framework/timers/Timers.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "meta/map/LevelWidgets.h"
#include "online/ads/AdsManager.h"
#include "shop/dialogs/ShopConfirmDialogs.h"

class CommonData;
class Level;

namespace level_menu {

// What the chest mark needs of the level widget it sits on.
class IChestEventLevelWidget {
 public:
  virtual ~IChestEventLevelWidget() = default;
  virtual std::shared_ptr<::Level> WidgetLevel() const = 0;
  // The widget's own click (the level card).
  virtual void OnClick() = 0;
};

// The map's level widget as the chest mark sees it. It sits on the mark, so
// it goes with it; a level widget gone first leaves it answering no level.
class MapChestLevelLink final : public engine::Behaviour, public IChestEventLevelWidget {
 public:
  engine::Ref<map::BaseLevelWidget> LevelWidget;

  std::shared_ptr<::Level> WidgetLevel() const override {
    auto* widget = LevelWidget.Get();
    return widget ? widget->GetLevel() : nullptr;
  }
  void OnClick() override {
    if (auto* widget = LevelWidget.Get()) widget->OnClick();
  }
};

class LevelMenuChestEventWidget : public framework::ButtonView {
 public:
  // ---- designer-set
  framework::CountdownTimer* timer = nullptr;
  framework::View* multiplierView = nullptr;

  framework::CountdownTimer* Timer() const { return timer; }
  void Init(IChestEventLevelWidget* levelWidget, std::function<void()> onClickAction, bool showMultiplierView);
  // On a level that cannot be played yet the chest's progress, else the level's card.
  void OnClick();

 private:
  IChestEventLevelWidget* levelWidget_ = nullptr;
  std::function<void()> onClickAction_;
};

class LevelMenuTVWidget : public framework::View, public IAdsRequestDialog {
 public:
  // ---- designer-set
  framework::ButtonView* button = nullptr;

  ~LevelMenuTVWidget() override;

  void Init(::CommonData* commonData) { commonData_ = commonData; }
  bool IsAdsRequestShowing() const override { return isAdsRequestShowing_; }
  void SetIsAdsRequestShowing(bool value) override { isAdsRequestShowing_ = value; }
  AdPlacement AdsRequestPlacement() const override { return placement_; }
  void SetAdsRequestPlacement(AdPlacement value) override { placement_ = value; }
  void InitAdv(::AdsManager* adsManager, bool registerToAdsChecker) override;
  // Redraws only when the availability changes; the cooldown is not shown.
  void SetAdvAviability(bool isAvailableShowAdv, int64_t cooldownLeftTicks) override;
  void OnClickShowAdv() override;

 private:
  ::CommonData* commonData_ = nullptr;
  ::AdsManager* adsManager_ = nullptr;
  bool isAdsRequestShowing_ = false;
  AdPlacement placement_ = AdPlacement::LevelMenuTV;
};

class LevelMenuStepTimerPanel : public framework::View {
 public:
  // ---- designer-set
  framework::View* StepPanel = nullptr;
  framework::View* TimerPanel = nullptr;
  framework::TextView* StepCounterText = nullptr;
  framework::TextView* StepsText = nullptr;
  framework::TimerTextView* TimerText = nullptr;

  void Init(::CommonData* commonData);
  void SetSteps(int count);
  void SetTimer(framework::TimeSpan timeSpan);
};

}  // namespace level_menu
