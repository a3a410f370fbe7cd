/*
 * Hands out one logger per category, all writing to a single shared distributing sink. Adding or
 * removing the console, a file or a custom sink there therefore affects every logger at once,
 * including those callers already hold. An open log file comes with a flusher thread, which
 * OpenFile starts and CloseFile stops.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <string>
#include <thread>
#include <unordered_map>

namespace engine {
namespace {
struct LogState {
  // Guards the logger map and the level; the flusher has its own mutex, so waiting there does not
  // block Get.
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> file;
  std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
  spdlog::level::level_enum level = spdlog::level::info;
  bool consoleOn = true;
  // While a log file is open, a thread flushes it every second, so a run
  // that crashes or is killed keeps its log up to its last second.
  std::thread flusher;
  std::mutex flusherMutex;
  std::condition_variable flusherWake;
  bool flusherStop = false;

  LogState() {
    console->set_pattern("[%H:%M:%S.%e] [%n] [%l] %v");
    dist->add_sink(console);
  }
};
LogState& S() {
  static LogState* state = new LogState();  // outlives static destructors that log
  return *state;
}

constexpr auto kFlushInterval = std::chrono::seconds(1);

void StartFlusher(LogState& s) {
  // Lowered before the thread starts, since a flag left over from the last stop would end the new
  // thread at once.
  s.flusherStop = false;
  s.flusher = std::thread([&s] {
    // The wait yields false when a second passes without a stop, which flushes and waits again,
    // and true once the flag is raised, which ends the thread.
    std::unique_lock lock(s.flusherMutex);
    while (!s.flusherWake.wait_for(lock, kFlushInterval, [&s] { return s.flusherStop; })) s.dist->flush();
  });
}

void StopFlusher(LogState& s) {
  // No thread is running when no file was opened, so closing then is harmless.
  if (!s.flusher.joinable()) return;
  {
    // Raising the flag under the mutex keeps the thread from missing it between its check and its
    // wait. The lock must be gone before the join, because the thread needs the mutex to wake up
    // and leave.
    std::lock_guard lock(s.flusherMutex);
    s.flusherStop = true;
  }
  s.flusherWake.notify_all();
  s.flusher.join();
}
}  // namespace

std::shared_ptr<spdlog::logger> Log::Get(std::string_view category) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.loggers.find(std::string(category));
  if (it != s.loggers.end()) return it->second;
  auto logger = std::make_shared<spdlog::logger>(std::string(category), s.dist);
  // Gives a logger created after SetLevel the same level as the existing ones.
  logger->set_level(s.level);
  // Warnings and worse are flushed at once instead of waiting for the flusher.
  logger->flush_on(spdlog::level::warn);
  s.loggers.emplace(std::string(category), logger);
  return logger;
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) { S().dist->add_sink(std::move(sink)); }
void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) { S().dist->remove_sink(sink); }

bool Log::OpenFile(const std::filesystem::path& file, int keep) {
  // Comes first because the open file may be the one renamed below, and because assigning a new
  // thread over one still joinable would terminate the program.
  CloseFile();
  if (keep > 0) {
    std::error_code ec;
    auto numbered = [&](int n) { return std::filesystem::path(file.string() + "." + std::to_string(n)); };
    std::filesystem::remove(numbered(keep), ec);
    // Goes from the highest number down so that no file overwrites one not yet moved. With keep 3:
    // .3 is removed, .2 becomes .3, .1 becomes .2, and then the current file becomes .1.
    for (int n = keep - 1; n >= 1; --n)
      if (std::filesystem::exists(numbered(n), ec)) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
    if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, numbered(1), ec);
  }
  try {
    // The flag truncates, so with keep at 0 the earlier content is lost.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%n] [%l] %v");
    S().file = sink;
    S().dist->add_sink(sink);
    StartFlusher(S());
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    Engine()->error("Cannot open log file {}: {}", file.string(), e.what());
    return false;
  }
}

void Log::CloseFile() {
  auto& s = S();
  // The flusher is joined before the file's sink is detached and released.
  StopFlusher(s);
  if (s.file) {
    s.file->flush();
    s.dist->remove_sink(s.file);
    s.file.reset();
  }
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& s = S();
  // Without this check, enabling twice would add the console sink twice and print each message
  // double.
  if (enabled == s.consoleOn) return;
  s.consoleOn = enabled;
  if (enabled) s.dist->add_sink(s.console);
  else s.dist->remove_sink(s.console);
}

void Log::SetLevel(spdlog::level::level_enum level) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.level = level;
  for (auto& [name, logger] : s.loggers) logger->set_level(level);
}

}  // namespace engine
