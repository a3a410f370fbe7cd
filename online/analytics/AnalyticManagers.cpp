/*
 * Translates the game's analytics events into calls to a social network, the backend and the
 * services called A and B. Each TryWriteEvent looks at the event name, separates or removes the
 * properties its service treats differently, and sends the rest through ConvertParameters. Item
 * events take paths of their own, where the inventory event kind decides the call. The helpers at
 * the top read loosely typed values and give an empty result for a missing key or an unsuitable
 * type, so an incomplete event usually loses a detail and not the whole report.
 */
#include "online/analytics/AnalyticManagers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "framework/project/ProjectUtilities.h"
#include "items/ItemType.h"
#include "items/StoreSubtypes.h"
#include "online/IInventoryEventJournal.h"
#include "online/analytics/BaseAnalyticsManager.h"
#include "save/SaveManager.h"

namespace online {

namespace pa = platform::analytics;

namespace {

auto Log() { return engine::Log::Get("analytics"); }

// The pointer leads into the given map and is valid only while that map lives unchanged. Null
// means that the key is absent.
const AnalyticsValue* Find(const AnalyticsProperties& body, const std::string& key) {
  auto found = body.find(key);
  return found == body.end() ? nullptr : &found->second;
}

const AnalyticsValue* Find(const AnalyticsEventData& eventData, const std::string& key) {
  return eventData.Body ? Find(*eventData.Body, key) : nullptr;
}

// The function returns a reference, so an event without a body needs an empty map that outlives
// the call.
const AnalyticsProperties& BodyOf(const AnalyticsEventData& eventData) {
  static const AnalyticsProperties empty;
  return eventData.Body ? *eventData.Body : empty;
}

std::string NameOf(const AnalyticsEventData& eventData) { return eventData.EventName.value_or(""); }

// Any number as a 64-bit integer (a double is cut towards zero).
std::optional<int64_t> ToInt64(const AnalyticsValue* value) {
  if (!value) return std::nullopt;
  if (const auto* v = std::get_if<int32_t>(value)) return *v;
  if (const auto* v = std::get_if<int64_t>(value)) return *v;
  if (const auto* v = std::get_if<double>(value)) {
    // Infinity and NaN have no integer value, so they count as no number.
    if (!std::isfinite(*v)) return std::nullopt;
    // Converting a double beyond the range of int64 is undefined, so it is clamped first: 1e30
    // becomes 9.0e18, just inside the limit of about 9.22e18. Within the range -2.7 becomes -2.
    return static_cast<int64_t>(std::clamp(*v, -9.0e18, 9.0e18));
  }
  if (const auto* v = std::get_if<bool>(value)) return *v ? 1 : 0;
  if (const auto* v = std::get_if<AnalyticsEnumValue>(value)) return v->Value;
  if (const auto* v = std::get_if<std::string>(value)) {
    char* end = nullptr;
    const long long parsed = std::strtoll(v->c_str(), &end, 10);
    // The whole text has to be a number: "12" gives 12, while "12a" and an empty text give
    // nothing.
    if (end != v->c_str() && *end == '\0') return parsed;
  }
  return std::nullopt;
}

std::optional<int32_t> ToInt32(const AnalyticsValue* value) {
  auto wide = ToInt64(value);
  if (!wide) return std::nullopt;
  // Values that do not fit are held at the limit instead of wrapping round: 3000000000 becomes
  // 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(*wide, INT32_MIN, INT32_MAX));
}

// Stricter than ToInt64: booleans and enumeration values give nothing here. WriteLevelEnded relies
// on that difference for its fallback.
std::optional<double> ToDouble(const AnalyticsValue* value) {
  if (!value) return std::nullopt;
  if (const auto* v = std::get_if<double>(value)) return *v;
  if (const auto* v = std::get_if<int32_t>(value)) return *v;
  if (const auto* v = std::get_if<int64_t>(value)) return static_cast<double>(*v);
  if (const auto* v = std::get_if<std::string>(value)) {
    char* end = nullptr;
    const double parsed = std::strtod(v->c_str(), &end);
    if (end != v->c_str() && *end == '\0') return parsed;
  }
  return std::nullopt;
}

// An enumeration value's member name (also when it came as text).
std::optional<std::string> EnumNameOf(const AnalyticsValue* value) {
  if (!value) return std::nullopt;
  if (const auto* v = std::get_if<AnalyticsEnumValue>(value)) return v->Name;
  if (const auto* v = std::get_if<std::string>(value)) return *v;
  return std::nullopt;
}

// The inventory event kind travels under the key "Source", as an enumeration value or as its name.
// An event without it has no kind, and the item writers below then skip it.
std::optional<InventoryEventType> KindOf(const AnalyticsEventData& eventData) {
  auto name = EnumNameOf(Find(eventData, "Source"));
  if (!name) return std::nullopt;
  return framework::EnumFromName<InventoryEventType>(*name);
}

// Gives a copy, and an empty list when the key is missing or holds something else, so callers can
// loop without a check.
std::vector<Item> ItemsOf(const AnalyticsEventData& eventData) {
  const auto* value = Find(eventData, "Items");
  if (const auto* items = value ? std::get_if<std::vector<Item>>(value) : nullptr) return *items;
  return {};
}

// Points into the event's body, so the event has to outlive the use of the result.
const AnalyticsPurchaseData* PurchaseOf(const AnalyticsEventData& eventData) {
  const auto* value = Find(eventData, "Data");
  return value ? std::get_if<AnalyticsPurchaseData>(value) : nullptr;
}

// The subtype is the more exact name; the type's name is used when the subtype is missing or
// empty.
std::string SubtypeText(const Item& item) {
  if (item.Subtype && !item.Subtype->empty()) return *item.Subtype;
  return framework::EnumToString(item.Type);
}

std::string TextOf(const AnalyticsValue* value) { return value ? AnalyticsValueText(*value) : std::string{}; }

// A missing key stays missing in the target and is not sent as an empty value.
void CopyIfPresent(const AnalyticsEventData& from, const char* key, AnalyticsProperties& to) {
  if (const auto* value = Find(from, key)) to.insert_or_assign(key, *value);
}

AnalyticsValue EnumValueOf(InventoryEventType kind) { return MakeAnalyticsEnumValue(kind); }

// Keys of the common data that name counts of boosts and super bundles.
std::string HasBooster(std::string_view name) { return fmt::format("HasBooster{}", name); }
std::string HasSuper(std::string_view name) { return fmt::format("HasSuper{}", name); }

// Runs now on the main thread, else hands over to it.
void OnMainThread(std::function<void()> action) {
  // On the main thread the action has finished by the time this returns; from another thread it is
  // only queued.
  auto& dispatcher = engine::Dispatcher::GetInstance();
  if (dispatcher.IsMainThread())
    action();
  else
    dispatcher.Post(std::move(action));
}

}  // namespace

pa::Params ConvertParameters(const AnalyticsProperties& body) {
  pa::Params out;
  for (const auto& [key, value] : body) {
    // A value that holds nothing is left out and not sent as empty text.
    if (std::holds_alternative<std::monostate>(value)) continue;
    // The three number types keep their type. Whatever else a property can hold, such as a boolean
    // or an enumeration value, goes out as text.
    if (const auto* v = std::get_if<int32_t>(&value))
      out.emplace_back(key, *v);
    else if (const auto* v = std::get_if<int64_t>(&value))
      out.emplace_back(key, *v);
    else if (const auto* v = std::get_if<double>(&value))
      out.emplace_back(key, *v);
    else
      out.emplace_back(key, AnalyticsValueText(value));
  }
  return out;
}

// ---- the social network ----

void BaseFacebookAnalyticManager::OnChangeApplicationPauseStatus(bool paused) {
  // Only a return to the foreground counts as an activation; going into the pause sends nothing.
  if (!paused) Sdk().ActivateApp();
}

const std::vector<std::string>& FacebookAnalyticManager::DeniedParameters() {
  static const std::vector<std::string> denied{"UTMCampaign", "UTMSource", "UTMMedium"};
  return denied;
}

void FacebookAnalyticManager::TryWriteEvent(const AnalyticsEventData& input) {
  // Works on a filtered copy, so the event that the caller passed in keeps its campaign tags.
  const AnalyticsEventData eventData = framework::ProjectUtilities::TryRemoveDeniedParameters(input, DeniedParameters());
  const std::string name = NameOf(eventData);
  if (name == "item_event") {
    const auto kind = KindOf(eventData);
    // Of the inventory changes only purchases concern this service. Each path of this branch
    // returns, so an item event does not reach the general call at the end.
    if (!kind || !InventoryEventUtils::IsPurchase(*kind)) return;
    const auto* purchase = PurchaseOf(eventData);
    if (!purchase) {
      Log()->warn("Analytics: a purchase without its data is not sent to the social network");
      return;
    }
    // Built from a few chosen keys, so that the item list and the raw purchase record are not sent
    // along.
    AnalyticsProperties params;
    CopyIfPresent(eventData, "LevelNumber", params);
    CopyIfPresent(eventData, "Placement", params);
    params.insert_or_assign("ItemType", AnalyticsValue{purchase->BundleType});
    // A real payment goes out as a purchase with its price and currency. One paid with game items
    // is logged as spent credits instead: a price of 90 crystals gives the value 90, with the
    // item's name as the currency.
    if (InventoryEventUtils::IsPurchaseReal(*kind)) {
      Sdk().LogPurchase(purchase->Price, purchase->Currency, ConvertParameters(params));
      return;
    }
    params.insert_or_assign("Donation", AnalyticsValue{false});
    params.insert_or_assign("Currency", AnalyticsValue{SubtypeText(purchase->PriceItem)});
    Sdk().LogAppEvent("fb_mobile_spent_credits", purchase->PriceItem.Count, ConvertParameters(params));
    return;
  }
  const auto params = ConvertParameters(BodyOf(eventData));
  if (name == "level_ended") {
    const auto end = EnumNameOf(Find(eventData, "EndType"));
    // An empty optional equals neither text, so a level end without an "EndType", like a lost
    // level, falls through to the general call below.
    if (end == "FirstWin" || end == "Win") {
      Sdk().LogAppEvent("fb_mobile_level_achieved", std::nullopt, params);
      return;
    }
  } else if (name == "rate_dialog_rated") {
    Sdk().LogAppEvent("fb_mobile_rate", std::nullopt, params);
    return;
  }
  // Other events are logged under their own name with the value 1.
  Sdk().LogAppEvent(name, 1.0, params);
}

// ---- the backend ----

void BackendAnalyticManager::TryWriteEvent(const AnalyticsEventData& eventData) {
  // The inventory journal reports inventory changes to the backend.
  if (NameOf(eventData) == "item_event") return;
  // The reply may come after this manager is gone. The weak pointer lets the callback find that
  // out before it touches the object.
  std::weak_ptr<bool> alive = alive_;
  // The event's own timestamp is sent, so an event that is queued again after a failure keeps the
  // time at which it happened.
  Client().WritePlayerEvent(
      NameOf(eventData), ConvertParameters(BodyOf(eventData)),
      BaseAnalyticsManager::BinaryTimestampToUnixMillis(eventData.BinaryTimestamp),
      [this, alive, eventData](bool written) {
        if (written) return;
        // The flag is tested inside the handed-over action and not before it, because the manager
        // may go away while the action waits in the queue.
        OnMainThread([this, alive, eventData] {
          auto flag = alive.lock();
          if (!flag || !*flag || !AnalyticsManager()) return;
          // The event is queued again for the backend alone, so that the other services do not
          // receive it twice.
          AnalyticsManager()->EnqueueWriteEvent(eventData, AnalyticManagerType::Backend);
        });
      });
}

// ---- service B ----

void BaseMetricsAnalyticManager::Initialize() {
  // There may be no hub. Logging is then off, the user id empty and the level 0. All three are
  // handed over before Start.
  auto* hub = AnalyticsManager();
  Sdk().SetLogging(hub && hub->IsDebugMode());
  Sdk().SetUserId(hub ? hub->GetUserId() : std::string{});
  Sdk().SetCurrentLevel(hub ? hub->GetUserLevel() : 0);
  Sdk().Start(settings_.AppId, settings_.AppSecret);
  SetInitialized();
}

void BaseMetricsAnalyticManager::SetUserId(const std::string& userId) { Sdk().SetUserId(userId); }

MetricsAnalyticManager::MetricsAnalyticManager(std::shared_ptr<pa::IMetricsAnalyticsSdk> sdk,
                                               MetricsSettings settings)
    : BaseMetricsAnalyticManager(std::move(sdk), std::move(settings)),
      stepConverter_(std::make_unique<KWAnalyticsDataToMetricsTutorialStepConverter>(
          NotATutorialStep, pa::IMetricsAnalyticsSdk::TutorialFinish)) {}

// The boost and bundle counts are kept out of the custom events, but TryWriteEvent still reads
// them for the level-up call before it filters.
const std::vector<std::string>& MetricsAnalyticManager::DeniedParameters() {
  static const std::vector<std::string> denied{
      "PlayerStars",           HasSuper("PropellerXPropeller"), HasSuper("RailsXPropeller"),
      HasSuper("ScotchXFirework"), HasBooster("AddMoves"),       HasBooster("Dynamite"),
      HasBooster("GetResources"),  "LifeSlots",                  "UTMCampaign",
      "UTMSource",                 "UTMMedium"};
  return denied;
}

void MetricsAnalyticManager::SetSaveManager(::SaveManager* saveManager) {
  saveManager_ = saveManager;
  // Only this kind of converter takes a save; for another one the cast gives null and the step is
  // skipped.
  if (auto* converter = dynamic_cast<KWAnalyticsDataToMetricsTutorialStepConverter*>(stepConverter_.get()))
    converter->SetSaveManager(saveManager);
}

void MetricsAnalyticManager::TryWriteEvent(const AnalyticsEventData& input) {
  const std::string name = NameOf(input);
  pa::IntMap resources;
  if (name == "level_ended") {
    // Read from the unfiltered input, since several of these keys are denied and would be gone
    // after the filter below. A key that is missing or not a number adds no entry.
    // "HasBoosterDynamite" with 2 becomes the pair Dynamite and 2.
    for (auto type : framework::EnumValues<item_subtypes::BoostType>()) {
      const auto member = framework::EnumToString(type);
      if (auto count = ToInt32(Find(input, HasBooster(member)))) resources.emplace_back(member, *count);
    }
    for (auto type : framework::EnumValues<SuperBundleType>()) {
      const auto member = framework::EnumToString(type);
      if (auto count = ToInt32(Find(input, HasSuper(member)))) resources.emplace_back(member, *count);
    }
  }
  const AnalyticsEventData eventData = framework::ProjectUtilities::TryRemoveDeniedParameters(input, DeniedParameters());
  // Item events have no custom event of their own: WriteItemEvent turns them into accruals and
  // purchases.
  if (name != "item_event") Sdk().CustomEvent(name, ConvertParameters(BodyOf(eventData)));
  // The special calls read keys the game's senders always give; a body
  // without them loses only that call.
  try {
    if (name == "item_event")
      WriteItemEvent(eventData);
    else if (name == "launch_first_time")
      Sdk().LevelUp(1, {});
    else if (name == "level_started")
      WriteLevelStarted(eventData);
    else if (name == "level_ended")
      WriteLevelEnded(eventData, resources);
  } catch (const std::exception& e) {
    Log()->warn("Analytics: service B skipped the special call for {}: {}", name, e.what());
  }
  // Stands outside the try block, so a special call that failed does not cost the player's
  // tutorial step.
  WriteTutorialStep(eventData);
}

void MetricsAnalyticManager::WriteItemEvent(const AnalyticsEventData& eventData) {
  const auto kind = KindOf(eventData);
  if (!kind) return;
  const auto items = ItemsOf(eventData);
  const std::string placement = TextOf(Find(eventData, "Placement"));
  if (InventoryEventUtils::IsGrant(*kind)) {
    // One accrual for each item, marked as earned to tell it from the purchased ones below.
    for (const auto& item : items) Sdk().CurrencyAccrual(item.Count, SubtypeText(item), "earned");
  } else if (InventoryEventUtils::IsConsume(*kind)) {
    // Using an item is booked as one purchase whose price is the item itself: two Dynamite used
    // give the amount 1 at a price of 2 Dynamite.
    for (const auto& item : items) Sdk().InAppPurchase(ItemUsedPurchaseId, placement, 1, item.Count, SubtypeText(item));
  } else if (InventoryEventUtils::IsPurchase(*kind)) {
    // The contents are credited before the purchase record is looked up, so they are counted even
    // when that record is missing.
    for (const auto& item : items) Sdk().CurrencyAccrual(item.Count, SubtypeText(item), "purchased");
    const auto* purchase = PurchaseOf(eventData);
    if (!purchase) return;
    // Real money goes out as a payment, with an empty transaction id when there is none. A
    // purchase with game items is reported with the price item's count and name.
    if (InventoryEventUtils::IsPurchaseReal(*kind))
      Sdk().RealPayment(purchase->TransactionId.value_or(""), purchase->Price, purchase->BundleType.Name,
                        purchase->Currency);
    else
      Sdk().InAppPurchase(purchase->BundleType.Name, placement, 1, purchase->PriceItem.Count,
                          SubtypeText(purchase->PriceItem));
  }
}

namespace {

// The level number is preferred to the id. WriteLevelStarted and WriteLevelEnded both name a
// progression through this function, so that an end can match its start.
std::optional<std::string> LocationOf(const AnalyticsEventData& eventData) {
  if (const auto* level = Find(eventData, "LevelNumber")) return AnalyticsValueText(*level);
  if (const auto* level = Find(eventData, "LevelId")) return AnalyticsValueText(*level);
  return std::nullopt;
}

}  // namespace

void MetricsAnalyticManager::WriteLevelStarted(const AnalyticsEventData& eventData) {
  const auto location = LocationOf(eventData);
  if (!location) return;
  pa::IMetricsAnalyticsSdk::ProgressionStart params;
  // Each link down to the level history may be absent, for example without a save. The difficulty
  // then keeps the default of the parameter structure.
  const auto* data = saveManager_ ? saveManager_->SaveData() : nullptr;
  if (data && data->SGameStats && data->SGameStats->LevelsPassHistory)
    params.Difficulty = data->SGameStats->LevelsPassHistory->DefineDifficulty();
  params.Source = AnalyticsManager() ? AnalyticsManager()->GetUserLastLocation() : std::string{};
  Sdk().StartProgression(*location, params);
}

void MetricsAnalyticManager::WriteLevelEnded(const AnalyticsEventData& eventData, const pa::IntMap& resources) {
  const auto end = EnumNameOf(Find(eventData, "EndType"));
  if (!end) return;
  // Only the first win raises the player's level; a later win of the same level ends the
  // progression without a level-up.
  if (*end == "FirstWin") {
    // Stays at -1 unless "Progress" holds an int64 exactly; a value of any other type is not
    // converted here, just logged.
    int64_t progress = -1;
    const auto* value = Find(eventData, "Progress");
    if (const auto* v = value ? std::get_if<int64_t>(value) : nullptr)
      progress = *v;
    else
      Log()->warn("No valid progress was found for event {} {}", NameOf(eventData), eventData.BinaryTimestamp);
    // Crystals come first, with 0 when the count is missing, followed by the boosts and bundles
    // gathered by TryWriteEvent.
    pa::IntMap levelResources{{"Crystal", ToInt32(Find(eventData, "Crystals")).value_or(0)}};
    levelResources.insert(levelResources.end(), resources.begin(), resources.end());
    Sdk().LevelUp(progress, levelResources);
  }
  pa::IMetricsAnalyticsSdk::ProgressionEnd params;
  params.Successful = *end == "FirstWin" || *end == "Win";
  const auto* duration = Find(eventData, "Duration");
  if (auto seconds = ToDouble(duration)) {
    // Whole seconds are sent, rounded down: 75.9 becomes 75.
    params.Duration = static_cast<int64_t>(std::floor(*seconds));
  } else {
    Log()->warn("Cant convert to double {{{}}}", TextOf(duration));
    params.Duration = ToInt64(duration).value_or(0);
  }
  for (const auto& [key, value] : BodyOf(eventData)) {
    // The key decides the side: moves and "Used_" keys are spent, while stars, score and
    // "Collected_" keys are earned. Other keys are passed over, and a value that is no number
    // counts as 0.
    if (key == "MovesSpent" || key.starts_with("Used_")) params.Spent.emplace_back(key, ToInt32(&value).value_or(0));
    if (key == "Stars" || key == "Score" || key.starts_with("Collected_"))
      params.Earned.emplace_back(key, ToInt32(&value).value_or(0));
  }
  // Without a location nothing is closed, just as WriteLevelStarted opens nothing without one.
  if (const auto location = LocationOf(eventData)) Sdk().EndProgression(*location, params);
}

void MetricsAnalyticManager::WriteTutorialStep(const AnalyticsEventData& eventData) {
  // The converter gives NotATutorialStep for an event that is no step. That is the usual case, as
  // this method is called for each event written.
  const int32_t step = stepConverter_->Convert(eventData);
  if (step == NotATutorialStep) return;
  // The first launch marks the start of the tutorial before its own step is sent.
  if (NameOf(eventData) == "launch_first_time") {
    Sdk().TutorialStep(pa::IMetricsAnalyticsSdk::TutorialStart);
  } else if (step == 21) {
    // Step 21 brings two more with it: 22 and 23 go out here, and 21 follows through the common
    // call below. The save then records 21.
    Sdk().TutorialStep(22);
    Sdk().TutorialStep(23);
  }
  Sdk().TutorialStep(step);
  // Without save data the step is still sent, only not remembered.
  auto* data = saveManager_ ? saveManager_->SaveData() : nullptr;
  if (!data || !data->SPlayerAnalyticsData) return;
  auto& last = data->SPlayerAnalyticsData->SMetricsLastTutorialStep;
  // The record is created with the first step. The reference leads into the live save data, so the
  // assignment below changes it in place and Save then writes it out.
  if (!last) last = ::SaveData::MetricsLastTutorialStep{};
  last->LastTutorialStep = step;
  saveManager_->Save();
}

// ---- service A ----

const std::vector<std::string>& BaseStreamAnalyticsManager::BaseUserPropertyNames() {
  // These keys describe the player and not the event. TryWriteEvent uses the list to split a body
  // in two.
  static const std::vector<std::string> names{"Progress",
                                              "Lives",
                                              "LifeSlots",
                                              "Crystals",
                                              "PlayerStars",
                                              HasSuper("PropellerXPropeller"),
                                              HasSuper("RailsXPropeller"),
                                              HasSuper("ScotchXFirework"),
                                              HasBooster("AddMoves"),
                                              HasBooster("Dynamite"),
                                              HasBooster("GetResources"),
                                              "UTMCampaign",
                                              "UTMMedium",
                                              "UTMSource"};
  return names;
}

void BaseStreamAnalyticsManager::Initialize() {
  auto* hub = AnalyticsManager();
  Sdk().Initialize(apiKey_, hub ? hub->GetUserId() : std::string{});
  Sdk().EnableAutomaticSessionEvents(true);
  Sdk().SetLogging(false);
  SetInitialized();
}

void BaseStreamAnalyticsManager::SetUserId(const std::string& userId) { Sdk().SetUserId(userId); }

void BaseStreamAnalyticsManager::SetUserProperties(const AnalyticsProperties& properties) {
  Sdk().SetUserProperties(ConvertParameters(properties));
}

void BaseStreamAnalyticsManager::SetOnceUserProperty(const std::string& name, int32_t value) {
  Sdk().SetOnceUserProperty(name, value);
}

void BaseStreamAnalyticsManager::TryWriteEvent(const AnalyticsEventData& eventData) {
  const auto& userNames = BaseUserPropertyNames();
  AnalyticsProperties user, event;
  for (const auto& [key, value] : BodyOf(eventData)) {
    // Each key lands on one side only, so a player property is not repeated among the event's
    // parameters.
    if (std::find(userNames.begin(), userNames.end(), key) != userNames.end())
      user.insert_or_assign(key, value);
    else
      event.insert_or_assign(key, value);
  }
  // The player's properties go first, so they are already up to date when the event is logged.
  if (!user.empty()) Sdk().SetUserProperties(ConvertParameters(user));
  const std::string name = NameOf(eventData);
  // The session start is sent under a name of its own; other events keep theirs.
  Sdk().LogEvent(name == "session_start" ? "amp_session_start" : name, ConvertParameters(event));
}

const std::vector<std::string>& StreamAnalyticManager::OnBoardingEventNames() {
  static const std::vector<std::string> names{"level_card_open",   "play_button_clicked", "load_level",
                                              "unload_level",      "field_rendered",      "win_dialog_shown",
                                              "win_dialog_tapped", "intro_dialogs_shown", "done_dialogs_shown",
                                              "dialog_resumed"};
  return names;
}

void StreamAnalyticManager::TryWriteEvent(const AnalyticsEventData& eventData) {
  const std::string name = NameOf(eventData);
  const auto& onboarding = OnBoardingEventNames();
  // These events are wanted only for the early levels. One at LastOnboardingLevelNumber still
  // passes, one above it is dropped, and an event without a readable level number passes too.
  if (const auto level = ToInt64(Find(eventData, "LevelNumber"));
      level && *level > LastOnboardingLevelNumber &&
      std::find(onboarding.begin(), onboarding.end(), name) != onboarding.end())
    return;
  if (name != "item_event") {
    BaseStreamAnalyticsManager::TryWriteEvent(eventData);
    return;
  }
  try {
    WriteItemEvent(eventData);
  } catch (const std::exception& e) {
    Log()->warn("Analytics: service A skipped an item event: {}", e.what());
  }
}

// Wraps one body as an event with the timestamp of its source. The call names the base class, so
// it bypasses this class's override and its filters but still splits off the player's properties.
void StreamAnalyticManager::WriteItemReceived(const AnalyticsEventData& source, AnalyticsProperties body) {
  AnalyticsEventData received;
  received.EventName = "item_received";
  received.BinaryTimestamp = source.BinaryTimestamp;
  received.Body = std::move(body);
  BaseStreamAnalyticsManager::TryWriteEvent(received);
}

void StreamAnalyticManager::WriteItemEvent(const AnalyticsEventData& eventData) {
  using K = InventoryEventType;
  const auto kind = KindOf(eventData);
  if (!kind) return;
  // Initial grants, some life grants and resets are not reported to this service.
  if (*kind == K::GrantInitialize || *kind == K::GrantWinLife || *kind == K::GrantRegenLife ||
      *kind == K::GrantPurchaseSlotLife || InventoryEventUtils::IsReset(*kind))
    return;
  // Holds what the events built from this one have in common; they start from copies of it.
  AnalyticsProperties map;
  CopyIfPresent(eventData, "LevelNumber", map);
  CopyIfPresent(eventData, "Placement", map);
  const auto items = ItemsOf(eventData);
  // The body is taken by value, so each item fills in its own copy and nothing carries over to the
  // next one.
  auto itemBody = [](AnalyticsProperties body, const Item& item) {
    body.insert_or_assign("ItemType", AnalyticsValue{SubtypeText(item)});
    body.insert_or_assign("Count", AnalyticsValue{item.Count});
    return body;
  };
  if (InventoryEventUtils::IsGrant(*kind)) {
    map.insert_or_assign("Source", EnumValueOf(*kind));
    // A grant of two items gives two events, both with the kind of grant as their source.
    for (const auto& item : items) WriteItemReceived(eventData, itemBody(map, item));
    return;
  }
  if (!InventoryEventUtils::IsPurchase(*kind)) return;  // consumptions and revokes
  const auto* purchase = PurchaseOf(eventData);
  if (!purchase) return;
  AnalyticsProperties bundle;
  if (InventoryEventUtils::IsPurchaseReal(*kind)) {
    // Revenue has a call of its own, and the purchase is also reported as a received bundle below.
    Sdk().LogRevenue(purchase->BundleType.Name, 1, purchase->Price, purchase->TransactionId, std::nullopt);
    map.insert_or_assign("Donation", AnalyticsValue{true});
    // Copied at this point, so that "Donation" is shared with the item events while the currency
    // and price stay with the bundle alone.
    bundle = map;
    bundle.insert_or_assign("Source", EnumValueOf(*kind));
    bundle.insert_or_assign("Currency", AnalyticsValue{purchase->Currency});
    bundle.insert_or_assign("Price", AnalyticsValue{purchase->Price});
  } else {
    map.insert_or_assign("Donation", AnalyticsValue{false});
    bundle = map;
    bundle.insert_or_assign("Source", EnumValueOf(*kind));
    bundle.insert_or_assign("Currency", AnalyticsValue{SubtypeText(purchase->PriceItem)});
    // Here the price is the number of items paid, not an amount of money.
    bundle.insert_or_assign("Price", AnalyticsValue{purchase->PriceItem.Count});
  }
  bundle.insert_or_assign("ItemType", AnalyticsValue{purchase->BundleType});
  bundle.insert_or_assign("Count", AnalyticsValue{int32_t{1}});
  // The bundle itself is reported once with a count of 1, before its contents. A bundle of three
  // items therefore gives four events.
  WriteItemReceived(eventData, std::move(bundle));
  for (const auto& item : items) {
    AnalyticsProperties body = map;
    // For the contents the source is the bundle they came in, where the bundle's own event names
    // the kind of purchase.
    body.insert_or_assign("Source", AnalyticsValue{purchase->BundleType});
    WriteItemReceived(eventData, itemBody(std::move(body), item));
  }
}

}  // namespace online
