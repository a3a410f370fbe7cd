#pragma once
// Helpers every test executable shares (header only: tests/support/ builds
// no executable of its own).

#include <unistd.h>

#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace test_support {

// A readable, stable name for a parameterised case: its index, then the
// text's letters and digits, each other run of characters as one '_'
// (ctest and --gtest_filter read these names).
inline std::string CaseName(std::size_t index, std::string_view text) {
  std::string out = std::to_string(index) + '_';
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    else if (c == '-') out += "minus";
    else if (out.back() != '_') out += '_';
  }
  if (out.back() == '_') out.pop_back();
  return out;
}

// Replaces the wall-clock source for the test's lifetime.
class ScopedWallClock {
 public:
  explicit ScopedWallClock(std::int64_t unixSeconds, std::int64_t offsetSeconds = 0)
      : clock_(std::make_shared<engine::ManualWallClock>(unixSeconds, offsetSeconds)) {
    engine::WallClock::SetSource(clock_);
  }
  ~ScopedWallClock() { engine::WallClock::SetSource(nullptr); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;
  engine::ManualWallClock& operator*() { return *clock_; }
  engine::ManualWallClock* operator->() { return clock_.get(); }

 private:
  std::shared_ptr<engine::ManualWallClock> clock_;
};

// Collects every log line of every category and keeps stderr quiet.
class LogCapture {
 public:
  explicit LogCapture(const std::string& pattern = "%v")
      : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_)) {
    sink_->set_pattern(pattern);
    engine::Log::AddSink(sink_);
    engine::Log::SetConsoleEnabled(false);
  }
  ~LogCapture() {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return stream_.str(); }
  bool Contains(const std::string& s) const { return Text().find(s) != std::string::npos; }
  void Clear() {
    stream_.str({});
    stream_.clear();
  }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "game_test") {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // File names in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
