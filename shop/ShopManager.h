#pragma once
// The process-wide shop: the bundle catalogue, real-money purchases through
// the device store, in-game purchases paid with crystals or stars, and one
// queue of visible shop operations that the scene on screen shows one at a
// time through its displayer. The shop outlives scenes: operations and
// purchases that arrive between two scenes wait for the next one.
//
// Main thread only; store, task and displayer callbacks re-enter the queue
// synchronously.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/tasks/TaskManager.h"
#include "items/AnalyticsHelper.h"
#include "online/BackendCatalog.h"
#include "online/IInternetChecker.h"
#include "platform/store/Store.h"
#include "online/InventoryEvent.h"
#include "shop/ShopItemBundle.h"
#include "shop/ShopOperationData.h"
#include "shop/ShopViews.h"

class Player;
class SaveManager;

class ShopManager final : public platform::store::IStoreListener {
 public:
  // How a scene presents the shop's operations (ShopDisplayerHelper is the
  // shared body); it also shows messages and checks the internet.
  class IDisplayer : public framework::IMessageDisplayer, public IInternetChecker {
   public:
    virtual bool CanProcessShopOperation() = 0;
    // Shows one operation and calls OnOperationProcessed when done.
    virtual void ProcessShopOperation(const ShopOperationData& operation) = 0;
    virtual bool CanShopUseItemBundle(ShopItemBundleType type) = 0;
    virtual bool TryShopUseItemBundle(ShopItemBundleType type) = 0;
    virtual void ShowShopConfirmDialog(IShopConfirmDialog& dialog) = 0;
    virtual void HideShopConfirmDialog(IShopConfirmDialog& dialog) = 0;
    virtual void ShowShopDonationDialog(bool single) = 0;
    virtual void HideShopDonationDialog() = 0;
    virtual void PlayBuySound(const PriceData& priceData) = 0;
    virtual void EnqueueShopConfirmDialogEvent(const std::string& eventName, AnalyticsBody body) = 0;
    virtual void EnqueueShopDonationDialogEvent(const std::string& eventName, const std::string& placement,
                                                std::optional<AnalyticsBody> body) = 0;
  };

  using ItemBundleTable = framework::OrderedMap<ShopItemBundleType, ShopItemBundle>;
  using DonationTable = framework::OrderedMap<ShopItemBundleType, DonationItemData>;

  static constexpr int32_t SchedulePurchaseTimeoutSeconds = 10;
  static constexpr int32_t ScheduleCheckInternetSeconds = 15;
  static constexpr const char* InitializeFailureFormatMsg = "1703I{0}";
  static constexpr const char* SpecialFailureFormatMsg = "1703{0}S{1}";

  static ShopManager& GetInstance();
  // Drops the instance (tests, the reset road).
  static void ResetInstance();

  ShopManager() = default;
  ~ShopManager() override;
  ShopManager(const ShopManager&) = delete;
  ShopManager& operator=(const ShopManager&) = delete;

  // ---- wiring ------------------------------------------------------------------------
  void SetSaveManager(::SaveManager* saveManager) { saveManager_ = saveManager; }
  void SetPlayer(::Player* player) { player_ = player; }
  void SetAccountManager(IBackendCatalog* account) { account_ = account; }
  void SetTaskManager(framework::TaskManager* taskManager) { taskManager_ = taskManager; }
  // The device store; the headless store when none is set.
  void SetStore(platform::store::IStore* store) { store_ = store; }
  // A store the shop keeps for as long as it lives (the game's own).
  void SetOwnedStore(std::unique_ptr<platform::store::IStore> store) {
    ownedStore_ = std::move(store);
    store_ = ownedStore_.get();
  }

  IDisplayer* Displayer() const { return displayer_; }
  bool IsInstantiated() const { return isInstantiated_; }
  bool IsInitialized() const { return storeController_ != nullptr; }
  // A device store is set: without one the store is never initialised, and
  // the shop screen says so instead of waiting for it. Without the backend
  // the store sells the shipped bundles.
  bool CanReachStore() const { return store_ != nullptr; }
  ShoppingPlace CurrentShoppingPlace = ShoppingPlace::Undefined;

  // ---- catalogue ---------------------------------------------------------------------
  // Loads the stored catalogue and queues the instantiate request.
  void Instantiate();
  // For a scene that may be the first of the process: the shop over these
  // services, instantiated, unless something earlier already did it.
  void EnsureInstantiated(::SaveManager& saveManager, ::Player& player, framework::TaskManager& taskManager);
  void InitializeData();
  // Rebuilds the catalogue from the backend's, keeps it in the save and
  // queues the fill response.
  void FillCatalog();
  // The null bundle for an unknown type (logged with the catalogue).
  const ShopItemBundle& GetItemBundle(ShopItemBundleType type) const;
  const std::vector<Item>& GetProvideItemBundleItems(ShopItemBundleType type) const;
  // The first bundle (in catalogue order) holding an item of that subtype
  // name, or of that bare kind; throws std::runtime_error when none does.
  ShopItemBundleType FindFirstContainingItem(const std::string& text) const;
  const ItemBundleTable& ItemBundles() const { return itemBundleTypeToBundle_; }
  const DonationTable& DonationItemDatas() const { return donationItemDatas_; }
  // DonationItemData::Null for a type the store does not sell.
  const DonationItemData& GetDonationItemData(ShopItemBundleType type) const;

  // ---- store -------------------------------------------------------------------------
  // After the backend catalogue has been (re)loaded.
  void InitializePurchasing();
  void UpdateDonationCatalog();

  // ---- scenes ------------------------------------------------------------------------
  void OnDisplayerSceneInited(IDisplayer* displayer);
  void ResetDisplayer() { displayer_ = nullptr; }
  void ShowShopDonationDialog(bool single);
  // The displayer has finished showing the current operation.
  void OnOperationProcessed();

  // ---- purchases ---------------------------------------------------------------------
  void TryBuyDonationItemBundle(ShopItemBundleType type);
  // Pays the bundle's crystal or star price and grants it before returning;
  // short of crystals it opens the real-money shop.
  bool TryPlayerPurchaseIngame(ShopItemBundleType type, const std::function<void()>& successAction, bool single);
  bool CanPlayerAdmitItemBundle(ShopItemBundleType type) const;
  bool CanPlayerAdmitItemBundle(ShopItemBundleType type, std::vector<Item>& refused) const;
  void EnqueuePurchase(ShopItemBundleType type, platform::store::ProductRef product);
  static bool IsRestorableOperation(ShopOperation type);
  // Asks the server to grant the goods of every granted store purchase it has
  // not confirmed yet (the save keeps them until it has); after each grant
  // and at every completed login.
  void ConfirmServerPurchases();
  // Granted store purchases the server has not confirmed yet.
  std::size_t ServerUnconfirmedPurchaseCount() const;

  // ---- IStoreListener ----------------------------------------------------------------------
  void OnInitialized(platform::store::IStoreController& controller,
                     platform::store::ITransactionHistoryExtensions& extensions) override;
  void OnInitializeFailed(platform::store::InitializationFailureReason reason) override;
  platform::store::PurchaseProcessingResult ProcessPurchase(const platform::store::ProductRef& product) override;
  void OnPurchaseFailed(const platform::store::ProductRef& product,
                        platform::store::PurchaseFailureReason reason) override;

  // ---- looking in (tests, diagnostics) ---------------------------------------------------------
  const std::optional<ShopOperationData>& CurrentOperation() const { return currentOperation_; }
  const std::deque<ShopOperationData>& QueuedOperations() const { return operationQueue_; }
  std::size_t PurchaseQueueSize() const { return purchaseQueue_.size(); }
  std::size_t PendingPurchaseQueueSize() const { return pendingPurchaseQueue_.size(); }

 private:
  struct GrantResult {
    std::optional<ShopPurchaseData> taken;
    platform::store::PurchaseProcessingResult result = platform::store::PurchaseProcessingResult::Pending;
  };

  void EnqueueOperation(ShopOperation type, platform::store::ProductRef product, std::string productId,
                        std::optional<LanguageManager::TextPlace> textPlace, std::optional<std::string> message,
                        bool forceMessage, ShopCallbackData callbackData, ShopCustomData customData);
  void TryProcessNextOperation();
  void ProcessNextOperation();
  void RunOperationAction(const ShopOperationData& operation);
  bool CanShow() const;

  GrantResult TryPlayerPurchaseReal();
  void GrantAndConfirm();
  void EnqueueAndTryProvidePurchase(ShopPurchaseData purchase);
  void ConfirmPendingPurchase(const ShopPurchaseData& purchase);
  bool PlayerPurchaseItems(InventoryEventType eventType, Item& consumeItem, const ShopItemBundle& bundle,
                           const std::string& transactionId);
  void OnPurchaseComplete(const ShopPurchaseData& purchase);
  bool IsGranted(const platform::store::ProductRef& product) const;
  // Pays out a store purchase and records its transaction in the save.
  bool GrantStorePurchase(const ShopPurchaseData& purchase);
  // The save's list of granted transactions; none without a loaded save.
  std::vector<std::string>* SavedGrantedTransactions() const;
  void OnServerPurchaseAnswer(const std::string& transactionId, ServerPurchaseAnswer answer);

  void InitializePurchasingInternal();
  void BuyDonationItem(ShopItemBundleType type);
  void OnPurchaseTimeout(const std::string& productId);
  void EnsureInternet();
  void ScheduleInternetCheck();

  void OnPurchaseFailedForce(platform::store::ProductRef product, ShopItemBundleType type,
                             ShopSpecialFailureReason reason);
  void OnPurchaseCantAdmitForce(platform::store::ProductRef product, ShopItemBundleType type,
                                std::optional<LanguageManager::TextPlace> textPlace, std::vector<Item> items);
  void OnPurchaseNotFoundInAppForce(platform::store::ProductRef product);
  void OnPurchaseNoInternet(const std::string& productId);

  ::Player& RequirePlayer() const;
  std::string CatalogToString() const;

  ::SaveManager* saveManager_ = nullptr;
  ::Player* player_ = nullptr;
  IBackendCatalog* account_ = nullptr;
  framework::TaskManager* taskManager_ = nullptr;
  platform::store::IStore* store_ = nullptr;
  std::unique_ptr<platform::store::IStore> headlessStore_;
  std::unique_ptr<platform::store::IStore> ownedStore_;
  IDisplayer* displayer_ = nullptr;
  bool isInstantiated_ = false;

  DonationTable donationItemDatas_;
  DonationTable dummyDonationItemDatas_;
  ItemBundleTable itemBundleTypeToBundle_;
  ItemBundleTable dummyItemBundleTypeToBundle_;

  platform::store::IStoreController* storeController_ = nullptr;
  platform::store::ITransactionHistoryExtensions* transactionHistoryExtensions_ = nullptr;
  // The product id of the purchase the time-out watches.
  std::optional<std::string> purchaseTimeoutProductId_;

  std::deque<ShopOperationData> operationQueue_;
  std::optional<ShopOperationData> currentOperation_;
  bool isProcessOperation_ = false;
  std::deque<ShopPurchaseData> purchaseQueue_;
  std::optional<ShopPurchaseData> currentPurchase_;
  std::deque<ShopPurchaseData> pendingPurchaseQueue_;
  // Store transactions whose goods were granted (the save keeps them across
  // runs): a store that hands one over again gets it confirmed, not granted twice.
  std::set<std::string> grantedTransactions_;
  // Confirmations sent to the server and not answered yet.
  std::set<std::string> confirmingTransactions_;
  // Answers that come after the shop has gone find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  static inline const std::vector<Item> EmptyItems{};
};
