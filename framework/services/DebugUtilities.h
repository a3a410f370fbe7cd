#pragma once
// Debug text helpers: short class tags with per-object numbers, and the
// developer log file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/services/ObjectNumber.h"
#include "framework/utilities/TypeName.h"

namespace framework::DebugUtilities {

class ObjectIDGenerator {
 public:
  // Numbers objects asked for from now on from 1 again (tests).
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
  static_assert(requires(const T& t) { t.DebugNumber.Get(); }, "a tagged class holds an ObjectNumber DebugNumber");
  sb += GenerateShortClassTag<T>();
  sb += "{";
  if (obj == nullptr) sb += "null";
  else sb += std::to_string(obj->DebugNumber.Get());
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
