#include "framework/utilities/Enum.h"

#include <charconv>
#include <fmt/format.h>

namespace framework::enum_detail {

std::optional<long long> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

void ThrowParseError(std::string_view typeName, std::string_view value) {
  throw std::invalid_argument(
      fmt::format("Requested value '{}' was not found in enum '{}'.", value, typeName));
}

}  // namespace framework::enum_detail
