/*
 * Keeps the bytes of each cloud file in one plain file named by its key. A Writer fills a part
 * file of its own, and Finish renames it over the key, so a reader finds the old file or the whole
 * new one. Finish and Link only note the new path in a list guarded by a mutex. SyncWritten takes
 * that list and flushes the files, then the folder, so a file can be read before it is sure to be
 * on the disk.
 */
#include "server/ContentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "server/Storage.h"

namespace server {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw StorageError(what + " '" + path.string() + "': " + std::strerror(error));
}

}  // namespace

ContentFolder::ContentFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_))
    throw StorageError("cannot make the folder of the cloud files '" + folder_.string() + "'" +
                       (ec ? ": " + ec.message() : ""));
}

std::filesystem::path ContentFolder::PathOf(const std::string& key) const {
  // With only hex digits and dashes allowed, no slash or dot can lead out of the folder, and no
  // key can equal the name of a part file, which holds a dot.
  const bool plain = !key.empty() && key.size() <= 200 &&
                     key.find_first_not_of("0123456789abcdef-") == std::string::npos;
  if (!plain) throw StorageError("not a cloud file key: '" + key.substr(0, 64) + "'");
  return folder_ / key;
}

ContentFolder::Writer::Writer(const ContentFolder& folder, const std::string& key)
    : folder_(folder), final_(folder.PathOf(key)) {
  // Several tries may write under one key at once: each has a part of its own.
  static std::atomic<std::uint64_t> parts{0};
  part_ = final_;
  part_ += ".part" + std::to_string(++parts);
  fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd_ < 0) Fail("cannot write", part_, errno);
}

ContentFolder::Writer::~Writer() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(part_.c_str());
  }
}

void ContentFolder::Writer::Append(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    // A signal came before any byte was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write", part_, n < 0 ? errno : EIO);
    // A write may take less than it was given: after 60 of 100 bytes the next round offers the
    // other 40.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void ContentFolder::Writer::Finish() {
  const int fd = fd_;
  // Cleared before the close, so that the destructor neither closes the descriptor a second time
  // nor unlinks the part file.
  fd_ = -1;
  if (::close(fd) != 0) {
    ::unlink(part_.c_str());
    Fail("cannot write", part_, errno);
  }
  if (::rename(part_.c_str(), final_.c_str()) != 0) {
    // Kept now, because the unlink may overwrite errno.
    const int error = errno;
    ::unlink(part_.c_str());
    Fail("cannot put in place", final_, error);
  }
  std::lock_guard lock(folder_.unsyncedMutex_);
  folder_.unsynced_.push_back(final_);
}

void ContentFolder::SyncWritten() const {
  std::vector<std::filesystem::path> written;
  {
    std::lock_guard lock(unsyncedMutex_);
    // Swapped out under the lock, so that the slow flushing below runs without it.
    written.swap(unsynced_);
  }
  if (written.empty()) return;
  for (const auto& path : written) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;  // replaced or removed meanwhile
    ::fdatasync(fd);
    ::close(fd);
  }
  // The new names too.
  if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::optional<std::int64_t> ContentFolder::Link(const std::string& from, const std::string& to) const {
  const auto source = PathOf(from), target = PathOf(to);
  // A hard link does not replace an existing name: a `to` already in use ends in a StorageError.
  if (::link(source.c_str(), target.c_str()) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot link", target, errno);
  }
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) Fail("cannot read", target, errno);
  {
    std::lock_guard lock(unsyncedMutex_);
    unsynced_.push_back(target);
  }
  return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::string> ContentFolder::Read(const std::string& key) const {
  const auto path = PathOf(key);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot read", path, errno);
  }
  std::string out;
  struct stat info {};
  // The size only spares reallocations; the loop reads to the end of the file whatever it says.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      Fail("cannot read", path, error);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

void ContentFolder::Remove(const std::string& key) const noexcept {
  try {
    ::unlink(PathOf(key).c_str());
  } catch (...) {
    // Not a key of ours: there is nothing of ours to remove.
  }
}

}  // namespace server
