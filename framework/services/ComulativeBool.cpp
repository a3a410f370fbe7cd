/*
 * Counts set and clear requests and prints the flag with its count.
 */
#include "framework/services/ComulativeBool.h"

#include "framework/services/DebugUtilities.h"
#include "framework/utilities/Errors.h"

namespace framework {

void ComulativeBool::SetValue(bool value) {
  if (value) {
    ++count_;
    return;
  }
  --count_;
  // The decrement stands even when this throws: a count left at -1 needs two true requests to read
  // true again.
  if (count_ < 0 && checkSync_) throw ArgumentException("ComulativeBool desync count!");
}

std::string ComulativeBool::ToString() const {
  std::string sb;
  DebugUtilities::BuildShortClassTag(this, sb);
  sb += Value() ? " True" : " False";
  sb += " (" + std::to_string(count_) + ")";
  sb += "}";
  return sb;
}

}  // namespace framework
