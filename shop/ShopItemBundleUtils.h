#pragma once
// Which bundle sells an item kind by default, and every bundle of a boost.

#include <span>
#include <string_view>

#include "items/Item.h"
#include "shop/ShopTypes.h"

class ShopItemBundleUtils {
 public:
  // Life, LifeSlot, MovesPack_5 and the three boosts; Undefined for the rest.
  static ShopItemBundleType DefineShopItemBundleType(const ItemSubtype& subtype);
  // A boost's bundles, smallest first (_1, _3, _5, _10); empty for the rest.
  static std::span<const ShopItemBundleType> DefineShopItemBundleTypes(const ItemSubtype& subtype);
  // The name prefix of a boost's bundles ("boost_add_moves_"), empty for the rest.
  static std::string_view DefineShopItemTypeMask(const ItemSubtype& subtype);
};
