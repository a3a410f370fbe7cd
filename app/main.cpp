// The `game` executable: parses the command line, picks the backend and the
// data folder, and runs the frame loop.

#include <fmt/core.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EmbeddedBackend.h"
#include "app/Scenes.h"
#include "content/ContentError.h"
#include "devtools/BotCommandLine.h"
#include "engine/App.h"
#include "engine/ContentFault.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "process/GameProcess.h"
#include "save/SaveManager.h"

namespace {

// The exit statuses, the frame step and the log's name in this text repeat values coded further
// down, so a change there needs one here too.
constexpr const char* kUsage =
    "Usage: game [options]\n"
    "\n"
    "  --headless        run without a window, on a fixed-step virtual clock (1/60 s a\n"
    "                    frame); with --frames as fast as the machine goes, without it\n"
    "                    paced to 60 frames a second until Ctrl+C\n"
    "  --frames N        stop after N frames (default: run until quit)\n"
    "  --data-dir DIR    keep the save, preferences and logs in DIR, made when missing\n"
    "                    (default: the system's per-user data folder); it must be\n"
    "                    writable. The log is DIR/game.log, the runs before it\n"
    "                    game.log.1 and game.log.2\n"
    "  --scene NAME      start in the registered scene NAME (default: boot)\n"
    "  --assets DIR      read resources from DIR (a folder that is not empty) instead\n"
    "                    of the built-in assets folder\n"
    "  --screenshot FILE write the last drawn frame to FILE (PNG) on exit\n"
    "  --backend URL     use the game_server at URL (default: a server inside the\n"
    "                    game on a free loopback port, its database in the data folder)\n"
    "  --help            show this text and exit\n"
    "  --bot             play levels with the bot, headless (options below)\n"
    "  --walk-content    load every content file and report content errors\n"
    "\n"
    "Exit status: 0 after a normal stop, 1 when no window can be opened (also when\n"
    "only SDL's off-screen or dummy video driver is there and SDL_VIDEODRIVER does not\n"
    "ask for it) or a scene stopped on a content error, 2 for a bad option, data folder or assets folder, or a screenshot\n"
    "that cannot be written, 3 for a save that cannot be read (kept as it is).\n";

struct Options {
  bool headless = false;
  // Below zero means no limit. Parse refuses negative numbers, so only this default gives an
  // endless run, and main also reads the sign to decide whether a headless run is paced.
  std::int64_t frames = -1;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  std::optional<std::string> screenshot;
  std::optional<std::string> backend;
  std::string scene = app::kStartScene;
  bool help = false;
  bool bot = false;
  bool walkContent = false;
  // What follows --bot, for the bot's own options.
  std::vector<std::string> botArgs;
};

// Not derived from std::exception, so a handler has to name this type; main does so around Parse.
struct UsageError {
  std::string message;
};

// Walks the arguments once, left to right. A repeated option overwrites its earlier value, while
// the bot's arguments pile up in order. Option names unknown here are accepted only after --bot,
// so the place of --bot on the line matters.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Splits at the first '=' only: "--scene=a=b" gives the option "--scene" and the value
      // "a=b". The views point into argv, which outlives the loop.
      if (auto eq = arg.find('='); eq != std::string_view::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    // Takes the text after '=' or else the next argument, moving i past it, so an option may call
    // this only once. The next argument is taken whatever it looks like: "--scene --headless" asks
    // for a scene named "--headless". "--data-dir=" gives an empty value, which the option's own
    // check refuses.
    auto value = [&]() -> std::string {
      if (inlineValue) return std::string(*inlineValue);
      if (i + 1 >= argc) throw UsageError{fmt::format("option '{}' needs a value", arg)};
      return argv[++i];
    };
    auto noValue = [&] {
      if (inlineValue) throw UsageError{fmt::format("option '{}' takes no value", arg)};
    };
    if (arg == "--help" || arg == "-h") {
      noValue();
      o.help = true;
    } else if (arg == "--headless") {
      noValue();
      o.headless = true;
    } else if (arg == "--frames") {
      const std::string v = value();
      std::int64_t n = -1;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is
      // refused only by the end check. Empty text and numbers too big for 64 bits set ec, and "-5"
      // parses well but falls to the sign check.
      if (ec != std::errc() || end != v.data() + v.size() || n < 0)
        throw UsageError{fmt::format("--frames needs a whole number of frames (0 or more), not '{}'", v)};
      o.frames = n;
    } else if (arg == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir->empty()) throw UsageError{"--data-dir needs a folder"};
    } else if (arg == "--assets") {
      o.assetsDir = value();
      if (o.assetsDir->empty()) throw UsageError{"--assets needs a folder"};
    } else if (arg == "--screenshot") {
      o.screenshot = value();
      if (o.screenshot->empty()) throw UsageError{"--screenshot needs a file name"};
    } else if (arg == "--backend") {
      o.backend = value();
      if (!o.backend->starts_with("http://")) throw UsageError{"--backend needs an http:// address"};
    } else if (arg == "--scene") {
      o.scene = value();
    } else if (arg == "--walk-content") {
      noValue();
      o.walkContent = true;
    } else if (arg == "--bot") {
      noValue();
      o.bot = true;
    } else if (o.bot && !(arg == "--data-dir" || arg == "--assets" || arg == "--backend")) {
      // Passes on argv[i] and not arg, since arg has lost any "=value" by now.
      o.botArgs.emplace_back(argv[i]);
      // The bot's options are not known here, so the next word counts as a value unless it starts
      // with "--". "--a 5 --b" hands on "--a" and "5" together and leaves "--b" to the next turn;
      // "-1" would go along as a value too.
      if (!inlineValue && i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) o.botArgs.emplace_back(argv[++i]);
    } else {
      throw UsageError{fmt::format("unknown option '{}'", arg)};
    }
  }
  return o;
}

// What is wrong with an --assets folder, if anything.
std::optional<std::string> AssetsProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  // The error_code forms report a bad path through the status instead of throwing. A status that
  // could not be found out counts as not existing in the test below.
  const auto status = std::filesystem::status(dir, ec);
  if (!std::filesystem::exists(status))
    return fmt::format("assets folder '{}' does not exist", dir.string());
  if (!std::filesystem::is_directory(status)) return fmt::format("assets path '{}' is not a folder", dir.string());
  std::filesystem::directory_iterator it(dir, ec);
  // Has to come before the test for emptiness: an iterator that failed to open also equals the end
  // iterator, and an unreadable folder would be reported as empty.
  if (ec) return fmt::format("assets folder '{}' cannot be read: {}", dir.string(), ec.message());
  if (it == std::filesystem::directory_iterator()) return fmt::format("assets folder '{}' is empty", dir.string());
  return std::nullopt;
}

// What keeps a --screenshot file from being written, if anything: checked
// before the run, so a long run does not end without its picture.
std::optional<std::string> ScreenshotProblem(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return fmt::format("screenshot path '{}' is a folder", file.string());
  // Asked before the probe, because opening the probe creates a missing file.
  const bool existed = std::filesystem::exists(file, ec);
  {
    // Append mode creates a missing file but leaves the bytes of an existing picture alone, where
    // plain output mode would cut it to nothing. The block closes the stream before the file is
    // removed.
    std::ofstream probe(file, std::ios::binary | std::ios::app);
    if (!probe)
      return fmt::format("screenshot '{}' cannot be written: {}", file.string(), std::strerror(errno));
  }
  if (!existed) std::filesystem::remove(file, ec);
  return std::nullopt;
}

extern "C" void OnStopSignal(int) { engine::App::Quit(); }

// Once the frame loop has ended: the managers go in the reverse order of their making.
void ReleaseServices() { process::GameProcess::GetInstance().Release(); }

// Returns the status as well as printing, so a caller can write "return Fail(...)" for any bad
// option, folder or file.
int Fail(const std::string& message) {
  std::fprintf(stderr, "game: %s\nTry 'game --help'.\n", message.c_str());
  return 2;
}

// `game --bot`: headless, as fast as the machine goes, the backend only when asked.
int RunBotJob(const Options& options, const devtools::BotCommandOptions& botOptions) {
  app::RegisterScenes();
  if (!engine::Log::OpenFile(engine::App::DataFolder() / "game.log", 2))
    return Fail("cannot write the log in " + engine::App::DataFolder().string());
  // The log goes to its file: the terminal shows the bot's progress and results.
  engine::Log::SetConsoleEnabled(false);
  // Destroyed when this function returns, so an embedded server is still running while the
  // managers are released. The same holds for the host in main.
  app::BackendHost backendHost;
  // Either option is enough. With --backend the bot uses that address; with only its own online
  // option Start gets no URL and runs the embedded server. With neither, no backend is started.
  const bool online = botOptions.Online || options.backend;
  if (online) backendHost.Start(options.backend);
  process::GameProcess::GetInstance().SetOptions({.Online = online});
  // The last argument switches drawing off, as this path takes no screenshot.
  auto headless = std::make_unique<engine::HeadlessBackend>(1.0 / 60.0, 720, 1280, false);
  headless->SetPaced(false);
  std::string error;
  if (!engine::Engine::GetInstance().SetBackend(std::move(headless), error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  const int status = devtools::RunBot(botOptions);
  // Released before the log closes, so whatever a manager logs on its way out still reaches the
  // file.
  ReleaseServices();
  engine::Log::CloseFile();
  engine::App::ShutDownPlatform();
  return status;
}

}  // namespace

// The steps go from cheap to costly: options, folders, the screenshot path, the scene name, the
// log and the save can each end the run before a server or a window is started. Later steps lean
// on earlier ones, such as the log and the save on the data folder.
int main(int argc, char** argv) {
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const UsageError& e) {
    return Fail(e.message);
  }
  // Answered before any folder is touched, on stdout and with status 0, unlike the error texts,
  // which go to stderr.
  if (options.help) {
    std::fputs(kUsage, stdout);
    std::fputs("\n", stdout);
    std::fputs(devtools::kBotUsage, stdout);
    return 0;
  }
  devtools::BotCommandOptions botOptions;
  if (options.bot) {
    try {
      // Parsed before the data folder is chosen, so a bad bot option ends the run without touching
      // it.
      botOptions = devtools::ParseBotOptions(options.botArgs);
    } catch (const devtools::BotUsageError& e) {
      return Fail(e.what());
    }
  } else if (!options.botArgs.empty()) {
    return Fail(fmt::format("unknown option '{}'", options.botArgs.front()));
  }

  // A folder given with --data-dir is used as it is, also for the bot; the "bot" subfolder belongs
  // to the default folder only. The last branch calls DataFolder() just for its effect: an
  // exception from it is caught here and gives status 2, where a later call outside the try would
  // end the process.
  try {
    // The bot plays on a save of its own, never on the player's.
    if (options.dataDir) engine::App::SetDataFolder(*options.dataDir);
    else if (options.bot) engine::App::SetDataFolder(engine::App::DataFolder() / "bot");
    else engine::App::DataFolder();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (options.assetsDir) {
    if (auto problem = AssetsProblem(*options.assetsDir)) return Fail(*problem);
    // Made absolute so that a later change of the working directory does not move the assets.
    engine::Resources::SetRoot(std::filesystem::absolute(*options.assetsDir));
  }
  // Comes after the assets root is set, so --assets decides which content is walked. Given
  // together with --bot, the walk wins.
  if (options.walkContent) return devtools::RunContentWalk();
  if (options.bot) return RunBotJob(options, botOptions);

  if (options.screenshot)
    if (auto problem = ScreenshotProblem(*options.screenshot)) return Fail(*problem);

  // Has to precede the name check: the registry is what HasScene and the list in the error message
  // read from.
  app::RegisterScenes();
  if (!engine::SceneManager::HasScene(options.scene)) {
    std::string names;
    for (const auto& n : engine::SceneManager::SceneNames()) names += (names.empty() ? "" : ", ") + n;
    return Fail(fmt::format("no scene named '{}' (scenes: {})", options.scene, names));
  }

  // The runs before this one keep their logs (a crashed run's above all).
  if (!engine::Log::OpenFile(engine::App::DataFolder() / "game.log", 2))
    return Fail("cannot write the log in " + engine::App::DataFolder().string());
  // A save that cannot be read now (descriptors run out, an I/O error: not
  // damage) stops the game before anything plays on a new record over it.
  SaveManager& save = SaveManager::GetInstance();
  save.Load();
  if (const auto& failure = save.ReadFailure()) {
    std::fprintf(stderr, "game: %s\nThe save is kept as it is; start the game again once it can be read.\n",
                 failure->c_str());
    // Only the log needs closing at this point, since neither the server nor the engine's backend
    // has been set up yet.
    engine::Log::CloseFile();
    return 3;
  }
  app::BackendHost backendHost;
  backendHost.Start(options.backend);
  auto& eng = engine::Engine::GetInstance();
  std::string error;
  std::unique_ptr<engine::Backend> backend;
  // Headless runs draw only when a screenshot is asked for.
  if (options.headless) {
    auto headless = std::make_unique<engine::HeadlessBackend>(1.0 / 60.0, 720, 1280, options.screenshot.has_value());
    headless->SetPaced(options.frames < 0);  // an endless run does not spin a core
    backend = std::move(headless);
  } else {
    backend = std::make_unique<engine::SdlBackend>();
  }
  // Set while the pointer is still held here; the SetBackend call below moves it into the engine
  // and leaves this one empty.
  if (options.screenshot) backend->SetScreenshotPath(*options.screenshot);
  if (!eng.SetBackend(std::move(backend), error)) {
    std::fprintf(stderr, "game: %s\n(use --headless to run without a window)\n", error.c_str());
    return 1;
  }
  engine::Log::Engine()->info("Starting in scene '{}' ({}, data folder {})", options.scene,
                              options.headless ? "headless" : "window", engine::App::DataFolder().string());
  // Ctrl+C or a stop request ends the loop normally (preferences saved).
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // Tells the engine which exceptions are content errors. It is in place before the first
  // LoadScene, so that scene's errors are sorted too, and what was recorded decides the exit
  // status at the end.
  engine::ContentFaults::SetClassifier(
      [](const std::exception& e) { return dynamic_cast<const content::ContentError*>(&e) != nullptr; });
  engine::SceneManager::LoadScene(options.scene);
  const std::int64_t frames = eng.Run(options.frames);
  engine::Log::Engine()->info("Stopped after {} frames", frames);
  ReleaseServices();
  // The picture asked for is the run's result: not getting it is a failure.
  const std::string shotError = eng.GetBackend() ? eng.GetBackend()->ScreenshotError() : std::string();
  // The screenshot's error was copied into a string above, so it can still be printed once the
  // platform is down.
  engine::Log::CloseFile();
  engine::App::ShutDownPlatform();
  // Checked before the content faults: when both went wrong the status is 2 and the faults are not
  // printed.
  if (!shotError.empty()) {
    std::fprintf(stderr, "game: the screenshot was not written: %s\n", shotError.c_str());
    return 2;
  }
  // A scene that could not start on its content is no successful run.
  for (const auto& fault : engine::ContentFaults::All()) std::fprintf(stderr, "game: content error: %s\n", fault.c_str());
  return engine::ContentFaults::All().empty() ? 0 : 1;
}
