/*
 * Applies sleep timeouts through AppSettings and keeps replaced values on a last-in, first-out
 * stack.
 */
#include "framework/services/SleepTimeoutManager.h"

#include "framework/services/AppSettings.h"

namespace framework {

void SleepTimeoutManager::SetTimeout(int32_t value, bool pushPreviousToStack) {
  // Must read before the set below: with 30 active, SetTimeout(60, true) keeps 30 to give back.
  if (pushPreviousToStack) timeoutStack_.push_back(AppSettings::SleepTimeout());
  AppSettings::SetSleepTimeout(value);
}

void SleepTimeoutManager::TrySetPreviousTimeout(int32_t valueIfNoPrevExists) {
  if (timeoutStack_.empty()) {
    AppSettings::SetSleepTimeout(valueIfNoPrevExists);
    return;
  }
  AppSettings::SetSleepTimeout(timeoutStack_.back());
  timeoutStack_.pop_back();
}

}  // namespace framework
