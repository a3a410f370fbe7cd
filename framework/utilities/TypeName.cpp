/*
 * Demangles a run-time type's name, falling back to the raw one, then shortens it.
 */
#include "framework/utilities/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace framework::type_name_detail {

std::string DynamicShortName(const std::type_info& info) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : info.name();
  // The demangler's buffer comes from malloc; full already holds a copy, and free accepts null.
  std::free(demangled);
  return std::string(ShortName(full));
}

}  // namespace framework::type_name_detail
