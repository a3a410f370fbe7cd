#include "engine/App.h"

#include <SDL.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {
struct AppState {
  std::optional<std::filesystem::path> dataFolder;
  std::atomic<bool> quit{false};  // set from signal handlers too
  bool headless = false;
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
  Log::Engine()->error("No preference path from SDL ({}); using ./game-data", SDL_GetError());
  return std::filesystem::current_path() / "game-data";
}
}  // namespace

const std::filesystem::path& App::DataFolder() {
  auto& s = S();
  if (!s.dataFolder) {
    auto folder = DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    s.dataFolder = folder;
  }
  return *s.dataFolder;
}

void App::SetDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    throw std::runtime_error("Data folder '" + folder.string() + "' cannot be created");
  S().dataFolder = std::filesystem::absolute(folder, ec);
  if (ec) S().dataFolder = folder;
}

void App::ResetDataFolder() { S().dataFolder.reset(); }
void App::Quit() { S().quit = true; }
bool App::IsQuitRequested() { return S().quit; }
void App::ClearQuitRequest() { S().quit = false; }
bool App::IsHeadless() { return S().headless; }
void App::SetHeadless(bool headless) { S().headless = headless; }

}  // namespace engine
