#pragma once
// The online services as start-up wires them: the account (its own folder,
// online/account), the analytics hub, the push token holder and push
// service, the attribution tracker, the rewarded ads and the inventory
// journal. The analytics hub lives in online/analytics. Until each other
// service is built, its base class here is its null form: it logs what it
// is asked and does nothing else. A real service (or a test's recorder)
// derives from it and takes its place with SetInstance.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/sound/SoundManager.h"
#include "online/AnalyticsHelper.h"
#include "online/IInventoryEventJournal.h"
#include "online/ServiceSlot.h"
#include "online/account/AccountManager.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/journal/InventoryEventManager.h"

class Player;
class SaveManager;
class ShopManager;
namespace framework {
class TaskManager;
}

namespace online {

class PushNotificationManager;
class AdsManager;

// Holds the push token and registers it with the account.
class PushNotificationManager : public ServiceSlot<PushNotificationManager> {
 public:
  virtual ~PushNotificationManager() = default;
  void SetAccountManager(AccountManager* account) { account_ = account; }
  void SetTaskManager(framework::TaskManager* tasks) { tasks_ = tasks; }
  virtual void Initialize() {}

 private:
  AccountManager* account_ = nullptr;
  framework::TaskManager* tasks_ = nullptr;
};

// The push messaging SDK's start; the token reaches the holder later.
class PushServiceManager : public ServiceSlot<PushServiceManager> {
 public:
  virtual ~PushServiceManager() = default;
  void SetPushNotificationManager(PushNotificationManager* holder) { holder_ = holder; }
  virtual void Initialize();

 private:
  PushNotificationManager* holder_ = nullptr;
};

class AttributionTrackManager : public ServiceSlot<AttributionTrackManager> {
 public:
  virtual ~AttributionTrackManager() = default;
  virtual void Initialize();
};

// The rewarded-ad service, as start-up sees it: each call goes on to the
// process's ads service (online/ads).
class AdsManager : public ServiceSlot<AdsManager>, public framework::SoundManager::ISoundStateListener {
 public:
  // The ads service forgets the save store and the player given through here.
  ~AdsManager() override;
  void SetSaveManager(::SaveManager* save);
  void SetPlayer(::Player* player);
  // Every adapter not yet initialised is.
  virtual void EnsureInitialize();
  // The placements the current scene wants loaded: none.
  virtual void ResetActiveLoadPlacements();
  // An initialised adapter is active and loading.
  virtual void EnsureActiveAdManager();
  void OnAppMuteStateChanged(bool muted) override;
  // Cooldowns from title data and A/B data, merged over the shipped tables
  // (the JSON forms of "Ads/ad_placement_cooldowns" and
  // "Ads/ad_placement_item_cooldowns").
  virtual void SetPlacementCooldowns(const std::string& json);
  virtual void SetPlacementItemCooldowns(const std::string& json);

 private:
  ::SaveManager* save_ = nullptr;
  ::Player* player_ = nullptr;
};

// Every service above back to none (tests, the reset road).
void ResetStartupServices();

}  // namespace online
