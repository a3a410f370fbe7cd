#pragma once
// A headless pet scene over the pet fixture.

#include <memory>

#include "pet/PetSceneCtrl.h"
#include "PetTestSupport.h"
#include "pet/Room.h"

namespace pet_test {

// The slot and heal prices of the tests.
class PriceShop : public IPetShop {
 public:
  ShopItemBundleType FindFirstContainingItem(const std::string&) override { return ShopItemBundleType::pet_heal_1; }
  float GetPrice(ShopItemBundleType type) override { return type == ShopItemBundleType::slot_room1_carpet ? 30.7f : 5; }
  bool TryPlayerPurchaseIngame(ShopItemBundleType, const std::function<void()>&) override { return false; }
};

class PetSceneFixture : public PetFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new visit of the scene (the previous one disposed).
  PetSceneCtrl& OpenScene();
  void CloseScene();
  // Tutorials done and a fed pet: the scene opens with nothing to teach.
  void SettledPet();
  int32_t Stars() { return player->GetItemCount(ItemType::Star); }

  PriceShop shop;
  std::unique_ptr<HeadlessPetSceneUi> ui;
  std::unique_ptr<PetSceneCtrl> scene;
};

}  // namespace pet_test
