#pragma once
// The attribution tracker SDK: one start call with its configuration. What
// it records after that (installs, sessions, deferred deep links) is its own
// business; the start reports nothing back.

#include <string>
#include <vector>

namespace platform::attribution {

enum class Environment { Sandbox, Production };
enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
  std::string AppToken;
  Environment TrackerEnvironment = Environment::Sandbox;
  bool AllowSuppressLogLevel = false;
  LogLevel TrackerLogLevel = LogLevel::Info;
  bool SendInBackground = false;
  bool EventBufferingEnabled = false;
  bool LaunchDeferredDeeplink = true;
};

class IAttributionTracker {
 public:
  virtual ~IAttributionTracker() = default;
  virtual void Start(const AttributionConfig& config) = 0;
};

// The desktop game's form: logs that it started (never the token).
class DesktopAttributionTracker final : public IAttributionTracker {
 public:
  void Start(const AttributionConfig& config) override;
};

// A tracker for tests that keeps every configuration it was started with.
class FakeAttributionTracker final : public IAttributionTracker {
 public:
  void Start(const AttributionConfig& config) override { starts.push_back(config); }
  std::vector<AttributionConfig> starts;
};

}  // namespace platform::attribution
