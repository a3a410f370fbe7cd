/*
 * Ties the generic event queues of the base class to the game: it builds the sinks from checked
 * settings, decides when they may start and write, and mirrors waiting events into the save. Two
 * timed tasks drive it, one repeating Initialize until the sinks are up, the other repeating
 * NextTryWriteEvent while events wait. The base class calls back into the overrides here, so an
 * enqueue ends in OnEnqueueWriteEvent and a write pass in OnNextTryWriteEvent. Account, save and
 * task managers are borrowed raw pointers that may be null.
 */
#include "online/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "online/SocialityCheckTask.h"
#include "online/analytics/AnalyticManagers.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "save/SaveManager.h"

namespace online {

namespace {

auto Log() { return engine::Log::Get("analytics"); }

// The length must match exactly, so an empty text fails too. The cast is needed because the
// <cctype> tests are undefined for a negative char.
bool AllOf(const std::string& text, std::size_t size, int (*test)(int)) {
  return text.size() == size && std::all_of(text.begin(), text.end(), [&](char c) {
           return test(static_cast<unsigned char>(c)) != 0;
         });
}

int IsLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }

bool IsGuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Dashes at these indexes leave groups of 8, 4, 4, 4 and 12 digits. The comparison below works
    // both ways: a missing dash at 8 and a stray one at 9 both fail.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (text[i] == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

// ---- settings ----

AnalyticsSettings AnalyticsSettings::Parse(const std::string& json) {
  AnalyticsSettings settings;
  // With exceptions off, malformed text yields a discarded value, which is not an object either,
  // so one check covers both cases.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    Log()->error("{}.json is not a JSON object: the analytics services start without keys", Resource);
    return settings;
  }
  // A missing key and a value that is not a string both become empty text, which then fails the
  // form check below.
  auto text = [&](const char* key) {
    const auto found = doc.find(key);
    return found != doc.end() && found->is_string() ? found->get<std::string>() : std::string{};
  };
  settings.StreamApiKey = text("stream_api_key");
  settings.MetricsAppId = text("metrics_app_id");
  settings.MetricsAppSecret = text("metrics_app_secret");
  // Each key is judged alone: a bad one is cleared and the others stay usable. The messages name
  // the key but not its value.
  if (!AllOf(settings.StreamApiKey, 32, IsLowerHex)) {
    Log()->error("{}.json: 'stream_api_key' is not 32 lower-case hexadecimal digits", Resource);
    settings.StreamApiKey.clear();
  }
  if (!IsGuid(settings.MetricsAppId)) {
    Log()->error("{}.json: 'metrics_app_id' is not a GUID", Resource);
    settings.MetricsAppId.clear();
  }
  if (!AllOf(settings.MetricsAppSecret, 32, std::isalnum)) {
    Log()->error("{}.json: 'metrics_app_secret' is not 32 letters and digits", Resource);
    settings.MetricsAppSecret.clear();
  }
  return settings;
}

AnalyticsSettings AnalyticsSettings::Load() {
  const auto text = engine::Resources::LoadText(Resource);
  if (!text) {
    Log()->warn("{}.json is missing: the analytics services start without keys", Resource);
    return {};
  }
  return Parse(*text);
}

// ---- the hub ----

AnalyticsManager::Services AnalyticsManager::DesktopServices() {
  namespace pa = platform::analytics;
  const auto folder = engine::App::DataFolder() / "analytics";
  Services services;
  services.AppEvents = std::make_shared<pa::DesktopAppEventsSdk>(folder / "social_app_events.jsonl");
  services.Metrics = std::make_shared<pa::DesktopMetricsAnalyticsSdk>(folder / "service_b.jsonl");
  services.Stream = std::make_shared<pa::DesktopStreamAnalyticsSdk>(folder / "service_a.jsonl");
  services.Settings = AnalyticsSettings::Load();
  return services;
}

AnalyticsManager::AnalyticsManager() : AnalyticsManager(DesktopServices()) {}

AnalyticsManager::AnalyticsManager(Services services) {
  namespace pa = platform::analytics;
  // One missing service is enough to build the whole desktop set, but only the gaps are filled
  // from it. The settings stay those the caller passed.
  if (!services.AppEvents || !services.Metrics || !services.Stream) {
    auto desktop = DesktopServices();
    if (!services.AppEvents) services.AppEvents = desktop.AppEvents;
    if (!services.Metrics) services.Metrics = desktop.Metrics;
    if (!services.Stream) services.Stream = desktop.Stream;
  }
  // The account's backend client, whichever it uses at the time of a write.
  if (!services.PlayerEvents)
    services.PlayerEvents = std::make_shared<pa::BackendPlayerEventsClient>(
        [this] { return account_ ? account_->ActiveBackendClient() : nullptr; });
  // This order is also the order in which the base class starts the sinks, offers them events and
  // drains them.
  RegisterAnalyticManager(std::make_unique<FacebookAnalyticManager>(services.AppEvents));
  RegisterAnalyticManager(std::make_unique<BackendAnalyticManager>(services.PlayerEvents));
  RegisterAnalyticManager(std::make_unique<MetricsAnalyticManager>(
      services.Metrics, MetricsSettings{services.Settings.MetricsAppId, services.Settings.MetricsAppSecret}));
  RegisterAnalyticManager(std::make_unique<StreamAnalyticManager>(services.Stream, services.Settings.StreamApiKey));
}

// Tasks that are still scheduled hold a pointer to this object; clearing the flag turns them into
// no-ops.
AnalyticsManager::~AnalyticsManager() { *alive_ = false; }

framework::TaskManager& AnalyticsManager::Tasks() {
  return tasks_ ? *tasks_ : framework::TaskManager::GetInstance();
}

// The task keeps only a weak reference to the flag, so it neither prolongs the flag's life nor
// calls the action on a destroyed hub.
void AnalyticsManager::Schedule(framework::Task::TaskType type, void (AnalyticsManager::*action)(),
                                int32_t delaySeconds) {
  std::weak_ptr<bool> alive = alive_;
  Tasks().ScheduleTask(std::make_shared<SocialityCheckTask>(
                           type,
                           [this, alive, action] {
                             if (auto flag = alive.lock(); flag && *flag) (this->*action)();
                           },
                           delaySeconds),
                       framework::DuplicateTaskReaction::IGNORE);
}

// The sinks are registered in the constructor, so the cast finds every adapter that asks for the
// save. A null save is handed on as well.
void AnalyticsManager::SetSaveManager(::SaveManager* save) {
  save_ = save;
  for (const auto& manager : AnalyticManagers())
    if (auto* requester = dynamic_cast<ISaveManagerRequester*>(manager.get())) requester->SetSaveManager(save);
}

std::string AnalyticsManager::GetUserId() {
  return account_ && account_->AccountId() ? *account_->AccountId() : std::string{};
}

int32_t AnalyticsManager::GetUserLevel() { return account_ ? account_->GetUserLevel() : 0; }

// Gives "0" while there is no save or no save data.
std::string AnalyticsManager::GetUserLastLocation() {
  const auto* data = save_ ? save_->SaveData() : nullptr;
  return std::to_string(data ? data->LastLevelId : 0);
}

// Rewrites the saved queues from memory. Until the load has run, the previous run's events exist
// only in the save, so they must be written back along with the new ones.
void AnalyticsManager::UpdateSave() {
  if (!save_ || !save_->SaveData() || !save_->SaveData()->SPlayerAnalyticsData) return;
  auto& saved = save_->SaveData()->SPlayerAnalyticsData->AnalyticsEventDataQueues;
  // Captured once, before the first overwrite. With A in the save and B in memory, the first write
  // gives B, A; reading the save again at the next write would give B, B, A.
  if (!restored_ && !unrestored_) unrestored_ = saved ? *saved : SavedQueues{};
  auto queues = QueuesForSave();
  if (unrestored_)
    for (const auto& [type, events] : *unrestored_) {
      auto& list = queues.try_emplace(type).first->second;
      list.insert(list.end(), events.begin(), events.end());
    }
  // Does not replace a list that already exists for the type.
  for (const auto& [type, events] : unknownQueues_) queues.try_emplace(type, events);
  save_->UpdateAnalyticsEventDatas(std::move(queues));
}

bool AnalyticsManager::CanInitialize(const BaseAnalyticManager& manager) {
  return manager.IsIgnoreBackendLogin() || (account_ && account_->IsBackendLoggedIn());
}

// Stricter use than CanInitialize: sinks may start earlier, but queued events wait until the
// account is authenticated.
bool AnalyticsManager::CanWriteEvent() { return account_ && account_->IsAuthenticated(); }

// Can be repeated, since the base class skips the sinks that are already up. It reschedules itself
// every 15 seconds until none is left, then cancels the check.
void AnalyticsManager::Initialize() {
  BaseAnalyticsManager::Initialize();
  const auto& managers = AnalyticManagers();
  const bool all = std::all_of(managers.begin(), managers.end(), [](const auto& m) { return m->IsInitialized(); });
  if (all)
    Tasks().CancelTask(framework::Task::TaskType::ANALYTICS_INITIALIZE_CHECK);
  else
    Schedule(framework::Task::TaskType::ANALYTICS_INITIALIZE_CHECK, &AnalyticsManager::Initialize,
             ScheduleCheckInitializeSeconds);
  // Starts the write loop unless a pass is already scheduled; otherwise a second chain of passes
  // would run beside it.
  if (!Tasks().HasTask(framework::Task::TaskType::SOCIALITY_WRITE_PLAYER_EVENT)) NextTryWriteEvent();
}

// The event is already in its queues here, so trimming comes before saving to keep dropped events
// out of the save. Returning true makes the caller start a pass at once; with a pass already
// scheduled, the event waits for that one.
bool AnalyticsManager::OnEnqueueWriteEvent(const AnalyticsEventData&, AnalyticManagerType) {
  TrimQueues(EventSaveCount - 1);
  UpdateSave();
  return !Tasks().HasTask(framework::Task::TaskType::SOCIALITY_WRITE_PLAYER_EVENT);
}

// Also reached when writing was not allowed, so the hub keeps asking every 2 seconds until the
// player is authenticated.
void AnalyticsManager::OnNextTryWriteEvent() {
  Schedule(framework::Task::TaskType::SOCIALITY_WRITE_PLAYER_EVENT, &AnalyticsManager::NextTryWriteEvent,
           ScheduleWriteEventSeconds);
}

// Without saved queues it returns early and restored_ stays false. Nothing here starts a write
// pass; restored events go out with the next one.
void AnalyticsManager::LoadPlayerAnalyticsEventQueue() {
  const auto* data = save_ ? save_->SaveData() : nullptr;
  if (!data || !data->SPlayerAnalyticsData || !data->SPlayerAnalyticsData->AnalyticsEventDataQueues) return;
  // If the save was already rewritten in this run, it also holds events that still wait in memory.
  // The captured copy has only the old ones, so nothing is queued twice.
  SavedQueues source = !restored_ && unrestored_ ? std::move(*unrestored_)
                                                 : *data->SPlayerAnalyticsData->AnalyticsEventDataQueues;
  restored_ = true;
  unrestored_.reset();
  for (const auto& [type, events] : source) {
    auto* manager = type == AnalyticManagerType::Undefined ? nullptr : FindAnalyticManager(type);
    if (!manager) {
      // Kept as they are, so that a build with that sink still sends them.
      if (!events.empty()) {
        Log()->warn("Analytics: {} saved events of sink {} have no sink here; they stay in the save", events.size(),
                    framework::EnumToString(type));
        auto kept = std::find_if(unknownQueues_.begin(), unknownQueues_.end(),
                                 [&, t = type](const auto& entry) { return entry.first == t; });
        // Replaces an earlier entry of the same type instead of appending, so a repeated load does
        // not double it.
        if (kept == unknownQueues_.end())
          unknownQueues_.emplace_back(type, events);
        else
          kept->second = events;
      }
      continue;
    }
    // Works on a copy to fill in a missing name or body. The event keeps its saved timestamp and
    // passes through OfferEvent, so name stripping applies again.
    for (AnalyticsEventData event : events) {
      if (!event.EventName || event.EventName->empty()) event.EventName = "unknown_event";
      if (!event.Body) event.Body.emplace();
      OfferEvent(*manager, event);
    }
  }
}

// Losing the account id changes nothing: the sinks and the preference keep the last known user.
void AnalyticsManager::OnUpdateAccountId(const std::optional<std::string>& accountId) {
  if (accountId && !accountId->empty()) SetUserId(*accountId);
}

void AnalyticsManager::SetUserId(const std::string& userId) {
  engine::Preferences::SetString("player_id", userId);
  BaseAnalyticsManager::SetUserId(userId);
}

// Each experiment becomes one property named after its type: a type whose text is "Shop" is sent
// as "ExpShop".
void AnalyticsManager::SetABExperimentUserProperties(
    const framework::OrderedMap<ABExperimentType, std::string>& segments) {
  AnalyticsProperties properties;
  for (const auto& [type, segment] : segments)
    properties.insert_or_assign(fmt::format("Exp{}", framework::EnumToString(type)), AnalyticsValue{segment});
  SetUserProperties(properties);
}

void AnalyticsManager::SetUserProperty(const std::string& name, bool value) {
  AnalyticsProperties properties;
  properties.insert_or_assign(name, AnalyticsValue{value});
  SetUserProperties(properties);
}

// The local list keeps the first value for a name, while the sinks receive every call. Setting 3
// and then 5 leaves 3 in the list and passes on both.
void AnalyticsManager::SetOnceUserProperty(const std::string& name, int32_t value) {
  if (std::none_of(properties_.begin(), properties_.end(), [&](const auto& p) { return p.Name == name; }))
    properties_.push_back({name, value});
  BaseAnalyticsManager::SetOnceUserProperty(name, value);
}

}  // namespace online
