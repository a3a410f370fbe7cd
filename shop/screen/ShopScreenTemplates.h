#pragma once
// Object templates of the shop screen on the portrait reference canvas
// (360 x 640): the screen with its two pages and their containers, the buy
// button, the pack widgets and the pictures of their goods, drawn with the art of assets/Art/parts/shop.json.

#include <string_view>

namespace shop_screen {

inline constexpr std::string_view ShopDonationViewPrefab = "Prefabs/Shop/ShopDonationView";
inline constexpr std::string_view BuyButtonPrefab = "Prefabs/Shop/ShopBuyButton";
inline constexpr std::string_view TagPackPrefab = "Prefabs/Shop/DonationTagItemPackWidget";
// The tagged pack in a narrow place (the grand pack on the more page).
inline constexpr std::string_view NarrowTagPackPrefab = "Prefabs/Shop/DonationNarrowTagItemPackWidget";
inline constexpr std::string_view PackPrefab = "Prefabs/Shop/DonationItemPackWidget";
inline constexpr std::string_view CrystalPackPrefab = "Prefabs/Shop/DonationCrystalItemPackWidget";
// The pictures of a pack's goods.
inline constexpr std::string_view CrystalItemViewPrefab = "Prefabs/Shop/ShopCrystalItemView";
inline constexpr std::string_view SuperBundleItemViewPrefab = "Prefabs/Shop/ShopSuperBundleItemView";

// Registers the templates above (again after the registry was cleared).
void RegisterTemplates();

}  // namespace shop_screen
