/*
 * Starts the attribution tracker once, with an app token read from a JSON resource. Initialize
 * gets the token through AppToken, checks its form, picks a tracker and hands it the
 * configuration. Any failure is logged and leaves the tracker off.
 */
#include "online/AttributionTrackManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace online {

namespace {
auto Log() { return engine::Log::Get("online"); }
}  // namespace

bool AttributionTrackManager::IsValidAppToken(const std::string& token) {
  // Explicit ranges keep the test independent of the locale, unlike std::islower.
  return token.size() == 12 &&
         std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

const std::string& AttributionTrackManager::AppToken() {
  if (tokenRead_) return appToken_;
  // Set before reading, so a failed read is remembered too and later calls return the empty token
  // without loading again.
  tokenRead_ = true;
  const auto text = engine::Resources::LoadText(SettingsResource);
  if (!text) {
    Log()->warn("{}.json is missing: no attribution tracker", SettingsResource);
    return appToken_;
  }
  // With exceptions off, malformed text gives a discarded value, which is no object and so ends in
  // the error branch.
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_object() && doc.contains("app_token") && doc["app_token"].is_string())
    appToken_ = doc["app_token"].get<std::string>();
  else
    Log()->error("{}.json has no text 'app_token': no attribution tracker", SettingsResource);
  return appToken_;
}

platform::attribution::AttributionConfig AttributionTrackManager::MakeConfig(const std::string& appToken) {
  using namespace platform::attribution;
  AttributionConfig config;
  config.AppToken = appToken;
  config.TrackerEnvironment = Environment::Production;
  config.AllowSuppressLogLevel = false;
  config.TrackerLogLevel = LogLevel::Error;
  config.SendInBackground = false;
  config.EventBufferingEnabled = false;
  config.LaunchDeferredDeeplink = true;
  return config;
}

void AttributionTrackManager::Initialize() {
  if (started_) return;
  const std::string& token = AppToken();
  if (!IsValidAppToken(token)) {
    // The token itself is a secret of the deployment: never in the log.
    Log()->error("{}.json: 'app_token' is not 12 lower-case letters and digits: no attribution tracker",
                 SettingsResource);
    return;
  }
  // A tracker that is already set takes precedence; the desktop one is only the fallback, owned by
  // desktop_.
  if (!tracker_) {
    if (!desktop_) desktop_ = std::make_unique<platform::attribution::DesktopAttributionTracker>();
    tracker_ = desktop_.get();
  }
  tracker_->Start(MakeConfig(token));
  started_ = true;
}

}  // namespace online
