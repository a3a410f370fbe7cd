// The inventory's resources and the crystal and star wallets.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Templates.h"
#include "ItemsTestSupport.h"
#include "tests/support/GameTemplates.h"

namespace {

using items_test::ItemsEnvironment;

// The members depend on their order: `inventory` is built by dereferencing `env.save`, so `env`
// must be declared first. On teardown the order reverses, and the inventory goes before the save
// manager it was built on.
class InventoryTest : public ::testing::Test {
 protected:
  ItemsEnvironment env;
  Inventory inventory{*env.save};
};

TEST_F(InventoryTest, ResourceEntriesStayAtZeroButAreNotSaved) {
  EXPECT_EQ(inventory.AddItem(ShapeType::Timber, 3, true), 3);
  // Removal is all or nothing: asking for 4 of 3 takes none and returns 0, so the next line can
  // still remove the full 3.
  EXPECT_EQ(inventory.RemoveItem(ShapeType::Timber, 4, true), 0);
  EXPECT_EQ(inventory.RemoveItem(ShapeType::Timber, 3, true), 3);
  ItemSubtypeToCount table;
  inventory.TakeItemSubtypeToCountTo(table);
  // `at` throws for a missing key, so this also checks that the Timber entry exists in memory with
  // count 0.
  EXPECT_EQ(table.at(ShapeType::Timber), 0);
  // FilePlayer reads the file with a manager of its own, so this sees what was written, not what
  // the inventory holds in memory.
  auto saved = env.FilePlayer().ResourcesData;
  EXPECT_TRUE(saved && !saved->contains(ShapeType::Timber));
  // An amount of 0 asks whether there is an entry at all: it is refused while Sand has none and
  // accepted once a count has been set.
  EXPECT_FALSE(inventory.CanUseItem(ShapeType::Sand, 0));
  // A negative count is clamped to 0. That equals the count of an absent entry, so nothing
  // changes.
  EXPECT_EQ(inventory.SetItem(ShapeType::Sand, -5, false), 0);
  EXPECT_FALSE(inventory.CanUseItem(ShapeType::Sand, 0));  // the unchanged count made no entry
  EXPECT_EQ(inventory.SetItem(ShapeType::Sand, 2, false), 2);
  EXPECT_TRUE(inventory.CanUseItem(ShapeType::Sand, 0));
}

TEST_F(InventoryTest, ResourcesSurviveAReload) {
  inventory.AddItem(ShapeType::Dirt, 7, true);
  // ReloadSave replaces the save manager, so a second inventory is built over the new one. The
  // fixture's own inventory belongs to the old manager and is not used after this point.
  env.ReloadSave();
  Inventory reloaded(*env.save);
  EXPECT_EQ(reloaded.GetItemCount(ShapeType::Dirt), 7);
  // The requirement is inclusive: holding 7 satisfies 7 but not 8.
  EXPECT_TRUE(reloaded.CanUseItem(LevelData::RequiredResourceData{ShapeType::Dirt, 7}));
  EXPECT_FALSE(reloaded.CanUseItem(LevelData::RequiredResourceData{ShapeType::Dirt, 8}));
}

// Junk and effect kinds are routed to the inventory, but their numbers are
// no shape types: they must never count as one.
class NonResourceKinds : public InventoryTest, public ::testing::WithParamInterface<ItemType> {};

TEST_P(NonResourceKinds, AreRefusedAndNeverLandOnAResource) {
  const ItemType kind = GetParam();
  // The shape that has the same underlying number as the kind. If the inventory keyed its counts
  // on the bare number, the 2 added below would turn up under this shape.
  const auto sameNumber = static_cast<ShapeType>(static_cast<int32_t>(kind));
  // Clearing the log first ties the "refused" entry checked below to these two calls and not to
  // the setup.
  env.log.Clear();
  EXPECT_EQ(inventory.AddItem(kind, 2, true), 0);
  EXPECT_EQ(inventory.SetItem(kind, 2, true), 0);
  EXPECT_TRUE(env.log.Contains("refused"));
  EXPECT_EQ(inventory.GetItemCount(kind), 0);
  EXPECT_EQ(inventory.GetItemCount(sameNumber), 0);
  EXPECT_FALSE(inventory.CanAdmitItem(kind, 1));
  EXPECT_EQ(inventory.RemoveItem(kind, 1, true), 0);
}

// The generator turns each kind into the test's name suffix, so a failure names the kind instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Kinds, NonResourceKinds,
                         ::testing::Values(ItemType::JunkItemMonster, ItemType::EffectOneDynamit, ItemType::EffectGiveGul,
                                           ItemType::EffectFillShift),
                         [](const auto& info) { return framework::EnumToString(info.param); });

// The fake source's LoadSprite makes up a sprite for any name not listed as missing, while its
// atlases hold fixed names. Sand is in no atlas, so its empty Normal shows that resource sprites
// are looked up through an atlas. Timber has no composite sprite, and the composite lookup falls
// back to the plain one.
TEST_F(InventoryTest, Sprites) {
  EXPECT_EQ(inventory.GetItemWidgetSpriteState(ItemType::JunkItemMonster).Normal->Name, "item_effect_JunkItemMonster");
  EXPECT_TRUE(inventory.GetItemWidgetSpriteState(ItemType::EffectOneDynamit).IsEmpty());
  EXPECT_EQ(inventory.GetItemWidgetSpriteState(ShapeType::Timber).Normal->Name, "resource_Timber");
  EXPECT_FALSE(inventory.GetItemWidgetSpriteState(ShapeType::Sand).Normal);
  EXPECT_EQ(inventory.TryGetCompositeItemWidgetSpriteState(ShapeType::Monster).Normal->Name, "resource_composite_Monster");
  EXPECT_EQ(inventory.TryGetCompositeItemWidgetSpriteState(ShapeType::Timber).Normal->Name, "resource_Timber");
  // The temporary handler lives until the end of the full expression, so it outlasts the call that
  // uses it.
  EXPECT_FALSE(inventory.CanExecuteItemEffect(*std::make_unique<NullItemHandler>(), ShapeType::Timber, 1));
}

TEST(InventoryZonal, ReadsTheZonalResourcesWhenAsked) {
  ItemsEnvironment env;
  Inventory inventory(*env.save);
  EXPECT_FALSE(inventory.IsZonalResource(ShapeType::Timber));
  test_support::TempFolder root;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the inventory reads it.
  std::ofstream(root.Path() / "zonal_resources.xml")
      << "<zonal_resources><res type='Timber'/><res type='Sand'/></zonal_resources>";
  // LoadZonalResources reads below the current resource root, so the root has to be switched
  // first. The root is global, and the environment's destructor puts the earlier one back.
  engine::Resources::SetRoot(root.Path());
  inventory.LoadZonalResources();
  EXPECT_TRUE(inventory.IsZonalResource(ShapeType::Sand));
  EXPECT_FALSE(inventory.IsZonalResource(ShapeType::Dirt));
  // Opening the stream again truncates the file, so 'Tree' is now its only entry. A type that is
  // not accepted raises an exception instead of being skipped.
  std::ofstream(root.Path() / "zonal_resources.xml") << "<zonal_resources><res type='Tree'/></zonal_resources>";
  EXPECT_THROW(inventory.LoadZonalResources(), std::invalid_argument);
}

TEST(InventoryWidgets, MovesPacksShareOneTemplate) {
  // Only the two stand-in templates exist while the inventory looks them up.
  engine::Templates::Clear();
  // The factories return null because the test only compares template paths and creates no widget.
  engine::Templates::Register("Prefabs/ItemWidgets/item_widget_MovesPack", [](engine::Transform*) -> engine::GameObject* { return nullptr; });
  engine::Templates::Register("Prefabs/ItemWidgets/item_widget_Crystal", [](engine::Transform*) -> engine::GameObject* { return nullptr; });
  ItemsEnvironment env;
  Inventory inventory(*env.save);
  const auto& widgets = inventory.TypeToItemWidgetPrefab();
  EXPECT_EQ(widgets.size(), 5u);
  for (ItemType pack : ItemUtils::GetMovesPackTypes())
    EXPECT_EQ(widgets.at(pack).path, "Prefabs/ItemWidgets/item_widget_MovesPack");
  // No template is registered for Star, and such a kind gets no entry at all instead of an empty
  // one.
  EXPECT_FALSE(widgets.contains(ItemType::Star));
  // The template table is shared by the whole test program, so the real templates must be put back
  // for the tests that run later.
  test_support::RestoreGameTemplates();
}

// ---- wallets --------------------------------------------------------------------------

class CountingObserver : public CrystalCtrl::IObserver, public StarCtrl::IObserver {
 public:
  // Stores the balance at the moment of the call, not the difference, so `seen` reads as a history
  // of counts. Both callbacks fill the same list, so a test registers an observer with one wallet
  // only.
  void OnChangeCrystalCount(CrystalCtrl& c) override { seen.push_back(c.Count()); }
  void OnChangeStarCount(StarCtrl& c) override { seen.push_back(c.Count()); }
  std::vector<int32_t> seen;
};

class Wallets : public items_test::PlayerFixture {};

TEST_F(Wallets, ANewSaveStartsAtZeroAndStoresIt) {
  EXPECT_EQ(player->CrystalCtrl().Count(), 0);
  EXPECT_EQ(env->FilePlayer().Crystals, 0);
  EXPECT_EQ(env->FilePlayer().CollectedStars, 0);
}

// ChangeCount clamps and returns the change it really made: -15 on a balance of 10 gives -10.
// RemoveItem refuses as a whole, so 11 of 10 gives 0. SetItem returns the resulting count, so
// going from 10 to 3 gives 3, not -7.
TEST_F(Wallets, ClampAtZeroAndAtThe32BitLimit) {
  auto& crystals = player->CrystalCtrl();
  CountingObserver observer;
  crystals.AddObserver(&observer);
  // Registration itself reports the current count, which is where the first 0 comes from.
  EXPECT_EQ(observer.seen, std::vector<int32_t>{0});
  EXPECT_EQ(crystals.ChangeCount(-15, false), 0);
  crystals.AddItem(ItemType::Crystal, 10, false);
  EXPECT_EQ(crystals.RemoveItem(ItemType::Crystal, 11, false), 0);
  EXPECT_EQ(crystals.ChangeCount(-15, false), -10);
  EXPECT_EQ(crystals.AddItem(ItemType::Crystal, -5, false), 0);
  crystals.SetItem(ItemType::Crystal, 10, false);
  EXPECT_EQ(crystals.SetItem(ItemType::Crystal, 3, false), 3);
  // Calls that change nothing are not reported: the first -15, the refused removal of 11 and the
  // addition of -5 leave no entry here.
  EXPECT_EQ(observer.seen, (std::vector<int32_t>{0, 10, 0, 10, 3}));
  crystals.SetItem(ItemType::Crystal, INT32_MAX, false);
  EXPECT_FALSE(crystals.CanAdmitItem(ItemType::Crystal, 1));
  // One more would overflow int32_t, so the addition is refused and the balance stays at the
  // maximum.
  EXPECT_EQ(crystals.AddItem(ItemType::Crystal, 1, false), 0);
  EXPECT_EQ(crystals.Count(), INT32_MAX);
}

// Removing exactly what a wallet holds empties it: the whole balance can be
// spent, not all but one.
TEST_F(Wallets, RemovingTheWholeBalanceSucceedsAndLeavesZero) {
  WalletCtrl* wallets[] = {&player->CrystalCtrl(), &player->StarCtrl()};
  const ItemType kinds[] = {ItemType::Crystal, ItemType::Star};
  for (int i = 0; i < 2; ++i) {
    WalletCtrl& wallet = *wallets[i];
    // The observer lives for one pass of the loop, so it has to be unregistered at the end of the
    // pass. Otherwise the wallet would keep a pointer to a destroyed object.
    CountingObserver observer;
    if (i == 0) player->CrystalCtrl().AddObserver(&observer);
    else player->StarCtrl().AddObserver(&observer);
    wallet.AddItem(kinds[i], 7, true);
    EXPECT_TRUE(wallet.CanUseItem(kinds[i], 7));
    EXPECT_EQ(wallet.RemoveItem(kinds[i], 7, true), 7) << framework::EnumToString(kinds[i]);
    EXPECT_EQ(wallet.Count(), 0);
    EXPECT_EQ(observer.seen.back(), 0);
    EXPECT_EQ(i == 0 ? env->FilePlayer().Crystals : env->FilePlayer().CollectedStars, 0);
    EXPECT_EQ(wallet.RemoveItem(kinds[i], 1, true), 0) << "nothing is left to remove";
    if (i == 0) player->CrystalCtrl().RemoveObserver(&observer);
    else player->StarCtrl().RemoveObserver(&observer);
  }
}

TEST_F(Wallets, APriceOfTheWholeBalanceIsPaidAndStarsSpentToTheLast) {
  player->CrystalCtrl().SetItem(ItemType::Crystal, 40, false);
  ShopItemBundle bundle;
  bundle.Items = {ItemUtils::GenerateItem(BoostsManager::BoostType::AddMoves, 1)};
  Item price = ItemUtils::GenerateItem(ItemType::Crystal, 40);
  EXPECT_TRUE(player->PurchaseItems(InventoryEventType::PurchaseIngame, price, bundle, "tx-all"));
  // The price is passed as a variable and read back after the purchase: the full 40 was charged.
  EXPECT_EQ(price.Count, 40);
  EXPECT_EQ(player->CrystalCtrl().Count(), 0);
  EXPECT_EQ(player->GetItemCount(BoostsManager::BoostType::AddMoves), 1);
  player->GrantStars(3);
  EXPECT_TRUE(player->ConsumeStars(3));
  EXPECT_EQ(player->StarCtrl().Count(), 0);
  EXPECT_EQ(env->FilePlayer().CollectedStars, 0);
}

TEST_F(Wallets, TheSaveIsWrittenBeforeObserversAreTold) {
  // Reads the save file from inside the callback. If observers were told before the write, the
  // second recorded value would still be 0 instead of 4.
  struct Reader : StarCtrl::IObserver {
    items_test::ItemsEnvironment* env = nullptr;
    std::vector<int32_t> fileCounts;
    void OnChangeStarCount(StarCtrl&) override { fileCounts.push_back(env->FilePlayer().CollectedStars); }
  } reader;
  // This must be set before AddObserver, which calls back at once and would otherwise go through a
  // null pointer.
  reader.env = env.get();
  player->StarCtrl().AddObserver(&reader);
  player->StarCtrl().AddItem(ItemType::Star, 4, true);
  EXPECT_EQ(reader.fileCounts, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(player->StarCtrl().GetItemWidgetSpriteState(ItemType::Star).Disabled->Name, "star_empty");
}

TEST_F(Wallets, StarsWaitForTheOldMetaConversion) {
  items_test::Record(*env->save).CollectedStars = 9;
  env->save->SetOldMetaProcessRequired(true);
  // The fixture's player initialised its own star wallet before the flag was set, so a separate
  // one is built here. While the conversion is pending, Initialize leaves the count at 0 and does
  // not overwrite the stored 9.
  StarCtrl stars(*player, *env->save);
  stars.Initialize();
  EXPECT_EQ(stars.Count(), 0);
  EXPECT_EQ(items_test::Record(*env->save).CollectedStars, 9);
}

}  // namespace
