#pragma once
// Short type names and the text form of values, for debug and log output.
//
// TypeNameOf<T>() is the unqualified name ("Item" for game::Item, "TaskType"
// for Task::TaskType); numbers, flags and strings use the names the save and
// log tools have always shown (Int32, Single, Boolean, String).
// ToText(value) is a value's text: enum members by name, flags as True/False,
// objects by their ToString() when they have one, else their type name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

#include "framework/utilities/Enum.h"

namespace framework {

namespace type_name_detail {

template <typename T>
constexpr std::string_view RawName() {
  std::string_view f = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  auto start = f.find(marker);
  if (start == std::string_view::npos) return f;
  start += marker.size();
  int depth = 0;
  std::size_t i = start;
  for (; i < f.size(); ++i) {
    char c = f[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && (c == ';' || c == ']')) break;
  }
  return f.substr(start, i - start);
}

// The last component of a qualified name, ignoring "::" inside template
// arguments: "a::b::Foo<c::D>" -> "Foo<c::D>".
constexpr std::string_view ShortName(std::string_view qualified) {
  int depth = 0;
  std::size_t cut = 0;
  for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && c == ':' && qualified[i + 1] == ':') cut = i + 2;
  }
  return qualified.substr(cut);
}

template <typename T>
struct Unwrap {
  using type = T;
};
template <typename T>
struct Unwrap<T*> : Unwrap<std::remove_cv_t<T>> {};
template <typename T>
struct Unwrap<std::shared_ptr<T>> : Unwrap<std::remove_cv_t<T>> {};
template <typename T>
struct Unwrap<std::unique_ptr<T>> : Unwrap<std::remove_cv_t<T>> {};

// Demangled, shortened name of a run-time type.
std::string DynamicShortName(const std::type_info& info);

}  // namespace type_name_detail

// Unqualified static type name; pointers and shared pointers name their target.
template <typename T>
constexpr std::string_view TypeNameOf() {
  using U = typename type_name_detail::Unwrap<std::remove_cvref_t<T>>::type;
  if constexpr (std::is_same_v<U, bool>) return "Boolean";
  else if constexpr (std::is_same_v<U, std::int8_t>) return "SByte";
  else if constexpr (std::is_same_v<U, std::uint8_t>) return "Byte";
  else if constexpr (std::is_same_v<U, std::int16_t>) return "Int16";
  else if constexpr (std::is_same_v<U, std::uint16_t>) return "UInt16";
  else if constexpr (std::is_same_v<U, std::int32_t>) return "Int32";
  else if constexpr (std::is_same_v<U, std::uint32_t>) return "UInt32";
  else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>) return "Int64";
  else if constexpr (std::is_same_v<U, std::uint64_t> || std::is_same_v<U, unsigned long long>) return "UInt64";
  else if constexpr (std::is_same_v<U, float>) return "Single";
  else if constexpr (std::is_same_v<U, double>) return "Double";
  else if constexpr (std::is_same_v<U, char>) return "Char";
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                     std::is_same_v<U, const char*>)
    return "String";
  else if constexpr (NamedEnum<U>) return EnumTypeName<U>();
  else return type_name_detail::ShortName(type_name_detail::RawName<U>());
}

// The type name of a value: its run-time class for polymorphic objects.
template <typename T>
std::string TypeNameOfValue(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<U>) {
    if (value == nullptr) return std::string(TypeNameOf<U>());
    return TypeNameOfValue(*value);
  } else if constexpr (requires { value.get(); typename U::element_type; }) {
    if (!value) return std::string(TypeNameOf<U>());
    return TypeNameOfValue(*value);
  } else if constexpr (std::is_polymorphic_v<U>) {
    return type_name_detail::DynamicShortName(typeid(value));
  } else {
    return std::string(TypeNameOf<U>());
  }
}

template <typename T>
std::string ToText(const T& value);

namespace type_name_detail {
template <typename T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace type_name_detail

template <typename T>
std::string ToText(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<U, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<U, std::string_view>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    return value ? std::string(value) : std::string("null");
  } else if constexpr (std::is_enum_v<U>) {
    if constexpr (NamedEnum<U>) return EnumToString(value);
    else return std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_arithmetic_v<U>) {
    return fmt::format("{}", value);
  } else if constexpr (std::is_pointer_v<U>) {
    if (value == nullptr) return "null";
    return ToText(*value);
  } else if constexpr (requires { value.get(); typename U::element_type; }) {
    if (!value) return "null";
    return ToText(*value);
  } else if constexpr (type_name_detail::HasToString<U>) {
    return std::string(value.ToString());
  } else if constexpr (fmt::is_formattable<U>::value) {
    return fmt::format("{}", value);
  } else {
    return TypeNameOfValue(value);
  }
}

}  // namespace framework
