#include "shop/ValutaUtils.h"

#include <optional>

#include "engine/Log.h"
#include "framework/utilities/Enum.h"

namespace {
std::optional<float> LargeBuyThreshold(Valuta valuta) {
  switch (valuta) {
    case Valuta::Crystal:
    case Valuta::Star:
      return 2.99f;
    case Valuta::Undefined:
    case Valuta::SouthAfricanRand:
    case Valuta::ParaguayanGuarani:
    case Valuta::NewTaiwanDollar:
    case Valuta::VenezuelanBolivarSoberano:
      return std::nullopt;
    default:
      return 0.0f;  // any real-money price
  }
}
}  // namespace

bool ValutaUtils::IsLargeBuy(const PriceData& priceData) {
  const auto threshold = LargeBuyThreshold(priceData.Valuta);
  if (!threshold) {
    engine::Log::Get("shop")->warn("There is no presentation for valuta '{}'",
                                   framework::EnumToString(priceData.Valuta));
    return false;
  }
  return priceData.Price > *threshold;
}
