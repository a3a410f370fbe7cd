#pragma once
// Backend catalogue and inventory entries as the shop and the inventory
// journal read them, and what hands the shop the current catalogue.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/collections/OrderedMap.h"

// Virtual currency code ("RM" in cents, "CR", "ST") -> amount.
using VirtualCurrencyAmounts = framework::OrderedMap<std::string, uint32_t>;

struct CatalogBundle {
  std::vector<std::string> BundledItems;  // item ids of the goods, repeated for several
  VirtualCurrencyAmounts BundledVirtualCurrencies;
};

struct CatalogItem {
  std::string ItemId;
  std::string ItemClass;
  std::optional<CatalogBundle> Bundle;
  VirtualCurrencyAmounts VirtualCurrencyPrices;
};

struct ItemInstance {
  std::string ItemId;
  std::string ItemClass;
  std::string ItemInstanceId;            // the server's id of this instance
  std::optional<int32_t> RemainingUses;  // none for an item the server does not count
};

// The part of the backend's per-login record of the player that the inventory
// journal reads: the server inventory, the currency balances and the
// read-only player data (key -> JSON text).
struct CombinedPlayerInfo {
  std::vector<ItemInstance> Inventory;
  VirtualCurrencyAmounts VirtualCurrency;
  std::vector<std::pair<std::string, std::string>> ReadOnlyData;
};

// How the server answered the confirmation of a store purchase.
enum class ServerPurchaseAnswer {
  Confirmed,  // the server holds the goods (granted now or before)
  Refused,    // never granted there (another account's transaction, an unknown item)
  Failed,     // not reached, or not logged in: ask again later
};

// The account service implements it once the backend catalogue has loaded.
class IBackendCatalog {
 public:
  virtual ~IBackendCatalog() = default;
  // In the backend's order; empty before the first load.
  virtual const std::vector<CatalogItem>& Catalog() const = 0;
  // The store purchase's goods granted on the server, once per transaction;
  // `done` runs later, on the main thread.
  virtual void ConfirmPurchase(const std::string& /*transactionId*/, const std::string& /*itemId*/,
                               std::function<void(ServerPurchaseAnswer)> done) {
    if (done) done(ServerPurchaseAnswer::Failed);
  }
};
