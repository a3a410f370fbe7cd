#pragma once
// The four analytics services as the game reaches them: the social
// network's app events, analytics service A (events and user properties),
// analytics service B (events, progression, purchases, tutorial steps) and
// the backend's player events. Each has a desktop form that appends JSON
// lines to a file in the data folder and a scriptable fake for tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace platform::backend {
class BackendClient;
}

namespace platform::analytics {

// One parameter value as the services take it.
using ParamValue = std::variant<int32_t, int64_t, double, std::string>;
// Parameters in the order the game built them.
using Params = std::vector<std::pair<std::string, ParamValue>>;
using IntMap = std::vector<std::pair<std::string, int32_t>>;

// The social network's app events.
class IAppEventsSdk {
 public:
  virtual ~IAppEventsSdk() = default;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum, const Params& params) = 0;
  virtual void LogPurchase(double amount, const std::string& currency, const Params& params) = 0;
  virtual void ActivateApp() = 0;
};

// Analytics service A.
class IStreamAnalyticsSdk {
 public:
  virtual ~IStreamAnalyticsSdk() = default;
  virtual void Initialize(const std::string& apiKey, const std::string& userId) = 0;
  virtual void EnableAutomaticSessionEvents(bool enable) = 0;
  virtual void SetLogging(bool enable) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperties(const Params& properties) = 0;
  virtual void SetOnceUserProperty(const std::string& name, int32_t value) = 0;
  virtual void LogEvent(const std::string& name, const Params& properties) = 0;
  virtual void LogRevenue(const std::string& productId, int32_t quantity, double price,
                          const std::optional<std::string>& receipt, const std::optional<std::string>& signature) = 0;
};

// Analytics service B.
class IMetricsAnalyticsSdk {
 public:
  struct ProgressionStart {
    int32_t Difficulty = 0;
    std::string Source;
  };
  struct ProgressionEnd {
    bool Successful = false;
    int64_t Duration = 0;
    IntMap Spent;
    IntMap Earned;
  };
  // The service's fixed tutorial steps.
  static constexpr int32_t TutorialStart = -1;
  static constexpr int32_t TutorialFinish = -2;

  virtual ~IMetricsAnalyticsSdk() = default;
  virtual void SetLogging(bool enable) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCurrentLevel(int32_t level) = 0;
  virtual void Start(const std::string& appId, const std::string& secret) = 0;
  virtual void CustomEvent(const std::string& name, const Params& params) = 0;
  virtual void CurrencyAccrual(int32_t amount, const std::string& currencyName, const std::string& accrualType) = 0;
  virtual void InAppPurchase(const std::string& purchaseId, const std::string& purchaseType, int32_t amount,
                             int32_t price, const std::string& currency) = 0;
  virtual void RealPayment(const std::string& transactionId, double price, const std::string& productName,
                           const std::string& currency) = 0;
  virtual void LevelUp(int64_t level, const IntMap& resources) = 0;
  virtual void StartProgression(const std::string& location, const ProgressionStart& params) = 0;
  virtual void EndProgression(const std::string& location, const ProgressionEnd& params) = 0;
  virtual void TutorialStep(int32_t step) = 0;
};

// The backend's player events. The answer may come on any thread.
class IPlayerEventsClient {
 public:
  virtual ~IPlayerEventsClient() = default;
  // `unixMillis`: the event's UTC time.
  virtual void WritePlayerEvent(const std::string& name, const Params& body, int64_t unixMillis,
                                std::function<void(bool written)> onDone) = 0;
};

// The player events written through our backend client; without a client
// or a login the write fails, answered through the main-thread dispatcher.
class BackendPlayerEventsClient final : public IPlayerEventsClient {
 public:
  explicit BackendPlayerEventsClient(std::function<backend::BackendClient*()> client) : client_(std::move(client)) {}
  void WritePlayerEvent(const std::string& name, const Params& body, int64_t unixMillis,
                        std::function<void(bool written)> onDone) override;

 private:
  std::function<backend::BackendClient*()> client_;
};

// ---- desktop forms: one JSON line per call, appended to a file of the data folder ----

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}
  // `line` is one JSON object, flushed at once; a failed write is logged once.
  void Append(const std::string& line);
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::ofstream out_;  // opened on the first line, kept open
  bool failureLogged_ = false;
};

std::string ParamsJson(const Params& params);

class DesktopAppEventsSdk final : public IAppEventsSdk {
 public:
  explicit DesktopAppEventsSdk(std::filesystem::path file) : file_(std::move(file)) {}
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum, const Params& params) override;
  void LogPurchase(double amount, const std::string& currency, const Params& params) override;
  void ActivateApp() override;

 private:
  JsonLinesFile file_;
};

class DesktopStreamAnalyticsSdk final : public IStreamAnalyticsSdk {
 public:
  explicit DesktopStreamAnalyticsSdk(std::filesystem::path file) : file_(std::move(file)) {}
  // The key is checked, never written out.
  void Initialize(const std::string& apiKey, const std::string& userId) override;
  void EnableAutomaticSessionEvents(bool enable) override;
  void SetLogging(bool enable) override;
  void SetUserId(const std::string& userId) override;
  void SetUserProperties(const Params& properties) override;
  void SetOnceUserProperty(const std::string& name, int32_t value) override;
  void LogEvent(const std::string& name, const Params& properties) override;
  void LogRevenue(const std::string& productId, int32_t quantity, double price,
                  const std::optional<std::string>& receipt, const std::optional<std::string>& signature) override;

 private:
  JsonLinesFile file_;
};

class DesktopMetricsAnalyticsSdk final : public IMetricsAnalyticsSdk {
 public:
  explicit DesktopMetricsAnalyticsSdk(std::filesystem::path file) : file_(std::move(file)) {}
  void SetLogging(bool enable) override;
  void SetUserId(const std::string& userId) override;
  void SetCurrentLevel(int32_t level) override;
  // The id and secret are checked, never written out.
  void Start(const std::string& appId, const std::string& secret) override;
  void CustomEvent(const std::string& name, const Params& params) override;
  void CurrencyAccrual(int32_t amount, const std::string& currencyName, const std::string& accrualType) override;
  void InAppPurchase(const std::string& purchaseId, const std::string& purchaseType, int32_t amount, int32_t price,
                     const std::string& currency) override;
  void RealPayment(const std::string& transactionId, double price, const std::string& productName,
                   const std::string& currency) override;
  void LevelUp(int64_t level, const IntMap& resources) override;
  void StartProgression(const std::string& location, const ProgressionStart& params) override;
  void EndProgression(const std::string& location, const ProgressionEnd& params) override;
  void TutorialStep(int32_t step) override;

 private:
  JsonLinesFile file_;
};

// ---- fakes for tests: every call becomes one readable line ----

std::string ParamsText(const Params& params);

class FakeAppEventsSdk final : public IAppEventsSdk {
 public:
  std::vector<std::string> calls;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum, const Params& params) override;
  void LogPurchase(double amount, const std::string& currency, const Params& params) override;
  void ActivateApp() override { calls.push_back("ActivateApp"); }
};

class FakeStreamAnalyticsSdk final : public IStreamAnalyticsSdk {
 public:
  std::vector<std::string> calls;
  void Initialize(const std::string& apiKey, const std::string& userId) override;
  void EnableAutomaticSessionEvents(bool enable) override;
  void SetLogging(bool enable) override;
  void SetUserId(const std::string& userId) override { calls.push_back("SetUserId " + userId); }
  void SetUserProperties(const Params& properties) override;
  void SetOnceUserProperty(const std::string& name, int32_t value) override;
  void LogEvent(const std::string& name, const Params& properties) override;
  void LogRevenue(const std::string& productId, int32_t quantity, double price,
                  const std::optional<std::string>& receipt, const std::optional<std::string>& signature) override;
};

class FakeMetricsAnalyticsSdk final : public IMetricsAnalyticsSdk {
 public:
  std::vector<std::string> calls;
  void SetLogging(bool enable) override;
  void SetUserId(const std::string& userId) override { calls.push_back("SetUserId " + userId); }
  void SetCurrentLevel(int32_t level) override;
  void Start(const std::string& appId, const std::string& secret) override;
  void CustomEvent(const std::string& name, const Params& params) override;
  void CurrencyAccrual(int32_t amount, const std::string& currencyName, const std::string& accrualType) override;
  void InAppPurchase(const std::string& purchaseId, const std::string& purchaseType, int32_t amount, int32_t price,
                     const std::string& currency) override;
  void RealPayment(const std::string& transactionId, double price, const std::string& productName,
                   const std::string& currency) override;
  void LevelUp(int64_t level, const IntMap& resources) override;
  void StartProgression(const std::string& location, const ProgressionStart& params) override;
  void EndProgression(const std::string& location, const ProgressionEnd& params) override;
  void TutorialStep(int32_t step) override { calls.push_back("TutorialStep " + std::to_string(step)); }
};

// Answers every write from a worker thread of its own, as a remote client
// does; `failWrites` makes the answers failures.
class FakePlayerEventsClient final : public IPlayerEventsClient {
 public:
  ~FakePlayerEventsClient() override { WaitForAnswers(); }
  bool failWrites = false;
  std::vector<std::string> writes;  // "name {params}", in call order
  void WritePlayerEvent(const std::string& name, const Params& body, int64_t unixMillis,
                        std::function<void(bool written)> onDone) override;
  // Waits until every answer so far has been given.
  void WaitForAnswers();
  // The threads the answers were given on, in answer order.
  std::vector<std::thread::id> AnswerThreads() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::thread::id> answerThreads_;
  std::vector<std::thread> workers_;
};

}  // namespace platform::analytics
