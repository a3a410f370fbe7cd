#pragma once
// Application-wide facts: the data folder (save file, preferences and logs
// live there), the quit request and the target frame rate.

#include <filesystem>

namespace engine {

class App {
 public:
  // SDL's preference path for this game unless SetDataFolder named another.
  // The folder is created and checked on first use; throws
  // std::runtime_error (naming the folder and the system's reason) when it
  // cannot be made or written. There is no fallback folder.
  static const std::filesystem::path& DataFolder();
  // Uses `folder` (created when missing); throws std::runtime_error with the
  // system's reason when it cannot be created or written.
  static void SetDataFolder(const std::filesystem::path& folder);
  static void ResetDataFolder();  // back to the default

  // Asks the frame loop to end after the current frame (safe in a signal
  // handler).
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();

  // Frames a second a window aims at; 0 or less: the platform's default
  // (DefaultFrameRate). Only the window's pacing reads it: the headless
  // virtual clock keeps its fixed step whatever the target.
  static constexpr int DefaultFrameRate = 60;
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // The rate the window paces to: the target, or the default when none is set.
  static int PacedFrameRate();

  // True while the headless backend runs the loop.
  static bool IsHeadless();
  static void SetHeadless(bool headless);

  // The platform's last goodbye, once nothing draws, plays or reads any
  // more (SDL_Quit).
  static void ShutDownPlatform();
};

}  // namespace engine
