/*
 * Carries out whole-file reads, replacements and renames with POSIX calls and reports failures as
 * std::system_error. Reading tells an absent file from one that cannot be read, so that a caller
 * can start anew in the first case and hold back in the second. Write goes through fixed temporary
 * names in a fixed order, which means that one store folder serves one write at a time.
 * RemoveStaleTempFiles deletes those same names and must therefore not run while a write is under
 * way.
 */
#include "save/SaveFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

auto SaveLog() { return engine::Log::Get("save"); }

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path, int err) {
  throw std::system_error(err, std::generic_category(), fmt::format("{} {}", what, path.string()));
}

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as a name
// that is taken.
bool Exists(const std::filesystem::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

// When the file is absent the buffer keeps its old contents, so the return value must be checked
// before the bytes are used.
bool SaveFileStore::ReadInto(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    ThrowErrno("cannot open", path, errno);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st{};
  if (::fstat(fd, &st) != 0) ThrowErrno("cannot read", path, errno);
  // Opening a directory for reading succeeds, so it has to be refused here by its type.
  if (S_ISDIR(st.st_mode)) ThrowErrno("cannot read", path, EISDIR);
  // Sized from the file, one spare byte to see the end in the same read.
  out.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  std::size_t used = 0;
  for (;;) {
    // Reached when the file grew after fstat or reported no size. A file of 100 bytes gets a
    // buffer of 101: the first read brings 100, the next finds the end with one byte of room left.
    if (used == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read", path, errno);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  out.resize(used);
  return true;
}

std::optional<std::vector<uint8_t>> SaveFileStore::ReadFile(const std::filesystem::path& path) {
  std::vector<uint8_t> out;
  if (!ReadInto(path, out)) return std::nullopt;
  return out;
}

// An absent file is an answer, not an error, and returns false without another try. With a pause
// of 20 ms the three attempts are spaced by 20 and then 40 ms.
bool SaveFileStore::Read(const std::filesystem::path& path, std::vector<uint8_t>& out) const {
  for (int attempt = 1;; ++attempt) {
    try {
      if (readFault_) {
        if (int err = readFault_(path)) ThrowErrno("cannot read", path, err);
      }
      return ReadInto(path, out);
    } catch (const std::system_error&) {
      if (attempt >= kReadAttempts) throw;
    }
    std::this_thread::sleep_for(retryPause_ * attempt);
  }
}

void SaveFileStore::MakeBackup() const {
  const auto main = MainPath();
  if (!Exists(main)) return;
  // The new backup is made under a temporary name and renamed over the old
  // one, so a backup exists at every moment.
  const auto temp = BackupTempPath();
  // link fails when its target name exists, so a leftover from an earlier write has to go first;
  // its absence is the normal case.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) ThrowErrno("cannot remove", temp, errno);
  if (::link(main.c_str(), temp.c_str()) != 0) {
    // No hard links here: a synced copy instead.
    auto bytes = ReadFile(main);
    if (!bytes) return;
    engine::AtomicFile::WriteSynced(temp, AsText(*bytes));
  }
  Step(WriteStep::BackupLinked);
  if (::rename(temp.c_str(), BackupPath().c_str()) != 0) {
    // The unlink that follows may change errno, so the cause of the failed rename is kept first.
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
    engine::AtomicFile::WriteSynced(temp, AsText(bytes));
    Step(WriteStep::TempWritten);
    Step(WriteStep::TempSynced);
    // The backup has to be made before the rename below, because after it the main name already
    // holds the new bytes.
    if (keepBackup) MakeBackup();
    Step(WriteStep::BackupMade);
    if (::rename(temp.c_str(), MainPath().c_str()) != 0) ThrowErrno("cannot rename", temp, errno);
  } catch (const std::system_error&) {
    ::unlink(temp.c_str());
    throw;
  }
  Step(WriteStep::Renamed);
  engine::AtomicFile::SyncFolder(folder_);
  Step(WriteStep::FolderSynced);
}

int SaveFileStore::RemoveStaleTempFiles() const {
  int removed = 0;
  for (const auto& temp : {TempPath(), BackupTempPath()}) {
    struct stat st{};
    // Something other than a regular file under one of these names was not left by Write and
    // stays.
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(temp.c_str()) == 0) {
      ++removed;
      SaveLog()->info("SaveFileStore: removed {} left by a write that was cut short", temp.filename().string());
    } else {
      SaveLog()->warn("SaveFileStore: cannot remove {}: {}", temp.filename().string(), std::strerror(errno));
    }
  }
  return removed;
}

std::filesystem::path SaveFileStore::MoveAside(const std::filesystem::path& path) const {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = fmt::format("{}.unreadable-{}", path.filename().string(), stamp);
  std::filesystem::path target = path.parent_path() / base;
  // rename would silently replace an existing target, so a free name is searched for. The stamp
  // counts whole seconds: a second file of the same name moved in that second ends in -1, a third
  // in -2.
  for (int n = 1; Exists(target); ++n) target = path.parent_path() / fmt::format("{}-{}", base, n);
  if (::rename(path.c_str(), target.c_str()) != 0) ThrowErrno("cannot move aside", path, errno);
  engine::AtomicFile::SyncFolder(path.parent_path());
  return target;
}
