#pragma once
// A manual wall clock installed for one test, and a capture of log lines.

#include <cstdint>

#include "TestSupport.h"

namespace fwtest {

class ScopedManualClock : public test_support::ScopedWallClock {
 public:
  explicit ScopedManualClock(std::int64_t unixSeconds = 1'700'000'000) : ScopedWallClock(unixSeconds) {}
};

using test_support::LogCapture;

}  // namespace fwtest
