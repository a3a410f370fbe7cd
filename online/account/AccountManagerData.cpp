// The account service's remote configuration and server functions: title
// data followed by A/B data, the contact e-mail, the catalogue and the cloud
// functions the journal sends its events through.

#include <exception>

#include "engine/Log.h"
#include "online/StartupServices.h"
#include "online/account/AccountManager.h"
#include "online/account/AccountSupport.h"
#include "online/journal/PlayerInfoCheck.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace online {

using namespace account_detail;

namespace {

// The value fixes the tick at 10,000,000 to the second (36,000,000,000 / 3,600), so the stamps
// compared in IsIntervalPass must count in that unit.
constexpr int64_t kTicksPerHour = 36'000'000'000LL;

// Rebuilds a service entry as the game's own item, so the rest of the game holds no backend types.
// An entry without a bundle leaves item.Bundle at its default.
CatalogItem ToCatalogItem(const backend::CatalogEntry& entry) {
  CatalogItem item;
  item.ItemId = entry.ItemId;
  item.ItemClass = entry.ItemClass;
  if (entry.Bundle)
    item.Bundle = CatalogBundle{entry.Bundle->BundledItems, ToCurrencyAmounts(entry.Bundle->BundledVirtualCurrencies)};
  item.VirtualCurrencyPrices = ToCurrencyAmounts(entry.VirtualCurrencyPrices);
  return item;
}

// A JSON value as its consumer reads it: a string is its own text.
std::string TextForm(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

// A stamp of 0 stands for "not updated yet" and passes at once. Otherwise the full interval must
// have gone by: with an interval of 2 hours the difference has to reach 72,000,000,000 ticks, and
// exactly that many already passes.
bool AccountManager::IsIntervalPass(int64_t lastTicks) {
  return lastTicks == 0 || Now() - lastTicks >= UpdateDataIntervalHours * kTicksPerHour;
}
// The three kinds of data keep separate stamps, so a fresh catalogue does not hold back title
// data. The stamps are set when a load is answered, not when it is asked for, so a failed request
// leaves its check passing.
bool AccountManager::IsUpdateTitleDataIntervalPass() const { return IsIntervalPass(lastUpdateTitleDataTicks_); }
bool AccountManager::IsUpdatePlayerDataIntervalPass() const { return IsIntervalPass(lastUpdatePlayerDataTicks_); }
bool AccountManager::IsUpdateCatalogIntervalPass() const { return IsIntervalPass(lastUpdateCatalogTicks_); }

void AccountManager::TryUpdateTitleData() {
  if (IsUpdateTitleDataIntervalPass()) TryLoadTitleData();
}

void AccountManager::TryUpdatePlayerData() {
  if (IsUpdatePlayerDataIntervalPass()) TryAddOrUpdateContactEmail();
}

// ---- title data and A/B data ---------------------------------------------------------------------------

void AccountManager::ApplyTitleData(TitleDataType type, const std::string& value) {
  switch (type) {
    // Shares its setter with the experiment of the same name in ApplyABData; whichever is applied
    // last stays in the save.
    case TitleDataType::RateAppDialog:
      if (save_) save_->SetRateAppDialogABType(value);
      break;
    case TitleDataType::FacebookShareTemplates:
      // A broken table is reported by the share features and leaves no
      // templates; the other consumers still get theirs.
      facebookShareTemplates_ = value;
      Facebook().InitFacebookShareDatas(value);
      break;
    case TitleDataType::AdPlacementCooldowns:
      // The cooldown hooks are optional, and a value that arrives while its hook is unset is
      // dropped, not kept for later.
      if (adCooldowns_.PlacementCooldowns) adCooldowns_.PlacementCooldowns(value);
      break;
    case TitleDataType::AdPlacementItemCooldowns:
      if (adCooldowns_.PlacementItemCooldowns) adCooldowns_.PlacementItemCooldowns(value);
      break;
  }
}

// Writes to the same targets as ApplyTitleData, so an experiment overrides the general value
// simply by being applied after it.
void AccountManager::ApplyABData(ABExperimentType type, const std::string& value) {
  switch (type) {
    case ABExperimentType::RateAppDialog:
      if (save_) save_->SetRateAppDialogABType(value);
      break;
    case ABExperimentType::AdMovesPackVideoCooldown:
      if (adCooldowns_.PlacementCooldowns) adCooldowns_.PlacementCooldowns(value);
      break;
    case ABExperimentType::AdMovesPackVideoItemCooldowns:
      if (adCooldowns_.PlacementItemCooldowns) adCooldowns_.PlacementItemCooldowns(value);
      break;
  }
}

void AccountManager::TryLoadTitleData() {
  auto* client = Backend();
  if (!client) return;
  std::vector<std::string> keys;
  // The enumerator names double as the keys on the server. A new enumerator is therefore requested
  // without further work, but it has an effect only once ApplyTitleData has a case for it.
  for (auto type : framework::EnumValues<TitleDataType>()) keys.push_back(framework::EnumToString(type));
  client->GetTitleData(
      keys,
      Guard([this](std::vector<std::pair<std::string, std::string>> data) {
        // The error path below schedules a repeat under this same id; once an answer is in, a
        // repeat still waiting would only load the data again.
        Tasks().CancelTask(TT::SOCIALITY_GET_TITLE_DATA);
        try {
          // Keys that match no enumerator are skipped. An exception from a consumer ends the loop,
          // so the keys after it are not applied, yet the A/B request and the stamp below still
          // follow.
          for (const auto& [key, value] : data)
            if (auto type = framework::EnumFromName<TitleDataType>(key)) ApplyTitleData(*type, value);
        } catch (const std::exception& e) {
          Log()->error("AccountManager TryLoadTitleData: Exception! Not loaded!\n{}", e.what());
        }
        // After the title data, so that an experiment's value wins.
        TryLoadPlayerABTitleData();
        // Set without regard to how the A/B request ends: that request has no error action, and
        // its failure does not bring the title data load forward.
        lastUpdateTitleDataTicks_ = Now();
      }),
      Guard([this](const BackendError& e) {
        Log()->warn("AccountManager TryLoadTitleData: {} {}", e.Code, e.Message);
        // The stamp stays as it was, and the load is tried again after this delay without waiting
        // for the next TryUpdateTitleData.
        Schedule(TT::SOCIALITY_GET_TITLE_DATA, [this] { TryLoadTitleData(); }, ScheduleCheckInitializeLinksSeconds);
      }));
}

void AccountManager::TryLoadPlayerABTitleData() {
  Json names = Json::array();
  for (auto type : framework::EnumValues<ABExperimentType>()) names.push_back(framework::EnumToString(type));
  ExecuteCloudScript(
      GetPlayerABDataCloudScriptFunctionName, std::move(names),
      [this](backend::CloudScriptResult result) {
        // No answer means no experiments, and the values from the title data stay in force.
        if (result.FunctionResult.is_null()) return;
        try {
          // The function may return the list itself or the list as JSON text. The string "[]" is
          // parsed to an empty array and then leaves through the check below, just as a real empty
          // array does.
          const Json list = result.FunctionResult.is_string()
                                ? Json::parse(result.FunctionResult.get<std::string>())
                                : result.FunctionResult;
          if (list.is_null() || (list.is_array() && list.empty())) return;
          // Thrown to the catch below, so that a wrongly shaped answer is logged in the same place
          // as unparsable text.
          if (!list.is_array()) throw std::invalid_argument("the A/B answer is no array");
          framework::OrderedMap<ABExperimentType, std::string> segments;
          for (const auto& element : list) {
            // An unknown type is skipped, but an element with no "Type" at all throws and ends the
            // list: elements before it have already been applied, and the user properties are not
            // set.
            auto type = framework::EnumFromName<ABExperimentType>(element.at("Type").get<std::string>());
            if (!type) continue;
            // If a type occurs twice, the later segment replaces the earlier one. ApplyABData runs
            // for both, so the applied value also comes from the later element.
            segments.insert_or_assign(*type, element.value("SegmentId", std::string()));
            // The consumers take text, whatever JSON type the server chose: a number 30 becomes
            // "30", an object becomes its JSON text, and a string is passed on without quotes.
            ApplyABData(*type, TextForm(element.value("Data", Json())));
          }
          // Called once with the whole map after the loop, and also with an empty map if no
          // element had a known type.
          if (hub_) hub_->SetABExperimentUserProperties(segments);
        } catch (const std::exception& e) {
          Log()->error("AccountManager TryLoadPlayerABTitleData: exception! Not loaded!\n{}", e.what());
        }
      },
      nullptr);
}

// ---- contact e-mail --------------------------------------------------------------------------------------------

void AccountManager::TryAddOrUpdateContactEmail() {
  auto* client = Backend();
  if (!client) return;
  const auto& profile = Facebook().UserData();
  if (!IsFacebookLoggedIn() || !profile) {
    // Having no profile to send counts as a finished attempt, so TryUpdatePlayerData waits a full
    // interval before it looks again.
    lastUpdatePlayerDataTicks_ = Now();
    return;
  }
  // A profile without an address sends the empty one.
  client->AddOrUpdateContactEmail(
      profile->EmailAddress, Guard([this] { lastUpdatePlayerDataTicks_ = Now(); }), [](const BackendError& e) {
        // Only logged: the stamp is untouched, so the next TryUpdatePlayerData whose interval has
        // passed sends the address again.
        Log()->warn("AccountManager TryAddOrUpdateContactEmail: {} {}", e.Code, e.Message);
      });
}

// ---- catalogue ---------------------------------------------------------------------------------------------------

void AccountManager::TryUpdateCatalog() {
  if (!shop_) {
    // No shop to tell: the list is still kept current for whoever reads it.
    if (IsUpdateCatalogIntervalPass()) TryLoadCatalog(nullptr);
    return;
  }
  // Purchasing is started from the catalogue's success action, so until the shop is initialized
  // each call loads the list, whatever the interval says. Afterwards the interval decides, and the
  // shop is only told to refresh.
  if (!shop_->IsInitialized()) {
    TryLoadCatalog([this] { shop_->InitializePurchasing(); });
  } else if (IsUpdateCatalogIntervalPass()) {
    TryLoadCatalog([this] { shop_->UpdateDonationCatalog(); });
  }
}

void AccountManager::TryLoadCatalog(std::function<void()> successAction) {
  auto* client = Backend();
  if (!client) return;
  // Lowered before the request and raised only by a successful answer. After a failure it stays
  // false, although catalog_ still holds the entries of the last good load.
  isCatalogLoaded_ = false;
  client->GetCatalogItems(CatalogVersion,
                          Guard([this, successAction](std::vector<backend::CatalogEntry> entries) {
                            catalog_.clear();
                            for (const auto& entry : entries) catalog_.push_back(ToCatalogItem(entry));
                            lastUpdateCatalogTicks_ = Now();
                            isCatalogLoaded_ = true;
                            // Runs last, so that the shop finds the new list complete and
                            // isCatalogLoaded_ already true.
                            if (successAction) successAction();
                          }),
                          [](const BackendError& e) {
                            Log()->warn("AccountManager TryLoadCatalog: {} {}", e.Code, e.Message);
                          });
}

// ---- cloud functions -------------------------------------------------------------------------------------------------

void AccountManager::ExecuteCloudScript(const std::string& functionName, Json functionParameter,
                                        std::function<void(backend::CloudScriptResult)> successAction,
                                        std::function<void(const BackendError&)> errorAction) {
  auto* client = Backend();
  if (!client) {
    // Without a backend the error action runs before this function returns, so a caller must have
    // its own state ready before it calls.
    if (errorAction)
      errorAction(BackendError{static_cast<int>(backend::ErrorCode::ConnectionFailed), "ConnectionFailed",
                               "no backend", 0});
    return;
  }
  client->ExecuteCloudScript(
      functionName, std::move(functionParameter), true,
      Guard([successAction](backend::CloudScriptResult result) {
        if (successAction) successAction(std::move(result));
      }),
      Guard([errorAction](const BackendError& e) {
        if (errorAction) errorAction(e);
      }));
}

void AccountManager::ConfirmPurchase(const std::string& transactionId, const std::string& itemId,
                                     std::function<void(ServerPurchaseAnswer)> done) {
  auto* client = Backend();
  if (!client || !client->IsLoggedIn()) {
    // The server has not seen the purchase at this point, so the answer is Failed, which leaves
    // room to ask again, and not the final Refused.
    if (done) done(ServerPurchaseAnswer::Failed);
    return;
  }
  client->ConfirmPurchase(
      transactionId, itemId, Guard([done](backend::PurchaseResult) {
        if (done) done(ServerPurchaseAnswer::Confirmed);
      }),
      Guard([done, transactionId](const BackendError& e) {
        // Only a refusal of the purchase itself is final; anything else is asked again.
        const bool refused = e.Is(backend::ErrorCode::TransactionAlreadyClaimed) ||
                             e.Is(backend::ErrorCode::UnknownItem) || e.Is(backend::ErrorCode::InvalidRequest);
        Log()->warn("Account: the purchase {} was not confirmed: {} {}", transactionId, e.Code, e.Message);
        // An already claimed transaction gives Refused, for example, while a lost connection gives
        // Failed.
        if (done) done(refused ? ServerPurchaseAnswer::Refused : ServerPurchaseAnswer::Failed);
      }));
}

void AccountManager::ExecuteProcessInventoryEvents(const std::vector<Json>& events,
                                                   std::function<void(backend::CloudScriptResult)> successAction,
                                                   std::function<void(const BackendError&)> errorAction) {
  // With nothing to send, neither action is called; a caller that waits for one must check for an
  // empty list itself.
  if (events.empty()) return;
  // One event goes bare to the single-event function. Two or more go to the other function as one
  // object, {"Events": [first, second]}, in the order given.
  if (events.size() == 1) {
    ExecuteCloudScript(ProcessInventoryEventCloudScriptFunctionName, events.front(), std::move(successAction),
                       std::move(errorAction));
    return;
  }
  Json wrap{{"Events", Json::array()}};
  for (const auto& e : events) wrap["Events"].push_back(e);
  ExecuteCloudScript(ProcessInventoryEventsCloudScriptFunctionName, std::move(wrap), std::move(successAction),
                     std::move(errorAction));
}

void AccountManager::ExecuteTest(Json functionParameter, std::function<void(backend::CloudScriptResult)> successAction,
                                 std::function<void(const BackendError&)> errorAction) {
  ExecuteCloudScript(TestCloudScriptFunctionName, std::move(functionParameter), std::move(successAction),
                     std::move(errorAction));
}

void AccountManager::TryLoadInventory(std::function<void(std::vector<ItemInstance>, VirtualCurrencyAmounts)> successAction,
                                      std::function<void(const BackendError&)> errorAction) {
  auto* client = Backend();
  // Unlike ExecuteCloudScript, this returns without calling the error action when there is no
  // backend.
  if (!client) return;
  client->GetUserInventory(
      Guard([successAction, errorAction](backend::InventoryResult result) {
        // Puts the inventory and currencies into a combined record whose other parts stay empty,
        // so that the check and conversion for full player info can be used here too.
        const backend::CombinedPlayerInfo read{{}, {}, {}, result.Inventory, result.VirtualCurrency, {}};
        if (auto refused = RefusedPlayerInfo(read)) {
          // The error action can thus also follow a request that succeeded, when its content is
          // refused; the success action is then not called.
          if (errorAction) errorAction(*refused);
          return;
        }
        ::CombinedPlayerInfo info = ToPlayerInfo(read);
        if (successAction) successAction(std::move(info.Inventory), std::move(info.VirtualCurrency));
      }),
      Guard([errorAction](const BackendError& e) {
        if (errorAction) errorAction(e);
      }));
}

}  // namespace online
