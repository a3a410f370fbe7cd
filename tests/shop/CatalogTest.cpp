/*
 * Checks how the shop's bundle table comes about and what it answers. The table starts from the
 * bundle data the save supplies, FillCatalog then lays the backend's entries over it, and the
 * result is written back to the save. The fake backend is the fixture's catalog, so a test must
 * put its entries there before calling FillCatalog; results are read back through GetItemBundle,
 * the log and the operation queue. The last two tests need no shop and call the static helpers
 * that sort items, classes and bundle names.
 */
#include <algorithm>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "framework/utilities/Enum.h"
#include "shop/InventoryItemUtils.h"
#include "shop/ShopItemBundleUtils.h"
#include "shop/ValutaUtils.h"
#include "ShopTestSupport.h"

namespace shop_test {
namespace {

using item_subtypes::BoostType;

// A plain good has neither contents nor prices. It exists so that bundles can name it: a bundle
// entry whose id is not in the catalogue is skipped when the bundle is built.
CatalogItem Goods(std::string id, std::string itemClass) { return CatalogItem{std::move(id), std::move(itemClass), {}, {}}; }

// A count is expressed by repeating an id in goods, while currencies carry their amount beside
// their code. Prices use the same code-to-amount form, with real money in hundredths, so 199 under
// RM becomes 1.99.
CatalogItem Bundle(std::string id, std::string itemClass, std::vector<std::string> goods,
                   VirtualCurrencyAmounts currencies, VirtualCurrencyAmounts prices) {
  return CatalogItem{std::move(id), std::move(itemClass), CatalogBundle{std::move(goods), std::move(currencies)},
                     std::move(prices)};
}

// A loaded save whose shipped bundle data does not read.
std::unique_ptr<SaveManager> SaveWithUnreadableBundleData(const std::filesystem::path& folder) {
  // The caller owns the save and hands a raw pointer to its ShopManager, so it has to be declared
  // before that manager and outlive it.
  auto save = std::make_unique<SaveManager>(folder, std::make_shared<NoZones>(), SaveCipherSettings::Default());
  save->Load();
  // The loader does return bytes, so what is exercised is data that fails to read, not a resource
  // that is absent.
  save->SetItemDataResourceLoader([] { return std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3}); });
  return save;
}

// Starts each test from the stored bundles, with a few goods in the backend catalogue but no fill
// done yet. A test that wants backend bundles adds them and calls FillCatalog itself.
class CatalogTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // These ids are what the bundles below may name. An id left out here, such as the Nothing used
    // further down, makes the conversion log a failure.
    catalog.items = {Goods("AddMoves", "Boost"), Goods("Dynamite", "Boost"), Goods("Life", "Life"),
                     Goods("ScotchXFirework", "SuperBundle")};
    shop.InitializeData();
  }
};

TEST_F(CatalogTest, TheStoredCatalogueComesFromTheShippedBundleData) {
  const auto& life = shop.GetItemBundle(ShopItemBundleType::life);
  ASSERT_EQ(life.Items.size(), 1u);
  EXPECT_EQ(life.Items[0].Type, ItemType::Life);
  EXPECT_EQ(life.PriceData, PriceData(Valuta::Crystal, 60));
  // Real-money bundles are known to the store side, not yet on sale.
  const auto& pack = shop.GetDonationItemData(ShopItemBundleType::little_crystal_pack);
  EXPECT_EQ(pack.Valuta, Valuta::Dollar);
  // The price is a binary floating-point number, so 0.99 is compared with a tolerance.
  EXPECT_NEAR(pack.Price, 0.99, 1e-6);
  EXPECT_FALSE(pack.AvailableToPurchase);
  // Life is priced in crystals and so has no real-money record. The addresses are compared because
  // the getter answers with the one shared Null object, which callers can recognise by identity.
  EXPECT_EQ(&shop.GetDonationItemData(ShopItemBundleType::life), &DonationItemData::Null);
}

TEST_F(CatalogTest, AnUnknownBundleIsTheNullBundleAndIsLogged) {
  // The shipped data sells every bundle type: a shop without data knows none.
  auto fresh = SaveWithUnreadableBundleData(folder.Path() / "fresh");
  // This second manager gets just a save and a player. Both are set before Instantiate, which is
  // where the unreadable data is met.
  ShopManager bare;
  bare.SetSaveManager(fresh.get());
  bare.SetPlayer(&player);
  bare.Instantiate();
  const auto& missing = bare.GetItemBundle(ShopItemBundleType::slot_room1_bed);
  EXPECT_EQ(&missing, &NullShopItemBundle::Instance);
  // The null bundle is not an empty one: it holds a single NullItem, so code that tests Items for
  // emptiness will not recognise it. GetProvideItemBundleItems, checked below, does give an empty
  // list for the same type.
  ASSERT_EQ(missing.Items.size(), 1u);
  EXPECT_EQ(missing.Items[0], NullItem::Instance);
  EXPECT_EQ(missing.PriceData.PriceToString(), "");
  EXPECT_TRUE(log.Contains("Not registered item bundle 'slot_room1_bed' Current Content:"));
  EXPECT_TRUE(bare.GetProvideItemBundleItems(ShopItemBundleType::slot_room1_bed).empty());
}

TEST_F(CatalogTest, TheBackendCatalogueRebuildsPricesAndGoods) {
  // The same id three times must fold into one item with count 3, not three items with count 1.
  catalog.items.push_back(Bundle("boost_add_moves_3", "Ingame", {"AddMoves", "AddMoves", "AddMoves"}, {}, {{"CR", 300}}));
  // Covers grouping, order and price choice at once. The two ScotchXFirework entries are apart but
  // still merge, at the place of the first; the currencies follow the goods as items of their own.
  // Of the two prices, CR 10 and RM 199, the second is kept.
  catalog.items.push_back(Bundle("grand_pack", "Donation", {"ScotchXFirework", "Dynamite", "ScotchXFirework"},
                                 {{"CR", 1500}, {"ST", 3}}, {{"CR", 10}, {"RM", 199}}));
  // A bundle without contents still gets its price, here 7 stars.
  catalog.items.push_back(Bundle("pet_heal_1", "Ingame", {}, {}, {{"ST", 7}}));
  // AddMoves is a known good, but mystery_pack is not a name in ShopItemBundleType, so the whole
  // bundle is dropped.
  catalog.items.push_back(Bundle("mystery_pack", "Donation", {"AddMoves"}, {}, {{"RM", 99}}));
  // Here the bundle itself is known and only parts of it are not: Nothing and XX fall out, Life
  // stays. With no price listed, the currency ends up as Undefined.
  catalog.items.push_back(Bundle("life_slot", "Ingame", {"Nothing", "Life"}, {{"XX", 1}}, {}));
  shop.FillCatalog();

  const auto& moves = shop.GetItemBundle(ShopItemBundleType::boost_add_moves_3);
  ASSERT_EQ(moves.Items.size(), 1u);
  EXPECT_EQ(moves.Items[0], Item(ItemType::Boost, "AddMoves", 3));
  EXPECT_EQ(moves.PriceData, PriceData(Valuta::Crystal, 300));

  const auto& grand = shop.GetItemBundle(ShopItemBundleType::grand_pack);
  EXPECT_EQ(grand.Items, (std::vector<Item>{Item(ItemType::SuperBundle, "ScotchXFirework", 2),
                                            Item(ItemType::Boost, "Dynamite", 1), Item(ItemType::Crystal, {}, 1500),
                                            Item(ItemType::Star, {}, 3)}));
  EXPECT_EQ(grand.PriceData, PriceData(Valuta::Dollar, 1.99f));  // real money wins over crystals

  EXPECT_EQ(shop.GetItemBundle(ShopItemBundleType::pet_heal_1).PriceData, PriceData(Valuta::Star, 7));
  // Unknown ids and currencies are skipped, the rest is built.
  EXPECT_TRUE(log.Contains("Convert FAIL. Product mystery_pack. Reason ProductNotFoundInApp"));
  EXPECT_TRUE(log.Contains("Convert FAIL. Product Nothing. Reason ProductNotFoundInApp"));
  EXPECT_TRUE(log.Contains("Convert FAIL. Product XX. Reason ProductNotFoundInApp"));
  const auto& slot = shop.GetItemBundle(ShopItemBundleType::life_slot);
  EXPECT_EQ(slot.Items, (std::vector<Item>{Item(ItemType::Life, {}, 1)}));
  EXPECT_EQ(slot.PriceData.Valuta, Valuta::Undefined);

  // Stored bundles the backend does not list keep their definitions.
  EXPECT_EQ(shop.GetItemBundle(ShopItemBundleType::life).PriceData, PriceData(Valuta::Crystal, 60));
  // The fill is answered.
  ASSERT_EQ(shop.QueuedOperations().size(), 1u);
  // The response is still in the queue because this test gives the shop no displayer to show it.
  EXPECT_EQ(shop.QueuedOperations().back().Type, ShopOperation::ShopFillResponse);
}

// Our server's own catalogue, filled in: each bundle it sells holds exactly
// the goods and price of the shipped bundle. The goods a bundle names must be
// items of the catalogue too, or they drop out of the bundle.
TEST_F(ShopFixture, TheServersCatalogueKeepsEveryShippedBundleWhole) {
  // This test sits on the base fixture, so the hand-made goods of CatalogTest are not mixed into
  // the server's list, and the stored bundles have to be initialised here.
  shop.InitializeData();
  std::map<ShopItemBundleType, ShopItemBundle> shipped;
  // The shipped bundles are copied before the fill, because FillCatalog writes the rebuilt table
  // to the save and a later read would compare the result with itself.
  for (const auto& [type, bundle] : save->GetDummyItemBundleDatas()) shipped.insert_or_assign(type, bundle);
  std::ifstream in(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Backend" / "catalog_4.json");
  // Turns a JSON object such as {"CR": 300} into the code-to-amount map that the catalogue types
  // use.
  auto amounts = [](const nlohmann::json& object) {
    VirtualCurrencyAmounts out;
    for (const auto& [code, amount] : object.items()) out.insert_or_assign(code, amount.get<uint32_t>());
    return out;
  };
  // Missing ItemId or ItemClass fields throw and fail the test, as does a file that does not
  // parse. Contents and prices are optional and fall back to empty.
  for (const auto& entry : nlohmann::json::parse(in)) {
    CatalogItem item{entry.at("ItemId").get<std::string>(), entry.at("ItemClass").get<std::string>(), {}, {}};
    // The key is tested first because operator[] on a const JSON object requires the key to exist.
    if (entry.contains("Bundle"))
      item.Bundle = CatalogBundle{entry["Bundle"].value("BundledItems", std::vector<std::string>{}),
                                  amounts(entry["Bundle"].value("BundledVirtualCurrencies", nlohmann::json::object()))};
    item.VirtualCurrencyPrices = amounts(entry.value("VirtualCurrencyPrices", nlohmann::json::object()));
    catalog.items.push_back(std::move(item));
  }
  shop.FillCatalog();
  // A single skipped good, currency or bundle would have logged this text, so its absence means
  // every listed entry was converted.
  EXPECT_FALSE(log.Contains("Convert FAIL"));
  int compared = 0;
  for (const auto& item : catalog.items) {
    // The catalogue lists plain goods beside bundles. Ids that name no bundle type, or a type the
    // shipped data does not have, have nothing to be compared with.
    const auto type = framework::EnumFromName<ShopItemBundleType>(item.ItemId);
    if (!type || !shipped.contains(*type)) continue;
    SCOPED_TRACE(item.ItemId);
    ++compared;
    const auto& filled = shop.GetItemBundle(*type);
    // The two sides may list the same goods in a different order, so each is turned into sorted
    // text first. A boost with count 3 reads like Boost AddMoves x3; an item without a subtype
    // leaves that place blank. Text also makes a mismatch readable in the test output.
    auto sorted = [](const std::vector<Item>& items) {
      std::vector<std::string> out;
      for (const auto& item : items)
        out.push_back(framework::EnumToString(item.Type) + " " + item.Subtype.value_or("") + " x" + std::to_string(item.Count));
      std::sort(out.begin(), out.end());
      return out;
    };
    EXPECT_EQ(sorted(filled.Items), sorted(shipped.at(*type).Items));
    EXPECT_EQ(filled.PriceData.Price, shipped.at(*type).PriceData.Price);
  }
  // Guards against an empty pass: if the ids stopped matching the enum names, the loop would skip
  // everything and no expectation would run. At least six bundles must have been compared.
  EXPECT_GT(compared, 5);
  // The store sells what the catalogue lists: every real-money bundle of the
  // shop screen is in it.
  for (const auto& [type, bundle] : shipped) {
    // This is the reverse direction: the loop above starts from the catalogue and cannot notice a
    // bundle that is missing from it. In-game bundles are left out of this demand.
    if (!ValutaUtils::IsDonation(bundle.PriceData.Valuta)) continue;
    const std::string id = framework::EnumToString(type);
    const auto listed = std::any_of(catalog.items.begin(), catalog.items.end(),
                                    [&](const CatalogItem& item) { return item.ItemId == id; });
    EXPECT_TRUE(listed) << id;
  }
}

TEST_F(CatalogTest, TheRebuiltCatalogueIsKeptInTheSave) {
  catalog.items.push_back(Bundle("boost_add_moves_3", "Ingame", {"AddMoves"}, {}, {{"CR", 120}}));
  shop.FillCatalog();
  // A second SaveManager on the same folder sees what reached the disk, not what the first one
  // holds in memory. The test makes no save call, so FillCatalog has to store the table by itself.
  // The cipher settings are the default ones here too.
  SaveManager reader(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  reader.Load();
  const auto stored = reader.GetDummyItemBundleDatas();
  ASSERT_TRUE(stored.contains(ShopItemBundleType::boost_add_moves_3));
  EXPECT_EQ(stored.at(ShopItemBundleType::boost_add_moves_3).PriceData, PriceData(Valuta::Crystal, 120));
  // Life is not a bundle in this catalogue, so finding it shows that the fill merges into the
  // stored table and does not replace it.
  EXPECT_TRUE(stored.contains(ShopItemBundleType::life));
}

TEST_F(CatalogTest, FindsTheFirstBundleHoldingAnItem) {
  // The name may be an item type, such as Crystal or LifeSlot, or a subtype, such as AddMoves.
  // Several bundles hold AddMoves; the search settles on boost_add_moves_1.
  EXPECT_EQ(shop.FindFirstContainingItem("Crystal"), ShopItemBundleType::little_crystal_pack);
  EXPECT_EQ(shop.FindFirstContainingItem("AddMoves"), ShopItemBundleType::boost_add_moves_1);
  EXPECT_EQ(shop.FindFirstContainingItem("ScotchXFirework"), ShopItemBundleType::most_popular_pack);
  EXPECT_EQ(shop.FindFirstContainingItem("LifeSlot"), ShopItemBundleType::life_slot);
  try {
    // An item in no bundle is reported by an exception, not by Undefined, so callers must be ready
    // to catch it. FAIL is reached only if nothing is thrown, and the message is compared in full.
    shop.FindFirstContainingItem("Feather");
    FAIL() << "no bundle holds a feather";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Bundle for Feathernot found.");
  }
}

TEST_F(ShopFixture, UnreadableBundleDataLeavesTheShopEmptyNotBroken) {
  auto fresh = SaveWithUnreadableBundleData(folder.Path() / "fresh");
  ShopManager empty;
  empty.SetSaveManager(fresh.get());
  empty.SetPlayer(&player);
  // Instantiate must come through unreadable data without throwing; the table is simply left
  // empty.
  empty.Instantiate();
  EXPECT_TRUE(empty.ItemBundles().empty());
  EXPECT_TRUE(log.Contains("no bundle data can be read"));
  EXPECT_EQ(&empty.GetItemBundle(ShopItemBundleType::life), &NullShopItemBundle::Instance);
  // An unknown bundle cannot be bought, and a null success callback is accepted on this path.
  EXPECT_FALSE(empty.TryPlayerPurchaseIngame(ShopItemBundleType::life, nullptr, false));
}

TEST(ShopItemBundleUtilsTest, DefaultBundlesAndBoostBundles) {
  EXPECT_EQ(ShopItemBundleUtils::DefineShopItemBundleType(ItemType::Life), ShopItemBundleType::life);
  EXPECT_EQ(ShopItemBundleUtils::DefineShopItemBundleType(ItemType::MovesPack_5), ShopItemBundleType::moves_pack_first);
  EXPECT_EQ(ShopItemBundleUtils::DefineShopItemBundleType(BoostType::Dynamite), ShopItemBundleType::boost_dynamite_1);
  // AddMoves 1 is not ScotchXFirework 1.
  EXPECT_EQ(ShopItemBundleUtils::DefineShopItemBundleType(SuperBundleType::ScotchXFirework),
            ShopItemBundleType::Undefined);
  // One boost is sold in several sizes. Copying the result into a vector checks the order as well
  // as the members: 1, 3, 5, 10.
  const auto moves = ShopItemBundleUtils::DefineShopItemBundleTypes(BoostType::AddMoves);
  EXPECT_EQ(std::vector<ShopItemBundleType>(moves.begin(), moves.end()),
            (std::vector<ShopItemBundleType>{ShopItemBundleType::boost_add_moves_1, ShopItemBundleType::boost_add_moves_3,
                                             ShopItemBundleType::boost_add_moves_5,
                                             ShopItemBundleType::boost_add_moves_10}));
  EXPECT_EQ(ShopItemBundleUtils::DefineShopItemBundleTypes(BoostType::GetResources).size(), 4u);
  // Life maps to one default bundle above but has no family of sizes, so the plural form gives
  // nothing.
  EXPECT_TRUE(ShopItemBundleUtils::DefineShopItemBundleTypes(ItemType::Life).empty());
  // The mask is the common front part of the bundle names: with a count of 1 behind it, it reads
  // boost_dynamite_1, the default found above.
  EXPECT_EQ(ShopItemBundleUtils::DefineShopItemTypeMask(BoostType::Dynamite), "boost_dynamite_");
}

TEST(InventoryItemUtilsTest, ClassesIdsAndItemTables) {
  EXPECT_TRUE(InventoryItemUtils::IsDonationBundleItem("Donation"));
  // Class names are matched with their exact case.
  EXPECT_FALSE(InventoryItemUtils::IsDonationBundleItem("donation"));
  EXPECT_TRUE(InventoryItemUtils::IsBundleItem("Ingame"));
  EXPECT_TRUE(InventoryItemUtils::IsNonBundleItem("Boost"));
  // The typed null picks the ItemInstance overload, which answers false for it.
  const ItemInstance* none = nullptr;
  EXPECT_FALSE(InventoryItemUtils::IsNonBundleItem(none));
  const ItemInstance owned{"AddMoves", "Boost", "i1", 1};
  EXPECT_TRUE(InventoryItemUtils::IsNonBundleItem(&owned));
  EXPECT_TRUE(InventoryItemUtils::IsNonConsumableItem("LifeSlot"));
  EXPECT_FALSE(InventoryItemUtils::IsNonConsumableItem("Life"));
  EXPECT_TRUE(InventoryItemUtils::IsNonStackabaleItemSubtype(ItemType::Life));
  EXPECT_FALSE(InventoryItemUtils::IsNonStackabaleItemSubtype(ItemType::Crystal));

  ItemSubtypeToItem table;
  // Adding the same type twice sums the counts, 5 + 7 = 12, and does not create a second row. The
  // currency conversion then writes to the same table, with ST arriving as Star.
  InventoryItemUtils::GenerateItemTo(ItemType::Crystal, 5, table);
  InventoryItemUtils::GenerateItemTo(ItemType::Crystal, 7, table);
  InventoryItemUtils::ConvertInventoryVirtualCurrenciesTo(framework::OrderedMap<std::string, int32_t>{{"ST", 2}},
                                                          table);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(ItemType::Crystal).Count, 12);
  EXPECT_EQ(table.at(ItemType::Star).Count, 2);

  // A later entry of the same id replaces an earlier one.
  const std::vector<ItemInstance> inventory{
      {"AddMoves", "Boost", "i1", 1}, {"grand_pack", "Donation", "i2", 1}, {"AddMoves", "Tool", "i3", 1}};
  // The first function supplies the class that decides whether an entry counts, the second the
  // key. Of three entries, grand_pack is dropped for its Donation class and the two AddMoves
  // entries share one key, leaving one row.
  const auto byId = InventoryItemUtils::GenerateItemSubtypeStrToNonBundleInventoryItem(
      inventory, [](const ItemInstance& e) { return e.ItemClass; }, [](const ItemInstance& e) { return e.ItemId; });
  ASSERT_EQ(byId.size(), 1u);
  EXPECT_EQ(byId.at("AddMoves")->ItemClass, "Tool");
}

}  // namespace
}  // namespace shop_test
