#pragma once
// Application-wide facts: the data folder (save file, preferences and logs
// live there) and the quit request.

#include <filesystem>

namespace engine {

class App {
 public:
  // SDL's preference path for this game unless SetDataFolder named another.
  // The folder is created on first use.
  static const std::filesystem::path& DataFolder();
  // Uses `folder` (created when missing); throws std::runtime_error when it
  // cannot be created.
  static void SetDataFolder(const std::filesystem::path& folder);
  static void ResetDataFolder();  // back to the default

  // Asks the frame loop to end after the current frame (safe in a signal
  // handler).
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();

  // True while the headless backend runs the loop.
  static bool IsHeadless();
  static void SetHeadless(bool headless);
};

}  // namespace engine
