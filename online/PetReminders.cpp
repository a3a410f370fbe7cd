#include "online/PetReminders.h"

#include <algorithm>
#include <limits>

namespace online {

void PetReminders::SendNotificationDelayed(PetNotificationType type, LanguageManager::TextPlace text,
                                           int64_t delaySeconds) {
  KWPlugins& plugins = plugins_ ? *plugins_ : KWPlugins::GetInstance();
  // A deadline already past is due now; the plugin takes a 32-bit delay.
  const auto delay = static_cast<int32_t>(
      std::clamp<int64_t>(delaySeconds, 0, std::numeric_limits<int32_t>::max()));
  plugins.SendNotificationDelayed(static_cast<PushNotificationType>(static_cast<int32_t>(type)),
                                  framework::EnumToString(type), text, delay);
}

PetReminders& PetReminders::ForProcess() {
  static PetReminders reminders;
  return reminders;
}

}  // namespace online
