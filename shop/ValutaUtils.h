#pragma once
// The currency table: backend and store codes, the symbols and icons shown
// next to prices, the item kinds that pay in-game prices, and the thresholds
// above which a purchase plays the large-buy sound.

#include <optional>
#include <string>
#include <string_view>

#include "items/ItemSprites.h"
#include "items/ItemType.h"
#include "shop/ShopItemBundle.h"

class ValutaUtils {
 public:
  // The sprite atlas of currency icons, one sprite per written code.
  static constexpr std::string_view ValutaAtlas = "Shop/valuta";

  // Codes match exactly (upper case); "RM" is the backend's real money and
  // reads as Dollar. An empty or unknown code logs a warning and answers false
  // with Undefined.
  static bool TryDefineValuta(std::string_view code, Valuta& valuta);
  // The code written for the currency ("USD" for Dollar); none, after a
  // warning, for a currency that has no written code (Star among them).
  static std::optional<std::string> DefineCurrencyCode(Valuta valuta);
  // The symbol shown next to a price; empty, after a warning, when there is none.
  static std::string DefineText(Valuta valuta);
  // The icon of the currency from the atlas, cached per currency on first
  // request (a currency without one is cached as such).
  static bool TryDefineSprite(Valuta valuta, SpriteRef& icon);
  // Forgets the cached icons (tests, a new sprite source).
  static void ResetSpriteCache();

  // Real money: every currency but Undefined, Crystal and Star.
  static bool IsDonation(Valuta valuta);
  // The item kind that pays a price in that currency: crystals or stars.
  static bool TryDefineItemType(Valuta valuta, ItemType& itemType);
  static bool TryDefineItemType(std::string_view code, ItemType& itemType);

  // Price strictly above the currency's large-purchase threshold; a currency
  // without one logs a warning and answers false.
  static bool IsLargeBuy(const PriceData& priceData);
};
