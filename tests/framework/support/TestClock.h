/*
 * Scope guards that swap global engine state for the length of a test: one feeds the wall clock
 * from a source the test holds, the other collects log lines in memory while the console is
 * silent.
 */
#pragma once
// A manual wall clock installed for one test, and a capture of log lines.

#include <spdlog/sinks/ringbuffer_sink.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace fwtest {

class ScopedManualClock {
 public:
  explicit ScopedManualClock(std::int64_t unixSeconds = 1'700'000'000)
      : clock_(std::make_shared<engine::ManualWallClock>(unixSeconds)) {
    engine::WallClock::SetSource(clock_);
  }
  // Clears the source and does not bring back an earlier one, so two of these must not be nested.
  ~ScopedManualClock() { engine::WallClock::SetSource(nullptr); }
  engine::ManualWallClock& operator*() { return *clock_; }
  engine::ManualWallClock* operator->() { return clock_.get(); }

 private:
  std::shared_ptr<engine::ManualWallClock> clock_;
};

class LogCapture {
 public:
  // The ring holds the last 256 lines; older ones drop out, and Contains no longer finds them.
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    engine::Log::AddSink(sink_);
    engine::Log::SetConsoleEnabled(false);
  }
  ~LogCapture() {
    engine::Log::RemoveSink(sink_);
    engine::Log::SetConsoleEnabled(true);
  }
  std::vector<std::string> Lines() const { return sink_->last_formatted(); }
  bool Contains(const std::string& text) const {
    for (const auto& l : Lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace fwtest
