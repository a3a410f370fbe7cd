#pragma once
// The application settings the platform applies: the target frame rate and
// the screen's sleep timeout. The frame loop and the device layer read them.

namespace framework {

class AppSettings {
 public:
  // Screen sleep timeouts: never sleep, or the system's own setting;
  // anything else is seconds.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);
  // Back to the start-up values (tests).
  static void Reset();
};

}  // namespace framework
