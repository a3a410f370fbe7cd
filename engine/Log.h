#pragma once
// Logging by category through spdlog. Every category logger writes to the
// same sinks (stderr, and the log file in the data folder once the app opens
// it); tests add a capturing sink. Warnings and errors reach the file at
// once, other lines within a second.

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
  // Opens a fresh log file; false when it cannot be created. With `keep` > 0
  // the files before it move to "<file>.1" .. "<file>.<keep>" first (the
  // oldest dropped), so earlier runs' logs survive.
  static bool OpenFile(const std::filesystem::path& file, int keep = 0);
  static void CloseFile();
  // Stops writing to stderr (tests that expect errors keep the output clean).
  static void SetConsoleEnabled(bool enabled);
  static void SetLevel(spdlog::level::level_enum level);
};

}  // namespace engine
