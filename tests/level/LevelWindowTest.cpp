// The level as a player starts it: the game in a real X window (a virtual
// X server), the SDL window backend drawing the board and its HUD, written
// to a PNG with --screenshot.

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct CommandRun {
  int exitCode = -1;
  std::string output;
};

CommandRun Shell(const std::string& cmd) {
  CommandRun out;
  FILE* pipe = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.output.append(buf.data(), n);
  const int status = ::pclose(pipe);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace

TEST(LevelWindow, TheLevelIsDrawnInARealWindowAndWritten) {
  ASSERT_TRUE(OnPath("xvfb-run")) << "xvfb-run is missing: scripts/deps.sh installs the xvfb and xauth packages";
  test_support::TempFolder data("level_window");
  const char* shots = std::getenv("GAME_TEST_SHOTS");
  const fs::path picture = shots && *shots ? fs::path(shots) / "level_window.png" : data.Path() / "level_window.png";
  fs::create_directories(picture.parent_path());
  fs::remove(picture);
  // SDL picks the X11 driver from DISPLAY; the tests' own dummy driver is
  // taken off for the child. Leak checks stay off in it (X keeps memory).
  const std::string cmd = "xvfb-run -a -s '-screen 0 720x1280x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                          "ASAN_OPTIONS=detect_leaks=0 '" GAME_EXECUTABLE "' --scene level --frames 180 --data-dir '" +
                          data.Path().string() + "' --screenshot '" + picture.string() + "'";
  const CommandRun run = Shell(cmd);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(fs::exists(picture)) << run.output;

  SDL_Surface* image = IMG_Load(picture.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  // The window's own size: a portrait window, as the game opens it.
  EXPECT_GT(image->h, image->w);
  // Something is drawn: not one flat colour.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  const auto* px = static_cast<const uint32_t*>(rgba->pixels);
  const int stride = rgba->pitch / 4;
  int differing = 0;
  for (int y = 0; y < rgba->h; y += 16)
    for (int x = 0; x < rgba->w; x += 16) differing += px[y * stride + x] != px[0] ? 1 : 0;
  EXPECT_GT(differing, 100);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}
