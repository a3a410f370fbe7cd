#pragma once
// Whole-file replacement that never leaves a half-written file behind: the
// bytes go to a temporary file beside the target, are flushed to disk, then
// renamed over the target (and the folder is flushed so the rename sticks).
// A crash at any point leaves either the old file or the new one.
//
// The building blocks are public too, for stores that add steps of their own
// between them (the save keeps a backup before its rename).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AtomicWriteStep { Open, HalfWritten, Written, Synced, Renamed };

class AtomicFile {
 public:
  // Throws std::system_error (with the path and the system's reason) when
  // the file cannot be written; the target is then untouched.
  static void Write(const std::filesystem::path& target, std::string_view bytes);
  // Whole file, or none when it is absent or unreadable.
  static std::optional<std::string> Read(const std::filesystem::path& file);
  // Whole file, or none when it does not exist; throws std::system_error when
  // it exists but cannot be read.
  static std::optional<std::string> ReadIfExists(const std::filesystem::path& file);
  static std::filesystem::path TempPathFor(const std::filesystem::path& target);

  // Creates (or truncates) `file`, writes the bytes, flushes them to disk and
  // closes it. Throws std::system_error.
  static void WriteSynced(const std::filesystem::path& file, std::string_view bytes);
  // Flushes a folder so that renames inside it survive a crash. Throws
  // std::system_error; file systems that cannot flush folders are accepted.
  static void SyncFolder(const std::filesystem::path& folder);

  // Tests: called at each step of Write; throwing from it stands for a
  // crash at that point (nothing is cleaned up).
  static void SetStepHookForTests(std::function<void(AtomicWriteStep)> hook);
};

}  // namespace engine
