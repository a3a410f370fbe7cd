#pragma once
// The views that show a running time as two numbers, and the callback that
// keeps a TimerTextView in step with its TimeSpanTimer.

#include <array>
#include <string>

#include "engine/Object.h"
#include "framework/timers/Timers.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/View.h"

namespace engine {
class Text;
}

namespace framework {

class TimerTextView : public View {
 public:
  static constexpr int32_t MaxTimerDigits = TimerViewRules::MaxTimerDigits;
  static constexpr const char* TimerDigitsFormat = TimerViewRules::TimerDigitsFormat;

  // ---- designer-set
  engine::Ref<engine::Text> MinutesText;
  engine::Ref<engine::Text> SecondsText;

  void SetTimer(TimeSpan timeSpan);
  static TimerValues PrepareTimerValues(TimeSpan timeSpan) { return TimerViewRules::PrepareTimerValues(timeSpan); }
};

class TwoTimeUnitsTimerView : public View, public ITimeUnitsTimerView {
 public:
  static constexpr const char* NumericValueFormatTwoDigitPadded = TimerViewRules::NumericValueFormatTwoDigitPadded;

  // ---- designer-set
  TextView* hoursOrMinutesValue = nullptr;
  TextView* hourOrMinutesTimeUnit = nullptr;
  TextView* minutesOrSecondsValue = nullptr;
  TextView* minutesOrSecondsTimeUnit = nullptr;

  // Hours (days counted in) and minutes from one hour on, else minutes and seconds.
  void UpdateTime(TimeSpan newTime) override;
  void UpdateTimeUnits(const std::array<std::string, 2>& timeUnitsNames) override;
};

class TimeSpanTimerViewUpdater final : public ITimeSpanTimerCallback {
 public:
  TimeSpanTimerViewUpdater(TimerTextView& timerView, TimeSpanTimer& timer) : timerView_(&timerView), timer_(&timer) {}

  void OnStartTimer() override {}
  void OnChange() override { Refresh(); }
  void OnTick() override { Refresh(); }
  void OnElapsed() override {}
  void OnStopTimer() override {}

 private:
  void Refresh();
  engine::Ref<TimerTextView> timerView_;
  engine::Ref<TimeSpanTimer> timer_;
};

}  // namespace framework
