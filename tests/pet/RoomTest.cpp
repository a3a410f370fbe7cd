// The room: slot table and progress, object table and drawing, the slot and
// object stores, and the room object selection's apply decisions.

#include "content/ContentError.h"
#include "PetTestSupport.h"
#include "pet/Room.h"
#include "pet/RoomObjectSelection.h"
#include "pet/PetShop.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace pet_test {
namespace {

// levels are the slots' unlock levels in table order, and p is the level the progress is asked
// for.
struct ProgressCase {
  const char* name;
  std::vector<int64_t> levels;
  int64_t p;
  float expected;
};
class SlotProgress : public ::testing::TestWithParam<ProgressCase> {};

// Progress is the share of the way from the last slot level reached to the next one, starting from
// 0 before the first slot. Unlock levels map to themselves here, so ids play no part.
TEST_P(SlotProgress, RunsFromTheLastSlotToTheNext) {
  pet_content::RoomLocationInfoCollection c;
  int i = 0;
  for (int64_t level : GetParam().levels)
    c.Collection.push_back({"L" + std::to_string(i++), "slot_room1_carpet", level});
  RoomLocationsInfoHolder holder;
  holder.LoadInfo(c, [](int64_t n) { return n; });
  EXPECT_FLOAT_EQ(holder.GetProgressToNextSlot(GetParam().p), GetParam().expected);
}

// For slots at 5, 12 and 20, level 3 gives 3/5 and level 8 gives (8 - 5) / (12 - 5). Standing on a
// slot level reads as 1, not as 0 of the next stretch. Two slots at 5 count as one start, so 7
// gives (7 - 5) / (10 - 5) = 0.4. No slots at all also gives 1.
INSTANTIATE_TEST_SUITE_P(Progress, SlotProgress,
                         ::testing::Values(ProgressCase{"FirstStretch", {5, 12, 20}, 3, 0.6f},
                                           ProgressCase{"Between", {5, 12, 20}, 8, 3.0f / 7.0f},
                                           ProgressCase{"AtASlot", {5, 12, 20}, 12, 1.0f},
                                           ProgressCase{"PastAll", {5, 12, 20}, 25, 1.0f},
                                           ProgressCase{"Repeated", {5, 5, 10}, 7, 0.4f},
                                           ProgressCase{"RepeatedAt", {5, 5, 10}, 5, 1.0f},
                                           ProgressCase{"NoSlots", {}, 3, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoomSlots, BadBundlesAreLeftOutButTheirLevelsStillCount) {
  pet_content::RoomLocationInfoCollection c;
  c.Collection.push_back({"Room1Carpet", "slot_room1_carpet", 2});
  c.Collection.push_back({"Room1Bed", "no_such_bundle", 10});
  RoomLocationsInfoHolder holder;
  // Shifts the ids by 100 so that a level number and a level id cannot be mistaken for each other:
  // the carpet's level 2 becomes id 102.
  holder.LoadInfo(c, [](int64_t n) { return n + 100; });
  EXPECT_EQ(holder.GetLocationsInfo().size(), 1u);
  EXPECT_EQ(holder.GetLocationInfo("Room1Carpet").UnlockLevelId, 102);
  EXPECT_THROW(holder.GetLocationInfo("Room1Bed"), std::invalid_argument);
  EXPECT_EQ(holder.TryFindLocationByUnlockLevelId(102), "Room1Carpet");
  // 110 would be the id of the bed, which was left out, so the search comes back empty.
  EXPECT_FALSE(holder.TryFindLocationByUnlockLevelId(110));
  // (6 - 2) / (10 - 2) = 0.5: the dropped bed's level 10 still ends the stretch, and the sum uses
  // level numbers, not the shifted ids.
  EXPECT_FLOAT_EQ(holder.GetProgressToNextSlot(6), 0.5f);
}

// ---- objects and their drawing ----------------------------------------------------------------------

struct RoomViewModel : IRoomView {
  // Makes one container per slot type, named after it. The map holds raw pointers while containers
  // owns the parts, and Init runs once all of them are in so that lookups by name find each slot.
  RoomViewModel() {
    for (RoomObjectSlotType slot : framework::EnumValues<RoomObjectSlotType>()) {
      auto c = std::make_unique<RoomObjectContainerView>();
      c->Name = framework::EnumToString(slot);
      c->SortingOrder = 100;
      map.parts.push_back(c.get());
      containers.push_back(std::move(c));
    }
    map.Init();
  }
  RoomObjectLocationsMap& Map() override { return map; }
  RoomObjectContainerView& Slot(const std::string& name) { return *map.LocationIdToContainer.at(name); }
  std::vector<std::unique_ptr<RoomObjectContainerView>> containers;
  RoomObjectLocationsMap map;
};

// Draws through the real object table and helper onto a model of the room, so tests can inspect
// the children and parts of a slot.
class RoomDrawTest : public PetFixture {
 protected:
  void SetUp() override {
    PetFixture::SetUp();
    objects.LoadResource();
    helper.Init(room, objects, sprites);
  }
  RoomViewModel room;
  RoomObjectTable objects;
  NamingPetSpriteProvider sprites;
  RoomObjectHelper helper;
};

TEST_F(RoomDrawTest, ShippedObjectsFitOneSlotEachAndEmptyClears) {
  for (RoomObjectType type : framework::EnumValues<RoomObjectType>()) {
    // Empty is the value that clears a slot, so it is not counted as an object with a place of its
    // own.
    if (type == RoomObjectType::Empty) continue;
    int slots = 0;
    for (RoomObjectSlotType slot : framework::EnumValues<RoomObjectSlotType>())
      slots += objects.IsForLocation(type, framework::EnumToString(slot)) ? 1 : 0;
    EXPECT_EQ(slots, 1) << framework::EnumToString(type);
    // A missing location and an empty one both mean no filter, so the object is accepted.
    EXPECT_TRUE(objects.IsForLocation(type, std::nullopt));
    EXPECT_TRUE(objects.IsForLocation(type, std::string()));
  }
  helper.ChangeRoomObject("Room1Bed", "PlainBed");
  helper.ChangeRoomObject("Room1Bed", "ColorfulBed");
  auto& bed = room.Slot("Room1Bed");
  ASSERT_EQ(bed.Children.size(), 1u);  // the second replaced the first
  EXPECT_EQ(bed.Children[0]->Name, "ColorfulBed");
  // Drawing order builds on the container's 100: the object lands at 101 and its second part at
  // 103, so parts stay above the object and the slot.
  EXPECT_EQ(bed.Children[0]->SortingOrder, 101);
  ASSERT_EQ(bed.Children[0]->Parts.size(), 2u);
  EXPECT_EQ(bed.Children[0]->Parts[1].SortingOrder, 103);
  EXPECT_EQ(bed.Children[0]->Parts[0].Sprite.Atlas, "Sprites/PetScene/room_objects");
  // Clearing still leaves one child, an object without parts, so code that reads the first child
  // of a drawn slot keeps working.
  helper.ChangeRoomObject("Room1Bed", "Empty");
  ASSERT_EQ(bed.Children.size(), 1u);
  EXPECT_TRUE(bed.Children[0]->Parts.empty());
}

TEST_F(RoomDrawTest, TheShippedSlotsNameEverySlotOnceWithEnoughObjects) {
  RoomLocationsInfoHolder holder;
  holder.LoadInfo(pet_content::ParseRoomLocations(pet_content::LoadResourceText("room_locations_info")),
                  [](int64_t n) { return n; });
  // Equal counts, together with each name parsing as a slot type below, mean that no slot type is
  // missing from the table.
  ASSERT_EQ(holder.GetLocationsInfo().size(), framework::EnumValues<RoomObjectSlotType>().size());
  for (const auto& [name, info] : holder.GetLocationsInfo()) {
    RoomObjectSlotType slot{};
    EXPECT_TRUE(framework::TryParseEnum(name, slot)) << name;
    int fits = 0;
    for (RoomObjectType type : framework::EnumValues<RoomObjectType>())
      fits += type != RoomObjectType::Empty && objects.IsForLocation(type, name) ? 1 : 0;
    // With fewer fitting objects the selection panel could not fill its visible widgets.
    EXPECT_GE(fits, ObjectSelectionPanel::MaxVisibleWidgets) << name;
  }
  EXPECT_EQ(holder.GetLocationInfo("Room1Carpet").UnlockLevelId, 2);  // the decoration tutorial's level
}

TEST_F(RoomDrawTest, TheShippedCatalogueSellsEverySlotAndObject) {
  ShopManager shop;
  shop.SetSaveManager(env->save.get());
  shop.SetPlayer(player.get());
  shop.InitializeData();
  ShopManagerPetShop petShop(shop);
  // A set, so two objects sold by the same bundle would shrink the count checked below.
  std::set<ShopItemBundleType> bundles;
  for (RoomObjectType type : framework::EnumValues<RoomObjectType>())
    if (type != RoomObjectType::Empty) bundles.insert(petShop.FindFirstContainingItem(framework::EnumToString(type)));
  EXPECT_EQ(bundles.size(), 15u);  // one bundle per object
  RoomLocationsInfoHolder holder;
  holder.LoadInfo(pet_content::ParseRoomLocations(pet_content::LoadResourceText("room_locations_info")),
                  [](int64_t n) { return n; });
  // Ties the two content tables together: a slot's bundle must hold a single item, the unlock of
  // that very slot, and be priced in stars.
  for (const auto& [name, info] : holder.GetLocationsInfo()) {
    const auto& bundle = shop.GetItemBundle(info.Bundle);
    ASSERT_EQ(bundle.Items.size(), 1u) << name;
    EXPECT_EQ(bundle.Items[0].Type, ItemType::RoomObjectSlotUnlock);
    EXPECT_EQ(bundle.Items[0].Subtype, name);
    EXPECT_EQ(bundle.PriceData.Valuta, Valuta::Star);
  }
  EXPECT_GT(petShop.GetPrice(ShopItemBundleType::pet_heal_1), 0);
}

// The second Globe has no location, yet it is refused: the type alone must be unique.
TEST_F(RoomDrawTest, ASecondTemplateOfOneTypeIsAContentFault) {
  EXPECT_THROW(objects.Load(pet_content::ParseRoomObjects(
                   R"({"Collection": [{"Type": "Globe", "Location": "Room1Center"}, {"Type": "Globe"}]})")),
               content::ContentError);
}

TEST_F(RoomDrawTest, SlotAndObjectStoresSaveTheirCounts) {
  auto& slots = player->Inventory().RoomObjectSlotItemManager();
  auto& stuff = player->Inventory().RoomObjectItemManager();
  // The last argument decides whether the save is written at once. The carpet slot therefore
  // reaches the file, while the bowl added with false is counted only in memory.
  slots.AddItem(RoomObjectSlotType::Room1Carpet, 1, true);
  stuff.AddItem(RoomObjectType::Bowl, 1, false);  // counted, not yet written
  EXPECT_EQ(player->GetItemCount(RoomObjectType::Bowl), 1);
  auto file = env->FilePlayer();
  EXPECT_EQ(file.RoomSlotsData->at(RoomObjectSlotType::Room1Carpet), 1);
  // The file may have no object table at all yet, so that is tested before looking inside it.
  EXPECT_FALSE(file.RoomObjectsData && file.RoomObjectsData->contains(RoomObjectType::Bowl));
  // Setting a count to 0 removes the entry from the file instead of storing a zero.
  slots.SetItem(RoomObjectSlotType::Room1Carpet, 0, true);
  EXPECT_FALSE(env->FilePlayer().RoomSlotsData->contains(RoomObjectSlotType::Room1Carpet));
  // One icon serves every object type, one every slot.
  const auto icon = stuff.GetItemWidgetSpriteState(RoomObjectType::Bowl).Normal;
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Name, "PetScene/Pet/Icon");
  for (RoomObjectType type : framework::EnumValues<RoomObjectType>())
    EXPECT_EQ(stuff.GetItemWidgetSpriteState(type).Normal, icon);
  EXPECT_EQ(slots.GetItemWidgetSpriteState(RoomObjectSlotType::Room1Bed).Normal->Name, "room_slot");
}

// ---- the room object selection ----------------------------------------------------------------------

// A shop with a star price per bundle that pays and grants at once.
class FakeShop : public IPetShop {
 public:
  // Throws for an object no bundle sells; the last test relies on this.
  ShopItemBundleType FindFirstContainingItem(const std::string& typeName) override {
    if (auto* b = objectBundles.TryGet(typeName)) return *b;
    throw std::runtime_error("Bundle for " + typeName + "not found.");
  }
  // A bundle without a listed price costs 0.
  float GetPrice(ShopItemBundleType type) override { return prices.contains(type) ? prices.at(type) : 0; }
  // Returns false before touching anything when the stars fall short, and the action does not run.
  // Otherwise it takes the stars, grants the slot and objects of the bundle, and runs the action
  // last, so the callback already sees the new counts.
  bool TryPlayerPurchaseIngame(ShopItemBundleType type, const std::function<void()>& action) override {
    Player& player_ = *player;
    // The cast cuts the fraction off: 20.9 costs 20 stars.
    const auto price = static_cast<int32_t>(GetPrice(type));
    if (player_.GetItemCount(ItemType::Star) < price) return false;
    player_.ConsumeStars(price);
    purchases.push_back(type);
    if (auto* slot = slotOf.TryGet(type)) player_.Inventory().RoomObjectSlotItemManager().AddItem(*slot, 1, true);
    for (const auto& [name, bundle] : objectBundles)
      if (bundle == type)
        player_.Inventory().RoomObjectItemManager().AddItem(framework::ParseEnum<RoomObjectType>(name), 1, true);
    action();
    return true;
  }
  framework::OrderedMap<std::string, ShopItemBundleType> objectBundles;
  framework::OrderedMap<ShopItemBundleType, float> prices;
  framework::OrderedMap<ShopItemBundleType, RoomObjectSlotType> slotOf;
  std::vector<ShopItemBundleType> purchases;
  Player* player = nullptr;
};

// Adds up the refunds it is told about; it gives no stars back to the player.
struct Refunds : IRoomSlotRefundListener {
  void OnRoomObjectSlotRefunded(int32_t cost) override { refunded += cost; }
  int32_t refunded = 0;
};

class RoomSelectionTest : public RoomDrawTest {
 protected:
  void SetUp() override {
    RoomDrawTest::SetUp();
    shop.player = player.get();
    // Hands out consecutive bundle values in type order, so each object has a bundle of its own.
    // They need not match the shipped catalogue.
    int i = 0;
    for (RoomObjectType type : framework::EnumValues<RoomObjectType>())
      if (type != RoomObjectType::Empty)
        shop.objectBundles.insert_or_assign(framework::EnumToString(type),
                                            static_cast<ShopItemBundleType>(
                                                static_cast<int32_t>(ShopItemBundleType::object_room1_bed1) + i++));
    // A fractional price, so the tests can tell cutting off (20) from rounding (21).
    for (auto [_, b] : shop.objectBundles) shop.prices.insert_or_assign(b, 20.9f);
    shop.prices.insert_or_assign(ShopItemBundleType::slot_room1_carpet, 50);
    shop.slotOf.insert_or_assign(ShopItemBundleType::slot_room1_carpet, RoomObjectSlotType::Room1Carpet);
    // The controller gets pointers to the three widgets and a callback that counts applied
    // changes, which lets tests check that a failed purchase reports none.
    ctrl = std::make_unique<RoomObjectSelectionCtrl>(std::vector<IRoomObjectWidget*>{&w[0], &w[1], &w[2]}, refunds,
                                                     *player, *meta, shop, objects, helper, [this] { ++changed; });
    ctrl->SetAnalyticsHelper(&analytics);
    panel.Init(*ctrl, sounds);
  }
  // Opens the panel as a tap on a slot would. Free mode follows from the room's state: it is on
  // only when nothing stands at the location, so a test that wants a furnished slot must place the
  // object before calling this. The 50 is the slot cost handed to the caller, the amount refunded
  // on cancel.
  void Open(const std::string& location, bool locked) {
    ObjectSelectionParam p;
    p.Add(RoomObjectSelectionCtrl::ParNameCaller, RoomSlotCaller{location, 50})
        .Add(RoomObjectSelectionCtrl::ParNameFreeMode, !meta->IsAnyObjectAtRoomLocation(location))
        .Add(RoomObjectSelectionCtrl::ParNameBundle, ShopItemBundleType::slot_room1_carpet)
        .Add(RoomObjectSelectionCtrl::ParNameLocked, locked);
    panel.Change(p);
    panel.Show();
  }
  int32_t Stars() { return player->GetItemCount(ItemType::Star); }
  // Spends whatever the player holds before granting, so the total ends at exactly n. Zero amounts
  // are skipped in both steps.
  void SetStars(int32_t n) {
    if (Stars() > 0) player->ConsumeStars(Stars());
    if (n > 0) player->GrantStars(n);
  }
  // Reads what is drawn, which during a preview can differ from what the meta controller has
  // stored. The slot must have been drawn at least once.
  std::string Shown(const std::string& slot) { return room.Slot(slot).Children.at(0)->Name; }

  FakeShop shop;
  Refunds refunds;
  ObjectSelectionPanel panel;
  std::array<HeadlessRoomObjectWidget, 3> w;
  std::unique_ptr<RoomObjectSelectionCtrl> ctrl;
  int changed = 0;
};

TEST_F(RoomSelectionTest, AnEmptyUnlockedSlotPreviewsItsFirstObjectAndGivesItFree) {
  Open("Room1Carpet", false);
  // Opening the panel already draws the first candidate; the object is granted and saved only on
  // apply.
  EXPECT_EQ(Shown("Room1Carpet"), "Plaything");
  EXPECT_TRUE(w[0].Selected);
  EXPECT_EQ(analytics.Count("decor_dialog"), 1);
  panel.OnClickApplyButton();
  EXPECT_EQ(player->GetItemCount(RoomObjectType::Plaything), 1);
  EXPECT_EQ(env->FilePlayer().RoomDecorationData->at(RoomObjectSlotType::Room1Carpet), RoomObjectType::Plaything);
  ASSERT_TRUE(analytics.Last("decor_changed"));
  EXPECT_EQ(analytics.Last("decor_changed")->Body[2].second, "true");
  // The free object is granted without going through the shop.
  EXPECT_TRUE(shop.purchases.empty());
  EXPECT_EQ(changed, 1);
}

TEST_F(RoomSelectionTest, AFurnishedSlotBuysObjectsNotOwnedAndPlacesOwnedOnesFree) {
  meta->ChangeRoomObject("Room1Carpet", RoomObjectType::Bowl);
  // Placing an object and owning it are separate records, so the bowl is also added to the
  // inventory to be sorted among the owned ones.
  player->Inventory().RoomObjectItemManager().AddItem(RoomObjectType::Bowl, 1, true);
  player->GrantStars(100);
  Open("Room1Carpet", false);
  EXPECT_EQ(ctrl->StartingObject(), RoomObjectType::Bowl);
  EXPECT_EQ(ctrl->SelectableObjects().front(), RoomObjectType::Bowl);  // owned first
  panel.OnWidgetClicked(w[1]);                                           // Plaything, not owned
  EXPECT_EQ(w[1].PriceTag, 20);                                          // truncated
  // Read after the grant and compared by difference, so the test does not depend on the stars a
  // player starts with.
  const int32_t stars = Stars();
  panel.OnClickApplyButton();
  EXPECT_EQ(Stars(), stars - 20);
  EXPECT_EQ(meta->RoomLocationToRoomObject().at("Room1Carpet"), RoomObjectType::Plaything);
  // Reopening sorts again. Plaything is owned now too, so type order puts it first and Bowl moves
  // to the second widget.
  Open("Room1Carpet", false);
  ASSERT_EQ(w[1].Type(), RoomObjectType::Bowl);  // both owned now, in type order
  panel.OnWidgetClicked(w[1]);
  EXPECT_FALSE(w[1].PriceTag);
  panel.OnClickApplyButton();
  // Still down by the first 20 only: placing an owned object costs nothing.
  EXPECT_EQ(Stars(), stars - 20);
  // Reads "false" even though this placement cost nothing; "true" appeared when an empty slot got
  // its first object.
  EXPECT_EQ(analytics.Last("decor_changed")->Body[2].second, "false");
}

TEST_F(RoomSelectionTest, ALockedSlotShowsNoPricesAndBuysTheSlotWithItsFirstObject) {
  // 60 pays for the slot at 50 and leaves 10, too little for an object at 20. The chair placed
  // below can therefore only have come free with the slot.
  SetStars(60);
  Open("Room1Carpet", true);
  panel.OnWidgetClicked(w[2]);
  EXPECT_FALSE(w[2].PriceTag);
  panel.OnClickApplyButton();
  EXPECT_EQ(Stars(), 10);
  EXPECT_EQ(player->GetItemCount(RoomObjectSlotType::Room1Carpet), 1);
  EXPECT_EQ(meta->RoomLocationToRoomObject().at("Room1Carpet"), RoomObjectType::RockingChair);
  // Buying the slot and placing its object together record a single event.
  EXPECT_EQ(analytics.Count("decor_changed"), 1);
}

TEST_F(RoomSelectionTest, BuyingALockedSlotThatPlacesNothingRecordsNoDecorChange) {
  // The slot holds an object and the chosen one is neither owned nor free.
  meta->ChangeRoomObject("Room1Carpet", RoomObjectType::Bowl);
  SetStars(60);
  Open("Room1Carpet", true);
  panel.OnWidgetClicked(w[1]);
  panel.OnClickApplyButton();
  // The slot itself is paid for and granted even though the object in it stays as it was.
  EXPECT_EQ(player->GetItemCount(RoomObjectSlotType::Room1Carpet), 1);
  EXPECT_EQ(meta->RoomLocationToRoomObject().at("Room1Carpet"), RoomObjectType::Bowl);
  EXPECT_EQ(analytics.Count("decor_changed"), 0);
  // The change callback still runs, because the slot was unlocked.
  EXPECT_EQ(changed, 1);
}

TEST_F(RoomSelectionTest, AFailedPurchaseLeavesEverythingAndCancelRestores) {
  SetStars(0);
  Open("Room1Carpet", true);
  // With no stars the shop refuses, so neither the slot nor the change callback follows.
  panel.OnClickApplyButton();
  EXPECT_EQ(player->GetItemCount(RoomObjectSlotType::Room1Carpet), 0);
  EXPECT_EQ(changed, 0);
  // Cancelling a locked slot passes the caller's cost to the refund listener and draws the stored
  // state, here Empty, over the preview.
  panel.OnClickCancelButton();
  EXPECT_EQ(refunds.refunded, 50);
  EXPECT_EQ(Shown("Room1Carpet"), "Empty");
  EXPECT_FALSE(meta->IsAnyObjectAtRoomLocation("Room1Carpet"));
}

TEST_F(RoomSelectionTest, OpeningAFurnishedSlotStartsTheWindowAtItsObject) {
  meta->ChangeRoomObject("Room1Bed", RoomObjectType::ColorfulBed);
  Open("Room1Bed", false);
  // Three candidates fill the three widgets, so the window cannot scroll and the bed's own object
  // is selected in the third widget instead.
  EXPECT_EQ(ctrl->CurrentObjectIndex(), 0);  // clamped: three candidates
  EXPECT_TRUE(w[2].Selected);
  panel.OnWidgetClicked(w[0]);
  // Draws the stored object over the preview from the first widget. The slot was not locked, so
  // there is no cost to refund.
  panel.OnClickCancelButton();
  EXPECT_EQ(Shown("Room1Bed"), "ColorfulBed");
  EXPECT_EQ(refunds.refunded, 0);
}

TEST_F(RoomSelectionTest, AnObjectNoBundleSellsStopsTheSetUp) {
  // The constructor looks up a bundle for the objects in the table, so one gap makes it throw
  // before any slot is opened.
  shop.objectBundles.erase("Globe");
  EXPECT_THROW(RoomObjectSelectionCtrl(std::vector<IRoomObjectWidget*>{&w[0]}, refunds, *player, *meta, shop, objects,
                                       helper, {}),
               std::runtime_error);
}

}  // namespace
}  // namespace pet_test
