/*
 * Connects a view that reports touches, the state they change, and the controller that shows the
 * outcome. Events enter Pet through IPetViewListener and change its PetState; PetCtrl hears of it
 * through IPetStateListener, plays an emotion on the attached view and, while the pet is healthy
 * or hungry, schedules a PetStateUpdateTask, whose run updates the state again. Pet may have no
 * view, and PetCtrl is usable only after its Init.
 */
#pragma once
// The one pet of the process and its controller. They outlive scenes: the map
// and the pet scene attach their own view while they are open.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/tasks/TaskManager.h"
#include "pet/PetServices.h"
#include "pet/PetTypes.h"

enum class EmotionType : int32_t { Idle = 0, Eat = 1, Hungry = 2, Sick = 3, Heal = 4, Bump = 5, Caress = 6 };
// Numbered apart from EmotionType: Caress is 1 here and 6 there, so a plain cast would turn it
// into Eat.
enum class InteractionType : int32_t { Bump = 0, Caress = 1 };
GAME_ENUM_NAMES(EmotionType, Idle, Eat, Hungry, Sick, Heal, Bump, Caress)
GAME_ENUM_NAMES(InteractionType, Bump, Caress)

class IPetStateListener {
 public:
  virtual ~IPetStateListener() = default;
  virtual void OnPetStateChanged(bool isInitCall) = 0;
};

class IPetViewListener {
 public:
  virtual ~IPetViewListener() = default;
  virtual void OnReshowed() = 0;
  virtual void OnInteracted(InteractionType type) = 0;
  virtual void OnFedingAnimationDone() = 0;
  virtual void OnHealingAnimationDone() = 0;
  virtual void OnBumpAnimationDone() = 0;
  virtual void OnCaressAnimationDone() = 0;
};

class PetViewSkeleton;

// What the pet model needs of a view; the drawn view comes with the pet scene.
class IPetView {
 public:
  virtual ~IPetView() = default;
  virtual void SetListener(IPetViewListener* listener) = 0;
  virtual void PlayPetEmotion(EmotionType emotion) = 0;
  virtual PetViewSkeleton& Skeleton() = 0;
  // The skin helper's end-of-frame report.
  virtual void OnSkinApplied() = 0;
};

class Pet : public IPetViewListener {
 public:
  // The search and rest ends, told to whichever scene claimed them.
  class IPetSearchListener {
   public:
    virtual ~IPetSearchListener() = default;
    virtual void OnPetSearchDone() = 0;
  };
  class IPetRestListener {
   public:
    virtual ~IPetRestListener() = default;
    virtual void OnPetRestDone() = 0;
  };
  // Gives GameMetaCtrl an object to point at while no scene has claimed the search end, so its
  // accessor can dereference without a null test.
  class DummyPetSearchListener final : public IPetSearchListener {
   public:
    void OnPetSearchDone() override {}
  };
  class DummyRestListener final : public IPetRestListener {
   public:
    void OnPetRestDone() override {}
  };

  // The first call reads the save; later calls re-announce the status.
  void Init(SaveManager& saveManager, IPetSounds& sounds, IPetNotifications& notifications);
  bool Initialized() const { return initialized_; }

  IPetView* PetView() const { return view_; }
  void SetPetView(IPetView* view);

  bool Sick() const { return state_.Status() == PetState::PetStatus::Sick; }
  PetState& State() { return state_; }
  const PetState& State() const { return state_; }
  PetSkinType CurrentSkin() const { return currentSkin_; }
  void SetCurrentSkin(PetSkinType skin) { currentSkin_ = skin; }
  const std::optional<std::string>& Name() const { return name_; }
  void SetName(std::optional<std::string> name) { name_ = std::move(name); }
  void ChangeSkin(PetSkinType skin) { currentSkin_ = skin; }

  void OnReshowed() override;
  void OnInteracted(InteractionType type) override;
  // Unlike bump and caress, the end of feeding or healing restores no earlier status here.
  void OnFedingAnimationDone() override {}
  void OnHealingAnimationDone() override {}
  void OnBumpAnimationDone() override;
  void OnCaressAnimationDone() override;

 private:
  PetSkinType currentSkin_ = PetSkinType::NoSkin;
  std::optional<std::string> name_;
  PetState state_;
  // Not owned: whoever attaches a view must detach it with SetPetView(nullptr) before destroying
  // it, or later emotions would reach a dead object.
  IPetView* view_ = nullptr;
  // Starts on the null object, so a touch before Init still has something to call.
  IPetSounds* sounds_ = &NullPetSounds::Instance();
  bool initialized_ = false;
};

class PetCtrl final : public IPetStateListener, public framework::TaskManager::IApplPauseObserver {
 public:
  class IPetTimerListener {
   public:
    virtual ~IPetTimerListener() = default;
    // Receives both delays uncapped; a hunger delay of 0 means the sick delay set the task's time.
    virtual void OnTimerUpdated(int64_t hungerDelay, int64_t sickDelay) = 0;
  };
  class IPetStatusChangeListener {
   public:
    virtual ~IPetStatusChangeListener() = default;
    virtual void OnPetStatusChanged(PetState::PetStatus status, bool isInitCall) = 0;
  };

  PetCtrl() = default;
  ~PetCtrl() override;
  // Copying is barred because Init registers this object's own address with the pet's state and
  // the task manager.
  PetCtrl(const PetCtrl&) = delete;
  PetCtrl& operator=(const PetCtrl&) = delete;

  void Init(std::shared_ptr<Pet> pet, framework::TaskManager& taskManager);
  Pet& GetPet() { return *pet_; }

  void TryPlayEmotion(EmotionType emotion);
  void OnPetStateChanged(bool isInitCall) override;
  void SchedulePetUpdateTask();
  void CancelPetUpdateTask();
  void OnPauseStateChanged(bool pause) override;
  void OnTimeSpentInPauseMode(int32_t) override {}

  // Optional and not owned; a listener that goes away must have its pointer reset here first.
  IPetTimerListener* PetTimerListener = nullptr;
  IPetStatusChangeListener* StatusChangeListener = nullptr;
  // Runs after StatusChangeListener and before a push notification is tried.
  std::function<void()> PostStateChangeAction;

 private:
  std::shared_ptr<Pet> pet_;
  // Null until Init, which tells the destructor whether there is a registration to undo.
  framework::TaskManager* taskManager_ = nullptr;
};

class PetStateUpdateTask final : public framework::Task {
 public:
  // Holds the pet weakly: a task left from a pet the player has rebuilt does nothing.
  PetStateUpdateTask(std::weak_ptr<Pet> pet, int32_t delaySeconds) : Task(delaySeconds), pet_(std::move(pet)) {}
  // CancelPetUpdateTask names the pending update by this type.
  TaskType GetTaskType() const override { return TaskType::PET_STATE_UPDATE; }
  bool Run() override;

 private:
  std::weak_ptr<Pet> pet_;
};
