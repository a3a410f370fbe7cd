#pragma once
// The game's side of its device plugin: local notifications (lives refilled,
// pet hungry, treasure search finished) at a time the game chooses, sent as
// JSON records through static calls of the plugin's bridge class. Scenes get
// it through CommonData, the player and the pet through their setters.
//
// For the pet scene and any other sender:
//   plugins.SendNotificationDelayed(PushNotificationType::TreasureSearchEnd,
//                                   LanguageManager::TextPlace::PN_TREASURE_SEARCH_END, 900);
//   plugins.SendNotificationDelayed(PushNotificationType::PetHungry, "PetHungry",
//                                   LanguageManager::TextPlace::PN_PET_HUNGRY, hungerDelay);
//   plugins.CancelNotification(PushNotificationType::PetHungry, "PetHungry");
// Sending a kind and tag again replaces the earlier reminder of that tag.
// Main thread only.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "framework/utilities/Enum.h"
#include "platform/plugin/PluginBridge.h"

enum class PushNotificationType : int32_t {
  LivesRefilled = 0,
  AdsRefilled = 1,
  Retention = 2,
  FacebookMessenger = 3,
  PetHungry = 4,
  PetSick = 5,
  TreasureSearchEnd = 6,
};
GAME_ENUM_NAMES(PushNotificationType, LivesRefilled, AdsRefilled, Retention, FacebookMessenger, PetHungry, PetSick,
                TreasureSearchEnd)

// One local notification as the plugin reads it; every member is text.
struct KWNotificationData {
  std::string m_id;
  std::string m_alert;  // Base64 of the UTF-8 text
  std::string m_alert_is_base64 = "True";
  std::string m_icon = "ic_stat_tray03";
  std::string m_largeIcon = "app_icon";
  std::string m_color;  // RRGGBB
  std::string m_tag;
  // One compact JSON object, members in this order.
  std::string ToJson() const;
};

struct KWPluginsInitializeData {
  bool isDevelop = false;
  std::string ToJson() const;
};

// The plugin's message interface on the game's side: nothing to do.
class KWAndroidProxy final : public platform::plugin::IAndroidProxy {
 public:
  void onMessage(const std::string&, const std::string&) override {}
};

struct KWAndroid {
  static constexpr const char* PackageName = "ltd.gorlimax.kettlewhirl.android";
};

class KWPlugins {
 public:
  struct Color {
    uint8_t R, G, B, A;
  };
  static constexpr Color Colors[3] = {{255, 82, 0, 255}, {1, 146, 203, 255}, {12, 161, 9, 255}};
  static constexpr const char* InitializeMethod = "initialize";
  static constexpr const char* SendNotificationDelayedMethod = "sendNotificationDelayed";
  static constexpr const char* CancelNotificationMethod = "cancelNotification";
  static constexpr const char* TryGetAutoStartPermissionMethod = "tryGetAutoStartPermission";

  // The process-wide bridge.
  static KWPlugins& GetInstance();
  static void SetInstance(std::unique_ptr<KWPlugins> instance);
  static void ResetInstance();

  KWPlugins();
  virtual ~KWPlugins() = default;

  // Not owned: the bridge Initialize binds. Without one, Initialize binds the
  // desktop form, which keeps the notifications in a file in the data folder.
  void SetPluginBridge(platform::plugin::IPluginBridge* bridge) { bridgeToBind_ = bridge; }
  // Not owned; the process's language service when none is set.
  void SetLanguageManager(LanguageManager* language) { language_ = language; }
  // Tests: the colour draws repeat.
  void SeedColors(uint32_t seed) { colors_.seed(seed); }

  // Binds the bridge and starts the plugin (the first scene does, once).
  virtual void Initialize();
  bool IsInitialized() const { return pluginBridge_ != nullptr; }
  // A local notification `delaySeconds` from now, tagged with the kind's name.
  virtual void SendNotificationDelayed(PushNotificationType type, LanguageManager::TextPlace textPlace,
                                       int32_t delaySeconds);
  // The tagged form (not virtual: a recorder overrides the form above).
  void SendNotificationDelayed(PushNotificationType type, const std::string& tag,
                               LanguageManager::TextPlace textPlace, int32_t delaySeconds);
  // Takes back a reminder not yet shown.
  void CancelNotification(PushNotificationType type);
  void CancelNotification(PushNotificationType type, const std::string& tag);
  void TryGetAutoStartPermission();

  // The record a notification is sent as.
  KWNotificationData MakeNotificationData(PushNotificationType type, const std::string& tag,
                                          LanguageManager::TextPlace textPlace);
  static std::string ColorText(const Color& color);

  struct Notification {
    PushNotificationType type;
    LanguageManager::TextPlace textPlace;
    int32_t delaySeconds;
    std::string tag;
  };
  // Every notification asked for, in order (the call went to the bridge when
  // there was one).
  const std::vector<Notification>& SentNotifications() const { return sent_; }

 private:
  // Before Initialize there is no bridge to call: logged and dropped.
  bool HasBridge(const char* method) const;
  // A failing plugin call is logged: it must not reach the pet, map or level
  // code that asked for it.
  void CallBridge(const char* method, const std::vector<platform::plugin::Argument>& args);

  platform::plugin::IPluginBridge* bridgeToBind_ = nullptr;
  platform::plugin::IPluginBridge* pluginBridge_ = nullptr;
  std::unique_ptr<platform::plugin::IPluginBridge> desktopBridge_;
  LanguageManager* language_ = nullptr;
  std::minstd_rand colors_;
  std::vector<Notification> sent_;
};

// Standard Base64 (with padding) of the bytes of `text`.
std::string EncodeBase64(const std::string& text);
