#pragma once
// The real level scene on a screen: a fresh engine whose headless backend
// has a portrait screen (drawn into only when a test asks for pictures), the
// shipped content, a save in a scratch folder and the board chosen, drawn or
// headless. A headless board is given the drawn board's cell centres, so its
// flights to the HUD last what the drawn ones do. With GAME_TEST_SHOTS=DIR
// the drawn frames can be written there as PNG files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "board_view/DrawnGridView.h"
#include "board_view/GridViewTemplates.h"
#include "board_view/HeadlessGridView.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"
#include "SceneProcess.h"
#include "ShotSupport.h"
#include "TestSupport.h"
#include "GameTemplates.h"

namespace drawn_scene {

using BoardChoice = level_scene::BoardChoice;
using Speed = framework::AnimationManager::AnimationSpeed;

class DrawnSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  // Only the picture tests draw; the rest run the same frames faster.
  virtual bool Draws() const { return false; }
  // The board tests frame the board alone; the HUD moves pieces' flights
  // to where its goals are.
  virtual level_scene::HudChoice Hud() const { return level_scene::HudChoice::Headless; }
  // The screen's size in pixels.
  virtual engine::Vector2 ScreenSize() const { return {kWidth, kHeight}; }
  // The tutorial tests play a level with the scenario its file names.
  virtual bool KeepsTutorials() const { return false; }

  void SetUp() override { Open(BoardChoice::Drawn); }
  void TearDown() override { Close(); }

  // A fresh process as far as the game can tell, with the board chosen.
  void Restart(BoardChoice board) {
    Close();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), ignored))
      std::filesystem::remove_all(entry.path(), ignored);
    Open(board);
  }

  // Makes the shipped level of that id current (seeded, at that speed, as
  // `change` changes it) and loads the scene; answers its controller once
  // play has begun.
  LevelGameCtrl& Load(int64_t levelId, uint64_t seed, Speed speed = Speed::BotSuperfast,
                      const std::function<void(Level&)>& change = {}) {
    LoadStarted(levelId, seed, speed, change);
    for (int i = 0; i < 2000 && !Ctrl().IsGameStatePlay(); ++i) Step();
    EXPECT_TRUE(Ctrl().IsGameStatePlay()) << "level " << levelId << " did not come to play";
    return Ctrl();
  }
  // The same, answering as soon as the scene has started (a tutorial may
  // hold play back until its first bubble is tapped).
  LevelGameCtrl& LoadStarted(int64_t levelId, uint64_t seed, Speed speed = Speed::BotSuperfast,
                             const std::function<void(Level&)>& change = {}) {
    framework::AnimationManager::Instance().SetAnimationSpeed(speed, false);
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    auto level = ZoneLevel(levelId);
    // A test of something else plays the level as one won before: no tutorial.
    if (!KeepsTutorials()) level->Data()->ScenarioName.reset();
    if (change) change(*level);
    current.Change(std::move(level), &Player::GetInstance().Inventory().SuperBundleMngr(), std::nullopt, nullptr);
    EXPECT_TRUE(engine::SceneManager::LoadScene(level_scene::kSceneName));
    Step(2);
    if (!level_scene::Current()) throw std::runtime_error("the level scene did not load");
    return Ctrl();
  }

  // A press on `from` dragged onto `to`, in screen pixels.
  static void Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Input::EnqueuePointerDown(from);
    Step();
    engine::Input::EnqueuePointerMove(to);
    Step();
    engine::Input::EnqueuePointerUp(to);
    Step();
  }

  LevelGameCtrl& Ctrl() { return *level_scene::Current()->Ctrl; }
  level_scene::LevelSceneParts& Parts() { return *level_scene::Current(); }
  board_view::DrawnGridView& Board() {
    auto* board = Parts().DrawnBoard;
    if (!board) throw std::logic_error("the scene's board is not drawn");
    return *board;
  }

  // Where a cell's centre is on the screen, through the scene's camera.
  engine::Vector2 ScreenPoint(const ICellCtrl& cell) {
    const engine::Vector3 p = Parts().BoardCamera->WorldToScreenPoint(Board().CellWorldPosition(cell.Position()));
    return {p.x, p.y};
  }

  static void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }

  // Writes the last frame as <name>.png into $GAME_TEST_SHOTS (if set).
  static void Shot(const std::string& name) {
    test_support::WriteShot(*engine::Engine::GetInstance().GetBackend()->Device(), name);
  }

  // The shipped level of that id (ids are zone id x 10000 + index), fully loaded.
  std::shared_ptr<Level> ZoneLevel(int64_t id) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    if (zones.empty()) throw std::runtime_error("no zone");
    for (const auto& shipped : zones) {
      const auto& zone = *shipped->Data();
      for (const auto& header : *zone.LevelsData) {
        if (header->Id != id) continue;
        auto level = std::make_shared<Level>(zone.Id, header, false, false, false, 0, 0);
        ZoneDataManager::EnsureLevelDataFullLoad(*level);
        return level;
      }
    }
    throw std::runtime_error("no level " + std::to_string(id) + " in any zone");
  }

 private:
  void Open(BoardChoice board) {
    engine::Engine::ResetInstance();
    std::string error;
    ASSERT_TRUE(engine::Engine::GetInstance().SetBackend(
        std::make_unique<engine::HeadlessBackend>(1.0 / 60, static_cast<int>(ScreenSize().x),
                                                  static_cast<int>(ScreenSize().y), Draws()),
        error))
        << error;
    engine::Time::SetTimeScale(1.0f);
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::App::SetDataFolder(folder_.Path());
    ResetManagers();
    level_scene::SetBoardChoice(board);
    level_scene::SetHudChoice(Hud());
    // The game's builder, and for a headless board the drawn centres.
    engine::SceneManager::RegisterScene(level_scene::kSceneName, [] { GiveDrawnCentres(level_scene::Build()); });
    scene_process::StartPlayer();
  }
  void Close() {
    engine::Engine::ResetInstance();
    ResetManagers();
    test_support::RestoreGameTemplates();
    level_scene::SetBoardChoice(BoardChoice::Automatic);
    level_scene::SetHudChoice(level_scene::HudChoice::Automatic);
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
  }

  static void ResetManagers() { scene_process::ResetManagers(); }

  // A drawn board laid out for the level's first part, kept out of sight,
  // tells the headless board where its cells would be.
  static void GiveDrawnCentres(level_scene::LevelSceneParts& parts) {
    if (!parts.GridView) return;
    const auto& grid = *CurrentLevel::GetInstance().Level->Data()->PartDataList.front().GridData;
    auto* go = engine::Templates::Instantiate(board_view::GridViewTemplates::Board, &parts.GetTransform());
    auto* probe = go ? go->GetComponent<board_view::DrawnGridView>() : nullptr;
    if (!probe) throw std::runtime_error("the board template has no drawn board view");
    probe->Init(framework::AnimationManager::Instance(), grid.Rows, grid.Columns, grid.StartAvailableRow,
                grid.EndAvailableRow, grid.StartAvailableColumn, grid.EndAvailableColumn);
    go->SetActive(false);
    parts.GridView->SetCellPositions(
        [board = engine::Ref<board_view::DrawnGridView>(probe)](GridPosition p) { return board->CellWorldPosition(p); });
  }

  test_support::TempFolder folder_{"drawn_scene"};
  std::filesystem::path previousRoot_;
};

}  // namespace drawn_scene
