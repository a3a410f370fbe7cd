/*
 * Runs the shop as a queue of operations with a queue of store purchases behind it. An operation
 * first runs its action, then goes to the displayer, and the next one waits until
 * OnOperationProcessed is called. Store callbacks feed both queues, and goods are granted once the
 * operation queue is empty and a scene can show the result. Granting books the goods and their
 * transaction in the save, asks the server to confirm, and then confirms to the store. In-game
 * purchases pass both queues by. The expected order is EnsureInstantiated, InitializePurchasing,
 * then purchases.
 */
#include "shop/ShopManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/Log.h"
#include "framework/text/CompositeFormat.h"
#include "framework/utilities/Enum.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "online/SocialityCheckTask.h"
#include "save/SaveManager.h"
#include "shop/InventoryItemUtils.h"
#include "shop/ValutaUtils.h"

using platform::store::ProductRef;
using platform::store::PurchaseProcessingResult;
using TextPlace = LanguageManager::TextPlace;

namespace {

std::shared_ptr<spdlog::logger> ShopLog() { return engine::Log::Get("shop"); }

std::unique_ptr<ShopManager>& InstanceSlot() {
  static std::unique_ptr<ShopManager> instance;
  return instance;
}

// Requests and their responses in the order they are shown; purchase
// operations are not listed: they go first in, first out, after all these.
constexpr ShopOperation kOperationPriority[] = {
    ShopOperation::ShopInstantiateRequest, ShopOperation::ShopInstantiateResponse,
    ShopOperation::ShopInitializeRequest,  ShopOperation::ShopInitializeResponse,
    ShopOperation::ShopFillRequest,        ShopOperation::ShopFillResponse,
    ShopOperation::ShopEnsureInternetRequest, ShopOperation::ShopEnsureInternetResponse,
};

// The position is the enum's numeric value, so the order here has to follow PurchaseFailureReason;
// NameOf answers "Unknown" for a value past the end.
constexpr const char* kPurchaseFailureNames[] = {"PurchasingUnavailable", "ExistingPurchasePending",
                                                 "ProductUnavailable",    "SignatureInvalid",
                                                 "UserCancelled",         "PaymentDeclined",
                                                 "DuplicateTransaction",  "Unknown"};
constexpr const char* kStoreErrorNames[] = {"None", "UserCancelled", "ItemUnavailable", "Unknown"};

template <std::size_t N, typename E>
const char* NameOf(const char* const (&names)[N], E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : "Unknown";
}

std::string TypeName(ShopItemBundleType type) { return framework::EnumToString(type); }

}  // namespace

// ---- instance -------------------------------------------------------------------------------------------------

ShopManager& ShopManager::GetInstance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<ShopManager>();
  return *slot;
}

void ShopManager::ResetInstance() { InstanceSlot().reset(); }

ShopManager::~ShopManager() {
  // Its tasks call back into it.
  if (taskManager_) {
    taskManager_->CancelTask(framework::Task::TaskType::SHOP_MANAGER_PURCHASE_TIMEOUT);
    taskManager_->CancelTask(framework::Task::TaskType::SHOP_MANAGER_INTERNET_CHECK);
  }
}

Player& ShopManager::RequirePlayer() const {
  if (!player_) throw std::logic_error("ShopManager: no player is set");
  return *player_;
}

// ---- catalogue ------------------------------------------------------------------------------------------------

void ShopManager::EnsureInstantiated(::SaveManager& saveManager, ::Player& player,
                                     framework::TaskManager& taskManager) {
  if (isInstantiated_) return;
  SetSaveManager(&saveManager);
  SetPlayer(&player);
  SetTaskManager(&taskManager);
  Instantiate();
}

void ShopManager::Instantiate() {
  InitializeData();
  // Set after InitializeData, which throws without a save manager, so a failed start can be tried
  // again. The request queued next has no action in RunOperationAction and serves the displayer
  // only.
  isInstantiated_ = true;
  EnqueueOperation(ShopOperation::ShopInstantiateRequest, nullptr, {}, std::nullopt, std::nullopt, false, {}, {});
}

// Loads the bundle table the save manager supplies, uses it as the live catalogue until
// FillCatalog runs, and derives the real-money entries from it. Those are marked as not available
// to purchase; OnInitialized replaces them with what the store says.
void ShopManager::InitializeData() {
  dummyItemBundleTypeToBundle_.clear();
  if (!saveManager_) throw std::logic_error("ShopManager: no save manager is set");
  try {
    for (const auto& [type, bundle] : saveManager_->GetDummyItemBundleDatas())
      dummyItemBundleTypeToBundle_.insert_or_assign(type, bundle);
  } catch (const std::exception& e) {
    // Neither the saved copy nor the resource reads: the shop sells nothing
    // rather than stopping the game.
    ShopLog()->error("ShopManager: no bundle data can be read ({}); the catalogue is empty", e.what());
  }
  itemBundleTypeToBundle_ = dummyItemBundleTypeToBundle_;
  dummyDonationItemDatas_.clear();
  for (const auto& [type, bundle] : dummyItemBundleTypeToBundle_)
    if (ValutaUtils::IsDonation(bundle.PriceData.Valuta))
      dummyDonationItemDatas_.insert_or_assign(
          type, DonationItemData(type, bundle.PriceData.Valuta, bundle.PriceData.Price, false));
  donationItemDatas_ = dummyDonationItemDatas_;
}

// Rebuilds the catalogue from the backend's entries, then fills the gaps from the table read at
// start and saves the result. References handed out by GetItemBundle and GetProvideItemBundleItems
// end with the clear. Without an account or with an empty catalogue, the start table alone comes
// out.
void ShopManager::FillCatalog() {
  itemBundleTypeToBundle_.clear();
  static const std::vector<CatalogItem> kNoCatalog;
  const auto& catalog = account_ ? account_->Catalog() : kNoCatalog;
  // Built over the whole catalogue before the loop, since a bundle may name an item that is listed
  // after it.
  const auto nonBundleItems = InventoryItemUtils::GenerateItemSubtypeStrToNonBundleInventoryItem(
      catalog, [](const CatalogItem& e) -> const std::string& { return e.ItemClass; },
      [](const CatalogItem& e) -> const std::string& { return e.ItemId; });
  const auto classOf = [](const CatalogItem& e) -> const std::string& { return e.ItemClass; };

  for (const auto& entry : catalog) {
    if (!InventoryItemUtils::IsBundleItem(entry.ItemClass)) continue;
    const auto type = framework::EnumFromName<ShopItemBundleType>(entry.ItemId);
    if (!type) {
      InventoryItemUtils::LogConvertFail(entry.ItemId);
      continue;
    }
    auto& bundle = itemBundleTypeToBundle_[*type];
    bundle.Type = *type;
    ItemSubtypeToItem items;
    if (entry.Bundle) {
      for (const auto& id : entry.Bundle->BundledItems)
        InventoryItemUtils::ConvertInventoryItemTo(id, 1, nonBundleItems, classOf, items);
      InventoryItemUtils::ConvertInventoryVirtualCurrenciesTo(entry.Bundle->BundledVirtualCurrencies, items);
    }
    bundle.Items.clear();
    for (const auto& [subtype, item] : items) bundle.Items.push_back(item);

    // The first currency found sets the price, in the order RM, CR, ST. With RM 199 and CR 300 the
    // bundle costs 199 / 100 = 1.99 dollars and the 300 crystals are ignored; with none of the
    // three it has the undefined currency and price 0.
    const auto& prices = entry.VirtualCurrencyPrices;
    if (auto rm = prices.find("RM"); rm != prices.end()) {
      bundle.PriceData = PriceData(Valuta::Dollar, static_cast<float>(rm->second) / 100.0f);  // cents
    } else if (auto cr = prices.find("CR"); cr != prices.end()) {
      bundle.PriceData = PriceData(Valuta::Crystal, static_cast<float>(cr->second));
    } else if (auto st = prices.find("ST"); st != prices.end()) {
      bundle.PriceData = PriceData(Valuta::Star, static_cast<float>(st->second));
    } else {
      bundle.PriceData = PriceData(Valuta::Undefined, 0.0f);
    }
  }
  // try_emplace leaves existing types alone, so the backend's version wins and only types it did
  // not send come from the start table.
  for (const auto& [type, bundle] : dummyItemBundleTypeToBundle_) itemBundleTypeToBundle_.try_emplace(type, bundle);
  if (saveManager_) {
    SaveManager::ItemBundleTable stored;
    for (const auto& [type, bundle] : itemBundleTypeToBundle_) stored.insert_or_assign(type, bundle);
    saveManager_->UpdateDummyItemBundleDatas(stored);
  }
  EnqueueOperation(ShopOperation::ShopFillResponse, nullptr, {}, std::nullopt, std::nullopt, false, {}, {});
}

std::string ShopManager::CatalogToString() const {
  std::string out;
  for (const auto& [type, bundle] : itemBundleTypeToBundle_) {
    out += "\n" + TypeName(type) + ":";
    for (const auto& item : bundle.Items) out += " " + item.ToString();
    out += " price " + bundle.PriceData.PriceToString() + " " + framework::EnumToString(bundle.PriceData.Valuta);
  }
  return out;
}

// Hands out a reference into the table, good until the next FillCatalog or InitializeData. An
// unknown type is logged and answered with the shared null bundle, not an exception;
// GetProvideItemBundleItems answers the same case quietly with an empty list.
const ShopItemBundle& ShopManager::GetItemBundle(ShopItemBundleType type) const {
  if (auto it = itemBundleTypeToBundle_.find(type); it != itemBundleTypeToBundle_.end()) return it->second;
  ShopLog()->error("Not registered item bundle '{}' Current Content:{}", TypeName(type), CatalogToString());
  return NullShopItemBundle::Instance;
}

const std::vector<Item>& ShopManager::GetProvideItemBundleItems(ShopItemBundleType type) const {
  if (auto it = itemBundleTypeToBundle_.find(type); it != itemBundleTypeToBundle_.end()) return it->second.Items;
  return EmptyItems;
}

// Looks for the text as an item's exact subtype; a text that yields no subtype also matches an
// item of the same type. The first hit in the table's order wins, and no hit at all throws, so
// callers need a text that some bundle is known to hold.
ShopItemBundleType ShopManager::FindFirstContainingItem(const std::string& text) const {
  ItemType kind = ItemType::JunkItemMonster;
  std::optional<ItemSubtype> subtype;
  const bool bareKind = !ItemUtils::TryDefineItemRootAndSubtype(text, kind, subtype) || !subtype;
  for (const auto& [type, bundle] : itemBundleTypeToBundle_)
    for (const auto& item : bundle.Items) {
      if (item.Subtype && *item.Subtype == text) return type;
      if (bareKind && !subtype && item.Type == kind) return type;
    }
  throw std::runtime_error("Bundle for " + text + "not found.");
}

const DonationItemData& ShopManager::GetDonationItemData(ShopItemBundleType type) const {
  if (auto it = donationItemDatas_.find(type); it != donationItemDatas_.end()) return it->second;
  return DonationItemData::Null;
}

// ---- the operation queue ------------------------------------------------------------------------------------

bool ShopManager::IsRestorableOperation(ShopOperation type) { return static_cast<int32_t>(type) % 2 == 0; }

bool ShopManager::CanShow() const { return displayer_ && displayer_->CanProcessShopOperation(); }

// Queues and tries to start the operation in the same call, so a displayer can have shown and
// reported it before this returns. Callers therefore set their state first, as OnInitialized does
// with storeController_. While another operation runs, the new one just waits.
void ShopManager::EnqueueOperation(ShopOperation type, ProductRef product, std::string productId,
                                   std::optional<TextPlace> textPlace, std::optional<std::string> message,
                                   bool forceMessage, ShopCallbackData callbackData, ShopCustomData customData) {
  operationQueue_.emplace_back(type, std::move(product), std::move(productId), textPlace, std::move(message),
                               forceMessage, std::move(callbackData), std::move(customData));
  TryProcessNextOperation();
}

void ShopManager::TryProcessNextOperation() {
  if (operationQueue_.empty()) {
    GrantAndConfirm();
    return;
  }
  if (!isProcessOperation_ && CanShow()) ProcessNextOperation();
}

// Needs a non-empty queue. Looks for each kind in priority order and falls back to the front,
// where purchase operations keep their arrival order. From ShopPurchaseResponse, ShopFillRequest,
// ShopInstantiateResponse it takes the last first, then the fill request and the ShopFillResponse
// that request queues, and the purchase at the end. The flag goes up first so that operations
// queued by the action wait instead of starting inside it.
void ShopManager::ProcessNextOperation() {
  isProcessOperation_ = true;
  auto chosen = operationQueue_.begin();
  bool found = false;
  for (const auto kind : kOperationPriority) {
    for (auto it = operationQueue_.begin(); it != operationQueue_.end(); ++it)
      if (it->Type == kind) {
        chosen = it;
        found = true;
        break;
      }
    if (found) break;
  }
  // Stays set while the displayer works, because OnDisplayerSceneInited shows it again when a new
  // scene takes over in the middle.
  currentOperation_ = std::move(*chosen);
  operationQueue_.erase(chosen);
  // The action and the displayer may queue more, or finish this one at once.
  const ShopOperationData shown = *currentOperation_;
  RunOperationAction(shown);
  if (displayer_) {
    displayer_->ProcessShopOperation(shown);
  } else {
    // With nobody to report back, the flag has to come down here, or the queue would stay blocked.
    isProcessOperation_ = false;
  }
}

// Does the work behind a request; responses have none. FillCatalog, for one, queues
// ShopFillResponse while the request still counts as running, so the displayer gets the request
// first and the response after its report.
void ShopManager::RunOperationAction(const ShopOperationData& operation) {
  switch (operation.Type) {
    case ShopOperation::ShopInitializeRequest: InitializePurchasingInternal(); break;
    case ShopOperation::ShopFillRequest: FillCatalog(); break;
    case ShopOperation::ShopPurchaseRequest:
      if (const auto* type = std::get_if<ShopItemBundleType>(&operation.CustomData)) BuyDonationItem(*type);
      break;
    default: break;
  }
}

void ShopManager::OnOperationProcessed() {
  isProcessOperation_ = false;
  // An operation with an even enum value is kept so that a later scene can show it again; the
  // others are dropped once nothing else waits, so that a later scene does not repeat them. With
  // more in the queue, the next operation to start replaces it anyway.
  if (operationQueue_.empty() && currentOperation_ && !IsRestorableOperation(currentOperation_->Type))
    currentOperation_.reset();
  TryProcessNextOperation();
}

void ShopManager::OnDisplayerSceneInited(IDisplayer* displayer) {
  displayer_ = displayer;
  while (!pendingPurchaseQueue_.empty()) {
    purchaseQueue_.push_back(std::move(pendingPurchaseQueue_.front()));
    pendingPurchaseQueue_.pop_front();
  }
  if (currentOperation_) {
    if (CanShow()) {
      isProcessOperation_ = true;
      const ShopOperationData shown = *currentOperation_;
      // Only the view is repeated: RunOperationAction is not called again, so a restored purchase
      // request does not start a second purchase. The displayer's report then moves the queue on.
      displayer_->ProcessShopOperation(shown);
    }
  } else {
    TryProcessNextOperation();
  }
}

void ShopManager::ShowShopDonationDialog(bool single) {
  if (displayer_) displayer_->ShowShopDonationDialog(single);
}

// ---- granting store purchases -------------------------------------------------------------------------------

std::vector<std::string>* ShopManager::SavedGrantedTransactions() const {
  auto* record = saveManager_ ? saveManager_->SaveData() : nullptr;
  if (!record) return nullptr;
  auto& data = *record;
  if (!data.SShopData) EmplaceNew(data.SShopData);
  if (!data.SShopData->GrantedTransactionIds) data.SShopData->GrantedTransactionIds.emplace();
  return &*data.SShopData->GrantedTransactionIds;
}

namespace {

// The save's granted store purchases the server has not confirmed; none
// without a loaded save.
std::vector<::SaveData::SaveServerPurchaseData>* SavedServerUnconfirmedPurchases(::SaveManager* save) {
  auto* record = save ? save->SaveData() : nullptr;
  if (!record) return nullptr;
  if (!record->SShopData) EmplaceNew(record->SShopData);
  auto& list = record->SShopData->ServerUnconfirmedPurchases;
  if (!list) list.emplace();
  return &*list;
}

}  // namespace

std::size_t ShopManager::ServerUnconfirmedPurchaseCount() const {
  const auto* list = SavedServerUnconfirmedPurchases(saveManager_);
  return list ? list->size() : 0;
}

void ShopManager::ConfirmServerPurchases() {
  auto* list = SavedServerUnconfirmedPurchases(saveManager_);
  if (!account_ || !list) return;
  // A copy, because OnServerPurchaseAnswer erases from the saved list and would break this loop if
  // an answer came before ConfirmPurchase returned.
  const auto owed = *list;
  for (const auto& purchase : owed) {
    const auto id = purchase.TransactionId.value_or("");
    // The insert fails for an id whose request is still out, which keeps it to one request at a
    // time per transaction; OnServerPurchaseAnswer clears the mark.
    if (id.empty() || !confirmingTransactions_.insert(id).second) continue;
    // An answer may come after the manager is gone; the weak pointer tells the callback not to
    // touch this.
    std::weak_ptr<bool> alive = alive_;
    account_->ConfirmPurchase(id, purchase.ItemId.value_or(""), [this, alive, id](ServerPurchaseAnswer answer) {
      if (alive.lock()) OnServerPurchaseAnswer(id, answer);
    });
  }
}

// Takes a purchase off the save's list when the server confirms or refuses it. On Failed the entry
// stays and only the in-flight mark goes, so a later ConfirmServerPurchases sends it again.
void ShopManager::OnServerPurchaseAnswer(const std::string& transactionId, ServerPurchaseAnswer answer) {
  confirmingTransactions_.erase(transactionId);
  // Not reached: the next completed login asks again, and the holdings wait for it.
  if (answer == ServerPurchaseAnswer::Failed) return;
  if (answer == ServerPurchaseAnswer::Refused)
    ShopLog()->error("ShopManager: the server refused the purchase {}; its goods stay with the player only",
                     transactionId);
  auto* list = SavedServerUnconfirmedPurchases(saveManager_);
  if (!list) return;
  const auto removed = std::erase_if(
      *list, [&](const ::SaveData::SaveServerPurchaseData& p) { return p.TransactionId == transactionId; });
  if (removed > 0) saveManager_->Save();
}

// The set covers this run, including grants made without a loaded save; the saved list covers
// earlier runs. A product without a transaction id counts as not granted.
bool ShopManager::IsGranted(const ProductRef& product) const {
  if (!product || !product->TransactionId) return false;
  const auto& id = *product->TransactionId;
  if (grantedTransactions_.contains(id)) return true;
  const auto* saved = SavedGrantedTransactions();
  return saved && std::find(saved->begin(), saved->end(), id) != saved->end();
}

// Gives the goods and books their transaction. With both an id and a loaded save, the two lists
// are extended before the goods go out and shortened again if the grant fails; otherwise the goods
// are given without a record in the save. The price is the null item, as the store takes the
// payment.
bool ShopManager::GrantStorePurchase(const ShopPurchaseData& purchase) {
  const auto id = purchase.TransactionId();
  auto* saved = id ? SavedGrantedTransactions() : nullptr;
  auto* owed = saved ? SavedServerUnconfirmedPurchases(saveManager_) : nullptr;
  Item price = NullItem::Instance;
  bool granted = false;
  {
    // The goods, the record of their transaction and the confirmation the
    // server still owes reach the file in one write.
    std::optional<item_save::SaveHoldScope> hold;
    if (saved) {
      hold.emplace(*saveManager_);
      saved->push_back(*id);
      owed->push_back(::SaveData::SaveServerPurchaseData{*id, TypeName(purchase.Type)});
    }
    granted = PlayerPurchaseItems(InventoryEventType::PurchaseReal, price, GetItemBundle(purchase.Type),
                                  id.value_or(""));
    if (saved) {
      if (!granted) {
        saved->pop_back();
        owed->pop_back();
      }
      saveManager_->Save();
    }
  }
  if (granted && id) {
    // Placed after the scope, so the hold on the save has ended before the server is asked.
    grantedTransactions_.insert(*id);
    ConfirmServerPurchases();
  }
  return granted;
}

// Takes at most one purchase from the queue and says what became of it. Complete tells
// GrantAndConfirm to confirm it to the store; otherwise it stays unconfirmed. Nothing is taken
// while an operation runs or waits, or while the scene cannot show the result.
ShopManager::GrantResult ShopManager::TryPlayerPurchaseReal() {
  GrantResult out;
  if (purchaseQueue_.empty()) {
    currentPurchase_.reset();
    return out;
  }
  if (isProcessOperation_ || !operationQueue_.empty() || !CanShow()) return out;
  ShopPurchaseData purchase = std::move(purchaseQueue_.front());
  purchaseQueue_.pop_front();
  currentPurchase_ = purchase;
  // The caller needs its own copy: OnPurchaseComplete can run the queue through to another grant,
  // which overwrites currentPurchase_ before this call returns.
  out.taken = purchase;
  if (IsGranted(purchase.Product)) {
    // Already granted this run: only the confirmation is owed.
    out.result = PurchaseProcessingResult::Complete;
    return out;
  }
  if (CanPlayerAdmitItemBundle(purchase.Type)) {
    if (GrantStorePurchase(purchase)) {
      OnPurchaseComplete(purchase);
      out.result = PurchaseProcessingResult::Complete;
      return out;
    }
    // Nothing reached the player: the store keeps the purchase.
    ShopLog()->error("ShopManager: the goods of {} could not be granted; the purchase waits", purchase.ToString());
  } else {
    OnPurchaseCantAdmitForce(purchase.Product, purchase.Type, std::nullopt, {});
  }
  // Set aside for the next scene instead of going back into purchaseQueue_. An emptied operation
  // queue starts a new grant, so a purchase without room would be tried again as soon as its own
  // response was reported, and would queue that response over and over.
  pendingPurchaseQueue_.push_back(std::move(purchase));
  return out;
}

void ShopManager::GrantAndConfirm() {
  const auto granted = TryPlayerPurchaseReal();
  if (granted.taken && granted.result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(*granted.taken);
}

void ShopManager::EnqueueAndTryProvidePurchase(ShopPurchaseData purchase) {
  purchaseQueue_.push_back(std::move(purchase));
  GrantAndConfirm();
}

void ShopManager::EnqueuePurchase(ShopItemBundleType type, ProductRef product) {
  purchaseQueue_.emplace_back(type, std::move(product));
}

void ShopManager::ConfirmPendingPurchase(const ShopPurchaseData& purchase) {
  if (storeController_ && purchase.Product) storeController_->ConfirmPendingPurchase(purchase.Product);
}

bool ShopManager::PlayerPurchaseItems(InventoryEventType eventType, Item& consumeItem, const ShopItemBundle& bundle,
                                      const std::string& transactionId) {
  if (displayer_) displayer_->PlayBuySound(bundle.PriceData);
  return RequirePlayer().PurchaseItems(eventType, consumeItem, bundle, transactionId);
}

void ShopManager::OnPurchaseComplete(const ShopPurchaseData& purchase) {
  EnqueueOperation(ShopOperation::ShopPurchaseResponse, purchase.Product, TypeName(purchase.Type), std::nullopt,
                   std::nullopt, false, PurchaseProcessingResult::Complete, {});
}

bool ShopManager::CanPlayerAdmitItemBundle(ShopItemBundleType type) const {
  std::vector<Item> refused;
  return CanPlayerAdmitItemBundle(type, refused);
}

// Asks for each item separately and gathers all that are refused, so the message can name them
// together. An item that throws counts as refused. An unknown type returns false with refused
// empty, so go by the return value and not by the list.
bool ShopManager::CanPlayerAdmitItemBundle(ShopItemBundleType type, std::vector<Item>& refused) const {
  refused.clear();
  const auto it = itemBundleTypeToBundle_.find(type);
  if (it == itemBundleTypeToBundle_.end()) return false;
  auto& player = RequirePlayer();
  for (const auto& item : it->second.Items) {
    bool admitted = false;
    try {
      admitted = player.CanAdmitItem(item.DefineSubtype(), item.Count);
    } catch (const std::exception& e) {
      ShopLog()->error("ShopManager: bundle {} holds an item no store keeps ({})", TypeName(type), e.what());
    }
    if (!admitted) refused.push_back(item);
  }
  return refused.empty();
}

// ---- the store --------------------------------------------------------------------------------------------------

void ShopManager::InitializePurchasing() {
  if (storeController_) return;
  EnqueueOperation(ShopOperation::ShopInstantiateResponse, nullptr, {}, std::nullopt, std::nullopt, false, {}, {});
  EnqueueOperation(ShopOperation::ShopInitializeRequest, nullptr, {}, std::nullopt, std::nullopt, false, {}, {});
}

// Collects the product ids to offer and starts the store, which answers through OnInitialized or
// OnInitializeFailed. The ids have to be ShopItemBundleType names, because OnInitialized and
// ProcessPurchase turn them back into types.
void ShopManager::InitializePurchasingInternal() {
  platform::store::ConfigurationBuilder builder;
  if (account_)
    for (const auto& entry : account_->Catalog())
      if (InventoryItemUtils::IsDonationBundleItem(entry.ItemClass))
        builder.AddProduct(entry.ItemId, platform::store::ProductType::Consumable);
  // Before the backend's catalogue arrives, or when it cannot be reached,
  // the store sells what the game ships.
  if (builder.Products.empty())
    for (const auto& [type, data] : dummyDonationItemDatas_)
      builder.AddProduct(TypeName(type), platform::store::ProductType::Consumable);
  if (!store_) {
    if (!headlessStore_) headlessStore_ = std::make_unique<platform::store::HeadlessStore>();
    store_ = headlessStore_.get();
  }
  store_->Initialize(*this, builder);
}

// Replaces the real-money entries with the store's own. A product whose id or currency is unknown
// is logged and skipped; if the start table has its type, that entry fills in, with the start
// table's price and not available to purchase.
void ShopManager::OnInitialized(platform::store::IStoreController& controller,
                                platform::store::ITransactionHistoryExtensions& extensions) {
  transactionHistoryExtensions_ = &extensions;
  donationItemDatas_.clear();
  const auto reason = framework::EnumToString(ShopSpecialFailureReason::ProductNotFoundInApp);
  for (const auto& product : controller.Products()) {
    const auto type = framework::EnumFromName<ShopItemBundleType>(product->Id);
    if (!type) {
      ShopLog()->error("Convert type FAIL. Product {}. Reason {}", product->Id, reason);
      continue;
    }
    Valuta valuta = Valuta::Undefined;
    if (!ValutaUtils::TryDefineValuta(product->Metadata.IsoCurrencyCode, valuta)) {
      ShopLog()->error("Convert valuta FAIL. Product {}. Valuta {}. Reason {}", product->Id,
                       product->Metadata.IsoCurrencyCode, reason);
      continue;
    }
    donationItemDatas_.insert_or_assign(
        *type, DonationItemData(*type, valuta, product->Metadata.LocalizedPrice, product->AvailableToPurchase));
  }
  for (const auto& [type, data] : dummyDonationItemDatas_) donationItemDatas_.try_emplace(type, data);
  // Set before the operations are queued, since UpdateDonationCatalog needs it and a queued
  // operation may run at once.
  storeController_ = &controller;
  EnqueueOperation(ShopOperation::ShopInitializeResponse, nullptr, {}, std::nullopt, std::nullopt, false, {}, true);
  UpdateDonationCatalog();
}

void ShopManager::OnInitializeFailed(platform::store::InitializationFailureReason reason) {
  ShopLog()->error("Initialize FAIL. Reason {}", static_cast<int32_t>(reason));
  std::optional<std::string> message;
  if (reason != platform::store::InitializationFailureReason::NoProductsAvailable)
    message = framework::FormatArgs(InitializeFailureFormatMsg, static_cast<int32_t>(reason));
  EnqueueOperation(ShopOperation::ShopInitializeResponse, nullptr, {}, TextPlace::SH_INITIALIZE_FAILED,
                   std::move(message), false, {}, false);
}

void ShopManager::UpdateDonationCatalog() {
  if (storeController_)
    EnqueueOperation(ShopOperation::ShopFillRequest, nullptr, {}, std::nullopt, std::nullopt, false, {}, {});
}

// ---- real-money purchases -------------------------------------------------------------------------------------

void ShopManager::TryBuyDonationItemBundle(ShopItemBundleType type) {
  EnqueueOperation(ShopOperation::ShopPurchaseRequest, nullptr, TypeName(type), std::nullopt, std::nullopt, false,
                   {}, type);
}

// Runs when a queued ShopPurchaseRequest gets its turn. Each early return queues a
// ShopPurchaseResponse, which is what takes down the loading view the request puts up.
void ShopManager::BuyDonationItem(ShopItemBundleType type) {
  if (!storeController_) return OnPurchaseFailedForce(nullptr, type, ShopSpecialFailureReason::ShopNotInitialized);
  auto product = storeController_->FindProduct(TypeName(type));
  if (!product) return OnPurchaseFailedForce(nullptr, type, ShopSpecialFailureReason::ProductNotFoundInStore);
  if (!product->AvailableToPurchase)
    return OnPurchaseFailedForce(product, type, ShopSpecialFailureReason::ProductNotAvailable);
  // Room for the goods is checked before the store is asked, so the player does not pay for
  // something that cannot be handed over. ProcessPurchase checks again, as the holdings may have
  // changed in between.
  std::vector<Item> refused;
  if (!CanPlayerAdmitItemBundle(type, refused))
    return OnPurchaseCantAdmitForce(product, type, TextPlace::SH_CANT_ADMIT, std::move(refused));
  ShopLog()->info("Purchasing product asychronously: {}", product->Id);
  // Scheduled before InitiatePurchase, because ProcessPurchase and OnPurchaseFailed cancel the
  // timeout and a store may answer inside that call; scheduled afterwards, it would fire for a
  // purchase already settled.
  if (taskManager_) {
    purchaseTimeoutProductId_ = product->Id;
    taskManager_->ScheduleTask(
        std::make_shared<SocialityCheckTask>(
            framework::Task::TaskType::SHOP_MANAGER_PURCHASE_TIMEOUT,
            [this] { OnPurchaseTimeout(purchaseTimeoutProductId_.value_or("")); }, SchedulePurchaseTimeoutSeconds),
        framework::DuplicateTaskReaction::IGNORE);
  }
  storeController_->InitiatePurchase(product);
}

// Ends the wait with a no-internet response and starts looking for a connection. The purchase
// itself is not cancelled: if the store delivers it later, ProcessPurchase handles it as usual.
void ShopManager::OnPurchaseTimeout(const std::string& productId) {
  OnPurchaseNoInternet(productId);
  EnsureInternet();
}

void ShopManager::EnsureInternet() {
  EnqueueOperation(ShopOperation::ShopEnsureInternetRequest, nullptr, {}, std::nullopt, std::nullopt, false, {}, {});
  ScheduleInternetCheck();
}

// Repeats itself: after ScheduleCheckInternetSeconds the task asks the displayer, and with no
// displayer or no connection it schedules the next round. A positive answer queues
// ShopEnsureInternetResponse and ends the chain.
void ShopManager::ScheduleInternetCheck() {
  if (!taskManager_) return;
  taskManager_->ScheduleTask(std::make_shared<SocialityCheckTask>(
                                 framework::Task::TaskType::SHOP_MANAGER_INTERNET_CHECK,
                                 [this] {
                                   if (!displayer_) return ScheduleInternetCheck();
                                   displayer_->CheckInternet(
                                       [this](bool reachable) {
                                         if (!reachable) return ScheduleInternetCheck();
                                         EnqueueOperation(ShopOperation::ShopEnsureInternetResponse, nullptr, {},
                                                          std::nullopt, std::nullopt, false, {}, {});
                                       },
                                       true);
                                 },
                                 ScheduleCheckInternetSeconds),
                             framework::DuplicateTaskReaction::IGNORE);
}

// Called by the store with a purchase to deliver. Complete lets the store close it; Pending keeps
// it open until ConfirmPendingPurchase. A new purchase is answered with Pending even if its goods
// are granted during this call, because GrantAndConfirm confirms it on its own.
PurchaseProcessingResult ShopManager::ProcessPurchase(const ProductRef& product) {
  if (!product) return PurchaseProcessingResult::Pending;
  ShopLog()->info("ProcessPurchase... '{}'", product->Id);
  if (taskManager_) taskManager_->CancelTask(framework::Task::TaskType::SHOP_MANAGER_PURCHASE_TIMEOUT);
  const auto type = framework::EnumFromName<ShopItemBundleType>(product->Id);
  if (!type) {
    // No goods can ever be given for it; left pending, the store would hand
    // it over again at every start.
    ShopLog()->error("ProcessPurchase: product '{}' (transaction '{}') is not sold by this game; it is confirmed "
                     "and nothing is granted",
                     product->Id, product->TransactionId.value_or(""));
    EnqueueOperation(ShopOperation::ShopPurchaseResponse, product, product->StoreSpecificId,
                     TextPlace::SH_PURCHASE_FAILED,
                     framework::FormatArgs(SpecialFailureFormatMsg, static_cast<int32_t>(ShopItemBundleType::Undefined),
                                           static_cast<int32_t>(ShopSpecialFailureReason::ProductNotFoundInApp)),
                     true, ShopSpecialFailureReason::ProductNotFoundInApp, {});
    if (storeController_) storeController_->ConfirmPendingPurchase(product);
    return PurchaseProcessingResult::Complete;
  }
  // Goods only for a purchase the store vouches for with a transaction and a receipt.
  if (!product->TransactionId || product->TransactionId->empty() || !product->Receipt || product->Receipt->empty()) {
    ShopLog()->error("ProcessPurchase: '{}' comes without a transaction or a receipt; nothing is granted",
                     product->Id);
    OnPurchaseNotFoundInAppForce(product);
    return PurchaseProcessingResult::Pending;
  }
  // The store may deliver a transaction again when its confirmation did not get through, for
  // example after a crash; the saved ids stop a second grant.
  if (IsGranted(product)) {
    ShopLog()->warn("ProcessPurchase: transaction {} was granted already; it is only confirmed",
                    *product->TransactionId);
    return PurchaseProcessingResult::Complete;
  }
  const ShopPurchaseData purchase(*type, product);
  const auto waiting = [&](const std::deque<ShopPurchaseData>& queue) {
    return std::find(queue.begin(), queue.end(), purchase) != queue.end();
  };
  // A repeated delivery of a purchase that still waits for its grant stays a single entry; the
  // store gets its confirmation when that entry is granted.
  if (waiting(pendingPurchaseQueue_) || waiting(purchaseQueue_)) return PurchaseProcessingResult::Pending;
  std::vector<Item> refused;
  if (!CanPlayerAdmitItemBundle(*type, refused)) {
    OnPurchaseCantAdmitForce(product, *type, TextPlace::SH_CANT_ADMIT_PENDING, std::move(refused));
    return PurchaseProcessingResult::Pending;
  }
  EnqueueAndTryProvidePurchase(purchase);
  return PurchaseProcessingResult::Pending;
}

// Builds a bracketed reason such as "[PaymentDeclined][Unknown] Card refused", or
// "[PaymentDeclined][]" without the history extension. It travels as callback data for the
// purchase event, not as a message, so this response carries no dialog text.
void ShopManager::OnPurchaseFailed(const ProductRef& product, platform::store::PurchaseFailureReason reason) {
  if (taskManager_) taskManager_->CancelTask(framework::Task::TaskType::SHOP_MANAGER_PURCHASE_TIMEOUT);
  std::string text = std::string("[") + NameOf(kPurchaseFailureNames, reason) + "][";
  if (transactionHistoryExtensions_) {
    text += NameOf(kStoreErrorNames, transactionHistoryExtensions_->GetLastStoreSpecificPurchaseErrorCode());
    text += "]";
    if (auto description = transactionHistoryExtensions_->GetLastPurchaseFailureDescription();
        description && !description->Message.empty())
      text += " " + description->Message;
  } else {
    text += "]";
  }
  const std::string productId = product ? product->StoreSpecificId : std::string();
  ShopLog()->error("Purchase FAIL. Product {}. Reason {}", productId, text);
  EnqueueOperation(ShopOperation::ShopPurchaseResponse, product, productId, std::nullopt, std::nullopt, false, text,
                   {});
}

void ShopManager::OnPurchaseFailedForce(ProductRef product, ShopItemBundleType type, ShopSpecialFailureReason reason) {
  EnqueueOperation(ShopOperation::ShopPurchaseResponse, std::move(product), TypeName(type),
                   TextPlace::SH_PURCHASE_FAILED,
                   framework::FormatArgs(SpecialFailureFormatMsg, static_cast<int32_t>(type),
                                         static_cast<int32_t>(reason)),
                   true, reason, {});
}

void ShopManager::OnPurchaseCantAdmitForce(ProductRef product, ShopItemBundleType type,
                                           std::optional<TextPlace> textPlace, std::vector<Item> items) {
  EnqueueOperation(ShopOperation::ShopPurchaseResponse, std::move(product), TypeName(type), textPlace, std::nullopt,
                   true, ShopSpecialFailureReason::ProductCantAdmit, std::move(items));
}

void ShopManager::OnPurchaseNotFoundInAppForce(ProductRef product) {
  // Read before the call, since the order in which arguments are evaluated is not fixed and
  // product is moved in the same call.
  std::string id = product ? product->StoreSpecificId : std::string();
  EnqueueOperation(ShopOperation::ShopPurchaseResponse, std::move(product), std::move(id), TextPlace::SH_PENDING,
                   std::nullopt, true, ShopSpecialFailureReason::ProductNotFoundInApp, {});
}

void ShopManager::OnPurchaseNoInternet(const std::string& productId) {
  EnqueueOperation(ShopOperation::ShopPurchaseResponse, nullptr, productId, TextPlace::NO_INTERNET, std::nullopt,
                   false, ShopSpecialFailureReason::NoInternet, {});
}

// ---- in-game purchases ----------------------------------------------------------------------------------------

bool ShopManager::TryPlayerPurchaseIngame(ShopItemBundleType type, const std::function<void()>& successAction,
                                          bool single) {
  // Buys with in-game currency at once. The admission check also proves that the type is
  // registered, so GetItemBundle below returns a real bundle and not the null one.
  std::vector<Item> refused;
  if (!CanPlayerAdmitItemBundle(type, refused)) {
    if (displayer_) displayer_->ShowCantAdmitMessageDialog(TextPlace::SH_CANT_ADMIT, refused);
    return false;
  }
  const ShopItemBundle& bundle = GetItemBundle(type);
  ItemType kind = ItemType::Tool;
  if (!ValutaUtils::TryDefineItemType(bundle.PriceData.Valuta, kind)) {
    ShopLog()->error("Cant convert Valuta '{}' to ItemType", framework::EnumToString(bundle.PriceData.Valuta));
    return false;
  }
  // Prices are whole units here: the fraction is cut, so 1500.0 becomes 1500 and 99.9 becomes 99.
  Item price = ItemUtils::GenerateItem(kind, static_cast<int32_t>(std::trunc(bundle.PriceData.Price)));
  const std::vector<Item> priceItems{price};
  bool success = false;
  // The callbacks capture locals by reference and success is read right after, so the code relies
  // on StartUseItems finishing with them before it returns. The second one opens the donation shop
  // only for a price in crystals.
  RequirePlayer().StartUseItems(
      [&] { success = PlayerPurchaseItems(InventoryEventType::PurchaseIngame, price, bundle, {}); },
      [&](const Item&) {
        if (kind == ItemType::Crystal) ShowShopDonationDialog(single);
      },
      nullptr, &priceItems);
  if (success && successAction) successAction();
  return success;
}
