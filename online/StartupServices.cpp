/*
 * Empties the start-up services' slots one by one, the account first and the journal link last;
 * the ads and attribution slots refill on next use.
 */
#include "online/StartupServices.h"

#include "online/account/AccountJournalLink.h"
#include "save/SaveManager.h"

namespace online {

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
