#pragma once
// The game's own device plugin, reached through static calls of its bridge
// class with plain arguments (records travel as JSON text). Nothing the game
// uses comes back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// An object the plugin hands back; the game only asks it for texts.
class IAndroidObject {
 public:
  virtual ~IAndroidObject() = default;
  virtual std::string CallString(const std::string& method) = 0;
};

// The game's side of the plugin's result interface. The plugin may call it
// on a thread of its own.
class IAndroidCallbackProxy {
 public:
  virtual ~IAndroidCallbackProxy() = default;
  virtual void onHandleResult(std::shared_ptr<IAndroidObject> result) = 0;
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
// aside with a ".damaged" name and the record starts afresh; an entry whose
// tag is not text is left as it is. A file that cannot be read (after
// kReadAttempts tries) is kept untouched and the call is dropped, logged.
class DesktopPluginBridge final : public IPluginBridge {
 public:
  static constexpr const char* FileName = "notifications.json";
  static constexpr int kReadAttempts = 3;
  explicit DesktopPluginBridge(std::filesystem::path file);
  void CallStatic(const std::string& method, const std::vector<Argument>& args) override;
  // The pending notifications as the file holds them (an array of records);
  // empty when it cannot be read.
  nlohmann::json Pending() const;
  const std::filesystem::path& File() const { return file_; }

  // Tests: asked before each read attempt; a non-zero errno fails that attempt.
  void SetReadFaultHook(std::function<int()> hook) { readFault_ = std::move(hook); }

 private:
  // None when the file exists but could not be read.
  std::optional<nlohmann::json> ReadPending() const;
  void Write(const nlohmann::json& pending);
  std::filesystem::path file_;
  std::function<int()> readFault_;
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

// A result object whose texts are given.
class FakeAndroidObject final : public IAndroidObject {
 public:
  explicit FakeAndroidObject(std::string text) : text_(std::move(text)) {}
  std::string CallString(const std::string& method) override {
    std::lock_guard lock(mutex_);
    methods.push_back(method);
    return text_;
  }
  std::vector<std::string> Methods() const {
    std::lock_guard lock(mutex_);
    return methods;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> methods;
  std::string text_;
};

// Answers a callback proxy from a worker thread, as the plugin does.
class FakePluginAnswers {
 public:
  ~FakePluginAnswers() { WaitForAnswers(); }
  void Answer(std::shared_ptr<IAndroidCallbackProxy> proxy, std::shared_ptr<IAndroidObject> result) {
    workers_.emplace_back([proxy = std::move(proxy), result = std::move(result)] { proxy->onHandleResult(result); });
  }
  void WaitForAnswers() {
    for (auto& worker : workers_)
      if (worker.joinable()) worker.join();
    workers_.clear();
  }

 private:
  std::vector<std::thread> workers_;
};

}  // namespace platform::plugin
