#pragma once
// Object templates of the confirm dialogs of fixed goods on the portrait
// reference canvas (360 x 640): each a panel over a shade with its goods, a
// buy button carrying the crystal price and a close button; the life dialog
// adds the rewarded-ad button, its texts and the cooldown timer. Art in
// assets/Art/parts/shop_dialogs.json.

#include <string_view>

namespace shop_dialogs {

inline constexpr std::string_view LifeDialogPrefab = "Prefabs/ShopDialogs/ShopConfirmDialogLife";
inline constexpr std::string_view LifeSlotDialogPrefab = "Prefabs/ShopDialogs/ShopConfirmDialogLifeSlot";
inline constexpr std::string_view ChestMultiplierPrefab = "Prefabs/ShopDialogs/ShopConfirmDialogChestMultiplier";
inline constexpr std::string_view MultipleDialogPrefab = "Prefabs/ShopDialogs/ShopConfirmMultipleDialog";
inline constexpr std::string_view UseOrConfirmDialogPrefab = "Prefabs/ShopDialogs/ShopUseOrConfirmDialog";

// Registers the templates above and the widget and timer templates they are
// made of (again after the registry was cleared).
void RegisterTemplates();

}  // namespace shop_dialogs
