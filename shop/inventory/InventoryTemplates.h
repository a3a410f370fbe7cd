#pragma once
// Object templates of the inventory screen on the portrait reference canvas
// (360 x 640): the screen with its tab buttons' places, the scroll strip and
// its two panels, the tab button, the house card and the moves-pack and boost
// cards, drawn with the art of assets/Art/parts/inventory.json.

#include <string_view>

namespace shop_inventory {

inline constexpr std::string_view InventoryViewPrefab = "Prefabs/Inventory/InventoryView";
inline constexpr std::string_view TabButtonPrefab = "Prefabs/Inventory/InventoryTabButtonView";
inline constexpr std::string_view HouseWidgetPrefab = "Prefabs/Inventory/InventoryCollectionHouseWidget";
inline constexpr std::string_view MovesPackCardPrefab = "Prefabs/Inventory/InventoryMovesPackWidget";
inline constexpr std::string_view BoostCardPrefab = "Prefabs/Inventory/InventoryBoostWidget";

// Registers the templates above and the item view and widget templates the
// cards are made of (again after the registry was cleared).
void RegisterTemplates();

}  // namespace shop_inventory
