// Item views: the counter rules, the crystal, plus and moves-pack forms, the
// factory's template and contents for every item kind, the icons of the
// stores, the zonal resource display, upper case in three languages, and a
// row of every kind of view (GAME_TEST_SHOTS=DIR: item_views_<lang>).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ShopViewsTestSupport.h"
#include "framework/utilities/Enum.h"
#include "items/Inventory.h"
#include "shop/views/ItemView.h"

namespace {

using shop_views::ItemView;
using shop_views::ItemViewFactory;
using shop_views::ItemViewUtils;
namespace templates = shop_views::ItemViewTemplates;

// Shared fixture for two ways of getting a view: Make instantiates one template directly, to test
// a view's own rules, and Factory builds an ItemViewFactory that picks the template and fills in
// icon and count from an Item. Tests then compare the view with what the player's item managers
// and ItemViewUtils return, so the expected icons are looked up and not written out here.
class ItemViewTest : public shopviews_test::ShopViewsTest {
 protected:
  template <typename V = ItemView>
  V* Make(std::string_view path) {
    auto* view = framework::ViewTemplates::Instantiate<V>(path, &CanvasRoot());
    EXPECT_NE(view, nullptr) << path;
    return view;
  }
  // Returned by value, so a test can change its own factory, as the failure test does with
  // itemViewTemplate, without touching another test's.
  ItemViewFactory Factory() {
    return ItemViewFactory(player.get(), std::string(templates::ItemView), std::string(templates::MovesPackItemView),
                           std::string(templates::BoosterItemView), &LanguageManager::GetInstance());
  }
  // Visibility is the active state of the counter's scene object and is separate from its text,
  // which is why the two are checked apart.
  static bool CounterShown(const ItemView& view) { return view.counterTextView->SceneObject()->ActiveSelf(); }
  static const std::string& CounterText(const ItemView& view) { return view.counterTextView->Text(); }
};

// ---- the counter

struct CounterCase {
  int32_t count;
  bool hideCount;
  // The limit is inclusive and has an effect only when hideCount is set.
  int32_t hideCountLimit;
  bool shown;
  std::string text;
};

class ItemViewCounter : public ItemViewTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(ItemViewCounter, HidesUpToTheLimitOnlyWhenAsked) {
  const CounterCase& c = GetParam();
  ItemView* view = Make(templates::ItemView);
  // Starts from a visible "7", so a hidden counter must have been hidden by the next call, and a
  // shown one must have had its text replaced.
  view->SetCounter(7, false, 0);
  view->SetCounter(c.count, c.hideCount, c.hideCountLimit);
  EXPECT_EQ(CounterShown(*view), c.shown);
  if (c.shown) {
    EXPECT_EQ(CounterText(*view), c.text);
  }
}

// 1 with limit 1 is hidden and 2 is shown; 5 and 6 do the same around a limit of 5. With hideCount
// off, 0 stays visible although the limit is 5. A negative count such as -3 counts as below the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemViewCounter,
    testing::Values(CounterCase{1, true, 1, false, ""}, CounterCase{2, true, 1, true, "2"},
                    CounterCase{0, false, 5, true, "0"}, CounterCase{0, true, 0, false, ""},
                    CounterCase{-3, true, 1, false, ""}, CounterCase{5, true, 5, false, ""},
                    CounterCase{6, true, 5, true, "6"}, CounterCase{1, false, 1, true, "1"}),
    [](const auto& info) {
      const CounterCase& c = info.param;
      return test_support::CaseName(info.index, std::to_string(c.count) + (c.hideCount ? " hidden up to " : " shown ") +
                                                    std::to_string(c.hideCountLimit));
    });

TEST_F(ItemViewTest, AViewWithoutACounterIgnoresEveryCounterCall) {
  ItemView* view = Make(templates::ItemView);
  // A template may come without a counter. SetCounter, SetCounterTextColor and Init must then skip
  // it, and Init must also accept a null icon.
  view->counterTextView = nullptr;
  view->SetCounter(4, false, 0);
  view->SetCounterTextColor(engine::Color::Black());
  view->Init(nullptr, 3, true, 1);
  EXPECT_EQ(view->Sprite(), nullptr);
}

TEST_F(ItemViewTest, InitShowsTheIconAndTheCount) {
  ItemView* view = Make(templates::ItemView);
  auto icon = engine::Resources::LoadSprite("Sprites/life");
  ASSERT_NE(icon, nullptr);
  // 4 is above the limit of 1, so the counter stays visible even though hiding is asked for.
  view->Init(icon, 4, true, 1);
  EXPECT_EQ(view->Sprite(), icon);
  EXPECT_TRUE(CounterShown(*view));
  EXPECT_EQ(CounterText(*view), "4");
  view->SetCounterTextColor(engine::Color::Black());
  EXPECT_EQ(view->counterTextView->TextColor(), engine::Color::Black());
}

struct TextCase {
  std::string_view path;
  int32_t count;
  std::string text;
};

class ItemViewCounterText : public ItemViewTest, public testing::WithParamInterface<TextCase> {};

// The calls go through a plain ItemView pointer, so the different texts come from the view class
// that the template creates.
TEST_P(ItemViewCounterText, FollowsTheViewKind) {
  ItemView* view = Make(GetParam().path);
  view->SetCounter(GetParam().count, false, 0);
  EXPECT_EQ(CounterText(*view), GetParam().text);
}

// The crystal form shortens: 12345 drops its remainder and reads "12K", 9999 is still written in
// full, and 2500000 keeps one decimal as "2.5M". The plain view prints 12345 unchanged, and the
// plus form keeps its sign even for 0.
INSTANTIATE_TEST_SUITE_P(Table, ItemViewCounterText,
                         testing::Values(TextCase{templates::PlusItemView, 3, "+3"},
                                         TextCase{templates::PlusItemView, 0, "+0"},
                                         TextCase{templates::CrystalItemView, 12'345, "12K"},
                                         TextCase{templates::CrystalItemView, 9'999, "9999"},
                                         TextCase{templates::CrystalItemView, 2'500'000, "2.5M"},
                                         TextCase{templates::ItemView, 12'345, "12345"}),
                         [](const auto& info) {
                           std::string path(info.param.path);
                           // Takes the part after the last slash. Without a slash, rfind gives
                           // npos, npos + 1 wraps to 0, and the whole path is used.
                           return test_support::CaseName(info.index, path.substr(path.rfind('/') + 1) + " " +
                                                                         std::to_string(info.param.count));
                         });

// Needs no scene or fixture, since PrepareCounterText is static and works from the number and the
// anchor alone.
TEST(CrystalItemViewText, PadsByTheAlignmentGiven) {
  EXPECT_EQ(shop_views::CrystalItemView::PrepareCounterText(12'345, engine::TextAnchor::MiddleLeft), "12K");
  // Short texts are filled to three characters with blanks on the side the anchor names: after the
  // digit for MiddleRight, before it for MiddleLeft. MiddleCenter adds none, and "12K" above
  // already has three.
  EXPECT_EQ(shop_views::CrystalItemView::PrepareCounterText(5, engine::TextAnchor::MiddleRight), "5  ");
  EXPECT_EQ(shop_views::CrystalItemView::PrepareCounterText(5, engine::TextAnchor::MiddleLeft), "  5");
  EXPECT_EQ(shop_views::CrystalItemView::PrepareCounterText(5, engine::TextAnchor::MiddleCenter), "5");
}

// ---- the factory

struct KindCase {
  ItemType type;
  std::optional<std::string> subtype;
  std::string_view expectedTemplate;
};

class FactoryKinds : public ItemViewTest, public testing::WithParamInterface<KindCase> {};

TEST_P(FactoryKinds, PickTheTemplateAndTheStoresIcon) {
  const KindCase& c = GetParam();
  ItemViewFactory factory = Factory();
  EXPECT_EQ(factory.TemplateFor(c.type), c.expectedTemplate);
  const Item item(c.type, c.subtype, 3);
  ItemView* view = factory.GenerateItemView(&CanvasRoot(), item);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Transform()->Parent(), &CanvasRoot());
  // The new object carries the last part of its template's path as its name, with nothing
  // appended.
  const std::string name(c.expectedTemplate.substr(c.expectedTemplate.rfind('/') + 1));
  EXPECT_EQ(view->SceneObject()->Name(), name);
  // Looked up in the player's store, so this checks that view and store agree. That there is a
  // sprite at all is checked by EveryDrawnKindHasAnIconOnScreen for its own list of items.
  const SpriteRef icon = ItemViewUtils::GetItemSprite(*player, item);
  EXPECT_EQ(view->Sprite(), ItemViewUtils::ScreenSprite(icon));
  // The count of 3 is high enough to be displayed; one or less is covered by
  // ACountOfOneOrLessShowsNoCounter.
  EXPECT_TRUE(CounterShown(*view));
  EXPECT_EQ(CounterText(*view), "3");
}

// Moves packs share one template, and boosts, tools and super bundles another; the remaining kinds
// listed here use the plain one.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FactoryKinds,
    testing::Values(KindCase{ItemType::Crystal, std::nullopt, templates::ItemView},
                    KindCase{ItemType::Life, std::nullopt, templates::ItemView},
                    KindCase{ItemType::LifeSlot, std::nullopt, templates::ItemView},
                    KindCase{ItemType::Star, std::nullopt, templates::ItemView},
                    KindCase{ItemType::Resource, "Timber", templates::ItemView},
                    KindCase{ItemType::MovesPack_5, std::nullopt, templates::MovesPackItemView},
                    KindCase{ItemType::MovesPack_10, std::nullopt, templates::MovesPackItemView},
                    KindCase{ItemType::MovesPack_20, std::nullopt, templates::MovesPackItemView},
                    KindCase{ItemType::MovesPack_50, std::nullopt, templates::MovesPackItemView},
                    KindCase{ItemType::Boost, "AddMoves", templates::BoosterItemView},
                    KindCase{ItemType::Tool, "Collect", templates::BoosterItemView},
                    KindCase{ItemType::SuperBundle, "ScotchXFirework", templates::BoosterItemView}),
    [](const auto& info) {
      return test_support::CaseName(info.index, framework::EnumToString(info.param.type) + " " +
                                                    info.param.subtype.value_or(""));
    });

TEST_F(ItemViewTest, EveryDrawnKindHasAnIconOnScreen) {
  ItemViewFactory factory = Factory();
  for (const Item& item : {Item(ItemType::Crystal, std::nullopt, 1), Item(ItemType::Life, std::nullopt, 1),
                           Item(ItemType::Star, std::nullopt, 1), Item(ItemType::MovesPack_5, std::nullopt, 1),
                           Item(ItemType::Boost, "GetResources", 1), Item(ItemType::Tool, "Net", 1),
                           Item(ItemType::SuperBundle, "RailsXPropeller", 1), Item(ItemType::Resource, "Gold", 1),
                           // The pet's things come out of chests and level rewards too.
                           Item(ItemType::PetHeal, std::nullopt, 1), Item(ItemType::PetSkin, "Artist", 1),
                           Item(ItemType::RoomObjectSlotUnlock, "Room1Bed", 1),
                           Item(ItemType::RoomObject, "PlainBed", 1)}) {
    ItemView* view = factory.GenerateItemView(&CanvasRoot(), item);
    EXPECT_NE(view->Sprite(), nullptr) << item.ToString();
  }
}

TEST_F(ItemViewTest, ACountOfOneOrLessShowsNoCounter) {
  ItemViewFactory factory = Factory();
  // The factory asks for hiding up to a limit of one, so both 1 and 0 leave the icon without a
  // number.
  EXPECT_FALSE(CounterShown(*factory.GenerateItemView(&CanvasRoot(), Item(ItemType::Crystal, std::nullopt, 1))));
  EXPECT_FALSE(CounterShown(*factory.GenerateItemView(&CanvasRoot(), Item(ItemType::Crystal, std::nullopt, 0))));
}

TEST_F(ItemViewTest, AMovesPackShowsItsMovesAndTheUpperCasedLabel) {
  ItemViewFactory factory = Factory();
  // The cast succeeds only if the moves-pack template was chosen, since its view class comes from
  // the template.
  auto* view = dynamic_cast<shop_views::MovesPackView*>(
      factory.GenerateItemView(&CanvasRoot(), Item(ItemType::MovesPack_20, std::nullopt, 1)));
  ASSERT_NE(view, nullptr);
  // The expected number of moves is read from the item's effect data and not from the enum's name,
  // so a change in that data does not break the test.
  const auto data = player->GetItemManager(ItemType::MovesPack_20).GetItemEffectData(ItemType::MovesPack_20);
  // Both levels can be empty, and Data is dereferenced on the next line.
  ASSERT_TRUE(data && data->Data);
  EXPECT_EQ(view->movesCountTextView->Text(), std::to_string(*data->Data));
  const std::string label = LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::L_MOVES, false);
  EXPECT_EQ(view->movesTextView->Text(), ItemViewUtils::ToUpper(label));
  // Makes sure that the label was not upper case to begin with; otherwise the check above would
  // pass without any conversion.
  EXPECT_NE(view->movesTextView->Text(), label);
}

TEST_F(ItemViewTest, FactoryFailsClearlyWithoutWhatItNeeds) {
  // A default-constructed factory has none of the player, templates or language manager that
  // Factory() passes in.
  ItemViewFactory empty;
  EXPECT_THROW(empty.GenerateItemView(&CanvasRoot(), Item(ItemType::Crystal, std::nullopt, 2)), std::logic_error);
  ItemViewFactory factory = Factory();
  // The factory is otherwise complete, so the exception comes from the template path that cannot
  // be found.
  factory.itemViewTemplate = "Prefabs/ItemViews/NoSuchView";
  EXPECT_THROW(factory.GenerateItemView(&CanvasRoot(), Item(ItemType::Crystal, std::nullopt, 2)), std::logic_error);
  // For this cast value the test accepts any std::exception, so the exact class is not fixed as it
  // is in the two cases above.
  EXPECT_THROW(Factory().GenerateItemView(&CanvasRoot(), Item(static_cast<ItemType>(99), std::nullopt, 2)),
               std::exception);
}

// ---- the helpers

TEST_F(ItemViewTest, SpriteStatesComeFromTheStoreOfTheKindOrOfTheSubtype) {
  const Item boost(ItemType::Boost, "Dynamite", 1);
  const SpriteState byItem = ItemViewUtils::GetItemSpriteState(*player, boost);
  const SpriteState bySubtype = ItemViewUtils::GetItemSpriteState(*player, boost.DefineSubtype());
  // Must come first: two missing sprites would also compare equal.
  ASSERT_NE(byItem.Normal, nullptr);
  EXPECT_EQ(byItem.Normal, bySubtype.Normal);
  EXPECT_EQ(ItemViewUtils::GetItemSprite(player->GetItemManager(ItemType::Boost), boost.DefineSubtype()), byItem.Normal);
  // Neither a null reference nor a name without a sprite is an error; both give null, and a view
  // can take that as no icon.
  EXPECT_EQ(ItemViewUtils::ScreenSprite(nullptr), nullptr);
  EXPECT_EQ(ItemViewUtils::ScreenSprite(std::make_shared<const ItemSprite>(ItemSprite{"no_such_sprite"})), nullptr);
}

TEST(ItemViewUtilsText, UpperCasesLatinAccentsAndCyrillic) {
  EXPECT_EQ(ItemViewUtils::ToUpper("moves"), "MOVES");
  EXPECT_EQ(ItemViewUtils::ToUpper("coups élevés à ça œ"), "COUPS ÉLEVÉS À ÇA Œ");
  // In Unicode ё lies outside the run from а to я, so it needs its own mapping beside the one for
  // the other letters.
  EXPECT_EQ(ItemViewUtils::ToUpper("ходы ёж"), "ХОДЫ ЁЖ");
  // × and ÷ sit among the accented Latin letters, 0x20 apart just like a letter and its capital. A
  // blanket shift of that range would turn ÷ into ×.
  EXPECT_EQ(ItemViewUtils::ToUpper("42 ×÷"), "42 ×÷");
  // 0xff is never valid UTF-8: it must pass through unchanged while its neighbours are still
  // converted. The literal is split because "\xffb" would be read as one longer hex escape.
  EXPECT_EQ(ItemViewUtils::ToUpper(std::string("a\xff" "b", 3)), std::string("A\xff" "B", 3));
}

// ---- the zonal resource display

TEST_F(ItemViewTest, ZonalShapeShowsTheCountOnThePlateOfItsAvailability) {
  auto* zonal = Make<shop_views::ZonalShapeView>(templates::ZonalShapeView);
  const SpriteState state = ItemViewUtils::GetItemSpriteState(*player, Item(ItemType::Resource, "Gold", 1));
  // The last argument picks the plate and the text colour, apart from the count.
  zonal->Init(state, 4, true);
  ItemView& shape = *zonal->shapeItemView;
  EXPECT_EQ(shape.Sprite(), ItemViewUtils::ScreenSprite(state.Normal));
  EXPECT_TRUE(CounterShown(shape));
  EXPECT_EQ(CounterText(shape), "4");
  EXPECT_EQ(zonal->counterImageView->Sprite(), zonal->counterOnSprite);
  EXPECT_EQ(shape.counterTextView->TextColor(), zonal->counterOnTextColor);
  // A count of 0 hides the number but not the shape, and the colour is still set on the hidden
  // text.
  zonal->Init(state, 0, false);
  EXPECT_FALSE(CounterShown(shape));
  EXPECT_TRUE(shape.SceneObject()->ActiveSelf());
  EXPECT_EQ(zonal->counterImageView->Sprite(), zonal->counterOffSprite);
  EXPECT_EQ(shape.counterTextView->TextColor(), zonal->counterOffTextColor);
  // Blank hides the shape and leaves the empty plate in place.
  zonal->InitBlank();
  EXPECT_FALSE(shape.SceneObject()->ActiveSelf());
  EXPECT_TRUE(zonal->counterImageView->SceneObject()->ActiveSelf());
}

// ---- the picture

class ItemViewShots : public ItemViewTest, public testing::WithParamInterface<LanguageISOCode> {};

TEST_P(ItemViewShots, ARowOfEveryKind) {
  // Set before the views are made, because the moves packs take their label from the language
  // manager.
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  ItemViewFactory factory = Factory();
  const std::vector<Item> items = {Item(ItemType::Crystal, std::nullopt, 250),  Item(ItemType::Life, std::nullopt, 5),
                                   Item(ItemType::LifeSlot, std::nullopt, 1),   Item(ItemType::Star, std::nullopt, 12),
                                   Item(ItemType::MovesPack_5, std::nullopt, 1), Item(ItemType::MovesPack_20, std::nullopt, 2),
                                   Item(ItemType::Boost, "GetResources", 3),    Item(ItemType::Boost, "AddMoves", 1),
                                   Item(ItemType::Boost, "Dynamite", 2),        Item(ItemType::Tool, "Collect", 4),
                                   Item(ItemType::Tool, "MagicWand", 1),        Item(ItemType::SuperBundle, "ScotchXFirework", 2),
                                   Item(ItemType::Resource, "Timber", 30),      Item(ItemType::Resource, "Gold", 7)};
  for (std::size_t i = 0; i < items.size(); ++i) {
    ItemView* view = factory.GenerateItemView(&CanvasRoot(), items[i]);
    // Four columns 120 apart and rows 115 apart, counted down from the top: item 5 lands in column
    // 1, row 1, at x = 180 and y = kHeight - 175. The 14 items leave the last two columns of the
    // fourth row free.
    PlaceAt(*view->SceneObject(), 60.0f + 120.0f * static_cast<float>(i % 4), kHeight - 60.0f - 115.0f * static_cast<float>(i / 4));
  }
  auto* zonal = Make<shop_views::ZonalShapeView>(templates::ZonalShapeView);
  // A count of 9 with the unavailable plate, a pairing that the zonal test above does not cover.
  zonal->Init(ItemViewUtils::GetItemSpriteState(*player, Item(ItemType::Resource, "Stone", 1)), 9, false);
  PlaceAt(*zonal->SceneObject(), 300, 75);
  auto* plus = Make(templates::PlusItemView);
  // Hiding is off, so the plus form shows "+50".
  plus->Init(ItemViewUtils::ScreenSprite(ItemViewUtils::GetItemSprite(*player, Item(ItemType::Crystal, std::nullopt, 1))),
             50, false, 0);
  PlaceAt(*plus->SceneObject(), 410, 75);
  Frames(2);
  Shot("item_views_" + framework::EnumToString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Languages, ItemViewShots, testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
