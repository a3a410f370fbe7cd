#include "online/StartupServices.h"

#include "engine/Log.h"
#include "online/account/AccountJournalLink.h"
#include "save/SaveManager.h"

namespace online {

namespace {
auto Log() { return engine::Log::Get("online"); }
}  // namespace

void PushServiceManager::Initialize() { Log()->info("Push: no push messaging on this build"); }

void AttributionTrackManager::Initialize() { Log()->info("Attribution: no tracker on this build"); }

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
