/*
 * Writes one info line to the platform log with the environment, the log level as a number and the
 * deep link switch; no service is contacted.
 */
#include "platform/attribution/AttributionTracker.h"

#include "engine/Log.h"

namespace platform::attribution {

void DesktopAttributionTracker::Start(const AttributionConfig& config) {
  engine::Log::Get("platform")
      ->info("Attribution: tracker started ({}, log level {}, deferred deep links {})",
             config.TrackerEnvironment == Environment::Production ? "production" : "sandbox",
             static_cast<int>(config.TrackerLogLevel), config.LaunchDeferredDeeplink ? "on" : "off");
}

}  // namespace platform::attribution
