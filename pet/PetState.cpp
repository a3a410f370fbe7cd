/*
 * Keeps the pet's care status by comparing the clock with two deadlines, one for hunger and one
 * for sickness. Init derives the status from the saved deadlines, Update moves it on as they pass,
 * and feeding or healing pushes them back. Bump and caress lie over the care status until
 * ApplyPreviousStatus restores it from the save.
 */
#include "pet/Pet.h"

#include <algorithm>

#include "pet/PetSave.h"
#include "save/SaveManager.h"

namespace {
int64_t Now() { return framework::TaskManager::CurrentTimestamp(); }
bool IsReal(PetState::PetStatus s) {
  return s == PetState::PetStatus::Healthy || s == PetState::PetStatus::Hungry || s == PetState::PetStatus::Sick;
}
}  // namespace

void PetState::Init(SaveManager& saveManager, IPetNotifications& notifications) {
  saveManager_ = &saveManager;
  notifications_ = &notifications;
  isHatched_ = saveManager.IsPetTutorialDone();
  HungerStartTimeSec = pet_save::Record(saveManager).HungryStartTime;
  SickStartTimeSec = pet_save::Record(saveManager).SickStartTime;
  const int64_t now = Now();
  // Strict here, inclusive in Update: at the sick second itself a fresh start
  // still reads hungry.
  if (now > SickStartTimeSec)
    SetStatus(PetStatus::Sick);
  else if (now > HungerStartTimeSec)
    SetStatus(PetStatus::Hungry);
  else
    SetStatus(PetStatus::Healthy);
  ApplyCurrentStatus(true);
}

void PetState::SetStatus(PetStatus status) {
  // A caress right after a bump records nothing, so the saved status is still the one from before
  // the bump.
  if (saveManager_ && IsReal(status_)) saveManager_->SetPreviousPetState(status_);
  status_ = status;
}

PetState::PetStatus PetState::PreviousStatus() const {
  return saveManager_ ? saveManager_->GetPreviuosPetState() : PetStatus::Healthy;
}

void PetState::ApplyCurrentStatus(bool isInitCall) { Changed(isInitCall); }

void PetState::Changed(bool isInitCall) {
  if (Listener) Listener->OnPetStateChanged(isInitCall);
}

void PetState::OnTutorialDone(PetTutorialType type) {
  // The flag is read back from the save, so the save must already count the tutorial as done when
  // this is called.
  if (type == PetTutorialType::Start && saveManager_) isHatched_ = saveManager_->IsPetTutorialDone();
}

int64_t PetState::GetHungerDelay() const {
  // Before hatching, the pet counts as just fed, whatever the deadlines say.
  if (!isHatched_) return FeedToHungerSeconds;
  return std::max<int64_t>(0, HungerStartTimeSec - Now());
}

int64_t PetState::GetSickDelay() const {
  if (!isHatched_) return FeedToSickSeconds;
  return std::max<int64_t>(0, SickStartTimeSec - Now());
}

int32_t PetState::GetSickDays() const {
  // 100000 seconds of sickness give 1 day; 300000 give 3, which is capped to 2.
  const int64_t days = (Now() - SickStartTimeSec) / 86400;  // toward zero
  return static_cast<int32_t>(std::min<int64_t>(days, MaxDaysSick));
}

int32_t PetState::GetPetHungerLevel() const {
  // Just after a feed this is (97200 + 108000) / 108000 = 1.9, so level 3. Both delays shrink
  // together, and level 3 lasts until their sum falls below 81000, 62100 seconds after the feed.
  const float x = static_cast<float>(GetHungerDelay() + GetSickDelay()) / static_cast<float>(FeedToSickSeconds);
  if (x >= 0.75f) return 3;
  if (x >= 0.5f) return 2;
  if (x >= 0.25f) return 1;
  return 0;
}

void PetState::Feed() {
  HungerStartTimeSec = Now() + FeedToHungerSeconds;
  SickStartTimeSec = Now() + FeedToSickSeconds;
  SetStatus(PetStatus::Healthy);
  Changed(false);
}

void PetState::Heal() {
  SickStartTimeSec = Now() + HungryToSickSeconds;
  SetStatus(PetStatus::Hungry);
  Changed(false);
}

void PetState::Bump() {
  SetStatus(PetStatus::Bump);
  Changed(false);
}

void PetState::Weasel() {
  SetStatus(PetStatus::Caress);
  Changed(false);
}

void PetState::ApplyPreviousStatus() {
  SetStatus(PreviousStatus());
  Changed(false);
}

void PetState::Update(int64_t time) {
  // One call makes at most one step, so a healthy pet turns hungry before it can turn sick. Bump
  // and caress match neither branch and stay as they are.
  if (status_ == PetStatus::Hungry && time >= SickStartTimeSec) {
    SetStatus(PetStatus::Sick);
  } else if (status_ == PetStatus::Healthy && time >= HungerStartTimeSec) {
    SetStatus(PetStatus::Hungry);
    // The sick deadline is counted anew from the moment hunger is noticed, so a late Update still
    // leaves the full three hours to feed the pet.
    SickStartTimeSec = Now() + HungryToSickSeconds;
  }
  Changed(false);
}

void PetState::TrySendPushNotification() {
  if (!isHatched_ || !notifications_) return;
  const int64_t hunger = GetHungerDelay();
  if (hunger >= 1)
    notifications_->SendNotificationDelayed(PetNotificationType::PetHungry, LanguageManager::TextPlace::PN_PET_HUNGRY,
                                            hunger);
}
