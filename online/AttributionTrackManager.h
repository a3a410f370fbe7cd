#pragma once
// Starts the attribution tracker once per process, at launch. The tracker's
// application token is a setting ("Config/attribution", "app_token": 12
// lower-case letters and digits); without a good one the tracker is not
// started. The game sends the tracker nothing after the start.

#include <memory>
#include <string>

#include "online/ServiceSlot.h"
#include "platform/attribution/AttributionTracker.h"

namespace online {

class AttributionTrackManager : public ServiceSlot<AttributionTrackManager> {
 public:
  static constexpr const char* SettingsResource = "Config/attribution";

  virtual ~AttributionTrackManager() = default;
  // Not owned; the desktop form when none is set.
  void SetTracker(platform::attribution::IAttributionTracker* tracker) { tracker_ = tracker; }
  // The token from the settings file; none read yet means it is read at start.
  void SetAppToken(std::string token) { appToken_ = std::move(token); tokenRead_ = true; }
  const std::string& AppToken();
  static bool IsValidAppToken(const std::string& token);
  // The configuration the game starts every tracker with.
  static platform::attribution::AttributionConfig MakeConfig(const std::string& appToken);

  virtual void Initialize();
  bool IsStarted() const { return started_; }

 private:
  platform::attribution::IAttributionTracker* tracker_ = nullptr;
  std::unique_ptr<platform::attribution::IAttributionTracker> desktop_;
  std::string appToken_;
  bool tokenRead_ = false;
  bool started_ = false;
};

}  // namespace online
