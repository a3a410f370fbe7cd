/*
 * Follows shop operations through the manager's queue, from a request over the store's answer to
 * the grant and the confirmation. Requests and responses wait in the queue until a displayer takes
 * them, and an operation stays current until the displayer finishes it, so tests steer the flow by
 * giving, holding or changing displayers. The fake store and backend answer when Deliver is
 * called, and timeouts need the clock to be advanced and the tasks to be ticked. A purchase is
 * confirmed to the store after its goods are granted; where no grant happens, the tests check that
 * the transaction stays open.
 */
#include "ShopTestSupport.h"
#include "shop/ValutaUtils.h"

namespace shop_test {
namespace {

using platform::store::FakeStore;
using platform::store::Product;
using Op = ShopOperation;

// Sets up a real-money bundle, an in-game bundle and the good it contains. The ids life and Life
// differ only in case: the first is the bundle, the second the item inside it.
class ShopManagerTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    catalog.items = {CatalogItem{"little_crystal_pack", "Donation", CatalogBundle{{}, {{"CR", 100}}}, {{"RM", 99}}},
                     CatalogItem{"life", "Ingame", CatalogBundle{{"Life"}, {}}, {{"CR", 60}}},
                     CatalogItem{"Life", "Life", {}, {}}};
    // The store asks 1.09 euros while the backend lists 0.99 dollars, so a test can tell which of
    // the two a price came from.
    store.Offer(Product{"little_crystal_pack", "gp.little_crystal_pack", {"EUR", 1.09, "1,09 €"}, true, {}, {}});
    // Instantiated without a displayer: the request stays queued until a test hands one over.
    shop.Instantiate();
  }
  // Instantiated, store ready, catalogue filled, every operation shown.
  void OpenStore() {
    shop.OnDisplayerSceneInited(&displayer);
    shop.InitializePurchasing();
    Deliver();
    // Drops the start-up operations, so that positions and lists in a test count from its own
    // first action.
    displayer.shown.clear();
  }
  // Needs at least one shown operation, since back on an empty vector is undefined.
  const ShopOperationData& LastShown() const { return displayer.shown.back(); }

  platform::store::ProductRef Bought(std::size_t i) const { return store.Unconfirmed().at(i); }
};

TEST_F(ShopManagerTest, RequestsAndResponsesAreShownByKindThenPurchasesInArrivalOrder) {
  // Frozen: no displayer, so everything waits.
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  // Asked for between the two purchases on purpose: it must be shown ahead of both, while the
  // purchases keep their own order.
  shop.InitializePurchasing();
  shop.TryBuyDonationItemBundle(ShopItemBundleType::grand_pack);
  EXPECT_TRUE(displayer.shown.empty());
  shop.OnDisplayerSceneInited(&displayer);
  // The store answers later: its response comes after what was waiting.
  const std::vector<Op> expected{Op::ShopInstantiateRequest, Op::ShopInstantiateResponse, Op::ShopInitializeRequest,
                                 Op::ShopPurchaseRequest, Op::ShopPurchaseRequest};
  auto shown = displayer.ShownTypes();
  // Cuts the list to the five expected entries for the comparison. It cannot be padded, because
  // the new size is never above the present one.
  shown.resize(std::min(shown.size(), expected.size()));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(displayer.shown[3].ProductId, "little_crystal_pack");
  EXPECT_EQ(displayer.shown[4].ProductId, "grand_pack");
  Deliver();
  EXPECT_EQ(shop.CurrentOperation(), std::nullopt);
  const auto after = displayer.ShownTypes();
  // Positions 0 to 4 were checked above. Both purchase responses come next at 5 and 6, before the
  // initialise response at 7.
  EXPECT_EQ(std::vector<Op>(after.begin() + 5, after.begin() + 7),
            (std::vector<Op>{Op::ShopPurchaseResponse, Op::ShopPurchaseResponse}));
  // The initialise response outranks the fill request it queues.
  EXPECT_EQ(std::vector<Op>(after.begin() + 7, after.end()),
            (std::vector<Op>{Op::ShopInitializeResponse, Op::ShopFillRequest, Op::ShopFillResponse}));
}

TEST_F(ShopManagerTest, TheStoreOffersTheBackendsRealMoneyBundles) {
  OpenStore();
  // Of the three catalogue entries just the Donation one is registered; life is paid in crystals
  // and Life is a plain good.
  EXPECT_EQ(store.registered, std::vector<std::string>{"little_crystal_pack"});
  EXPECT_TRUE(shop.IsInitialized());
  const auto& pack = shop.GetDonationItemData(ShopItemBundleType::little_crystal_pack);
  // The sale record takes currency and amount from the store. The bundle's own PriceData, checked
  // at the end of the test, keeps the backend's 0.99 dollars.
  EXPECT_EQ(pack, DonationItemData(ShopItemBundleType::little_crystal_pack, Valuta::Euro, 1.09, true));
  // A stored real-money bundle the store does not offer keeps its stored price, not on sale.
  EXPECT_FALSE(shop.GetDonationItemData(ShopItemBundleType::most_popular_pack).AvailableToPurchase);
  EXPECT_EQ(shop.GetItemBundle(ShopItemBundleType::little_crystal_pack).PriceData, PriceData(Valuta::Dollar, 0.99f));
}

TEST_F(ShopManagerTest, ABoughtBundleIsGrantedOnceAndConfirmed) {
  OpenStore();
  // Counts are compared with the amount held before, so the test does not depend on what the
  // player starts with.
  const int32_t crystals = Count(ItemType::Crystal);
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  Deliver();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  ASSERT_EQ(store.confirmedTransactions.size(), 1u);
  EXPECT_EQ(displayer.ShownTypes(), (std::vector<Op>{Op::ShopPurchaseRequest, Op::ShopPurchaseResponse}));
  EXPECT_EQ(LastShown().CallbackData, ShopCallbackData(platform::store::PurchaseProcessingResult::Complete));
  EXPECT_EQ(journal.types.back(), InventoryEventType::PurchaseReal);
  EXPECT_TRUE(ValutaUtils::IsLargeBuy(displayer.buySounds.at(0)));

  // The store hands the same transaction over again: no second grant.
  auto again = std::make_shared<Product>(Product{"little_crystal_pack", "gp.little_crystal_pack", {}, true,
                                                 store.confirmedTransactions[0], "receipt"});
  // The repeated product has the confirmed transaction id and a receipt, so the id is what
  // prevents a second grant. The answer is Complete and not Pending, which tells the store that
  // the matter is settled.
  EXPECT_EQ(shop.ProcessPurchase(again), platform::store::PurchaseProcessingResult::Complete);
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
}

// A grant that applies nothing (the catalogue held no goods for the bundle)
// leaves the transaction ungranted and unconfirmed: delivered again in the
// next run, with the goods known, it is granted then.
TEST_F(ShopManagerTest, APurchaseWhoseGrantFailsIsNotKeptAsGranted) {
  // The bundle is known and priced, but its contents are empty, so there is nothing to grant.
  catalog.items.push_back(CatalogItem{"grand_pack", "Donation", CatalogBundle{{}, {}}, {{"RM", 1999}}});
  store.Offer(Product{"grand_pack", "gp.grand_pack", {"EUR", 19.99, "19,99 €"}, true, {}, {}});
  OpenStore();
  ASSERT_TRUE(shop.GetItemBundle(ShopItemBundleType::grand_pack).Items.empty());
  const int32_t crystals = Count(ItemType::Crystal);
  // The store delivers this purchase without a request from the shop. The product is kept so that
  // the very same transaction can be handed over again later.
  const auto bought = store.DeliverPurchase("grand_pack");
  Deliver();
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  EXPECT_TRUE(store.confirmedTransactions.empty());
  // Had the id been recorded here, the later delivery would be taken for a repeat and the player
  // would not get the goods.
  EXPECT_TRUE(save->SaveData()->SShopData->GrantedTransactionIds->empty());
  EXPECT_EQ(shop.ServerUnconfirmedPurchaseCount(), 0u);

  // The next run: the catalogue has the goods, the store hands the purchase over again.
  catalog.items.back().Bundle = CatalogBundle{{}, {{"CR", 900}}};
  // A second manager on the same save, player and store plays the part of a restarted game: it
  // knows only what was kept outside the first one. Its collaborators are set before Instantiate.
  ShopManager next;
  next.SetSaveManager(save.get());
  next.SetPlayer(&player);
  next.SetAccountManager(&catalog);
  next.SetTaskManager(&tasks);
  next.SetStore(&store);
  next.Instantiate();
  RecordingDisplayer nextDisplayer{next};
  next.OnDisplayerSceneInited(&nextDisplayer);
  next.InitializePurchasing();
  Deliver();
  store.Redeliver(bought);
  Deliver();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 900);
  // One entry means the transaction was confirmed in the second run and not in the first.
  EXPECT_EQ(store.confirmedTransactions, std::vector<std::string>{*bought->TransactionId});
}

TEST_F(ShopManagerTest, APurchaseWithoutAReceiptGrantsNothing) {
  OpenStore();
  const int32_t crystals = Count(ItemType::Crystal);
  // There is a transaction id, but the last field, the receipt, is empty.
  auto forged = std::make_shared<Product>(Product{"little_crystal_pack", "gp.little_crystal_pack", {}, true, "t-1", {}});
  // Pending leaves the transaction open with the store, and the player is shown the matching text.
  EXPECT_EQ(shop.ProcessPurchase(forged), platform::store::PurchaseProcessingResult::Pending);
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  EXPECT_EQ(LastShown().TextPlace, LanguageManager::TextPlace::SH_PENDING);
}

// One way for a purchase to fail, with what the player and the store should see of it. An empty
// textPlace or message means the response carries none. storeAsked tells whether the request got
// as far as the store; storeListsItNotOnSale adds a product that the store knows but does not
// sell.
struct FailCase {
  const char* name;
  FakeStore::Answer answer;
  ShopItemBundleType type;
  bool initialized;
  std::optional<LanguageManager::TextPlace> textPlace;
  std::string callback;
  std::optional<std::string> message;
  bool storeAsked;
  bool storeListsItNotOnSale = false;
};

class ShopFailureTest : public ShopManagerTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ShopFailureTest, AFailedOrCancelledPurchaseLosesAndGrantsNothing) {
  const auto& c = GetParam();
  // The extra product must be in place before OpenStore, which reads the catalogue and registers
  // the products.
  if (c.storeListsItNotOnSale) {
    catalog.items.push_back(CatalogItem{"most_popular_pack", "Donation", CatalogBundle{{}, {{"CR", 300}}}, {{"RM", 299}}});
    store.Offer(Product{"most_popular_pack", "gp.most_popular_pack", {"EUR", 2.99, "2,99 €"}, false, {}, {}});
  }
  if (c.initialized) {
    OpenStore();
  } else {
    // The shop has a displayer, but InitializePurchasing is not called, so the purchase meets a
    // store that is not ready.
    shop.OnDisplayerSceneInited(&displayer);
    displayer.shown.clear();
  }
  store.answer = c.answer;
  // Set for every case, but it turns up only in the cancelled one, the single case whose request
  // reaches the store.
  store.failureMessage = "the player closed the window";
  const auto before = player.GetItemSubtypeToCount();
  const auto events = journal.types.size();
  shop.TryBuyDonationItemBundle(c.type);
  Deliver();
  // The clock has not moved, so this shows that an answered or refused purchase leaves no task
  // that would fire at once and add another response.
  tasks.Tick();  // nothing is due yet
  EXPECT_EQ(player.GetItemSubtypeToCount(), before);
  EXPECT_EQ(journal.types.size(), events);
  EXPECT_TRUE(store.confirmedTransactions.empty());
  EXPECT_EQ(!store.started.empty(), c.storeAsked);
  const auto& response = LastShown();
  EXPECT_EQ(response.Type, Op::ShopPurchaseResponse);
  EXPECT_EQ(response.TextPlace, c.textPlace);
  EXPECT_EQ(response.Message, c.message);
  EXPECT_EQ(ShopCallbackDataToString(response.CallbackData), c.callback);
}

// The cancelled case has neither text nor message, since the player chose to stop; the reason is
// kept in the callback data alone. The other three are refused before the store is asked and carry
// a text and a code. CaseName builds the test names, because names with spaces are not valid in
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShopFailureTest,
    ::testing::Values(
        FailCase{"cancelled", FakeStore::Answer::Fail, ShopItemBundleType::little_crystal_pack, true, std::nullopt,
                 "[UserCancelled][UserCancelled] the player closed the window", std::nullopt, true},
        FailCase{"not in the store", FakeStore::Answer::Complete, ShopItemBundleType::grand_pack, true,
                 LanguageManager::TextPlace::SH_PURCHASE_FAILED, "ProductNotFoundInStore", "17036S2", false},
        FailCase{"not on sale", FakeStore::Answer::Complete, ShopItemBundleType::most_popular_pack, true,
                 LanguageManager::TextPlace::SH_PURCHASE_FAILED, "ProductNotAvailable", "17031S6", false, true},
        FailCase{"store not ready", FakeStore::Answer::Complete, ShopItemBundleType::little_crystal_pack, false,
                 LanguageManager::TextPlace::SH_PURCHASE_FAILED, "ShopNotInitialized", "17037S0", false}),
    [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });

TEST_F(ShopManagerTest, AStoreThatNeverAnswersReportsNoInternetUntilItIsBack) {
  OpenStore();
  // Deliver is not called after this purchase. The timeout is the only thing that can end it, and
  // it needs both the advanced clock and a tick.
  store.answer = FakeStore::Answer::Silent;
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  clock->AdvanceSeconds(ShopManager::SchedulePurchaseTimeoutSeconds);
  tasks.Tick();
  EXPECT_EQ(displayer.ShownTypes(), (std::vector<Op>{Op::ShopPurchaseRequest, Op::ShopPurchaseResponse,
                                                     Op::ShopEnsureInternetRequest}));
  EXPECT_EQ(displayer.shown[1].TextPlace, LanguageManager::TextPlace::NO_INTERNET);
  // A check that finds no connection adds nothing to the three operations shown, and the manager
  // goes on checking. After another full interval with the connection back, the response ends the
  // wait.
  displayer.reachable = false;
  clock->AdvanceSeconds(ShopManager::ScheduleCheckInternetSeconds);
  tasks.Tick();
  EXPECT_EQ(displayer.shown.size(), 3u);
  displayer.reachable = true;
  clock->AdvanceSeconds(ShopManager::ScheduleCheckInternetSeconds);
  tasks.Tick();
  EXPECT_EQ(LastShown().Type, Op::ShopEnsureInternetResponse);
}

TEST_F(ShopManagerTest, APurchaseGrantedWhileAMessageWaitsIsGrantedAfterTheOk) {
  OpenStore();
  // With hold set, an operation stays current until Release. The first Release finishes the
  // request and lets its failure response come up, which is then held in turn.
  displayer.hold = true;
  shop.TryBuyDonationItemBundle(ShopItemBundleType::grand_pack);  // a forced failure message
  ASSERT_EQ(LastShown().Type, Op::ShopPurchaseRequest);
  displayer.Release();
  ASSERT_EQ(LastShown().TextPlace, LanguageManager::TextPlace::SH_PURCHASE_FAILED);
  const int32_t crystals = Count(ItemType::Crystal);
  store.DeliverPurchase("little_crystal_pack");
  Deliver();
  EXPECT_EQ(Count(ItemType::Crystal), crystals);  // the message is still open
  // Finishing the message frees the queue, and the delivered purchase is granted and confirmed in
  // the same step.
  displayer.Release();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  EXPECT_EQ(store.confirmedTransactions.size(), 1u);
}

TEST_F(ShopManagerTest, APurchaseThePlayerCannotTakeIsParkedUntilTheNextScene) {
  OpenStore();
  // Full lives: a life bundle cannot be taken.
  catalog.items.push_back(CatalogItem{"life_slot", "Donation", CatalogBundle{{"Life"}, {}}, {{"RM", 99}}});
  // The bundle was added after the store had been opened, so a second fill is needed for the shop
  // to know its goods.
  shop.FillCatalog();
  ASSERT_FALSE(shop.CanPlayerAdmitItemBundle(ShopItemBundleType::life_slot));
  store.DeliverPurchase("life_slot");
  Deliver();
  EXPECT_EQ(LastShown().TextPlace, LanguageManager::TextPlace::SH_CANT_ADMIT_PENDING);
  EXPECT_TRUE(store.confirmedTransactions.empty());
  // The purchase stays unconfirmed with the store, so it is not lost although the player got
  // nothing.
  EXPECT_EQ(store.Unconfirmed().size(), 1u);
}

TEST_F(ShopManagerTest, AParkedPurchaseIsGrantedAfterTheNextHandOver) {
  OpenStore();
  // The displayer is present but refuses operations, so the delivered purchase has to wait without
  // being granted.
  displayer.canProcess = false;  // a king level: nothing is shown
  const int32_t crystals = Count(ItemType::Crystal);
  store.DeliverPurchase("little_crystal_pack");
  Deliver();
  EXPECT_EQ(Count(ItemType::Crystal), crystals);
  // Delivered again while it waits: answered pending, no second response.
  store.Redeliver(Bought(0));
  Deliver();
  // The old displayer is detached before the new one is handed over, and that hand-over is what
  // sets the waiting purchase going.
  shop.ResetDisplayer();
  RecordingDisplayer next(shop);
  shop.OnDisplayerSceneInited(&next);
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
  // Two deliveries of one transaction lead to one response, one grant of 100 and one confirmation.
  EXPECT_EQ(next.ShownTypes(), std::vector<Op>{Op::ShopPurchaseResponse});
  EXPECT_EQ(store.confirmedTransactions.size(), 1u);
}

TEST_F(ShopManagerTest, AWaitingRequestIsShownAgainInTheNextScene) {
  shop.OnDisplayerSceneInited(&displayer);
  // Deliver has not been called, so the backend has not answered and the request remains current.
  // It must survive the change of displayer, or the new scene would not show that the shop is
  // waiting.
  ASSERT_EQ(displayer.ShownTypes(), std::vector<Op>{Op::ShopInstantiateRequest});
  ASSERT_TRUE(shop.CurrentOperation());
  shop.ResetDisplayer();
  RecordingDisplayer next(shop);
  shop.OnDisplayerSceneInited(&next);
  EXPECT_EQ(next.ShownTypes(), std::vector<Op>{Op::ShopInstantiateRequest});
  shop.InitializePurchasing();
  Deliver();
  EXPECT_EQ(next.shown.at(1).Type, Op::ShopInstantiateResponse);
}

TEST_F(ShopManagerTest, TheHeadlessStoreDeclinesQuietly) {
  // Takes the store away after SetUp has instantiated the shop but before purchasing starts.
  shop.SetStore(nullptr);
  shop.OnDisplayerSceneInited(&displayer);
  shop.InitializePurchasing();
  Deliver();
  EXPECT_FALSE(shop.IsInitialized());
  const auto& response = LastShown();
  EXPECT_EQ(response.Type, Op::ShopInitializeResponse);
  EXPECT_EQ(response.CustomData, ShopCustomData(false));
  EXPECT_EQ(response.TextPlace, LanguageManager::TextPlace::SH_INITIALIZE_FAILED);
  // A text place is set, but without a code and without forcing a dialog, in contrast to the
  // failure with a reason in the next test.
  EXPECT_FALSE(response.Message);
  EXPECT_FALSE(response.ForceMessageDialog);
}

TEST_F(ShopManagerTest, AnInitialiseFailureCarriesItsCode) {
  store.initializeFailure = platform::store::InitializationFailureReason::AppNotKnown;
  shop.OnDisplayerSceneInited(&displayer);
  shop.InitializePurchasing();
  Deliver();
  EXPECT_EQ(LastShown().Message, std::optional<std::string>("1703I2"));
  // The log gives the failure reason as a number, 2 for AppNotKnown.
  EXPECT_TRUE(log.Contains("Initialize FAIL. Reason 2"));
}

TEST_F(ShopManagerTest, InGamePurchasesPayWithCrystalsOrOpenTheShop) {
  shop.OnDisplayerSceneInited(&displayer);
  // 100 crystals pay for one life at the stored price of 60 and leave 40, too few for a second.
  // Lives are set to 0 so that the player has room for the one bought.
  player.SetItem(Item(ItemType::Crystal, {}, 100));
  player.SetItem(Item(ItemType::Life, {}, 0));
  int successes = 0;
  // The success callback has already run when the call returns, which is why the counter can be
  // checked at once.
  EXPECT_TRUE(shop.TryPlayerPurchaseIngame(ShopItemBundleType::life, [&] { ++successes; }, false));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(Count(ItemType::Crystal), 40);
  EXPECT_EQ(Count(ItemType::Life), 1);
  EXPECT_EQ(journal.types.back(), InventoryEventType::PurchaseIngame);
  // Short of crystals: the real-money shop opens, nothing changes.
  EXPECT_FALSE(shop.TryPlayerPurchaseIngame(ShopItemBundleType::life, [&] { ++successes; }, true));
  EXPECT_EQ(displayer.donationShown, std::vector<bool>{true});
  EXPECT_EQ(Count(ItemType::Crystal), 40);
  EXPECT_EQ(Count(ItemType::Life), 1);
  EXPECT_EQ(successes, 1);
  // A real-money bundle has no in-game price.
  EXPECT_FALSE(shop.TryPlayerPurchaseIngame(ShopItemBundleType::little_crystal_pack, nullptr, false));
  EXPECT_TRUE(log.Contains("Cant convert Valuta 'Dollar' to ItemType"));
}

TEST_F(ShopManagerTest, AnInGamePurchaseThePlayerCannotTakeShowsWhy) {
  shop.OnDisplayerSceneInited(&displayer);
  // 500 crystals are far more than the 60 needed, so a shortage cannot be the reason for the
  // refusal; the player's lives, left as they were, are already full.
  player.SetItem(Item(ItemType::Crystal, {}, 500));
  const int32_t lives = Count(ItemType::Life);
  EXPECT_FALSE(shop.TryPlayerPurchaseIngame(ShopItemBundleType::life, nullptr, false));
  ASSERT_EQ(displayer.cantAdmit.size(), 1u);
  EXPECT_EQ(displayer.cantAdmit[0].first, LanguageManager::TextPlace::SH_CANT_ADMIT);
  // The refused item goes along with the text place, so the message can name what did not fit. The
  // balance checks below make sure that nothing was paid.
  EXPECT_EQ(displayer.cantAdmit[0].second.at(0).Type, ItemType::Life);
  EXPECT_EQ(Count(ItemType::Crystal), 500);
  EXPECT_EQ(Count(ItemType::Life), lives);
}

}  // namespace
}  // namespace shop_test
