/*
 * Checks and reads JSON members for the motion file parsers, and caches the parsed results by
 * path. A parser calls Reader::Document first, then Items, String, Number and Bool on what it
 * returns, passing along the location so far (`at`) so that Fail can name the exact key. Problems
 * surface as AnimationFormatError, the one exception type that LoadCached turns into a log line
 * and a null result.
 */
#pragma once
// Reading our clip and controller files: every error names the file and the
// key ("Animations/hit: curves[2].keys[1]: must be [time, value] ...").

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/motion/AnimationClip.h"

namespace engine::animjson {

// Keeps its own copy of the file name, so the view passed in may end before the reader does.
class Reader {
 public:
  using Json = nlohmann::json;
  explicit Reader(std::string_view file) : file_(file) {}

  Json Document(std::string_view text) const {
    // Parsing with exceptions off turns bad syntax into a discarded value, reported below as
    // AnimationFormatError; the library's own exception would pass through LoadCached's catch.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw AnimationFormatError(file_ + ": not valid JSON");
    if (!doc.is_object()) throw AnimationFormatError(file_ + ": the top level must be an object");
    return doc;
  }

  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw AnimationFormatError(file_ + ": " + key + ": " + what);
  }

  // Giving a fallback is what makes the member optional. It covers a missing or null member only;
  // a value of the wrong type still fails.
  std::string String(const Json& o, const char* key, const std::string& at,
                     std::optional<std::string> fallback = std::nullopt) const {
    const Json* v = Member(o, key, at, fallback.has_value());
    // Member returns null only for optional members, so the fallback is present here.
    if (!v) return *fallback;
    if (!v->is_string()) Fail(Key(key, at), "must be a string");
    return v->get<std::string>();
  }
  float Number(const Json& o, const char* key, const std::string& at, std::optional<float> fallback = std::nullopt) const {
    const Json* v = Member(o, key, at, fallback.has_value());
    if (!v) return *fallback;
    return Value(*v, Key(key, at));
  }
  // A number that fits a float (and an int, when asked for one).
  float Value(const Json& v, const std::string& key, bool integer = false) const {
    if (!v.is_number()) Fail(key, "must be a number");
    const double d = v.get<double>();
    // Checked as a double, before narrowing: 2e9 lies below the largest 32-bit int, 2147483647,
    // and 1e30 below the largest float, about 3.4e38.
    const double limit = integer ? 2e9 : 1e30;
    if (!std::isfinite(d) || std::abs(d) > limit) Fail(key, "is out of range");
    return static_cast<float>(d);
  }
  bool Bool(const Json& o, const char* key, const std::string& at, std::optional<bool> fallback = std::nullopt) const {
    const Json* v = Member(o, key, at, fallback.has_value());
    if (!v) return *fallback;
    if (!v->is_boolean()) Fail(Key(key, at), "must be true or false");
    return v->get<bool>();
  }
  // The entries of an array member (none when absent and not required).
  std::vector<std::pair<std::size_t, Json>> Items(const Json& o, const char* key, const std::string& at = "",
                                                  bool required = false) const {
    // Entries are copied with their index, which callers put into error locations such as
    // "curves[2]".
    std::vector<std::pair<std::size_t, Json>> out;
    const Json* v = Member(o, key, at, !required);
    if (!v) return out;
    if (!v->is_array()) Fail(Key(key, at), "must be an array");
    for (std::size_t i = 0; i < v->size(); ++i) {
      // Either kind passes here, as curves are objects and keys are arrays; the caller checks
      // which one it needs.
      if (!(*v)[i].is_object() && !(*v)[i].is_array())
        Fail(Key(key, at) + "[" + std::to_string(i) + "]", "must be an object or an array");
      out.emplace_back(i, (*v)[i]);
    }
    return out;
  }
  static std::string Key(const char* key, const std::string& at) { return at.empty() ? key : at + "." + key; }

 private:
  // The pointer refers into `o`, so it is good only while `o` lives unchanged.
  const Json* Member(const Json& o, const char* key, const std::string& at, bool optional) const {
    if (!o.is_object()) Fail(at.empty() ? "top level" : at, "must be an object");
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) {
      if (!optional) Fail(Key(key, at), "is missing");
      return nullptr;
    }
    return &*it;
  }
  std::string file_;
};

// A file read once by resource path and shared; nullptr (logged) when absent
// or malformed. `parse` is T::Parse.
template <typename T, typename Parse>
std::shared_ptr<const T> LoadCached(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                    std::string_view path, const char* what, Parse parse) {
  // Failures are not stored, so a later call for the same path tries, and logs, again.
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Engine()->error("{} '{}' not found", what, path);
    return nullptr;
  }
  try {
    std::shared_ptr<const T> loaded = parse(*text, path);
    cache[key] = loaded;
    return loaded;
  } catch (const AnimationFormatError& e) {
    Log::Engine()->error("{}", e.what());
    return nullptr;
  }
}

}  // namespace engine::animjson
