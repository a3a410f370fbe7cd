/*
 * Distributes events to the registered sinks and holds the queues of those that need one.
 * EnqueueWriteEvent stamps an event and offers it to the sinks; NextTryWriteEvent later drains the
 * queues, and the derived class supplies the permission, saving and timing through hooks. The
 * queues are shared state guarded by writeEventLockObj_, while the sink list is read without that
 * lock. Exceptions derived from std::exception that a sink throws while starting or writing are
 * logged and do not stop the other sinks.
 */
#include "online/analytics/BaseAnalyticsManager.h"

#include <optional>
#include <stdexcept>

#include "engine/Log.h"
#include "framework/tasks/TaskManager.h"

namespace online {

namespace {

auto Log() { return engine::Log::Get("analytics"); }

constexpr int64_t kUnixEpochTicks = 621355968000000000;  // 1970-01-01 in ticks since 0001-01-01
// The low 62 bits hold the ticks and the bits above them the kind, as in the .NET DateTime binary
// form.
constexpr int64_t kTickMask = (int64_t{1} << 62) - 1;
constexpr int64_t kUtcKind = int64_t{1} << 62;

}  // namespace

// Dividing by 100 gives ticks of 100 ns. One second after the Unix epoch is 10000000 ticks, stored
// as 621355968010000000 with the UTC bit set.
int64_t BaseAnalyticsManager::NowBinaryTimestamp() {
  const int64_t unixTicks = framework::TaskManager::UtcNow().time_since_epoch().count() / 100;
  return ((unixTicks + kUnixEpochTicks) & kTickMask) | kUtcKind;
}

// The mask removes the kind bits first, or the result would be far too large. One millisecond is
// 10000 ticks, so the example of 621355968010000000 gives 1000.
int64_t BaseAnalyticsManager::BinaryTimestampToUnixMillis(int64_t binaryTimestamp) {
  return ((binaryTimestamp & kTickMask) - kUnixEpochTicks) / 10000;
}

// Takes ownership. Types must be unique because both the queues and FindAnalyticManager are keyed
// by type; a duplicate would share its queue with the first sink.
void BaseAnalyticsManager::RegisterAnalyticManager(std::unique_ptr<BaseAnalyticManager> manager) {
  if (!manager) throw std::invalid_argument("no analytics sink to register");
  if (FindAnalyticManager(manager->Type()))
    throw std::invalid_argument("an analytics sink of type " + framework::EnumToString(manager->Type()) +
                                " is registered already");
  manager->Register(this);
  managers_.push_back(std::move(manager));
}

BaseAnalyticManager* BaseAnalyticsManager::FindAnalyticManager(AnalyticManagerType type) const {
  for (const auto& manager : managers_)
    if (manager->Type() == type) return manager.get();
  return nullptr;
}

// One started sink is enough, and from then on passes run for the whole list. An adapter's
// TryWriteEvent must therefore cope with a call before its own start.
bool BaseAnalyticsManager::IsInitialized() const {
  for (const auto& manager : managers_)
    if (manager->IsInitialized()) return true;
  return false;
}

// Creates the queue on first use, so queues stand in the order in which sinks first received an
// event. Call it with writeEventLockObj_ held, as OfferEvent does.
BaseAnalyticsManager::Queue& BaseAnalyticsManager::QueueOf(AnalyticManagerType type) {
  for (auto& [queueType, queue] : queues_)
    if (queueType == type) return queue;
  return queues_.emplace_back(type, Queue{}).second;
}

const std::vector<std::string>& BaseAnalyticsManager::BackendOnlyParameters() {
  static const std::vector<std::string> keys{"PlayerName"};
  return keys;
}

void BaseAnalyticsManager::OfferEvent(BaseAnalyticManager& manager, const AnalyticsEventData& original) {
  // The outside services never see what the player typed as a name.
  std::optional<AnalyticsEventData> stripped;
  if (manager.Type() != AnalyticManagerType::Backend && original.Body) {
    for (const auto& key : BackendOnlyParameters()) {
      if (original.Body->find(key) == original.Body->end()) continue;
      // Copied only when there is something to remove. The original stays whole, because the same
      // event is also offered to the backend sink.
      if (!stripped) stripped = original;
      stripped->Body->erase(key);
    }
  }
  const AnalyticsEventData& eventData = stripped ? *stripped : original;
  if (!manager.IsQueueRequired()) {
    // Outside the lock; the adapter must not raise into the caller, and a
    // fault of one service must not lose the event for the others.
    try {
      manager.TryWriteEvent(eventData);
    } catch (const std::exception& e) {
      Log()->error("Analytics: the {} sink failed on {}: {}", framework::EnumToString(manager.Type()),
                   eventData.EventName.value_or(""), e.what());
    }
    return;
  }
  std::lock_guard lock(writeEventLockObj_);
  QueueOf(manager.Type()).push_back(eventData);
}

void BaseAnalyticsManager::EnqueueWriteEvent(const std::string& eventName, const AnalyticsProperties& body) {
  AnalyticsEventData eventData;
  eventData.EventName = eventName;
  eventData.Body = body;
  // Stamped once before the event is handed out, so all sinks report the same time however late
  // their queue is drained.
  eventData.BinaryTimestamp = NowBinaryTimestamp();
  EnqueueWriteEvent(eventData, AnalyticManagerType::Undefined);
}

// Undefined addresses all sinks, any other type just the one it names. The hook runs after every
// offer, so it sees the event already queued.
void BaseAnalyticsManager::EnqueueWriteEvent(const AnalyticsEventData& eventData, AnalyticManagerType type) {
  for (const auto& manager : managers_)
    if (type == AnalyticManagerType::Undefined || manager->Type() == type) OfferEvent(*manager, eventData);
  if (OnEnqueueWriteEvent(eventData, type)) NextTryWriteEvent();
}

// The limit counts entries over all queues, so one event queued for two sinks counts twice.
// Earlier queues give way first, each losing its oldest entries: with sizes 3 and 5 and a limit of
// 4, the first loses all 3 and the second its oldest 1.
void BaseAnalyticsManager::TrimQueues(std::size_t limit) {
  std::lock_guard lock(writeEventLockObj_);
  std::size_t count = 0;
  for (const auto& [type, queue] : queues_) count += queue.size();
  if (count <= limit) return;
  std::size_t excess = count - limit;
  for (auto& [type, queue] : queues_) {
    const std::size_t drop = std::min(queue.size(), excess);
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(drop));
    excess -= drop;
    if (excess == 0) break;
  }
}

// Returning early schedules nothing, so the loop rests when the queues are empty and resumes with
// a later call from an enqueue or Initialize.
void BaseAnalyticsManager::NextTryWriteEvent() {
  if (!IsInitialized()) return;
  bool anyWaiting = false;
  {
    std::lock_guard lock(writeEventLockObj_);
    for (const auto& [type, queue] : queues_) anyWaiting = anyWaiting || !queue.empty();
  }
  if (!anyWaiting) return;
  if (CanWriteEvent()) {
    for (const auto& manager : managers_) {
      // Held while this sink writes, so enqueues from other threads wait. An adapter that enqueues
      // from inside TryWriteEvent takes the same lock again on this thread.
      std::lock_guard lock(writeEventLockObj_);
      auto found = std::find_if(queues_.begin(), queues_.end(),
                                [&](const auto& entry) { return entry.first == manager->Type(); });
      if (found == queues_.end()) continue;
      // The pass writes what waited when it began: an event a sink puts back
      // meanwhile waits for the next pass instead of looping in this one.
      Queue pass;
      pass.swap(found->second);
      while (!pass.empty()) {
        AnalyticsEventData eventData = std::move(pass.front());
        pass.pop_front();
        try {
          // The event has already left the queue, so one that throws is lost, not retried. An
          // adapter that wants a retry must put it back itself.
          manager->TryWriteEvent(eventData);
        } catch (const std::exception& e) {
          Log()->warn("Analytics: the {} sink dropped {}: {}", framework::EnumToString(manager->Type()),
                      eventData.EventName.value_or(""), e.what());
        }
      }
    }
    // Saved after the pass, so that written events leave the save and are not restored and sent
    // again in the next run.
    UpdateSave();
  }
  OnNextTryWriteEvent();
}

// A sink that throws before calling SetInitialized still counts as not started, so the next call
// tries it again.
void BaseAnalyticsManager::Initialize() {
  for (const auto& manager : managers_) {
    if (manager->IsInitialized() || !CanInitialize(*manager)) continue;
    try {
      manager->Initialize();
    } catch (const std::exception& e) {
      Log()->error("Analytics: the {} sink did not start: {}", framework::EnumToString(manager->Type()), e.what());
    }
  }
}

// Reaches only sinks that are up; one that starts later does not get the id from this call. The
// two property setters below work the same way.
void BaseAnalyticsManager::SetUserId(const std::string& userId) {
  for (const auto& manager : managers_)
    if (manager->IsInitialized()) manager->SetUserId(userId);
}

void BaseAnalyticsManager::SetUserProperties(const AnalyticsProperties& properties) {
  for (const auto& manager : managers_)
    if (manager->IsInitialized()) manager->SetUserProperties(properties);
}

void BaseAnalyticsManager::SetOnceUserProperty(const std::string& name, int32_t value) {
  for (const auto& manager : managers_)
    if (manager->IsInitialized()) manager->SetOnceUserProperty(name, value);
}

// Repeated reports of the same state are ignored, so sinks see changes only. The state is recorded
// even if no sink is up yet.
void BaseAnalyticsManager::OnApplicationPause(bool paused) {
  if (paused == actualPauseStatus_) return;
  actualPauseStatus_ = paused;
  for (const auto& manager : managers_)
    if (manager->IsInitialized()) manager->OnChangeApplicationPauseStatus(paused);
}

// Copies under the lock, so the caller can work on the result without holding it. Empty queues are
// included.
std::vector<std::pair<AnalyticManagerType, std::vector<AnalyticsEventData>>> BaseAnalyticsManager::QueuesSnapshot()
    const {
  std::lock_guard lock(writeEventLockObj_);
  std::vector<std::pair<AnalyticManagerType, std::vector<AnalyticsEventData>>> out;
  for (const auto& [type, queue] : queues_) out.emplace_back(type, std::vector<AnalyticsEventData>(queue.begin(), queue.end()));
  return out;
}

std::size_t BaseAnalyticsManager::QueuedCount() const {
  std::lock_guard lock(writeEventLockObj_);
  std::size_t count = 0;
  for (const auto& [type, queue] : queues_) count += queue.size();
  return count;
}

// Moves out of the snapshot, not the live queues. A drained sink appears with an empty list.
framework::OrderedMap<AnalyticManagerType, std::vector<AnalyticsEventData>> BaseAnalyticsManager::QueuesForSave()
    const {
  framework::OrderedMap<AnalyticManagerType, std::vector<AnalyticsEventData>> out;
  for (auto& [type, queue] : QueuesSnapshot()) out.insert_or_assign(type, std::move(queue));
  return out;
}

}  // namespace online
