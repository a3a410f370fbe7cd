// The shop screen on a drawn portrait screen over the real shop: its pages,
// pack widgets, prices, loading view, buying and analytics.

#include "DrawnShopSupport.h"
#include "engine/Time.h"
#include "tests/support/TestSupport.h"
#include "engine/ui/Text.h"
#include "shop/screen/ShopDonationView.h"
#include "shop/screen/ShopSuperBundleItemView.h"

namespace shop_test {
namespace {

using platform::store::Product;
using T = ShopItemBundleType;

// Records the screen's events and closes it when asked.
class ScreenDisplayer : public RecordingDisplayer {
 public:
  using RecordingDisplayer::RecordingDisplayer;
  // Counts the request even when no screen is attached; the screen is closed only if MakeScreen
  // has set it.
  void HideShopDonationDialog() override {
    ++hides;
    if (screen) screen->Hide();
  }
  void EnqueueShopDonationDialogEvent(const std::string& name, const std::string& placement,
                                      std::optional<AnalyticsBody> body) override {
    // A missing body is stored as an empty one, so a test can read the body without asking first
    // whether there was one.
    events.push_back({name, placement, body.value_or(AnalyticsBody{})});
  }
  struct Event {
    std::string name, placement;
    AnalyticsBody body;
  };
  // Not owned. It stays null until MakeScreen sets it.
  ShopDonationView* screen = nullptr;
  int hides = 0;
  std::vector<Event> events;
};

// Two displayers are at work: the shop is opened with the fixture's own one, while the screen gets
// shownBy. Close requests and analytics of the screen are therefore looked for in shownBy.
class ShopScreenTest : public DrawnShopTest {
 protected:
  // The catalogue and the store's offers are in place before Instantiate. Purchasing is not
  // started here; a test that needs store prices calls OpenStore.
  void SetUp() override {
    DrawnShopTest::SetUp();
    catalog.items = {CatalogItem{"little_crystal_pack", "Donation", CatalogBundle{{}, {{"CR", 100}}}, {{"RM", 99}}},
                     CatalogItem{"best_offer_pack", "Donation", CatalogBundle{{}, {{"CR", 500}}}, {{"RM", 499}}}};
    // The store's price differs from the catalogue's on purpose of the checks: "0.5" on a button
    // can only have come from the store.
    store.Offer(Product{"little_crystal_pack", "little_crystal_pack", {"USD", 0.5, "$0.50"}, true, {}, {}});
    // The false marks the pack as offered but not on sale, which gives the dimmed case.
    store.Offer(Product{"best_offer_pack", "best_offer_pack", {"EUR", 4.99, "4,99 €"}, false, {}, {}});
    shop.Instantiate();
  }

  // The screen comes back hidden and is linked to shownBy both ways: it reports there, and a hide
  // request sent there closes it.
  ShopDonationView& MakeScreen() {
    screen = engine::Templates::Instantiate<ShopDonationView>(shop_screen::ShopDonationViewPrefab,
                                                              &canvasGo->GetTransform());
    EXPECT_NE(screen, nullptr);
    screen->Init(&player, &shownBy, nullptr, &common);
    screen->Hide();
    shownBy.screen = screen;
    return *screen;
  }
  void OpenStore() {
    shop.OnDisplayerSceneInited(&displayer);
    shop.InitializePurchasing();
    Deliver();
  }
  // Looks on the recommended page first, then on the second one, and gives null when neither has
  // the pack.
  DonationItemWidget* Pack(T type) const {
    for (auto* tab : {screen->recommendedTabView, screen->moreTabView})
      if (auto* w = tab->Widget(type)) return w;
    return nullptr;
  }
  // Reads the text drawn on the button, so the formatting is tested along with the price. The pack
  // must have a widget.
  std::string PriceOf(T type) const { return Pack(type)->BuyButton()->priceText->TargetText->GetText(); }

  // Safe to build from shop, since the base fixture's members are constructed before this one.
  ScreenDisplayer shownBy{shop};
  ShopDonationView* screen = nullptr;
};

struct PriceCase {
  const char* name;
  float price;
  const char* text;
};

// Needs neither a shop nor a screen, because FormatPrice can be called without a button.
class PriceTexts : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceTexts, AtMostTwoDecimalsWithTheLeadingZero) {
  EXPECT_EQ(ShopBuyButton::FormatPrice(GetParam().price), GetParam().text);
}

// Zeros at the end are dropped after rounding to two decimals: 19.999 becomes 20.00 and is shown
// as "20", and 1.5 stays "1.5". Large numbers get no separator.
INSTANTIATE_TEST_SUITE_P(Shop, PriceTexts,
                         ::testing::Values(PriceCase{"Zero", 0.0f, "0"}, PriceCase{"Half", 0.5f, "0.5"},
                                           PriceCase{"Cents", 0.99f, "0.99"}, PriceCase{"Whole", 5.0f, "5"},
                                           PriceCase{"OneDecimal", 1.5f, "1.5"}, PriceCase{"Rounded", 19.999f, "20"},
                                           PriceCase{"Large", 1490.0f, "1490"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreenTest, EveryRealMoneyPackHasItsWidgetOnOneOfThePages) {
  OpenStore();
  MakeScreen();
  // The real-money packs are the enum values 1 to 10, so the loop goes by number.
  for (int t = 1; t <= 10; ++t) {
    const auto type = static_cast<T>(t);
    auto* pack = Pack(type);
    ASSERT_NE(pack, nullptr) << framework::EnumToString(type);
    EXPECT_EQ(pack->DonationItemBundleType, type);
  }
  // Pack() accepts either page, so these two lines pin one known pack to each page.
  EXPECT_EQ(screen->recommendedTabView->Widget(T::most_popular_pack) != nullptr, true);
  EXPECT_EQ(screen->moreTabView->Widget(T::grand_pack) != nullptr, true);
}

TEST_F(ShopScreenTest, PacksShowTheStorePriceAndOnlyWhatIsOnSaleCanBePressed) {
  OpenStore();
  MakeScreen();
  // The number goes through the button's own formatting: the store's ready text "$0.50" is not
  // what is shown.
  EXPECT_EQ(PriceOf(T::little_crystal_pack), "0.5");
  ASSERT_NE(Pack(T::little_crystal_pack)->BuyButton()->CurrencyImage(), nullptr);
  // The icon is found by currency code, so the sprite's name tells which currency was chosen.
  EXPECT_EQ(Pack(T::little_crystal_pack)->BuyButton()->CurrencyImage()->GetSprite()->Name(), "USD");
  EXPECT_FLOAT_EQ(Pack(T::little_crystal_pack)->canvasGroup->Alpha(), 1.0f);
  // Offered but not on sale: shown dimmed, its buttons dead.
  EXPECT_EQ(PriceOf(T::best_offer_pack), "4.99");
  EXPECT_FLOAT_EQ(Pack(T::best_offer_pack)->canvasGroup->Alpha(), DonationItemWidget::NonInteractableAlpha);
  EXPECT_FALSE(Pack(T::best_offer_pack)->overlapBuyButton->Interactable());
  // Not offered by the store: the stored price, not on sale.
  EXPECT_FALSE(Pack(T::grand_pack)->overlapBuyButton->Interactable());
  // This pack is neither in the test's catalogue nor among the store's offers, so its price comes
  // from the bundle the shop already holds.
  EXPECT_EQ(PriceOf(T::grand_pack), ShopBuyButton::FormatPrice(shop.GetItemBundle(T::grand_pack).PriceData.Price));
}

// The store is left unopened: tags and backgrounds depend on the pack, not on its price. The casts
// also check that each pack got the right kind of widget.
TEST_F(ShopScreenTest, TagsAndCrystalBackgroundsFollowThePack) {
  MakeScreen();
  auto* popular = dynamic_cast<DonationTagItemPackWidget*>(Pack(T::most_popular_pack));
  ASSERT_NE(popular, nullptr);
  EXPECT_EQ(popular->tagText->TargetText->GetText(),
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::SH_TAG_MOST_POPULAR, true));
  auto* big = dynamic_cast<DonationCrystalItemPackWidget*>(Pack(T::big_crystal_pack));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->crystalBackgroundImage->Sprite(), screen->bigCrystalBackgroundSprite);
}

TEST_F(ShopScreenTest, ShowingOpensTheRecommendedPageAndMoreGoesToTheSecond) {
  OpenStore();
  MakeScreen();
  screen->ShowShop(false);
  // The page is set at once, while the appearing still runs; the step of one second lets it
  // finish.
  EXPECT_EQ(screen->CurrentPage(), 1);
  EXPECT_TRUE(screen->IsAppearing());
  Step(1.0);
  EXPECT_FALSE(screen->IsAppearing());
  screen->OnClickMore();
  Step(1.0);
  EXPECT_EQ(screen->CurrentPage(), 2);
  // Both positions are checked, as the number of the page alone would not show that the pages had
  // moved.
  EXPECT_FLOAT_EQ(screen->recommendedTabView->AnchoredPosition().x, ShopDonationView::PagedAwayX);
  EXPECT_FLOAT_EQ(screen->moreTabView->AnchoredPosition().x, 0.0f);
  ASSERT_FALSE(shownBy.events.empty());
  EXPECT_EQ(shownBy.events.back().name, "shop_dialog_paged");
  EXPECT_EQ(shownBy.events.back().body.at("Page"), AnalyticsValue(int32_t{2}));
  // A new showing starts on the recommended page again.
  screen->ShowShop(false);
  // The screen was left on page 2 and was not hidden in between, so ShowShop itself must go back
  // to page 1.
  EXPECT_EQ(screen->CurrentPage(), 1);
}

TEST_F(ShopScreenTest, ARefillDuringTheAppearingWaitsForItsEnd) {
  OpenStore();
  MakeScreen();
  screen->ShowShop(false);
  // No time has passed since ShowShop, so the refill falls into the appearing: it is only noted,
  // and the flag is cleared once the appearing is over.
  screen->FillEnsureAfterAppear();
  EXPECT_TRUE(screen->IsRefillRequested());
  Step(1.0);
  EXPECT_FALSE(screen->IsRefillRequested());
}

TEST_F(ShopScreenTest, BuyingQueuesTheStorePurchaseAndSingleModeCloses) {
  OpenStore();
  MakeScreen();
  // Set before the press, because the event takes its placement from here.
  shop.CurrentShoppingPlace = ShoppingPlace::LevelCard;
  // The true asks for single mode, in which one press on a pack also closes the screen; the hide
  // count below shows it.
  screen->ShowShop(true);
  const int32_t crystals = Count(ItemType::Crystal);
  Pack(T::little_crystal_pack)->OnClickBuyButton();
  EXPECT_EQ(shownBy.hides, 1);
  ASSERT_FALSE(shownBy.events.empty());
  // A reference into the event list, used only while no further event is added.
  const auto& pressed = shownBy.events.back();
  EXPECT_EQ(pressed.name, "shop_dialog_pressed");
  EXPECT_EQ(pressed.placement, "LevelCard");
  EXPECT_EQ(pressed.body.at("SelectedDonationBundle"), AnalyticsValue(std::string("little_crystal_pack")));
  // The press only queues the purchase. The crystals are there after the store's answer has been
  // delivered, 100 as in the catalogue.
  Deliver();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 100);
}

TEST_F(ShopScreenTest, WithoutAStoreOrABackendTheLoadingViewSaysSoInsteadOfWaiting) {
  // Both are taken away before the screen is made, so there is nothing left to wait for.
  shop.SetStore(nullptr);
  shop.SetAccountManager(nullptr);
  MakeScreen();
  screen->ShowShop(false);
  screen->ShowConnectionLoading();
  const auto text = screen->connectionLoadingTextView->TargetText->GetText();
  EXPECT_NE(text, LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::SH_CONNECTION, true));
  // A text that merely differs from the waiting one would not do; it must carry this code as well.
  EXPECT_NE(text.find("1703I0"), std::string::npos) << text;
}

// The counterpart of the test above: the fixture's store and catalogue are set but purchasing has
// not started, so waiting is the right answer.
TEST_F(ShopScreenTest, WithAStoreAndABackendTheLoadingViewWaitsForThem) {
  MakeScreen();
  screen->ShowConnectionLoading();
  EXPECT_TRUE(screen->IsConnectionLoadingShown());
  EXPECT_EQ(screen->connectionLoadingTextView->TargetText->GetText(),
            LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::SH_CONNECTION, true));
}

// The item views in a pack's containers, in container order.
std::vector<shop_views::ItemView*> ViewsIn(const std::vector<engine::Ref<engine::Transform>>& containers) {
  // Children without an item view are passed over. A replaced view stays a child until the frame
  // ends, so callers step a frame first.
  std::vector<shop_views::ItemView*> out;
  for (const auto& container : containers)
    for (auto* child : container->Children())
      if (auto* view = child->GetGameObject().GetComponent<shop_views::ItemView>()) out.push_back(view);
  return out;
}

std::string CounterOf(const shop_views::ItemView& view) { return view.counterTextView->Text(); }

TEST_F(ShopScreenTest, EveryPackShowsItsCrystalsAndSuperBundles) {
  OpenStore();
  MakeScreen();
  Step(0.1);  // replaced pictures go at the end of a frame
  int drawnPacks = 0;
  for (int t = 1; t <= 10; ++t) {
    const auto type = static_cast<T>(t);
    SCOPED_TRACE(framework::EnumToString(type));
    auto* pack = dynamic_cast<DonationItemPackWidget*>(Pack(type));
    ASSERT_NE(pack, nullptr);
    std::vector<Item> crystals, bundles;
    // Only crystals and super bundles are compared with the views; other goods of a pack are left
    // out here.
    for (const Item& item : shop.GetProvideItemBundleItems(type)) {
      if (item.Type == ItemType::Crystal) crystals.push_back(item);
      if (item.Type == ItemType::SuperBundle) bundles.push_back(item);
    }
    const auto crystalViews = ViewsIn({pack->crystalPanelContainer});
    // The count is asserted before the first view is read, so a missing view ends the test instead
    // of reading past the end.
    ASSERT_EQ(crystalViews.size(), crystals.size());
    if (!crystals.empty()) {
      ASSERT_NE(dynamic_cast<shop_views::CrystalItemView*>(crystalViews[0]), nullptr);
      EXPECT_EQ(CounterOf(*crystalViews[0]), std::to_string(crystals[0].Count));
      EXPECT_NE(crystalViews[0]->Sprite(), nullptr);
    }
    const auto bundleViews = ViewsIn(pack->superBundleContainerViews);
    ASSERT_EQ(bundleViews.size(), bundles.size());
    for (std::size_t i = 0; i < bundles.size(); ++i) {
      ASSERT_NE(dynamic_cast<ShopSuperBundleItemView*>(bundleViews[i]), nullptr);
      EXPECT_EQ(CounterOf(*bundleViews[i]), "x" + std::to_string(bundles[i].Count));
      EXPECT_TRUE(bundleViews[i]->counterTextView->SceneObject()->ActiveSelf());
      // The expected picture is worked out from the item itself by the same helpers, so it need
      // not be written down pack by pack.
      const auto expected = shop_views::ItemViewUtils::ScreenSprite(
          shop_views::ItemViewUtils::GetItemSprite(player, bundles[i]));
      // Guards the comparison that follows, where two missing sprites would be equal.
      ASSERT_NE(expected, nullptr);
      EXPECT_EQ(bundleViews[i]->Sprite(), expected);
    }
    if (!crystals.empty() || !bundles.empty()) ++drawnPacks;
  }
  // Makes sure the loop compared something: a pack with neither crystals nor super bundles would
  // pass its checks without drawing anything.
  EXPECT_EQ(drawnPacks, 10);
  // The shipped goods of one pack, as the player sees them.
  auto* popular = dynamic_cast<DonationItemPackWidget*>(Pack(T::most_popular_pack));
  // Written out as a number, unlike the loop, which takes its expectations from the shop and would
  // follow a change in the goods.
  EXPECT_EQ(CounterOf(*ViewsIn({popular->crystalPanelContainer}).at(0)), "300");
  const auto popularBundles = ViewsIn(popular->superBundleContainerViews);
  ASSERT_EQ(popularBundles.size(), 1u);
  EXPECT_EQ(CounterOf(*popularBundles[0]), "x1");
}

TEST_F(ShopScreenTest, ARefillRedrawsTheGoodsWithoutDuplicates) {
  OpenStore();
  MakeScreen();
  // The pack names the same super bundle twice. It must appear as one view reading "x2", not as
  // two views.
  catalog.items = {CatalogItem{"RailsXPropeller", "SuperBundle", {}, {}},
                   CatalogItem{"big_super_bundle_pack", "Donation",
                               CatalogBundle{{"RailsXPropeller", "RailsXPropeller"}, {{"CR", 40}}}, {{"RM", 499}}}};
  shop.FillCatalog();
  // Filled twice in a row: if the old goods were not cleared, the counts below would be doubled.
  screen->FillEnsure();
  screen->FillEnsure();
  Step(0.1);
  auto* pack = dynamic_cast<DonationItemPackWidget*>(Pack(T::big_super_bundle_pack));
  const auto crystals = ViewsIn({pack->crystalPanelContainer});
  ASSERT_EQ(crystals.size(), 1u);
  EXPECT_EQ(CounterOf(*crystals[0]), "40");
  const auto bundles = ViewsIn(pack->superBundleContainerViews);
  ASSERT_EQ(bundles.size(), 1u);
  EXPECT_EQ(CounterOf(*bundles[0]), "x2");
}

TEST_F(ShopScreenTest, APackWithMoreSuperBundlesThanPlacesShowsWhatFitsAndSaysSo) {
  MakeScreen();
  // A pack of its own, not one of the screen's, so that its places can be cut down before it is
  // filled.
  auto* pack = engine::Templates::Instantiate<DonationItemPackWidget>(shop_screen::PackPrefab, &canvasGo->GetTransform());
  ASSERT_NE(pack, nullptr);
  pack->superBundleContainerViews.resize(2);
  const auto& data = shop.GetDonationItemData(T::big_super_bundle_pack);
  // Checks the test's own premise: with two goods or fewer the places could not run out.
  ASSERT_GT(shop.GetProvideItemBundleItems(T::big_super_bundle_pack).size(), 2u);
  pack->Init(data, *screen);
  Step(0.1);
  EXPECT_EQ(ViewsIn(pack->superBundleContainerViews).size(), 2u);
  EXPECT_TRUE(log.Contains(DonationItemPackWidget::NotEnoughContainersMsg));
}

TEST_F(ShopScreenTest, SuperBundleCountsReadAsMultipliers) {
  // Needs no template or scene, as only the making of the text is tested.
  ShopSuperBundleItemView view;
  EXPECT_EQ(view.PrepareCounterText(3), "x3");
  EXPECT_EQ(view.PrepareCounterText(10), "x10");
}

// The mark's right edge and the number's first figure, in screen pixels.
struct MarkAndNumber {
  float markRight, numberLeft;
};
// The text box is wider than the number, so the number's left edge is worked out, taking it as
// centred in its box. With a box from 100 to 200 and a rect 50 wide, the scale is 2; a preferred
// width of 30 then starts at 150 - 30 * 2 / 2 = 120.
MarkAndNumber EdgesOf(ShopBuyButton& button) {
  engine::Vector3 mark[4], box[4];
  static_cast<engine::RectTransform&>(button.CurrencyImage()->GetTransform()).GetWorldCorners(mark);
  engine::Text& number = *button.priceText->TargetText;
  static_cast<engine::RectTransform&>(number.GetTransform()).GetWorldCorners(box);
  const float scale = (box[2].x - box[0].x) / static_cast<engine::RectTransform&>(number.GetTransform()).GetRect().width;
  const float middle = (box[0].x + box[2].x) / 2;
  return {mark[2].x, middle - number.PreferredWidth() * scale / 2};
}

TEST_F(ShopScreenTest, ThePriceMarkIsTheCurrencyIconRightBesideTheNumber) {
  // Hides the fixture's log of the same name and starts before the screen is made, so the check at
  // the end covers the making of the screen too.
  test_support::LogCapture log;
  OpenStore();
  MakeScreen();
  screen->ShowShop(false);
  // Lets the appearing finish, so the corners are measured at rest.
  Step(1.0);
  for (T type : {T::little_crystal_pack, T::best_offer_pack}) {
    SCOPED_TRACE(framework::EnumToString(type));
    ShopBuyButton& button = *Pack(type)->BuyButton();
    ASSERT_NE(button.CurrencyImage(), nullptr);
    // The mark is either a picture or a text; with an icon there must be no currency text beside
    // it.
    EXPECT_EQ(button.CurrencyText(), nullptr);
    const auto edges = EdgesOf(button);
    EXPECT_LE(edges.markRight, edges.numberLeft);
    // Together with the line above this allows a gap of 0 to 8 pixels: for a number that starts at
    // 120 the mark must end between 112 and 120.
    EXPECT_GE(edges.markRight, edges.numberLeft - 8);
  }
  EXPECT_EQ(Pack(T::best_offer_pack)->BuyButton()->CurrencyImage()->GetSprite()->Name(), "EUR");
  EXPECT_FALSE(log.Contains("not found")) << log.Text();
  Shot("shop_price_marks");
}

TEST_F(ShopScreenTest, Pictures) {
  for (auto lang : kShotLanguages) {
    LanguageManager::GetInstance().SetLanguage(lang, false);
    const std::string suffix = "_" + framework::EnumToString(lang);
    // The store and the screen are set up on the first pass only and used again for the other
    // languages.
    if (!screen) {
      OpenStore();
      MakeScreen();
    }
    screen->ShowShop(false);
    Step(1.0);
    Shot("shop_recommended" + suffix);
    screen->OnClickMore();
    Step(1.0);
    Shot("shop_more" + suffix);
    screen->ShowConnectionLoading();
    Step(0.1);
    Shot("shop_loading" + suffix);
    // Takes the loading view down, or it would still be up in the next language's first picture.
    screen->HideConnectionLoading();
  }
  SUCCEED();
}

}  // namespace
}  // namespace shop_test
