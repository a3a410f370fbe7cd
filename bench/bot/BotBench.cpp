// The level-playing bot through the real scenes, headless: the bot scene
// started, then every zone 0 level of its list played 5 times from the level
// menu through the level scene and back, each turn chosen with the turn
// inspector (goal: the whole run under 10 s of CPU). Printed as plays per
// second, beside a baseline timed in the same run: the same plays of the
// level scene alone by the finder's move (no map, no inspector).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/LevelSession.h"
#include "devtools/BotCore.h"
#include "devtools/BotLevelList.h"
#include "devtools/BotScene.h"
#include "devtools/GameTemplates.h"
#include "engine/Log.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/quest/QuestManager.h"
#include "online/KWPlugins.h"
#include "online/StartupServices.h"
#include "shop/ShopManager.h"

namespace {

using bench_support::ThreadCpuMs;
constexpr int kPlays = 5;

struct Figures {
  double cpuMs = 0;
  long plays = 0;
  long runs = 0;
};
Figures botFigures, baseFigures;

// A fresh process as far as the game can tell, the bot scene registered
// beside the map and the level scene.
class BotSession {
 public:
  BotSession() {
    folder_ = std::filesystem::temp_directory_path() / ("bot_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Engine::ResetInstance();
    std::string error;
    engine::Engine::GetInstance().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, 720, 1280, false),
                                             error);
    engine::Time::SetTimeScale(1.0f);
    engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
    engine::App::SetDataFolder(folder_);
    scene_process::ResetManagers();
    devtools::BotCore::ResetProcessFlags();
    level_menu::LevelMenuCtrl::ResetProcessFlags();
    KWPlugins::ResetInstance();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
    level_scene::Register();
    level_menu::Register();
    devtools::RegisterBotScene();
  }
  ~BotSession() {
    engine::Engine::ResetInstance();
    // The bot gave these the scheduler, the save and the player: they go first
    // (the analytics hub among the online services).
    online::ResetStartupServices();
    ShopManager::ResetInstance();
    QuestManager::ResetInstance();
    scene_process::ResetManagers();
    devtools::BotCore::ResetProcessFlags();
    level_menu::LevelMenuCtrl::ResetProcessFlags();
    KWPlugins::ResetInstance();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Automatic);
    engine::Time::SetTimeScale(1.0f);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Every zone 0 level of the bot's list, kPlays each; answers the plays.
  long Run(uint64_t seed) {
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    engine::SceneManager::LoadScene(devtools::BotCore::kSceneName);
    for (int i = 0; i < 10 && !devtools::BotCore::Current(); ++i) engine::Engine::GetInstance().StepFrames(1);
    auto* bot = devtools::BotCore::Current();
    if (!bot) return 0;
    bot->Random().Seed(seed);
    for (const auto& zone : devtools::BotLevelListPanel::CollectZones())
      if (zone->Id == 0)
        for (const auto& level : *zone->LevelsData)
          if (!level->IsDummy && level->Type != LevelType::King) bot->OnLevelSelectToggle(level->Id, true);
    bot->Run().Settings.PlaysPerLevel = kPlays;
    bot->Run().Settings.ExtraPasses = 0;
    bot->Run().SetResultsRoot(folder_ / "results");
    bool finished = false;
    bot->OnFinished = [&finished](const devtools::BotRun&) { finished = true; };
    if (bot->OnClickStart()) return 0;
    for (long frame = 0; frame < 2000000 && !finished; ++frame) engine::Engine::GetInstance().StepFrames(1);
    long plays = 0;
    for (const auto& [id, stats] : bot->Run().Statistics()) plays += stats.Wins + stats.Fails + stats.AlmostWins;
    return finished ? plays : 0;
  }

 private:
  std::filesystem::path folder_;
};

void BM_BotRunThroughTheScenes(benchmark::State& state) {
  uint64_t seed = 1;
  for (auto _ : state) {
    BotSession session;
    const double cpu = ThreadCpuMs();
    const long plays = session.Run(seed++);
    botFigures.cpuMs += ThreadCpuMs() - cpu;
    botFigures.plays += plays;
    ++botFigures.runs;
    if (plays == 0) state.SkipWithError("the bot's run did not end");
  }
}
BENCHMARK(BM_BotRunThroughTheScenes)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_BaselineLevelSceneAlone(benchmark::State& state) {
  uint32_t seed = 1;
  for (auto _ : state) {
    bench_support::LevelSession session;
    const double cpu = ThreadCpuMs();
    for (std::size_t i = 0; i < session.Count(); ++i)
      for (int p = 0; p < kPlays; ++p) {
        session.StartLevel(i, seed++);
        session.PlayToResult();
        ++baseFigures.plays;
      }
    baseFigures.cpuMs += ThreadCpuMs() - cpu;
    ++baseFigures.runs;
  }
}
BENCHMARK(BM_BaselineLevelSceneAlone)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  engine::Log::SetLevel(spdlog::level::err);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto perSecond = [](const Figures& f) { return f.cpuMs > 0 ? f.plays * 1e3 / f.cpuMs : 0.0; };
  if (botFigures.runs && baseFigures.runs) {
    const double botRunMs = botFigures.cpuMs / static_cast<double>(botFigures.runs);
    std::printf("Bot run through the real scenes: every zone 0 level %d times = %ld plays in %.2f s of CPU "
                "(%.1f plays/s; goal: under 10 s)\n",
                kPlays, botFigures.plays / botFigures.runs, botRunMs / 1e3, perSecond(botFigures));
    std::printf("Baseline, the level scene alone by the finder's move: %.1f plays/s; the bot's road and "
                "inspector cost %.2fx\n",
                perSecond(baseFigures), perSecond(baseFigures) > 0 ? perSecond(baseFigures) / perSecond(botFigures) : 0.0);
    // One thread plays, so the CPU rate is the rate per core.
    std::printf("The bot on zone 0: %.1f plays a second per core beside the baseline's %.1f (goal: 300: %s)\n",
                perSecond(botFigures), perSecond(baseFigures), perSecond(botFigures) >= 300 ? "met" : "missed");
  }
  return 0;
}
