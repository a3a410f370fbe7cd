#include "save/SaveFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path, int err) {
  throw std::system_error(err, std::generic_category(), fmt::format("{} {}", what, path.string()));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Writes, flushes and closes a new file at `path`.
void WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) ThrowErrno("cannot create", path, errno);
  WriteAll(fd.get(), bytes, path);
  if (::fsync(fd.get()) != 0) ThrowErrno("cannot flush", path, errno);
  if (::close(fd.Release()) != 0) ThrowErrno("cannot close", path, errno);
}

void SyncFolder(const std::filesystem::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) ThrowErrno("cannot open folder", folder, errno);
  // Some file systems refuse to flush a folder; the rename itself still stands.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno("cannot flush folder", folder, errno);
}

bool Exists(const std::filesystem::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

std::optional<std::vector<uint8_t>> SaveFileStore::ReadFile(const std::filesystem::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno("cannot open", path, errno);
  }
  std::vector<uint8_t> out;
  uint8_t buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read", path, errno);
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

void SaveFileStore::MakeBackup() const {
  const auto main = MainPath();
  if (!Exists(main)) return;
  const auto backup = BackupPath();
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) ThrowErrno("cannot remove", backup, errno);
  if (::link(main.c_str(), backup.c_str()) == 0) return;
  // No hard links here: copy through a synced temporary file instead.
  auto bytes = ReadFile(main);
  if (!bytes) return;
  const auto temp = folder_ / (fileName_ + ".bak.tmp");
  WriteSynced(temp, *bytes);
  if (::rename(temp.c_str(), backup.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno("cannot rename", temp, err);
  }
}

void SaveFileStore::Write(std::span<const uint8_t> bytes, bool keepBackup) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const auto temp = TempPath();
  try {
    WriteSynced(temp, bytes);
    Step(WriteStep::TempWritten);
    Step(WriteStep::TempSynced);
    if (keepBackup) MakeBackup();
    Step(WriteStep::BackupMade);
    if (::rename(temp.c_str(), MainPath().c_str()) != 0) ThrowErrno("cannot rename", temp, errno);
  } catch (const std::system_error&) {
    ::unlink(temp.c_str());
    throw;
  }
  Step(WriteStep::Renamed);
  SyncFolder(folder_);
  Step(WriteStep::FolderSynced);
}

std::filesystem::path SaveFileStore::MoveAside(const std::filesystem::path& path) const {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = fmt::format("{}.unreadable-{}", path.filename().string(), stamp);
  std::filesystem::path target = path.parent_path() / base;
  for (int n = 1; Exists(target); ++n) target = path.parent_path() / fmt::format("{}-{}", base, n);
  if (::rename(path.c_str(), target.c_str()) != 0) ThrowErrno("cannot move aside", path, errno);
  SyncFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
  return target;
}
