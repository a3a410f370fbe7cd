/*
 * Covers the shop's bundle table from its JSON text, through the encrypted byte container, to the
 * copy a SaveManager keeps in the save. Most tests build a small table, encrypt it and place it as
 * the resource, as the saved copy or as both, then call GetDummyItemBundleDatas and look at the
 * price of the life bundle to see which copy was used. Where both copies are present, the resource
 * is priced 60 and the saved one 70. The asset tests read the real picture through the same path
 * and hold its prices against a catalogue file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "framework/utilities/Enum.h"
#include "engine/render/RgbaPicture.h"
#include "save/ShopBundleJson.h"
#include "SaveTestSupport.h"

namespace {

// Only the version and the life price vary, so one price is enough to tell two tables apart. The
// life bundle comes first, and tests that index data[0] or data[1] rely on that order.
ShopItemBundlesData Bundles(std::string version, int32_t lifePrice) {
  ShopItemBundlesData data;
  data.version = std::move(version);
  data.data.push_back(ShopItemBundle{ShopItemBundleType::life, {Item(ItemType::Life, std::nullopt, 1)},
                                     PriceData(Valuta::Crystal, static_cast<float>(lifePrice))});
  data.data.push_back(ShopItemBundle{ShopItemBundleType::boost_add_moves_1,
                                     {Item(ItemType::Boost, "AddMoves", 1)}, PriceData(Valuta::Crystal, 50)});
  return data;
}

// The store is declared after the folder, clock, log and content, so it is destroyed before them,
// while the folder it writes to still exists.
class ShopBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
    store->Load();
    // The loader reads the member each time it is called, so a test can set or swap the resource
    // after SetUp. Until then it returns an empty optional.
    store->SetItemDataResourceLoader([this] { return resource; });
  }
  std::vector<uint8_t> Container(const ShopItemBundlesData& data) {
    int side = 0;
    return store->Crypto().EncryptToRawTextureData(shop_bundle_json::Write(data), side);
  }
  // at() throws when the life bundle is missing, so an incomplete table fails the test instead of
  // comparing a default price.
  float LifePrice(const SaveManager::ItemBundleTable& t) { return t.at(ShopItemBundleType::life).PriceData.Price; }

  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  save_test::LogCapture log;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  std::unique_ptr<SaveManager> store;
  std::optional<std::vector<uint8_t>> resource;
};

TEST_F(ShopBundleTest, JsonRoundTripKeepsBundlesInOrder) {
  const auto data = Bundles("3", 60);
  EXPECT_TRUE(shop_bundle_json::Parse(shop_bundle_json::Write(data)) == data);
  // rfind with position 0 can match only at the very start, which makes this a prefix check. It
  // pins the key order and the numbers written for the enums: 14 for the life bundle, 4 for the
  // Life item.
  EXPECT_EQ(shop_bundle_json::Write(data).rfind("{\"version\":\"3\",\"data\":[{\"Type\":14,\"Items\":[{\"Type\":4,", 0), 0u);
  // Empty text, a root that is no object, data that is no list, a bundle without Type and a Type
  // given as text must all surface as invalid_argument, which the JSON library's own exceptions do
  // not derive from.
  for (const char* bad : {"", "[]", R"({"data": 5})", R"({"data": [{"Items": []}]})",
                          R"({"data": [{"Type": 1, "Items": [{"Type": "x", "Count": 1}]}]})"})
    EXPECT_THROW(shop_bundle_json::Parse(bad), std::invalid_argument) << bad;
}

// Counts and type numbers are whole 32-bit numbers: 4294967307 and 11.9
// would both have been read as 11.
TEST_F(ShopBundleTest, IntegersOutOfRangeOrNotWholeAreRefusedByName) {
  // 4294967307 is 2^32 + 11, so keeping the low 32 bits gives 11. 18446744073709551615 is 2^64 - 1
  // and would become -1 the same way.
  const struct {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"data": [{"Type": 1, "Items": [{"Type": 4, "Count": 4294967307}]}]})", "\"Count\" must be a whole number"},
      {R"({"data": [{"Type": 1, "Items": [{"Type": 4, "Count": 11.9}]}]})", "\"Count\" must be a whole number"},
      {R"({"data": [{"Type": 1, "Items": [{"Type": 18446744073709551615, "Count": 1}]}]})",
       "\"Type\" must be a whole number"},
      {R"({"data": [{"Type": 1.5, "Items": []}]})", "\"Type\" must be a whole number"},
  };
  for (const auto& c : cases) {
    // The message has to name the offending member, so the exception is caught and searched;
    // EXPECT_THROW would check only its type.
    try {
      shop_bundle_json::Parse(c.json);
      ADD_FAILURE() << c.json << " was read";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
    }
  }
  // The rule is about the value and not its spelling: 11.0 has no fractional part and is accepted
  // as 11.
  auto whole = shop_bundle_json::Parse(R"({"data": [{"Type": 1, "Items": [{"Type": 4, "Count": 11.0}]}]})");
  EXPECT_EQ(whole.data.at(0).Items.at(0).Count, 11);
}

TEST_F(ShopBundleTest, SaveWithoutCopyTakesTheResourceAndSaves) {
  resource = Container(Bundles("1", 60));
  auto table = store->GetDummyItemBundleDatas();
  EXPECT_EQ(LifePrice(table), 60);
  // The save takes over the resource's encrypted bytes unchanged, so the two containers compare
  // equal byte for byte.
  EXPECT_EQ(store->SaveData()->ItemDataRawTextureData, resource);
  // Waiting first keeps a write that is still pending from failing the file check.
  store->WaitForWrites();
  EXPECT_TRUE(std::filesystem::exists(store->FilePath()));
}

// The saved copy is always priced 70 and the resource 60, so the expected price names the winner.
// With saved "1" and resource "2" the result is 60; a saved "catalog" stays at 70 unless the
// old-meta flag is set.
TEST_F(ShopBundleTest, ReplacementRules) {
  struct Case {
    const char* name;
    std::string savedVersion;
    bool oldMeta;
    std::string resourceVersion;
    float expectedLifePrice;
  };
  const Case cases[] = {
      {"catalog survives a new resource", "catalog", false, "2", 70},
      {"catalog replaced during old-meta conversion", "catalog", true, "2", 60},
      {"older resource copy replaced", "1", false, "2", 60},
      {"same version kept", "2", false, "2", 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, and a read may replace the saved copy, so the copy, the flag and
    // the resource are all set afresh for each case.
    store->SaveData()->ItemDataRawTextureData = Container(Bundles(c.savedVersion, 70));
    store->SaveData()->PreviousMetaProcessRequired = c.oldMeta;
    resource = Container(Bundles(c.resourceVersion, 60));
    EXPECT_EQ(LifePrice(store->GetDummyItemBundleDatas()), c.expectedLifePrice);
  }
}

// A readable "catalog" copy would win over the resource here. Damage takes that precedence away,
// and the price drops from 70 to 60.
TEST_F(ShopBundleTest, DamagedSavedCopyFallsBackToTheResource) {
  auto damaged = Container(Bundles("catalog", 70));
  damaged[0] = 0xff;
  store->SaveData()->ItemDataRawTextureData = damaged;
  resource = Container(Bundles("1", 60));
  EXPECT_EQ(LifePrice(store->GetDummyItemBundleDatas()), 60);
}

// Version "2" would normally replace the saved "1". The resource has to prove readable first,
// otherwise a good copy would be lost to a broken one.
TEST_F(ShopBundleTest, DamagedResourceKeepsTheGoodSavedCopy) {
  const auto savedCopy = Container(Bundles("1", 70));
  store->SaveData()->ItemDataRawTextureData = savedCopy;
  resource = Container(Bundles("2", 60));
  (*resource)[0] = 0xff;  // its length prefix now exceeds its data
  EXPECT_EQ(LifePrice(store->GetDummyItemBundleDatas()), 70);
  // Comparing the bytes as well as the price shows that the damaged container was not written into
  // the save.
  EXPECT_EQ(store->SaveData()->ItemDataRawTextureData, savedCopy);
  EXPECT_TRUE(log.Contains("cannot be read"));
  // With neither copy readable the shop is told.
  store->SaveData()->ItemDataRawTextureData = resource;
  EXPECT_THROW(store->GetDummyItemBundleDatas(), std::invalid_argument);
}

// The table holds one entry per bundle type, so a second life bundle cannot be kept beside the
// first. It is reported instead of one silently replacing the other.
TEST_F(ShopBundleTest, DuplicateBundleTypeIsAnError) {
  auto data = Bundles("1", 60);
  data.data.push_back(data.data[0]);
  resource = Container(data);
  EXPECT_THROW(store->GetDummyItemBundleDatas(), std::invalid_argument);
}

TEST_F(ShopBundleTest, CatalogueUpdateIsStoredAsCatalog) {
  resource = Container(Bundles("1", 60));
  auto table = store->GetDummyItemBundleDatas();
  table.at(ShopItemBundleType::life).PriceData.Price = 99;
  store->UpdateDummyItemBundleDatas(table);
  auto read = store->ReadDummyItemBundlesData(*store->SaveData()->ItemDataRawTextureData);
  // The update changes the stored version from "1" to "catalog", which is why the resource with
  // version "5" below cannot bring the price back from 99 to 60.
  EXPECT_EQ(read.version, "catalog");
  EXPECT_EQ(read.data.size(), 2u);
  resource = Container(Bundles("5", 60));
  EXPECT_EQ(LifePrice(store->GetDummyItemBundleDatas()), 99);
}

TEST_F(ShopBundleTest, ShippedPictureReadsWithTheSharedCipher) {
  auto path = std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Shop" / "item_data.png";
  auto pixels = rgba_picture::Read(path);
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(pixels->Width, pixels->Height);
  // The picture's pixel bytes are the encrypted container itself and go to the reader without any
  // conversion.
  auto data = store->ReadDummyItemBundlesData(pixels->Bytes);
  EXPECT_FALSE(data.version.empty());
  EXPECT_FALSE(data.data.empty());
}

// Our server's catalogue sells each bundle the way the shipped data does:
// real money (cents of the shipped dollar price) or the same crystals. A
// bundle that turns into a real-money one once the catalogue arrives has no
// price in the desktop store and cannot be bought.
TEST_F(ShopBundleTest, TheServersCatalogueAgreesWithTheShippedBundles) {
  auto pixels = rgba_picture::Read(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Shop" / "item_data.png");
  ASSERT_TRUE(pixels.has_value());
  std::map<ShopItemBundleType, PriceData> shipped;
  for (const auto& bundle : store->ReadDummyItemBundlesData(pixels->Bytes).data)
    shipped.insert_or_assign(bundle.Type, bundle.PriceData);
  std::ifstream in(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "Backend" / "catalog_4.json");
  const auto catalogue = nlohmann::json::parse(in);
  int compared = 0;
  for (const auto& item : catalogue) {
    const auto id = item.at("ItemId").get<std::string>();
    const auto type = framework::EnumFromName<ShopItemBundleType>(id);
    // Catalogue ids that name no bundle type, and types the shipped data lacks, are skipped. The
    // count checked after the loop keeps the test from passing because everything was skipped.
    if (!type || !shipped.contains(*type)) continue;
    SCOPED_TRACE(id);
    ++compared;
    const auto& price = shipped.at(*type);
    const auto& prices = item.at("VirtualCurrencyPrices");
    if (price.Valuta == Valuta::Crystal) {
      EXPECT_EQ(item.at("ItemClass").get<std::string>(), "Ingame");
      ASSERT_TRUE(prices.contains("CR"));
      EXPECT_EQ(prices.at("CR").get<int>(), static_cast<int>(price.Price));
    } else {
      EXPECT_EQ(item.at("ItemClass").get<std::string>(), "Donation");
      ASSERT_TRUE(prices.contains("RM"));
      // Rounding matters because the price is a float: a product such as 498.99997 must give 499
      // cents, and a plain cast would cut it to 498.
      EXPECT_EQ(prices.at("RM").get<int>(), static_cast<int>(std::lround(price.Price * 100)));
    }
  }
  EXPECT_GT(compared, 5);
}

TEST_F(ShopBundleTest, DefaultLoaderReadsTheShopResource) {
  // The resource root is shared by the whole process, so it is put back as soon as the table has
  // been read.
  const auto oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  // The fixture's store has its loader replaced, so a second manager without that call is needed
  // to reach the default one. Its own subfolder keeps the two saves apart.
  SaveManager plain(folder.Path() / "other", content, SaveCipherSettings::Default());
  plain.Load();
  auto table = plain.GetDummyItemBundleDatas();
  engine::Resources::SetRoot(oldRoot);
  EXPECT_TRUE(table.contains(ShopItemBundleType::life));
  EXPECT_TRUE(plain.SaveData()->ItemDataRawTextureData.has_value());
}

TEST_F(ShopBundleTest, PictureFileRoundTrip) {
  SaveCryptographer crypto(SaveCipherSettings::Default());
  const auto path = folder.Path() / "bundles.png";
  auto data = Bundles("7", 60);
  data.data[1].PriceData.Price = 0.99f;  // a price that JSON text only approximates
  crypto.EncryptToImageFile(path, shop_bundle_json::Write(data));
  auto pixels = rgba_picture::Read(path);
  ASSERT_TRUE(pixels.has_value());
  // The comparison is exact, so 0.99f must come back as the same float after being written as
  // text, encrypted, stored as a picture and read again.
  EXPECT_TRUE(store->ReadDummyItemBundlesData(pixels->Bytes) == data);
}

}  // namespace
