/*
 * Keeps typed values in a map and converts them to and from a JSON document in which each entry
 * names its type. The constructor loads the file; after that the setters only change the map and
 * mark it dirty, and Save writes the whole map and clears the mark. When Load meets something
 * unreadable, KeepAside copies the file before a later save can replace it. The static Preferences
 * calls share one store, created on first use.
 */
#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/App.h"
#include "engine/AtomicFile.h"
#include "engine/JsonInteger.h"
#include "engine/Log.h"

namespace engine {
namespace {
using nlohmann::json;

// JSON has no literal for NaN or infinity and the library would write null, which DecodeFloat
// refuses on the next load; hence the strings.
json EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

// Any JSON number will do, so a whole 1 reads as 1.0. Any string but the three from EncodeFloat
// gives none, and Load then counts the entry as bad.
std::optional<float> DecodeFloat(const json& j) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::nanf("");
    if (s == "inf") return INFINITY;
    if (s == "-inf") return -INFINITY;
  }
  return std::nullopt;
}

// Null until GetInstance fills it, which lets SaveIfDirty and ResetInstance look at the store
// without creating one.
std::unique_ptr<PreferenceStore>& Instance() {
  static std::unique_ptr<PreferenceStore> instance;
  return instance;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Copies rather than moves, so the original stays in place until a save succeeds. Earlier copies
// are never overwritten: the names tried are ".damaged", ".damaged-1" and so on up to
// ".damaged-999".
void PreferenceStore::KeepAside(const std::string& reason) {
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    auto aside = file_;
    aside += n == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::copy_file(file_, aside, ec);
    if (!ec) {
      damagedCopy_ = aside;
      dirty_ = true;  // the next save replaces the damaged file with what was readable
      Log::Engine()->error("Preferences file '{}' is damaged ({}); kept aside as '{}'", file_.string(),
                           reason, aside.string());
      return;
    }
    // A failed copy is not retried under another name. dirty_ is left alone here, so SaveIfDirty
    // will not replace the damaged original unless a value changes afterwards.
    break;
  }
  Log::Engine()->error("Preferences file '{}' is damaged ({}) and could not be copied aside: {}",
                       file_.string(), reason, ec.message());
}

void PreferenceStore::Load() {
  std::error_code ec;
  // A missing file is a normal first run: the store starts empty and clean.
  if (!std::filesystem::exists(file_, ec)) return;
  auto text = AtomicFile::Read(file_);
  if (!text) {
    Log::Engine()->error("Preferences file '{}' cannot be read", file_.string());
    return;
  }
  // The false turns parse exceptions off; malformed text yields a discarded value, tested next.
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    KeepAside("not a preferences document");
    return;
  }
  // Bad keys are collected instead of ending the load, so one broken entry does not cost the
  // others.
  std::vector<std::string> bad;
  for (auto& [key, entry] : doc["values"].items()) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        !entry.contains("value")) {
      bad.push_back(key);
      continue;
    }
    const auto& type = entry["type"].get_ref<const std::string&>();
    const auto& v = entry["value"];
    // 18446744073709551615 is no int, not -1.
    if (auto i = JsonInteger<std::int32_t>(v); type == "int" && i) {
      values_[key] = *i;
    } else if (type == "float" && DecodeFloat(v)) {
      values_[key] = *DecodeFloat(v);
    } else if (type == "string" && v.is_string()) {
      values_[key] = v.get<std::string>();
    } else {
      bad.push_back(key);
    }
  }
  if (!bad.empty()) KeepAside(std::to_string(bad.size()) + " unreadable entries, first '" + bad.front() + "'");
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return defaultValue;
  // Null when the key holds another type. Nothing is converted: after SetInt("a", 3),
  // GetFloat("a", 1.5f) returns 1.5.
  auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return defaultValue;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::string(defaultValue);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  // Replaces whatever type the key held, and marks the store dirty even when the value is the
  // same.
  values_[std::string(key)] = value;
  dirty_ = true;
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  values_[std::string(key)] = value;
  dirty_ = true;
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  dirty_ = true;
}
bool PreferenceStore::HasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }
void PreferenceStore::DeleteKey(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) dirty_ = true;
}
void PreferenceStore::DeleteAll() {
  // Must come before clear(), after which the map is always empty.
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool PreferenceStore::Save() {
  // Pointers into the map save copying the strings; they hold because values_ does not change
  // during Save.
  std::vector<const std::pair<const std::string, Value>*> sorted;
  sorted.reserve(values_.size());
  for (const auto& kv : values_) sorted.push_back(&kv);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  json values = json::object();
  for (auto* kv : sorted) {
    json entry;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            entry = {{"type", "int"}, {"value", v}};
          } else if constexpr (std::is_same_v<T, float>) {
            entry = {{"type", "float"}, {"value", EncodeFloat(v)}};
          } else {
            // Takes whatever is neither int nor float, which today means string. A new type in
            // Value needs its own branch here and in Load.
            entry = {{"type", "string"}, {"value", v}};
          }
        },
        kv->second);
    values[kv->first] = std::move(entry);
  }
  json doc = {{"version", 1}, {"values", std::move(values)}};
  try {
    std::error_code ec;
    // A failure here only lands in ec; whether the save succeeds is decided by the write below.
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Replace invalid UTF-8 rather than refuse to save everything else.
    AtomicFile::Write(file_, doc.dump(1, '\t', false, json::error_handler_t::replace));
    // Reached only when nothing threw, so after a failed save the store stays dirty and the next
    // SaveIfDirty tries again.
    dirty_ = false;
    return true;
  } catch (const std::exception& e) {
    Log::Engine()->error("Preferences not saved: {}", e.what());
    return false;
  }
}

// The reference dies with ResetInstance, so do not hold it across that call.
PreferenceStore& Preferences::GetInstance() {
  auto& p = Instance();
  if (!p) p = std::make_unique<PreferenceStore>(App::DataFolder() / kFileName);
  return *p;
}

void Preferences::ResetInstance() { Instance().reset(); }

void Preferences::SaveIfDirty() {
  // Uses Instance() rather than GetInstance(), which would load a store just to find nothing to
  // save.
  auto& p = Instance();
  if (p && p->IsDirty()) p->Save();
}

}  // namespace engine
