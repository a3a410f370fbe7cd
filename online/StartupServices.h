#pragma once
// The online services as start-up wires them: the account (its own folder,
// online/account), the analytics hub, the push token holder and push
// service (online/push), the attribution tracker, the rewarded ads and the
// inventory journal. The analytics hub lives in online/analytics. Until each
// other service is built, its base class here is its null form: it logs what
// it is asked and does nothing else. A real service (or a test's recorder)
// derives from it and takes its place with SetInstance.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/sound/SoundManager.h"
#include "items/AnalyticsHelper.h"
#include "online/IInventoryEventJournal.h"
#include "online/AttributionTrackManager.h"
#include "online/ServiceSlot.h"
#include "online/account/AccountManager.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/journal/InventoryEventManager.h"
#include "online/push/PushNotifications.h"

class Player;
class SaveManager;
class ShopManager;
namespace framework {
class TaskManager;
}

namespace online {

class AdsManager;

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
