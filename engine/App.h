#pragma once
// Application-wide facts: the data folder (save file, preferences and logs
// live there) and the quit request.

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

  // True while the headless backend runs the loop.
  static bool IsHeadless();
  static void SetHeadless(bool headless);
};

}  // namespace engine
