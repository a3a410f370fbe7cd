#pragma once
// The main menu with its dialogs in a test: the menus' fixture with the
// privacy window already accepted, a language choice kept in the device
// preferences (as the game keeps it), addresses recorded instead of opened
// and the rate places forgotten between processes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Input.h"
#include "engine/Preferences.h"
#include "meta/menu/dialogs/MenuDialogs.h"
#include "meta/rate/RatePlacesCtrl.h"
#include "MenuSupport.h"
#include "platform/Url.h"

namespace menudialogs_test {

class MenuDialogsTest : public menus_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Prepare();
  }
  void TearDown() override {
    platform::StopRecordingUrls();
    RatePlacesCtrl::ResetInstance();
    MenuTest::TearDown();
  }

  // A new process on the same device.
  void RestartDevice() {
    Restart();
    Prepare();
  }

  menus::MenuDialogs& Dialogs() { return *menus::CoreMainMenu::Current()->uiMainMenu->menuDialogs; }
  menus::SettingsDialog& Settings() { return *Dialogs().settingsDialog; }

  static bool Shown(const engine::Behaviour& view) { return view.GetGameObject().ActiveInHierarchy(); }

  // A key pressed and let go, as a player does.
  static void Press(engine::KeyCode key) {
    engine::Input::EnqueueKeyDown(key);
    Step();
    engine::Input::EnqueueKeyUp(key);
    Step();
  }
  static void Type(const std::string& text) {
    engine::Input::EnqueueText(text);
    Step();
  }

  static std::optional<AnalyticsBody> LastBody(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->Name == name) return it->Body;
    return std::nullopt;
  }

 private:
  void Prepare() {
    RatePlacesCtrl::ResetInstance();
    platform::StartRecordingUrls();
    engine::Preferences::SetInt(menus::PrivacyAcceptedKey, 1);
    const std::string code = Language();
    LanguageEnvironment env;
    env.ReadLanguagePreference = [code]() -> std::optional<int32_t> {
      if (engine::Preferences::HasKey(LanguageManager::LanguagePreferenceKey))
        return engine::Preferences::GetInt(LanguageManager::LanguagePreferenceKey);
      return code == "ru" ? 0 : code == "fr" ? 2 : 1;
    };
    env.StoreLanguagePreference = [](int32_t value) {
      engine::Preferences::SetInt(LanguageManager::LanguagePreferenceKey, value);
      engine::Preferences::Save();
    };
    env.SystemLanguage = [code] { return code; };
    LanguageManager::SetEnvironment(env);
  }
};

}  // namespace menudialogs_test
