#pragma once
// The pet tests' world: a real player over a temporary save, a manual clock
// and scheduler, the pet meta controller, and recording stand-ins for the
// pet's notifications, analytics and sounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/items/ItemsTestSupport.h"
#include "pet/GameMetaCtrl.h"
#include "pet/PetSave.h"
#include "pet/PetSkins.h"

namespace pet_test {

class RecordingNotifications : public IPetNotifications {
 public:
  struct Sent {
    PetNotificationType Type;
    int64_t Delay;
  };
  void SendNotificationDelayed(PetNotificationType type, LanguageManager::TextPlace, int64_t delay) override {
    sent.push_back({type, delay});
  }
  std::vector<Sent> sent;
};

class RecordingAnalytics : public IPetAnalytics {
 public:
  void Enqueue(PetAnalyticsEvent event) override { events.push_back(std::move(event)); }
  std::vector<std::string> Names() const;
  int Count(const std::string& name) const;
  const PetAnalyticsEvent* Last(const std::string& name) const;
  std::vector<PetAnalyticsEvent> events;
};

class RecordingSounds : public IPetSounds {
 public:
  void PlaySound(framework::TypeAudio type) override { played.push_back(type); }
  std::vector<framework::TypeAudio> played;
};

// A pet view that keeps the emotions it was asked to play and owns its
// part containers.
class FakePetView : public IPetView {
 public:
  explicit FakePetView(std::vector<std::string> partNames = {"Head", "Body", "Tail", "LeftEar", "RightEar"});
  void SetListener(IPetViewListener* l) override { listener = l; }
  void PlayPetEmotion(EmotionType emotion) override { emotions.push_back(emotion); }
  PetViewSkeleton& Skeleton() override { return skeleton; }
  void OnSkinApplied() override { ++skinApplied; }
  PetPartContainer& Part(const std::string& name);

  IPetViewListener* listener = nullptr;
  std::vector<EmotionType> emotions;
  int skinApplied = 0;
  std::vector<std::unique_ptr<PetPartContainer>> containers;
  PetViewSkeleton skeleton;
};

class PetFixture : public items_test::PlayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new meta controller over the player's save (as a player initialisation builds one).
  void MakeMeta();
  // The pet's first Init of the process.
  void InitPet();
  // Moves the clock on and runs the tasks that fell due.
  void Advance(int64_t seconds);
  int64_t Now() const;
  SaveData::PlayerPetData& PetRecord() { return pet_save::Record(*env->save); }
  // Marks the level of that number (1 is the first) done in the save.
  void MarkLevelDone(int64_t number);
  // Restarts the process: new save read from file, new player and meta controller.
  void RestartProcess();

  RecordingNotifications notifications;
  RecordingAnalytics analytics;
  RecordingSounds sounds;
  std::unique_ptr<GameMetaCtrl> meta;
};

}  // namespace pet_test
