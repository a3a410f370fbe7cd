#pragma once
// Small helpers the level's dialogs share.

#include <functional>

#include "engine/Routine.h"

namespace level_dialogs {

// Runs `action` after `seconds` of real (unscaled) time; at once for none.
inline engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
  if (seconds > 0) co_await engine::WaitForSecondsRealtime(seconds);
  action();
}

}  // namespace level_dialogs
