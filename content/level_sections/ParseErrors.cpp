/*
 * Builds the error's printed message from part id and text, but keeps both apart from it, so
 * WithFile can rebuild the error without doubling the prefix.
 */
#include "content/level_sections/ParseErrors.h"

#include <fmt/format.h>

namespace content {

ParseZoneLevelPartException::ParseZoneLevelPartException(const std::string& text, int64_t partId, std::string section,
                                                         std::string file)
    : ContentError(std::move(file), FormatMessage(partId, text)),
      partId_(partId),
      text_(text),
      section_(std::move(section)) {}

std::string ParseZoneLevelPartException::FormatMessage(int64_t partId, std::string_view text) {
  if (partId < 0) {
    // Zero padding counts digits only, the sign goes in front.
    const uint64_t magnitude = static_cast<uint64_t>(-(partId + 1)) + 1;
    // For -5: -(-5 + 1) = 4, plus 1 is 5. Adding 1 before negating keeps the smallest int64 from
    // overflowing.
    return fmt::format("Part[-{:09}] {}", magnitude, text);
  }
  return fmt::format("Part[{:09}] {}", partId, text);
}

}  // namespace content
