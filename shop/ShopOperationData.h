#pragma once
// One visible shop event waiting in the shop's queue, and one store purchase
// waiting to be granted.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "items/Item.h"
#include "platform/store/Store.h"
#include "shop/ShopTypes.h"

// The outcome reported to analytics.
using ShopCallbackData = std::variant<std::monostate, platform::store::PurchaseProcessingResult,
                                      ShopSpecialFailureReason, std::string>;
// The bundle type of a purchase request, the success flag of an initialise
// response, the refused items of a cant-admit response.
using ShopCustomData = std::variant<std::monostate, ShopItemBundleType, bool, std::vector<Item>>;

class ShopOperationData {
 public:
  ShopOperationData(ShopOperation type, platform::store::ProductRef product, std::string productId,
                    std::optional<LanguageManager::TextPlace> textPlace, std::optional<std::string> message,
                    bool forceMessageDialog, ShopCallbackData callbackData, ShopCustomData customData)
      : Type(type),
        Product(std::move(product)),
        ProductId(std::move(productId)),
        TextPlace(textPlace),
        Message(std::move(message)),
        ForceMessageDialog(forceMessageDialog),
        CallbackData(std::move(callbackData)),
        CustomData(std::move(customData)) {}

  ShopOperation Type;
  platform::store::ProductRef Product;
  std::string ProductId;
  std::optional<LanguageManager::TextPlace> TextPlace;
  std::optional<std::string> Message;
  bool ForceMessageDialog = false;
  ShopCallbackData CallbackData;
  ShopCustomData CustomData;

  bool NeedMessageDialog() const { return TextPlace.has_value() || Message.has_value(); }
  std::string ToString() const;
};

// The text of an outcome as analytics carries it.
std::string ShopCallbackDataToString(const ShopCallbackData& data);

class ShopPurchaseData {
 public:
  ShopPurchaseData(ShopItemBundleType type, platform::store::ProductRef product)
      : Type(type), Product(std::move(product)) {}

  ShopItemBundleType Type;
  platform::store::ProductRef Product;

  std::optional<std::string> TransactionId() const { return Product ? Product->TransactionId : std::nullopt; }
  // The same object, or the same store transaction.
  friend bool operator==(const ShopPurchaseData& a, const ShopPurchaseData& b) {
    return &a == &b || (a.TransactionId() && a.TransactionId() == b.TransactionId());
  }
  std::string ToString() const;
};
