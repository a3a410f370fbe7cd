#pragma once
// The real board scene "level" over the shipped content, a save in a
// scratch folder and the fixed clock: start a level through the current
// level record, play the bot's moves and step frames to the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "online/AnalyticsHelper.h"
#include "save/SaveManager.h"
#include "support/TestSupport.h"

namespace level_test {

// Every journal event, written into the save as the journal service does.
class RecordingJournal final : public IInventoryEventJournal {
 public:
  void ProcessEvent(InventoryEventType type, const InventoryEventPayload&, const std::vector<Item>& items) override {
    Types.push_back(type);
    Items.push_back(items);
  }
  std::vector<InventoryEventType> Types;
  std::vector<std::vector<Item>> Items;
};

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::App::SetDataFolder(folder_.Path());
    ResetManagers();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                              false);
    engine::Random::Seed(11);
    engine::Random::LookAhead().Seed(11);
    level_scene::Register();
    auto& save = SaveManager::GetInstance();
    save.Load();
    auto& player = Player::GetInstance();
    player.SetSaveManager(&save);
    player.SetTaskManager(&framework::TaskManager::GetInstance());
    player.SetInventoryEventManager(&journal);
    player.Initialize();
    CurrentLevel::GetInstance().Init();
  }
  void TearDown() override {
    engine::Engine::ResetInstance();
    ResetManagers();
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
  }
  // A fresh process as far as the game can tell: no save, no player, no
  // level record (a seed's second game must not find the first one's result).
  void Restart() {
    TearDown();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), ignored))
      std::filesystem::remove_all(entry.path(), ignored);
    journal = RecordingJournal{};
    SetUp();
  }

  static void ResetManagers() {
    Player::ResetInstance();
    SaveManager::ResetInstance();
    framework::TaskManager::ResetInstance();
    CurrentLevel::ResetInstance();
    AnalyticsHelper::ResetInstance();
    framework::AnimationManager::ResetInstance();
    LevelGameCtrl::IsResetRun = false;
    ZoneDataManager::Reset();
    ZoneManager::ResetInstance();
    StepsCtrlRegistry::Reset();
  }

  // The level of the first zone at `index`, fully loaded.
  std::shared_ptr<Level> ZoneLevel(std::size_t index) {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    const auto& zone = *zones.at(0)->Data();
    auto level = std::make_shared<Level>(zone.Id, zone.LevelsData->at(index), false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    return level;
  }
  std::size_t ZoneLevelCount() {
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    return zones.at(0)->Data()->LevelsData->size();
  }

  // Makes the level current and loads the scene; answers its controller
  // once the scene has started.
  LevelGameCtrl& Load(std::shared_ptr<Level> level,
                      std::optional<std::vector<SuperBundleType>> bundles = std::nullopt) {
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    current.Change(std::move(level), &Player::GetInstance().Inventory().SuperBundleMngr(), bundles, nullptr);
    EXPECT_TRUE(engine::SceneManager::LoadScene(level_scene::kSceneName));
    Step(2);
    EXPECT_NE(level_scene::Current(), nullptr);
    return Ctrl();
  }
  LevelGameCtrl& Ctrl() { return *level_scene::Current()->Ctrl; }
  level_scene::LevelSceneParts& Parts() { return *level_scene::Current(); }

  // Steps until play has begun (the goals dialog gone); false when it did not.
  bool StepToPlay(int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (Ctrl().IsGameStatePlay()) return true;
      Step();
    }
    return Ctrl().IsGameStatePlay();
  }

  static void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }

  // The bot's swap: the possible move's two cells straight into the bot's
  // recognizer; steps until the turn has ended. False when it hung or there
  // was no move.
  bool BotTurn(int maxFrames = 20000);
  // Bot turns (and mix-button presses when no move is left) until the level
  // has left play or `maxTurns` were played; answers the turns played.
  int PlayToEnd(int maxTurns = 400);

  // Zone 0's first level with its goals out of reach, played by the bot until
  // it has run out of moves.
  LevelGameCtrl& PlayOutOfMoves() {
    auto& ctrl = Load(ZoneLevel(0));
    EXPECT_TRUE(StepToPlay());
    ctrl.Starter().DefaultSimpleMode = TurnStarter::TurnMode::Bot;
    ctrl.Starter().ResetMode();
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    goals.IncrRequiredResource(goals.RequiredResources().front()->Type, 100000);
    PlayToEnd();
    return ctrl;
  }

  // Every event of that name the analytics kept.
  std::vector<AnalyticsBody> Events(const std::string& name) const {
    std::vector<AnalyticsBody> out;
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents())
      if (e.Name == name) out.push_back(e.Body);
    return out;
  }

  RecordingJournal journal;

 private:
  test_support::TempFolder folder_{"level_test"};
  std::filesystem::path previousRoot_;
};

}  // namespace level_test
