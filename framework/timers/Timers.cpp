/*
 * Runs two kinds of countdown and turns a remaining time into two-value texts. CountdownTimer
 * repeats Tick once a second and writes its own text. TimeSpanTimer waits in a routine and changes
 * its value through Set, which reports to the one callback; TimeUnitsTimerUpdater, as such a
 * callback, reads the value back and passes it to its view. InitTimer has to come before
 * StartTimer and StopTimer, which do nothing until then.
 */
#include "framework/timers/Timers.h"

#include "content/localisation/LanguageManager.h"
#include "engine/ui/Text.h"
#include "framework/text/CompositeFormat.h"

namespace framework {

// ---- CountdownTimer

void CountdownTimer::Init(std::function<void()> onTimeOutAction, int32_t time) {
  onTimeOutAction_ = std::move(onTimeOutAction);
  // A time of 0 or less only stores the action; Launch with such a time would call it at once.
  if (time > 0) Launch(time);
}

void CountdownTimer::Launch(int32_t timeInSeconds) {
  remain_ = timeInSeconds;
  if (remain_ > 0) {
    // The full time shows at once; each tick a second later takes one off,
    // so the time-out comes after the full time.
    UpdateText();
    // Drops the repeat of an earlier launch, so that a relaunch does not take off two seconds per
    // second.
    CancelInvoke("Tick");
    InvokeRepeating("Tick", [this] { Tick(); }, 1.0f, 1.0f);
    return;
  }
  if (onTimeOutAction_) onTimeOutAction_();
}

void CountdownTimer::Stop() { CancelInvoke("Tick"); }

void CountdownTimer::TryInvokeOnTickAction() {
  if (OnTickAction) OnTickAction();
}

void CountdownTimer::Tick() {
  remain_ -= 1;
  UpdateText();
  TryInvokeOnTickAction();
  if (remain_ == 0) {
    if (onTimeOutAction_) onTimeOutAction_();
    Stop();
  }
}

std::string CountdownTimer::FormatTime(int32_t r) {
  if (r >= SecondsInHour) {
    // 3725 gives 1 hour and a rest of 125, so "01:02:05".
    const int32_t rest = r % SecondsInHour;
    return FormatArgs(FormatH, r / SecondsInHour, rest / SecondsInMinute, rest % SecondsInMinute);
  }
  return FormatArgs(Format, r / SecondsInMinute, r % SecondsInMinute);
}

void CountdownTimer::UpdateText() {
  if (timerText_) timerText_->SetText(FormatTime(remain_));
}

// ---- TimeSpanTimer

void TimeSpanTimer::InitTimer(ITimeSpanTimerCallback* callback, bool isRealTime) {
  InitTimer(TimeSpan::zero(), callback, isRealTime);
}

void TimeSpanTimer::InitTimer(TimeSpan timeSpan, ITimeSpanTimerCallback* callback, bool isRealTime) {
  SetInternal(timeSpan);
  callback_ = callback;
  isRealTime_ = isRealTime;
  isInit_ = true;
}

void TimeSpanTimer::StartTimer() {
  if (!isInit_ || isTicks_ || !IsActiveAndEnabled()) return;
  // Set before the routine starts, because its loop runs only while this flag is true.
  isTicks_ = true;
  StartRoutine(TickRoutine());
  if (callback_) callback_->OnStartTimer();
}

void TimeSpanTimer::StopTimer() {
  if (!isInit_) return;
  isTicks_ = false;
  StopAllRoutines();
  if (callback_) callback_->OnStopTimer();
}

void TimeSpanTimer::Set(TimeSpan value) {
  if (value == timeSpan_) return;
  // A running timer is stopped and started around the change, so the callback hears OnStopTimer,
  // OnStartTimer and then OnChange.
  if (isTicks_) {
    StopTimer();
    SetInternal(value);
    StartTimer();
  } else {
    SetInternal(value);
  }
  if (callback_) callback_->OnChange();
}

void TimeSpanTimer::Add(TimeSpan value) {
  if (value == TimeSpan::zero()) return;
  Set(timeSpan_ + value);
}

engine::Routine TimeSpanTimer::TickRoutine() {
  while (isTicks_) {
    co_await engine::WaitForTime(1.0f, isRealTime_);
    Tick();
  }
}

void TimeSpanTimer::Tick() {
  // Zero is reported one tick after it is reached: from 2 seconds, two ticks leave 1 and 0, and
  // the third calls OnElapsed.
  if (IsElapsed()) {
    if (callback_) callback_->OnElapsed();
    StopTimer();
    return;
  }
  Add(-OneSecondTimeSpan);
  if (callback_) callback_->OnTick();
}

// ---- timer views

TimerValues TimerViewRules::PrepareTimerValues(TimeSpan t) {
  // From exactly one hour on: hours (all of them, days included) and minutes.
  if (IsHoursMode(t)) return {static_cast<int32_t>(TotalHours(t)), MinutesComponent(t)};
  return {static_cast<int32_t>(TotalMinutes(t)), SecondsComponent(t)};
}

std::string TimerViewRules::TwoDigits(int32_t value) { return FormatArgs(TimerDigitsFormat, value); }

void TimeUnitsTimerUpdater::OnTimeChanged() {
  if (!timer_) return;
  const TimeSpan t = timer_->Get();
  timerView_->UpdateTime(t);
  const bool hours = TimerViewRules::IsHoursMode(t);
  // The flag starts as false, so a first time below one hour brings no labels; those need a direct
  // UpdateLanguage call.
  if (hours != isInHoursMode_) {
    isInHoursMode_ = hours;
    UpdateLanguage();
  }
}

void TimeUnitsTimerUpdater::UpdateLanguage() {
  using TP = LanguageManager::TextPlace;
  std::array<std::string, 2> names;
  if (isInHoursMode_) {
    names = {languageManager_->GetText(TP::HOURS_SHORT, true), languageManager_->GetText(TP::MINUTES_SHORT, true)};
  } else {
    names = {languageManager_->GetText(TP::MINUTES_SHORT, true), languageManager_->GetText(TP::SECONDS_SHORT, true)};
  }
  timerView_->UpdateTimeUnits(names);
}

}  // namespace framework
