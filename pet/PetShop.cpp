/*
 * Passes each call straight to the borrowed ShopManager and keeps no prices, so GetPrice reads the
 * bundle's current PriceData every time.
 */
#include "pet/PetShop.h"

#include "shop/ShopManager.h"

ShopItemBundleType ShopManagerPetShop::FindFirstContainingItem(const std::string& typeName) {
  return shop_.FindFirstContainingItem(typeName);
}

float ShopManagerPetShop::GetPrice(ShopItemBundleType type) { return shop_.GetItemBundle(type).PriceData.Price; }

bool ShopManagerPetShop::TryPlayerPurchaseIngame(ShopItemBundleType type, const std::function<void()>& successAction) {
  return shop_.TryPlayerPurchaseIngame(type, successAction, true);
}
