/*
 * Turns touches, finished animations and elapsed time into changes of the pet's state, and shows
 * the results. Pet forwards view events to its state; PetCtrl, as the state's listener, picks the
 * emotion, renews or cancels the update task and then informs its own listeners. PetCtrl::Init has
 * to run before the other PetCtrl methods, as it supplies the pet and task manager they use.
 */
#include "pet/Pet.h"

#include <limits>

#include "pet/PetSave.h"
#include "save/SaveManager.h"

// ---- Pet --------------------------------------------------------------------------------------

void Pet::Init(SaveManager& saveManager, IPetSounds& sounds, IPetNotifications& notifications) {
  if (initialized_) {
    state_.ApplyCurrentStatus(true);
    return;
  }
  // Record throws when no save is loaded; the flag below is still unset then, so a later call can
  // start over.
  currentSkin_ = pet_save::Record(saveManager).SelectedSkin;
  name_ = pet_save::Record(saveManager).Name;
  sounds_ = &sounds;
  state_.Init(saveManager, notifications);
  initialized_ = true;
}

void Pet::SetPetView(IPetView* view) {
  view_ = view;
  if (view_) view_->SetListener(this);
}

void Pet::OnReshowed() { state_.ApplyCurrentStatus(false); }

void Pet::OnInteracted(InteractionType type) {
  if (Sick()) return;
  if (type == InteractionType::Caress) {
    sounds_->PlaySound(framework::TypeAudio::PET_SWIPE_SOUND);
    state_.Weasel();
  } else {
    sounds_->PlaySound(framework::TypeAudio::PET_TAP_SOUND);
    state_.Bump();
  }
}

// Bump and Caress are passing states: the end of their animation brings back the previous status.
void Pet::OnBumpAnimationDone() { state_.ApplyPreviousStatus(); }
void Pet::OnCaressAnimationDone() { state_.ApplyPreviousStatus(); }

// ---- PetCtrl ----------------------------------------------------------------------------------

PetCtrl::~PetCtrl() {
  if (taskManager_) taskManager_->RemovePauseObserver(this);
  // The pet is shared and may outlive this controller. The listener is cleared only while it still
  // points here, so another controller's registration stays.
  if (pet_ && pet_->State().Listener == this) pet_->State().Listener = nullptr;
}

void PetCtrl::Init(std::shared_ptr<Pet> pet, framework::TaskManager& taskManager) {
  pet_ = std::move(pet);
  taskManager_ = &taskManager;
  pet_->State().Listener = this;
  taskManager_->AddPauseObserver(this);
}

void PetCtrl::TryPlayEmotion(EmotionType emotion) {
  if (IPetView* view = pet_->PetView()) view->PlayPetEmotion(emotion);
}

void PetCtrl::OnPetStateChanged(bool isInitCall) {
  using S = PetState::PetStatus;
  PetState& state = pet_->State();
  const S status = state.Status();
  // Healthy and Hungry renew the timed update, Sick ends it, and the short Bump and Caress leave a
  // pending task as it is.
  switch (status) {
    case S::Healthy:
      SchedulePetUpdateTask();
      TryPlayEmotion(EmotionType::Idle);
      break;
    case S::Hungry:
      SchedulePetUpdateTask();
      TryPlayEmotion(EmotionType::Hungry);
      break;
    case S::Sick:
      CancelPetUpdateTask();
      TryPlayEmotion(EmotionType::Sick);
      break;
    case S::Bump: TryPlayEmotion(EmotionType::Bump); break;
    case S::Caress: TryPlayEmotion(EmotionType::Caress); break;
  }
  if (StatusChangeListener) StatusChangeListener->OnPetStatusChanged(status, isInitCall);
  if (PostStateChangeAction) PostStateChangeAction();
  if (status == S::Healthy || status == S::Hungry || status == S::Sick) {
    const S previous = state.PreviousStatus();
    // A repeated Hungry or Sick sends nothing. Hungry after Healthy does try to send, and so does
    // Healthy after Healthy.
    if (!(previous != S::Healthy && previous == status)) state.TrySendPushNotification();
  }
}

void PetCtrl::SchedulePetUpdateTask() {
  const int64_t h = pet_->State().GetHungerDelay();
  const int64_t s = pet_->State().GetSickDelay();
  // A hunger delay of 600 is used whatever the sick delay; with hunger at 0, a sick delay of 7200
  // is used. The cap keeps the narrowing cast below from overflowing.
  const int64_t delay = std::min<int64_t>(h != 0 ? h : s, std::numeric_limits<int32_t>::max());
  taskManager_->ScheduleTask(std::make_shared<PetStateUpdateTask>(pet_, static_cast<int32_t>(delay)),
                             framework::DuplicateTaskReaction::REPLACE);
  if (PetTimerListener) PetTimerListener->OnTimerUpdated(h, s);
}

void PetCtrl::CancelPetUpdateTask() { taskManager_->CancelTask(framework::Task::TaskType::PET_STATE_UPDATE); }

void PetCtrl::OnPauseStateChanged(bool pause) {
  if (pause)
    CancelPetUpdateTask();
  else
    SchedulePetUpdateTask();
}

// ---- PetStateUpdateTask ------------------------------------------------------------------------

bool PetStateUpdateTask::Run() {
  if (auto pet = pet_.lock()) pet->State().Update(framework::TaskManager::CurrentTimestamp());
  return true;
}
