#pragma once
// The game's analytics hub: every event of the game passes through it. It
// stamps the event, offers it to the four sinks (the social network and the
// backend through queues kept in the save, services A and B at once), caps
// the queues at 128 events in all and drains them every 2 seconds once the
// player is authenticated.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/tasks/Task.h"
#include "online/ServiceSlot.h"
#include "online/account/AccountManager.h"
#include "online/analytics/AnalyticManagers.h"
#include "online/analytics/BaseAnalyticsManager.h"

class SaveManager;
namespace framework {
class TaskManager;
}
namespace platform::analytics {
class IAppEventsSdk;
class IPlayerEventsClient;
class IMetricsAnalyticsSdk;
class IStreamAnalyticsSdk;
}  // namespace platform::analytics

namespace online {

// The services' settings, read from the "Config/analytics" resource (keys
// are never written to code or logs).
struct AnalyticsSettings {
  static constexpr const char* Resource = "Config/analytics";
  std::string StreamApiKey;     // 32 lower-case hexadecimal digits
  std::string MetricsAppId;     // a GUID text of 36 characters
  std::string MetricsAppSecret; // 32 letters and digits

  // A missing or broken file, or a key of the wrong form, is logged and
  // leaves that key empty.
  static AnalyticsSettings Load();
  static AnalyticsSettings Parse(const std::string& json);
};

class AnalyticsManager : public BaseAnalyticsManager, public ServiceSlot<AnalyticsManager>, public IAccountObserver {
 public:
  static constexpr int32_t ScheduleCheckInitializeSeconds = 15;
  static constexpr int32_t ScheduleWriteEventSeconds = 2;
  static constexpr std::size_t EventSaveCount = 128;

  // Adapters that need the save store.
  using ISaveManagerRequester = AnalyticsManagerSaveRequester;

  // The services the four sinks speak to.
  struct Services {
    std::shared_ptr<platform::analytics::IAppEventsSdk> AppEvents;
    std::shared_ptr<platform::analytics::IPlayerEventsClient> PlayerEvents;
    std::shared_ptr<platform::analytics::IMetricsAnalyticsSdk> Metrics;
    std::shared_ptr<platform::analytics::IStreamAnalyticsSdk> Stream;
    AnalyticsSettings Settings;
  };
  // The desktop services: JSON lines in the data folder. A service left
  // none takes its desktop form; the player events go through the account's
  // backend client.
  static Services DesktopServices();

  AnalyticsManager();
  explicit AnalyticsManager(Services services);
  ~AnalyticsManager() override;

  void SetAccountManager(AccountManager* account) { account_ = account; }
  void SetTaskManager(framework::TaskManager* tasks) { tasks_ = tasks; }
  // Also hands the save to the adapters that need it.
  void SetSaveManager(::SaveManager* save);

  virtual void TryInitialize() { Initialize(); }
  // Puts back the events the last run saved, behind those waiting now.
  virtual void LoadPlayerAnalyticsEventQueue();

  // The account service's news.
  void OnUpdateAccountId(const std::optional<std::string>& accountId) override;
  // The id is also kept in the device preference "player_id".
  void SetUserId(const std::string& userId);
  virtual void OnPauseStateChanged(bool paused) { OnApplicationPause(paused); }
  virtual void SetABExperimentUserProperties(const framework::OrderedMap<ABExperimentType, std::string>& segments);
  virtual void SetUserProperty(const std::string& name, bool value);
  void SetOnceUserProperty(const std::string& name, int32_t value) override;

  // What was set once this process (the settings' view and the tests).
  struct UserProperty {
    std::string Name;
    int64_t Value = 0;
  };
  const std::vector<UserProperty>& UserProperties() const { return properties_; }

  std::string GetUserId() override;
  int32_t GetUserLevel() override;
  std::string GetUserLastLocation() override;

 protected:
  void UpdateSave() override;
  bool CanInitialize(const BaseAnalyticManager& manager) override;
  void Initialize() override;
  bool OnEnqueueWriteEvent(const AnalyticsEventData& eventData, AnalyticManagerType type) override;
  bool CanWriteEvent() override;
  void OnNextTryWriteEvent() override;

 private:
  framework::TaskManager& Tasks();
  void Schedule(framework::Task::TaskType type, void (AnalyticsManager::*action)(), int32_t delaySeconds);

  AccountManager* account_ = nullptr;
  framework::TaskManager* tasks_ = nullptr;
  ::SaveManager* save_ = nullptr;
  std::vector<UserProperty> properties_;
  using SavedQueues = framework::OrderedMap<AnalyticManagerType, std::vector<AnalyticsEventData>>;
  // Saved queues of a sink this build has not: kept in the save as they were.
  std::vector<std::pair<AnalyticManagerType, std::vector<AnalyticsEventData>>> unknownQueues_;
  // Until the saved queues are restored, every write of the save keeps them
  // behind the events that wait in memory.
  bool restored_ = false;
  std::optional<SavedQueues> unrestored_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
