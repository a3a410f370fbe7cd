#pragma once
// The device key-value store (int, float, string). Values live in memory and
// reach the disk on Save (and when the app pauses or quits), written
// atomically to "preferences.json" in the data folder. A damaged file is
// reported and kept aside as "preferences.json.damaged[-N]"; whatever could
// still be read is kept.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // Loads `file` when it exists.
  explicit PreferenceStore(std::filesystem::path file);

  // A key holding another type reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value; false (logged) when the file cannot be written, in
  // which case the old file stays as it was.
  bool Save();
  bool IsDirty() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }
  // Where the damaged file found at load was moved, if any.
  const std::optional<std::filesystem::path>& DamagedCopy() const { return damagedCopy_; }

 private:
  void Load();
  void KeepAside(const std::string& reason);

  std::filesystem::path file_;
  std::unordered_map<std::string, Value> values_;  // never iterated for order: saved sorted
  bool dirty_ = false;
  std::optional<std::filesystem::path> damagedCopy_;
};

class Preferences {
 public:
  // The store in the app's data folder, loaded on first use.
  static PreferenceStore& GetInstance();
  // Forgets the store without saving (the next use reloads from disk).
  static void ResetInstance();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
    return GetInstance().GetInt(key, defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return GetInstance().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return GetInstance().GetString(key, defaultValue);
  }
  static void SetInt(std::string_view key, std::int32_t value) { GetInstance().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { GetInstance().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { GetInstance().SetString(key, value); }
  static bool HasKey(std::string_view key) { return GetInstance().HasKey(key); }
  static void DeleteKey(std::string_view key) { GetInstance().DeleteKey(key); }
  static void DeleteAll() { GetInstance().DeleteAll(); }
  static bool Save() { return GetInstance().Save(); }
  // Saves only when something changed and a store exists (pause, quit).
  static void SaveIfDirty();

  static constexpr const char* kFileName = "preferences.json";
};

}  // namespace engine
