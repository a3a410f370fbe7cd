#include "framework/services/AppSettings.h"

#include <atomic>

#include "engine/App.h"

namespace framework {
namespace {
std::atomic<int> sleepTimeout{AppSettings::SystemSetting};
}  // namespace

// The engine holds it: the window's frame pacing reads it there.
int AppSettings::TargetFrameRate() { return engine::App::TargetFrameRate(); }
void AppSettings::SetTargetFrameRate(int framesPerSecond) { engine::App::SetTargetFrameRate(framesPerSecond); }
int AppSettings::SleepTimeout() { return sleepTimeout.load(); }
void AppSettings::SetSleepTimeout(int timeout) { sleepTimeout.store(timeout); }

void AppSettings::Reset() {
  engine::App::SetTargetFrameRate(-1);  // the platform's default
  sleepTimeout.store(SystemSetting);
}

}  // namespace framework
