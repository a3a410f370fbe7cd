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

  // Crystals as a whole number with group separators ("1,500"); any other
  // currency in the general form, up to seven significant digits ("1.99").
  virtual std::string PriceToString() const { return PriceToString(Valuta, Price); }
  // The same rule for a bare pair; a price in no currency is the empty text.
  static std::string PriceToString(::Valuta valuta, float price);

  ::Valuta Valuta = ::Valuta::Undefined;
  float Price = 0.0f;

  friend bool operator==(const PriceData& a, const PriceData& b) {
    return a.Valuta == b.Valuta && a.Price == b.Price;
  }
};

class NullPriceData final : public PriceData {
 public:
  std::string PriceToString() const override { return {}; }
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

// The missing bundle: one empty item, no price. Compared by identity.
class NullShopItemBundle final : public ShopItemBundle {
 public:
  NullShopItemBundle() : ShopItemBundle{ShopItemBundleType::Undefined, {NullItem::Instance}, NullPriceData::Instance} {}
  static const NullShopItemBundle Instance;
};
inline const NullShopItemBundle NullShopItemBundle::Instance{};

// A real-money product as the store offers it.
class DonationItemData {
 public:
  DonationItemData() = default;
  DonationItemData(ShopItemBundleType type, ::Valuta valuta, double price, bool availableToPurchase)
      : Type(type), Valuta(valuta), Price(price), AvailableToPurchase(availableToPurchase) {}

  ShopItemBundleType Type = ShopItemBundleType::Undefined;
  ::Valuta Valuta = ::Valuta::Undefined;
  double Price = 0.0;  // the store's localised price
  bool AvailableToPurchase = false;

  // All defaults: stands for a missing entry.
  static const DonationItemData Null;

  friend bool operator==(const DonationItemData&, const DonationItemData&) = default;
};
inline const DonationItemData DonationItemData::Null{};

class ShopItemBundlesData {
 public:
  std::string version;
  std::vector<ShopItemBundle> data;

  friend bool operator==(const ShopItemBundlesData&, const ShopItemBundlesData&) = default;
};
