#pragma once
// The save file on disk: the file itself, its backup (the previous good save)
// and the files that could not be read, moved aside under a name that says so.
//
// A write goes to a temporary file in the same folder, is flushed to disk and
// renamed over the save; the folder is flushed too. The save present before the
// write is first linked (or copied) to a temporary backup name and renamed over
// the backup. A crash at any moment leaves the old save or the new one, and a
// backup once there has been one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveFileStore {
 public:
  enum class WriteStep { TempWritten, TempSynced, BackupLinked, BackupMade, Renamed, FolderSynced };
  static constexpr int kReadAttempts = 3;

  SaveFileStore(std::filesystem::path folder, std::string fileName);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path MainPath() const { return folder_ / fileName_; }
  std::filesystem::path BackupPath() const { return folder_ / (fileName_ + ".bak"); }
  std::filesystem::path TempPath() const { return folder_ / (fileName_ + ".tmp"); }
  std::filesystem::path BackupTempPath() const { return folder_ / (fileName_ + ".bak.tmp"); }

  // Whole file, read straight into the returned buffer; none when it does not
  // exist. Throws std::system_error when it exists but cannot be read.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path);
  // ReadFile into `out`, reusing its room; false when the file does not exist.
  static bool ReadInto(const std::filesystem::path& path, std::vector<uint8_t>& out);
  // ReadInto, tried up to kReadAttempts times: an error such as running out
  // of file descriptors may pass. Throws the last std::system_error.
  bool Read(const std::filesystem::path& path, std::vector<uint8_t>& out) const;

  // Replaces the save; with keepBackup the present save becomes the backup
  // first. Throws std::system_error; the present save is then untouched.
  void Write(std::span<const uint8_t> bytes, bool keepBackup);

  // Removes the temporary files a write cut short (the game was killed while
  // it saved) leaves; the save and its backup are whole without them. Returns
  // how many were removed; one that cannot be removed is logged and left.
  int RemoveStaleTempFiles() const;

  // Renames `path` to "<name>.unreadable-<UTC time>" (a number added when
  // taken) and returns the new path. Throws std::system_error.
  std::filesystem::path MoveAside(const std::filesystem::path& path) const;

  // Tests: called after each step of Write (a forked child may end itself there).
  void SetStepHook(std::function<void(WriteStep)> hook) { stepHook_ = std::move(hook); }
  // Tests: asked before each read attempt; a non-zero errno fails that attempt.
  void SetReadFaultHook(std::function<int(const std::filesystem::path&)> hook) { readFault_ = std::move(hook); }
  // Tests: the pause between read attempts.
  void SetReadRetryPause(std::chrono::milliseconds pause) { retryPause_ = pause; }

 private:
  void Step(WriteStep step) const {
    if (stepHook_) stepHook_(step);
  }
  void MakeBackup() const;

  std::filesystem::path folder_;
  std::string fileName_;
  std::function<void(WriteStep)> stepHook_;
  std::function<int(const std::filesystem::path&)> readFault_;
  std::chrono::milliseconds retryPause_{20};
};
