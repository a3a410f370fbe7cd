/*
 * Maps an item subtype to the bundles that sell it, from two constant tables: one gives the
 * default bundle, the other a boost's name prefix. The prefix rows also select the full bundle
 * lists, which are gathered once from the ShopItemBundleType names, so MaskIndex has to find the
 * row before a list is read.
 */
#include "shop/ShopItemBundleUtils.h"

#include <array>
#include <utility>
#include <vector>

#include "framework/utilities/Enum.h"

namespace {

using item_subtypes::BoostType;

// Searched from the top by equality, so a second row with the same subtype would have no effect.
// ItemType and BoostType keys share the table because ItemSubtype can hold either.
const std::array<std::pair<ItemSubtype, ShopItemBundleType>, 6> kItemTypeToShopItemType{{
    {ItemType::Life, ShopItemBundleType::life},
    {ItemType::LifeSlot, ShopItemBundleType::life_slot},
    {ItemType::MovesPack_5, ShopItemBundleType::moves_pack_first},
    {BoostType::GetResources, ShopItemBundleType::boost_get_resources_1},
    {BoostType::AddMoves, ShopItemBundleType::boost_add_moves_1},
    {BoostType::Dynamite, ShopItemBundleType::boost_dynamite_1},
}};

constexpr std::array<std::pair<BoostType, std::string_view>, 3> kItemTypeToShopItemTypeMask{{
    {BoostType::GetResources, "boost_get_resources_"},
    {BoostType::AddMoves, "boost_add_moves_"},
    {BoostType::Dynamite, "boost_dynamite_"},
}};

// Built once: every bundle kind whose name starts with a boost's prefix, in value order.
const std::vector<ShopItemBundleType>& BoostBundles(std::size_t maskIndex) {
  // Matching by name means a new value such as "boost_dynamite_20" would join the dynamite list
  // with no change here, while renaming a value can drop it. The lists are static, which keeps the
  // spans from DefineShopItemBundleTypes valid after the call.
  static const auto tables = [] {
    std::array<std::vector<ShopItemBundleType>, kItemTypeToShopItemTypeMask.size()> out;
    for (const auto type : framework::EnumValues<ShopItemBundleType>()) {
      const auto name = framework::EnumNames<ShopItemBundleType>()[*framework::EnumIndex(type)];
      for (std::size_t i = 0; i < kItemTypeToShopItemTypeMask.size(); ++i)
        if (name.starts_with(kItemTypeToShopItemTypeMask[i].second)) out[i].push_back(type);
    }
    return out;
  }();
  return tables[maskIndex];
}

std::optional<std::size_t> MaskIndex(const ItemSubtype& subtype) {
  const auto* boost = std::get_if<BoostType>(&subtype);
  if (!boost) return std::nullopt;
  for (std::size_t i = 0; i < kItemTypeToShopItemTypeMask.size(); ++i)
    if (kItemTypeToShopItemTypeMask[i].first == *boost) return i;
  return std::nullopt;
}

}  // namespace

ShopItemBundleType ShopItemBundleUtils::DefineShopItemBundleType(const ItemSubtype& subtype) {
  for (const auto& [key, type] : kItemTypeToShopItemType)
    if (key == subtype) return type;
  return ShopItemBundleType::Undefined;
}

std::span<const ShopItemBundleType> ShopItemBundleUtils::DefineShopItemBundleTypes(const ItemSubtype& subtype) {
  if (const auto index = MaskIndex(subtype)) return BoostBundles(*index);
  return {};
}

std::string_view ShopItemBundleUtils::DefineShopItemTypeMask(const ItemSubtype& subtype) {
  if (const auto index = MaskIndex(subtype)) return kItemTypeToShopItemTypeMask[*index].second;
  return {};
}
