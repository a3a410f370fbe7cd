#pragma once
// The HUD counters of the map and the pet scene: the crystal, life and star
// bars with their widgets, the life bar's countdown, and what a tap on a
// counter opens (the crystal shop, the lives dialog, the stars hint). Each
// scene's UI root holds one and forwards its observer calls to it.

#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "framework/collections/OrderedMap.h"
#include "items/Item.h"
#include "shop/views/HudItemBars.h"
#include "shop/views/ItemWidget.h"

class Player;
class CrystalCtrl;
class LifeCtrl;

namespace level_menu {

class LivesCircleDialog;
class StarsHintDialog;

class HudCountersRole {
 public:
  // The scene's own members, read when they are needed (the builder may set
  // them after the role is made).
  struct Parts {
    const engine::Ref<shop_views::ItemBarView>* crystalBar = nullptr;
    const engine::Ref<shop_views::ItemBarView>* lifeBar = nullptr;
    const engine::Ref<shop_views::StarBarView>* starBar = nullptr;
    const engine::Ref<shop_views::LifeRegenTimer>* lifeRegenTimer = nullptr;
    const engine::Ref<LivesCircleDialog>* livesCircleDialog = nullptr;
    const engine::Ref<StarsHintDialog>* starsHintDialog = nullptr;
    std::function<void()> playClick;
    std::function<void()> showCrystalShop;
  };

  explicit HudCountersRole(Parts parts) : parts_(std::move(parts)) {}

  // Each bar's widget reports to the observer and shows its item's picture.
  void Init(shop_views::ItemWidgetObserver<shop_views::ItemWidget>* observer, Player& player);
  void Dispose();
  shop_views::ItemWidget* CounterWidget(ItemType type) const;

  void OnChangeCrystalCount(CrystalCtrl& ctrl);
  void OnChangeLifeRegenRemainSeconds(int32_t seconds);
  void OnChangeLifeCount(LifeCtrl& ctrl, int32_t change);
  void OnClickItemWidgetCounter(shop_views::ItemWidget& widget);

 private:
  Parts parts_;
  framework::OrderedMap<ItemType, shop_views::ItemWidget*> widgets_;
};

}  // namespace level_menu
