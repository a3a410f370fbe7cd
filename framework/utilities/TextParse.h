#pragma once
// Plain number parsing shared by every reader of text (content, saves'
// settings, localisation): no locale, no partial matches.

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace framework {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign; white space around it is allowed.
// None when anything else is in the text or the value does not fit T.
template <std::integral T>
std::optional<T> TryParseInteger(std::string_view text) {
  text = TrimSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace framework
