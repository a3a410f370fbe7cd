#pragma once
// A level scene session for the benchmarks: the shipped content, a save in
// a scratch folder, the bot's animation speed; the zone 0 levels that play
// on moves (the timed king levels run on their clock and are left out),
// started through the current level record and played by devtools' bot.

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Level.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "devtools/LevelBot.h"
#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "tests/support/SceneProcess.h"
#include "engine/Time.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "save/SaveManager.h"

namespace bench_support {

// The thread's CPU time: the scene waits real seconds in places (the
// dialogs' timers), which elapsed time would count.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class LevelSession {
 public:
  // With `drawWidth` and `drawHeight`, the scene draws into an off-screen
  // picture of that size (the software renderer), its board and HUD drawn.
  explicit LevelSession(int drawWidth = 0, int drawHeight = 0) {
    folder_ = std::filesystem::temp_directory_path() / ("level_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    engine::Engine::ResetInstance();
    if (drawWidth > 0 && drawHeight > 0) {
      std::string error;
      engine::Engine::GetInstance().SetBackend(
          std::make_unique<engine::HeadlessBackend>(1.0 / 60, drawWidth, drawHeight, true), error);
    }
    engine::Time::SetTimeScale(1.0f);
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    engine::App::SetDataFolder(folder_);
    scene_process::ResetManagers();
    framework::AnimationManager::ResetInstance();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                              false);
    level_scene::Register();
    scene_process::StartPlayer();
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    const auto& zone = *zones.at(0)->Data();
    zoneId_ = zone.Id;
    for (const auto& data : *zone.LevelsData)
      if (data->Type != LevelType::King) headers_.push_back(data);
  }
  ~LevelSession() {
    engine::Engine::ResetInstance();
    // Every process-wide manager, so the next session holds nothing of this one.
    scene_process::ResetManagers();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::size_t Count() const { return headers_.size(); }
  std::string FileOf(std::size_t i) const {
    char name[32];
    std::snprintf(name, sizeof name, "level%05lld.xml", static_cast<long long>(headers_.at(i)->Id % 10000));
    return std::string(GAME_BENCH_ASSETS_DIR) + "/Zones/zone" + std::to_string(zoneId_) + "/" + name;
  }

  // The content read, the scene loaded, stepped until the board takes input.
  // `change` gives the level's data what the game needs before the scene loads it.
  // With `tutorial`, the level's own tutorial runs, as for a player new to it.
  void StartLevel(std::size_t i, uint64_t seed, const std::function<void(Level&)>& change = {}, bool tutorial = false) {
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto level = std::make_shared<Level>(zoneId_, headers_.at(i), false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
    // Timed as a level won before: no tutorial waits for a tap.
    if (!tutorial) level->Data()->ScenarioName.reset();
    if (change) change(*level);
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    current.Change(level, &Player::GetInstance().Inventory().SuperBundleMngr(), std::nullopt, nullptr);
    engine::SceneManager::LoadScene(level_scene::kSceneName);
    for (int frame = 0; frame < 100; ++frame) {
      engine::Engine::GetInstance().StepFrames(1);
      auto* parts = level_scene::Current();
      if (parts && parts->Ctrl->IsStarted() && parts->Starter->UpToAcceptInput()) return;
    }
  }

  // Steps until play has begun and hands the board to the bot; false when
  // the scene is gone.
  static bool StepToPlay() {
    auto* parts = level_scene::Current();
    for (int frame = 0; frame < 2000 && parts && !parts->Ctrl->IsGameStatePlay(); ++frame) {
      engine::Engine::GetInstance().StepFrames(1);
      parts = level_scene::Current();
    }
    if (!parts) return false;
    devtools::UseBotMode(*parts->Ctrl);
    return true;
  }

  // Play and the whole ending, to the result saved.
  int PlayToResult() {
    if (!StepToPlay()) return 0;
    const int turns = devtools::PlayBotToEnd();
    for (int frame = 0; frame < 60000; ++frame) {
      auto* parts = level_scene::Current();
      if (!parts) break;
      auto& game = parts->Ctrl->GameStateCtrl();
      if (game.IsGameStateEnd() || game.IsGameStateFail()) break;
      engine::Engine::GetInstance().StepFrames(1);
    }
    return turns;
  }

 private:
  std::filesystem::path folder_;
  int64_t zoneId_ = 0;
  std::vector<std::shared_ptr<LevelData>> headers_;
};

}  // namespace bench_support
