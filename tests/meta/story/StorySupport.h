#pragma once
// The story screen and the intros in a test: the menus' fresh process (a
// headless portrait screen, the shipped assets, a scratch data folder), a
// stand-in level scene that counts its builds, and a host scene for the
// screens under test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/Level.h"
#include "content/ZoneManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/sprites/SpriteProvider.h"
#include "level/LevelScene.h"
#include "tests/meta/menu/MenuSupport.h"
#include "meta/StoryManager.h"
#include "meta/menu/MenuScenes.h"
#include "meta/story/StoryLoadingView.h"
#include "meta/story/StoryScreens.h"

namespace stories_test {

inline constexpr const char* kHostScene = "story_host";

class StoryTest : public menus_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoryManager::ResetInstance();
    commonData.LanguageManager = &LanguageManager::GetInstance();
    commonData.StoryManager = &StoryManager::GetInstance();
    if (RegistersLevel()) engine::SceneManager::RegisterScene(level_scene::kSceneName, [this] {
      ++levelBuilds;
      levelBuiltAt = engine::Time::UnscaledTimeAsDouble();
      engine::GameObject::Create("LevelStandIn");
    });
  }
  void TearDown() override {
    StoryManager::ResetInstance();
    MenuTest::TearDown();
  }

  virtual bool RegistersLevel() const { return true; }

  // A host scene with a canvas; `build` puts the screens on it.
  void Host(std::function<void(engine::Transform*)> build) {
    engine::SceneManager::RegisterScene(kHostScene, [build] { build(menus::BuildMenuCanvas("Canvas", 0)); });
    ASSERT_TRUE(engine::SceneManager::LoadScene(kHostScene));
    Step();
  }

  // A story screen initialised as a scene's start does it, hidden.
  stories::StoryLoadingView& StoryScreen() {
    Host([this](engine::Transform* canvas) { screen_ = stories::BuildStoryLoadingView(canvas); });
    screen_->Init(&commonData);
    screen_->Hide();
    return *screen_;
  }

  // Zone 0's level with that global number, as the map makes it.
  static std::shared_ptr<Level> LevelNumber(int64_t number) {
    auto data = ZoneManager::GetInstance().GetLevelData(Level::DefineLevelIdByGlobalNumber(number));
    return std::make_shared<Level>(0, data, false, false, false, 0, 0);
  }

  // Steps until `done` or `seconds` of real time have passed.
  template <typename Done>
  static bool StepUntil(Done done, double seconds) {
    const double end = engine::Time::UnscaledTimeAsDouble() + seconds;
    while (!done()) {
      if (engine::Time::UnscaledTimeAsDouble() > end) return false;
      Step();
    }
    return true;
  }

  CommonData commonData;
  framework::SpriteProvider sprites;
  int levelBuilds = 0;
  double levelBuiltAt = -1;

 private:
  stories::StoryLoadingView* screen_ = nullptr;
};

}  // namespace stories_test
