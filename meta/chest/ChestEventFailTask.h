#pragma once
// Fails the running chest event at its deadline. The level being played holds
// it back while that level is the chest's finish level.

#include <cstdint>

#include "framework/tasks/Task.h"

class IngameEventsHolder;
class Player;
namespace framework {
class TaskManager;
}

class ChestEventFailTask final : public framework::Task, public framework::IFinishLevelTask {
 public:
  ChestEventFailTask(Player& player, int32_t scheduleTimeSec, int64_t finishLevelId);

  TaskType GetTaskType() const override { return TaskType::EVENT_CHEST_FAIL; }
  // Consumes one held multiplier and finishes the event as failed; nothing
  // when the event has ended meanwhile. Done either way.
  bool Run() override;
  int64_t GetFinishLevelId() const override { return finishLevelId_; }

  // At start-up: a chest event whose deadline passed while the game was
  // closed fails now; a running one gets its fail task back.
  static void TryStartIngameEventsTasks(Player& player, framework::TaskManager& taskManager);

 private:
  Player& player_;
  int64_t finishLevelId_;
};
