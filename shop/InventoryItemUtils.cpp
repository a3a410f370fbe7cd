/*
 * Adds counts up in a table with one item per subtype, and tests ids and kinds against the
 * header's constant lists.
 */
#include "shop/InventoryItemUtils.h"

#include <algorithm>
#include <limits>

bool InventoryItemUtils::IsNonConsumableItem(std::string_view itemId) {
  return std::find(NonConsumableItemIds.begin(), NonConsumableItemIds.end(), itemId) != NonConsumableItemIds.end();
}

bool InventoryItemUtils::IsNonStackabaleItemSubtype(const ItemSubtype& subtype) {
  // Null when the subtype holds another alternative than ItemType; such a subtype is never
  // reported as non-stackable.
  const auto* kind = std::get_if<ItemType>(&subtype);
  return kind &&
         std::find(NonStackableItemSubtypes.begin(), NonStackableItemSubtypes.end(), *kind) !=
             NonStackableItemSubtypes.end();
}

void InventoryItemUtils::GenerateItemTo(const ItemSubtype& subtype, int32_t count, ItemSubtypeToItem& table) {
  auto it = table.find(subtype);
  // Starting from 0 lets the sum below serve new and existing items alike.
  if (it == table.end()) it = table.try_emplace(subtype, ItemUtils::GenerateItem(subtype, 0)).first;
  auto& item = it->second;
  // Widened before adding: 2147483647 + 1 would overflow int32_t, but here it is clamped back to
  // 2147483647.
  const long long sum = static_cast<long long>(item.Count) + count;
  item.Count = ClampCount(sum);
}

void InventoryItemUtils::LogConvertFail(const std::string& product, ShopSpecialFailureReason reason) {
  engine::Log::Get("shop")->error("Convert FAIL. Product {}. Reason {}", product, framework::EnumToString(reason));
}

int32_t InventoryItemUtils::ClampCount(long long amount) {
  return static_cast<int32_t>(std::clamp<long long>(amount, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
