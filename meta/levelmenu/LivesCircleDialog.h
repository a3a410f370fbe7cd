#pragma once
// The lives dialog: the player's life slots as a circle of eight widgets
// (full lives, empty slots, slots not yet bought with the slot's price). It
// grows out of the HUD's life widget and shrinks back into it; a tap on a
// widget asks the scene to sell a life or a slot.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/motion/Tween.h"
#include "framework/fonts/HudCtrl.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SortingViews.h"
#include "items/LifeCtrl.h"
#include "shop/dialogs/ShopConfirmDialogs.h"
#include "shop/views/HudItemBars.h"

class AnalyticsHelper;
class CommonData;

namespace level_menu {

class LivesCircleDialogLifeWidget : public engine::Behaviour {
 public:
  // ---- designer-set
  framework::ButtonView* LifeButton = nullptr;
  framework::View* PricePanel = nullptr;
  framework::TextView* priceText = nullptr;
};

class LivesCircleDialog : public framework::CanvasView, public LifeCtrl::IObserver {
 public:
  enum class BuyAction : int32_t { Ignore = 0, BuyLife = 1, BuySlot = 2 };
  using HudCtrl = framework::HudCtrl<shop_views::ItemBarView>;

  static constexpr int WidgetCount = 8;
  static constexpr float ShowSeconds = 0.4f;
  static constexpr float HideMoveSeconds = 0.2f;
  static constexpr float HideFadeSeconds = 0.25f;

  // What a tap on widget `index` sells with `lives` lives in `slots` slots.
  static BuyAction DefineBuyAction(int index, int lives, int slots);

  // ---- designer-set
  framework::ButtonView* backgroundButton = nullptr;
  framework::TextView* timerLabelTextView = nullptr;
  std::array<LivesCircleDialogLifeWidget*, WidgetCount> lifeWidgets{};
  framework::ImageView* boyWithHatImage = nullptr;
  framework::SpritePtr lifeSprite, emptyLifeSprite, emptyLifeSlotSprite;
  engine::Ref<engine::Transform> hudLifeWidgetTransform;
  engine::Ref<engine::Transform> contentTransform;

  ::AnalyticsHelper* AnalyticsHelper = nullptr;

  void Init(LifeCtrl* lifeCtrl, ::CommonData* commonData, HudCtrl* hudCtrl,
            std::function<void(BuyAction)> onClickLifeWidgetAction);
  void ShowDialog();
  void HideDialog();
  void Dispose();

  // ---- the lives
  void OnChangeLifeRegenRemainSeconds(int32_t) override {}
  void OnChangeLifeCount(LifeCtrl&, int32_t) override { UpdateCircle(); }
  void OnChangeLifeSlotCount(LifeCtrl&, int32_t) override { UpdateCircle(); }

  void OnClickLifeWidget(int index);
  bool IsObserving() const { return observing_; }

 protected:
  void OnDestroy() override;

 private:
  void UpdateCircle();
  void PlayPopUpSound() const;
  engine::Vector3 HudLifeWidgetPosition() const;

  LifeCtrl* lifeCtrl_ = nullptr;
  ::CommonData* commonData_ = nullptr;
  HudCtrl* hudCtrl_ = nullptr;
  std::function<void(BuyAction)> onClickLifeWidgetAction_;
  engine::Vector3 contentPosition_{0, 0, 0};
  engine::Color backgroundColor_ = engine::Color::White();
  std::vector<engine::Tween> tweens_;
  bool observing_ = false;
  DialogLanguageFollower language_;
};

}  // namespace level_menu

GAME_ENUM_NAMES(level_menu::LivesCircleDialog::BuyAction, Ignore, BuyLife, BuySlot)
