#pragma once
// The analytics hub's generic part: the sink adapters, the per-sink queues
// with their one lock, and the write loop. The game's rules (when a sink may
// start, when writing is allowed, the cap, saving, the scheduler) live in
// AnalyticsManager.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "online/analytics/BaseAnalyticManager.h"

namespace online {

class BaseAnalyticsManager {
 public:
  using Queue = std::deque<AnalyticsEventData>;

  BaseAnalyticsManager() = default;
  virtual ~BaseAnalyticsManager() = default;
  BaseAnalyticsManager(const BaseAnalyticsManager&) = delete;
  BaseAnalyticsManager& operator=(const BaseAnalyticsManager&) = delete;

  bool IsDebugMode() const { return isDebugMode_; }
  void SetDebugMode(bool debug) { isDebugMode_ = debug; }

  // Adds the adapter under its type; a second adapter of one type is refused
  // with std::invalid_argument.
  void RegisterAnalyticManager(std::unique_ptr<BaseAnalyticManager> manager);
  BaseAnalyticManager* FindAnalyticManager(AnalyticManagerType type) const;
  const std::vector<std::unique_ptr<BaseAnalyticManager>>& AnalyticManagers() const { return managers_; }

  // At least one adapter is initialised.
  bool IsInitialized() const;

  // Stamps the event with the current UTC time and hands it to every sink.
  void EnqueueWriteEvent(const std::string& eventName, const AnalyticsProperties& body);
  // A prepared event, for one sink (`type` other than Undefined) or for all.
  void EnqueueWriteEvent(const AnalyticsEventData& eventData, AnalyticManagerType type);

  // One pass of the write loop.
  void NextTryWriteEvent();

  void SetUserId(const std::string& userId);
  void SetUserProperties(const AnalyticsProperties& properties);
  virtual void SetOnceUserProperty(const std::string& name, int32_t value);
  void OnApplicationPause(bool paused);

  // What waits, per queued sink, in order of the queues' creation.
  std::vector<std::pair<AnalyticManagerType, std::vector<AnalyticsEventData>>> QueuesSnapshot() const;
  std::size_t QueuedCount() const;

  virtual std::string GetUserId() = 0;
  virtual int32_t GetUserLevel() = 0;
  virtual std::string GetUserLastLocation() = 0;

  // Body keys that only our backend receives (the typed player name).
  static const std::vector<std::string>& BackendOnlyParameters();

  // The UTC time as the events carry it: 100-ns ticks since 0001-01-01 with the UTC kind bit.
  static int64_t NowBinaryTimestamp();
  static int64_t BinaryTimestampToUnixMillis(int64_t binaryTimestamp);

 protected:
  virtual void UpdateSave() {}
  virtual bool CanInitialize(const BaseAnalyticManager&) { return true; }
  virtual void Initialize();
  // Whether to run the write loop now.
  virtual bool OnEnqueueWriteEvent(const AnalyticsEventData&, AnalyticManagerType) { return true; }
  virtual bool CanWriteEvent() { return true; }
  virtual void OnNextTryWriteEvent() {}

  // Hands one event to one adapter: at once, or into its queue.
  void OfferEvent(BaseAnalyticManager& manager, const AnalyticsEventData& eventData);
  // Keeps at most `limit` events in all, dropping the oldest of the first queues first.
  void TrimQueues(std::size_t limit);
  // The queues for the save, in order of their creation.
  framework::OrderedMap<AnalyticManagerType, std::vector<AnalyticsEventData>> QueuesForSave() const;

 private:
  Queue& QueueOf(AnalyticManagerType type);

  bool isDebugMode_ = false;
  bool actualPauseStatus_ = false;
  std::vector<std::unique_ptr<BaseAnalyticManager>> managers_;
  std::vector<std::pair<AnalyticManagerType, Queue>> queues_;
  mutable std::recursive_mutex writeEventLockObj_;
};

}  // namespace online
