#pragma once
// Turning backend catalogue and inventory entries into items: the shop's
// catalogue rebuild and the inventory journal share these.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "items/Item.h"
#include "online/BackendCatalog.h"
#include "shop/ShopTypes.h"
#include "shop/ValutaUtils.h"

// Item subtype -> the item gathered for it, in the order first met.
using ItemSubtypeToItem = framework::OrderedMap<ItemSubtype, Item>;

class InventoryItemUtils {
 public:
  static constexpr std::string_view DonationBundleItemTag = "Donation";
  static constexpr std::string_view IngameBundleItemTag = "Ingame";
  static constexpr std::array<std::string_view, 1> NonConsumableItemIds{"LifeSlot"};
  static constexpr std::array<ItemType, 2> NonStackableItemSubtypes{ItemType::Life, ItemType::LifeSlot};

  static bool IsDonationBundleItem(std::string_view itemClass) { return itemClass == DonationBundleItemTag; }
  static bool IsIngameBundleItem(std::string_view itemClass) { return itemClass == IngameBundleItemTag; }
  static bool IsBundleItem(std::string_view itemClass) {
    return IsDonationBundleItem(itemClass) || IsIngameBundleItem(itemClass);
  }
  static bool IsNonBundleItem(std::string_view itemClass) { return !IsBundleItem(itemClass); }
  // A missing entry is none of these.
  template <typename Entry>
    requires std::is_class_v<Entry>
  static bool IsDonationBundleItem(const Entry* entry) { return entry && IsDonationBundleItem(entry->ItemClass); }
  template <typename Entry>
    requires std::is_class_v<Entry>
  static bool IsIngameBundleItem(const Entry* entry) { return entry && IsIngameBundleItem(entry->ItemClass); }
  template <typename Entry>
    requires std::is_class_v<Entry>
  static bool IsBundleItem(const Entry* entry) { return entry && IsBundleItem(entry->ItemClass); }
  template <typename Entry>
    requires std::is_class_v<Entry>
  static bool IsNonBundleItem(const Entry* entry) { return entry && IsNonBundleItem(entry->ItemClass); }

  static bool IsNonConsumableItem(std::string_view itemId);
  static bool IsNonStackabaleItemSubtype(const ItemSubtype& subtype);

  // Adds count to the table's item of that subtype, making it (count 0) first.
  static void GenerateItemTo(const ItemSubtype& subtype, int32_t count, ItemSubtypeToItem& table);

  // id -> entry of every entry whose class is no bundle class; a later entry
  // with the same id replaces an earlier one.
  template <typename Entry, typename ClassOf, typename IdOf>
  static framework::OrderedMap<std::string, const Entry*> GenerateItemSubtypeStrToNonBundleInventoryItem(
      const std::vector<Entry>& entries, ClassOf classOf, IdOf idOf) {
    framework::OrderedMap<std::string, const Entry*> out;
    for (const auto& entry : entries)
      if (IsNonBundleItem(std::string_view(classOf(entry)))) out.insert_or_assign(std::string(idOf(entry)), &entry);
    return out;
  }

  // The entry's class names the item kind and its id the subtype. An id that
  // is no non-bundle entry, or whose class or id names no item, adds nothing
  // and logs "Convert FAIL".
  template <typename Entry, typename ClassOf>
  static void ConvertInventoryItemTo(const std::string& itemId, int32_t count,
                                     const framework::OrderedMap<std::string, const Entry*>& nonBundleItems,
                                     ClassOf classOf, ItemSubtypeToItem& table) {
    const auto found = nonBundleItems.find(itemId);
    if (found == nonBundleItems.end()) return LogConvertFail(itemId);
    const auto kind = framework::EnumFromName<ItemType>(std::string_view(classOf(*found->second)));
    if (!kind) return LogConvertFail(itemId);
    try {
      GenerateItemTo(ItemUtils::DefineItemSubtype(*kind, itemId), count, table);
    } catch (const std::invalid_argument&) {
      LogConvertFail(itemId);
    }
  }

  // "CR" adds crystals and "ST" stars; a code without an item kind logs "Convert FAIL".
  template <typename Amounts>
  static void ConvertInventoryVirtualCurrenciesTo(const Amounts& currencies, ItemSubtypeToItem& table) {
    for (const auto& [code, amount] : currencies) {
      ItemType kind = ItemType::Tool;
      if (!ValutaUtils::TryDefineItemType(std::string_view(code), kind)) {
        LogConvertFail(std::string(code));
        continue;
      }
      GenerateItemTo(kind, ClampCount(static_cast<long long>(amount)), table);
    }
  }

  static void LogConvertFail(const std::string& product,
                             ShopSpecialFailureReason reason = ShopSpecialFailureReason::ProductNotFoundInApp);

 private:
  // Amounts beyond an item count stop at its limit.
  static int32_t ClampCount(long long amount);
};
