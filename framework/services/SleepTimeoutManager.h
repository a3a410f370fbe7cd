#pragma once
// The screen's sleep timeout with a stack of earlier values, so nested
// screens can each set one and give back the one before.

#include <cstdint>
#include <vector>

namespace framework {

class SleepTimeoutManager {
 public:
  // With pushPreviousToStack the current timeout is kept to give back.
  void SetTimeout(int32_t value, bool pushPreviousToStack);
  // Gives back the last kept value, or valueIfNoPrevExists when none is kept.
  void TrySetPreviousTimeout(int32_t valueIfNoPrevExists);
  std::size_t StackSize() const { return timeoutStack_.size(); }

 private:
  std::vector<int32_t> timeoutStack_;
};

}  // namespace framework
