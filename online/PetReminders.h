#pragma once
// The pet's reminders (hungry, sick, search done) as the device plugin's
// local notifications, tagged with the kind's name so that a later reminder
// of a kind replaces the earlier one.

#include "online/KWPlugins.h"
#include "pet/PetServices.h"

namespace online {

class PetReminders final : public IPetNotifications {
 public:
  // Not owned; the process's plugin (looked up at each call) when none.
  explicit PetReminders(KWPlugins* plugins = nullptr) : plugins_(plugins) {}
  void SendNotificationDelayed(PetNotificationType type, LanguageManager::TextPlace text,
                               int64_t delaySeconds) override;

  // The one the start-up set-up hands to the pet.
  static PetReminders& ForProcess();

 private:
  KWPlugins* plugins_ = nullptr;
};

}  // namespace online
