#pragma once
// What the room's selection asks of the shop, so it can be tested with a
// scripted shop; ShopManagerPetShop forwards to the game's shop.

#include <functional>
#include <string>

#include "shop/ShopTypes.h"

class ShopManager;

class IPetShop {
 public:
  virtual ~IPetShop() = default;
  // The first bundle selling an item of that subtype name; raises when none does.
  virtual ShopItemBundleType FindFirstContainingItem(const std::string& typeName) = 0;
  virtual float GetPrice(ShopItemBundleType type) = 0;
  // Pays and grants, running successAction before it returns; false when
  // nothing was bought.
  virtual bool TryPlayerPurchaseIngame(ShopItemBundleType type, const std::function<void()>& successAction) = 0;
};

class ShopManagerPetShop final : public IPetShop {
 public:
  explicit ShopManagerPetShop(ShopManager& shop) : shop_(shop) {}
  ShopItemBundleType FindFirstContainingItem(const std::string& typeName) override;
  float GetPrice(ShopItemBundleType type) override;
  bool TryPlayerPurchaseIngame(ShopItemBundleType type, const std::function<void()>& successAction) override;

 private:
  ShopManager& shop_;
};
