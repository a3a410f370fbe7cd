/*
 * Fills the crystal, life and star bars and routes taps on them. Init builds the map from item
 * type to widget, and the crystal and life handlers find their widget there, so a change reported
 * before Init, or for a bar the scene lacks, does nothing. The life countdown bypasses the map and
 * reads its timer from the parts on each call.
 */
#include "meta/levelmenu/HudCountersRole.h"

#include "items/Wallets.h"
#include "items/LifeCtrl.h"
#include "items/Player.h"
#include "meta/levelmenu/LivesCircleDialog.h"
#include "meta/levelmenu/StarsPanel.h"
#include "shop/views/ItemView.h"

namespace level_menu {

namespace {
// Folds two cases into one null: the scene gave no member, or the member's reference yields
// nothing.
template <typename T>
T* Get(const engine::Ref<T>* ref) {
  return ref ? ref->Get() : nullptr;
}
}  // namespace

void HudCountersRole::Init(shop_views::ItemWidgetObserver<shop_views::ItemWidget>* observer, Player& player) {
  // Starting from an empty map means a repeated Init keeps no pointer to a widget whose bar has
  // since gone.
  widgets_ = {};
  const std::pair<ItemType, shop_views::ItemBarView*> bars[] = {{ItemType::Crystal, Get(parts_.crystalBar)},
                                                                {ItemType::Life, Get(parts_.lifeBar)},
                                                                {ItemType::Star, Get(parts_.starBar)}};
  for (const auto& [type, bar] : bars) {
    if (!bar || !bar->ItemWidget) continue;
    shop_views::ItemWidget& widget = *bar->ItemWidget;
    widget.Init(observer);
    const ItemSubtype subtype{type};
    widget.Change(type, shop_views::ItemViewUtils::ScreenSpriteState(
                            player.DefineItemManager(subtype).GetItemWidgetSpriteState(subtype)));
    widgets_.insert_or_assign(type, &widget);
    widget.Show();
  }
}

void HudCountersRole::Dispose() {
  for (const auto& [type, widget] : widgets_) widget->Dispose();
}

shop_views::ItemWidget* HudCountersRole::CounterWidget(ItemType type) const {
  auto* const* widget = widgets_.TryGet(type);
  return widget ? *widget : nullptr;
}

void HudCountersRole::OnChangeCrystalCount(CrystalCtrl& ctrl) {
  if (auto* widget = CounterWidget(ItemType::Crystal)) widget->ShowCount(ctrl.Count());
}

void HudCountersRole::OnChangeLifeRegenRemainSeconds(int32_t seconds) {
  auto* timer = Get(parts_.lifeRegenTimer);
  if (!timer) return;
  // Zero and negative seconds both stop the countdown, so only a positive time launches it.
  if (seconds <= 0)
    timer->Stop();
  else
    timer->Launch(seconds);
}

void HudCountersRole::OnChangeLifeCount(LifeCtrl& ctrl, int32_t change) {
  if (auto* widget = CounterWidget(ItemType::Life)) {
    widget->ShowCount(ctrl.GetLives());
    // A change of 0 refreshes the number alone; going from 5 lives to 4 shows 4 and then the
    // change of -1.
    if (change != 0) widget->ShowChangeCount(ctrl.GetLives(), change);
  }
}

void HudCountersRole::OnClickItemWidgetCounter(shop_views::ItemWidget& widget) {
  if (parts_.playClick) parts_.playClick();
  switch (widget.Type()) {
    case ItemType::Crystal:
      if (parts_.showCrystalShop) parts_.showCrystalShop();
      break;
    case ItemType::Life:
      if (auto* lives = Get(parts_.livesCircleDialog)) lives->ShowDialog();
      break;
    case ItemType::Star:
      if (auto* hint = Get(parts_.starsHintDialog)) hint->Show();
      break;
    default:
      break;
  }
}

}  // namespace level_menu
