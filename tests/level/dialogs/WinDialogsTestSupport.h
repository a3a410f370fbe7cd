/*
 * Gives the tests of the result dialogs a complete small game to run in: engine, scratch save,
 * player, camera and dialog canvas. SetUp builds these in order of need and TearDown takes them
 * down starting with the engine, so a test only creates its dialog on canvas_ and moves time on
 * with Seconds. Sounds go to a log that tests can count. Pictures are written only when the
 * environment asks for them; otherwise Shot checks the frame without a file.
 */
#pragma once
// The level's result dialogs on their own: a fresh headless engine on its
// 1/60 s clock with a 360 × 640 portrait screen (drawn into only when
// GAME_TEST_SHOTS asks for pictures), the shipped assets and language
// tables, a player on a scratch save, and the dialogs from their templates
// on their canvas.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"
#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "content/localisation/LanguageManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "framework/sprites/SpriteProvider.h"
#include "framework/views/ButtonSound.h"
#include "framework/views/ViewTemplates.h"
#include "items/Player.h"
#include "level/dialogs/WinDialogTemplates.h"
#include "framework/services/CommonData.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/SceneProcess.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace win_dialogs_test {

// Stands in for the sound manager: it records each sound by number in the order played, and plays
// nothing.
class SoundLog : public framework::IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool, bool) override { sounds.push_back(typeAudio); }
  int Count(framework::TypeAudio type) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (int32_t s : sounds) n += s == static_cast<int32_t>(type);
    return n;
  }
  std::vector<int32_t> sounds;
};

class WinDialogsTest : public enginetest::EngineTest {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;

  static bool Draws() {
    const char* dir = std::getenv("GAME_TEST_SHOTS");
    // A variable that is set but empty counts as not set.
    return dir && *dir;
  }

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    // The assertion leaves SetUp when the backend can't be set, so nothing below runs without a
    // screen.
    ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, Draws()), error))
        << error;
    engine::Time::SetTimeScale(1.0f);
    // The data folder is set before the managers and the player start, so their saves go to the
    // scratch folder.
    engine::App::SetDataFolder(folder_.Path());
    scene_process::ResetManagers();
    scene_process::StartPlayer();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // The size is half the visible height in world units: 640 / 200 = 3.2, so 6.4 units cover 640
    // pixels, 100 pixels to a unit.
    camera->SetOrthographicSize(kHeight / 200.0f);
    camera->SetBackgroundColor({0.18f, 0.32f, 0.24f, 1});
    spriteProvider_ = std::make_unique<framework::SpriteProvider>(&Player::GetInstance());
    common_.SoundManager = &sounds_;
    common_.LanguageManager = &LanguageManager::GetInstance();
    canvas_ = win_dialogs::BuildDialogCanvas();
  }
  void TearDown() override {
    // The engine goes first, while the sprite provider and the managers that its objects may use
    // still exist.
    engine::Engine::ResetInstance();
    test_support::RestoreGameTemplates();
    spriteProvider_.reset();
    scene_process::ResetManagers();
    engine::App::ResetDataFolder();
    EngineTest::TearDown();
  }

  void Seconds(double s) { E().StepSeconds(s); }
  void Shot(const std::string& name) {
    if (Draws())
      test_support::WriteShot(*E().GetBackend()->Device(), name);
    else
      test_support::ExpectFrameShowsWhole(name);
  }
  void SetLanguage(LanguageISOCode lang) { LanguageManager::GetInstance().SetLanguage(lang, false); }
  static std::string LangName(LanguageISOCode lang) { return framework::EnumToString(lang); }

  // Zone 0's first level with three star thresholds.
  std::shared_ptr<Level> ThreeStarLevel(std::vector<int32_t> thresholds = {1000, 2000, 3000}) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    if (zones.empty()) throw std::runtime_error("no zone");
    const auto& zone = *zones.front()->Data();
    auto level = std::make_shared<Level>(zone.Id, zone.LevelsData->front(), false, false, false, 0, 0);
    // The full load has to come before the edits below, which change the loaded data.
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    // No tutorial waits for a tap.
    level->Data()->ScenarioName.reset();
    LevelData::ScoreData score;
    // An empty list keeps the thresholds that ScoreData has by default.
    if (!thresholds.empty()) score.ScoreToStageIdx = std::move(thresholds);
    level->Data()->LevelScoreData = score;
    return level;
  }

  test_support::ShippedLanguages languages_;
  // Created with the fixture and so before SetUp, which needs its path.
  test_support::TempFolder folder_{"win_dialogs"};
  SoundLog sounds_;
  CommonData common_;
  std::unique_ptr<framework::SpriteProvider> spriteProvider_;
  engine::Transform* canvas_ = nullptr;
};

}  // namespace win_dialogs_test
