#pragma once
// Running times on screen: a plain whole-second countdown that writes its own
// text, a countdown of a duration that reports every step to one callback,
// and the callbacks that turn those reports into two-value timer texts.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class LanguageManager;

namespace engine {
class Text;
}

namespace framework {

// A duration in 100-ns ticks, as the platform's time span.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

inline double TotalHours(TimeSpan t) { return std::chrono::duration<double, std::ratio<3600>>(t).count(); }
inline double TotalMinutes(TimeSpan t) { return std::chrono::duration<double, std::ratio<60>>(t).count(); }
inline int32_t HoursComponent(TimeSpan t) {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::hours>(t).count() % 24);
}
inline int32_t MinutesComponent(TimeSpan t) {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::minutes>(t).count() % 60);
}
inline int32_t SecondsComponent(TimeSpan t) {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(t).count() % 60);
}
inline TimeSpan Seconds(int64_t s) { return std::chrono::seconds(s); }

// Counts whole seconds of game time down to 0 and writes "mm:ss" or
// "hh:mm:ss". The full time shows from the launch on, and the time-out comes
// that many seconds later.
class CountdownTimer : public engine::Behaviour {
 public:
  static constexpr int32_t SecondsInHour = 3600;
  static constexpr int32_t SecondsInMinute = 60;
  static constexpr const char* Format = "{0:D2}:{1:D2}";
  static constexpr const char* FormatH = "{0:D2}:{1:D2}:{2:D2}";

  std::function<void()> OnTickAction;

  // The text component that shows the time (designer-set).
  void SetTimerText(engine::Text* text) { timerText_ = text; }
  engine::Text* TimerText() const { return timerText_.Get(); }

  void Init(std::function<void()> onTimeOutAction, int32_t time);
  void Launch(int32_t timeInSeconds);
  int32_t Remain() const { return remain_; }
  void Stop();
  void TryInvokeOnTickAction();
  void Tick();

  static std::string FormatTime(int32_t seconds);

 private:
  void UpdateText();

  engine::Ref<engine::Text> timerText_;
  int32_t remain_ = 0;
  std::function<void()> onTimeOutAction_;
};

class ITimeSpanTimerCallback {
 public:
  virtual ~ITimeSpanTimerCallback() = default;
  virtual void OnStartTimer() = 0;
  virtual void OnChange() = 0;
  virtual void OnTick() = 0;
  virtual void OnElapsed() = 0;
  virtual void OnStopTimer() = 0;
};

// Counts a duration down by one second per tick, in game or real time.
class TimeSpanTimer : public engine::Behaviour {
 public:
  static constexpr TimeSpan OneSecondTimeSpan = std::chrono::seconds(1);

  void InitTimer(ITimeSpanTimerCallback* callback, bool isRealTime);
  void InitTimer(TimeSpan timeSpan, ITimeSpanTimerCallback* callback, bool isRealTime);
  void Reset() { isInit_ = false; }
  void StartTimer();
  void StopTimer();
  TimeSpan Get() const { return timeSpan_; }
  bool IsElapsed() const { return timeSpan_ == TimeSpan::zero(); }
  void Set(TimeSpan value);
  void Add(TimeSpan value);

  bool IsInit() const { return isInit_; }
  bool IsTicks() const { return isTicks_; }
  bool IsRealTime() const { return isRealTime_; }

 private:
  engine::Routine TickRoutine();
  void Tick();
  void SetInternal(TimeSpan value) { timeSpan_ = value < TimeSpan::zero() ? TimeSpan::zero() : value; }

  TimeSpan timeSpan_{0};
  ITimeSpanTimerCallback* callback_ = nullptr;
  bool isRealTime_ = false;
  bool isInit_ = false;
  bool isTicks_ = false;
};

// The two numbers of a minutes-and-seconds text: hours and minutes from one
// hour on (hours not limited to 24), else minutes and seconds.
struct TimerValues {
  int32_t first = 0;
  int32_t second = 0;
  friend bool operator==(const TimerValues&, const TimerValues&) = default;
};

// What a view with two values and two unit labels offers its updater.
class ITimeUnitsTimerView {
 public:
  virtual ~ITimeUnitsTimerView() = default;
  virtual void UpdateTime(TimeSpan newTime) = 0;
  virtual void UpdateTimeUnits(const std::array<std::string, 2>& timeUnitsNames) = 0;
};

// The rules of the timer views, apart from their texts.
struct TimerViewRules {
  static constexpr int32_t MaxTimerDigits = 59;
  static constexpr const char* TimerDigitsFormat = "{0:D2}";
  static constexpr const char* NumericValueFormatTwoDigitPadded = "D2";
  // Hours and minutes from exactly one hour on; minutes and seconds below.
  static bool IsHoursMode(TimeSpan t) { return TotalHours(t) >= 1.0; }
  static TimerValues PrepareTimerValues(TimeSpan t);
  static std::string TwoDigits(int32_t value);
};

class TimeUnitsTimerUpdater final : public ITimeSpanTimerCallback {
 public:
  TimeUnitsTimerUpdater(ITimeUnitsTimerView& timerView, TimeSpanTimer& timer, LanguageManager& languageManager)
      : timer_(&timer), languageManager_(&languageManager), timerView_(&timerView) {}

  void OnStartTimer() override {}
  void OnChange() override { OnTimeChanged(); }
  void OnTick() override { OnTimeChanged(); }
  void OnElapsed() override {}
  void OnStopTimer() override {}
  void UpdateLanguage();
  bool IsInHoursMode() const { return isInHoursMode_; }

 private:
  void OnTimeChanged();
  engine::Ref<TimeSpanTimer> timer_;
  LanguageManager* languageManager_;
  ITimeUnitsTimerView* timerView_;
  bool isInHoursMode_ = false;
};

}  // namespace framework
