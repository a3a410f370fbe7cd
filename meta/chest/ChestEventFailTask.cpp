/*
 * Ends a running chest event as failed once its time is up, taking one reward multiplier if the
 * player holds any. At start-up the task is rebuilt from the state and deadline kept in
 * IngameEventsHolder.
 */
#include "meta/chest/ChestEventFailTask.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "meta/ChestsManager.h"
#include "meta/chest/IngameEventsHolder.h"

namespace {
auto Log() { return engine::Log::Get("chests"); }
}  // namespace

ChestEventFailTask::ChestEventFailTask(Player& player, int32_t scheduleTimeSec, int64_t finishLevelId)
    : Task(scheduleTimeSec), player_(player), finishLevelId_(finishLevelId) {
  // Dividing by 60.0 keeps part minutes: 90 seconds are logged as 1.5.
  Log()->info("Chest event created. scheduleTime {} min.", fmt::format("{}", scheduleTimeSec / 60.0));
}

bool ChestEventFailTask::Run() {
  auto& events = player_.IngameEvents();
  if (!events.IsEventActive(IngameEventType::Chest)) return true;
  Log()->info("Chest event failed.");
  if (player_.GetItemCount(ItemType::ChestRewardMultiplier) > 0) {
    std::vector<Item> multiplier{ItemUtils::GenerateItem(ItemType::ChestRewardMultiplier, 1)};
    player_.ConsumeItem(multiplier);
  }
  events.FinishEvent(IngameEventType::Chest, true);
  return true;
}

void ChestEventFailTask::TryStartIngameEventsTasks(Player& player, framework::TaskManager& taskManager) {
  auto& events = player.IngameEvents();
  if (!events.IsEventActive(IngameEventType::Chest)) return;
  const auto& state = events.GetEventState(IngameEventType::Chest);
  const int64_t finishLevelId = ChestsManager::GetInstance().GetChestByChestId(state.PartId).FinishLevelId;
  const int32_t left = framework::Task::SecondsUntil(state.EndTimeStamp);
  // Only a deadline already passed fails at once, on a temporary task that never reaches the
  // scheduler; with exactly 0 seconds left the task is still scheduled.
  if (left < 0) {
    ChestEventFailTask(player, 0, finishLevelId).Run();
    return;
  }
  taskManager.ScheduleTask(std::make_shared<ChestEventFailTask>(player, left, finishLevelId),
                           framework::DuplicateTaskReaction::IGNORE);
}
