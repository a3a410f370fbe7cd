#pragma once
// The base of every analytics sink adapter: one per analytics service.

#include <string>

#include "framework/collections/OrderedMap.h"
#include "online/AnalyticsEventData.h"

namespace online {

using AnalyticsProperties = framework::OrderedMap<std::string, AnalyticsValue>;

class BaseAnalyticsManager;

class BaseAnalyticManager {
 public:
  explicit BaseAnalyticManager(AnalyticManagerType type) : type_(type) {}
  virtual ~BaseAnalyticManager() = default;
  BaseAnalyticManager(const BaseAnalyticManager&) = delete;
  BaseAnalyticManager& operator=(const BaseAnalyticManager&) = delete;

  AnalyticManagerType Type() const { return type_; }
  bool IsInitialized() const { return isInitialized_; }
  BaseAnalyticsManager* AnalyticsManager() const { return hub_; }

  // Events reach the adapter through its queue in the hub.
  virtual bool IsQueueRequired() const { return true; }
  // The adapter may start before the backend login.
  virtual bool IsIgnoreBackendLogin() const { return false; }
  virtual void Initialize() {}
  virtual void SetUserId(const std::string&) {}
  virtual void SetUserProperties(const AnalyticsProperties&) {}
  virtual void SetOnceUserProperty(const std::string&, int32_t) {}
  virtual void TryWriteEvent(const AnalyticsEventData&) {}
  virtual void OnChangeApplicationPauseStatus(bool) {}

  void Register(BaseAnalyticsManager* hub) { hub_ = hub; }

 protected:
  void SetInitialized() { isInitialized_ = true; }

 private:
  AnalyticManagerType type_;
  bool isInitialized_ = false;
  BaseAnalyticsManager* hub_ = nullptr;
};

}  // namespace online
