// The level scene through its real controller, headless, at the bot's
// animation speed (100):
// - the scene's start: the level's content read, the scene loaded and built,
//   up to the first frame whose input the board accepts (goal: under 5 ms);
// - one zone 0 level played by the seeded bot, scene start to result saved
//   (goal: under 30 ms). The timed king levels run on their clock and are
//   left out.
// Baselines, timed beside them in every iteration: a plain read of the
// level's file with a plain 9x9 board filled, and 30 plain array turns (the
// turn benchmark's baseline).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PairedRun.h"
#include "bench/support/PlainBoard.h"
#include "content/Level.h"
#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "devtools/LevelBot.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/LevelScene.h"
#include "save/SaveManager.h"

namespace {

class Session {
 public:
  Session() {
    folder_ = std::filesystem::temp_directory_path() / ("level_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    engine::App::SetDataFolder(folder_);
    framework::AnimationManager::ResetInstance();
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::BotSuperfast,
                                                              false);
    level_scene::Register();
    auto& save = SaveManager::GetInstance();
    save.Load();
    auto& player = Player::GetInstance();
    player.SetSaveManager(&save);
    player.SetTaskManager(&framework::TaskManager::GetInstance());
    player.Initialize();
    CurrentLevel::GetInstance().Init();
    auto zones = ZoneManager::GetInstance().GetAllZonesOrdered();
    const auto& zone = *zones.at(0)->Data();
    zoneId_ = zone.Id;
    for (const auto& data : *zone.LevelsData)
      if (data->Type != LevelType::King) headers_.push_back(data);
  }
  ~Session() {
    engine::Engine::ResetInstance();
    Player::ResetInstance();
    SaveManager::ResetInstance();
    CurrentLevel::ResetInstance();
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
  void StartLevel(std::size_t i, uint64_t seed) {
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    auto level = std::make_shared<Level>(zoneId_, headers_.at(i), false, false, false, 0, 0);
    ZoneDataManager::EnsureLevelDataFullLoad(*level);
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

  // Play and the whole ending, to the result saved.
  int PlayToResult() {
    auto* parts = level_scene::Current();
    for (int frame = 0; frame < 2000 && parts && !parts->Ctrl->IsGameStatePlay(); ++frame)
      engine::Engine::GetInstance().StepFrames(1);
    if (!parts) return 0;
    devtools::UseBotMode(*parts->Ctrl);
    const int turns = devtools::PlayBotToEnd();
    for (int frame = 0; frame < 60000; ++frame) {
      parts = level_scene::Current();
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

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bench_support::PairedResult startPair;
bench_support::PairedResult gamePair;
double turnsPerGame = 0;
double cpuMsPerGame = 0;

void BM_PairedLevelSceneStart(benchmark::State& state) {
  Session session;
  std::size_t i = 0;
  uint32_t seed = 1;
  bench_support::RunPaired(
      state, startPair,
      [&] {
        auto bytes = ReadAll(session.FileOf(i % session.Count()));
        benchmark::DoNotOptimize(bytes);
        bench_support::PlainBoard board(seed);
        benchmark::DoNotOptimize(board);
      },
      [&] {
        session.StartLevel(i % session.Count(), seed);
        ++i;
        ++seed;
      });
}
BENCHMARK(BM_PairedLevelSceneStart)->MinTime(1.0);

void BM_PairedLevelBotGame(benchmark::State& state) {
  Session session;
  std::size_t i = 0;
  uint32_t seed = 1;
  long turns = 0, games = 0;
  double cpuMs = 0;
  bench_support::RunPaired(
      state, gamePair,
      [&] {
        bench_support::PlainBoard plain(seed);
        for (int t = 0; t < 30; ++t) plain.Turn();
        benchmark::DoNotOptimize(plain);
      },
      [&] {
        const double cpu = ThreadCpuMs();
        session.StartLevel(i % session.Count(), seed);
        turns += session.PlayToResult();
        cpuMs += ThreadCpuMs() - cpu;
        ++games;
        ++i;
        ++seed;
      });
  turnsPerGame = games ? static_cast<double>(turns) / static_cast<double>(games) : 0;
  state.counters["turns_per_game"] = turnsPerGame;
  cpuMsPerGame = games ? cpuMs / static_cast<double>(games) : 0;
  state.counters["cpu_ms_per_game"] = cpuMsPerGame;
}
BENCHMARK(BM_PairedLevelBotGame)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(spdlog::level::err);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (startPair.done)
    std::printf("Level scene start (content read to first input accepted): %.2f ms vs %.3f ms for a plain file "
                "read and board fill = %.0fx (goal: under 5 ms)\n",
                startPair.engineUs / 1e3, startPair.plainUs / 1e3, startPair.Ratio());
  if (gamePair.done)
    std::printf("One zone 0 level by the bot through the level controller, scene start to result saved (%.1f turns "
                "on average): %.2f ms of CPU (%.2f ms elapsed) vs %.3f ms for 30 plain array turns = %.0fx "
                "(goal: under 30 ms of CPU)\n",
                turnsPerGame, cpuMsPerGame, gamePair.engineUs / 1e3, gamePair.plainUs / 1e3,
                gamePair.plainUs > 0 ? cpuMsPerGame * 1e3 / gamePair.plainUs : 0.0);
  return 0;
}
