// Item widgets: counters, the plus counter, availability and allowability,
// enabling, pointer and click reports reaching the observer (through real
// taps), the inert widget, the bundle of a subtype, copying another widget,
// the reset, the moves-pack widget and the view-less bubble; and a picture
// of the widgets (GAME_TEST_SHOTS=DIR: item_widgets_<lang>).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopViewsTestSupport.h"
#include "framework/utilities/Enum.h"
#include "shop/views/ItemWidget.h"
#include "shop/views/ItemWidgetTemplates.h"

namespace {

using namespace shop_views;
namespace templates = ItemWidgetTemplates;

// Records every report, by name, with the widget it came from.
template <typename R>
class RecordingObserver : public ItemWidgetObserver<R> {
 public:
  // Each report goes through Add with a short name, so a test can compare a whole tap with one
  // list of strings. The four names stay distinct, which lets "click" on the icon be told from
  // "counter" on the counter.
  void OnPointerDownItemWidget(R& w) override { Add("down", w); }
  void OnPointerUpItemWidget(R& w) override { Add("up", w); }
  void OnClickItemWidget(R& w) override { Add("click", w); }
  void OnClickItemWidgetCounter(R& w) override { Add("counter", w); }
  // The two vectors grow together: calls[i] came from widgets[i]. Clearing one alone breaks that
  // pairing; after three reports and calls.clear(), the next report is calls[0] but widgets[3].
  // The widget pointers are borrowed, so they hold only while the scene keeps the widgets.
  std::vector<std::string> calls;
  std::vector<R*> widgets;

 private:
  void Add(const char* name, R& w) {
    calls.emplace_back(name);
    widgets.push_back(&w);
  }
};

class ItemWidgetTest : public shopviews_test::ShopViewsTest {
 protected:
  // The widget becomes a child of the canvas root. The default place (240, 240) is also the point
  // the tests tap, so a test that moves its widget must move its taps too.
  template <typename W = ItemWidget>
  W* Make(std::string_view path, float x = 240, float y = 240) {
    auto* widget = framework::ViewTemplates::Instantiate<W>(path, &CanvasRoot());
    EXPECT_NE(widget, nullptr) << path;
    PlaceAt(*widget->SceneObject(), x, y);
    return widget;
  }
  // An item widget of the kind, ready for taps.
  ItemWidget* Ready(ItemType type, float x = 240, float y = 240) {
    // The steps run as make, attach the observer, then change, and the widget comes back with both
    // flags on. A test about switching off can therefore begin with false and see a real change.
    ItemWidget* widget = Make(templates::ItemWidget, x, y);
    widget->Init(&observer);
    // The two flags are interactable, then enabled. The bubble test below shows the order: it
    // passes false, true and reads Interactable() as false and Enabled() as true.
    widget->Change(type, ScreenState(type), "1", true, true);
    // Tests may tap as soon as this returns, since one frame has already run on the new widget.
    // Tests that build a widget with Make run that frame themselves before tapping.
    Frames(1);
    return widget;
  }
  // Reads the view's own flag and ignores its parents. A view inside a hidden widget can still
  // count as active here, which is why the allowability test asks ActiveInHierarchy instead.
  static bool Active(const framework::View* view) { return view->SceneObject()->ActiveSelf(); }

  // Typed for ItemWidget, yet the crystal, plus-counter and moves-pack widgets accept it as well.
  // BoostWidget reports as its own type and needs an observer of that type. Every test gets a
  // fresh fixture, so the record starts empty.
  RecordingObserver<ItemWidget> observer;
};

// ---- counters

struct CountCase {
  // A view, not a copy: the path it refers to must live until the cases run, as the template
  // constants do.
  std::string_view path;
  int32_t count;
  std::string text;
};

class WidgetCounter : public ItemWidgetTest, public testing::WithParamInterface<CountCase> {};

// Make hands back an ItemWidget pointer for every path, so differences in the text come from what
// the template instantiates, not from the type the test holds.
TEST_P(WidgetCounter, ShowsTheCountAsTheWidgetWritesIt) {
  auto* widget = Make(GetParam().path);
  widget->Init(&observer);
  // The item type is the same in all rows, which rules it out as the cause of a different text.
  widget->Change(ItemType::Crystal, ScreenState(ItemType::Crystal));
  widget->ShowCount(GetParam().count);
  EXPECT_EQ(widget->CounterText(), GetParam().text);
  // The text is checked on the widget and again on the counter's view, so a stored string that did
  // not reach the view would fail.
  EXPECT_EQ(widget->counterTextButtonView->Text(), GetParam().text);
}

// The same 12,345 reads "12345" on the item widget and "12K" on the crystal widget, which still
// writes 9,999 in full and turns 2,500,000 into "2.5M". The plus counter writes 3 as "3" but
// leaves 0 empty, since its sprite tells that case.
INSTANTIATE_TEST_SUITE_P(Table, WidgetCounter,
                         testing::Values(CountCase{templates::ItemWidget, 0, "0"}, CountCase{templates::ItemWidget, 7, "7"},
                                         CountCase{templates::ItemWidget, 12'345, "12345"},
                                         CountCase{templates::CrystalWidget, 9'999, "9999"},
                                         CountCase{templates::CrystalWidget, 12'345, "12K"},
                                         CountCase{templates::CrystalWidget, 2'500'000, "2.5M"},
                                         CountCase{templates::PlusCounterItemWidget, 3, "3"},
                                         CountCase{templates::PlusCounterItemWidget, 0, ""}),
                         [](const auto& info) {
                           std::string path(info.param.path);
                           // Takes the part after the last slash. Without a slash rfind gives
                           // npos, and npos + 1 wraps to 0, so the whole path is used. The count
                           // is added because several rows share a template and gtest needs
                           // distinct names.
                           return test_support::CaseName(info.index, path.substr(path.rfind('/') + 1) + " " +
                                                                         std::to_string(info.param.count));
                         });

TEST_F(ItemWidgetTest, PlusCounterShowsThePlusOnlyWhileNoneIsHeld) {
  // Made as its own class because the test reads the plus and normal sprite states declared there.
  // Going from 0 to 3 shows that the plus is taken away again, not just put up.
  auto* widget = Make<PlusCounterItemWidget>(templates::PlusCounterItemWidget);
  widget->Init(&observer);
  widget->ShowCount(0);
  EXPECT_EQ(widget->counterTextButtonView->SpriteState().Normal, widget->counterButtonPlusSpriteState.Normal);
  EXPECT_EQ(widget->counterTextButtonView->Sprite(), widget->counterButtonPlusSpriteState.Normal);
  EXPECT_EQ(widget->CounterText(), "");
  widget->ShowCount(3);
  EXPECT_EQ(widget->counterTextButtonView->Sprite(), widget->counterButtonNormalSpriteState.Normal);
  EXPECT_EQ(widget->CounterText(), "3");
}

// ---- availability, allowability, enabling

TEST_F(ItemWidgetTest, AnAvailableItemCanBeTappedAndOneThatIsNotShowsItsOverlay) {
  ItemWidget* widget = Ready(ItemType::Life);
  // Stops the test here if the template has no overlay, as Active would otherwise follow a null
  // pointer.
  ASSERT_NE(widget->overlapButtonView, nullptr);
  widget->ShowAvailability(false);
  EXPECT_FALSE(widget->Interactable());
  EXPECT_TRUE(Active(widget->overlapButtonView));
  EXPECT_FALSE(widget->Enabled());
  widget->ShowAvailability(true);
  EXPECT_TRUE(widget->Interactable());
  EXPECT_FALSE(Active(widget->overlapButtonView));
  EXPECT_TRUE(widget->Enabled());
}

TEST_F(ItemWidgetTest, AvailabilityWithoutAnOverlayChangesOnlyTheIconsFlags) {
  auto* widget = Make<CrystalWidget>(templates::CrystalWidget);
  // Fixes the premise of the test: this template has no overlay, so ShowAvailability has to work
  // with a null one. The counter is then checked to stay visible while both icon flags drop.
  ASSERT_EQ(widget->overlapButtonView, nullptr);
  widget->Init(&observer);
  widget->ShowAvailability(false);
  EXPECT_FALSE(widget->Interactable());
  EXPECT_FALSE(widget->Enabled());
  EXPECT_TRUE(Active(widget->counterTextButtonView));
  widget->ShowAvailability(true);
  EXPECT_TRUE(widget->Interactable());
  EXPECT_TRUE(widget->Enabled());
}

TEST_F(ItemWidgetTest, BoostAndToolWidgetsFollowTheSameAvailability) {
  auto* boost = Make<BoostWidget>(templates::BoostWidget);
  auto* tool = Make<ToolWidget>(templates::ToolWidget);
  // False comes first, so the second pass proves that true undoes it. Neither widget was given an
  // observer through Init, so availability must not depend on one.
  for (bool available : {false, true}) {
    boost->ShowAvailability(available);
    tool->ShowAvailability(available);
    EXPECT_EQ(boost->Enabled(), available);
    EXPECT_EQ(boost->Interactable(), available);
    EXPECT_EQ(Active(boost->overlapButtonView), !available);
    EXPECT_EQ(tool->Enabled(), available);
    EXPECT_EQ(Active(tool->overlapButtonView), !available);
  }
}

TEST_F(ItemWidgetTest, AllowabilityActivatesTheWholeWidgetAndKeepsItsState) {
  ItemWidget* widget = Ready(ItemType::Life);
  widget->ShowCount(4);
  widget->ShowAvailability(false);
  widget->ShowAllowability(false);
  // Both checks go through the hierarchy: switching off the widget's object hides the counter
  // below it without the counter being touched.
  EXPECT_FALSE(widget->SceneObject()->ActiveInHierarchy());
  EXPECT_FALSE(widget->counterTextButtonView->SceneObject()->ActiveInHierarchy());
  widget->ShowAllowability(true);
  EXPECT_TRUE(widget->SceneObject()->ActiveInHierarchy());
  // The count and the unavailable state were set before hiding. Showing the widget again must
  // bring back "4" and the overlay, and must not make the item available.
  EXPECT_EQ(widget->CounterText(), "4");
  EXPECT_FALSE(widget->Interactable());
  EXPECT_TRUE(Active(widget->overlapButtonView));
}

TEST_F(ItemWidgetTest, SetEnabledSwitchesTheThreeButtonsTogether) {
  ItemWidget* widget = Ready(ItemType::Life);
  widget->SetEnabled(false);
  EXPECT_FALSE(widget->Enabled());
  EXPECT_FALSE(widget->counterTextButtonView->Enabled());
  EXPECT_FALSE(widget->overlapButtonView->Enabled());
  widget->SetEnabled(true);
  EXPECT_TRUE(widget->Enabled());
  EXPECT_TRUE(widget->counterTextButtonView->Enabled());
  EXPECT_TRUE(widget->overlapButtonView->Enabled());
}

// ---- reports

TEST_F(ItemWidgetTest, TapsOnAnAvailableWidgetReachTheObserver) {
  ItemWidget* widget = Ready(ItemType::Life);
  widget->ShowAvailability(true);
  Tap(240, 240);
  // One tap yields exactly three reports, in this order. Code that acts on release therefore runs
  // before code that acts on the click.
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"down", "up", "click"}));
  for (ItemWidget* reported : observer.widgets) EXPECT_EQ(reported, widget);
  observer.calls.clear();
  // The counter sits on the lower right corner.
  Tap(240 + 55 - 18, 240 - 55 + 14);
  // The tap lands at (277, 199): 240 + 55 - 18 across and 240 - 55 + 14 up, with y growing
  // upwards. The counter sends its single report and no down or up of the icon.
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"counter"}));
}

TEST_F(ItemWidgetTest, AnUnavailableWidgetReportsNothingFromItsIcon) {
  ItemWidget* widget = Ready(ItemType::Life);
  widget->ShowAvailability(false);
  Tap(240, 240);
  // The press and release are withheld too, not just the click.
  EXPECT_TRUE(observer.calls.empty());
  widget->ShowAvailability(true);
  Tap(240, 240);
  // The same point now gives down, up and click, so the silence before came from availability and
  // not from a tap that missed.
  EXPECT_EQ(observer.calls.size(), 3u);
}

TEST_F(ItemWidgetTest, AWidgetWithoutAnObserverIsInert) {
  ItemWidget* widget = Make(templates::ItemWidget);
  // A null observer is a valid argument: it disables the icon and the counter, so the tap below
  // finds nothing to press.
  widget->Init(nullptr);
  EXPECT_FALSE(widget->Enabled());
  EXPECT_FALSE(widget->counterTextButtonView->Enabled());
  EXPECT_EQ(widget->Observer(), nullptr);
  Frames(1);
  Tap(240, 240);
  widget->OnClickItemWidget();  // a report that still arrives is dropped
  // These direct calls bypass the disabled buttons and reach the reporting code with a null
  // observer. Reaching the end without a crash is the result being tested.
  widget->OnPointerDown();
  SUCCEED();
}

TEST_F(ItemWidgetTest, EveryWidgetClassReportsItself) {
  auto* boost = Make<BoostWidget>(templates::BoostWidget);
  // A separate observer is needed because the reports carry a BoostWidget reference, not an
  // ItemWidget one.
  RecordingObserver<BoostWidget> boostObserver;
  boost->Init(&boostObserver);
  boost->Change(BoostsManager::BoostType::Dynamite, ScreenState(BoostsManager::BoostType::Dynamite), "2", true, true);
  Frames(1);
  Tap(240, 240);
  EXPECT_EQ(boostObserver.calls, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(boostObserver.widgets.front(), boost);
  EXPECT_EQ(boost->ThisRef(), boost);
}

// ---- changing the subtype

struct BundleCase {
  ItemSubtype subtype;
  ShopItemBundleType bundle;
};

class WidgetBundle : public ItemWidgetTest, public testing::WithParamInterface<BundleCase> {};

TEST_P(WidgetBundle, IsTheShopsDefaultBundleOfTheSubtype) {
  // The alternative held by the row picks the widget class: item types go to ItemWidget, boosts to
  // BoostWidget.
  if (const auto* type = std::get_if<ItemType>(&GetParam().subtype)) {
    ItemWidget* widget = Make(templates::ItemWidget);
    widget->Change(*type);
    EXPECT_EQ(widget->ShopItemBundleType(), GetParam().bundle);
    EXPECT_EQ(widget->Type(), *type);
  } else {
    auto* widget = Make<BoostWidget>(templates::BoostWidget);
    // std::get throws if the row holds some other alternative, so a row for a further kind of
    // subtype needs its own branch.
    widget->Change(std::get<BoostsManager::BoostType>(GetParam().subtype));
    EXPECT_EQ(widget->ShopItemBundleType(), GetParam().bundle);
  }
}

// Crystal and Star have no bundle of their own and give Undefined. A boost gives its bundle ending
// in 1: AddMoves becomes boost_add_moves_1.
INSTANTIATE_TEST_SUITE_P(Table, WidgetBundle,
                         testing::Values(BundleCase{ItemType::Life, ShopItemBundleType::life},
                                         BundleCase{ItemType::LifeSlot, ShopItemBundleType::life_slot},
                                         BundleCase{ItemType::MovesPack_5, ShopItemBundleType::moves_pack_first},
                                         BundleCase{ItemType::Crystal, ShopItemBundleType::Undefined},
                                         BundleCase{ItemType::Star, ShopItemBundleType::Undefined},
                                         BundleCase{BoostsManager::BoostType::AddMoves, ShopItemBundleType::boost_add_moves_1},
                                         BundleCase{BoostsManager::BoostType::Dynamite, ShopItemBundleType::boost_dynamite_1}),
                         [](const auto& info) {
                           // Undefined occurs twice in the table, so the index has to keep those
                           // two names apart.
                           return test_support::CaseName(info.index, framework::EnumToString(info.param.bundle));
                         });

TEST_F(ItemWidgetTest, ChangeFromAnotherCopiesItsValuesAndRecomputesTheBundle) {
  ItemWidgetBubble<ItemType> bubble;
  bubble.Change(ItemType::Life, ScreenState(ItemType::Life), "5", false, true);
  EXPECT_EQ(bubble.ShopItemBundleType(), ShopItemBundleType::Undefined) << "a bubble never looks the bundle up";
  ItemWidget* widget = Make(templates::ItemWidget);
  // Type, sprites, counter text and both flags come from the bubble, but the bundle does not: the
  // bubble holds Undefined and the widget ends with life, looked up from the copied type.
  widget->Change(bubble);
  EXPECT_EQ(widget->Type(), ItemType::Life);
  EXPECT_EQ(widget->SpriteState().Normal, bubble.SpriteState().Normal);
  EXPECT_EQ(widget->buttonView->Sprite(), bubble.SpriteState().Normal);
  EXPECT_EQ(widget->CounterText(), "5");
  EXPECT_FALSE(widget->Interactable());
  EXPECT_TRUE(widget->Enabled());
  EXPECT_EQ(widget->ShopItemBundleType(), ShopItemBundleType::life);

  ItemWidgetBubble<ItemType> copy;
  // grand_pack differs from the bubble's default, Undefined, and from the widget's life. If Change
  // copied or cleared the bundle, the last check would show it.
  copy.shopItemBundleType = ShopItemBundleType::grand_pack;
  copy.Change(*widget);
  EXPECT_EQ(copy.Type(), ItemType::Life);
  EXPECT_EQ(copy.CounterText(), "5");
  EXPECT_FALSE(copy.Interactable());
  EXPECT_EQ(copy.ShopItemBundleType(), ShopItemBundleType::grand_pack);
}

TEST_F(ItemWidgetTest, BubbleWaitsOneFrameBeforeActivation) {
  auto* host = engine::GameObject::Create("host")->AddComponent<shopviews_test::Host>();
  bool done = false;
  // The flag is a parameter, not a capture: the closure is a temporary that dies after this
  // statement, and a coroutine resumed later could no longer read its captures. The reference
  // stays valid because done outlives the routine.
  host->StartRoutine([](bool& flag) -> engine::Routine {
    co_await ItemWidgetBubble<ItemType>::WaitBeforeActivation();
    flag = true;
  }(done));
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

// ---- reset, moves packs

TEST_F(ItemWidgetTest, ResetShowsTheCounterAndHidesTheEffects) {
  ItemWidget* widget = Ready(ItemType::Life);
  ASSERT_EQ(widget->effectViews.size(), 1u);
  // The effect is shown and the counter hidden first, the reverse of the reset state, so both
  // checks after ResetInternals see a change.
  widget->effectViews.front()->Show();
  widget->HideCounterTextButton();
  widget->ResetInternals();
  EXPECT_TRUE(Active(widget->counterTextButtonView));
  EXPECT_FALSE(Active(widget->effectViews.front()));
}

TEST_F(ItemWidgetTest, MovesPackWidgetShowsItsMovesAndTheUpperCasedLabel) {
  auto* widget = Make<MovesPackWidget>(templates::MovesPackWidget);
  widget->Init(&observer);
  widget->Change(ItemType::MovesPack_10, ScreenState(ItemType::MovesPack_10));
  widget->ChangeItemEffectData(ItemEffectData{ItemType::MovesPack_10, 10});
  widget->ChangeLanguageData(LanguageManager::GetInstance());
  EXPECT_EQ(widget->movesCountTextView->Text(), "10");
  // The expected label is built from the current language's text, so the check does not depend on
  // which language is set.
  EXPECT_EQ(widget->movesTextView->Text(),
            ItemViewUtils::ToUpper(LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::L_MOVES, false)));
}

// ---- the picture

class ItemWidgetShots : public ItemWidgetTest, public testing::WithParamInterface<LanguageISOCode> {};

TEST_P(ItemWidgetShots, EveryWidgetKind) {
  // Set before any widget is built, because the moves label takes its text from the language
  // manager when ChangeLanguageData runs.
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  ItemWidget* life = Ready(ItemType::Life, 80, 400);
  life->ShowCount(5);
  ItemWidget* lifeOff = Ready(ItemType::Life, 240, 400);
  lifeOff->ShowCount(0);
  lifeOff->ShowAvailability(false);
  auto* crystal = Make<CrystalWidget>(templates::CrystalWidget, 400, 400);
  crystal->Change(ItemType::Crystal, ScreenState(ItemType::Crystal));
  crystal->ShowCount(12'345);
  auto* plus = Make<PlusCounterItemWidget>(templates::PlusCounterItemWidget, 80, 240);
  plus->Change(ItemType::LifeSlot, ScreenState(ItemType::LifeSlot));
  // Zero is chosen here so that the picture shows the plus; the crystal count above is large
  // enough to show the short form "12K".
  plus->ShowCount(0);
  auto* moves = Make<MovesPackWidget>(templates::MovesPackWidget, 240, 240);
  moves->Change(ItemType::MovesPack_5, ScreenState(ItemType::MovesPack_5));
  moves->ChangeItemEffectData(ItemEffectData{ItemType::MovesPack_5, 5});
  moves->ChangeLanguageData(LanguageManager::GetInstance());
  moves->ShowCount(2);
  auto* boost = Make<BoostWidget>(templates::BoostWidget, 400, 240);
  boost->Change(BoostsManager::BoostType::GetResources, ScreenState(BoostsManager::BoostType::GetResources));
  boost->ShowCount(3);
  boost->effectViews.front()->Show();
  auto* tool = Make<ToolWidget>(templates::ToolWidget, 160, 80);
  tool->Change(ToolsManager::ToolType::Feather, ScreenState(ToolsManager::ToolType::Feather));
  tool->ShowCount(1);
  auto* toolOff = Make<ToolWidget>(templates::ToolWidget, 320, 80);
  toolOff->Change(ToolsManager::ToolType::Net, ScreenState(ToolsManager::ToolType::Net));
  toolOff->ShowCount(0);
  toolOff->ShowAvailability(false);
  Frames(2);
  // Each language writes its own picture, such as item_widgets_fr, so the runs do not overwrite
  // each other.
  Shot("item_widgets_" + framework::EnumToString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Languages, ItemWidgetShots,
                         testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
