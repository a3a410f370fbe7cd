// The `game` command as a user starts it: data folder, assets folder, log
// files, display and --help. Each case runs the built executable.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameCommand.h"
#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

using Outcome = test_support::GameOutcome;

// The second argument takes what the env command takes: "-u NAME" removes a variable and
// NAME=value sets one for the run.
Outcome Game(const std::string& args, const std::string& env = "") { return test_support::RunGame(args, env); }

// Reads the bytes as they are, white space included. A file that cannot be opened gives an empty
// string, which lets a caller poll for a log that does not exist yet.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shortest complete run: no window, and one frame so that it ends by itself.
const std::string kQuickRun = "--headless --frames 1";
}  // namespace

TEST(GameCommandTest, DataFolderThatCannotBeWrittenOrMadeIsRefusedWithTheReason) {
  // /proc/self is a folder no one (root included) can add files to.
  const Outcome unwritable = Game(kQuickRun + " --data-dir /proc/self");
  // The tests tell two failures apart: status 2 for an option or folder refused at the start,
  // status 1 for a run that could not start its display or its content.
  EXPECT_EQ(unwritable.exitCode, 2) << unwritable.output;
  EXPECT_TRUE(unwritable.Says("'/proc/self' cannot be written: ")) << unwritable.output;
  const Outcome unmakeable = Game(kQuickRun + " --data-dir /proc/self/no/such");
  EXPECT_EQ(unmakeable.exitCode, 2) << unmakeable.output;
  EXPECT_TRUE(unmakeable.Says("cannot be created: ")) << unmakeable.output;
}

TEST(GameCommandTest, NoDefaultDataFolderIsAnErrorNamingTheWayOut) {
  // Both variables that could lead to a default folder are removed, so the command has nothing to
  // derive one from and must point to its option.
  const Outcome out = Game(kQuickRun, "-u HOME -u XDG_DATA_HOME");
  EXPECT_EQ(out.exitCode, 2) << out.output;
  EXPECT_TRUE(out.Says("--data-dir")) << out.output;
  // The path is relative, so this looks into the folder the tests run in.
  EXPECT_FALSE(fs::exists("game-data")) << "nothing falls back into the working folder";
}

TEST(GameCommandTest, XdgDataHomeHoldsTheDefaultDataFolder) {
  test_support::TempFolder xdg("game_xdg");
  // HOME is removed as well, so the log can only have got there through XDG_DATA_HOME.
  const Outcome out = Game(kQuickRun, "-u HOME XDG_DATA_HOME=" + xdg.Path().string());
  EXPECT_EQ(out.exitCode, 0) << out.output;
  EXPECT_TRUE(fs::exists(xdg.Path() / "PuzzleGame" / "game" / "game.log")) << out.output;
}

TEST(GameCommandTest, AssetsFolderIsChecked) {
  test_support::TempFolder data("game_data");
  test_support::TempFolder empty("game_empty_assets");
  const fs::path file = data.Path() / "not-a-folder.txt";
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // first run.
  std::ofstream(file) << "x";
  // One bad assets path with the part of the message that tells its reason from the others.
  struct Case {
    std::string path;
    const char* says;
  };
  for (const Case& c : {Case{(data.Path() / "missing").string(), "does not exist"}, Case{file.string(), "is not a folder"},
                        Case{empty.Path().string(), "is empty"}}) {
    SCOPED_TRACE(c.path);
    const Outcome out = Game(kQuickRun + " --data-dir " + data.Path().string() + " --assets " + c.path);
    EXPECT_EQ(out.exitCode, 2) << out.output;
    EXPECT_TRUE(out.Says(c.says)) << out.output;
  }
  // GAME_TEST_ASSETS_DIR is a string literal joined to the one before it by the compiler, which is
  // why no plus stands between them.
  const Outcome good = Game(kQuickRun + " --data-dir " + data.Path().string() + " --assets " GAME_TEST_ASSETS_DIR);
  EXPECT_EQ(good.exitCode, 0) << good.output;
}

TEST(GameCommandTest, EarlierRunsKeepTheirLogs) {
  test_support::TempFolder data("game_logs");
  // Four runs are one more than the logs kept. The fourth run's log is game.log, the third's is
  // game.log.1, the second's is game.log.2, and the first run's is gone.
  for (int run = 0; run < 4; ++run) {
    const Outcome out = Game(kQuickRun + " --data-dir " + data.Path().string());
    ASSERT_EQ(out.exitCode, 0) << out.output;
  }
  // The folder also holds the embedded backend's database.
  std::vector<std::string> logs = data.Files();
  std::erase_if(logs, [](const std::string& name) { return !name.starts_with("game.log"); });
  EXPECT_EQ(logs, (std::vector<std::string>{"game.log", "game.log.1", "game.log.2"}))
      << "the newest log and the two before it";
  // The run before the last had ended normally, so its renamed log must hold the closing line too.
  EXPECT_NE(Read(data.Path() / "game.log.1").find("Stopped after 1 frames"), std::string::npos);
}

TEST(GameCommandTest, ScreenshotThatCannotBeWrittenIsRefusedWithTheReason) {
  test_support::TempFolder data("game_shots");
  const std::string run = kQuickRun + " --data-dir " + data.Path().string() + " --screenshot ";
  struct Case {
    fs::path file;
    const char* says;
  };
  // The first path lacks its parent folder, the second is an existing folder. The reason must fit
  // the case, since both end with the same status.
  for (const Case& c : {Case{data.Path() / "missing" / "frame.png", "No such file or directory"},
                        Case{data.Path(), "is a folder"}}) {
    SCOPED_TRACE(c.file.string());
    const Outcome out = Game(run + c.file.string());
    EXPECT_EQ(out.exitCode, 2) << out.output;
    EXPECT_TRUE(out.Says(c.says)) << out.output;
  }
  const Outcome good = Game(run + (data.Path() / "frame.png").string());
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_TRUE(fs::exists(data.Path() / "frame.png"));
}

// The log has to reach the disk during the run. SIGKILL cannot be caught, so the process gets no
// chance to write out anything it still holds.
TEST(GameCommandTest, KilledRunKeepsItsLog) {
  test_support::TempFolder data("game_killed");
  const std::string dir = data.Path().string();
  // Started by hand because the process id is needed while the game runs. env replaces itself with
  // the game, so the id belongs to the game and the signal reaches it directly.
  std::vector<std::string> args{"env", "ASAN_OPTIONS=detect_leaks=0", GAME_EXECUTABLE, "--headless", "--data-dir", dir};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which therefore must stay unchanged until the
  // spawn. The list ends with a null pointer, as the call requires.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Sends both output streams of the child to /dev/null, so an endless run does not write into the
  // test's output.
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "env", &quiet, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);
  // An endless run: its start-up line must reach the file while it runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool written = false;
  // Looks every 100 ms and gives up after 20 s, so a slow start is tolerated and a log that never
  // comes cannot hang the test.
  while (!written && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    written = Read(data.Path() / "game.log").find("Starting in scene") != std::string::npos;
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(written) << "game.log holds: '" << Read(data.Path() / "game.log") << "'";
  // True only if a signal ended the process. A run that had stopped by itself would have a normal
  // exit status here.
  EXPECT_TRUE(WIFSIGNALED(status)) << "the run was still going when killed";
}

TEST(GameCommandTest, WindowWithoutADisplayIsRefusedUnlessTheDriverIsAskedFor) {
  test_support::TempFolder data("game_nodisplay");
  const std::string args = "--frames 3 --data-dir " + data.Path().string();
  // SDL_VIDEODRIVER is removed too, because a driver set in the tester's environment would count
  // as asked for.
  const Outcome unseen = Game(args, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(unseen.exitCode, 1) << unseen.output;
  // Either message is accepted, since the start may be refused by the display check or by SDL
  // itself.
  EXPECT_TRUE(unseen.Says("no display") || unseen.Says("SDL video cannot start")) << unseen.output;
  // There is still no display. Naming the driver is the one difference that lets the run go ahead.
  const Outcome asked = Game(args, "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(asked.exitCode, 0) << asked.output;
  EXPECT_NE(Read(data.Path() / "game.log").find("offscreen video driver"), std::string::npos);
}

TEST(GameCommandTest, HelpTellsWhatAnEndlessHeadlessRunDoes) {
  const Outcome out = Game("--help");
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_TRUE(out.Says("paced to 60 frames a second")) << out.output;
  EXPECT_TRUE(out.Says("game.log.1")) << out.output;
}

// The level scene plays its zone's music: in a window (off-screen here) the
// sound reaches the audio device, which SDL's disk driver writes to a file.
TEST(GameCommandTest, TheLevelScenesMusicIsHeard) {
  test_support::TempFolder data("game_music");
  const fs::path sound = data.Path() / "audio.raw";
  const Outcome out = Game("--frames 120 --scene level --data-dir " + data.Path().string(),
                           "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string());
  ASSERT_EQ(out.exitCode, 0) << out.output;
  ASSERT_TRUE(fs::exists(sound)) << out.output;
  const std::string samples = Read(sound);
  // Makes sure that there is enough sound to judge before the share of non-zero bytes is taken.
  ASSERT_GT(samples.size(), 4096u);
  // Silence is written as zero bytes. More than one byte in twenty must differ, so 100000 bytes
  // need over 5000 that are not zero. This shows that there is sound, not which music it is.
  const auto loud = std::count_if(samples.begin(), samples.end(), [](char c) { return c != 0; });
  EXPECT_GT(loud, static_cast<long>(samples.size() / 20)) << "the music is silence";
}

// The map wires the player, its save and the scheduler: a run that ends there
// lets them go in order (a sanitized build reports any use of a freed one).
TEST(GameCommandTest, ARunEndingOnTheMapExitsCleanly) {
  test_support::TempFolder data("game_map_exit");
  // Thirty frames let the map come up and run for a while before the shutdown that is tested here.
  const Outcome out = Game("--headless --frames 30 --scene level_menu --data-dir " + data.Path().string());
  EXPECT_EQ(out.exitCode, 0) << out.output;
  EXPECT_FALSE(out.Says("AddressSanitizer")) << out.output;
}

// The main menu cannot start on a broken quests file: the run goes on to its
// last frame and then fails, naming the file.
TEST(GameCommandTest, AStartStoppedOnContentExitsWithStatus1NamingTheFile) {
  test_support::TempFolder data("game_content_fault");
  test_support::TempFolder assets("game_content_assets");
  // The fault is written into a copy, so the assets shared with the other tests stay whole.
  fs::copy(GAME_TEST_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
  // Truncating replaces the whole file with a tag that is never closed, which no XML parser
  // accepts. The stream closes with the statement, so the broken text is on disk before the game
  // starts.
  std::ofstream(assets.Path() / "Quests" / "quests.xml", std::ios::trunc) << "<quests><quest id=\"0\"";
  const Outcome out = Game("--headless --frames 60 --data-dir " + data.Path().string() + " --assets " +
                           assets.Path().string());
  EXPECT_EQ(out.exitCode, 1) << out.output;
  // The file is named by its path inside the assets folder, without the extension.
  EXPECT_TRUE(out.Says("game: content error: Quests/quests: ")) << out.output;
  // The failed start must also shut down in order, so a sanitizer report in the output counts as a
  // failure.
  EXPECT_FALSE(out.Says("AddressSanitizer")) << out.output;
}
