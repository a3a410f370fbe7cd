#include "online/KWPlugins.h"

#include "engine/Log.h"

namespace {
std::unique_ptr<KWPlugins>& Slot() {
  static std::unique_ptr<KWPlugins> instance;
  return instance;
}
}  // namespace

KWPlugins& KWPlugins::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<KWPlugins>();
  return *slot;
}

void KWPlugins::SetInstance(std::unique_ptr<KWPlugins> instance) { Slot() = std::move(instance); }
void KWPlugins::ResetInstance() { Slot().reset(); }

void KWPlugins::Initialize() { engine::Log::Get("online")->info("Device plugin: none on this build"); }

void KWPlugins::SendNotificationDelayed(PushNotificationType type, LanguageManager::TextPlace textPlace,
                                        int32_t delaySeconds) {
  engine::Log::Get("online")->info("Notification {} ({}) in {} s", framework::EnumToString(type),
                                   framework::EnumToString(textPlace), delaySeconds);
  sent_.push_back({type, textPlace, delaySeconds});
}
