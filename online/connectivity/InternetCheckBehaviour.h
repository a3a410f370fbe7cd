#pragma once
// One connectivity probe: waits a moment, asks the platform whether a
// network is up, fetches the probe address on a worker thread, answers its
// callback once on the main thread and destroys its object. A fetch slower
// than WaitingTimeSpanSeconds answers false; its late result is not used.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "framework/services/AsyncWorker.h"

namespace online::connectivity {

class InternetCheckBehaviour final : public engine::Behaviour {
 public:
  static constexpr float CheckDelayTimeSec = 5.0f;
  static constexpr int64_t WaitingTimeSpanSeconds = 3;
  // The fetch's own time-out; the probe gives up sooner.
  static constexpr int FetchTimeoutSeconds = 5;
  static constexpr std::size_t BodyPrefixLength = 80;

  using Callback = std::function<void(InternetCheckBehaviour& probe, bool reachable)>;

  ~InternetCheckBehaviour() override;

  // The callback, the starting delay (none when resultImmediately) and the
  // start of the probe.
  void Init(Callback onComplete, bool resultImmediately, std::string address);
  void Update() override;

  bool IsChecking() const { return check_; }
  bool Result() const { return result_; }
  const std::string& Address() const { return address_; }

  // The page fetch: true for a status 200..298 with a body that is not empty.
  static bool Fetch(const std::string& address);

 private:
  struct Outcome;
  void Finish();

  Callback onCompleteAction_;
  bool check_ = false;
  float checkDelayTimeSec_ = 0.0f;
  bool reachable_ = false;
  int64_t checkStartTicks_ = 0;
  std::unique_ptr<framework::AsyncWorker> worker_;
  std::shared_ptr<Outcome> outcome_;
  bool result_ = false;
  std::string address_;
};

// "hh:mm:ss:fffffff" of the device's local time.
std::string LocalTimeText();

}  // namespace online::connectivity
