#pragma once
// Logging by category through spdlog. Every category logger writes to the
// same sinks (stderr, and the log file in the data folder once the app opens
// it); tests add a capturing sink.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class Log {
 public:
  // The logger of a category ("engine", "save", "content" ...), made on
  // first use.
  static std::shared_ptr<spdlog::logger> Get(std::string_view category);
  static std::shared_ptr<spdlog::logger> Engine() { return Get("engine"); }

  static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
  static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
  // Opens (truncates) a log file; false when it cannot be created.
  static bool OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  // Stops writing to stderr (tests that expect errors keep the output clean).
  static void SetConsoleEnabled(bool enabled);
  static void SetLevel(spdlog::level::level_enum level);
};

}  // namespace engine
