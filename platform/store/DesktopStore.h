#pragma once
// The store of the desktop game: it offers every registered product at the
// price its owner set, and answers a purchase after a short delay (counted in
// the engine's unscaled time, so headless runs repeat) with a generated
// transaction id. It can be told to fail purchases or to leave them pending
// until ApprovePendingPurchases. Every answer goes through the main-thread
// dispatcher. Bought copies stay unconfirmed until the game confirms them;
// with a file they survive a restart and are handed over again at the next
// Initialize, as a device store does.

#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace platform::store {

class DesktopStore final : public IStore, public IStoreController, public ITransactionHistoryExtensions {
 public:
  enum class Answer { Complete, Fail, Pending };

  struct Settings {
    Answer answer = Answer::Complete;
    double delaySeconds = 1.0;
    PurchaseFailureReason failureReason = PurchaseFailureReason::PaymentDeclined;
    std::string failureMessage = "The desktop store was set to decline purchases";
  };

  struct Price {
    std::string isoCurrencyCode = "USD";
    double amount = 0.0;
  };

  // With an empty path nothing is kept between runs.
  explicit DesktopStore(std::filesystem::path unconfirmedFile = {});
  ~DesktopStore() override;
  DesktopStore(const DesktopStore&) = delete;
  DesktopStore& operator=(const DesktopStore&) = delete;

  void Configure(const Settings& settings) { settings_ = settings; }
  const Settings& CurrentSettings() const { return settings_; }
  // Products without a price are offered but not on sale.
  void SetPrice(const std::string& productId, Price price) { prices_[productId] = std::move(price); }

  // Purchases left pending go through now (after the usual delay).
  void ApprovePendingPurchases();
  std::size_t PendingCount() const { return pending_.size(); }
  std::vector<ProductRef> Unconfirmed() const;

  // ---- IStore ----------------------------------------------------------------------
  void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) override;
  // ---- IStoreController --------------------------------------------------------------
  std::vector<ProductRef> Products() const override { return products_; }
  ProductRef FindProduct(const std::string& id) const override;
  void InitiatePurchase(const ProductRef& product) override;
  void ConfirmPendingPurchase(const ProductRef& product) override;
  // ---- ITransactionHistoryExtensions ----------------------------------------------------
  StoreSpecificPurchaseErrorCode GetLastStoreSpecificPurchaseErrorCode() const override { return lastErrorCode_; }
  std::optional<PurchaseFailureDescription> GetLastPurchaseFailureDescription() const override {
    return lastFailure_;
  }

 private:
  struct Waiter;
  ProductRef MakePurchase(const ProductRef& product);
  void DeliverLater(ProductRef bought);
  void HandOver(const ProductRef& bought);
  // Runs the action on the first dispatch at which the delay has passed.
  void After(double delaySeconds, std::function<void()> action);
  void LoadUnconfirmed();
  void StoreUnconfirmed() const;
  // Renames a damaged file to "<name>.damaged" (or "-N"), so that no write replaces it.
  bool SetDamagedFileAside() const;

  std::filesystem::path file_;
  Settings settings_;
  std::map<std::string, Price> prices_;
  IStoreListener* listener_ = nullptr;
  std::vector<ProductRef> products_;
  std::map<std::string, ProductRef> unconfirmed_;  // by transaction id
  std::vector<ProductRef> pending_;
  StoreSpecificPurchaseErrorCode lastErrorCode_ = StoreSpecificPurchaseErrorCode::None;
  std::optional<PurchaseFailureDescription> lastFailure_;
  // Answers still in the dispatcher check it, so none reaches a store that is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::store
