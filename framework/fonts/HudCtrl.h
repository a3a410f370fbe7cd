#pragma once
// The HUD counter control: while a dialog is open over the HUD, the HUD's
// item bars are drawn just above it (and their widgets disabled); each lift
// is matched by one pop, in reverse order for nested dialogs.
//
// TBar is a stacking-sorting view whose stacked data is its widget's
// enabled state (PushSortingValue(layer, order, bool), PopSortingValue(bool));
// the dialog is anything with SortingLayerID() and SortingOrder().

#include <vector>

namespace framework {

template <typename TBar>
class HudCtrl {
 public:
  HudCtrl() = default;
  explicit HudCtrl(std::vector<TBar*> liftItemBarViews) : liftItemBarViews_(std::move(liftItemBarViews)) {}

  template <typename TSortingOrder>
  void LiftHudItemBarViewsSortingValue(const TSortingOrder& from) {
    for (TBar* bar : liftItemBarViews_)
      if (bar) bar->PushSortingValue(from.SortingLayerID(), from.SortingOrder() + 1, false);
  }
  void PopHudItemBarViewsSortingValue() {
    for (TBar* bar : liftItemBarViews_)
      if (bar) bar->PopSortingValue(true);
  }

 private:
  std::vector<TBar*> liftItemBarViews_;
};

}  // namespace framework
