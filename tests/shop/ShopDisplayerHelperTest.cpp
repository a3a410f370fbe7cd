/*
 * Checks what the player sees, hears and has reported while the shop works. The shop of the
 * fixture passes its operations to SceneDisplayer, which forwards them to the helper under test,
 * and the helper drives fakes for the message dialog, the donation view, the HUD bars and the
 * sound. These fakes record their calls, and some hold back a callback so that a test can choose
 * when a dialog finishes. Tests therefore look at two things: what was recorded, and whether the
 * shop's operation queue moved on.
 */
#include "shop/ShopDisplayerHelper.h"

#include "ShopTestSupport.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/LanguageTestSupport.h"

namespace shop_test {
namespace {

using Op = ShopOperation;
using TextPlace = LanguageManager::TextPlace;

// Fixed names keep any text that mentions the player or the pet the same on every run.
class Names : public LanguageManager::INamesProvider {
 public:
  std::optional<std::string> GetPlayerName() override { return "Ann"; }
  std::optional<std::string> GetPetName() override { return "Rex"; }
};

// Stands in for the message box. Show keeps the text and the callback, and the callback waits
// until the test calls Ok, as it would for a player who has not pressed the button yet.
class RecordingMessage : public IShopMessageDialog {
 public:
  void Show(const std::string& text, std::function<void()> onClickOk, bool choice) override {
    texts.push_back(text);
    ok = std::move(onClickOk);
    lastChoice = choice;
  }
  void Ok() {
    // The callback is taken out before it runs, because it may advance the shop and bring up
    // another message, which stores a new callback in ok. Clearing ok after the call would wipe
    // that one. The explicit null is needed since a moved-from std::function has no defined
    // content, and it makes a second Ok do nothing.
    auto action = std::move(ok);
    ok = nullptr;
    if (action) action();
  }
  std::vector<std::string> texts;
  std::function<void()> ok;
  // Starts as true so that a test expecting false proves that Show really ran and passed false.
  bool lastChoice = true;
};

// Writes lifts and pops to one list, so that their order and pairing can be checked. The value
// noted is the dialog's sorting order plus one: order 40 is logged as lift 41.
class RecordingLifter : public IHudItemBarsLifter {
 public:
  void LiftHudItemBarViewsSortingValue(const IShopSortedDialog& dialog) override {
    log.push_back("lift " + std::to_string(dialog.SortingOrder() + 1));
  }
  void PopHudItemBarViewsSortingValue() override { log.push_back("pop"); }
  std::vector<std::string> log;
};

class RecordingSound : public framework::IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool, bool) override { played.push_back(typeAudio); }
  std::vector<int32_t> played;
};

// Show does not report back by itself: the test calls shown when the dialog is meant to be up.
// Hide finishes at once, so closing needs no extra step.
class ConfirmDialog : public IShopConfirmDialog {
 public:
  int32_t SortingLayerID() const override { return 2; }
  int32_t SortingOrder() const override { return 40; }
  void Show(std::function<void()> onShown) override { shown = std::move(onShown); }
  void Hide(std::function<void()> onHidden) override { onHidden(); }
  std::function<void()> shown;
};

// A scene's displayer: it forwards to the helper, as the scenes do.
class SceneDisplayer : public ShopManager::IDisplayer {
 public:
  explicit SceneDisplayer(ShopDisplayerHelper& helper) : helper_(helper) {}
  // The scene accepts operations at all times here, so any wait seen in these tests comes from the
  // helper or the dialogs.
  bool CanProcessShopOperation() override { return true; }
  void ProcessShopOperation(const ShopOperationData& operation) override { helper_.ProcessShopOperation(operation); }
  bool CanShopUseItemBundle(ShopItemBundleType type) override { return helper_.CanShopUseItemBundle(type); }
  bool TryShopUseItemBundle(ShopItemBundleType type) override { return helper_.TryShopUseItemBundle(type); }
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override { helper_.ShowShopConfirmDialog(dialog); }
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override { helper_.HideShopConfirmDialog(dialog); }
  void ShowShopDonationDialog(bool single) override { helper_.ShowShopDonationDialog(single); }
  void HideShopDonationDialog() override { helper_.HideShopDonationDialog(); }
  void PlayBuySound(const PriceData& price) override { helper_.PlayBuySound(price); }
  void EnqueueShopConfirmDialogEvent(const std::string& name, AnalyticsBody body) override {
    helper_.EnqueueShopConfirmDialogEvent(name, std::move(body));
  }
  void EnqueueShopDonationDialogEvent(const std::string& name, const std::string& placement,
                                      std::optional<AnalyticsBody> body) override {
    helper_.EnqueueShopDonationDialogEvent(name, placement, std::move(body));
  }
  void ShowMessageDialog(TextPlace place, std::function<void()> ok, bool choice) override {
    helper_.ShowMessageDialog(place, std::move(ok), choice);
  }
  void ShowMessageDialog(const std::string& text, std::function<void()> ok, bool choice) override {
    helper_.ShowMessageDialog(text, std::move(ok), choice);
  }
  void ShowCantAdmitMessageDialog(TextPlace place, const std::vector<Item>& items) override {
    helper_.ShowCantAdmitMessageDialog(place, items);
  }
  void CheckInternet(std::function<void(bool)> onComplete, bool immediately) override {
    helper_.CheckInternet(std::move(onComplete), immediately);
  }

 private:
  ShopDisplayerHelper& helper_;
};

class ShopDisplayerHelperTest : public ShopFixture {
 protected:
  // The helper was built with the address of common while its pointers were not yet set, so they
  // are filled in here before the shop gets a scene and starts sending operations.
  void SetUp() override {
    ShopFixture::SetUp();
    LanguageManager::GetInstance().SetNamesProvider(&names);
    // The tests compare whole English sentences, so the language is pinned.
    LanguageManager::GetInstance().SetLanguage(LanguageISOCode::en, false);
    common.LanguageManager = &LanguageManager::GetInstance();
    common.SoundManager = &sound;
    common.ShopManager = &shop;
    // The function supplies the current level number for analytics. The value 17 differs from the
    // 3 that one test puts in its own event body, so the source of a number can be told.
    helper.SetAnalyticsHelper(&analytics, [] { return int64_t{17}; });
    // This is the one bundle the backend lists. Others, such as grand_pack, are thus unknown to
    // the store, which the forced failure test relies on.
    catalog.items = {CatalogItem{"little_crystal_pack", "Donation", CatalogBundle{{}, {{"CR", 100}}}, {{"RM", 99}}}};
    // The store's own id differs from the shop's id. Failure reports carry gp.little, while the
    // fake store notes started purchases as little_crystal_pack.
    store.Offer(platform::store::Product{"little_crystal_pack", "gp.little", {"USD", 0.99, "$0.99"}, true, {}, {}});
    shop.Instantiate();
    // Handing over the scene comes last because it sets the waiting instantiate request in motion,
    // straight through the helper to the view.
    shop.OnDisplayerSceneInited(&scene);
  }
  // Starting the purchase system only queues work; Deliver then lets the outstanding answers of
  // store and backend arrive.
  void OpenStore() {
    shop.InitializePurchasing();
    Deliver();
  }

  Names names;
  test_support::ShippedLanguages languages;
  CommonData common;
  RecordingMessage message;
  RecordingLifter lifter;
  RecordingSound sound;
  HeadlessShopDonationView view;
  AnalyticsHelper analytics;
  // Declared after the fakes and before the scene because it keeps using the former and is used by
  // the latter. Members are destroyed in reverse order, so each object outlives its users.
  ShopDisplayerHelper helper{nullptr, &message, &view, &common, &lifter};
  SceneDisplayer scene{helper};
};

TEST_F(ShopDisplayerHelperTest, RequestsShowTheConnectionViewUntilTheirResponses) {
  EXPECT_TRUE(view.connectionLoading);  // the instantiate request waits for the backend
  OpenStore();
  EXPECT_FALSE(view.connectionLoading);
  EXPECT_EQ(view.fills, 1);
  EXPECT_FALSE(shop.CurrentOperation());
}

TEST_F(ShopDisplayerHelperTest, AFillWhileTheScreenAppearsWaitsForTheAnimationButNotTheQueue) {
  // A view that is still animating in gets its fill as a deferred one. The operation counts as
  // finished regardless, so the queue is empty at the end.
  view.appearing = true;
  OpenStore();
  EXPECT_EQ(view.fills, 0);
  EXPECT_EQ(view.deferredFills, 1);
  EXPECT_FALSE(shop.CurrentOperation());
}

TEST_F(ShopDisplayerHelperTest, AStoreFailureWhileTheShopIsClosedShowsNothingButIsReported) {
  OpenStore();
  store.answer = platform::store::FakeStore::Answer::Fail;
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  Deliver();
  // The view has not been shown in this test, and a cancelled purchase is not forced, so no
  // message appears. The failure still reaches the view's event list under the store's product id.
  EXPECT_TRUE(message.texts.empty());
  EXPECT_EQ(view.events.back(), "purchase gp.little [UserCancelled][UserCancelled]");
  EXPECT_FALSE(shop.CurrentOperation());
}

TEST_F(ShopDisplayerHelperTest, AForcedFailureHoldsTheQueueUntilOk) {
  OpenStore();
  // The store has no grand_pack, which gives a forced failure: its message appears although the
  // shop view is closed. It has no second button, hence lastChoice is false.
  shop.TryBuyDonationItemBundle(ShopItemBundleType::grand_pack);
  shop.TryBuyDonationItemBundle(ShopItemBundleType::little_crystal_pack);
  ASSERT_EQ(message.texts, std::vector<std::string>{"The purchase didn't go through. (code 17036S2)"});
  EXPECT_FALSE(message.lastChoice);
  EXPECT_TRUE(store.started.empty());  // the next request waits for the OK
  // Closing the message finishes the failed operation, after which the second request can reach
  // the store and be completed.
  message.Ok();
  Deliver();
  EXPECT_EQ(store.started, std::vector<std::string>{"little_crystal_pack"});
  EXPECT_EQ(store.confirmedTransactions.size(), 1u);
  // The pack costs just 0.99 yet gets the large sound: real money counts as a large buy whatever
  // the amount, unlike the crystal prices tested further down.
  EXPECT_EQ(sound.played, std::vector<int32_t>{static_cast<int32_t>(framework::TypeAudio::BUY_LARGE_SOUND)});
}

TEST_F(ShopDisplayerHelperTest, AnInitialiseFailureWithNoProductsShowsTheTextWithAnEmptyCode) {
  store.initializeFailure = platform::store::InitializationFailureReason::NoProductsAvailable;
  // Unlike the forced purchase failure, this message needs the shop view to be open.
  view.shown = true;
  OpenStore();
  // This reason brings no code, so the placeholder in the text is filled with nothing and the
  // brackets stay.
  EXPECT_EQ(message.texts, std::vector<std::string>{"The shop couldn't open. Please try again later. (code )"});
  // The store did not open, so the connection view is left up.
  EXPECT_TRUE(view.connectionLoading);
}

TEST_F(ShopDisplayerHelperTest, CantAdmitTextsNameTheRefusedItems) {
  helper.ShowCantAdmitMessageDialog(TextPlace::SH_CANT_ADMIT, {Item(ItemType::Life, {}, 1)});
  helper.ShowCantAdmitMessageDialog(TextPlace::SH_CANT_ADMIT, {});
  ASSERT_EQ(message.texts.size(), 2u);
  // A search that starts at the end limit 0 can match only at the very front, so this is a prefix
  // test. The next line asks for something after the prefix without fixing the item's displayed
  // name.
  EXPECT_EQ(message.texts[0].rfind("Your bag is too full to take: ", 0), 0u) << message.texts[0];
  EXPECT_GT(message.texts[0].size(), std::string("Your bag is too full to take: ").size());
  // With no items to name, the colon and the list are left off.
  EXPECT_EQ(message.texts[1], "Your bag is too full to take");
}

TEST_F(ShopDisplayerHelperTest, DialogsLiftTheHudBarsAndTheShopReportsItsEvents) {
  helper.ShowShopDonationDialog(true);
  EXPECT_TRUE(view.shown);
  EXPECT_TRUE(view.single);
  helper.HideShopDonationDialog();
  ConfirmDialog confirm;
  helper.ShowShopConfirmDialog(confirm);
  // The two entries are the lift and pop of the donation dialog. The confirm dialog has been asked
  // to show but has not reported back, so it has added none.
  EXPECT_EQ(lifter.log.size(), 2u);  // lifted only once the dialog is up
  confirm.shown();
  helper.HideShopConfirmDialog(confirm);
  // The donation view has sorting order 0 and the confirm dialog 40, and each lift is one above
  // its dialog. Every lift must be followed by its pop, or the bars would stay raised after the
  // dialog closes.
  EXPECT_EQ(lifter.log, (std::vector<std::string>{"lift 1", "pop", "lift 41", "pop"}));
  EXPECT_EQ(view.events, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(ShopDisplayerHelperTest, BuySoundsAndAnalytics) {
  // Brackets the limit for crystal prices: 2.99 still gets the ordinary sound, 3 the large one.
  helper.PlayBuySound(PriceData(Valuta::Crystal, 2.99f));
  helper.PlayBuySound(PriceData(Valuta::Crystal, 3));
  EXPECT_EQ(sound.played, (std::vector<int32_t>{static_cast<int32_t>(framework::TypeAudio::BUY_SOUND),
                                                static_cast<int32_t>(framework::TypeAudio::BUY_LARGE_SOUND)}));
  // With no body given, the helper creates one, adds the placement and takes the level number 17
  // from the supplier set in SetUp.
  helper.EnqueueShopDonationDialogEvent("shop_opened", "LevelCard", std::nullopt);
  AnalyticsBody own;
  own.insert_or_assign("LevelNumber", AnalyticsValue{int64_t{3}});
  helper.EnqueueShopConfirmDialogEvent("confirm_opened", own);
  const auto& events = analytics.RecordedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Body.at("Placement"), AnalyticsValue{std::string("LevelCard")});
  EXPECT_EQ(events[0].Body.at("LevelNumber"), AnalyticsValue{int64_t{17}});
  // A level number the caller has already set is kept; the supplier's 17 must not overwrite it.
  EXPECT_EQ(events[1].Body.at("LevelNumber"), AnalyticsValue{int64_t{3}});
}

}  // namespace
}  // namespace shop_test
