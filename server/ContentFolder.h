#pragma once
// Cloud file bytes kept as files in a folder beside the database, written and
// read outside its transactions. SQLite lets one writer in at a time, and a
// save's bytes held that writer for a millisecond and more while every other
// player's request waited behind it; written here, many saves go in at once
// and the database keeps only which file holds which version.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class ContentFolder {
 public:
  // Made when missing. Throws StorageError when it cannot be made.
  explicit ContentFolder(std::filesystem::path folder);

  // One file being written under a temporary name; gone unless finished.
  class Writer {
   public:
    Writer(const ContentFolder& folder, const std::string& key);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void Append(const char* data, std::size_t size);
    // Put in place under its key; on the disk at the next SyncWritten.
    void Finish();

   private:
    const ContentFolder& folder_;
    std::filesystem::path part_, final_;
    int fd_ = -1;
  };

  // Flushes to the disk every file finished since the last call. The
  // database's checkpoint calls it first, so that no version made durable
  // there names bytes still only in memory; a request never waits for it.
  void SyncWritten() const;

  // A second name for the file under `from`, sharing its bytes: a later
  // write under `from` puts a new file there and leaves these. The file's
  // size; none when nothing is under `from`.
  std::optional<std::int64_t> Link(const std::string& from, const std::string& to) const;

  // The bytes under the key; none when no such file is there.
  std::optional<std::string> Read(const std::string& key) const;
  // Leaves nothing under the key; a missing file is no error.
  void Remove(const std::string& key) const noexcept;

  const std::filesystem::path& Path() const { return folder_; }

 private:
  // Keys are the server's own names (hex digits and dashes): never a path.
  std::filesystem::path PathOf(const std::string& key) const;

  std::filesystem::path folder_;
  mutable std::mutex unsyncedMutex_;
  mutable std::vector<std::filesystem::path> unsynced_;
};

}  // namespace server
