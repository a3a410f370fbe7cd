// From process start to the main menu's first frame, headless and in a
// window (an X server: the one of $DISPLAY, else an Xvfb this bench starts
// and stops), against a process that only starts SDL and exits, in the same
// run. Each iteration starts a fresh process of this program in a child
// mode; the child prints the monotonic time at which it got there, the
// parent subtracts the time it started the child. Goals: headless under
// 0.5 s, in a window under 1 s.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/PairedRun.h"
#include "bench/support/RatioReporter.h"
#include "devtools/GameTemplates.h"
#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "level/LevelScene.h"
#include "meta/menu/MainMenu.h"
#include "meta/menu/MenuScenes.h"

extern char** environ;

namespace {

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- the child processes ---------------------------------------------------------------------------

// What the game's own start does, up to the main menu's first frame.
int ChildGame(bool window, const std::string& dataDir) {
  engine::Log::SetConsoleEnabled(false);
  engine::App::SetDataFolder(dataDir);
  engine::Resources::SetRoot(GAME_BENCH_ASSETS_DIR);
  menus::Register();
  level_scene::Register();
  if (!engine::Log::OpenFile(engine::App::DataFolder() / "game.log", 2)) return 3;
  auto& eng = engine::Engine::GetInstance();
  std::string error;
  std::unique_ptr<engine::Backend> backend;
  if (window) backend = std::make_unique<engine::SdlBackend>();
  else backend = std::make_unique<engine::HeadlessBackend>(1.0 / 60.0, 720, 1280, false);
  if (!eng.SetBackend(std::move(backend), error)) {
    std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
    return 1;
  }
  engine::SceneManager::LoadScene(menus::FirstSceneName);
  int frames = 0;
  for (; frames < 6000 && !menus::CoreMainMenu::Current(); ++frames) eng.StepFrames(1);
  if (!menus::CoreMainMenu::Current()) return 4;
  // The frame that starts the menu and draws it.
  eng.StepFrames(1);
  std::printf("%.9f %d\n", MonotonicSeconds(), frames + 1);
  std::fflush(stdout);
  engine::Log::CloseFile();
  // The time that counts is taken; the end of the process is not part of it.
  std::_Exit(0);
}

int ChildBaseline(bool window) {
  if (SDL_Init(window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0) return 1;
  std::printf("%.9f 0\n", MonotonicSeconds());
  std::fflush(stdout);
  SDL_Quit();
  return 0;
}

// ---- the parent ------------------------------------------------------------------------------------

std::string& SelfPath() {
  static std::string path;
  return path;
}

struct ChildResult {
  double seconds = -1;
  int frames = 0;
};

// Starts this program in `mode` and reads the time it reports.
ChildResult RunChild(const std::string& mode, const std::string& dataDir) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The sound library's complaints about a missing card are no part of the figures.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {SelfPath(), "--child=" + mode, "--data-dir=" + dataDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const double started = MonotonicSeconds();
  const int rc = posix_spawn(&pid, SelfPath().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return {};
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ChildResult result;
  double reached = 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(text.c_str(), "%lf %d", &reached, &result.frames) == 2)
    result.seconds = reached - started;
  return result;
}

// An X server for the window runs: $DISPLAY when set, else an Xvfb started here.
class XServer {
 public:
  ~XServer() { Stop(); }
  bool Ensure() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) return true;
    if (pid_ > 0) return true;
    for (int number = 91; number < 120 && pid_ <= 0; ++number) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) continue;
      const std::string display = ":" + std::to_string(number);
      std::vector<std::string> args = {"Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      if (rc != 0) return false;
      // Ready once its socket is there.
      for (int i = 0; i < 100 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        continue;
      }
      pid_ = pid;
      setenv("DISPLAY", display.c_str(), 1);
    }
    return pid_ > 0;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    unsetenv("DISPLAY");
  }

 private:
  pid_t pid_ = -1;
};

XServer& Server() {
  static XServer server;
  return server;
}

std::filesystem::path DataDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void StartUp(benchmark::State& state, bool window) {
  if (window && !Server().Ensure()) {
    state.SkipWithError("no X server (DISPLAY unset and no Xvfb)");
    return;
  }
  const std::string suffix = window ? "window" : "headless";
  const std::string data = (DataDir() / suffix).string();
  // A first run makes the save and accepts nothing: every measured run then
  // starts from the same device state, as a returning player does.
  RunChild("game-" + suffix, data);
  bool failed = false;
  int frames = 0;
  std::vector<double> plain, game;
  for (auto _ : state) {
    const ChildResult base = RunChild("baseline-" + suffix, data);
    const ChildResult menu = RunChild("game-" + suffix, data);
    if (base.seconds < 0 || menu.seconds < 0) {
      failed = true;
      break;
    }
    plain.push_back(base.seconds * 1e3);
    game.push_back(menu.seconds * 1e3);
    frames = menu.frames;
    state.SetIterationTime(menu.seconds);
  }
  if (failed) {
    state.SkipWithError("a child process failed");
    return;
  }
  const double plainMs = bench_support::Median(plain), gameMs = bench_support::Median(game);
  const double goal = window ? 1000 : 500;
  state.counters["baseline_ms"] = plainMs;
  state.counters["menu_ms"] = gameMs;
  state.counters["ratio"] = plainMs > 0 ? gameMs / plainMs : 0;
  state.counters["frames"] = frames;
  std::printf("start-up to the main menu's first frame, %s: %.1f ms (median), baseline %.1f ms, %.2fx; goal under %.0f ms: %s\n",
              suffix.c_str(), gameMs, plainMs, plainMs > 0 ? gameMs / plainMs : 0, goal, gameMs < goal ? "met" : "MISSED");
  if (window) Server().Stop();
}

void BM_StartUpHeadless(benchmark::State& state) { StartUp(state, false); }
BENCHMARK(BM_StartUpHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpWindow(benchmark::State& state) { StartUp(state, true); }
BENCHMARK(BM_StartUpWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  // Every object template, as the game registers them at start-up.
  game_templates::RegisterAll();
  SelfPath() = std::filesystem::canonical("/proc/self/exe").string();
  std::string child, dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--child=")) child = arg.substr(8);
    if (arg.starts_with("--data-dir=")) dataDir = arg.substr(11);
  }
  if (child == "game-headless") return ChildGame(false, dataDir);
  if (child == "game-window") return ChildGame(true, dataDir);
  if (child == "baseline-headless") return ChildBaseline(false);
  if (child == "baseline-window") return ChildBaseline(true);

  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter([](const bench_support::RatioReporter::Times&) {});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Server().Stop();
  std::error_code ec;
  std::filesystem::remove_all(DataDir(), ec);
  return 0;
}
