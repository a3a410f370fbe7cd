#pragma once
// The picture of a super bundle among a shop pack's goods: its count reads
// as a multiplier ("x3").

#include "framework/text/CompositeFormat.h"
#include "shop/views/ItemView.h"

class ShopSuperBundleItemView : public shop_views::ItemView {
 public:
  static constexpr const char* CounterFormatStr = "x{0}";

  std::string PrepareCounterText(int32_t count) const override {
    return framework::FormatArgs(CounterFormatStr, ItemView::PrepareCounterText(count));
  }
};
