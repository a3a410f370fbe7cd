#include "framework/services/AppSettings.h"

#include <atomic>

namespace framework {
namespace {
std::atomic<int> targetFrameRate{-1};  // the platform's default
std::atomic<int> sleepTimeout{AppSettings::SystemSetting};
}  // namespace

int AppSettings::TargetFrameRate() { return targetFrameRate.load(); }
void AppSettings::SetTargetFrameRate(int framesPerSecond) { targetFrameRate.store(framesPerSecond); }
int AppSettings::SleepTimeout() { return sleepTimeout.load(); }
void AppSettings::SetSleepTimeout(int timeout) { sleepTimeout.store(timeout); }

void AppSettings::Reset() {
  targetFrameRate.store(-1);
  sleepTimeout.store(SystemSetting);
}

}  // namespace framework
