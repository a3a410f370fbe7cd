#pragma once
// Debug text helpers: short class tags with per-object numbers, and the
// developer log file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/utilities/TypeName.h"

namespace framework::DebugUtilities {

// Process-wide numbering of objects: the first object asked for gets 1, each
// new one the next number, and an object asked for again gets its number
// again. Objects are told apart by address.
class ObjectIDGenerator {
 public:
  static std::int64_t GetId(const void* obj);
  // Forgets every number (tests).
  static void Reset();
};

// The type's short name ("ComulativeBool").
template <typename T>
std::string GenerateShortClassTag() {
  return std::string(TypeNameOf<T>());
}

// Appends the short tag of T, "{" and the object's number, or "null" when
// there is no object. The caller appends the rest and the closing "}".
template <typename T>
void BuildShortClassTag(const T* obj, std::string& sb) {
  sb += GenerateShortClassTag<T>();
  sb += "{";
  if (obj == nullptr) sb += "null";
  else sb += std::to_string(ObjectIDGenerator::GetId(obj));
}

// The object's own text, or "Tag{null}" when there is none.
template <typename T>
std::string GenerateToString(const T* obj) {
  if (obj != nullptr) return ToText(*obj);
  return GenerateShortClassTag<T>() + "{null}";
}

// The developer log in the app's data folder.
std::filesystem::path LogFilePath();

// Logs the text and appends "[local time]", the text and the current stack
// trace to the developer log. Failing to write the file is the caller's error.
void LogWithFile(std::string_view logString);

// The current call stack as text, one frame a line.
std::string CurrentStackTrace();

}  // namespace framework::DebugUtilities
