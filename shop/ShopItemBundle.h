#pragma once
// The shop's bundle definitions as the save and the bundle picture keep them.

#include <optional>
#include <string>
#include <vector>

#include "items/Item.h"
#include "shop/ShopTypes.h"

class PriceData {
 public:
  PriceData() = default;
  PriceData(::Valuta valuta, float price) : Valuta(valuta), Price(price) {}
  virtual ~PriceData() = default;

  ::Valuta Valuta = ::Valuta::Undefined;
  float Price = 0.0f;

  friend bool operator==(const PriceData& a, const PriceData& b) {
    return a.Valuta == b.Valuta && a.Price == b.Price;
  }
};

class NullPriceData final : public PriceData {
 public:
  static const NullPriceData Instance;
};
inline const NullPriceData NullPriceData::Instance{};

class ShopItemBundle {
 public:
  ShopItemBundleType Type = ShopItemBundleType::Undefined;
  std::vector<Item> Items;
  ::PriceData PriceData;

  friend bool operator==(const ShopItemBundle&, const ShopItemBundle&) = default;
};

class ShopItemBundlesData {
 public:
  std::string version;
  std::vector<ShopItemBundle> data;

  friend bool operator==(const ShopItemBundlesData&, const ShopItemBundlesData&) = default;
};
