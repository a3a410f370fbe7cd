#pragma once
// The number an object goes by in debug texts (DebugUtilities.h).

#include <atomic>
#include <cstdint>

namespace framework::DebugUtilities {

// Process-wide numbering of objects: the first object asked for gets 1, each
// new one the next number, and an object asked for again gets its number
// again. The number lives in the object (its `DebugNumber` member), so that a
// new object in a freed one's place is not taken for the old one; a copy is a
// new object, and an assignment keeps the target's number.
class ObjectNumber {
 public:
  ObjectNumber() = default;
  ObjectNumber(const ObjectNumber&) noexcept {}
  ObjectNumber& operator=(const ObjectNumber&) noexcept { return *this; }
  // Not part of the owner's value: records compare equal whatever their numbers.
  friend bool operator==(const ObjectNumber&, const ObjectNumber&) { return true; }

  std::int64_t Get() const;

 private:
  mutable std::atomic<std::int64_t> number_{0};
};

}  // namespace framework::DebugUtilities
