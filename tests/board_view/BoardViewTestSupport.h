#pragma once
// Drawn-board tests: a fresh headless engine on its 1/60 s clock drawing into
// an off-screen picture, the board's templates, and a board controller over
// a drawn view (a copy of "Prefabs/Grid/level_grid") or the headless one.
// With GAME_TEST_SHOTS=DIR the drawn frames are written there as PNG files.

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/board/BoardText.h"
#include "tests/engine/EngineTestSupport.h"
#include "board_view/DrawnGridView.h"
#include "board_view/GridViewTemplates.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace boardviewtest {

class BoardViewTest : public enginetest::EngineTest {
 protected:
  static constexpr int kPicture = 520;
  static constexpr float kUnits = 10.4f;  // world units across the picture

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(
        E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kPicture, kPicture, Draws()), error))
        << error;
    engine::Time::SetTimeScale(1.0f);
    // A stored speed on this machine must not reach the tests.
    engine::App::SetDataFolder(folder_.Path());
    engine::Preferences::ResetInstance();
    framework::AnimationManager::ResetInstance();
    CurrentLevel::ResetInstance();
    engine::Random::Seed(7);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({4.8f, 4.8f, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kUnits / 2);
    camera->SetBackgroundColor({0.1f, 0.12f, 0.18f, 1});
    host = engine::GameObject::Create("host")->AddComponent<board_test::RoutineHost>();
  }
  void TearDown() override {
    ctrl.reset();
    ctrls.clear();
    headless.reset();
    CurrentLevel::ResetInstance();
    framework::AnimationManager::ResetInstance();
    engine::Preferences::ResetInstance();
    engine::App::ResetDataFolder();
    test_support::RestoreGameTemplates();
    EngineTest::TearDown();
  }

  // Only the picture tests draw; the rest run the same frames faster.
  virtual bool Draws() const { return false; }

  board_view::DrawnGridView& NewDrawnView() {
    engine::GameObject* go = engine::Templates::Instantiate(board_view::GridViewTemplates::Board);
    EXPECT_NE(go, nullptr);
    drawn = go->GetComponent<board_view::DrawnGridView>();
    return *drawn;
  }

  // Builds and fills the part on the given view (kept by the fixture).
  GridCtrl& Build(GridView& view, LevelData::PartData p) {
    parts.push_back(std::make_unique<LevelData::PartData>(std::move(p)));
    auto c = std::make_unique<GridCtrl>(view);
    c->BuildPart(1, *parts.back(), framework::AnimationManager::Instance(), &sound, ShapeTypeSet{}, nullptr,
                 &observer);
    ctrls.push_back(std::move(c));
    return *ctrls.back();
  }
  GridCtrl& BuildDrawn(const std::vector<std::string>& pieces, const std::vector<std::string>& blockers = {},
                       GravityDirect gravity = GravityDirect::Bottom) {
    return Build(NewDrawnView(), board_test::PartFromText(pieces, blockers, gravity));
  }

  int Run(engine::Routine routine, int maxFrames = 10000) {
    auto handle = host->StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < maxFrames) {
      E().StepFrames(1);
      ++frames;
    }
    EXPECT_FALSE(handle.IsRunning()) << "routine did not end";
    return frames;
  }
  void Seconds(double s) { E().StepSeconds(s); }

  // Writes the last frame as <name>.png into $GAME_TEST_SHOTS (if set).
  void Shot(const std::string& name) { test_support::WriteShot(*E().GetBackend()->Device(), name); }

  test_support::TempFolder folder_{"board_view"};
  board_test::RoutineHost* host = nullptr;
  board_view::DrawnGridView* drawn = nullptr;
  std::unique_ptr<HeadlessGridView> headless;
  std::vector<std::unique_ptr<LevelData::PartData>> parts;
  std::vector<std::unique_ptr<GridCtrl>> ctrls;
  std::unique_ptr<GridCtrl> ctrl;
  framework::SoundManager sound;
  board_test::RecordingObserver observer;
};

// How many items of one of the drawn board's pools are out (none for no pool).
inline int TakenCount(framework::IPool* pool) {
  int taken = 0;
  auto count = [&taken](auto*) { ++taken; };
  if (auto* p = dynamic_cast<board_view::ShapeViewPool*>(pool)) p->ForEachTookObject(count);
  if (auto* p = dynamic_cast<board_view::MonsterViewPool*>(pool)) p->ForEachTookObject(count);
  if (auto* p = dynamic_cast<board_view::EffectViewPool*>(pool)) p->ForEachTookObject(count);
  if (auto* p = dynamic_cast<board_view::SpriteViewPool*>(pool)) p->ForEachTookObject(count);
  if (auto* p = dynamic_cast<board_view::TrailViewPool*>(pool)) p->ForEachTookObject(count);
  return taken;
}

inline std::vector<std::string> Nine(const std::string& row = ".........") { return std::vector<std::string>(9, row); }

}  // namespace boardviewtest
