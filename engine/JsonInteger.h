#pragma once
// Integers out of JSON documents. nlohmann's own conversion casts whatever
// number it holds (4294967307 and 11.9 both become 11 in 32 bits, and a
// value beyond the range is undefined behaviour), so every reader of an
// integer member goes through here: a whole number within the range of the
// target type, or nothing.

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <std::integral T>
  requires(!std::same_as<T, bool>)
std::optional<T> JsonInteger(const nlohmann::json& value) {
  using Limits = std::numeric_limits<T>;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    } else {
      if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
        return std::nullopt;
    }
    return static_cast<T>(v);
  }
  if (value.is_number_float()) {
    // Whole values written with a point or an exponent (12.0, 1e3) are integers too.
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::trunc(v) != v) return std::nullopt;
    // [-2^digits, 2^digits) for signed types, [0, 2^digits) for unsigned ones: exact as doubles.
    const double end = std::ldexp(1.0, Limits::digits);
    const double low = Limits::is_signed ? -end : 0.0;
    if (v < low || v >= end) return std::nullopt;
    return static_cast<T>(v);
  }
  return std::nullopt;
}

// The same, and within [low, high] too.
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::optional<T> JsonInteger(const nlohmann::json& value, T low, T high) {
  const auto v = JsonInteger<T>(value);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

// "a whole number from -2147483648 to 2147483647": what a refusal says.
template <std::integral T>
std::string JsonIntegerRange(T low = std::numeric_limits<T>::min(), T high = std::numeric_limits<T>::max()) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// "'CooldownCount' must be a whole number from 0 to 2147483647, not -1": one
// wording for every reader that refuses a member.
template <std::integral T>
std::string JsonIntegerRefusal(std::string_view name, const nlohmann::json& value,
                               T low = std::numeric_limits<T>::min(), T high = std::numeric_limits<T>::max()) {
  return "'" + std::string(name) + "' must be " + JsonIntegerRange<T>(low, high) + ", not " + value.dump();
}

}  // namespace engine
