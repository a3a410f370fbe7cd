// The confirm dialog bases the offer stands on: the price of the bundle, the
// purchase and its success action, the close with its cancel action, and the
// ad form with the ads service's checker.

#include <gtest/gtest.h>

#include "FailDialogsSupport.h"
#include "framework/views/ViewTemplates.h"
#include "shop/dialogs/ShopConfirmDialog.h"

namespace fail_test {
namespace {

// A dialog that counts what its ad form is told.
class CountingAdsDialog final : public ShopConfirmAdsRequestDialog {
 public:
  int viewUpdates = 0, cooldownUpdates = 0;
  // Starts at -1, which none of the tests passes in, so an untouched value can be told from a
  // reported cooldown of 0.
  int64_t lastCooldown = -1;

 protected:
  // Replaces the real view change with a count, so the tests can see when the base class decides
  // to update, without any ad view being built.
  void UpdateAdvAviabilityView(int64_t) override { ++viewUpdates; }
  void UpdateAdvAviabilityCooldown(int64_t ticks) override {
    ++cooldownUpdates;
    lastCooldown = ticks;
  }
};

class ShopConfirmDialogTest : public FailDialogsTest {
 protected:
  // Builds a bare dialog by hand instead of from a template. T has to be a component with the
  // confirm dialog's fields.
  template <typename T>
  T& Dialog() {
    engine::GameObject* go = engine::RectTransform::CreateObject("Dialog", &Canvas());
    auto* dialog = go->AddComponent<T>();
    dialog->rectTransform = &static_cast<engine::RectTransform&>(go->GetTransform());
    dialog->canvas = go->AddComponent<engine::Canvas>();
    auto* price = framework::ViewTemplates::Instantiate<framework::TextView>(framework::ViewTemplates::TextView,
                                                                             &go->GetTransform());
    dialog->PriceTextView = price;
    // The fields are set before Init, because Init already updates the views.
    dialog->Init(&player, &shopDisplayer, &sounds, &commonData);
    // Hides the dialog directly and not through the displayer, so the journal is still empty when
    // a test starts and its first entry is the test's own.
    dialog->Hide();
    return *dialog;
  }
};

TEST_F(ShopConfirmDialogTest, ABoughtBundleRunsTheSuccessActionAndHidesTheDialog) {
  auto& dialog = Dialog<ShopConfirmDialog>();
  player.SetItem(Item(ItemType::Crystal, {}, 100));
  // Starting from no lives, the count of one after the purchase can only come from the bundle.
  player.SetItem(Item(ItemType::Life, {}, 0));
  int successes = 0;
  dialog.Change(ShopItemBundleType::life, [&] { ++successes; }, nullptr);
  EXPECT_EQ(dialog.PriceTextView->Text(), shop.GetItemBundle(ShopItemBundleType::life).PriceData.PriceToString());
  shopDisplayer.ShowShopConfirmDialog(dialog);
  EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
  // The plain dialog has no disappearance to wait for: purchase, success action and hide all
  // happen within this call.
  dialog.OnClickBuy();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(Count(ItemType::Life), 1);
  EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
  EXPECT_EQ(journal, (Journal{"lift", "hide asked", "pop"}));
  EXPECT_EQ(dialog.SuccessAction, nullptr) << "forgotten on hide";
}

TEST_F(ShopConfirmDialogTest, AFailedPurchaseLeavesTheDialogOpen) {
  auto& dialog = Dialog<ShopConfirmDialog>();
  // Without crystals the purchase fails, which opens the shop and must neither run the success
  // action nor hide the dialog.
  player.SetItem(Item(ItemType::Crystal, {}, 0));
  player.SetItem(Item(ItemType::Life, {}, 0));
  int successes = 0;
  dialog.Change(ShopItemBundleType::life, [&] { ++successes; }, nullptr);
  shopDisplayer.ShowShopConfirmDialog(dialog);
  dialog.OnClickBuy();
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
  EXPECT_EQ(shopDisplayer.donationShown, std::vector<bool>{false});
}

TEST_F(ShopConfirmDialogTest, CloseRunsTheCancelActionAfterTheClickSoundAndHides) {
  auto& dialog = Dialog<ShopConfirmDialog>();
  dialog.Change(ShopItemBundleType::life, nullptr, [&] { journal.push_back("cancel"); });
  shopDisplayer.ShowShopConfirmDialog(dialog);
  dialog.OnClickClose();
  EXPECT_EQ(sounds.played, std::vector<int32_t>{Sound(framework::TypeAudio::CLICK_BUTTON_SOUND)});
  // The cancel action has to run before the hide, because hiding drops both actions.
  EXPECT_EQ(journal, (Journal{"lift", "cancel", "hide asked", "pop"}));
  EXPECT_EQ(dialog.CancelAction, nullptr);
}

TEST_F(ShopConfirmDialogTest, TheAdFormUpdatesItsViewOnlyWhenTheAvailabilityChanges) {
  auto& dialog = Dialog<CountingAdsDialog>();
  EXPECT_EQ(dialog.viewUpdates, 1) << "Init shows the purchase view";
  EXPECT_EQ(dialog.cooldownUpdates, 1);
  // The view follows the availability, the cooldown follows every call. After Init the counts are
  // 1 and 1; false again gives 1 and 2, the change to true 2 and 3, and the repeated true 2 and 4.
  dialog.SetAdvAviability(false, 5);
  EXPECT_EQ(dialog.viewUpdates, 1);
  EXPECT_EQ(dialog.cooldownUpdates, 2);
  dialog.SetAdvAviability(true, 0);
  dialog.SetAdvAviability(true, 0);
  EXPECT_TRUE(dialog.IsAdsRequestShowing());
  EXPECT_EQ(dialog.viewUpdates, 2);
  EXPECT_EQ(dialog.cooldownUpdates, 4);
}

TEST_F(ShopConfirmDialogTest, TheCheckerPollsRegisteredDialogsUntilTheyAreGone) {
  auto& dialog = Dialog<CountingAdsDialog>();
  dialog.SetAdsRequestPlacement(AdPlacement::LifeVideo);
  dialog.InitAdv(&ads, true);
  // Registering a second time must not add a second entry, or the poll below would ask twice for
  // the same dialog.
  dialog.InitAdv(&ads, true);
  ads.cooldown = 42;
  ads.available = false;
  ads.AdsChecker().Poll();
  EXPECT_EQ(ads.asked, std::vector<AdPlacement>{AdPlacement::LifeVideo}) << "registered once";
  EXPECT_EQ(dialog.lastCooldown, 42);
  engine::Destroy(&dialog.GetGameObject());
  // A short step lets the destruction take effect before the next poll.
  Seconds(0.02);
  ads.AdsChecker().Poll();
  EXPECT_EQ(ads.asked.size(), 1u) << "a destroyed dialog is not polled";
}

TEST_F(ShopConfirmDialogTest, TheAdButtonAsksTheScenesDisplayerWithThePrePlayAction) {
  auto& dialog = Dialog<CountingAdsDialog>();
  // With false the dialog gets the ads service without joining the checker, so nothing but the
  // test changes its availability.
  dialog.InitAdv(&ads, false);
  EXPECT_FALSE(ads.AdsChecker().IsRegistered(&dialog));
  // The placement is set after InitAdv and still counts, since it is needed only when the button
  // is clicked.
  dialog.SetAdsRequestPlacement(AdPlacement::LifeVideo);
  dialog.AdsRequestPrePlayAction = [&] { journal.push_back("pre-play"); };
  dialog.OnClickShowAdv();
  EXPECT_EQ(ads.shown, std::vector<AdPlacement>{AdPlacement::LifeVideo});
  EXPECT_EQ(journal, Journal{"pre-play"});
  shopDisplayer.ShowShopConfirmDialog(dialog);
  shopDisplayer.HideShopConfirmDialog(dialog);
  EXPECT_EQ(dialog.AdsRequestPrePlayAction, nullptr) << "forgotten on hide";
}

TEST(HeadlessAds, NeverHaveAnAdAndPayAMovesPackForTheMovesVideo) {
  HeadlessAdsManager ads;
  // Starts at 7 so that the zero below proves the call wrote to it.
  int64_t cooldown = 7;
  EXPECT_FALSE(ads.CanShowAdRequest(AdPlacement::MovesPackVideo, cooldown));
  EXPECT_EQ(cooldown, 0);
  EXPECT_EQ(ads.GetRewardVideoRewardItem(AdPlacement::MovesPackVideo), Item(ItemType::MovesPack_5, {}, 1));
  EXPECT_EQ(ads.GetRewardVideoRewardItem(AdPlacement::LevelMenuTV), Item(ItemType::Crystal, {}, 1));
  EXPECT_EQ(ads.Displayer(), nullptr);
}

}  // namespace
}  // namespace fail_test
