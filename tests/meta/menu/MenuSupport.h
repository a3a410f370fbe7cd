#pragma once
// The start-up road in a test: a fresh engine over a headless portrait
// screen (drawn into only for pictures), the shipped assets, a scratch data
// folder, every process-wide manager back to none and the menus' scenes
// registered. `Restart` is a new process on the same data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/input/EventSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/SoundManager.h"
#include "meta/menu/CoreScenes.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuScenes.h"
#include "meta/menu/WebPages.h"
#include "items/AnalyticsHelper.h"
#include "online/KWPlugins.h"
#include "online/StartupServices.h"
#include "shop/ShopManager.h"
#include "tests/support/PointerTap.h"
#include "tests/support/SceneProcess.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace menus_test {

class MenuTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  virtual bool Draws() const { return false; }
  virtual std::string Language() const { return "en"; }

  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  // A new process on the same device: the data folder stays.
  void Restart() {
    Close();
    Open();
  }

  // The map scene stands in as an empty scene that counts its builds.
  void RegisterLevelMenu() {
    engine::SceneManager::RegisterScene(menus::LevelMenuSceneName, [this] {
      ++levelMenuBuilds;
      engine::GameObject::Create("LevelMenuStandIn");
    });
  }

  // From the first scene to the main menu's first frames.
  menus::CoreMainMenu& Boot() {
    EXPECT_TRUE(engine::SceneManager::LoadScene(menus::FirstSceneName));
    for (int i = 0; i < 600 && !menus::CoreMainMenu::Current(); ++i) Step();
    if (!menus::CoreMainMenu::Current()) throw std::runtime_error("the main menu did not load");
    Step(2);
    return *menus::CoreMainMenu::Current();
  }

  static void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }

  // A tap in the middle of a screen rectangle.
  static void Tap(engine::Transform& transform) { test_support::TapMiddle(transform); }

  static std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) names.push_back(e.Name);
    return names;
  }
  static long Count(const std::string& name) {
    const auto names = Events();
    return std::count(names.begin(), names.end(), name);
  }
  static std::optional<int64_t> UserProperty(const std::string& name) {
    for (const auto& p : online::AnalyticsManager::GetInstance().UserProperties())
      if (p.Name == name) return p.Value;
    return std::nullopt;
  }

  // Inside the screen.
  static void ExpectOnScreen(engine::Transform& transform) {
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(transform).GetWorldCorners(corners);
    EXPECT_GE(corners[0].x, 0);
    EXPECT_GE(corners[0].y, 0);
    EXPECT_LE(corners[2].x, kWidth);
    EXPECT_LE(corners[2].y, kHeight);
  }

  static void Shot(const std::string& name) {
    test_support::WriteShot(*engine::Engine::GetInstance().GetBackend()->Device(), name);
  }

  const std::filesystem::path& DataFolder() const { return folder_.Path(); }

  int levelMenuBuilds = 0;
  std::vector<std::string> openedPages;

 private:
  void Open() {
    engine::Engine::ResetInstance();
    std::string error;
    ASSERT_TRUE(engine::Engine::GetInstance().SetBackend(
        std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, Draws()), error))
        << error;
    engine::Time::SetTimeScale(1.0f);
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::App::SetDataFolder(folder_.Path());
    ResetProcess();
    LanguageEnvironment env;
    const std::string code = Language();
    env.ReadLanguagePreference = [code] {
      return std::optional<int32_t>(code == "ru" ? 0 : code == "fr" ? 2 : 1);
    };
    env.StoreLanguagePreference = [](int32_t) {};
    env.SystemLanguage = [code] { return code; };
    LanguageManager::SetEnvironment(env);
    menus::WebPages::SetOpener([this](const std::string& url) { openedPages.push_back(url); });
    menus::Register();
  }

  void Close() {
    framework::SoundManager::ResetInstance();
    engine::Engine::ResetInstance();
    ResetProcess();
    LanguageManager::ResetEnvironment();
    test_support::RestoreGameTemplates();
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
  }

  static void ResetProcess() {
    // The shop and the player cancel their tasks when they go: before the scheduler.
    ShopManager::ResetInstance();
    scene_process::ResetManagers();
    online::ResetStartupServices();
    KWPlugins::ResetInstance();
    LanguageManager::ResetInstance();
    menus::CoreMainMenu::ResetProcessState();
    menus::CoreReset::SetResetSceneName("");
  }

  test_support::TempFolder folder_{"menus"};
  std::filesystem::path previousRoot_;
};

}  // namespace menus_test
