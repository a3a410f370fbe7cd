#pragma once
// Object templates of the shop screen on the portrait reference canvas
// (360 x 640): the screen with its two pages and their containers, the buy
// button and the pack widgets, drawn with the art of assets/Art/parts/shop.json.

#include <string_view>

namespace shop_screen {

inline constexpr std::string_view ShopDonationViewPrefab = "Prefabs/Shop/ShopDonationView";
inline constexpr std::string_view BuyButtonPrefab = "Prefabs/Shop/ShopBuyButton";
inline constexpr std::string_view TagPackPrefab = "Prefabs/Shop/DonationTagItemPackWidget";
inline constexpr std::string_view PackPrefab = "Prefabs/Shop/DonationItemPackWidget";
inline constexpr std::string_view CrystalPackPrefab = "Prefabs/Shop/DonationCrystalItemPackWidget";

// Registers the templates above (again after the registry was cleared).
void RegisterTemplates();

}  // namespace shop_screen
