/*
 * Builds the exception ParseEnum throws when text matches neither a member's name nor its number.
 */
#include "framework/utilities/Enum.h"

#include <fmt/format.h>

namespace framework::enum_detail {

void ThrowParseError(std::string_view typeName, std::string_view value) {
  throw std::invalid_argument(
      fmt::format("Requested value '{}' was not found in enum '{}'.", value, typeName));
}

}  // namespace framework::enum_detail
