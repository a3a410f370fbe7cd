// The inventory screen on a drawn portrait screen over the real player: its
// tabs, the house cards of the Collections tab and the moves-pack and boost
// cards of the Others tab following the player's stores.

#include "DrawnShopSupport.h"
#include "content/LevelData.h"
#include "engine/Templates.h"
#include "engine/ui/Widgets.h"
#include "items/Inventory.h"
#include "shop/inventory/InventoryView.h"
#include "tests/support/TextFitSupport.h"

namespace shop_test {
namespace {

using Tab = InventoryTabType;
using B = BoostsManager::BoostType;

// Keeps the reported house widgets in tap order and counts the closes. The pointers are not owned:
// they are good only while the screen that reported them still has those cards.
class RecordingInventoryObserver : public InventoryView::IObserver {
 public:
  void OnClickInventoryCollectionHouse(InventoryCollectionHouseWidget& widget) override { houses.push_back(&widget); }
  void OnClickInventoryClose() override { ++closes; }
  std::vector<InventoryCollectionHouseWidget*> houses;
  int closes = 0;
};

// Builds a king level by hand. The parity of the id picks the building picture: 10 gives
// "king_tower", 11 gives "king_throne". The 40 Timber set here is the number the house card test
// looks for later.
std::shared_ptr<Level> KingLevel(int64_t id, int64_t number, bool done, bool dummy = false) {
  auto data = std::make_shared<LevelData>();
  data->Id = id;
  data->Type = LevelType::King;
  data->IsDummy = dummy;
  data->BuildingFileName = id % 2 == 0 ? "king_tower" : "king_throne";
  data->KingReqiuredResourceData = LevelData::RequiredResourceData{ShapeType::Timber, 40};
  auto level = std::make_shared<Level>(0, data, false, false, done, 0, 0);
  // The number is separate from the id and is set after construction: KingLevel(10, 11, true) has
  // id 10 and number 11.
  level->SetNumber(number);
  return level;
}

// The screen is not made in SetUp but by MakeScreen, so a test can fill the player's stores first
// and see what the cards read on their first filling.
class InventoryTest : public DrawnShopTest {
 protected:
  // Leaves the screen initialised but hidden, so the test chooses the moment of Show. Without an
  // argument the Collections tab gets no houses.
  InventoryView& MakeScreen(framework::OrderedMap<int64_t, InventoryCollectionHouseData> houses = {}) {
    view = engine::Templates::Instantiate<InventoryView>(shop_inventory::InventoryViewPrefab, &Canvas());
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this method
    // returns a reference.
    EXPECT_NE(view, nullptr);
    view->Init(&player, &player.Inventory(), std::move(houses), &sounds, &common, &observer);
    view->Hide();
    return *view;
  }
  // Two houses of zone 0, keyed by level id: 10 is done, 11 is not. The flag opens or closes the
  // zone for both.
  framework::OrderedMap<int64_t, InventoryCollectionHouseData> ZoneHouses(bool zoneOpen) {
    framework::OrderedMap<int64_t, InventoryCollectionHouseData> out;
    out.insert_or_assign(10, InventoryCollectionHouseData{0, zoneOpen, KingLevel(10, 11, true)});
    out.insert_or_assign(11, InventoryCollectionHouseData{0, zoneOpen, KingLevel(11, 12, false)});
    return out;
  }
  // The panels lie in the order of the tab buttons, Collections at 0 and Others at 1. MakeScreen
  // must have run before either accessor is used.
  InventoryOthersTabPanelView& Others() { return *dynamic_cast<InventoryOthersTabPanelView*>(view->tabPanelViews[1]); }
  InventoryCollectionsTabPanelView& Collections() {
    return *dynamic_cast<InventoryCollectionsTabPanelView*>(view->tabPanelViews[0]);
  }
  // Reads the object's own active flag, so it tells one tab or button from another without asking
  // about the parents.
  static bool Active(const framework::View* v) { return v->SceneObject()->ActiveSelf(); }
  // TryGet gives a pointer to the stored card pointer, hence the two dereferences; the type must
  // have a card. Look the card up again after a new Show, since that rebuilds the cards.
  InventoryStuffWidget& StuffCard(ItemType type) { return **Others().StuffCards().TryGet(type); }
  // Writes to the player's real store, not to the card, so a changed counter shows that the card
  // heard of it.
  void SetStuff(ItemType type, int32_t count) {
    player.Inventory().StuffMng().SetItem(ItemSubtype(type), count, false);
  }
  // Counts the active children of the panel rather than the entries of the card maps, so a card
  // left over from an earlier showing would be counted too.
  std::size_t CardsInOthers() {
    std::size_t n = 0;
    for (auto* child : Others().Transform()->Children())
      if (child->GetGameObject().ActiveSelf()) ++n;
    return n;
  }

  RecordingInventoryObserver observer;
  InventoryView* view = nullptr;
};

TEST_F(InventoryTest, ShowingOpensTheFirstTabAndATabClickSwitchesWithTheChoiceSound) {
  MakeScreen(ZoneHouses(true));
  view->Show();
  ASSERT_EQ(view->TabButtonViews().size(), 2u);
  EXPECT_EQ(view->TabButtonViews()[0]->Type(), Tab::Collections);
  EXPECT_EQ(view->TabButtonViews()[1]->Type(), Tab::Others);
  EXPECT_TRUE(view->TabButtonViews()[0]->IsOpened());
  EXPECT_TRUE(Active(view->TabButtonViews()[0]->openedView));
  EXPECT_FALSE(Active(view->TabButtonViews()[0]->buttonView));
  EXPECT_TRUE(Active(view->tabPanelViews[0]));
  EXPECT_FALSE(Active(view->tabPanelViews[1]));

  view->TabButtonViews()[1]->OnClick();
  // The whole list is compared, so opening the screen must not have played a sound either.
  EXPECT_EQ(sounds.sounds, std::vector<std::string>{"choice"});
  EXPECT_FALSE(view->TabButtonViews()[0]->IsOpened());
  EXPECT_TRUE(view->TabButtonViews()[1]->IsOpened());
  EXPECT_FALSE(Active(view->tabPanelViews[0]));
  EXPECT_TRUE(Active(view->tabPanelViews[1]));
  // The open tab again: the sound, nothing else.
  view->TabButtonViews()[1]->OnClick();
  EXPECT_EQ(sounds.sounds.size(), 2u);
  EXPECT_TRUE(view->TabButtonViews()[1]->IsOpened());
  EXPECT_TRUE(Active(view->tabPanelViews[1]));
  // Every showing starts on the first tab again.
  view->Hide();
  view->Show();
  EXPECT_TRUE(view->TabButtonViews()[0]->IsOpened());
}

TEST_F(InventoryTest, OthersHasACardPerMovesPackAndBoostShowingTheHeldCounts) {
  // The counts are set before the screen exists: the cards must read them when they are filled,
  // not only on a later change.
  SetStuff(ItemType::MovesPack_5, 2);
  player.Inventory().BoostsMng().SetItem(ItemSubtype(B::AddMoves), 3, false);
  MakeScreen();
  view->Show();
  std::vector<ItemType> packs;
  // Collecting the keys in map order makes the comparison below check the order of the cards as
  // well as their presence.
  for (const auto& [type, card] : Others().StuffCards()) packs.push_back(type);
  const auto movesPacks = ItemUtils::GetMovesPackTypes();
  EXPECT_EQ(packs, std::vector<ItemType>(movesPacks.begin(), movesPacks.end()));
  std::vector<B> boosts;
  for (const auto& [type, card] : Others().BoostCards()) boosts.push_back(type);
  EXPECT_EQ(boosts, (std::vector<B>{B::GetResources, B::AddMoves, B::Dynamite}));

  auto& five = StuffCard(ItemType::MovesPack_5);
  ASSERT_NE(five.ItemWidget(), nullptr);
  EXPECT_NE(dynamic_cast<shop_views::MovesPackWidget*>(five.ItemWidget()), nullptr);
  EXPECT_EQ(five.ItemWidget()->CounterText(), "2");
  EXPECT_TRUE(Active(five.UseButtonView));
  EXPECT_FALSE(Active(five.BuyButtonView));
  EXPECT_EQ(five.ShopItemBundleType(), ShopItemBundleType::moves_pack_first);
  // The inner widget is inert: the card takes the taps.
  EXPECT_FALSE(five.ItemWidget()->Enabled());
  auto* moves = dynamic_cast<shop_views::MovesPackWidget*>(five.ItemWidget());
  // The widget carries two numbers: "5" is the size of the pack, while the counter "2" above is
  // how many packs are held.
  EXPECT_EQ(moves->movesCountTextView->Text(), "5");

  auto& addMoves = **Others().BoostCards().TryGet(B::AddMoves);
  EXPECT_EQ(addMoves.ItemWidget()->CounterText(), "3");
  // Dynamite was never put in the store; its card is still there and shows 0.
  EXPECT_EQ((*Others().BoostCards().TryGet(B::Dynamite))->ItemWidget()->CounterText(), "0");
  EXPECT_EQ(addMoves.frameImageView->Sprite(), view->BoostGraphicSet(B::AddMoves)->FrameSprite);
  // Without this check two missing sprites would count as equal in the line above.
  EXPECT_NE(addMoves.frameImageView->Sprite(), nullptr);
  EXPECT_EQ(addMoves.nameTextView->TextColor(), view->BoostGraphicSet(B::AddMoves)->NameTextColor);
  EXPECT_EQ(addMoves.ShopItemBundleType(), ShopItemBundleType::boost_add_moves_1);
}

// One card is followed through the counts 0, 1 and 0 by the same reference, so it has to change in
// place while the screen stays shown.
TEST_F(InventoryTest, UseAndBuyFollowTheCountAndUseFollowsTheStoresEnabledFlag) {
  MakeScreen();
  view->Show();
  auto& ten = StuffCard(ItemType::MovesPack_10);
  EXPECT_FALSE(Active(ten.UseButtonView));
  EXPECT_TRUE(Active(ten.BuyButtonView));
  SetStuff(ItemType::MovesPack_10, 1);
  EXPECT_TRUE(Active(ten.UseButtonView));
  EXPECT_FALSE(Active(ten.BuyButtonView));
  EXPECT_EQ(ten.ItemWidget()->CounterText(), "1");
  SetStuff(ItemType::MovesPack_10, 0);
  EXPECT_FALSE(Active(ten.UseButtonView));
  EXPECT_TRUE(Active(ten.BuyButtonView));

  // The count is 0 again, so Use is hidden here. The enabled flag acts on whether the button can
  // be pressed, apart from whether it is shown.
  player.Inventory().StuffMng().SetItemEnabled(ItemSubtype(ItemType::MovesPack_10), false);
  EXPECT_FALSE(ten.UseButtonView->Interactable());
  player.Inventory().StuffMng().SetItemEnabled(ItemSubtype(ItemType::MovesPack_10), true);
  EXPECT_TRUE(ten.UseButtonView->Interactable());

  // The handlers are called directly, so they run whichever of the two buttons is showing. Each
  // plays the click sound.
  ten.OnClickUse();
  ten.OnClickBuy();
  EXPECT_EQ(sounds.sounds, (std::vector<std::string>{"click", "click"}));
}

TEST_F(InventoryTest, AHiddenScreenNoLongerFollowsTheStoresAndShowingAgainRebuildsWithoutDuplicates) {
  MakeScreen();
  view->Show();
  Step(0.1);
  const std::size_t cards = CardsInOthers();
  // One card for each moves pack, plus the three boosts.
  EXPECT_EQ(cards, ItemUtils::GetMovesPackTypes().size() + 3);
  // Kept to look at the old card after Hide; it is not used again after the next Show.
  auto* oldFive = &StuffCard(ItemType::MovesPack_5);
  view->Hide();
  SetStuff(ItemType::MovesPack_5, 4);
  // The store now holds 4, yet the card still says 0: hiding has ended its link with the store.
  EXPECT_EQ(oldFive->ItemWidget()->CounterText(), "0");
  view->Show();
  // A frame has to pass before counting, so that cards taken down by the rebuild are gone.
  Step(0.1);
  EXPECT_EQ(CardsInOthers(), cards);
  EXPECT_EQ(StuffCard(ItemType::MovesPack_5).ItemWidget()->CounterText(), "4");
  // The screen is still shown here, so OnDestroyScene has to end the link by itself. The store
  // goes to 1 and the counter stays at 4.
  view->OnDestroyScene();
  SetStuff(ItemType::MovesPack_5, 1);
  EXPECT_EQ(StuffCard(ItemType::MovesPack_5).ItemWidget()->CounterText(), "4");
}

// One row of the table: zoneOpen, done and dummy are the input, the fields after them what the
// card must show. The name becomes part of the test's name, so it must be unique and without
// spaces.
struct HouseCase {
  const char* name;
  bool zoneOpen;
  bool done;
  bool dummy;
  bool tappable;
  float alpha;
  bool flashMaterial;
  bool resourceShown;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one InventoryTest already has.
class HouseCards : public InventoryTest, public ::testing::WithParamInterface<HouseCase> {};

TEST_P(HouseCards, ShowTheZoneTheBuildingTheResourceAndTheStory) {
  const HouseCase& c = GetParam();
  framework::OrderedMap<int64_t, InventoryCollectionHouseData> houses;
  houses.insert_or_assign(10, InventoryCollectionHouseData{0, c.zoneOpen, KingLevel(10, 11, c.done, c.dummy)});
  MakeScreen(std::move(houses));
  view->Show();
  ASSERT_EQ(Collections().HouseWidgets().size(), 1u);
  auto& house = *Collections().HouseWidgets()[0];
  EXPECT_EQ(house.houseButtonView->Enabled(), c.tappable);
  EXPECT_FLOAT_EQ(house.houseButtonView->ColorAlpha(), c.alpha);
  // Compares two truths: when the flash is not expected, it is enough that the material is another
  // one.
  EXPECT_EQ(house.houseButtonView->Material() == house.colorFlashMaterial, c.flashMaterial);
  EXPECT_NE(house.houseButtonView->Sprite(), nullptr);
  const auto& language = LanguageManager::GetInstance();
  EXPECT_EQ(house.zoneNameTextView->Text(), language.GetZoneNameText(0));
  // Guards the line above, where two empty names would be equal.
  EXPECT_FALSE(house.zoneNameTextView->Text().empty());
  EXPECT_EQ(house.zoneNameTextView->TextColor(), c.zoneOpen ? house.zoneNameOnTextColor : house.zoneNameOffTextColor);
  EXPECT_EQ(Active(house.zonalShapeView->shapeItemView.Get()), c.resourceShown);
  EXPECT_EQ(Active(house.descriptionTextView), c.zoneOpen);
  // In a closed zone the story and the resource are hidden, so their texts are checked only here.
  // The story is looked up by the level's number, 11, not by its id, 10.
  if (c.zoneOpen) {
    EXPECT_EQ(house.zonalShapeView->shapeItemView->counterTextView->Text(), "40");
    // The card is small: a long story ends after a whole word with an ellipsis.
    const std::string story =
        language.GetText(language.GetLevelDescriptionData(11)->CardStoryDescription.TextId, true);
    std::string shown = house.descriptionTextView->Text();
    if (shown != story) {
      ASSERT_TRUE(shown.ends_with(test_support::kEllipsis)) << shown;
      // Takes the ellipsis off to leave the bare beginning of the story.
      shown.resize(shown.size() - test_support::kEllipsis.size());
      EXPECT_FALSE(shown.empty());
      EXPECT_TRUE(story.starts_with(shown)) << shown;
      // The first character left out must be a space. If "The old king" is shown as "The old" and
      // an ellipsis, the character at index 7 is that space; after "The ol" it would be "d".
      EXPECT_EQ(story[shown.size()], ' ') << "cut inside a word: " << shown;
    }
  }
  // Calls the handler itself, past the button, so the house is reported in the closed zone too,
  // where the button is disabled.
  house.OnClickHouse();
  ASSERT_EQ(observer.houses.size(), 1u);
  EXPECT_EQ(observer.houses[0], &house);
  EXPECT_EQ(observer.houses[0]->Level()->Id(), 10);
}

// A placeholder looks unfinished even when its level is done: half transparent with the flash
// material. A closed zone keeps full alpha and blocks the tap instead.
INSTANTIATE_TEST_SUITE_P(
    Inventory, HouseCards,
    ::testing::Values(HouseCase{"DoneInAnOpenZone", true, true, false, true, 1.0f, false, true},
                      HouseCase{"NotDoneYet", true, false, false, true, 0.5f, true, true},
                      HouseCase{"APlaceholder", true, true, true, true, 0.5f, true, true},
                      HouseCase{"InAClosedZone", false, true, false, false, 1.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, CloseIsReportedToTheOwner) {
  MakeScreen();
  view->Show();
  view->OnClickClose();
  EXPECT_EQ(observer.closes, 1);
}

// Checks no values; it walks through both tabs in several languages to give pictures to look at.
TEST_F(InventoryTest, Pictures) {
  SetStuff(ItemType::MovesPack_5, 2);
  player.Inventory().BoostsMng().SetItem(ItemSubtype(B::Dynamite), 3, false);
  MakeScreen(ZoneHouses(true));
  for (auto lang : kShotLanguages) {
    LanguageManager::GetInstance().SetLanguage(lang, false);
    const std::string suffix = "_" + framework::EnumToString(lang);
    // Initialises the same view again after the language change, with fresh house data, because
    // the earlier map was moved into the view.
    view->Init(&player, &player.Inventory(), ZoneHouses(true), &sounds, &common, &observer);
    view->Show();
    Step(0.2);
    Shot("inventory_collections" + suffix);
    view->OpenTab(Tab::Others);
    Step(0.2);
    Shot("inventory_others" + suffix);
    // Scrolls to the far right end, for the cards that do not fit in the picture before.
    view->TabsView->scrollRect->SetNormalizedPosition({1, 0.5f});
    Step(0.2);
    Shot("inventory_others_end" + suffix);
    view->Hide();
  }
  SUCCEED();
}

}  // namespace
}  // namespace shop_test
