/*
 * Keeps the running timed events in memory and mirrors them into the player's save record.
 * StartEvent and FinishEvent write their changes at once, while changes made through the reference
 * from GetEventState reach the save only with UpdateEventSave. Finishing an event moves its part
 * into the completed list, which ChestsManager reads to tell collected chests.
 */
#include "meta/chest/IngameEventsHolder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "framework/tasks/TaskManager.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"

namespace {

SaveData::SavePlayerData& Record(SaveManager& saveManager) { return item_save::PlayerRecord(saveManager); }

}  // namespace

IngameEventsHolder::IngameEventsHolder(SaveManager& saveManager) : saveManager_(saveManager) {
  const auto& record = Record(saveManager_);
  if (!record.CurrentEventsStatus) return;
  for (const auto& [type, part] : *record.CurrentEventsStatus) {
    // The values follow the field order of IngameEventState; reordering that struct would mix them
    // up without an error, since several share a type.
    IngameEventState state{part.PartId, part.EndTimeStamp, part.CollectedStages, part.FinishedLevelsCount, {}};
    if (part.FinishedLevels) state.FinishedLevels.insert(part.FinishedLevels->begin(), part.FinishedLevels->end());
    currentEvents_.insert_or_assign(type, std::move(state));
  }
}

framework::TaskManager& IngameEventsHolder::Tasks() const {
  return taskManager_ ? *taskManager_ : framework::TaskManager::GetInstance();
}

// An event of the same type that is already running is replaced, and its progress is dropped from
// both memory and save.
void IngameEventsHolder::StartEvent(IngameEventType type, int32_t part, int32_t time) {
  IngameEventState state;
  state.PartId = part;
  // The deadline is absolute: 3600 seconds started at time 1000 end at 4600. That lets it be
  // restored from the save as it stands.
  state.EndTimeStamp = time + Tasks().GetCurrenTimeOrLastSaveTime();
  currentEvents_.insert_or_assign(type, state);
  auto& record = Record(saveManager_);
  if (!record.CurrentEventsStatus) record.CurrentEventsStatus.emplace();
  SaveData::SaveEventPartData saved;
  saved.Type = type;
  saved.PartId = part;
  saved.EndTimeStamp = state.EndTimeStamp;
  record.CurrentEventsStatus->insert_or_assign(type, saved);
  Save();
}

void IngameEventsHolder::UpdateEventSave(IngameEventType type) {
  // Throws when the event is not running, before the record is touched.
  const IngameEventState& state = GetEventState(type);
  auto& record = Record(saveManager_);
  if (!record.CurrentEventsStatus) record.CurrentEventsStatus.emplace();
  auto& saved = (*record.CurrentEventsStatus)[type];
  saved.Type = type;
  saved.PartId = state.PartId;
  saved.CollectedStages = state.CollectedStages;
  saved.FinishedLevelsCount = state.FinishedLevelsCount;
  // EndTimeStamp is not copied; the saved deadline remains the one StartEvent wrote.
  saved.FinishedLevels = std::vector<int64_t>(state.FinishedLevels.begin(), state.FinishedLevels.end());
  Save();
}

void IngameEventsHolder::FinishEvent(IngameEventType type, bool fail) {
  // This must be a copy: the erase below destroys the state, and PartId is still needed after it.
  const IngameEventState state = GetEventState(type);
  currentEvents_.erase(type);
  auto& record = Record(saveManager_);
  if (record.CurrentEventsStatus) record.CurrentEventsStatus->erase(type);
  if (!record.EventsComplete) record.EventsComplete.emplace();
  auto& complete = (*record.EventsComplete)[type];
  complete.Type = type;
  if (!complete.CompletedEventParts) complete.CompletedEventParts.emplace();
  complete.CompletedEventParts->push_back(state.PartId);
  if (type == IngameEventType::Chest) {
    // The fail task checks only that some chest event is active, so one left over from this chest
    // could fail a chest started later.
    Tasks().CancelTask(framework::Task::TaskType::EVENT_CHEST_FAIL);
    if (fail && analytics_) {
      const bool doubled = player_ && player_->GetItemCount(ItemType::ChestRewardMultiplier) > 0;
      AnalyticsBody body;
      body.emplace("ChestId", static_cast<int64_t>(state.PartId));
      body.emplace("Doubled", doubled);
      analytics_->EnqueueEvent("event_chest_failed", std::move(body));
    }
  }
  Save();
}

// The reference points into the running events and must not be used after FinishEvent for that
// type.
IngameEventState& IngameEventsHolder::GetEventState(IngameEventType type) {
  auto* state = currentEvents_.TryGet(type);
  if (!state) throw std::out_of_range("IngameEventsHolder: no running " + framework::EnumToString(type) + " event");
  return *state;
}

int32_t IngameEventsHolder::GetEventRemainSec(IngameEventType type) const {
  const auto* state = currentEvents_.TryGet(type);
  if (!state) return 0;
  // A deadline already passed gives 0, the same as an event that is not running; IsEventActive
  // tells them apart.
  return std::max(0, framework::Task::SecondsUntil(state->EndTimeStamp));
}

void IngameEventsHolder::Save() { saveManager_.Save(); }
