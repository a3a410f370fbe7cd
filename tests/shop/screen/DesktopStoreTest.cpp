// The desktop store under the real shop: purchases that complete after the
// delay, that wait for approval, that fail; a transaction granted once however
// often it comes, across a restart too.

#include <algorithm>
#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Time.h"
#include "platform/store/DesktopStore.h"
#include "shop/DesktopStoreSetup.h"
#include "shop/ValutaUtils.h"
#include "tests/shop/ShopTestSupport.h"

namespace shop_test {
namespace {

using platform::store::DesktopStore;
using platform::store::Product;
using platform::store::PurchaseProcessingResult;
using Op = ShopOperation;

class DesktopStoreTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    engine::Time::Reset();
    catalog.items = {CatalogItem{"little_crystal_pack", "Donation", CatalogBundle{{}, {{"CR", 100}}}, {{"RM", 99}}},
                     CatalogItem{"grand_pack", "Donation", CatalogBundle{{}, {{"CR", 900}}}, {{"RM", 1999}}}};
    MakeStore();
    shop.Instantiate();
  }
  void TearDown() override {
    desktop.reset();
    ShopFixture::TearDown();
  }
  void MakeStore() {
    desktop = std::make_unique<DesktopStore>(folder.Path() / "desktop_store.json");
    desktop->SetPrice("little_crystal_pack", {"USD", 0.99});
    desktop->SetPrice("grand_pack", {"EUR", 19.99});
    desktop->Configure({DesktopStore::Answer::Complete, 0.5});
    shop.SetStore(desktop.get());
  }
  // Frames of 0.1 s until nothing is left in the dispatcher (or 5 s have passed).
  static void Run(double seconds = 5.0) {
    for (double t = 0; t < seconds; t += 0.1) {
      engine::Time::BeginFrame(0.1);
      engine::Dispatcher::GetInstance().RunPending();
      if (engine::Dispatcher::GetInstance().PendingCount() == 0) return;
    }
  }
  void OpenStore() {
    shop.OnDisplayerSceneInited(&displayer);
    shop.InitializePurchasing();
    Run();
    displayer.shown.clear();
  }
  std::vector<std::string> Granted() const { return *save->SaveData()->SShopData->GrantedTransactionIds; }

  std::unique_ptr<DesktopStore> desktop;
};

TEST_F(DesktopStoreTest, OffersTheRegisteredProductsAtTheirPrices) {
  OpenStore();
  EXPECT_TRUE(shop.IsInitialized());
  EXPECT_EQ(shop.GetDonationItemData(ShopItemBundleType::grand_pack),
            DonationItemData(ShopItemBundleType::grand_pack, Valuta::Euro, 19.99, true));
  EXPECT_TRUE(shop.GetDonationItemData(ShopItemBundleType::little_crystal_pack).AvailableToPurchase);
}

TEST_F(DesktopStoreTest, APurchaseCompletesAfterTheDelayWithATransactionId) {
  OpenStore();
  const int32_t crystals = Count(ItemType::Crystal);
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  // Not inside the call, nor on the next frame: after the delay.
  engine::Time::BeginFrame(0.1);
  engine::Dispatcher::GetInstance().RunPending();
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  ASSERT_EQ(Granted().size(), 1u);
  EXPECT_TRUE(Granted()[0].starts_with("desktop-"));
  EXPECT_TRUE(desktop->Unconfirmed().empty());
  EXPECT_EQ(displayer.ShownTypes(), (std::vector<Op>{Op::ShopPurchaseRequest, Op::ShopPurchaseResponse}));
}

TEST_F(DesktopStoreTest, APendingPurchaseIsGrantedOnlyOnceApproved) {
  desktop->Configure({DesktopStore::Answer::Pending, 0.5});
  OpenStore();
  const int32_t crystals = Count(ItemType::Crystal);
  shop.TryBuyDonationItemBundle(ShopItemBundleType::grand_pack);
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  EXPECT_EQ(desktop->PendingCount(), 1u);
  desktop->ApprovePendingPurchases();
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 900);
  EXPECT_EQ(desktop->PendingCount(), 0u);
  EXPECT_TRUE(desktop->Unconfirmed().empty());
  EXPECT_EQ(Granted().size(), 1u);
}

TEST_F(DesktopStoreTest, AFailedPurchaseGrantsNothingAndReportsTheReason) {
  desktop->Configure({DesktopStore::Answer::Fail, 0.5});
  OpenStore();
  const int32_t crystals = Count(ItemType::Crystal);
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  EXPECT_TRUE(Granted().empty());
  ASSERT_EQ(displayer.ShownTypes(), (std::vector<Op>{Op::ShopPurchaseRequest, Op::ShopPurchaseResponse}));
  const auto* reason = std::get_if<std::string>(&displayer.shown.back().CallbackData);
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->starts_with("[PaymentDeclined]")) << *reason;
}

TEST_F(DesktopStoreTest, ATransactionDeliveredTwiceIsGrantedOnce) {
  OpenStore();
  const int32_t crystals = Count(ItemType::Crystal);
  auto bought = std::make_shared<Product>(Product{"little_crystal_pack", "little_crystal_pack", {}, true,
                                                  "desktop-twice", "{\"Store\":\"desktop\"}"});
  // The second copy arrives while the first still waits in the purchase
  // queue, behind an operation on screen (a pack the store does not sell).
  displayer.hold = true;
  shop.TryBuyDonationItemBundle(ShopItemBundleType::most_popular_pack);
  EXPECT_EQ(shop.ProcessPurchase(bought), PurchaseProcessingResult::Pending);
  EXPECT_EQ(shop.ProcessPurchase(bought), PurchaseProcessingResult::Pending);
  displayer.hold = false;
  displayer.Release();
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  // Once granted, a third copy is only confirmed.
  EXPECT_EQ(shop.ProcessPurchase(bought), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  EXPECT_EQ(Granted(), std::vector<std::string>{"desktop-twice"});
}

TEST_F(DesktopStoreTest, AnUnknownProductIsConfirmedAndLoggedWithoutAGrant) {
  OpenStore();
  const int32_t crystals = Count(ItemType::Crystal);
  auto bought = std::make_shared<Product>(Product{"golden_hat", "golden_hat", {}, true, "desktop-hat", "{}"});
  EXPECT_EQ(shop.ProcessPurchase(bought), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  EXPECT_TRUE(Granted().empty());
  EXPECT_TRUE(log.Contains("golden_hat")) << log.Text();
  ASSERT_FALSE(displayer.shown.empty());
  EXPECT_EQ(displayer.shown.back().TextPlace, LanguageManager::TextPlace::SH_PURCHASE_FAILED);
  EXPECT_EQ(displayer.shown.back().CallbackData, ShopCallbackData(ShopSpecialFailureReason::ProductNotFoundInApp));
}

TEST_F(DesktopStoreTest, GrantedTransactionsSurviveASaveAndALoad) {
  OpenStore();
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  Run();
  ASSERT_EQ(Granted().size(), 1u);
  const auto id = Granted()[0];
  const int32_t crystals = Count(ItemType::Crystal);

  // A new run: the save read from its file, a new shop, the store handing
  // the transaction over again (its confirmation was lost).
  SaveManager reloaded(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  reloaded.Load();
  ASSERT_TRUE(reloaded.SaveData()->SShopData);
  EXPECT_EQ(*reloaded.SaveData()->SShopData->GrantedTransactionIds, std::vector<std::string>{id});

  ShopManager next;
  next.SetSaveManager(&reloaded);
  next.SetPlayer(&player);
  next.SetAccountManager(&catalog);
  auto again = std::make_shared<Product>(Product{"little_crystal_pack", "little_crystal_pack", {}, true, id, "{}"});
  EXPECT_EQ(next.ProcessPurchase(again), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
}

TEST_F(DesktopStoreTest, AnUnconfirmedPurchaseComesBackAfterARestart) {
  desktop->Configure({DesktopStore::Answer::Pending, 0.0});
  OpenStore();
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  Run();
  // The store charges, but the game goes before it hears of it.
  desktop->ApprovePendingPurchases();
  ASSERT_EQ(desktop->Unconfirmed().size(), 1u);
  const int32_t crystals = Count(ItemType::Crystal);
  const auto transaction = *desktop->Unconfirmed()[0]->TransactionId;
  engine::Dispatcher::ResetInstance();

  ShopManager next;
  next.SetSaveManager(save.get());
  next.SetPlayer(&player);
  next.SetAccountManager(&catalog);
  MakeStore();
  next.SetStore(desktop.get());
  RecordingDisplayer nextDisplayer{next};
  next.Instantiate();
  next.OnDisplayerSceneInited(&nextDisplayer);
  next.InitializePurchasing();
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  EXPECT_TRUE(desktop->Unconfirmed().empty());
  EXPECT_EQ(Granted(), std::vector<std::string>{transaction});
}

// One bad entry costs only itself: the good ones are handed over after the
// restart, and the damaged file is kept aside, never replaced.
TEST_F(DesktopStoreTest, ADamagedEntryOfTheUnconfirmedFileKeepsTheOthersAndTheFile) {
  const auto file = folder.Path() / "desktop_store.json";
  const std::string damaged = R"({"unconfirmed": [
    {"id": "little_crystal_pack", "transaction": "desktop-good-1", "receipt": "{}"},
    {"id": "little_crystal_pack", "transaction": 17},
    {"id": "grand_pack", "transaction": "desktop-good-2", "receipt": "{}"}]})";
  engine::AtomicFile::Write(file, damaged);
  desktop.reset();
  MakeStore();
  const int32_t crystals = Count(ItemType::Crystal);
  OpenStore();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100 + 900);
  std::vector<std::string> granted = Granted();
  std::sort(granted.begin(), granted.end());
  EXPECT_EQ(granted, (std::vector<std::string>{"desktop-good-1", "desktop-good-2"}));
  auto aside = file;
  aside += ".damaged";
  EXPECT_EQ(engine::AtomicFile::ReadIfExists(aside).value_or(""), damaged);
  EXPECT_TRUE(log.Contains("damaged entry")) << log.Text();

  // A file that is no JSON at all is set aside too, and the next purchase
  // writes a new one beside it.
  engine::AtomicFile::Write(file, "{not json");
  desktop.reset();
  MakeStore();
  auto secondAside = file;
  secondAside += ".damaged-1";
  EXPECT_EQ(engine::AtomicFile::ReadIfExists(secondAside).value_or(""), "{not json");
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Without the backend the game's store sells the bundles the game ships, at
// their shipped prices, and a purchase lands in the inventory and the save.
TEST_F(DesktopStoreTest, WithoutTheBackendTheShippedBundlesAreSold) {
  ShopManager offline;
  offline.SetSaveManager(save.get());
  offline.SetPlayer(&player);
  offline.SetTaskManager(&tasks);
  offline.Instantiate();
  ASSERT_FALSE(offline.CanReachStore());
  offline.SetOwnedStore(shop::MakeDesktopStore(offline, folder.Path()));
  ASSERT_TRUE(offline.CanReachStore());
  RecordingDisplayer offlineDisplayer{offline};
  offline.OnDisplayerSceneInited(&offlineDisplayer);
  offline.InitializePurchasing();
  Run();
  ASSERT_TRUE(offline.IsInitialized());

  // Every shipped real-money bundle is on sale at the price it ships with.
  std::optional<ShopItemBundleType> crystalPack;
  int onSale = 0;
  for (const auto& [type, bundle] : offline.ItemBundles()) {
    if (!ValutaUtils::IsDonation(bundle.PriceData.Valuta)) continue;
    const auto& data = offline.GetDonationItemData(type);
    EXPECT_TRUE(data.AvailableToPurchase) << framework::EnumToString(type);
    EXPECT_NEAR(data.Price, bundle.PriceData.Price, 1e-4) << framework::EnumToString(type);
    ++onSale;
    for (const auto& item : bundle.Items)
      if (item.Type == ItemType::Crystal && bundle.Items.size() == 1) crystalPack = type;
  }
  EXPECT_GT(onSale, 0);
  ASSERT_TRUE(crystalPack) << "no shipped bundle of crystals alone";

  const int32_t crystals = Count(ItemType::Crystal);
  const int32_t granted = offline.GetItemBundle(*crystalPack).Items.front().Count;
  offline.TryBuyDonationItemBundle(*crystalPack);
  Run();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + granted);
  ASSERT_EQ(Granted().size(), 1u);

  // The save on disk holds it.
  SaveManager reloaded(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  reloaded.Load();
  EXPECT_EQ(*reloaded.SaveData()->SShopData->GrantedTransactionIds, Granted());
}

}  // namespace
}  // namespace shop_test
