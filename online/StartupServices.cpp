#include "online/StartupServices.h"

#include "engine/Log.h"
#include "online/account/AccountJournalLink.h"
#include "save/SaveManager.h"

namespace online {

namespace {
auto Log() { return engine::Log::Get("online"); }
}  // namespace

void AnalyticsManager::TryInitialize() { Log()->info("Analytics: no sinks on this build, events stay local"); }
void AnalyticsManager::LoadPlayerAnalyticsEventQueue() {}

void AnalyticsManager::EnqueueWriteEvent(const std::string& eventName, const AnalyticsBody& body) {
  AnalyticsHelper::GetInstance().EnqueueEvent(eventName, body);
}

void AnalyticsManager::SetUserPropertyOnce(const std::string& name, int64_t value) {
  for (const auto& property : properties_)
    if (property.Name == name) return;
  properties_.push_back({name, value});
  Log()->debug("Analytics: user property {} = {}", name, value);
}

void ResetStartupServices() {
  AccountManager::ResetInstance();
  AnalyticsManager::ResetInstance();
  PushNotificationManager::ResetInstance();
  PushServiceManager::ResetInstance();
  AttributionTrackManager::ResetInstance();
  AdsManager::ResetInstance();
  InventoryEventManager::ResetInstance();
  AccountJournalLink::ResetInstance();
}

}  // namespace online
