/*
 * Runs one check as a small state machine that Update advances frame by frame: wait out the delay,
 * ask for reachability, start the fetch, then poll it until it ends or its time is up. Worker and
 * behaviour share only the Outcome, which a shared_ptr keeps alive for a fetch that outlasts the
 * object. Both endings go through Finish, which answers the callback and destroys the object.
 */
#include "online/connectivity/InternetCheckBehaviour.h"

#include <fmt/format.h>
#include <mutex>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "online/connectivity/NetworkReachability.h"
#include "platform/HttpProbe.h"

namespace online::connectivity {

namespace {
auto Log() { return engine::Log::Get("connectivity"); }

// "http://host:port/path" -> scheme and authority, path.
struct SplitUrl {
  std::string origin;
  std::string path;
  std::string host;
};

// Without a scheme the authority starts at the first character: "host:8080/ping" gives origin
// "host:8080", path "/ping" and host "host".
SplitUrl Split(const std::string& address) {
  SplitUrl out;
  const auto scheme = address.find("://");
  const auto authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
  const auto pathStart = address.find('/', authorityStart);
  out.origin = address.substr(0, pathStart);
  out.path = pathStart == std::string::npos ? "/" : address.substr(pathStart);
  std::string authority = address.substr(authorityStart, pathStart == std::string::npos ? std::string::npos
                                                                                        : pathStart - authorityStart);
  // A bracketed IPv6 host has colons of its own, so it is cut at the bracket, which stays part of
  // the host.
  if (!authority.empty() && authority.front() == '[') {
    out.host = authority.substr(0, authority.find(']') + 1);
  } else {
    out.host = authority.substr(0, authority.find(':'));
  }
  return out;
}
}  // namespace

// Written once by the worker; left alone once the probe gave up on it.
struct InternetCheckBehaviour::Outcome {
  std::mutex lock;
  bool result = false;
  bool abandoned = false;
};

InternetCheckBehaviour::~InternetCheckBehaviour() {
  if (worker_) worker_->Abort();
}

std::string LocalTimeText() {
  const int64_t ticks = engine::WallClock::LocalTicks();
  const int64_t perSecond = engine::WallClock::kTicksPerSecond;
  // The second remainder keeps the value in 0..86399 even for negative ticks: one second before
  // zero gives 86399, shown as 23:59:59.
  const int64_t secondsOfDay = ((ticks / perSecond) % 86400 + 86400) % 86400;
  return fmt::format("{:02}:{:02}:{:02}:{:07}", secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60,
                     (ticks % perSecond + perSecond) % perSecond);
}

bool InternetCheckBehaviour::Fetch(const std::string& address) {
  const SplitUrl url = Split(address);
  std::string error;
  const bool answered = platform::ProbeHttp(url.origin, url.path, FetchTimeoutSeconds, error);
  if (!error.empty()) Log()->warn("INTERNET CHECK fetch failed: {}", error);
  return answered;
}

void InternetCheckBehaviour::Init(Callback onComplete, bool resultImmediately, std::string address) {
  onCompleteAction_ = std::move(onComplete);
  if (!resultImmediately) checkDelayTimeSec_ = CheckDelayTimeSec;
  address_ = std::move(address);
  check_ = true;
}

void InternetCheckBehaviour::Update() {
  if (!check_) return;
  if (checkDelayTimeSec_ > 0.0f) {
    checkDelayTimeSec_ -= engine::Time::UnscaledDeltaTime();
    return;
  }
  // Asked again on each frame after the delay, also during the fetch, so a lost network ends the
  // check before the time-out.
  reachable_ = IsReachable(Split(address_).host);
  if (!reachable_) {
    result_ = false;
    check_ = false;
    Finish();
    return;
  }
  if (!worker_) {
    Log()->info("INTERNET CHECK start check [{}]", LocalTimeText());
    checkStartTicks_ = engine::WallClock::LocalTicks();
    outcome_ = std::make_shared<Outcome>();
    worker_ = std::make_unique<framework::AsyncWorker>();
    // Captures copies and not this, as the behaviour can be destroyed while the fetch still runs.
    worker_->Start([outcome = outcome_, address = address_] {
      const bool ok = Fetch(address);
      std::lock_guard guard(outcome->lock);
      if (!outcome->abandoned) outcome->result = ok;
    });
    return;
  }
  const bool inTime =
      engine::WallClock::LocalTicks() - checkStartTicks_ < WaitingTimeSpanSeconds * engine::WallClock::kTicksPerSecond;
  if (!worker_->IsDone() && inTime) return;
  check_ = false;
  Finish();
}

void InternetCheckBehaviour::Finish() {
  if (worker_) {
    worker_->Abort();
    worker_.reset();
    // Setting abandoned and reading the result under one lock settles the race with the worker:
    // either it wrote before and its result counts, or it comes later and writes nothing, leaving
    // false.
    std::lock_guard guard(outcome_->lock);
    outcome_->abandoned = true;
    result_ = outcome_->result;
  }
  Log()->info("INTERNET CHECK check result={} [{}]", result_, LocalTimeText());
  // Emptied before the call, so the callback cannot run twice; the outcome's lock has been
  // released by then.
  auto callback = std::exchange(onCompleteAction_, {});
  if (callback) callback(*this, result_);
  engine::Destroy(&GetGameObject());
}

}  // namespace online::connectivity
