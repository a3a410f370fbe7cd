#pragma once
// Currency helpers. So far only the large-purchase rule that picks the buy
// sound.

#include "shop/ShopItemBundle.h"

class ValutaUtils {
 public:
  // Price strictly above the currency's large-purchase threshold; a currency
  // without one logs a warning and answers false.
  static bool IsLargeBuy(const PriceData& priceData);
};
