/*
 * Turns the ads resource into checked settings, logging each reason for falling back. Load fetches
 * the text and Parse validates it, so callers get a usable object in every case handled here and
 * need no error path of their own.
 */
#include "online/ads/AdsSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

bool AdsSettings::IsValidAppKey(const std::string& key) {
  return key.size() == 48 &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AdsSettings AdsSettings::Parse(const std::string& json) {
  AdsSettings settings;
  // With exceptions turned off, broken text yields a discarded value, which is not an object
  // either. Bad syntax and a valid array such as [1,2] therefore end in the same branch.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Engine()->error("{}.json is not a JSON object: no ads", Resource);
    return settings;
  }
  try {
    settings.Sdk = doc.value("sdk", settings.Sdk);
    settings.MediationAppKey = doc.value("mediation_app_key", std::string{});
    // Too small a value is raised to the minimum: 0.2 becomes 0.5, while a missing field keeps the
    // default of 5.
    settings.DesktopVideoSeconds = std::max(0.5, doc.value("desktop_video_seconds", settings.DesktopVideoSeconds));
    settings.ShowTimeLimitSeconds =
        std::max(1.0, doc.value("show_time_limit_seconds", settings.ShowTimeLimitSeconds));
  } catch (const nlohmann::json::exception&) {
    engine::Log::Engine()->error("{}.json has a field of the wrong kind: no ads", Resource);
    // Fields before the wrong one are already assigned, so a fresh object is returned instead of a
    // half-filled one.
    return AdsSettings{};
  }
  if (!IsValidAppKey(settings.MediationAppKey)) {
    engine::Log::Engine()->error("{}.json: 'mediation_app_key' is not 48 lower-case hexadecimal digits: no ads",
                                 Resource);
    // MediationAdManager refuses to initialize with an empty key.
    settings.MediationAppKey.clear();
  }
  if (settings.Sdk != "desktop" && settings.Sdk != "none") {
    engine::Log::Engine()->error("{}.json: unknown 'sdk' '{}': no ads", Resource, settings.Sdk);
    settings.Sdk = "none";
  }
  return settings;
}

AdsSettings AdsSettings::Load() {
  const auto text = engine::Resources::LoadText(Resource);
  if (!text) {
    engine::Log::Engine()->warn("{}.json is missing: no ads", Resource);
    return {};
  }
  return Parse(*text);
}
