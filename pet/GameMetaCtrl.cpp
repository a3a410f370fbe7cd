/*
 * Ties the pet and the room decoration to the save and to timed tasks. The constructor loads the
 * saved room and hooks the pet's state changes to Save, which writes room and pet back together.
 * Searches and rests run as scheduled tasks that reach their listener through a shared block,
 * while their end times are kept in the save.
 */
#include "pet/GameMetaCtrl.h"

#include <algorithm>
#include <limits>

#include "framework/utilities/Enum.h"
#include "pet/PetSave.h"
#include "save/SaveManager.h"

namespace pet {
// Negative delays become 0, and 3000000000 becomes 2147483647 instead of wrapping in the narrower
// type.
int32_t TaskDelay(int64_t seconds) {
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace pet

GameMetaCtrl::GameMetaCtrl(Player& player, framework::TaskManager& taskManager, SaveManager& saveManager)
    : player_(player),
      taskManager_(taskManager),
      saveManager_(saveManager),
      listeners_(std::make_shared<Listeners>()),
      pet_(std::make_shared<::Pet>()) {
  SetPetSearchListenerDummy();
  SetPetRestListenerDummy();
  // The room is keyed by slot name in memory; Save parses the names back into slots.
  if (const auto& saved = saveManager_.SaveData()->SPlayerData->RoomDecorationData)
    for (const auto& [slot, object] : *saved) room_.insert_or_assign(framework::EnumToString(slot), object);
  petCtrl_.Init(pet_, taskManager_);
  // Hooked up after room_ is filled, because Save replaces the whole saved decoration with room_.
  petCtrl_.PostStateChangeAction = [this] { Save(true); };
}

void GameMetaCtrl::SetPetSearchListener(Pet::IPetSearchListener* listener) {
  // Null selects the dummy, so a task can call its listener without a check. Tasks look the
  // listener up when they fire, so a change also reaches those already scheduled.
  listeners_->Search = listener ? listener : &dummySearch_;
}

void GameMetaCtrl::SetPetRestListener(Pet::IPetRestListener* listener) {
  listeners_->Rest = listener ? listener : &dummyRest_;
}

void GameMetaCtrl::ChangeRoomObject(const std::string& location, RoomObjectType objectType) {
  room_.insert_or_assign(location, objectType);
  Save(true);
}

void GameMetaCtrl::Save(bool writeSave) {
  // Parse every key first, so a bad one leaves the saved decoration whole.
  SaveTable<RoomObjectSlotType, RoomObjectType> decoration;
  for (const auto& [location, object] : room_)
    decoration.insert_or_assign(framework::ParseEnum<RoomObjectSlotType>(location), object);
  auto& player = *saveManager_.SaveData()->SPlayerData;
  player.RoomDecorationData = std::move(decoration);
  auto& record = pet_save::Record(saveManager_);
  record.HungryStartTime = pet_->State().HungerStartTimeSec;
  record.SickStartTime = pet_->State().SickStartTimeSec;
  record.SelectedSkin = pet_->CurrentSkin();
  if (writeSave) saveManager_.Save();
}

void GameMetaCtrl::TryStartPetSearchTask(int64_t timeSec) {
  // IGNORE keeps a search already scheduled at its original time; the rest task below uses
  // REPLACE, so each call sets a new delay.
  taskManager_.ScheduleTask(
      std::make_shared<pet::ListenerTask>(framework::Task::TaskType::PET_TREASURE_SEARCH, listeners_,
                                          [](Listeners& l) { l.Search->OnPetSearchDone(); }, pet::TaskDelay(timeSec)),
      framework::DuplicateTaskReaction::IGNORE);
}

void GameMetaCtrl::TryStartOrRestartPetRestTask(int64_t timeSec) {
  taskManager_.ScheduleTask(
      std::make_shared<pet::ListenerTask>(framework::Task::TaskType::PET_RESTING, listeners_,
                                          [](Listeners& l) { l.Rest->OnPetRestDone(); }, pet::TaskDelay(timeSec)),
      framework::DuplicateTaskReaction::REPLACE);
}

void GameMetaCtrl::UpdatePetSearchFinishedTime(int64_t seconds) {
  saveManager_.SetPetSearchFinishedTime(framework::TaskManager::CurrentTimestamp() + seconds);
}

void GameMetaCtrl::SetPetSearchInactive() { saveManager_.SetPetSearchFinishedTime(-1); }

void GameMetaCtrl::UpdatePetRestTime(int64_t seconds) {
  saveManager_.SetPetRestTime(framework::TaskManager::CurrentTimestamp() + seconds);
}

void GameMetaCtrl::DecreasePetRestTimeByCollectedStars(int32_t stars) {
  // If 100 s remain and the stars are worth 120 s, the result is 0 and the rest ends now. Stars
  // are widened first so the product cannot overflow 32 bits. Only the saved time moves here, not
  // the scheduled task.
  UpdatePetRestTime(std::max<int64_t>(0, saveManager_.GetPetRestRemainTime() - int64_t{stars} * RestSecondsPerStar));
}

void GameMetaCtrl::StartSearchForTreasure(int64_t searchTime) {
  UpdatePetSearchFinishedTime(searchTime);
  TryStartPetSearchTask(searchTime);
  analytics_->Enqueue({"event_th_started", {{"Skin", framework::EnumToString(pet_->CurrentSkin())}}});
}

void GameMetaCtrl::OnTreasureFound() {
  analytics_->Enqueue({"event_th_completed",
                       {{"Skin", framework::EnumToString(pet_->CurrentSkin())},
                        {"Status", framework::EnumToString(pet_->State().Status())}}});
}
