/*
 * Translates currency codes to Valuta values and back, and answers what a price needs: its text,
 * symbol, icon, paying item and whether it is a large buy. Most answers come from one constant
 * table indexed by enum value; Row finds the entry, and callers treat a null row or a null column
 * as "not available", in most cases with a warning. The icon lookup goes through the written code
 * and keeps its results in a map shared by the whole process until ResetSpriteCache empties it.
 */
#include "shop/ValutaUtils.h"

#include <array>
#include <map>

#include "engine/Log.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Enum.h"

namespace {

// A null column means the currency lacks that piece. The columns are independent: HongKongDollar
// has a written code but no symbol, ParaguayanGuarani a symbol but no code.
struct ValutaRow {
  Valuta valuta;
  // Codes accepted on input. Slots left out of the initializer are null, and the search skips
  // them.
  std::array<const char*, 2> readCodes;
  // The one code given on output, which is also the sprite name in the atlas. Dollar reads from
  // two codes but is written as "USD", so "RM" does not survive a round trip.
  const char* writtenCode;
  // For display only, never searched: the ringgit's symbol "RM" does not clash with the code "RM",
  // which reads as Dollar.
  const char* symbol;
};

// One row per currency, in value order.
constexpr ValutaRow kValutaTable[] = {
    {Valuta::Undefined, {}, nullptr, nullptr},
    {Valuta::Crystal, {"CR"}, "CR", nullptr},
    {Valuta::Star, {"ST"}, nullptr, nullptr},
    {Valuta::Ruble, {"RUB"}, "RUB", "₽"},
    {Valuta::Dollar, {"RM", "USD"}, "USD", "$"},
    {Valuta::Euro, {"EUR"}, "EUR", "€"},
    {Valuta::PhilippinePeso, {"PHP"}, "PHP", "₱"},
    {Valuta::PolishZloty, {"PLN"}, "PLN", "zł"},
    {Valuta::IndianRupee, {"INR"}, "INR", "₹"},
    {Valuta::CzechKoruna, {"CZK"}, "CZK", "Kč"},
    {Valuta::AlbanianLek, {"ALL"}, "ALL", "L"},
    {Valuta::BritishPound, {"GBP"}, "GBP", "£"},
    {Valuta::AlgerianDinar, {"DZD"}, "DZD", "د.ج"},
    {Valuta::ArgentinePeso, {"ARS"}, "ARS", "$"},
    {Valuta::ArmenianDram, {"AMD"}, "AMD", "֏"},
    {Valuta::ArubanFlorin, {"AWG"}, "AWG", "ƒ"},
    {Valuta::AustralianDollar, {"AUD"}, "AUD", "$"},
    {Valuta::AzerbaijaniManat, {"AZN"}, "AZN", "₼"},
    {Valuta::BahamianDollar, {"BSD"}, "BSD", "$"},
    {Valuta::BahrainiDinar, {"BHD"}, "BHD", ".د.ب"},
    {Valuta::BelarusianRuble, {"BYN"}, "BYN", "Br"},
    {Valuta::BolivianBoliviano, {"BOB"}, "BOB", "Bs."},
    {Valuta::BrazilianReal, {"BRL"}, "BRL", "R$"},
    {Valuta::SingaporeDollar, {"SGD"}, "SGD", "$"},
    {Valuta::BulgarianLev, {"BGN"}, "BGN", "лв"},
    {Valuta::CanadianDollar, {"CAD"}, "CAD", "$"},
    {Valuta::ChileanPeso, {"CLP"}, "CLP", "$"},
    {Valuta::ChineseYuan, {"CNY"}, "CNY", "¥"},
    {Valuta::ColombianPeso, {"COP"}, "COP", "$"},
    {Valuta::NewZealandDollar, {"NZD"}, "NZD", "$"},
    {Valuta::CroatianKuna, {"HRK"}, "HRK", "kn"},
    {Valuta::CubanPeso, {"CUP"}, "CUP", "$"},
    {Valuta::NetherlandsAntilleanGuilder, {"ANG"}, "ANG", "ƒ"},
    {Valuta::DanishKrone, {"DKK"}, "DKK", "kr"},
    {Valuta::DominicanPeso, {"DOP"}, "DOP", "$"},
    {Valuta::EgyptianPound, {"EGP"}, "EGP", "£"},
    {Valuta::EthiopianBirr, {"ETB"}, "ETB", "Br"},
    {Valuta::FijianDollar, {"FJD"}, "FJD", "$"},
    {Valuta::GeorgianLari, {"GEL"}, "GEL", "₾"},
    {Valuta::GhanaianCedi, {"GHS"}, "GHS", "₵"},
    {Valuta::GibraltarPound, {"GIP"}, "GIP", "£"},
    {Valuta::GuatemalanQuetzal, {"GTQ"}, "GTQ", "Q"},
    {Valuta::HongKongDollar, {"HKD"}, "HKD", nullptr},
    {Valuta::HungarianForint, {"HUF"}, "HUF", "Ft"},
    {Valuta::IcelandicKrona, {"ISK"}, "ISK", "kr"},
    {Valuta::IndonesianRupiah, {"IDR"}, "IDR", "Rp"},
    {Valuta::IranianRial, {"IRR"}, "IRR", "﷼"},
    {Valuta::IraqiDinar, {"IQD"}, "IQD", "ع.د"},
    {Valuta::IsraeliNewShekel, {"ILS"}, "ILS", "₪"},
    {Valuta::JamaicanDollar, {"JMD"}, "JMD", "$"},
    {Valuta::JapaneseYen, {"JPY"}, "JPY", "¥"},
    {Valuta::KazakhstaniTenge, {"KZT"}, "KZT", "₸"},
    {Valuta::KenyanShilling, {"KES"}, "KES", "Sh"},
    {Valuta::NorthKoreanWon, {"KPW"}, "KPW", "₩"},
    {Valuta::SouthKoreanWon, {"KRW"}, "KRW", "₩"},
    {Valuta::KyrgyzstaniSom, {"KGS"}, "KGS", "с"},
    {Valuta::SouthAfricanRand, {}, nullptr, nullptr},
    {Valuta::LibyanDinar, {"LYD"}, "LYD", "ل.د"},
    {Valuta::SwissFranc, {"CHF"}, "CHF", "Fr"},
    {Valuta::MacedonianDenar, {"MKD"}, "MKD", "ден"},
    {Valuta::MalaysianRinggit, {"MYR"}, "MYR", "RM"},
    {Valuta::MexicanPeso, {"MXN"}, "MXN", "$"},
    {Valuta::MoldovanLeu, {"MDL"}, "MDL", "L"},
    {Valuta::MongolianTogrog, {"MNT"}, "MNT", "₮"},
    {Valuta::TurkishLira, {"TRY"}, "TRY", "₺"},
    {Valuta::NorwegianKrone, {"NOK"}, "NOK", "kr"},
    {Valuta::ParaguayanGuarani, {}, nullptr, "₲"},
    {Valuta::PeruvianSol, {"PEN"}, "PEN", "S"},
    {Valuta::QatariRiyal, {"QAR"}, "QAR", "ر.ق"},
    {Valuta::RomanianLeu, {"RON"}, "RON", "lei"},
    {Valuta::SaudiRiyal, {"SAR"}, "SAR", "ر.س"},
    {Valuta::SerbianDinar, {"RSD"}, "RSD", "дин."},
    {Valuta::SwedishKrona, {"SEK"}, "SEK", "kr"},
    {Valuta::SyrianPound, {"SYP"}, "SYP", "ل.س"},
    {Valuta::NewTaiwanDollar, {}, nullptr, "$"},
    {Valuta::TajikistaniSomoni, {"TJS"}, "TJS", "ЅМ"},
    {Valuta::ThaiBaht, {"THB"}, "THB", "฿"},
    {Valuta::TunisianDinar, {"TND"}, "TND", "د.ت"},
    {Valuta::TurkmenistanManat, {"TMT"}, "TMT", "m"},
    {Valuta::UkrainianHryvnia, {"UAH"}, "UAH", "₴"},
    {Valuta::UruguayanPeso, {"UYU"}, "UYU", "$"},
    {Valuta::UzbekistaniSom, {"UZS"}, "UZS", "so'm"},
    {Valuta::VenezuelanBolivarSoberano, {}, nullptr, nullptr},
    {Valuta::VietnameseDong, {"VND"}, "VND", "₫"},
};
// Catches an enum value added without a row, or the reverse, at compile time. It compares counts
// only; a row in the wrong place is noticed by Row.
static_assert(std::size(kValutaTable) == framework::EnumCount<Valuta>());

// Uses the enum value as the index, then checks that the row found carries the same value, so a
// misplaced row gives null instead of another currency's data. A negative value turns into a huge
// index and fails the range check.
const ValutaRow* Row(Valuta valuta) {
  const auto index = static_cast<std::size_t>(valuta);
  if (index >= std::size(kValutaTable) || kValutaTable[index].valuta != valuta) return nullptr;
  return &kValutaTable[index];
}

void WarnNoPresentation(Valuta valuta) {
  engine::Log::Get("shop")->warn("There is no presentation for valuta '{}'", framework::EnumToString(valuta));
}

// Built on first use. A null sprite is a valid entry and means the icon was looked for and not
// found.
std::map<Valuta, SpriteRef>& SpriteCache() {
  static std::map<Valuta, SpriteRef> cache;
  return cache;
}

// The limit is exclusive, since IsLargeBuy compares with ">": 3 crystals are above 2.99 and count
// as large, 2 do not.
std::optional<float> LargeBuyThreshold(Valuta valuta) {
  if (valuta == Valuta::Crystal || valuta == Valuta::Star) return 2.99f;
  // Any real-money price is a large buy, for the currencies the store reports.
  const ValutaRow* row = Row(valuta);
  // Asks for a written code as well, so ParaguayanGuarani is real money yet has no threshold. With
  // 0 as the limit a price of 0.99 is large and a price of 0 is not.
  if (ValutaUtils::IsDonation(valuta) && row && row->writtenCode) return 0.0f;
  return std::nullopt;
}

}  // namespace

// The type is written ::Valuta because PriceData has a member of the same name that would hide it
// here.
std::string PriceData::PriceToString(::Valuta valuta, float price) {
  // A missing price shows nothing.
  if (valuta == ::Valuta::Undefined) return {};
  // Crystals are shown as whole numbers. Other currencies, stars included, keep up to seven
  // significant digits, so 4.99 stays "4.99".
  if (valuta == ::Valuta::Crystal) return framework::FormatValue(price, "N0");
  return framework::FormatValue(price, "G7");
}

bool ValutaUtils::TryDefineValuta(std::string_view code, Valuta& valuta) {
  // Set before any check, so each failing path leaves Undefined instead of the caller's old value.
  valuta = Valuta::Undefined;
  if (code.empty()) {
    engine::Log::Get("shop")->warn("(Null) currency code");
    return false;
  }
  // The first match in table order wins, so a code must stay unique over all rows. A linear search
  // is enough for a table this small.
  for (const auto& row : kValutaTable)
    for (const char* read : row.readCodes)
      if (read && code == read) {
        valuta = row.valuta;
        return true;
      }
  engine::Log::Get("shop")->warn("There is no presentation for currency '{}'", code);
  return false;
}

// TryDefineSprite relies on this too, so asking for the icon of a currency without a code logs the
// same warning.
std::optional<std::string> ValutaUtils::DefineCurrencyCode(Valuta valuta) {
  const ValutaRow* row = Row(valuta);
  if (!row || !row->writtenCode) {
    WarnNoPresentation(valuta);
    return std::nullopt;
  }
  return std::string(row->writtenCode);
}

std::string ValutaUtils::DefineText(Valuta valuta) {
  const ValutaRow* row = Row(valuta);
  if (!row || !row->symbol) {
    WarnNoPresentation(valuta);
    return {};
  }
  return row->symbol;
}

// Looks in the cache first and falls back to the atlas, with the written code as sprite name. Star
// has no code, so its icon ends up null without the atlas being loaded.
bool ValutaUtils::TryDefineSprite(Valuta valuta, SpriteRef& icon) {
  auto& cache = SpriteCache();
  if (auto it = cache.find(valuta); it != cache.end()) {
    icon = it->second;
    // A remembered miss also lands here and answers false, with no second atlas search or warning.
    return icon != nullptr;
  }
  icon = nullptr;
  if (const auto code = DefineCurrencyCode(valuta)) icon = ItemSprites::Find(ItemSprites::LoadAtlas(ValutaAtlas), *code);
  // Stores failures as well. An icon that becomes available later is therefore not seen until
  // ResetSpriteCache runs.
  cache.emplace(valuta, icon);
  return icon != nullptr;
}

void ValutaUtils::ResetSpriteCache() { SpriteCache().clear(); }

bool ValutaUtils::IsDonation(Valuta valuta) {
  // The Row test rejects values outside the enum, which would otherwise pass as real money.
  return valuta != Valuta::Undefined && valuta != Valuta::Crystal && valuta != Valuta::Star && Row(valuta);
}

// On false, itemType keeps whatever the caller had in it.
bool ValutaUtils::TryDefineItemType(Valuta valuta, ItemType& itemType) {
  if (valuta == Valuta::Crystal) {
    itemType = ItemType::Crystal;
    return true;
  }
  if (valuta == Valuta::Star) {
    itemType = ItemType::Star;
    return true;
  }
  return false;
}

bool ValutaUtils::TryDefineItemType(std::string_view code, ItemType& itemType) {
  Valuta valuta = Valuta::Undefined;
  // An unknown code stops at the first call, which logs it. "USD" passes that one and fails the
  // second silently, as Dollar is not paid with an item.
  return TryDefineValuta(code, valuta) && TryDefineItemType(valuta, itemType);
}

// Undefined has no threshold and takes the warning path, whatever its price.
bool ValutaUtils::IsLargeBuy(const PriceData& priceData) {
  const auto threshold = LargeBuyThreshold(priceData.Valuta);
  if (!threshold) {
    WarnNoPresentation(priceData.Valuta);
    return false;
  }
  return priceData.Price > *threshold;
}
