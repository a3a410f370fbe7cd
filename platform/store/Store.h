#pragma once
// The device store as the game buys through it: consumable products
// registered at start, four listener callbacks, product look-up, purchase
// start and confirmation of purchases the game has granted. Callbacks reach
// the listener through the main-thread dispatcher, never inside the call.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace platform::store {

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };
enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason : int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};
// The store's own code of its last purchase error.
enum class StoreSpecificPurchaseErrorCode : int32_t { None = 0, UserCancelled = 1, ItemUnavailable = 2, Unknown = 3 };

struct ProductMetadata {
  std::string IsoCurrencyCode;
  double LocalizedPrice = 0.0;
  std::string LocalizedPriceString;
};

// One product, or one bought copy of it: a bought copy has its transaction
// id and the store's receipt.
struct Product {
  std::string Id;
  std::string StoreSpecificId;
  ProductMetadata Metadata;
  bool AvailableToPurchase = true;
  std::optional<std::string> TransactionId;
  std::optional<std::string> Receipt;
};
using ProductRef = std::shared_ptr<const Product>;

struct PurchaseFailureDescription {
  std::string ProductId;
  PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
  std::string Message;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual std::vector<ProductRef> Products() const = 0;
  // None when the store has no product of that id.
  virtual ProductRef FindProduct(const std::string& id) const = 0;
  virtual void InitiatePurchase(const ProductRef& product) = 0;
  // The game has granted the goods: the store may forget the purchase.
  // Unconfirmed purchases come back at the next store start.
  virtual void ConfirmPendingPurchase(const ProductRef& product) = 0;
};

class ITransactionHistoryExtensions {
 public:
  virtual ~ITransactionHistoryExtensions() = default;
  virtual StoreSpecificPurchaseErrorCode GetLastStoreSpecificPurchaseErrorCode() const = 0;
  virtual std::optional<PurchaseFailureDescription> GetLastPurchaseFailureDescription() const = 0;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  // The controller and extensions live as long as the store.
  virtual void OnInitialized(IStoreController& controller, ITransactionHistoryExtensions& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const ProductRef& purchasedProduct) = 0;
  virtual void OnPurchaseFailed(const ProductRef& product, PurchaseFailureReason reason) = 0;
};

struct ConfigurationBuilder {
  std::vector<std::pair<std::string, ProductType>> Products;
  ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
    Products.emplace_back(std::move(id), type);
    return *this;
  }
};

class IStore {
 public:
  virtual ~IStore() = default;
  // The listener must outlive the store's callbacks.
  virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) = 0;
};

// The store of a build without a device store: it offers no products, so
// initialisation fails with NoProductsAvailable (which the shop shows no
// message for) and real-money prices stay the stored ones, never on sale.
class HeadlessStore final : public IStore {
 public:
  void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) override;
};

}  // namespace platform::store
