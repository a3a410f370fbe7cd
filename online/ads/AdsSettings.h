#pragma once
// The ads' deployment settings, read from the "Config/ads" resource: which
// SDK the service runs over, the mediation service's application key (never
// in code or logs), the desktop video's length and a show's time limit.

#include <string>

struct AdsSettings {
  static constexpr const char* Resource = "Config/ads";

  // "desktop" (our own dialog plays) or "none".
  std::string Sdk = "none";
  std::string MediationAppKey;
  double DesktopVideoSeconds = 5;
  double ShowTimeLimitSeconds = 60;

  // A missing or broken file gives the defaults (no SDK), logged.
  static AdsSettings Load();
  static AdsSettings Parse(const std::string& json);
  // 48 lower-case hexadecimal digits.
  static bool IsValidAppKey(const std::string& key);
};
