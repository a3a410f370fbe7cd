#include "framework/services/DebugUtilities.h"

#include <execinfo.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace framework::DebugUtilities {
namespace {
struct IdTable {
  std::mutex mutex;
  std::unordered_map<const void*, std::int64_t> ids;
  std::int64_t next = 1;
};
IdTable& Ids() {
  static IdTable table;
  return table;
}
}  // namespace

std::int64_t ObjectIDGenerator::GetId(const void* obj) {
  auto& table = Ids();
  std::lock_guard lock(table.mutex);
  auto [it, inserted] = table.ids.try_emplace(obj, table.next);
  if (inserted) ++table.next;
  return it->second;
}

void ObjectIDGenerator::Reset() {
  auto& table = Ids();
  std::lock_guard lock(table.mutex);
  table.ids.clear();
  table.next = 1;
}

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
  std::free(symbols);
  return out;
}

}  // namespace framework::DebugUtilities
