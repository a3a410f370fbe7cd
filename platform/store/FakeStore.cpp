/*
 * Plays a device store from a script and records what the game did with it. Purchases enter
 * unconfirmed_ inside the call, and the listener hears of them when the dispatcher runs.
 * Initialize must come first, because the posted callbacks use listener_ without a check, and the
 * store must still exist when they run.
 */
#include "platform/store/FakeStore.h"

#include <algorithm>

#include "engine/Dispatcher.h"

namespace platform::store {

namespace {
void Post(std::function<void()> callback) { engine::Dispatcher::GetInstance().Post(std::move(callback)); }
}  // namespace

void FakeStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
  listener_ = &listener;
  registered.clear();
  for (const auto& [id, type] : configuration.Products) registered.push_back(id);
  if (initializeFailure) {
    // Copied so that a later change to the script does not alter an answer already posted. On this
    // path offered_ stays unfiltered.
    const auto reason = *initializeFailure;
    Post([this, reason] { listener_->OnInitializeFailed(reason); });
    return;
  }
  // Only registered products are on sale.
  std::erase_if(offered_, [this](const ProductRef& p) {
    // Products dropped here are gone for good: a later Initialize that registers them needs a new
    // Offer.
    return std::find(registered.begin(), registered.end(), p->Id) == registered.end();
  });
  Post([this] {
    listener_->OnInitialized(*this, *this);
    for (const auto& [id, purchase] : unconfirmed_) listener_->ProcessPurchase(purchase);
  });
}

ProductRef FakeStore::FindProduct(const std::string& id) const {
  for (const auto& p : offered_)
    if (p->Id == id) return p;
  return nullptr;
}

ProductRef FakeStore::MakePurchase(const ProductRef& product) {
  auto bought = std::make_shared<Product>(*product);
  // Numbers run on for the life of the store, so buying one product twice gives two entries, such
  // as "fake-1" and "fake-2".
  bought->TransactionId = "fake-" + std::to_string(nextTransaction_++);
  bought->Receipt = "{\"Store\":\"fake\",\"TransactionID\":\"" + *bought->TransactionId + "\"}";
  unconfirmed_[*bought->TransactionId] = bought;
  return bought;
}

void FakeStore::InitiatePurchase(const ProductRef& product) {
  started.push_back(product->Id);
  switch (answer) {
    case Answer::Complete: {
      auto bought = MakePurchase(product);
      // The listener's return value is not used: a purchase leaves unconfirmed_ only through
      // ConfirmPendingPurchase.
      Post([this, bought] { listener_->ProcessPurchase(bought); });
      break;
    }
    case Answer::Fail:
      lastErrorCode_ = StoreSpecificPurchaseErrorCode::UserCancelled;
      lastFailure_ = PurchaseFailureDescription{product->Id, failureReason, failureMessage};
      Post([this, product, reason = failureReason] { listener_->OnPurchaseFailed(product, reason); });
      break;
    case Answer::Silent:
      // The purchase shows up in started and nowhere else; no callback follows.
      break;
  }
}

ProductRef FakeStore::DeliverPurchase(const std::string& id) {
  auto product = FindProduct(id);
  // An id that is not on offer still gets a purchase, built on a bare product without price data.
  if (!product) product = std::make_shared<const Product>(Product{id, id, {}, true, std::nullopt, std::nullopt});
  auto bought = MakePurchase(product);
  Post([this, bought] { listener_->ProcessPurchase(bought); });
  return bought;
}

void FakeStore::Redeliver(const ProductRef& purchase) {
  // Keeps the transaction id and does not touch unconfirmed_, so a purchase confirmed earlier
  // stays confirmed.
  Post([this, purchase] { listener_->ProcessPurchase(purchase); });
}

void FakeStore::ConfirmPendingPurchase(const ProductRef& product) {
  if (!product || !product->TransactionId) return;
  if (unconfirmed_.erase(*product->TransactionId)) confirmedTransactions.push_back(*product->TransactionId);
}

std::vector<ProductRef> FakeStore::Unconfirmed() const {
  std::vector<ProductRef> out;
  // Sorted by id as text, so "fake-10" comes before "fake-2".
  for (const auto& [id, p] : unconfirmed_) out.push_back(p);
  return out;
}

}  // namespace platform::store
