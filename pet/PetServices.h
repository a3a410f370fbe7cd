#pragma once
// What the pet reaches of other subsystems, through small interfaces of its
// own: local notifications, analytics and sounds. Each has a do-nothing form
// for scenes and tests that do not care; the app wires the real services.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "framework/sound/SoundManager.h"

// The pet's kinds of device reminders; the tag of each is its name.
enum class PetNotificationType : int32_t { PetHungry = 4, PetSick = 5, TreasureSearchEnd = 6 };
GAME_ENUM_NAMES(PetNotificationType, PetHungry, PetSick, TreasureSearchEnd)

class IPetNotifications {
 public:
  virtual ~IPetNotifications() = default;
  // A later call of the same type stands for the same reminder.
  virtual void SendNotificationDelayed(PetNotificationType type, LanguageManager::TextPlace text,
                                       int64_t delaySeconds) = 0;
};

class NullPetNotifications final : public IPetNotifications {
 public:
  void SendNotificationDelayed(PetNotificationType, LanguageManager::TextPlace, int64_t) override {}
  static NullPetNotifications& Instance() {
    static NullPetNotifications instance;
    return instance;
  }
};

// One analytics record: the event name and its body, values already written
// as text (enumerations by member name).
struct PetAnalyticsEvent {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Body;
  friend bool operator==(const PetAnalyticsEvent&, const PetAnalyticsEvent&) = default;
};

class IPetAnalytics {
 public:
  virtual ~IPetAnalytics() = default;
  virtual void Enqueue(PetAnalyticsEvent event) = 0;
};

class NullPetAnalytics final : public IPetAnalytics {
 public:
  void Enqueue(PetAnalyticsEvent) override {}
  static NullPetAnalytics& Instance() {
    static NullPetAnalytics instance;
    return instance;
  }
};

class IPetSounds {
 public:
  virtual ~IPetSounds() = default;
  virtual void PlaySound(framework::TypeAudio type) = 0;
};

class NullPetSounds final : public IPetSounds {
 public:
  void PlaySound(framework::TypeAudio) override {}
  static NullPetSounds& Instance() {
    static NullPetSounds instance;
    return instance;
  }
};

// The device reminders of the pet scene: none until the app installs its
// local notification service here (nullptr puts the do-nothing one back).
IPetNotifications& PetNotifications();
void SetPetNotifications(IPetNotifications* notifications);
