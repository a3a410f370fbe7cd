#pragma once
// A stopwatch for named events, on the wall clock (100-ns ticks of UTC).

#include <chrono>
#include <cstdint>
#include <string>

#include "framework/collections/OrderedMap.h"

namespace framework {

class TimeMeter {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  // Starts (or restarts) the event now.
  void StartEvent(const std::string& name);
  void EndEvent(const std::string& name);
  bool ContainsEvent(const std::string& name) const;
  // End - start; zero for an event never started; up to now while not ended.
  Ticks GetEventTime(const std::string& name) const;
  // Throws KeyNotFoundException for an event never started.
  std::int64_t GetStartTicks(const std::string& name) const;
  // The end, or now while the event has no end.
  std::int64_t GetEndTicks(const std::string& name) const;

 private:
  OrderedMap<std::string, std::int64_t> eventNameToStartTicks_;
  OrderedMap<std::string, std::int64_t> eventNameToEndTicks_;
};

}  // namespace framework
