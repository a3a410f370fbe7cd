/*
 * Simulates a store whose purchases outlive the process. A purchase is copied from its product
 * with a new transaction id, entered in unconfirmed_ and written to the file, and only then, after
 * the delay, handed to the listener. It leaves the map and the file when the listener answers
 * Complete or the game confirms it. The constructor reads the file, but the purchases in it wait
 * for Initialize, which supplies the listener. Prices must be set before Initialize, which copies
 * them into the products.
 */
#include "platform/store/DesktopStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "engine/AtomicFile.h"
#include "engine/Dispatcher.h"
#include "engine/Time.h"

namespace platform::store {

namespace {

std::shared_ptr<spdlog::logger> StoreLog() { return engine::Log::Get("store"); }

// Unique across runs: granted ids are kept in the save, so a counter that
// starts again at 1 would meet an old one.
std::string NewTransactionId() {
  static std::random_device device;
  static std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
  // Zero-padded to 16 hex digits, so a value of 255 gives "desktop-00000000000000ff".
  return fmt::format("desktop-{:016x}", generator());
}

}  // namespace

DesktopStore::DesktopStore(std::filesystem::path unconfirmedFile) : file_(std::move(unconfirmedFile)) {
  LoadUnconfirmed();
}

// Waiter and the lambda in Initialize hold only weak references to this flag and read it before
// they touch the store.
DesktopStore::~DesktopStore() { *alive_ = false; }

// One look per frame until the time has come; the waiting answer carries
// itself from frame to frame, so a dropped dispatcher leaks nothing.
struct DesktopStore::Waiter {
  std::weak_ptr<bool> alive;
  double due = 0.0;
  std::function<void()> action;
  void operator()() const {
    const auto flag = alive.lock();
    if (!flag || !*flag) return;
    // The small tolerance absorbs rounding in summed frame times: with due at 1.0, a clock at
    // 0.9999999999 counts as there instead of costing another frame.
    if (engine::Time::UnscaledTimeAsDouble() + 1e-9 < due) {
      engine::Dispatcher::GetInstance().Post(*this);
      return;
    }
    action();
  }
};

void DesktopStore::After(double delaySeconds, std::function<void()> action) {
  // The due time is fixed at the call: at 12.5 with a delay of 1.0 it is 13.5. A negative delay
  // counts as zero, and even then the action waits for a dispatch. Actions may capture the store
  // plainly, because Waiter checks alive first.
  engine::Dispatcher::GetInstance().Post(
      Waiter{alive_, engine::Time::UnscaledTimeAsDouble() + std::max(0.0, delaySeconds), std::move(action)});
}

void DesktopStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
  listener_ = &listener;
  products_.clear();
  for (const auto& [id, type] : configuration.Products) {
    // Starts as not on sale; only a price found below changes that. A price of 5 USD shows as
    // "5.00 USD".
    Product product{id, id, {}, false, std::nullopt, std::nullopt};
    if (auto it = prices_.find(id); it != prices_.end()) {
      product.Metadata.IsoCurrencyCode = it->second.isoCurrencyCode;
      product.Metadata.LocalizedPrice = it->second.amount;
      product.Metadata.LocalizedPriceString = fmt::format("{:.2f} {}", it->second.amount, it->second.isoCurrencyCode);
      product.AvailableToPurchase = true;
    } else {
      StoreLog()->warn("Desktop store: product '{}' has no price and is not on sale", id);
    }
    products_.push_back(std::make_shared<const Product>(std::move(product)));
  }
  StoreLog()->info("Desktop store: {} products, {} unconfirmed purchases", products_.size(), unconfirmed_.size());
  engine::Dispatcher::GetInstance().Post([this, alive = std::weak_ptr<bool>(alive_)] {
    const auto flag = alive.lock();
    if (!flag || !*flag || !listener_) return;
    listener_->OnInitialized(*this, *this);
    // A restart hands over what was bought and never confirmed.
    std::vector<ProductRef> waiting;
    // HandOver can erase from unconfirmed_, which would invalidate the iterator of a loop over the
    // map itself, so the purchases are copied first. Their order is that of the transaction ids,
    // not of buying.
    for (const auto& [id, purchase] : unconfirmed_) waiting.push_back(purchase);
    for (const auto& purchase : waiting) HandOver(purchase);
  });
}

ProductRef DesktopStore::FindProduct(const std::string& id) const {
  for (const auto& p : products_)
    if (p->Id == id) return p;
  return nullptr;
}

ProductRef DesktopStore::MakePurchase(const ProductRef& product) {
  auto bought = std::make_shared<Product>(*product);
  bought->TransactionId = NewTransactionId();
  bought->Receipt = nlohmann::json{{"Store", "desktop"}, {"TransactionID", *bought->TransactionId},
                                   {"Payload", product->Id}}
                        .dump();
  return bought;
}

void DesktopStore::DeliverLater(ProductRef bought) {
  // Charged now: from here on a restart hands it over.
  unconfirmed_[*bought->TransactionId] = bought;
  StoreUnconfirmed();
  After(settings_.delaySeconds, [this, bought] { HandOver(bought); });
}

// On Pending the purchase stays in unconfirmed_ until the game calls ConfirmPendingPurchase.
// Callers hold their own reference, so the product outlives its removal from the map.
void DesktopStore::HandOver(const ProductRef& bought) {
  // Complete means the game took it at once: nothing more to confirm.
  if (listener_ && listener_->ProcessPurchase(bought) == PurchaseProcessingResult::Complete)
    ConfirmPendingPurchase(bought);
}

void DesktopStore::InitiatePurchase(const ProductRef& product) {
  if (!product) return;
  StoreLog()->info("Desktop store: purchase of '{}' started", product->Id);
  switch (settings_.answer) {
    case Answer::Complete: DeliverLater(MakePurchase(product)); break;
    // Held in memory only: it reaches unconfirmed_ and the file when it is approved.
    case Answer::Pending: pending_.push_back(MakePurchase(product)); break;
    case Answer::Fail:
      After(settings_.delaySeconds, [this, product] {
        // Both records are set before the callback, so the listener can query them from inside
        // OnPurchaseFailed. The reason and message are those configured when the delay ends, not
        // when the purchase began.
        lastErrorCode_ = StoreSpecificPurchaseErrorCode::Unknown;
        lastFailure_ = PurchaseFailureDescription{product->Id, settings_.failureReason, settings_.failureMessage};
        if (listener_) listener_->OnPurchaseFailed(product, settings_.failureReason);
      });
      break;
  }
}

void DesktopStore::ApprovePendingPurchases() {
  // The list is emptied before delivery starts; clear() is there because a moved-from vector has
  // no guaranteed content.
  auto approved = std::move(pending_);
  pending_.clear();
  for (auto& bought : approved) DeliverLater(std::move(bought));
}

void DesktopStore::ConfirmPendingPurchase(const ProductRef& product) {
  if (!product || !product->TransactionId) return;
  // A second confirmation or an unknown id erases nothing, so the file is not written again.
  if (unconfirmed_.erase(*product->TransactionId)) StoreUnconfirmed();
}

std::vector<ProductRef> DesktopStore::Unconfirmed() const {
  std::vector<ProductRef> out;
  for (const auto& [id, p] : unconfirmed_) out.push_back(p);
  return out;
}

void DesktopStore::LoadUnconfirmed() {
  if (file_.empty()) return;
  std::optional<std::string> text;
  try {
    text = engine::AtomicFile::ReadIfExists(file_);
  } catch (const std::exception& e) {
    StoreLog()->error("Desktop store: {} cannot be read ({}); no purchases are handed over", file_.string(), e.what());
    return;
  }
  if (!text) return;
  // Each entry is a paid purchase: a damaged one costs only itself, and the
  // file is set aside before anything replaces it.
  bool damaged = false;
  nlohmann::json entries;
  try {
    // Malformed text, a root that is no object and a missing key all throw here and end in the
    // same handler.
    entries = nlohmann::json::parse(*text).at("unconfirmed");
    if (!entries.is_array()) throw std::runtime_error("'unconfirmed' is no list");
  } catch (const std::exception& e) {
    StoreLog()->error("Desktop store: {} is damaged ({}); no purchases are handed over", file_.string(), e.what());
    SetDamagedFileAside();
    return;
  }
  for (const auto& entry : entries) {
    try {
      // The file keeps no price, so the metadata of a restored purchase is empty. A missing field
      // or one that is no string throws and drops this entry alone.
      Product p{entry.at("id").get<std::string>(), entry.at("id").get<std::string>(), {}, true,
                entry.at("transaction").get<std::string>(), entry.at("receipt").get<std::string>()};
      if (p.TransactionId->empty()) throw std::runtime_error("no transaction id");
      // Copied first, because p is moved from in the next statement. If two entries share a
      // transaction id, the later one wins.
      const auto id = *p.TransactionId;
      unconfirmed_[id] = std::make_shared<const Product>(std::move(p));
    } catch (const std::exception& e) {
      // With entries A, B and C where B lacks its receipt, the renamed file keeps all three and
      // the new one holds A and C.
      damaged = true;
      StoreLog()->error("Desktop store: a damaged entry of {} is skipped ({}): {}", file_.string(), e.what(),
                        entry.dump());
    }
  }
  // The good entries get a file of their own once the damaged one is safe.
  if (damaged && SetDamagedFileAside()) StoreUnconfirmed();
}

bool DesktopStore::SetDamagedFileAside() const {
  auto aside = file_;
  aside += ".damaged";
  // Looks for a free name, since a rename can replace an existing file: ".damaged" first, then
  // ".damaged-1", ".damaged-2" and so on.
  for (int n = 1; std::filesystem::exists(aside); ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
  }
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    StoreLog()->error("Desktop store: {} cannot be set aside ({})", file_.string(), error.message());
    return false;
  }
  StoreLog()->warn("Desktop store: the damaged file is kept as {}", aside.string());
  return true;
}

void DesktopStore::StoreUnconfirmed() const {
  if (file_.empty()) return;
  // The whole map is written each time. After the last confirmation the list is empty, which
  // LoadUnconfirmed accepts as a valid file.
  auto list = nlohmann::json::array();
  for (const auto& [id, p] : unconfirmed_)
    list.push_back({{"id", p->Id}, {"transaction", id}, {"receipt", p->Receipt.value_or("")}});
  try {
    engine::AtomicFile::Write(file_, nlohmann::json{{"unconfirmed", list}}.dump(2));
  } catch (const std::exception& e) {
    // A failed write is only logged; the purchases in memory stay as they are.
    StoreLog()->error("Desktop store: {} cannot be written ({})", file_.string(), e.what());
  }
}

}  // namespace platform::store
