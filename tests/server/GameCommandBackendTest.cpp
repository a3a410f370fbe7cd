// The `game` command finds its backend: the embedded server by default,
// with its database in the data folder, or the server given with --backend.

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

// The exit code stays -1 when the command could not be started or did not exit normally, so it
// matches neither the 0 nor the 2 the tests expect.
struct GameRun {
  int exitCode = -1;
  std::string output;
};

GameRun Game(const std::string& args) {
  // The dummy drivers let SDL start without a screen or sound device, and leak detection is off so
  // a leak cannot change the exit code. stderr joins the pipe, which is how the usage error
  // reaches output. A shell reads args, so callers quote their paths.
  const std::string cmd =
      "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" GAME_EXECUTABLE "' " + args + " 2>&1";
  GameRun run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
  // pclose returns a wait status, from which the exit code has to be extracted. It comes after
  // reading to the end, so the game is not cut off while still writing.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A file that cannot be opened reads as empty text, so a search in it finds nothing and the check
// fails.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GameCommandBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() / UniqueName("game_backend_");
    std::filesystem::create_directories(data_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }
  // The frame limit makes the game end by itself; without it Game() would wait on the pipe.
  std::string DataArgs() const { return "--headless --frames 5 --data-dir '" + data_.string() + "'"; }
  std::filesystem::path data_;
};

TEST_F(GameCommandBackend, TheGameStartsItsOwnServerWithTheDatabaseInTheDataFolder) {
  const GameRun run = Game(DataArgs());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data_ / "backend.db"));
  EXPECT_NE(ReadFile(data_ / "game.log").find("Backend: embedded server on http://127.0.0.1:"), std::string::npos);
}

TEST_F(GameCommandBackend, TheBackendFlagPointsTheGameAtARunningServer) {
  // The database is named other.db so that a backend.db in the same folder could only come from
  // the game starting its own server.
  server::GameServer server(TestConfig(), server::Storage::Open("sqlite:" + (data_ / "other.db").string()));
  std::string error;
  // Port 0 lets the system choose a free port, so Url() is read only after the start.
  ASSERT_TRUE(server.Start("127.0.0.1", 0, error)) << error;
  const GameRun run = Game(DataArgs() + " --backend " + server.Url());
  // Stopped before the assertions, as a failed ASSERT leaves the test at once.
  server.Stop();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(data_ / "backend.db"));
  EXPECT_NE(ReadFile(data_ / "game.log").find("Backend: " + server.Url()), std::string::npos);
}

TEST_F(GameCommandBackend, ABackendThatIsNotAnHttpAddressIsAUsageError) {
  const GameRun run = Game(DataArgs() + " --backend ftp://127.0.0.1:1");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--backend needs an http:// address"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace server_test
