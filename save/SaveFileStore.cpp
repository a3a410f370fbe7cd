#include "save/SaveFileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/AtomicFile.h"

namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path, int err) {
  throw std::system_error(err, std::generic_category(), fmt::format("{} {}", what, path.string()));
}

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool Exists(const std::filesystem::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

std::optional<std::vector<uint8_t>> SaveFileStore::ReadFile(const std::filesystem::path& path) {
  auto text = engine::AtomicFile::ReadIfExists(path);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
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
  engine::AtomicFile::WriteSynced(temp, AsText(*bytes));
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
    engine::AtomicFile::WriteSynced(temp, AsText(bytes));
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
  engine::AtomicFile::SyncFolder(folder_);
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
  engine::AtomicFile::SyncFolder(path.parent_path());
  return target;
}
