/*
 * Replaces files through a synced temporary and a rename, and reads whole files back, using POSIX
 * calls. Write goes through create, write, sync, close, rename and folder sync in that order,
 * reporting each stage to an optional test hook. Failures of system calls become
 * std::system_error, and a small owning handle closes descriptors on every way out.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {
std::function<void(AtomicWriteStep)>& Hook() {
  static std::function<void(AtomicWriteStep)> hook;
  return hook;
}
void Step(AtomicWriteStep s) {
  if (Hook()) Hook()(s);
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& p, int err) {
  throw std::system_error(err, std::generic_category(), what + " '" + p.string() + "'");
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The source is left at -1, so only one of the two closes the descriptor.
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the error a deferred write may only show here.
  int Close() {
    int fd = fd_;
    // Cleared before closing, so the destructor cannot close the same number again, even when
    // close reports an error.
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

// A write may take fewer bytes than asked: if 4 of 10 are accepted, the loop goes on with the
// other 6. An interrupted call is simply repeated.
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& p) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", p, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

Fd Create(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) Fail("Cannot create", file, errno);
  return fd;
}

// Has to finish before a rename, or the new name could reach the disk ahead of its contents.
void SyncAndClose(Fd& fd, const std::filesystem::path& file) {
  if (::fsync(fd.get()) != 0) Fail("Cannot flush", file, errno);
  if (fd.Close() != 0) Fail("Cannot close", file, errno);
}
}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
  auto p = target;
  // Appended, not swapped for the extension: "a.json" gives "a.json.tmp", which stays in the
  // target's folder, as rename needs one file system.
  p += ".tmp";
  return p;
}

void AtomicFile::WriteSynced(const std::filesystem::path& file, std::string_view bytes) {
  Fd fd = Create(file);
  WriteAll(fd.get(), bytes, file);
  SyncAndClose(fd, file);
}

void AtomicFile::SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the working folder.
  const auto dir = folder.empty() ? std::filesystem::path(".") : folder;
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) Fail("Cannot open folder", dir, errno);
  // Some file systems refuse to flush a folder; the rename itself still stands.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) Fail("Cannot flush folder", dir, errno);
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes) {
  const auto temp = TempPathFor(target);
  Step(AtomicWriteStep::Open);
  Fd file = Create(temp);
  try {
    // Split only to give the hook a half-written moment: 5 bytes go out as 2, then 3.
    const std::size_t half = bytes.size() / 2;
    WriteAll(file.get(), bytes.substr(0, half), temp);
    Step(AtomicWriteStep::HalfWritten);
    WriteAll(file.get(), bytes.substr(half), temp);
    Step(AtomicWriteStep::Written);
    SyncAndClose(file, temp);
    Step(AtomicWriteStep::Synced);
    if (::rename(temp.c_str(), target.c_str()) != 0) Fail("Cannot replace", target, errno);
  } catch (const std::system_error&) {
    // A separate error code keeps a failed cleanup from replacing the error being rethrown. A hook
    // that throws another type bypasses this handler, so the temporary stays, as after a crash.
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw;
  }
  Step(AtomicWriteStep::Renamed);
  // Make the rename itself durable; the new file already stands if this fails.
  try {
    SyncFolder(target.parent_path());
  } catch (const std::system_error&) {
  }
}

std::optional<std::string> AtomicFile::ReadIfExists(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Only a missing file counts as absent; a permission error, for one, still throws.
    if (errno == ENOENT) return std::nullopt;
    Fail("Cannot open", file, errno);
  }
  std::string out;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read", file, errno);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
  try {
    return ReadIfExists(file);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

void AtomicFile::SetStepHookForTests(std::function<void(AtomicWriteStep)> hook) { Hook() = std::move(hook); }

}  // namespace engine
