#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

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
  throw std::runtime_error(what + " '" + p.string() + "': " + std::strerror(err));
}

void WriteAll(int fd, const char* data, std::size_t size, const std::filesystem::path& p) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", p, errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
  auto p = target;
  p += ".tmp";
  return p;
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes) {
  const auto temp = TempPathFor(target);
  Step(AtomicWriteStep::Open);
  Fd file;
  file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file.fd < 0) Fail("Cannot create", temp, errno);
  try {
    const std::size_t half = bytes.size() / 2;
    WriteAll(file.fd, bytes.data(), half, temp);
    Step(AtomicWriteStep::HalfWritten);
    WriteAll(file.fd, bytes.data() + half, bytes.size() - half, temp);
    Step(AtomicWriteStep::Written);
    if (::fsync(file.fd) != 0) Fail("Cannot flush", temp, errno);
    Step(AtomicWriteStep::Synced);
    ::close(file.fd);
    file.fd = -1;
    if (::rename(temp.c_str(), target.c_str()) != 0) Fail("Cannot replace", target, errno);
  } catch (const std::runtime_error&) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw;
  }
  Step(AtomicWriteStep::Renamed);
  // Make the rename itself durable.
  auto folder = target.parent_path();
  if (folder.empty()) folder = ".";
  Fd dir;
  dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd >= 0) ::fsync(dir.fd);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

void AtomicFile::SetStepHookForTests(std::function<void(AtomicWriteStep)> hook) { Hook() = std::move(hook); }

}  // namespace engine
