/*
 * Keeps the process-wide settings in one lazily built state object that the static methods of App
 * read and write. A data folder is accepted only after a trial write into it, whether it comes
 * from SDL or from the caller. The quit flag and target frame rate are atomics; the folder and
 * headless flag are plain fields.
 */
#include "engine/App.h"

#include <SDL.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {
struct AppState {
  std::optional<std::filesystem::path> dataFolder;
  std::atomic<bool> quit{false};  // set from signal handlers too
  bool headless = false;
  std::atomic<int> targetFrameRate{-1};
};
AppState& S() {
  static AppState state;
  return state;
}

std::filesystem::path DefaultDataFolder() {
  if (char* pref = SDL_GetPrefPath("PuzzleGame", "game")) {
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
  }
  // No fallback into the working folder (that may be the checkout).
  throw std::runtime_error(std::string("the per-user data folder cannot be made (") + SDL_GetError() +
                           "); set HOME or name a folder with --data-dir");
}

// Made when missing, then proved writable by writing a file into it.
void CheckUsable(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("data folder '" + folder.string() + "' cannot be created: " + ec.message());
  if (!std::filesystem::is_directory(folder, ec))
    throw std::runtime_error("data folder '" + folder.string() + "' is not a folder");
  // The process id in the name keeps two running copies from removing each other's probe.
  const auto probe = folder / (".write-test-" + std::to_string(::getpid()));
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    const int err = errno;
    if (!out || !(out << 'x') || !out.flush())
      throw std::runtime_error("data folder '" + folder.string() + "' cannot be written: " + std::strerror(err));
  }
  // The stream is closed by now; a failed removal is ignored, as writing has already been proved.
  std::filesystem::remove(probe, ec);
}
}  // namespace

const std::filesystem::path& App::DataFolder() {
  auto& s = S();
  if (!s.dataFolder) {
    auto folder = DefaultDataFolder();
    CheckUsable(folder);
    // Stored only after the check, so a throw leaves it unset and the next call tries again. The
    // returned reference points into this state and does not outlive ResetDataFolder.
    s.dataFolder = folder;
  }
  return *s.dataFolder;
}

void App::SetDataFolder(const std::filesystem::path& folder) {
  CheckUsable(folder);
  std::error_code ec;
  // Made absolute so that a later change of working folder does not move it; if that fails, the
  // path is kept as given.
  S().dataFolder = std::filesystem::absolute(folder, ec);
  if (ec) S().dataFolder = folder;
}

void App::ResetDataFolder() { S().dataFolder.reset(); }
void App::Quit() { S().quit = true; }
bool App::IsQuitRequested() { return S().quit; }
void App::ClearQuitRequest() { S().quit = false; }
bool App::IsHeadless() { return S().headless; }
void App::SetHeadless(bool headless) { S().headless = headless; }
int App::TargetFrameRate() { return S().targetFrameRate.load(); }
void App::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate.store(framesPerSecond); }
int App::PacedFrameRate() {
  const int target = TargetFrameRate();
  // The initial -1 gives 60, while a target of 30 gives 30.
  return target > 0 ? target : DefaultFrameRate;
}

void App::ShutDownPlatform() { SDL_Quit(); }

}  // namespace engine
