/*
 * Draws object numbers from one atomic counter on an object's first request, and turns the call
 * stack into text.
 */
#include "framework/services/DebugUtilities.h"

#include <execinfo.h>

#include <cstdlib>

namespace framework::DebugUtilities {
namespace {
std::atomic<std::int64_t>& Next() {
  static std::atomic<std::int64_t> next{1};
  return next;
}
}  // namespace

std::int64_t ObjectNumber::Get() const {
  std::int64_t n = number_.load(std::memory_order_relaxed);
  if (n != 0) return n;
  // Numbers can have gaps: if two threads draw 5 and 6 and 5 is stored, 6 is dropped.
  const std::int64_t drawn = Next().fetch_add(1, std::memory_order_relaxed);
  // Two threads asking at once: the first number stored is the object's.
  if (number_.compare_exchange_strong(n, drawn, std::memory_order_relaxed)) return drawn;
  // The failed exchange has loaded the stored number into n.
  return n;
}

// Objects already numbered keep their numbers, so new ones can repeat them.
void ObjectIDGenerator::Reset() { Next().store(1, std::memory_order_relaxed); }

std::string CurrentStackTrace() {
  void* frames[64];
  int n = backtrace(frames, 64);
  char** symbols = backtrace_symbols(frames, n);
  std::string out;
  // Frame 0 is this function.
  for (int i = 1; i < n; ++i) {
    if (!out.empty()) out += "\n";
    out += symbols ? symbols[i] : "?";
  }
  // The array and its strings are one block, freed together.
  std::free(symbols);
  return out;
}

}  // namespace framework::DebugUtilities
