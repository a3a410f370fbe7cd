#pragma once
// A flag that counts nested set and clear requests: true while more "true"
// requests than "false" ones have been made.

#include <cstdint>
#include <string>

#include "framework/services/ObjectNumber.h"

namespace framework {

class ComulativeBool {
 public:
  explicit ComulativeBool(bool checkSync) : checkSync_(checkSync) {}

  bool Value() const { return count_ > 0; }
  // true adds a request, false takes one back. With checkSync a count below 0
  // throws ArgumentException "ComulativeBool desync count!" (the count stays).
  void SetValue(bool value);
  std::int32_t Count() const { return count_; }

  framework::DebugUtilities::ObjectNumber DebugNumber{};  // its number in debug texts
  // "ComulativeBool{<id> True (2)}"
  std::string ToString() const;

 private:
  std::int32_t count_ = 0;
  bool checkSync_;
};

// An integer shared by reference between routines.
class RefInt {
 public:
  explicit RefInt(std::int32_t value = 0) : value_(value) {}
  std::int32_t Value() const { return value_; }
  void SetValue(std::int32_t value) { value_ = value; }
  std::string ToString() const { return std::to_string(value_); }

 private:
  std::int32_t value_;
};

}  // namespace framework
