/*
 * Default device access for the language manager: the choice lives in the engine preferences, the
 * system language comes from environment variables.
 */
#include "content/localisation/LanguageEnvironment.h"

#include <cstdlib>

#include "content/localisation/LanguageManager.h"
#include "engine/Preferences.h"

namespace {

// The process locale the way POSIX orders it: LC_ALL, LC_MESSAGES, LANG.
std::string ProcessLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* value = std::getenv(name);
    // Unset, empty, "C" and "POSIX" values name no language, so the next variable is tried:
    // LC_ALL=C with LANG=fr_FR.UTF-8 gives "fr_FR.UTF-8".
    if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") return value;
  }
  return "en";
}

}  // namespace

LanguageEnvironment LanguageEnvironment::Default() {
  LanguageEnvironment env;
  env.ReadLanguagePreference = []() -> std::optional<int32_t> {
    if (!engine::Preferences::HasKey(LanguageManager::LanguagePreferenceKey)) return std::nullopt;
    return engine::Preferences::GetInt(LanguageManager::LanguagePreferenceKey);
  };
  env.StoreLanguagePreference = [](int32_t value) {
    engine::Preferences::SetInt(LanguageManager::LanguagePreferenceKey, value);
    engine::Preferences::Save();
  };
  env.SystemLanguage = ProcessLanguage;
  return env;
}
