/*
 * Draws distinct integers by rejection, discarding repeats until count values are held.
 */
#include "framework/utilities/UtilitiesCore.h"

namespace framework::Utilities {

std::vector<int> GetRandomElementsInRange(int min, int max, int count) {
  if (count <= 0) throw ArgumentOutOfRangeException("count", "Parameter count is less than 1");
  // Widened first, because max - min can overflow int.
  long long span = static_cast<long long>(max) - static_cast<long long>(min);
  if (span <= 0) throw ArgumentOutOfRangeException("max", "Parameter max is less or equal than parameter min.");
  if (span < count) throw ArgumentOutOfRangeException("count", "Parameter count is more than max elements count.");
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(count));
  // Ends only because span is at least count: min 3, max 6, count 3 must collect 3, 4 and 5.
  while (out.size() < static_cast<std::size_t>(count)) {
    int v = engine::Random::Range(min, max);
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

}  // namespace framework::Utilities
