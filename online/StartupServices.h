#pragma once
// The online services as start-up wires them: the account (its own folder,
// online/account), the analytics hub, the push token holder and push
// service (online/push), the attribution tracker, the rewarded ads and the
// inventory journal. Until each service is built, its base class here is its null
// form: it logs what it is asked and does nothing else. A real service (or
// a test's recorder) derives from it and takes its place with SetInstance.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/sound/SoundManager.h"
#include "online/AnalyticsHelper.h"
#include "online/IInventoryEventJournal.h"
#include "online/AttributionTrackManager.h"
#include "online/ServiceSlot.h"
#include "online/account/AccountManager.h"
#include "online/journal/InventoryEventManager.h"
#include "online/push/PushNotifications.h"

class Player;
class SaveManager;
class ShopManager;
namespace framework {
class TaskManager;
}

namespace online {

class AnalyticsManager;
class AdsManager;

class AnalyticsManager : public ServiceSlot<AnalyticsManager>, public IAccountObserver {
 public:
  virtual ~AnalyticsManager() = default;
  void SetAccountManager(AccountManager* account) { account_ = account; }
  void SetTaskManager(framework::TaskManager* tasks) { tasks_ = tasks; }
  void SetSaveManager(::SaveManager* save) { save_ = save; }

  virtual void TryInitialize();
  // Puts back the events the last run saved.
  virtual void LoadPlayerAnalyticsEventQueue();
  // An event as it stands, without the common fields. The null form hands
  // it to the analytics facade's sink, so every event lands in one place.
  virtual void EnqueueWriteEvent(const std::string& eventName, const AnalyticsBody& body);
  // A user property set once: a later value for the same name is ignored.
  virtual void SetUserPropertyOnce(const std::string& name, int64_t value);
  // The account service's news: the account id, the app's pause, the A/B
  // segments ("Exp" + experiment) and whether the social network is logged in.
  void OnUpdateAccountId(const std::optional<std::string>&) override {}
  virtual void OnPauseStateChanged(bool) {}
  virtual void SetABExperimentUserProperties(const framework::OrderedMap<ABExperimentType, std::string>&) {}
  virtual void SetUserProperty(const std::string&, bool) {}

  struct UserProperty {
    std::string Name;
    int64_t Value = 0;
  };
  const std::vector<UserProperty>& UserProperties() const { return properties_; }

 private:
  AccountManager* account_ = nullptr;
  framework::TaskManager* tasks_ = nullptr;
  ::SaveManager* save_ = nullptr;
  std::vector<UserProperty> properties_;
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
