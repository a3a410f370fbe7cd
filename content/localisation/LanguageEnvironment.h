#pragma once
// What the language manager needs from the device: the stored language choice
// and the system language. Tests replace it; the default reads the device
// preferences and the process locale.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct LanguageEnvironment {
  // The stored "language" preference, none when absent.
  std::function<std::optional<int32_t>()> ReadLanguagePreference;
  // Stores the preference and writes the preferences out at once.
  std::function<void(int32_t)> StoreLanguagePreference;
  // The device's language as an ISO 639-1 code or a locale name ("fr_FR.UTF-8").
  std::function<std::string()> SystemLanguage;

  static LanguageEnvironment Default();
};
