#pragma once
// Composite formatting of localised texts.
//
// Localised format strings are written in the composite form translators know:
// "{0}", "{1,5}", "{0,-8}", "{0:D2}", "{0:000000}", "{0:N0}", "{0:0.#}", with
// "{{" and "}}" for literal braces. {fmt} has a different syntax (and would
// treat a brace in a translation as its own), so the texts go through this
// formatter instead. Numbers are written in the invariant culture: "." as the
// decimal point and "," as the group separator. Rounding is half away from
// zero. Floating-point values follow .NET 8 (docs/localisation.md): the
// standard forms ("F2", "N0", "E3", "G5") round the exact binary value, custom
// forms ("0.00") its 15 (single: 7) significant digits, "{0}" writes the
// shortest form that reads back, and a negative value keeps its sign in the
// standard forms even when it rounds to zero ("-0.00", "-0").

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace framework {

// A broken format string or a format item without an argument.
class FormatException : public std::runtime_error {
 public:
  explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

// One argument of a composite format: a number, a flag or a text.
class FormatArg {
 public:
  using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

  template <typename T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, char>)
  FormatArg(T v) : value_(static_cast<std::int64_t>(v)), integerBits_(sizeof(T) * 8) {}  // NOLINT
  template <typename T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : value_(static_cast<std::uint64_t>(v)) {}  // NOLINT
  FormatArg(float v) : value_(v) {}                           // NOLINT
  FormatArg(double v) : value_(v) {}                          // NOLINT
  FormatArg(bool v) : value_(v) {}                            // NOLINT
  FormatArg(char v) : value_(std::string(1, v)) {}            // NOLINT
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT
  FormatArg(std::string v) : value_(std::move(v)) {}          // NOLINT
  FormatArg(std::string_view v) : value_(std::string(v)) {}   // NOLINT
  template <typename E>
    requires std::is_enum_v<E>
  FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}  // NOLINT

  const Value& Get() const { return value_; }
  // The width of the signed integer it was made from (8, 16, 32 or 64): the
  // hexadecimal form of a negative value has that many bits.
  int IntegerBits() const { return integerBits_; }

 private:
  Value value_;
  int integerBits_ = 64;
};

// Fills the format items of `format` with `args`. Throws FormatException on a
// stray brace, a malformed item, an index without an argument or a format
// specifier that does not suit the argument.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

// The same with the arguments given in place: FormatArgs("{0:D2}", 7) is "07".
template <typename... Args>
std::string FormatArgs(std::string_view format, Args&&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(std::forward<Args>(args))...};
  return FormatComposite(format, std::span<const FormatArg>(list.data(), list.size()));
}

// One value with one format specifier ("D2", "N0", "0.#", "" ...).
std::string FormatValue(const FormatArg& arg, std::string_view specifier);

// The text with every brace doubled, so that it reads literally as a format.
std::string EscapeFormatBraces(std::string_view text);

}  // namespace framework
