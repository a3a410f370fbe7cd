#include "online/KWPlugins.h"

#include "engine/Log.h"

void KWPlugins::SendNotificationDelayed(PushNotificationType type, LanguageManager::TextPlace textPlace,
                                        int32_t delaySeconds) {
  engine::Log::Get("online")->info("Notification {} ({}) in {} s", framework::EnumToString(type),
                                   framework::EnumToString(textPlace), delaySeconds);
}
