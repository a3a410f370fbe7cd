// The road from the out-of-moves offer to a real-money purchase, with taps on
// the drawn level scene: too few crystals for the pack open the shop screen,
// a crystal pack bought there through the desktop store lands in the
// inventory and in the save on disk, and the offer is still there to take.

#include <gtest/gtest.h>


#include "engine/App.h"
#include "engine/ui/Canvas.h"
#include "items/Player.h"
#include "level/dialogs/FailDialogTemplates.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"
#include "level/hud/LevelUIManager.h"
#include "save/SaveManager.h"
#include "shop/DesktopStoreSetup.h"
#include "shop/ShopManager.h"
#include "tests/support/DrawnScene.h"
#include "tests/support/NoZones.h"
#include "tests/support/PointerTap.h"

namespace {

class MovesOfferPurchase : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }
  bool Draws() const override { return true; }

  // The shop as the main menu leaves it: the shipped bundles, the desktop
  // store answering after its delay.
  void OpenShop() {
    auto& shop = ShopManager::GetInstance();
    shop.EnsureInstantiated(SaveManager::GetInstance(), Player::GetInstance(), framework::TaskManager::GetInstance());
    shop.SetOwnedStore(shop::MakeDesktopStore(shop, engine::App::DataFolder()));
    shop.InitializePurchasing();
  }
  static int32_t Crystals() { return Player::GetInstance().GetItemCount(ItemType::Crystal); }
};

TEST_F(MovesOfferPurchase, TooFewCrystalsLeadToTheShopWhereAPackIsBoughtAndSaved) {
  OpenShop();
  Load(0, 7, drawn_scene::Speed::Normal);
  Step(30);
  ASSERT_TRUE(ShopManager::GetInstance().IsInitialized()) << "the desktop store did not start";
  Player::GetInstance().SetItem(Item(ItemType::Crystal, {}, 0));

  LevelUIManager& hud = *Parts().DrawnHud;
  hud.ShowFailDialog(FailReason::EndedMoves);
  Step(60);
  ShopConfirmFailDialogMoves* offer = hud.MovesOffer();
  ASSERT_NE(offer, nullptr);
  // With an ad to offer, the first offer is the ad's; the next one sells.
  if (offer->IsAdsRequestShowing()) {
    hud.HideShopConfirmDialog(*offer);
    Step(40);
    hud.ShowFailDialog(FailReason::EndedMoves);
    Step(60);
  }
  ASSERT_FALSE(offer->IsAdsRequestShowing());
  ASSERT_TRUE(offer->GetGameObject().ActiveInHierarchy());
  engine::GameObject* cont = offer->GetGameObject().FindChild("FailDialogMoves/ContinueButton");
  ASSERT_NE(cont, nullptr);
  test_support::TapMiddle(cont->GetTransform());
  Step(120);
  ShopDonationView* screen = hud.ShopScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsShown()) << "too few crystals did not open the shop";
  // Over the offer that opened it, at the size it has on the map.
  ASSERT_NE(screen->canvas, nullptr);
  EXPECT_GT(screen->canvas->SortingOrder(), fail_dialogs::OfferSortingOrder);
  Shot("moves_offer_shop");

  // The smallest crystal pack the screen shows.
  DonationItemWidget* pack = nullptr;
  for (auto* tab : {screen->recommendedTabView, screen->moreTabView}) {
    if (!tab || pack) continue;
    pack = tab->Widget(ShopItemBundleType::little_crystal_pack);
  }
  ASSERT_NE(pack, nullptr) << "the shop screen has no little crystal pack";
  ASSERT_NE(pack->BuyButton(), nullptr);
  const int32_t granted = ShopManager::GetInstance().GetItemBundle(ShopItemBundleType::little_crystal_pack).Items.front().Count;
  test_support::TapMiddle(pack->BuyButton()->GetGameObject().GetTransform());
  // The store answers after its delay; the scene keeps running meanwhile.
  Step(180);
  EXPECT_EQ(Crystals(), granted);

  // Written to the save on disk.
  SaveManager reloaded(engine::App::DataFolder(), std::make_shared<test_support::NoZones>(), SaveCipherSettings::Default());
  reloaded.Load();
  ASSERT_TRUE(reloaded.SaveData()->SShopData);
  ASSERT_TRUE(reloaded.SaveData()->SShopData->GrantedTransactionIds);
  EXPECT_EQ(reloaded.SaveData()->SShopData->GrantedTransactionIds->size(), 1u);

  // Closing the shop leaves the offer, now affordable or not, where it was.
  hud.HideShopDonationDialog();
  Step(30);
  EXPECT_TRUE(offer->GetGameObject().ActiveInHierarchy());
  Shot("moves_offer_after_purchase");
}

}  // namespace
