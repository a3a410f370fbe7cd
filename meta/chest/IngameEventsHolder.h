#pragma once
// The player's running timed events (only the chest event is used), kept in
// step with the save's current events and the list of finished ones.

#include <cstdint>
#include <set>

#include "framework/collections/OrderedMap.h"
#include "save/IngameEventType.h"

class AnalyticsHelper;
class Player;
class SaveManager;
namespace framework {
class TaskManager;
}

struct IngameEventState {
  int32_t PartId = 0;
  int32_t EndTimeStamp = 0;
  int32_t CollectedStages = 0;
  int32_t FinishedLevelsCount = 0;
  std::set<int64_t> FinishedLevels;
};

class IngameEventsHolder {
 public:
  // Reads the running events from the save.
  explicit IngameEventsHolder(SaveManager& saveManager);

  // The scheduler (its clock and the fail task) and, for the failure's
  // analytics, the helper and the player whose multipliers it reports.
  void SetTaskManager(framework::TaskManager* taskManager) { taskManager_ = taskManager; }
  void SetAnalyticsHelper(::AnalyticsHelper* helper, Player* player) {
    analytics_ = helper;
    player_ = player;
  }

  // Ends `time` seconds from now (or from the last save, when the clock is
  // behind it); saved at once.
  void StartEvent(IngameEventType type, int32_t part, int32_t time);
  // Copies the running state into the save and saves.
  void UpdateEventSave(IngameEventType type);
  // Won or failed, the part counts as finished and is never offered again.
  void FinishEvent(IngameEventType type, bool fail);
  bool IsEventActive(IngameEventType type) const { return currentEvents_.contains(type); }
  // Throws std::out_of_range when the event is not running.
  IngameEventState& GetEventState(IngameEventType type);
  int32_t GetEventRemainSec(IngameEventType type) const;
  void Save();

 private:
  framework::TaskManager& Tasks() const;

  SaveManager& saveManager_;
  framework::TaskManager* taskManager_ = nullptr;
  ::AnalyticsHelper* analytics_ = nullptr;
  Player* player_ = nullptr;
  framework::OrderedMap<IngameEventType, IngameEventState> currentEvents_;
};
