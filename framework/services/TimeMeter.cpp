/*
 * Keeps a start and an end tick per event name in two separate maps and subtracts them on request.
 */
#include "framework/services/TimeMeter.h"

#include "engine/WallClock.h"
#include "framework/utilities/Errors.h"

namespace framework {

void TimeMeter::StartEvent(const std::string& name) {
  eventNameToStartTicks_.insert_or_assign(name, engine::WallClock::UtcTicks());
}

void TimeMeter::EndEvent(const std::string& name) {
  eventNameToEndTicks_.insert_or_assign(name, engine::WallClock::UtcTicks());
}

bool TimeMeter::ContainsEvent(const std::string& name) const { return eventNameToStartTicks_.contains(name); }

TimeMeter::Ticks TimeMeter::GetEventTime(const std::string& name) const {
  // Checked first because GetStartTicks throws for a name without a start, even if an end was
  // recorded.
  if (!ContainsEvent(name)) return Ticks::zero();
  // Start 1000 and end 6000 give 5000 ticks, which is 0.5 ms.
  return Ticks(GetEndTicks(name) - GetStartTicks(name));
}

std::int64_t TimeMeter::GetStartTicks(const std::string& name) const {
  const auto* start = eventNameToStartTicks_.TryGet(name);
  if (start == nullptr) throw KeyNotFoundException("The given key '" + name + "' was not present in the dictionary.");
  return *start;
}

std::int64_t TimeMeter::GetEndTicks(const std::string& name) const {
  const auto* end = eventNameToEndTicks_.TryGet(name);
  // Without an end the clock is read anew, so a running event's time changes between calls.
  return end ? *end : engine::WallClock::UtcTicks();
}

}  // namespace framework
