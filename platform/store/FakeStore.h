#pragma once
// A scriptable device store for tests: the products it offers, how it answers
// initialisation and each purchase, and what the game confirmed. Every answer
// comes through the main-thread dispatcher (engine::Dispatcher::RunPending).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace platform::store {

class FakeStore final : public IStore, public IStoreController, public ITransactionHistoryExtensions {
 public:
  enum class Answer { Complete, Fail, Silent };

  // ---- script -----------------------------------------------------------------
  void Offer(Product product) { offered_.push_back(std::make_shared<const Product>(std::move(product))); }
  std::optional<InitializationFailureReason> initializeFailure;
  Answer answer = Answer::Complete;
  PurchaseFailureReason failureReason = PurchaseFailureReason::UserCancelled;
  std::string failureMessage;

  // ---- what happened -------------------------------------------------------------
  std::vector<std::string> registered;            // product ids of the configuration
  std::vector<std::string> started;               // purchases started, by product id
  std::vector<std::string> confirmedTransactions;  // in confirmation order
  // Bought and not yet confirmed.
  std::vector<ProductRef> Unconfirmed() const;
  // Hands the listener a bought copy again (a store restart does this for
  // every unconfirmed purchase).
  void Redeliver(const ProductRef& purchase);
  // A purchase made outside the game (or delivered late) for that product id.
  ProductRef DeliverPurchase(const std::string& id);

  // ---- IStore ----------------------------------------------------------------------
  void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) override;
  // ---- IStoreController --------------------------------------------------------------
  std::vector<ProductRef> Products() const override { return offered_; }
  ProductRef FindProduct(const std::string& id) const override;
  void InitiatePurchase(const ProductRef& product) override;
  void ConfirmPendingPurchase(const ProductRef& product) override;
  // ---- ITransactionHistoryExtensions ----------------------------------------------------
  StoreSpecificPurchaseErrorCode GetLastStoreSpecificPurchaseErrorCode() const override { return lastErrorCode_; }
  std::optional<PurchaseFailureDescription> GetLastPurchaseFailureDescription() const override {
    return lastFailure_;
  }

 private:
  ProductRef MakePurchase(const ProductRef& product);

  IStoreListener* listener_ = nullptr;
  std::vector<ProductRef> offered_;
  std::map<std::string, ProductRef> unconfirmed_;  // by transaction id
  int nextTransaction_ = 1;
  StoreSpecificPurchaseErrorCode lastErrorCode_ = StoreSpecificPurchaseErrorCode::None;
  std::optional<PurchaseFailureDescription> lastFailure_;
};

}  // namespace platform::store
