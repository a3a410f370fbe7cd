/*
 * Turns the game's reminder requests into JSON text and passes it to the device plugin through a
 * bridge. Initialize must run first: it fixes the bridge that later calls use, and HasBridge turns
 * calls away until then. A send without a tag takes the kind's name as its tag; the tagged form
 * notes the request, builds the record with MakeNotificationData and hands it to CallBridge. The
 * instance sits in a process-wide slot filled on first use.
 */
#include "online/KWPlugins.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"

namespace {
std::unique_ptr<KWPlugins>& Slot() {
  static std::unique_ptr<KWPlugins> instance;
  return instance;
}
auto Log() { return engine::Log::Get("online"); }
}  // namespace

std::string EncodeBase64(const std::string& text) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((text.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
  for (; i + 2 < text.size(); i += 3) {
    // The uint8_t casts keep UTF-8 bytes above 127 from sign-extending and spilling ones into the
    // higher bits.
    const uint32_t n = (uint32_t(uint8_t(text[i])) << 16) | (uint32_t(uint8_t(text[i + 1])) << 8) | uint8_t(text[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = text.size() - i;
  // One or two bytes left over still give four characters. "M" (77) makes n 0x4D0000, whose top
  // two groups are 19 and 16, so the output is "TQ==".
  if (rest > 0) {
    uint32_t n = uint32_t(uint8_t(text[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(text[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string KWNotificationData::ToJson() const {
  nlohmann::ordered_json doc;
  doc["m_id"] = m_id;
  doc["m_alert"] = m_alert;
  doc["m_alert_is_base64"] = m_alert_is_base64;
  doc["m_icon"] = m_icon;
  doc["m_largeIcon"] = m_largeIcon;
  doc["m_color"] = m_color;
  doc["m_tag"] = m_tag;
  return doc.dump();
}

std::string KWPluginsInitializeData::ToJson() const {
  nlohmann::ordered_json doc;
  doc["isDevelop"] = isDevelop;
  return doc.dump();
}

KWPlugins& KWPlugins::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<KWPlugins>();
  return *slot;
}

// Destroys the previous instance, so references taken from GetInstance before this call must not
// be used again.
void KWPlugins::SetInstance(std::unique_ptr<KWPlugins> instance) { Slot() = std::move(instance); }
void KWPlugins::ResetInstance() { Slot().reset(); }

KWPlugins::KWPlugins() : colors_(std::random_device{}()) {}

void KWPlugins::Initialize() {
  // A second call does nothing, and a bridge set after the first is not picked up.
  if (pluginBridge_) return;
  if (!bridgeToBind_) {
    desktopBridge_ = std::make_unique<platform::plugin::DesktopPluginBridge>(
        engine::App::DataFolder() / platform::plugin::DesktopPluginBridge::FileName);
    bridgeToBind_ = desktopBridge_.get();
  }
  // Must be set before CallBridge, which dereferences it. If the plugin's start then fails, the
  // bridge stays bound and IsInitialized stays true.
  pluginBridge_ = bridgeToBind_;
  CallBridge(InitializeMethod, {std::make_shared<KWAndroidProxy>(), KWPluginsInitializeData{}.ToJson()});
}

void KWPlugins::CallBridge(const char* method, const std::vector<platform::plugin::Argument>& args) {
  try {
    pluginBridge_->CallStatic(method, args);
  } catch (const std::exception& e) {
    Log()->error("Device plugin: '{}' failed: {}", method, e.what());
  }
}

bool KWPlugins::HasBridge(const char* method) const {
  if (pluginBridge_) return true;
  Log()->warn("Device plugin: '{}' before the plugin was started; dropped", method);
  return false;
}

// Two digits per channel keep leading zeros: {1, 146, 203} gives "0192CB". Alpha is left out.
std::string KWPlugins::ColorText(const Color& color) { return fmt::format("{:02X}{:02X}{:02X}", color.R, color.G, color.B); }

KWNotificationData KWPlugins::MakeNotificationData(PushNotificationType type, const std::string& tag,
                                                   LanguageManager::TextPlace textPlace) {
  LanguageManager& language = language_ ? *language_ : LanguageManager::GetInstance();
  KWNotificationData data;
  // The number as text, "4" for PetHungry. CancelNotification builds its id the same way, so the
  // two must change together.
  data.m_id = std::to_string(static_cast<int32_t>(type));
  data.m_alert = EncodeBase64(language.GetText(textPlace, true));
  // Both bounds are inclusive: 0 to 2 covers the three entries of Colors.
  data.m_color = ColorText(Colors[std::uniform_int_distribution<int>(0, 2)(colors_)]);
  data.m_tag = tag;
  return data;
}

void KWPlugins::SendNotificationDelayed(PushNotificationType type, LanguageManager::TextPlace textPlace,
                                        int32_t delaySeconds) {
  SendNotificationDelayed(type, std::string(framework::EnumToString(type)), textPlace, delaySeconds);
}

void KWPlugins::SendNotificationDelayed(PushNotificationType type, const std::string& tag,
                                        LanguageManager::TextPlace textPlace, int32_t delaySeconds) {
  // Noted before the bridge check, so a request dropped for want of a bridge is still listed.
  sent_.push_back({type, textPlace, delaySeconds, tag});
  Log()->info("Notification {} ({}) in {} s", tag, framework::EnumToString(textPlace), delaySeconds);
  if (!HasBridge(SendNotificationDelayedMethod)) return;
  CallBridge(SendNotificationDelayedMethod, {MakeNotificationData(type, tag, textPlace).ToJson(), delaySeconds});
}

void KWPlugins::CancelNotification(PushNotificationType type) {
  CancelNotification(type, std::string(framework::EnumToString(type)));
}

void KWPlugins::CancelNotification(PushNotificationType type, const std::string& tag) {
  if (!HasBridge(CancelNotificationMethod)) return;
  nlohmann::ordered_json doc;
  doc["m_id"] = std::to_string(static_cast<int32_t>(type));
  doc["m_tag"] = tag;
  CallBridge(CancelNotificationMethod, {doc.dump()});
}

void KWPlugins::TryGetAutoStartPermission() {
  if (HasBridge(TryGetAutoStartPermissionMethod)) CallBridge(TryGetAutoStartPermissionMethod, {});
}
