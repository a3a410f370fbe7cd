#pragma once
// The four analytics sink adapters: the social network's app events, the
// backend's player events, analytics service B ("Metrics") and analytics
// service A ("Stream").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/analytics/BaseAnalyticManager.h"
#include "online/analytics/KWAnalyticsDataToMetricsTutorialStepConverter.h"
#include "platform/analytics/AnalyticsSdks.h"

class SaveManager;

namespace online {

// AnalyticsManager::ISaveManagerRequester, declared here so that the
// adapters need not see the hub.
class AnalyticsManagerSaveRequester {
 public:
  virtual ~AnalyticsManagerSaveRequester() = default;
  virtual void SetSaveManager(::SaveManager* saveManager) = 0;
};

// Body values as the services take them: none is left out, numbers keep
// their type, everything else goes as its text (enumerations by member name,
// booleans "True"/"False").
platform::analytics::Params ConvertParameters(const AnalyticsProperties& body);

// ---- the social network's app events ----

class BaseFacebookAnalyticManager : public BaseAnalyticManager {
 public:
  explicit BaseFacebookAnalyticManager(std::shared_ptr<platform::analytics::IAppEventsSdk> sdk)
      : BaseAnalyticManager(AnalyticManagerType::Facebook), sdk_(std::move(sdk)) {}
  // The social SDK itself is started by the account service.
  void Initialize() override { SetInitialized(); }
  void OnChangeApplicationPauseStatus(bool paused) override;

 protected:
  platform::analytics::IAppEventsSdk& Sdk() { return *sdk_; }

 private:
  std::shared_ptr<platform::analytics::IAppEventsSdk> sdk_;
};

class FacebookAnalyticManager final : public BaseFacebookAnalyticManager {
 public:
  using BaseFacebookAnalyticManager::BaseFacebookAnalyticManager;
  static const std::vector<std::string>& DeniedParameters();
  void TryWriteEvent(const AnalyticsEventData& eventData) override;
};

// ---- the backend's player events ----

class BaseBackendAnalyticManager : public BaseAnalyticManager {
 public:
  explicit BaseBackendAnalyticManager(std::shared_ptr<platform::analytics::IPlayerEventsClient> client)
      : BaseAnalyticManager(AnalyticManagerType::Backend), client_(std::move(client)) {}
  void Initialize() override { SetInitialized(); }

 protected:
  platform::analytics::IPlayerEventsClient& Client() { return *client_; }

 private:
  std::shared_ptr<platform::analytics::IPlayerEventsClient> client_;
};

class BackendAnalyticManager final : public BaseBackendAnalyticManager {
 public:
  using BaseBackendAnalyticManager::BaseBackendAnalyticManager;
  // A failed write puts the event back into the backend queue, on the main thread.
  void TryWriteEvent(const AnalyticsEventData& eventData) override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~BackendAnalyticManager() override { *alive_ = false; }
};

// ---- analytics service B ----

struct MetricsSettings {
  std::string AppId;
  std::string AppSecret;
};

class BaseMetricsAnalyticManager : public BaseAnalyticManager {
 public:
  BaseMetricsAnalyticManager(std::shared_ptr<platform::analytics::IMetricsAnalyticsSdk> sdk, MetricsSettings settings)
      : BaseAnalyticManager(AnalyticManagerType::Metrics), sdk_(std::move(sdk)), settings_(std::move(settings)) {}
  bool IsQueueRequired() const override { return false; }
  bool IsIgnoreBackendLogin() const override { return true; }
  void Initialize() override;
  // User properties are not sent to this service.
  void SetUserId(const std::string& userId) override;

 protected:
  platform::analytics::IMetricsAnalyticsSdk& Sdk() { return *sdk_; }

 private:
  std::shared_ptr<platform::analytics::IMetricsAnalyticsSdk> sdk_;
  MetricsSettings settings_;
};

class MetricsAnalyticManager final : public BaseMetricsAnalyticManager, public AnalyticsManagerSaveRequester {
 public:
  static constexpr int32_t NotATutorialStep = -3;
  static constexpr const char* ItemUsedPurchaseId = "ItemUsed";

  MetricsAnalyticManager(std::shared_ptr<platform::analytics::IMetricsAnalyticsSdk> sdk, MetricsSettings settings);
  static const std::vector<std::string>& DeniedParameters();
  void SetSaveManager(::SaveManager* saveManager) override;
  void TryWriteEvent(const AnalyticsEventData& eventData) override;

 private:
  void WriteItemEvent(const AnalyticsEventData& eventData);
  void WriteLevelStarted(const AnalyticsEventData& eventData);
  void WriteLevelEnded(const AnalyticsEventData& eventData, const platform::analytics::IntMap& resources);
  void WriteTutorialStep(const AnalyticsEventData& eventData);

  std::unique_ptr<IAnalyticsEventToMetricsTutorialStepConverter> stepConverter_;
  ::SaveManager* saveManager_ = nullptr;
};

// ---- analytics service A ----

class BaseStreamAnalyticsManager : public BaseAnalyticManager {
 public:
  enum class ParamType : int32_t { User = 0, Event = 1 };

  BaseStreamAnalyticsManager(std::shared_ptr<platform::analytics::IStreamAnalyticsSdk> sdk, std::string apiKey)
      : BaseAnalyticManager(AnalyticManagerType::Stream), sdk_(std::move(sdk)), apiKey_(std::move(apiKey)) {}
  static const std::vector<std::string>& BaseUserPropertyNames();
  bool IsQueueRequired() const override { return false; }
  bool IsIgnoreBackendLogin() const override { return true; }
  void Initialize() override;
  void SetUserId(const std::string& userId) override;
  void SetUserProperties(const AnalyticsProperties& properties) override;
  void SetOnceUserProperty(const std::string& name, int32_t value) override;
  // The plain write: user keys as user properties, the rest as the event's.
  void TryWriteEvent(const AnalyticsEventData& eventData) override;

 protected:
  platform::analytics::IStreamAnalyticsSdk& Sdk() { return *sdk_; }

 private:
  std::shared_ptr<platform::analytics::IStreamAnalyticsSdk> sdk_;
  std::string apiKey_;
};

class StreamAnalyticManager final : public BaseStreamAnalyticsManager {
 public:
  static constexpr int64_t LastOnboardingLevelNumber = 8;
  using BaseStreamAnalyticsManager::BaseStreamAnalyticsManager;
  static const std::vector<std::string>& OnBoardingEventNames();
  void TryWriteEvent(const AnalyticsEventData& eventData) override;

 private:
  void WriteItemEvent(const AnalyticsEventData& eventData);
  void WriteItemReceived(const AnalyticsEventData& source, AnalyticsProperties body);
};

}  // namespace online
