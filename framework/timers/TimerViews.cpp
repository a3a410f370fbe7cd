/*
 * Writes a remaining time into pairs of text fields, with the split into two numbers and the
 * padding left to TimerViewRules; a field that is not set is skipped.
 */
#include "framework/timers/TimerViews.h"

#include "engine/ui/Text.h"

namespace framework {

void TimerTextView::SetTimer(TimeSpan timeSpan) {
  // At 90 minutes the pair is 1 and 30, so MinutesText shows the hours, "01", and SecondsText the
  // minutes.
  const TimerValues values = PrepareTimerValues(timeSpan);
  if (MinutesText) MinutesText->SetText(TimerViewRules::TwoDigits(values.first));
  if (SecondsText) SecondsText->SetText(TimerViewRules::TwoDigits(values.second));
}

void TwoTimeUnitsTimerView::UpdateTime(TimeSpan newTime) {
  const bool hours = TimerViewRules::IsHoursMode(newTime);
  // Whole hours, days included: 25 hours left is not "01".
  const int32_t a = hours ? static_cast<int32_t>(TotalHours(newTime)) : MinutesComponent(newTime);
  const int32_t b = hours ? MinutesComponent(newTime) : SecondsComponent(newTime);
  if (hoursOrMinutesValue) hoursOrMinutesValue->SetText(TimerViewRules::TwoDigits(a));
  if (minutesOrSecondsValue) minutesOrSecondsValue->SetText(TimerViewRules::TwoDigits(b));
}

void TwoTimeUnitsTimerView::UpdateTimeUnits(const std::array<std::string, 2>& timeUnitsNames) {
  if (hourOrMinutesTimeUnit) hourOrMinutesTimeUnit->SetText(timeUnitsNames[0]);
  if (minutesOrSecondsTimeUnit) minutesOrSecondsTimeUnit->SetText(timeUnitsNames[1]);
}

// Runs for OnChange and OnTick alike, and reads the value from the timer, as the callbacks carry
// none.
void TimeSpanTimerViewUpdater::Refresh() {
  if (timerView_ && timer_) timerView_->SetTimer(timer_->Get());
}

}  // namespace framework
