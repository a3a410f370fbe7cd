#pragma once
// The bridge to the game's device plugin, as the lives need it: local
// notifications. The desktop build has no device notifications, so the base
// logs and keeps them; a platform bridge or a test overrides it.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "framework/utilities/Enum.h"

enum class PushNotificationType : int32_t { LivesRefilled = 0, FacebookMessenger = 1 };
GAME_ENUM_NAMES(PushNotificationType, LivesRefilled, FacebookMessenger)

class KWPlugins {
 public:
  // The process-wide bridge (the logging base until a platform bridge is set).
  static KWPlugins& GetInstance();
  static void SetInstance(std::unique_ptr<KWPlugins> instance);
  static void ResetInstance();

  virtual ~KWPlugins() = default;
  // Starts the bridge (the first scene does, once per process).
  virtual void Initialize();
  // A local notification after `delaySeconds`, tagged with the type's name and
  // showing the localised text of `textPlace`.
  virtual void SendNotificationDelayed(PushNotificationType type, LanguageManager::TextPlace textPlace,
                                       int32_t delaySeconds);

  struct Notification {
    PushNotificationType type;
    LanguageManager::TextPlace textPlace;
    int32_t delaySeconds;
  };
  // What the desktop form was asked to send, in order.
  const std::vector<Notification>& SentNotifications() const { return sent_; }

 private:
  std::vector<Notification> sent_;
};
