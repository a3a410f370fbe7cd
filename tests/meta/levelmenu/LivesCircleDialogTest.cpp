// The lives dialog over the real lives: what each of the eight widgets shows
// and sells for a table of lives and slots, real taps on the widgets, the
// grow-out and shrink-back with the HUD bars lifted meanwhile, buying a life
// through the shop, and pictures (GAME_TEST_SHOTS=DIR: lives_dialog_<lang>).

#include <gtest/gtest.h>

#include "LevelMenuTestSupport.h"
#include "engine/Resources.h"
#include "meta/levelmenu/LivesCircleDialog.h"
#include "items/AnalyticsHelper.h"
#include "shop/views/HudBarTemplates.h"
#include "shop/views/ItemView.h"
#include "shop/views/ItemWidgetTemplates.h"

namespace levelmenu_test {
namespace {

using level_menu::LivesCircleDialog;
using Buy = LivesCircleDialog::BuyAction;

// ---- the rules, per widget

struct CircleCase {
  // Becomes the test's suffix through the generator given to INSTANTIATE_TEST_SUITE_P, so it must
  // be unique and made of letters, digits or underscores.
  const char* name;
  int slots, lives;
  // What each widget sells, L = life, S = slot, - = nothing.
  const char* actions;
  // What each widget shows: F full, E empty slot, P locked with the price.
  const char* looks;
};

// Position in each string is the widget index. With 5 slots and 3 lives, widgets 0-2 are full, 3-4
// empty and 5-7 locked. While a life is missing, each widget within the slots sells a life, even a
// full one. Once lives equal slots those widgets sell a slot instead, and with all 8 slots full
// nothing is for sale.
const CircleCase kCircles[] = {
    {"FiveSlotsThreeLives", 5, 3, "LLLLLSSS", "FFFEEPPP"},
    {"FiveSlotsFull", 5, 5, "SSSSSSSS", "FFFFFPPP"},
    {"EightSlotsFull", 8, 8, "--------", "FFFFFFFF"},
    {"EightSlotsNone", 8, 0, "LLLLLLLL", "EEEEEEEE"},
    {"FourSlotsOneLife", 4, 1, "LLLLSSSS", "FEEEPPPP"},
    {"SevenSlotsFull", 7, 7, "SSSSSSSS", "FFFFFFFP"},
};

// SetUp builds the bar and the dialog but leaves the dialog uninitialised: a test sets its lives
// first, then calls InitDialog or the dialog's own Init with another buy callback.
class LivesCircleDialogTest : public LevelMenuTest {
 protected:
  void SetUp() override {
    LevelMenuTest::SetUp();
    shop.Instantiate();
    // The recorder is a singleton, so events left from an earlier test would spoil the counts.
    AnalyticsHelper::GetInstance().ClearRecorded();
    lifeBar = engine::Templates::Instantiate<shop_views::ItemBarView>(shop_views::HudBarTemplates::LifeBar, &Canvas());
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs with a
    // null bar.
    ASSERT_NE(lifeBar, nullptr);
    p_Place(lifeBar, {250, 596});
    lifeBar->ItemWidget->Init(nullptr);
    lifeBar->ItemWidget->Change(ItemType::Life, shop_views::ItemViewUtils::ScreenSpriteState(
                                                    player.LifeCtrl().GetItemWidgetSpriteState(ItemType::Life)));
    hud = LivesCircleDialog::HudCtrl({lifeBar});
    dialog = &Make<LivesCircleDialog>(level_menu::LivesCircleDialogPrefab);
    dialog->hudLifeWidgetTransform = lifeBar->Transform();
  }
  // Both anchors sit on the parent's (0, 0) corner, so `at` is an offset from that corner. The
  // casts are unchecked: the view must have a RectTransform.
  static void p_Place(framework::View* view, engine::Vector2 at) {
    static_cast<engine::RectTransform*>(view->Transform())->SetAnchorMin({0, 0});
    static_cast<engine::RectTransform*>(view->Transform())->SetAnchorMax({0, 0});
    static_cast<engine::RectTransform*>(view->Transform())->SetAnchoredPosition(at);
  }
  // The callback only records the action and buys nothing, so taps leave lives and slots as they
  // were. The dialog ends hidden, ready for a first ShowDialog.
  void InitDialog() {
    lifeBar->ItemWidget->ShowCount(player.LifeCtrl().GetLives());
    dialog->Init(&player.LifeCtrl(), &common, &hud, [this](Buy action) { bought.push_back(action); });
    dialog->AnalyticsHelper = &AnalyticsHelper::GetInstance();
    dialog->Hide();
  }
  // Slots go first, so the new maximum is in place when the lives are set.
  void Lives(int slots, int lives) {
    SetSlots(slots);
    SetLives(lives);
  }
  // The price panel decides first: a locked widget must also carry the empty-slot sprite. A
  // mismatched pair gives '?', which no table row contains, so the comparison fails.
  char Look(int i) const {
    const auto* w = dialog->lifeWidgets[static_cast<std::size_t>(i)];
    const bool price = w->PricePanel->SceneObject()->ActiveSelf();
    const auto sprite = w->LifeButton->Sprite();
    if (price) return sprite == dialog->emptyLifeSlotSprite ? 'P' : '?';
    if (sprite == dialog->lifeSprite) return 'F';
    if (sprite == dialog->emptyLifeSprite) return 'E';
    return '?';
  }
  static char Letter(Buy action) { return action == Buy::BuyLife ? 'L' : action == Buy::BuySlot ? 'S' : '-'; }
  // The comparison adds 0 or 1 per event, counting from the clearing in SetUp.
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) n += e.Name == name;
    return n;
  }

  shop_views::ItemBarView* lifeBar = nullptr;
  LivesCircleDialog::HudCtrl hud;
  LivesCircleDialog* dialog = nullptr;
  // Filled in tap order, one entry per callback.
  std::vector<Buy> bought;
};

class LivesCircleTable : public LivesCircleDialogTest, public ::testing::WithParamInterface<CircleCase> {};

// The same row is checked three ways: the sprites after Init, the static rule on its own, and the
// actions that reach the callback. A failure in only one of them tells the rule from the wiring.
TEST_P(LivesCircleTable, EachWidgetShowsAndSellsWhatTheLivesAndSlotsSay) {
  const auto& c = GetParam();
  Lives(c.slots, c.lives);
  ASSERT_EQ(player.LifeCtrl().GetMaxLives(), c.slots);
  ASSERT_EQ(player.LifeCtrl().GetLives(), c.lives);
  InitDialog();
  std::string looks, rules, taps;
  for (int i = 0; i < LivesCircleDialog::WidgetCount; ++i) {
    looks += Look(i);
    rules += Letter(LivesCircleDialog::DefineBuyAction(i, c.lives, c.slots));
    // A real tap on the widget's button.
    dialog->lifeWidgets[static_cast<std::size_t>(i)]->LifeButton->Button->OnClick().Invoke();
  }
  // Taps that sell nothing must reach the callback too, or the full circle would give an empty
  // string instead of eight dashes.
  for (Buy action : bought) taps += Letter(action);
  EXPECT_EQ(looks, c.looks);
  EXPECT_EQ(rules, c.actions);
  EXPECT_EQ(taps, c.actions);
}

INSTANTIATE_TEST_SUITE_P(Circles, LivesCircleTable, ::testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesCircleDialogTest, LockedSlotsCarryTheSlotPriceAndTheLabelItsText) {
  Lives(5, 3);
  InitDialog();
  const std::string price = shop.GetItemBundle(ShopItemBundleType::life_slot).PriceData.PriceToString();
  // An empty price would let blank labels pass the loop below.
  ASSERT_FALSE(price.empty());
  // Unlocked widgets hold the price text as well; only their panel is hidden.
  for (auto* w : dialog->lifeWidgets) EXPECT_EQ(w->priceText->Text(), price);
  EXPECT_EQ(dialog->timerLabelTextView->Text(), "Next life in");
  Language(LanguageISOCode::fr);
  EXPECT_EQ(dialog->timerLabelTextView->Text(), "Prochaine vie dans");
}

TEST_F(LivesCircleDialogTest, ShowingTwiceDoesNothingMoreAndHidingGivesTheHudBack) {
  Lives(5, 3);
  InitDialog();
  dialog->ShowDialog();
  dialog->ShowDialog();
  EXPECT_TRUE(Active(dialog));
  EXPECT_TRUE(dialog->IsObserving());
  EXPECT_EQ(EventCount("lives_circle_dialog_shown"), 1);
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::POP_UP_DIALOG_SOUND), 1);
  EXPECT_FALSE(lifeBar->ItemWidget->Enabled()) << "lifted above the dialog, the bar takes no taps";
  EXPECT_EQ(lifeBar->SortingOrder(), dialog->SortingOrder() + 1);
  // It grows out of the HUD's life widget.
  EXPECT_LT(dialog->contentTransform->LocalScale().x, 0.01f);
  Step(0.5);
  EXPECT_NEAR(dialog->contentTransform->LocalScale().x, 1.0f, 1e-3f);

  // While open it follows the lives.
  player.LifeCtrl().ChangeLives(1, false);
  // Lives went from 3 to 4, which fills index 3.
  EXPECT_EQ(Look(3), 'F');

  // Closing is animated: the shade stops taking taps at once, while the dialog stays active until
  // the shrink ends.
  dialog->HideDialog();
  EXPECT_FALSE(dialog->backgroundButton->Interactable());
  Step(0.1);
  EXPECT_TRUE(Active(dialog)) << "shrinking";
  Step(0.3);
  EXPECT_FALSE(Active(dialog));
  EXPECT_FALSE(dialog->IsObserving());
  EXPECT_TRUE(lifeBar->ItemWidget->Enabled());
  // Closed, it no longer follows the lives; opened again it catches up.
  player.LifeCtrl().ChangeLives(1, false);
  // There are 5 lives now, yet index 4 keeps its old sprite until the next ShowDialog.
  EXPECT_EQ(Look(4), 'E');
  dialog->ShowDialog();
  EXPECT_EQ(Look(4), 'F');
}

TEST_F(LivesCircleDialogTest, ATapOnTheShadeClosesTheDialog) {
  Lives(5, 3);
  InitDialog();
  dialog->ShowDialog();
  Step(0.5);
  dialog->backgroundButton->Button->OnClick().Invoke();
  Step(0.5);
  EXPECT_FALSE(Active(dialog));
}

// Shows the offers it is asked to, as the scene's shop displayer does.
class OfferShop : public shop_test::RecordingDisplayer {
 public:
  using RecordingDisplayer::RecordingDisplayer;
  // Keeps the address before showing, so a test can tell which offer was opened and in what order.
  void ShowShopConfirmDialog(IShopConfirmDialog& dialog) override {
    shownOffers.push_back(&dialog);
    dialog.Show(nullptr);
  }
  void HideShopConfirmDialog(IShopConfirmDialog& dialog) override { dialog.Hide(nullptr); }
  std::vector<IShopConfirmDialog*> shownOffers;
};

TEST_F(LivesCircleDialogTest, TapsOpenTheOffersAndWhatIsBoughtShowsInTheCircle) {
  OfferShop offers{shop};
  shop.OnDisplayerSceneInited(&offers);
  auto& lifeOffer = Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
  auto& slotOffer = Make<ShopConfirmDialogLifeSlot>(shop_dialogs::LifeSlotDialogPrefab);
  for (ShopConfirmDialog* offer : {static_cast<ShopConfirmDialog*>(&lifeOffer), static_cast<ShopConfirmDialog*>(&slotOffer)}) {
    offer->Init(&player, &offers, &sounds, &common);
    // The qualified call runs CanvasView's own Hide, bypassing any override in the offer classes.
    offer->CanvasView::Hide();
  }
  Lives(5, 3);
  // Enough crystals for both purchases below.
  player.CrystalCtrl().SetItem(ItemSubtype(ItemType::Crystal), 1000, false);
  dialog->Init(&player.LifeCtrl(), &common, &hud, [&](Buy action) {
    level_menu::ShowLivesPurchase(action, &common, offers, lifeOffer, slotOffer);
  });
  dialog->Hide();
  dialog->ShowDialog();
  Step(0.5);
  auto tap = [&](int i) { dialog->lifeWidgets[static_cast<std::size_t>(i)]->LifeButton->Button->OnClick().Invoke(); };

  // Index 4 is an empty slot, so it sells a life. The bought life fills index 3, the first empty
  // one, not the widget tapped.
  tap(4);
  ASSERT_EQ(offers.shownOffers.size(), 1u);
  EXPECT_EQ(offers.shownOffers[0], &lifeOffer);
  lifeOffer.OnClickBuy();
  EXPECT_EQ(player.LifeCtrl().GetLives(), 4);
  EXPECT_EQ(Look(3), 'F') << "the open dialog follows the bought life";

  // Index 6 lies beyond the 5 slots, so it sells a slot. The sixth slot opens at index 5 and is
  // empty, as there are only 4 lives.
  tap(6);
  ASSERT_EQ(offers.shownOffers.size(), 2u);
  EXPECT_EQ(offers.shownOffers[1], &slotOffer);
  slotOffer.OnClickBuy();
  EXPECT_EQ(player.LifeCtrl().GetMaxLives(), 6);
  EXPECT_EQ(Look(5), 'E') << "a bought slot loses its price";
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 2) << "one per tap";
}

// Calls the purchase function directly with Ignore: the click still sounds, but neither offer is
// shown.
TEST_F(LivesCircleDialogTest, ATapOnAFullCircleOpensNothing) {
  OfferShop offers{shop};
  auto& lifeOffer = Make<ShopConfirmDialogLife>(shop_dialogs::LifeDialogPrefab);
  auto& slotOffer = Make<ShopConfirmDialogLifeSlot>(shop_dialogs::LifeSlotDialogPrefab);
  level_menu::ShowLivesPurchase(Buy::Ignore, &common, offers, lifeOffer, slotOffer);
  EXPECT_TRUE(offers.shownOffers.empty());
  EXPECT_EQ(buttonSounds.Count(framework::TypeAudio::CLICK_BUTTON_SOUND), 1);
}

TEST_F(LivesCircleDialogTest, Pictures) {
  Lives(5, 3);
  InitDialog();
  for (LanguageISOCode code : shop_test::kShotLanguages) {
    Language(code);
    dialog->ShowDialog();
    Step(0.6);
    Shot("lives_dialog_" + std::string(framework::EnumToString(code)));
    // The dialog must be fully closed before the next language, since ShowDialog does nothing on
    // one already open.
    dialog->HideDialog();
    Step(0.5);
  }
}

}  // namespace
}  // namespace levelmenu_test
