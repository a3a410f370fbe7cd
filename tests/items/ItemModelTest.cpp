// Item model: name resolution, generation, kind sets and the routing table.

#include <gtest/gtest.h>

#include "board/ShapeType.h"
#include "ItemsTestSupport.h"

namespace {

using items_test::PlayerFixture;

// One name with its expected outcome. A name that does not resolve is expected to give
// JunkItemMonster and no subtype.
struct Resolution {
  const char* text;
  bool ok;
  ItemType root;
  std::optional<ItemSubtype> subtype;
};

class SingleNameResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(SingleNameResolution, GivesRootAndSubtype) {
  const auto& c = GetParam();
  // Starts at a value other than JunkItemMonster, so the failing rows prove that the call
  // overwrites `root` even when it returns false.
  ItemType root = ItemType::Tool;
  std::optional<ItemSubtype> subtype;
  EXPECT_EQ(ItemUtils::TryDefineItemRootAndSubtype(c.text, root, subtype), c.ok);
  EXPECT_EQ(root, c.root);
  EXPECT_EQ(subtype, c.subtype);
}

// A root's own name gives no subtype, while a subtype's name gives both. Globe is a room object
// value, yet its bare name does not resolve. The generator replaces the empty text with "Empty"
// because a test name needs at least one character.
INSTANTIATE_TEST_SUITE_P(
    Names, SingleNameResolution,
    ::testing::Values(Resolution{"Boost", true, ItemType::Boost, std::nullopt},
                      Resolution{"Dynamite", true, ItemType::Boost, BoostsManager::BoostType::Dynamite},
                      Resolution{"DynamiteStick", true, ItemType::Tool, ToolsManager::ToolType::DynamiteStick},
                      Resolution{"Shaman", true, ItemType::PetSkin, PetSkinType::Shaman},
                      Resolution{"Undefined", true, ItemType::SuperBundle, SuperBundleType::Undefined},
                      Resolution{"Timber", true, ItemType::Resource, ShapeType::Timber},
                      Resolution{"", false, ItemType::JunkItemMonster, std::nullopt},
                      Resolution{"Globe", false, ItemType::JunkItemMonster, std::nullopt},
                      Resolution{"NoSuchThing", false, ItemType::JunkItemMonster, std::nullopt}),
    [](const auto& info) { return std::string(*info.param.text ? info.param.text : "Empty"); });

// The subtype is stored as its name in text, and the root is derived from the enumeration the
// value belongs to. The count is taken as given, even a negative one.
TEST(ItemModel, GenerateItemKeepsCountAndNamesSubtype) {
  auto crystal = ItemUtils::GenerateItem(ItemType::Crystal, 5);
  EXPECT_EQ(crystal.Type, ItemType::Crystal);
  EXPECT_FALSE(crystal.Subtype);
  EXPECT_EQ(crystal.Count, 5);
  auto moves = ItemUtils::GenerateItem(BoostsManager::BoostType::AddMoves, 2);
  EXPECT_EQ(moves.Type, ItemType::Boost);
  EXPECT_EQ(moves.Subtype, "AddMoves");
  EXPECT_EQ(ItemUtils::GenerateItem(ItemType::Star, -3).Count, -3);
}

// The local struct shows that any record type with Type and Count will do. Unlike GenerateItem, a
// count of 0 becomes 1 here, while 4 stays 4.
TEST(ItemModel, TryGenerateItemFromRawRecords) {
  struct Raw {
    std::string Type;
    int32_t Count;
  };
  std::optional<Item> item;
  ASSERT_TRUE(ItemUtils::TryGenerateItem(Raw{"AddMoves", 0}, item));
  EXPECT_EQ(*item, Item(ItemType::Boost, "AddMoves", 1));
  ASSERT_TRUE(ItemUtils::TryGenerateItem(Raw{"Boost", 4}, item));
  EXPECT_EQ(*item, Item(ItemType::Boost, std::nullopt, 4));
  // `item` still holds the Boost from the step before, so the next check proves that a failure
  // clears the output.
  EXPECT_FALSE(ItemUtils::TryGenerateItem(Raw{"Nothing", 4}, item));
  EXPECT_FALSE(item);
}

// A root without subtypes resolves to itself, whether the name is its own or absent. For a root
// with subtypes the name is looked up in that root's enumeration only, so "Net" works for Tool but
// throws for Boost.
TEST(ItemModel, PairResolutionAcceptsOnlyTheRootsOwnName) {
  EXPECT_EQ(ItemUtils::DefineItemSubtype(ItemType::Crystal, "Crystal"), ItemSubtype(ItemType::Crystal));
  EXPECT_EQ(ItemUtils::DefineItemSubtype(ItemType::Crystal, std::nullopt), ItemSubtype(ItemType::Crystal));
  EXPECT_EQ(ItemUtils::DefineItemSubtype(ItemType::Tool, "Net"), ItemSubtype(ToolsManager::ToolType::Net));
  try {
    ItemUtils::DefineItemSubtype(ItemType::Crystal, "Star");
    // Reached only if nothing was thrown. The try block replaces EXPECT_THROW here because the
    // message text is compared as well.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ItemType 'Crystal' must be handled (try define subtype 'Star' )!");
  }
  EXPECT_THROW(ItemUtils::DefineItemSubtype(ItemType::Boost, "Net"), std::invalid_argument);
}

// A subtype value remembers which enumeration it comes from, not just a number. That is how the
// root RoomObject can be found from the Globe value alone.
TEST(ItemModel, SubtypeValuesOfDifferentEnumerationsDiffer) {
  EXPECT_NE(ItemSubtype(BoostsManager::BoostType::AddMoves), ItemSubtype(SuperBundleType::ScotchXFirework));
  EXPECT_EQ(ItemUtils::DefineRootItemType(ItemSubtype(RoomObjectType::Globe)), ItemType::RoomObject);
  ItemType root = ItemType::Star;
  EXPECT_FALSE(ItemUtils::TryDefineRootItemType(std::nullopt, root));
  // Without a subtype the call returns false and still writes Tool over the Star set above. This
  // differs from name resolution, whose failure value is JunkItemMonster.
  EXPECT_EQ(root, ItemType::Tool);
}

// Effect kinds are not treated alike: EffectGiveGul can be executed immediately, EffectFillShift
// cannot. A kind without an effect, such as Boost, gives an empty result from
// LinkItemTypeToEffect.
TEST(ItemModel, KindSets) {
  EXPECT_TRUE(ItemUtils::CanExecImmediately(ItemType::Boost));
  EXPECT_TRUE(ItemUtils::CanExecImmediately(ItemType::Crystal));
  EXPECT_TRUE(ItemUtils::CanExecImmediately(ItemType::EffectGiveGul));
  EXPECT_FALSE(ItemUtils::CanExecImmediately(ItemType::EffectFillShift));
  EXPECT_TRUE(ItemUtils::IsUnique(ItemSubtype(PetSkinType::Adept)));
  EXPECT_FALSE(ItemUtils::IsUnique(ItemType::Star));
  EXPECT_EQ(ItemUtils::LinkItemTypeToEffect(ItemType::EffectOneDynamit), ItemEffectType::DynamiteOne);
  EXPECT_FALSE(ItemUtils::LinkItemTypeToEffect(ItemType::Boost));
}

// Only the start and the end of the text are fixed, so whatever stands between them may change
// without breaking this test.
TEST(ItemModel, NullItemText) {
  auto text = NullItem::Instance.ToString();
  EXPECT_TRUE(text.starts_with("Item{")) << text;
  EXPECT_NE(text.find("Type=JunkItemMonster Subtype= Count=0}"), std::string::npos) << text;
}

TEST(ItemModel, EventKindsByName) {
  EXPECT_TRUE(InventoryEventUtils::IsGrant(InventoryEventType::GrantRegenLife));
  EXPECT_TRUE(InventoryEventUtils::IsConsume(InventoryEventType::ConsumeLife));
  EXPECT_TRUE(InventoryEventUtils::IsPurchase(InventoryEventType::PurchaseReal));
  EXPECT_FALSE(InventoryEventUtils::IsGrant(InventoryEventType::RevokeReset));
}

// ---- routing -----------------------------------------------------------------------

enum class Store { Boosts, Tools, Stuff, SuperBundles, PetSkins, RoomSlots, RoomObjects, Inventory, Crystals, Stars, Lives };

// Returns the address of the manager inside this player, so routing can be checked by identity and
// not just by type. The switch names every Store value and has no default; the final return only
// closes the function for a value outside the enumeration.
IItemManager* StoreOf(Player& p, Store s) {
  auto& inv = p.Inventory();
  switch (s) {
    case Store::Boosts: return &inv.BoostsMng();
    case Store::Tools: return &inv.ToolsMng();
    case Store::Stuff: return &inv.StuffMng();
    case Store::SuperBundles: return &inv.SuperBundleMngr();
    case Store::PetSkins: return &inv.PetSkinItemMngr();
    case Store::RoomSlots: return &inv.RoomObjectSlotItemManager();
    case Store::RoomObjects: return &inv.RoomObjectItemManager();
    case Store::Inventory: return &inv;
    case Store::Crystals: return &p.CrystalCtrl();
    case Store::Stars: return &p.StarCtrl();
    case Store::Lives: return &p.LifeCtrl();
  }
  return nullptr;
}

// A second, independent statement of the routing that the player is checked against. The moves
// packs must be picked out first, as the switch has no case for them and would send them to the
// inventory. A new kind is also expected in the inventory until it gets a case here.
Store ExpectedStore(ItemType t) {
  if (ItemUtils::IsMovesPack(t)) return Store::Stuff;
  if (ItemUtils::IsEffect(t)) return Store::Inventory;
  switch (t) {
    case ItemType::Tool: return Store::Tools;
    case ItemType::SuperBundle: return Store::SuperBundles;
    case ItemType::Crystal: return Store::Crystals;
    case ItemType::Boost: return Store::Boosts;
    case ItemType::Life:
    case ItemType::LifeSlot: return Store::Lives;
    case ItemType::Star: return Store::Stars;
    case ItemType::ChestRewardMultiplier:
    case ItemType::PetHeal: return Store::Stuff;
    case ItemType::PetSkin: return Store::PetSkins;
    case ItemType::RoomObjectSlotUnlock: return Store::RoomSlots;
    case ItemType::RoomObject: return Store::RoomObjects;
    default: return Store::Inventory;  // Resource, JunkItemMonster
  }
}

class Routing : public PlayerFixture, public ::testing::WithParamInterface<ItemType> {};

TEST_P(Routing, EveryRootKindHasItsStore) {
  const ItemType type = GetParam();
  EXPECT_EQ(&player->GetItemManager(type), StoreOf(*player, ExpectedStore(type)));
}

// The cases come from the enumeration itself, so a new ItemType is covered without touching this
// list. begin() and end() come from two calls, so both must refer to the same stored sequence.
INSTANTIATE_TEST_SUITE_P(AllKinds, Routing, ::testing::ValuesIn(framework::EnumValues<ItemType>().begin(),
                                                                 framework::EnumValues<ItemType>().end()),
                         [](const auto& info) { return framework::EnumToString(info.param); });

// Shares the parameterised fixture but runs without a parameter, so GetParam must not be called
// here.
TEST_F(Routing, SubtypeValuesRouteByTheirRoot) {
  EXPECT_EQ(&player->DefineItemManager(ShapeType::Timber), &player->Inventory());
  EXPECT_EQ(&player->DefineItemManager(ToolsManager::ToolType::Net), &player->Inventory().ToolsMng());
  // A number outside the enumeration throws instead of falling back to the inventory.
  EXPECT_THROW(player->GetItemManager(static_cast<ItemType>(99)), framework::ArgumentException);
}

}  // namespace
