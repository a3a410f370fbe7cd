/*
 * Checks how currencies map to store codes, symbols, paying items, price texts, purchase-size
 * thresholds and icons. ValutaUtils and ItemSprites keep their state outside the test object, so
 * the fixture installs a fresh atlas and clears the sprite cache around each test. Parameterized
 * tables cover codes and prices, and single tests cover refusals, warnings and caching. Where a
 * failed lookup returns the same value as an ordinary negative answer, the captured log or the
 * atlas load counter tells them apart.
 */
#include <gtest/gtest.h>

#include "shop/ValutaUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// An icon atlas holding the sprites named in `codes`.
class IconAtlas : public ItemSprites::ISource {
 public:
  explicit IconAtlas(std::vector<std::string> codes) : codes_(std::move(codes)) {}
  SpriteRef LoadSprite(std::string_view) override { return nullptr; }
  std::optional<std::vector<SpriteRef>> LoadAtlas(std::string_view name) override {
    // Counted before the name check, so a request for another atlas would show up in the counter
    // too.
    ++atlasLoads;
    if (name != ValutaUtils::ValutaAtlas) return std::nullopt;
    std::vector<SpriteRef> out;
    for (const auto& code : codes_) out.push_back(std::make_shared<const ItemSprite>(ItemSprite{code}));
    return out;
  }
  int atlasLoads = 0;

 private:
  std::vector<std::string> codes_;
};

class ValutaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache goes first so that no icon found through an earlier source can answer for this
    // test's atlas.
    ValutaUtils::ResetSpriteCache();
    ItemSprites::SetSource(atlas);
  }
  void TearDown() override {
    // Drops the source's hold on this test's atlas, then the icons cached from it, so later tests
    // start with neither.
    ItemSprites::SetSource(nullptr);
    ValutaUtils::ResetSpriteCache();
  }
  // Counts occurrences in the whole log so far, not since the last call, so expected numbers add
  // up over a test. The search resumes one character after each hit.
  int Count(const std::string& text) const {
    const std::string all = log.Text();
    int n = 0;
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }

  test_support::LogCapture log;
  std::shared_ptr<IconAtlas> atlas = std::make_shared<IconAtlas>(std::vector<std::string>{"USD", "EUR", "CR"});
};

// `code` is what gets read and `written` what comes back; they may differ, as RM reads as Dollar
// and is written as USD.
struct CodeCase {
  const char* code;
  Valuta valuta;
  const char* written;  // nullptr: none
  const char* symbol;
};

class ValutaCodeTest : public ValutaTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ValutaCodeTest, ReadsWritesAndShowsTheCode) {
  const auto& c = GetParam();
  // Ruble is not the expected result of any case, so a call that returned true without setting the
  // output would be caught.
  Valuta valuta = Valuta::Ruble;
  ASSERT_TRUE(ValutaUtils::TryDefineValuta(c.code, valuta));
  EXPECT_EQ(valuta, c.valuta);
  const auto written = ValutaUtils::DefineCurrencyCode(valuta);
  // The null check must come first, since a std::string cannot be built from nullptr.
  if (c.written) {
    EXPECT_EQ(written, std::optional<std::string>(c.written));
  } else {
    EXPECT_FALSE(written);
  }
  EXPECT_EQ(ValutaUtils::DefineText(valuta), c.symbol);
}

// Code and symbol are independent: CR and HKD have a code but an empty symbol, and ST can be read
// but has no code to write.
INSTANTIATE_TEST_SUITE_P(Codes, ValutaCodeTest,
                         ::testing::Values(CodeCase{"RM", Valuta::Dollar, "USD", "$"},
                                           CodeCase{"USD", Valuta::Dollar, "USD", "$"},
                                           CodeCase{"CR", Valuta::Crystal, "CR", ""},
                                           CodeCase{"ST", Valuta::Star, nullptr, ""},
                                           CodeCase{"EUR", Valuta::Euro, "EUR", "€"},
                                           CodeCase{"DZD", Valuta::AlgerianDinar, "DZD", "د.ج"},
                                           CodeCase{"BHD", Valuta::BahrainiDinar, "BHD", ".د.ب"},
                                           CodeCase{"IRR", Valuta::IranianRial, "IRR", "\xEF\xB7\xBC"},
                                           CodeCase{"HKD", Valuta::HongKongDollar, "HKD", ""},
                                           CodeCase{"UZS", Valuta::UzbekistaniSom, "UZS", "so'm"},
                                           CodeCase{"VND", Valuta::VietnameseDong, "VND", "₫"}),
                         [](const auto& info) { return test_support::CaseName(info.index, info.param.code); });

// A refused code must also overwrite the output with Undefined, not leave the caller's old value.
// Both checks start from Euro to show this.
TEST_F(ValutaTest, UnknownAndEmptyCodesAreRefusedWithTheirWarnings) {
  Valuta valuta = Valuta::Euro;
  EXPECT_FALSE(ValutaUtils::TryDefineValuta("", valuta));
  EXPECT_EQ(valuta, Valuta::Undefined);
  EXPECT_TRUE(log.Contains("(Null) currency code"));
  // Set back to Euro, because the first refusal already left Undefined and would hide a second
  // call that wrote nothing.
  valuta = Valuta::Euro;
  EXPECT_FALSE(ValutaUtils::TryDefineValuta("usd", valuta));  // codes are upper case
  EXPECT_EQ(valuta, Valuta::Undefined);
  EXPECT_TRUE(log.Contains("There is no presentation for currency 'usd'"));
  // Currencies the store never names have no code either way.
  EXPECT_FALSE(ValutaUtils::TryDefineValuta("ZAR", valuta));
  EXPECT_FALSE(ValutaUtils::DefineCurrencyCode(Valuta::SouthAfricanRand));
  EXPECT_TRUE(log.Contains("There is no presentation for valuta 'SouthAfricanRand'"));
  EXPECT_EQ(ValutaUtils::DefineText(Valuta::ParaguayanGuarani), "₲");
}

// Walks the whole enum, so a newly added currency is checked without editing a table. Only the
// direction from currency to code and back is promised; RM would not survive the opposite trip,
// since it comes back as USD.
TEST_F(ValutaTest, EveryWrittenCodeReadsBackAsItsCurrency) {
  int written = 0;
  for (const Valuta v : framework::EnumValues<Valuta>()) {
    const auto code = ValutaUtils::DefineCurrencyCode(v);
    if (!code) continue;
    ++written;
    Valuta back = Valuta::Undefined;
    ASSERT_TRUE(ValutaUtils::TryDefineValuta(*code, back)) << *code;
    EXPECT_EQ(back, v) << *code;
  }
  // The total, 78, guards the `continue` above: without it, a currency that lost its code would
  // simply be skipped. Adding a currency means updating this sum.
  EXPECT_EQ(written, 84 - 6);  // Undefined, Star and four real currencies have none
}

TEST_F(ValutaTest, RealCurrenciesAndTheItemsThatPay) {
  EXPECT_FALSE(ValutaUtils::IsDonation(Valuta::Undefined));
  EXPECT_FALSE(ValutaUtils::IsDonation(Valuta::Crystal));
  EXPECT_FALSE(ValutaUtils::IsDonation(Valuta::Star));
  EXPECT_TRUE(ValutaUtils::IsDonation(Valuta::Ruble));
  EXPECT_TRUE(ValutaUtils::IsDonation(Valuta::VietnameseDong));
  // A number taken to lie just past the 84 enum values must not pass for real money merely because
  // it is none of the three excluded ones.
  EXPECT_FALSE(ValutaUtils::IsDonation(static_cast<Valuta>(84)));

  // Starts as Tool, which neither successful lookup expects, so a stale value cannot pass.
  ItemType kind = ItemType::Tool;
  ASSERT_TRUE(ValutaUtils::TryDefineItemType(Valuta::Crystal, kind));
  EXPECT_EQ(kind, ItemType::Crystal);
  ASSERT_TRUE(ValutaUtils::TryDefineItemType("ST", kind));
  EXPECT_EQ(kind, ItemType::Star);
  EXPECT_FALSE(ValutaUtils::TryDefineItemType(Valuta::Dollar, kind));
  // RM is a known code, but it reads as Dollar, which no item pays for; being readable is not
  // enough.
  EXPECT_FALSE(ValutaUtils::TryDefineItemType("RM", kind));
  EXPECT_FALSE(ValutaUtils::TryDefineItemType("", kind));
}

struct PriceCase {
  const char* name;
  Valuta valuta;
  float price;
  const char* text;
  bool largeBuy;
};

class PriceTextTest : public ValutaTest, public ::testing::WithParamInterface<PriceCase> {};

// The member and the static function must print the same text. The size check takes the price
// itself, so rounding in the text does not affect it.
TEST_P(PriceTextTest, PrintsAndWeighsThePrice) {
  const auto& c = GetParam();
  const PriceData price(c.valuta, c.price);
  EXPECT_EQ(price.PriceToString(), c.text);
  EXPECT_EQ(PriceData::PriceToString(c.valuta, c.price), c.text);
  EXPECT_EQ(ValutaUtils::IsLargeBuy(price), c.largeBuy);
}

// Crystals are rounded and grouped: 2.99 prints as "3" yet is not large, while a true 3 is. Stars
// share that threshold behaviour but keep their decimals. Rubles and yen are not grouped. The yen
// price is stored as the nearest float, 1234567.75, and prints as "1234568". A zero price still
// prints "0", but without a currency the text is empty whatever the amount.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceTextTest,
    ::testing::Values(PriceCase{"crystals grouped", Valuta::Crystal, 1500, "1,500", true},
                      PriceCase{"crystals millions", Valuta::Crystal, 1234567, "1,234,567", true},
                      PriceCase{"crystals whole", Valuta::Crystal, 2.99f, "3", false},
                      PriceCase{"crystals three", Valuta::Crystal, 3, "3", true},
                      PriceCase{"stars", Valuta::Star, 5, "5", true},
                      PriceCase{"stars small", Valuta::Star, 2.99f, "2.99", false},
                      PriceCase{"dollars", Valuta::Dollar, 1.99f, "1.99", true},
                      PriceCase{"dollar cent", Valuta::Dollar, 0.01f, "0.01", true},
                      PriceCase{"rubles ungrouped", Valuta::Ruble, 1490, "1490", true},
                      PriceCase{"yen seven digits", Valuta::JapaneseYen, 1234567.8f, "1234568", true},
                      PriceCase{"euro free", Valuta::Euro, 0, "0", false},
                      PriceCase{"rand no threshold", Valuta::SouthAfricanRand, 20, "20", false},
                      PriceCase{"no currency", Valuta::Undefined, 7, "", false}),
    [](const auto& info) { return test_support::CaseName(info.index, info.param.name); });

TEST_F(ValutaTest, TheNullPriceHasNoText) {
  EXPECT_EQ(NullPriceData::Instance.PriceToString(), "");
  // The same object is read through the base type, as code that takes a PriceData would see it;
  // text, currency and amount must all stay neutral.
  const PriceData& asBase = NullPriceData::Instance;
  EXPECT_EQ(asBase.PriceToString(), "");
  EXPECT_EQ(asBase.Valuta, Valuta::Undefined);
  EXPECT_EQ(asBase.Price, 0.0f);
}

// The result alone looks like that of a small purchase; only the warning shows that no threshold
// exists.
TEST_F(ValutaTest, AThresholdlessCurrencyWarnsWhenWeighed) {
  EXPECT_FALSE(ValutaUtils::IsLargeBuy(PriceData(Valuta::NewTaiwanDollar, 100)));
  EXPECT_TRUE(log.Contains("There is no presentation for valuta 'NewTaiwanDollar'"));
}

TEST_F(ValutaTest, IconsComeFromTheAtlasAndAreCached) {
  SpriteRef icon;
  ASSERT_TRUE(ValutaUtils::TryDefineSprite(Valuta::Dollar, icon));
  EXPECT_EQ(icon->Name, "USD");
  ASSERT_TRUE(ValutaUtils::TryDefineSprite(Valuta::Dollar, icon));
  // Still one load after two lookups: the second came from the cache.
  EXPECT_EQ(atlas->atlasLoads, 1);
  // A code without a sprite in the atlas is cached as none.
  EXPECT_FALSE(ValutaUtils::TryDefineSprite(Valuta::HongKongDollar, icon));
  // The output held the dollar icon until now, so a failed lookup must clear it.
  EXPECT_FALSE(icon);
  EXPECT_FALSE(ValutaUtils::TryDefineSprite(Valuta::HongKongDollar, icon));
  // The atlas is loaded once per currency, not once overall: one load for the dollar and one for
  // the first Hong Kong lookup. The repeat adds none, because the miss itself is cached.
  EXPECT_EQ(atlas->atlasLoads, 2);
}

// Star has no code to look for in the atlas, so the lookup fails before any load. That failure is
// cached too, which keeps the second call from warning again.
TEST_F(ValutaTest, StarHasNoIconAndWarnsOnlyOnceForIt) {
  SpriteRef icon;
  EXPECT_FALSE(ValutaUtils::TryDefineSprite(Valuta::Star, icon));
  EXPECT_FALSE(ValutaUtils::TryDefineSprite(Valuta::Star, icon));
  EXPECT_EQ(Count("There is no presentation for valuta 'Star'"), 1);
  EXPECT_EQ(atlas->atlasLoads, 0);
  // The symbol is looked up afresh every time.
  EXPECT_EQ(ValutaUtils::DefineText(Valuta::Star), "");
  EXPECT_EQ(ValutaUtils::DefineText(Valuta::Star), "");
  // One warning from the icon lookups plus one from each of the two text lookups.
  EXPECT_EQ(Count("There is no presentation for valuta 'Star'"), 3);
}

}  // namespace
