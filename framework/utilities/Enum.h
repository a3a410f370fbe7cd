#pragma once
// Name metadata for the game's enumerations.
//
// Content files, backend data and saves spell enumeration members by name,
// so every enum read from text registers its members once:
//
//     enum class LevelType : int32_t { Houseless = 0, Plot = 1, House = 2, King = 3 };
//     GAME_ENUM_NAMES(LevelType, Houseless, Plot, House, King)
//
// The macro must be used at global namespace scope with the enum's fully
// qualified name. Members must be listed in ascending value order (checked at
// compile time); their numbers come from the enum itself.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/utilities/TextParse.h"

namespace framework {

template <typename E>
struct EnumMeta;  // specialised by GAME_ENUM_NAMES

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumMeta<E>::Values;
  EnumMeta<E>::NamesText;
  EnumMeta<E>::QualifiedName;
};

namespace enum_detail {

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view text) {
  std::array<std::string_view, N> out{};
  std::size_t idx = 0;
  while (idx < N) {
    auto comma = text.find(',');
    out[idx++] = TrimSpace(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

template <typename Array>
constexpr bool StrictlyAscending(const Array& values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (!(static_cast<long long>(values[i - 1]) < static_cast<long long>(values[i]))) return false;
  }
  return true;
}

constexpr std::string_view LastComponent(std::string_view qualified) {
  auto pos = qualified.rfind("::");
  return pos == std::string_view::npos ? qualified : qualified.substr(pos + 2);
}

}  // namespace enum_detail

// The enum's short type name ("TaskType" for Task::TaskType).
template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
  return enum_detail::LastComponent(EnumMeta<E>::QualifiedName);
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumMeta<E>::Values.size();
}

// Members in value order.
template <NamedEnum E>
constexpr std::span<const E> EnumValues() {
  return {EnumMeta<E>::Values.data(), EnumMeta<E>::Values.size()};
}

template <NamedEnum E>
constexpr std::span<const std::string_view> EnumNames() {
  return {EnumMeta<E>::Names.data(), EnumMeta<E>::Names.size()};
}

template <NamedEnum E>
constexpr std::optional<std::size_t> EnumIndex(E value) {
  const auto& values = EnumMeta<E>::Values;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return i;
  return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsEnumMember(E value) {
  return EnumIndex(value).has_value();
}

// Member name, or the decimal value for a number that is no member.
template <NamedEnum E>
std::string EnumToString(E value) {
  if (auto idx = EnumIndex(value)) return std::string(EnumMeta<E>::Names[*idx]);
  return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumMeta<E>::Names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return EnumMeta<E>::Values[i];
  return std::nullopt;
}

// The member whose number is `value`, if any.
template <NamedEnum E>
constexpr std::optional<E> EnumFromValue(long long value) {
  for (E e : EnumMeta<E>::Values)
    if (static_cast<long long>(e) == value) return e;
  return std::nullopt;
}

namespace enum_detail {
[[noreturn]] void ThrowParseError(std::string_view typeName, std::string_view value);
}  // namespace enum_detail

// Exact, case-sensitive member name (surrounding white space ignored), or the
// decimal value of a member. Anything else is an error.
template <NamedEnum E>
std::optional<E> TryParseEnumValue(std::string_view text) {
  auto trimmed = TrimSpace(text);
  if (trimmed.empty()) return std::nullopt;
  if (auto byName = EnumFromName<E>(trimmed)) return byName;
  if (auto number = TryParseInteger<long long>(trimmed)) return EnumFromValue<E>(*number);
  return std::nullopt;
}

// Throws std::invalid_argument naming the enum and the text.
template <NamedEnum E>
E ParseEnum(std::string_view text) {
  if (auto v = TryParseEnumValue<E>(text)) return *v;
  enum_detail::ThrowParseError(EnumTypeName<E>(), text);
}

// On failure `out` is the value 0 of E and the result is false.
template <NamedEnum E>
bool TryParseEnum(std::string_view text, E& out) {
  if (auto v = TryParseEnumValue<E>(text)) {
    out = *v;
    return true;
  }
  out = static_cast<E>(0);
  return false;
}

// Members whose name starts with `prefix`, in value order; empty for "".
template <NamedEnum E>
std::vector<E> GetEnumValuesStartsWith(std::string_view prefix) {
  std::vector<E> out;
  if (prefix.empty()) return out;
  const auto& names = EnumMeta<E>::Names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].starts_with(prefix)) out.push_back(EnumMeta<E>::Values[i]);
  return out;
}

}  // namespace framework

#define GAME_ENUM_NAMES(Type, ...)                                                          \
  template <>                                                                               \
  struct framework::EnumMeta<Type> {                                                        \
    static constexpr std::string_view QualifiedName = #Type;                                \
    static constexpr std::string_view NamesText = #__VA_ARGS__;                             \
    static constexpr auto Values = [] {                                                     \
      using enum Type;                                                                      \
      return std::array{__VA_ARGS__};                                                       \
    }();                                                                                    \
    static constexpr auto Names =                                                           \
        ::framework::enum_detail::SplitNames<Values.size()>(NamesText);                     \
    static_assert(::framework::enum_detail::StrictlyAscending(Values),                      \
                  "members of " #Type " must be listed in ascending value order");          \
  };
