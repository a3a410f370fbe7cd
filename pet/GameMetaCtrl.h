#pragma once
// The pet meta game's process-wide controller: the pet and its controller,
// the room's decoration, the treasure search and the rest after it with their
// scheduler tasks and end listeners. Scenes come and go around it.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/collections/OrderedMap.h"
#include "framework/tasks/TaskManager.h"
#include "pet/Pet.h"
#include "pet/PetServices.h"

class Player;
class SaveManager;

class GameMetaCtrl {
 public:
  static constexpr int64_t SearchSeconds = 900;
  static constexpr int64_t RestSeconds = 10800;
  static constexpr int64_t RestSecondsPerStar = 3600;

  // The listeners the search and rest tasks look up when they run; tasks
  // hold them weakly, so a task outliving its controller does nothing.
  struct Listeners {
    Pet::IPetSearchListener* Search = nullptr;
    Pet::IPetRestListener* Rest = nullptr;
  };

  GameMetaCtrl(Player& player, framework::TaskManager& taskManager, SaveManager& saveManager);
  GameMetaCtrl(const GameMetaCtrl&) = delete;
  GameMetaCtrl& operator=(const GameMetaCtrl&) = delete;

  PetCtrl& GetPetCtrl() { return petCtrl_; }
  Pet& GetPet() { return *pet_; }
  Player& GetPlayer() { return player_; }
  SaveManager& GetSaveManager() { return saveManager_; }

  Pet::IPetSearchListener& PetSearchListener() const { return *listeners_->Search; }
  Pet::IPetRestListener& PetRestListener() const { return *listeners_->Rest; }
  void SetPetSearchListener(Pet::IPetSearchListener* listener);
  void SetPetRestListener(Pet::IPetRestListener* listener);
  void SetPetSearchListenerDummy() { listeners_->Search = &dummySearch_; }
  void SetPetRestListenerDummy() { listeners_->Rest = &dummyRest_; }

  IPetAnalytics& AnalyticsHelper() const { return *analytics_; }
  void SetAnalyticsHelper(IPetAnalytics* analytics) { analytics_ = analytics ? analytics : &NullPetAnalytics::Instance(); }

  // Location name (a RoomObjectSlotType member name) -> object placed there.
  const framework::OrderedMap<std::string, RoomObjectType>& RoomLocationToRoomObject() const { return room_; }
  void ChangeRoomObject(const std::string& location, RoomObjectType objectType);
  // An entry holding Empty counts.
  bool IsAnyObjectAtRoomLocation(const std::string& location) const { return room_.contains(location); }

  void Save(bool writeSave);

  void TryStartPetSearchTask(int64_t timeSec);
  void TryStartOrRestartPetRestTask(int64_t timeSec);
  void UpdatePetSearchFinishedTime(int64_t seconds);
  void SetPetSearchInactive();
  void UpdatePetRestTime(int64_t seconds);
  void DecreasePetRestTimeByCollectedStars(int32_t stars);
  void StartSearchForTreasure(int64_t searchTime);
  void OnTreasureFound();

 private:
  Player& player_;
  framework::TaskManager& taskManager_;
  SaveManager& saveManager_;
  IPetAnalytics* analytics_ = &NullPetAnalytics::Instance();
  framework::OrderedMap<std::string, RoomObjectType> room_;
  Pet::DummyPetSearchListener dummySearch_;
  Pet::DummyRestListener dummyRest_;
  std::shared_ptr<Listeners> listeners_;
  std::shared_ptr<Pet> pet_;
  PetCtrl petCtrl_;
};

namespace pet {
// Runs one action of the meta controller's listeners when due.
class ListenerTask final : public framework::Task {
 public:
  using Call = void (*)(GameMetaCtrl::Listeners&);
  ListenerTask(TaskType type, std::weak_ptr<GameMetaCtrl::Listeners> listeners, Call call, int32_t delaySeconds)
      : Task(delaySeconds), type_(type), listeners_(std::move(listeners)), call_(call) {}
  TaskType GetTaskType() const override { return type_; }
  bool Run() override {
    if (auto l = listeners_.lock()) call_(*l);
    return true;
  }

 private:
  TaskType type_;
  std::weak_ptr<GameMetaCtrl::Listeners> listeners_;
  Call call_;
};

// The task delay for a saved remaining time, held within 32 bits.
int32_t TaskDelay(int64_t seconds);
}  // namespace pet
