#pragma once
// The game's own device plugin, reached through static calls of its bridge
// class with plain arguments (records travel as JSON text). Nothing the game
// uses comes back.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::plugin {

// The game's side of the plugin's message interface.
class IAndroidProxy {
 public:
  virtual ~IAndroidProxy() = default;
  virtual void onMessage(const std::string& message, const std::string& data) = 0;
};

// One argument of a static call.
using Argument = std::variant<std::string, int32_t, bool, std::shared_ptr<IAndroidProxy>>;

class IPluginBridge {
 public:
  virtual ~IPluginBridge() = default;
  virtual void CallStatic(const std::string& method, const std::vector<Argument>& args) = 0;
};

// The desktop game's form: the notifications it is asked for are kept, by
// tag, in a JSON file (a later one with the same tag replaces the earlier,
// a cancel removes it), with the time each is due. A damaged file is set
// aside with a ".damaged" name and the record starts afresh.
class DesktopPluginBridge final : public IPluginBridge {
 public:
  static constexpr const char* FileName = "notifications.json";
  explicit DesktopPluginBridge(std::filesystem::path file);
  void CallStatic(const std::string& method, const std::vector<Argument>& args) override;
  // The pending notifications as the file holds them (an array of records).
  nlohmann::json Pending() const;
  const std::filesystem::path& File() const { return file_; }

 private:
  void Write(const nlohmann::json& pending);
  std::filesystem::path file_;
};

// A bridge for tests that records each call.
class FakePluginBridge final : public IPluginBridge {
 public:
  struct Call {
    std::string Method;
    std::vector<Argument> Args;
  };
  void CallStatic(const std::string& method, const std::vector<Argument>& args) override {
    calls.push_back({method, args});
  }
  std::vector<Call> calls;
};

}  // namespace platform::plugin
