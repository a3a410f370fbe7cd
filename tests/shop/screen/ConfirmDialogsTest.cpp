// The confirm dialogs of fixed goods over the real shop and player: buying
// with crystals (enough, or too few: the shop screen opens), the life
// dialog's rewarded-ad alternative, the chest multiplier and the boost packs.

#include "DrawnShopSupport.h"
#include "engine/Templates.h"
#include "items/LifeCtrl.h"
#include "online/ads/AdsManager.h"
#include "shop/dialogs/ShopConfirmDialogTemplates.h"
#include "shop/dialogs/ShopConfirmDialogs.h"

namespace shop_test {
namespace {

using B = BoostsManager::BoostType;
using T = ShopItemBundleType;

// Shows and hides the dialogs it is asked to and keeps their events.
class DialogDisplayer : public RecordingDisplayer {
 public:
  using RecordingDisplayer::RecordingDisplayer;
  // The recording base ignores show and hide; here they reach the dialog inside the call, so a
  // test can check its state on the next line.
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override { dialog.Show(nullptr); }
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override {
    // Counts only hides that go through the displayer. A dialog hidden directly, as Make() and
    // Pictures do, leaves the number alone.
    ++hides;
    dialog.Hide(nullptr);
  }
  void EnqueueShopConfirmDialogEvent(const std::string& name, AnalyticsBody body) override {
    events.emplace_back(name, std::move(body));
  }
  int hides = 0;
  std::vector<std::pair<std::string, AnalyticsBody>> events;
};

// An ad service whose availability and cooldown the test sets.
class ScriptedAds : public AdsManager, public AdsManager::IDisplayer {
 public:
  bool CanShowAdRequest(AdPlacement placement, int64_t& cooldownLeftTicks) override {
    // Each query is logged, so a test can prove both which placement was asked for and that it was
    // asked once. The cooldown is written even when an ad is available.
    asked.push_back(placement);
    cooldownLeftTicks = cooldown;
    return available;
  }
  // Only records the request. The callback is dropped, so no ad ever finishes here and no reward
  // follows from it.
  void ShowAdRequest(AdPlacement placement, std::function<void()>) override { requests.push_back(placement); }
  void AddOnNotCompleteAction(std::function<void()>) override {}
  void AddOnCompleteAction(std::function<void()>) override {}
  // Runs the action at once instead of queueing it, so its effects are visible when the call
  // returns.
  void DispatchAdAction(std::function<void()> action) override { action(); }
  bool available = false;
  int64_t cooldown = 0;
  std::vector<AdPlacement> asked, requests;
};

// A tick is 100 nanoseconds, the unit in which the ad cooldown and the time spans are given.
constexpr int64_t kTicksPerSecond = 10'000'000;

class ConfirmDialogsTest : public DrawnShopTest {
 protected:
  void SetUp() override {
    // The base SetUp wires the shop and must come first; the displayer is attached only once the
    // shop is instantiated.
    DrawnShopTest::SetUp();
    shop.Instantiate();
    shop.OnDisplayerSceneInited(&shown);
    // One object plays both roles: the ad manager, and the displayer that the manager sends its
    // requests to.
    ads.OnDisplayerSceneInited(&ads);
  }
  // Builds a dialog from its prefab under the test canvas, initializes it and returns it hidden,
  // so that showing it is the test's own step. The reference is not owned by the caller.
  template <typename D>
  D& Make(std::string_view prefab) {
    D* dialog = engine::Templates::Instantiate<D>(prefab, &Canvas());
    EXPECT_NE(dialog, nullptr);
    dialog->Init(&player, &shown, &sounds, &common);
    // The qualified name calls the CanvasView version directly, without virtual dispatch to an
    // override in the dialog.
    dialog->CanvasView::Hide();
    return *dialog;
  }
  // Sets the total rather than adding to it, which lets tests state the exact balance before a
  // purchase.
  void Crystals(int32_t count) {
    player.CrystalCtrl().SetItem(ItemSubtype(ItemType::Crystal), count, false);
  }
  void LoseLife() {
    // Takes one life so that a bought one has room. A failed assertion here only leaves this
    // helper, not the test that called it.
    std::vector<Item> life{Item(ItemType::Life, {}, 1)};
    ASSERT_TRUE(player.ConsumeItem(life));
  }
  static bool Active(const framework::View* v) { return v->SceneObject()->ActiveSelf(); }
  // Read from the shop's own bundles, so the tests hold for any configured price. The cast drops a
  // fraction, which suits prices in whole crystals.
  int32_t Price(T type) { return static_cast<int32_t>(shop.GetItemBundle(type).PriceData.Price); }

  // Can be built from `shop` because members of the base fixture already exist at this point.
  DialogDisplayer shown{shop};
  ScriptedAds ads;
};

TEST_F(ConfirmDialogsTest, ALifeBoughtWithEnoughCrystalsIsGrantedAndTheDialogCloses) {
  auto& dialog = Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
  dialog.ShoppingPlace = ShoppingPlace::LivesDialog;
  dialog.InitAdv(&ads, false);
  LoseLife();
  // Five more than the price, so the remaining balance proves that exactly one price was taken.
  Crystals(Price(T::life) + 5);
  const int32_t lives = player.LifeCtrl().GetLives();
  bool succeeded = false;
  // Captures a local by reference, so the action must not run after this test body ends.
  dialog.SuccessAction = [&] { succeeded = true; };
  shown.ShowShopConfirmDialog(dialog);
  EXPECT_EQ(dialog.ItemBundleType, T::life);
  EXPECT_EQ(dialog.PriceTextView->Text(), shop.GetItemBundle(T::life).PriceData.PriceToString());
  dialog.OnClickBuy();
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(player.LifeCtrl().GetLives(), lives + 1);
  EXPECT_EQ(Count(ItemType::Crystal), 5);
  // The shop learns the place from the dialog, which was given it before being shown.
  EXPECT_EQ(shop.CurrentShoppingPlace, ShoppingPlace::LivesDialog);
  EXPECT_EQ(shown.hides, 1);
  EXPECT_FALSE(Active(&dialog));
  ASSERT_EQ(shown.events.size(), 2u);
  EXPECT_EQ(shown.events[0].first, "lives_dialog_shown");
  EXPECT_EQ(shown.events[1].first, "lives_dialog_pressed");
  // False marks a press on the crystal purchase; the same event carries true when the ad button is
  // pressed.
  EXPECT_EQ(shown.events[1].second.at("ForAds"), AnalyticsValue(false));
}

// One crystal short is the closest case that must fail. Nothing may change: neither lives nor
// crystals, and the dialog is not hidden, so the player can return to it from the shop screen.
TEST_F(ConfirmDialogsTest, TooFewCrystalsOpenTheShopScreenAndTheDialogStays) {
  auto& dialog = Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
  LoseLife();
  Crystals(Price(T::life) - 1);
  const int32_t lives = player.LifeCtrl().GetLives();
  shown.ShowShopConfirmDialog(dialog);
  dialog.OnClickBuy();
  EXPECT_EQ(player.LifeCtrl().GetLives(), lives);
  EXPECT_EQ(Count(ItemType::Crystal), Price(T::life) - 1);
  // Exactly one request for the shop screen, with its `single` argument false.
  EXPECT_EQ(shown.donationShown, std::vector<bool>{false});
  EXPECT_EQ(shown.hides, 0);
  EXPECT_TRUE(Active(&dialog));
}

// The inputs are availability and cooldown; the rest is what the dialog must show. `tryLater` and
// `timer` are only compared when no ad is available.
struct AdCase {
  const char* name;
  bool available;
  int64_t cooldownSeconds;
  LanguageManager::TextPlace text;
  bool clock, tryLater, timer;
};

class LifeAdAlternative : public ConfirmDialogsTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LifeAdAlternative, ShowsTheAdTheCooldownOrTryLater) {
  const AdCase& c = GetParam();
  auto& dialog = Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
  dialog.InitAdv(&ads, false);
  ads.available = c.available;
  // The table is in seconds and the service answers in ticks: 90 becomes 900,000,000.
  ads.cooldown = c.cooldownSeconds * kTicksPerSecond;
  shown.ShowShopConfirmDialog(dialog);
  // Comparing the whole list also proves that showing the dialog asks only once.
  EXPECT_EQ(ads.asked, std::vector<AdPlacement>{AdPlacement::LifeVideo});
  EXPECT_EQ(dialog.IsAdsRequestShowing(), c.available);
  EXPECT_EQ(dialog.advText->Text(), LanguageManager::GetInstance().GetText(c.text, true));
  EXPECT_EQ(Active(dialog.advTvClockImage), c.clock);
  EXPECT_EQ(Active(dialog.advImage), c.available);
  EXPECT_EQ(dialog.advButton->Interactable(), c.available);
  // There is one text object, moved between two containers, so its parent is compared by address
  // to see which layout is in use.
  EXPECT_EQ(&dialog.advText->Transform()->Parent()->GetGameObject(),
            c.available ? &dialog.availableTextContainer->GetGameObject()
                        : &dialog.notAvailableTextContainer->GetGameObject());
  if (!c.available) {
    EXPECT_EQ(Active(dialog.advTryLaterText), c.tryLater);
    EXPECT_EQ(Active(dialog.advTimerTextView), c.timer);
  }
  if (c.timer) {
    // The cooldown counts down in real time.
    const auto before = dialog.advTimer->Get();
    Step(2.05);
    // 2.05 seconds pass but the timer drops by exactly 2, so it moves in whole seconds. The extra
    // 0.05 keeps the second change from landing on the edge of the step.
    EXPECT_EQ(before - dialog.advTimer->Get(), framework::TimeSpan(2 * kTicksPerSecond));
  }
  if (c.available) {
    dialog.OnClickShowAdv();
    EXPECT_EQ(ads.requests, std::vector<AdPlacement>{AdPlacement::LifeVideo});
    // The ad press is the latest event, after the one sent when the dialog was shown.
    EXPECT_EQ(shown.events.back().second.at("ForAds"), AnalyticsValue(true));
  }
}

// Without an ad, the cooldown decides: 90 seconds left shows the running timer, and zero leaves
// nothing to count, so the try-later text appears instead. Both show the clock picture.
INSTANTIATE_TEST_SUITE_P(
    Shop, LifeAdAlternative,
    ::testing::Values(AdCase{"AdReady", true, 0, LanguageManager::TextPlace::ADV_DESC, false, false, false},
                      AdCase{"OnCooldown", false, 90, LanguageManager::TextPlace::AVAILABLE_THROUGH, true, false, true},
                      AdCase{"NoAdNoCooldown", false, 0, LanguageManager::TextPlace::ADV_NO_DESC, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmDialogsTest, ALifeSlotIsBoughtWithItsOwnText) {
  auto& dialog = Make<ShopConfirmDialogLifeSlot>(shop_dialogs::LifeSlotDialogPrefab);
  dialog.ShoppingPlace = ShoppingPlace::LivesDialogPetScene;
  // The text is already there before the dialog is shown.
  EXPECT_EQ(dialog.buyText->Text(), LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::SH_HAT_SLOT, true));
  // Exactly the price, which must be enough; the balance then ends at zero.
  Crystals(Price(T::life_slot));
  const int32_t slots = player.LifeCtrl().GetMaxLives();
  shown.ShowShopConfirmDialog(dialog);
  EXPECT_EQ(dialog.ItemBundleType, T::life_slot);
  dialog.OnClickBuy();
  EXPECT_EQ(player.LifeCtrl().GetMaxLives(), slots + 1);
  EXPECT_EQ(Count(ItemType::Crystal), 0);
  EXPECT_EQ(shop.CurrentShoppingPlace, ShoppingPlace::LivesDialogPetScene);
  ASSERT_EQ(shown.events.size(), 2u);
  EXPECT_EQ(shown.events[0].first, "life_slots_dialog_shown");
  EXPECT_EQ(shown.events[1].first, "life_slots_dialog_pressed");
}

// The dialog stays open after buying, so its button must show the purchase and stop accepting
// clicks. A second bought notice must leave that state as it is and charge nothing.
TEST_F(ConfirmDialogsTest, AChestMultiplierBoughtTwiceChangesItsLabelOnceAndStaysOpen) {
  auto& dialog = Make<ShopConfirmDialogChestMultiplier>(shop_dialogs::ChestMultiplierPrefab);
  const auto& language = LanguageManager::GetInstance();
  EXPECT_EQ(dialog.buyButton->Text(), language.GetText(LanguageManager::TextPlace::LM_DOUBLE_THE_REWARD, true));
  ChestsManager::ChestInfo chest;
  dialog.UpdateChestInfo(chest);
  EXPECT_EQ(dialog.ItemBundleType, chest.MultiplierBundleType);
  // Enough for two purchases, so a second charge would succeed and be noticed: starting from twice
  // the price, one price must remain at the end.
  Crystals(2 * Price(chest.MultiplierBundleType));
  // Shown directly rather than through the displayer; the purchase below does not depend on that
  // route.
  dialog.CanvasView::Show();
  dialog.OnClickBuy();
  EXPECT_TRUE(dialog.ItemBought());
  EXPECT_EQ(dialog.buyButton->Text(), language.GetText(LanguageManager::TextPlace::LM_REWARD_DOUBLED, true));
  EXPECT_FALSE(dialog.buyButton->Interactable());
  EXPECT_FALSE(Active(dialog.hideWhenMultiplierBought));
  EXPECT_EQ(shown.hides, 0);
  // Called directly, because the button is disabled by now and this repeats the notice without a
  // click.
  dialog.OnMultiplierBought();
  EXPECT_EQ(dialog.buyButton->Text(), language.GetText(LanguageManager::TextPlace::LM_REWARD_DOUBLED, true));
  EXPECT_FALSE(dialog.buyButton->Interactable());
  EXPECT_EQ(Count(ItemType::Crystal), Price(chest.MultiplierBundleType));
}

// Keeps openings and closings in one list so that their order can be checked, not just their
// number.
class RecordingListener : public ShopConfirmMultipleDialog::IShopConfirmMultipleDialogListener {
 public:
  void OnShopConfirmMultipleDialogOpened(const ItemSubtype&) override { calls.push_back("opened"); }
  void OnShopConfirmMultipleDialogClosed(const ItemSubtype&) override { calls.push_back("closed"); }
  std::vector<std::string> calls;
};

TEST_F(ConfirmDialogsTest, TheBoostPacksAreChosenAndTheSelectedOneIsBought) {
  auto& dialog = Make<ShopConfirmMultipleDialog>(shop_dialogs::MultipleDialogPrefab);
  RecordingListener listener;
  dialog.SetListener(&listener);
  // Choosing a boost fills one widget per pack, in the order of the bundles. The counter shows the
  // pack size, so the second widget reads 3.
  dialog.Change(ItemSubtype(B::AddMoves), nullptr, nullptr);
  ASSERT_EQ(dialog.boostWidgets.size(), 4u);
  EXPECT_EQ(dialog.ItemBundleTypes(),
            (std::vector<T>{T::boost_add_moves_1, T::boost_add_moves_3, T::boost_add_moves_5, T::boost_add_moves_10}));
  EXPECT_EQ(dialog.boostWidgets[1]->CounterText(), "3");
  EXPECT_EQ(dialog.boostWidgets[3]->ShopItemBundleType(), T::boost_add_moves_10);
  shown.ShowShopConfirmDialog(dialog);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"opened"});
  // The first pack is selected without a click, so the price text and the buy button have a target
  // from the start.
  EXPECT_EQ(dialog.SelectedWidget(), dialog.boostWidgets[0]);
  EXPECT_EQ(dialog.PriceTextView->Text(), shop.GetItemBundle(T::boost_add_moves_1).PriceData.PriceToString());

  dialog.OnClickItemWidget(*dialog.boostWidgets[1]);
  // Clicking the pack that is already selected must do nothing: two clicks, one sound.
  dialog.OnClickItemWidget(*dialog.boostWidgets[1]);
  EXPECT_EQ(sounds.sounds, std::vector<std::string>{"choice"});
  EXPECT_TRUE(dialog.boostWidgets[1]->Selected());
  EXPECT_FALSE(dialog.boostWidgets[0]->Selected());
  EXPECT_EQ(dialog.PriceTextView->Text(), shop.GetItemBundle(T::boost_add_moves_3).PriceData.PriceToString());

  // Exactly the price of the selected pack. Three more boosts and an empty balance together prove
  // that the selection, not the first pack, was bought.
  Crystals(Price(T::boost_add_moves_3));
  const int32_t boosts = Count(B::AddMoves);
  dialog.OnClickBuy();
  EXPECT_EQ(Count(B::AddMoves), boosts + 3);
  EXPECT_EQ(Count(ItemType::Crystal), 0);
  // The purchase closes the dialog, and the listener hears of it after the opening.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(ConfirmDialogsTest, TheBoostDialogRefusesOtherChangesAndSkipsPacksWithoutAPlace) {
  auto& dialog = Make<ShopConfirmMultipleDialog>(shop_dialogs::MultipleDialogPrefab);
  // This dialog is set up by item, not by a single bundle, so this overload throws.
  EXPECT_THROW(dialog.Change(T::boost_add_moves_1, nullptr, nullptr), std::logic_error);
  try {
    dialog.Change(ItemSubtype(ItemType::Crystal), nullptr, nullptr);
    // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW so that
    // the message can be read as well.
    ADD_FAILURE() << "no error";
  } catch (const framework::ArgumentException& e) {
    EXPECT_NE(std::string(e.what()).find("There are no support for object"), std::string::npos);
  }
  // Leaves fewer widgets than there are dynamite packs. The surplus is skipped with a warning, and
  // the dialog is still set up.
  dialog.boostWidgets.resize(2);
  dialog.Change(ItemSubtype(B::Dynamite), nullptr, nullptr);
  EXPECT_TRUE(log.Contains("There are not enought containers for bundles of 'Dynamite'"));
  // No widgets: no selection, nothing bought.
  dialog.boostWidgets.clear();
  dialog.Change(ItemSubtype(B::Dynamite), nullptr, nullptr);
  // Plenty of crystals, so an unchanged balance shows that the missing selection stopped the
  // purchase, not a lack of funds.
  Crystals(1000);
  dialog.OnClickBuy();
  EXPECT_EQ(Count(ItemType::Crystal), 1000);
}

// All three texts must be in place after Make(), before any item or bundle is chosen.
TEST_F(ConfirmDialogsTest, TheUseOrBuyDialogShowsItsTexts) {
  auto& dialog = Make<ShopUseOrConfirmDialog>(shop_dialogs::UseOrConfirmDialogPrefab);
  const auto& language = LanguageManager::GetInstance();
  EXPECT_EQ(dialog.useAskTextView->Text(), language.GetText(LanguageManager::TextPlace::SH_USE_ASK, true));
  EXPECT_EQ(dialog.useTextView->Text(), language.GetText(LanguageManager::TextPlace::SH_USE, true));
  EXPECT_EQ(dialog.buyTextView->Text(), language.GetText(LanguageManager::TextPlace::SH_BUY, true));
}

// Takes pictures of the dialogs in each listed language and compares nothing itself. Dialogs are
// made anew in every round.
TEST_F(ConfirmDialogsTest, Pictures) {
  for (auto lang : kShotLanguages) {
    // Must come before the dialogs are made, since they take their texts while being set up.
    LanguageManager::GetInstance().SetLanguage(lang, false);
    const std::string suffix = "_" + framework::EnumToString(lang);
    // The same dialog is passed twice, because the displayer needs the dialog interface and hiding
    // needs the view. The short step lets the scene advance before the shot, and hiding afterwards
    // keeps the dialog out of the next picture.
    auto shot = [&](IShopConfirmDialog& dialog, framework::View& view, const std::string& name) {
      shown.ShowShopConfirmDialog(dialog);
      Step(0.1);
      Shot(name + suffix);
      view.Hide();
    };
    auto& life = Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
    life.InitAdv(&ads, false);
    ads.available = true;
    shot(life, life, "confirm_life_ad");
    ads.available = false;
    // Both the service and the dialog get the cooldown: the service answers when the dialog asks,
    // and the direct call switches the dialog that was already shown with an ad.
    ads.cooldown = 95 * kTicksPerSecond;
    life.SetAdvAviability(false, ads.cooldown);
    shot(life, life, "confirm_life_cooldown");
    auto& slot = Make<ShopConfirmDialogLifeSlot>(shop_dialogs::LifeSlotDialogPrefab);
    shot(slot, slot, "confirm_life_slot");
    auto& chest = Make<ShopConfirmDialogChestMultiplier>(shop_dialogs::ChestMultiplierPrefab);
    // The chest info decides which multiplier bundle the dialog sells, so it is given before the
    // dialog is shown.
    chest.UpdateChestInfo(ChestsManager::ChestInfo{});
    shot(chest, chest, "confirm_chest_multiplier");
    auto& boosts = Make<ShopConfirmMultipleDialog>(shop_dialogs::MultipleDialogPrefab);
    boosts.Change(ItemSubtype(B::AddMoves), nullptr, nullptr);
    shot(boosts, boosts, "confirm_boost_packs");
    auto& useOrBuy = Make<ShopUseOrConfirmDialog>(shop_dialogs::UseOrConfirmDialogPrefab);
    // Unlike the boost pack dialog, this one is set up by a single bundle.
    useOrBuy.Change(T::boost_dynamite_1, nullptr, nullptr);
    shot(useOrBuy, useOrBuy, "confirm_use_or_buy");
  }
  SUCCEED();
}

}  // namespace
}  // namespace shop_test
