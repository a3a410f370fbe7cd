/*
 * Keeps the pending notifications in a JSON array file, and each send or cancel runs a full read,
 * filter and rewrite of it. A record's "m_tag" text is its identity. Nothing is cached between
 * calls, so the file is the only state. A failed read ends the call before the write, so records
 * that could not be read are not overwritten.
 */
#include "platform/plugin/PluginBridge.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace platform::plugin {

namespace {
auto Log() { return engine::Log::Get("platform"); }

// Null when the argument is absent or holds another type, so callers handle both cases with one
// check.
template <typename T>
const T* ArgAt(const std::vector<Argument>& args, std::size_t i) {
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}
}  // namespace

DesktopPluginBridge::DesktopPluginBridge(std::filesystem::path file) : file_(std::move(file)) {}

nlohmann::json DesktopPluginBridge::Pending() const { return ReadPending().value_or(nlohmann::json::array()); }

// An empty array means there is nothing pending or the content was damaged; nullopt means the
// content is unknown, and the caller must not write.
std::optional<nlohmann::json> DesktopPluginBridge::ReadPending() const {
  std::optional<std::string> text;
  // Running out of descriptors or a passing I/O error may clear up.
  for (int attempt = 1;; ++attempt) {
    try {
      if (readFault_)
        if (int err = readFault_()) throw std::system_error(err, std::generic_category(), "cannot read");
      text = engine::AtomicFile::ReadIfExists(file_);
      break;
    } catch (const std::system_error& e) {
      // With kReadAttempts at 3, failures wait 10 ms, then 20 ms, and the third returns without
      // waiting.
      if (attempt >= kReadAttempts) {
        Log()->error("Notifications: cannot read {}: {}; the file is kept as it is", file_.filename().string(),
                     e.what());
        return std::nullopt;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
  }
  if (!text) return nlohmann::json::array();
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  // Valid JSON that is not an array, such as an object, also counts as damaged.
  if (doc.is_array()) return doc;
  // Kept for a look rather than overwritten.
  Log()->error("Notifications: {} is damaged; set aside, starting afresh", file_.filename().string());
  std::error_code ignored;
  std::filesystem::rename(file_, std::filesystem::path(file_.string() + ".damaged"), ignored);
  return nlohmann::json::array();
}

void DesktopPluginBridge::Write(const nlohmann::json& pending) {
  try {
    std::filesystem::create_directories(file_.parent_path());
    engine::AtomicFile::Write(file_, pending.dump(2));
  } catch (const std::exception& e) {
    Log()->error("Notifications: cannot write {}: {}", file_.filename().string(), e.what());
  }
}

void DesktopPluginBridge::CallStatic(const std::string& method, const std::vector<Argument>& args) {
  if (method == "initialize") {
    Log()->info("Device plugin: desktop notifications go to {}", file_.filename().string());
    return;
  }
  if (method == "tryGetAutoStartPermission") {
    Log()->info("Device plugin: the desktop needs no auto-start permission");
    return;
  }
  const bool send = method == "sendNotificationDelayed";
  if (!send && method != "cancelNotification") {
    Log()->warn("Device plugin: no such call '{}'", method);
    return;
  }
  const std::string* json = ArgAt<std::string>(args, 0);
  auto record = json ? nlohmann::json::parse(*json, nullptr, false) : nlohmann::json();
  if (!record.is_object() || !record.contains("m_tag") || !record["m_tag"].is_string()) {
    Log()->error("Device plugin: '{}' without a notification record; ignored", method);
    return;
  }
  const std::string tag = record["m_tag"].get<std::string>();
  auto pending = ReadPending();
  if (!pending) {
    Log()->error("Device plugin: '{}' for {} is dropped: the pending notifications cannot be read", method, tag);
    return;
  }
  nlohmann::json kept = nlohmann::json::array();
  // Both calls first drop entries with this tag. With A and B pending, cancelling A leaves B, and
  // sending A leaves B followed by the new A.
  for (auto& entry : *pending) {
    const bool sameTag = entry.is_object() && entry.contains("m_tag") && entry["m_tag"].is_string() &&
                         entry["m_tag"].get<std::string>() == tag;
    if (!sameTag) kept.push_back(std::move(entry));
  }
  if (send) {
    const int32_t* delay = ArgAt<int32_t>(args, 1);
    // The relative delay becomes an absolute time: 60 at clock 1000 is stored as 1060. A missing
    // delay, or one that is not an int32_t, means due now.
    record["due_unix_seconds"] = engine::WallClock::UnixSeconds() + (delay ? *delay : 0);
    kept.push_back(std::move(record));
  }
  Write(kept);
}

}  // namespace platform::plugin
