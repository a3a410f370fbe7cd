#pragma once
// JSON text access, and reading a top-level JSON array of records.

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"
#include "engine/JsonInteger.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class JsonUtilities {
 public:
  // The array wrapper: { "Array": <text> }.
  static constexpr std::string_view WrapArrayJsonDataFormat = "{{ \"Array\": {0} }}";

  template <typename T>
  struct ArrayWrapper {
    std::vector<T> Array;
  };

  // Member `name` of a record object into `out`; a missing or null member
  // leaves `out` as it is. `kind` names the record in the error raised when
  // `record` is no object. An integer member must hold a whole number within
  // the range of its type; anything else raises, naming the member.
  template <typename T>
  static void ReadMember(const nlohmann::json& record, const char* name, T& out, std::string_view kind) {
    if (auto it = FindMember(record, name, kind); it != record.end() && !it->is_null()) out = Get<T>(*it, name);
  }
  template <typename T>
  static void ReadMember(const nlohmann::json& record, const char* name, std::optional<T>& out,
                         std::string_view kind) {
    if (auto it = FindMember(record, name, kind); it != record.end() && !it->is_null()) out = Get<T>(*it, name);
  }

  // The same for an integer member that must also lie within [low, high].
  template <typename T>
    requires std::is_integral_v<T>
  static void ReadMember(const nlohmann::json& record, const char* name, T& out, std::string_view kind, T low,
                         T high) {
    auto it = FindMember(record, name, kind);
    if (it == record.end() || it->is_null()) return;
    auto v = engine::JsonInteger<T>(*it, low, high);
    if (!v)
      throw nlohmann::json::out_of_range::create(406, "member " + engine::JsonIntegerRefusal<T>(name, *it, low, high),
                                                 &*it);
    out = *v;
  }

  static std::optional<std::string> ReadJsonResourceContent(std::string_view path);
  // The text of path + ".json" on disk, or none.
  static std::optional<std::string> ReadJsonFileContent(std::string_view path);

  // The records of a top-level JSON array; none (and an error logged) when the
  // text is missing, malformed, not an array, or an element does not read as T.
  // The text is parsed on its own before it is wrapped, so no text can smuggle
  // in members of the wrapper.
  template <typename T>
  static std::optional<std::vector<T>> ArrayFromJson(const std::optional<std::string>& jsonData) {
    try {
      if (!jsonData) throw std::invalid_argument("no JSON text");
      auto array = nlohmann::json::parse(*jsonData);
      if (!array.is_array()) throw std::invalid_argument("the JSON text is not an array");
      nlohmann::json wrapper = {{"Array", std::move(array)}};
      ArrayWrapper<T> out;
      for (const auto& element : wrapper.at("Array")) out.Array.push_back(element.get<T>());
      return out.Array;
    } catch (const std::exception& e) {
      content::Log()->error("{}", e.what());
      return std::nullopt;
    }
  }

 private:
  template <typename T>
  static T Get(const nlohmann::json& value, const char* name) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (auto v = engine::JsonInteger<T>(value)) return *v;
      throw nlohmann::json::out_of_range::create(
          406, "member '" + std::string(name) + "' must be " + engine::JsonIntegerRange<T>() + ", not " + value.dump(),
          &value);
    } else {
      return value.get<T>();
    }
  }

  static nlohmann::json::const_iterator FindMember(const nlohmann::json& record, const char* name,
                                                    std::string_view kind) {
    if (!record.is_object())
      throw nlohmann::json::type_error::create(302, "a " + std::string(kind) + " record must be an object", &record);
    return record.find(name);
  }
};
