/*
 * Answers a connectivity question along one of two roads. CheckInternet hands over to StartCheck,
 * which either starts a routine that waits and then calls Answer, or creates an object under this
 * one whose InternetCheckBehaviour checks the page named by Address. The probe and address
 * settings are process-wide statics shared by every checker, so a change to either reaches them
 * all.
 */
#include "online/InternetChecker.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "online/connectivity/InternetCheckBehaviour.h"
#include "platform/backend/BackendEndpoint.h"

namespace {
InternetChecker::Probe& CurrentProbe() {
  static InternetChecker::Probe probe;
  return probe;
}
std::string& AddressSetting() {
  static std::string address;
  return address;
}
bool Answer() { return CurrentProbe() ? CurrentProbe()() : true; }
}  // namespace

void InternetChecker::SetProbe(Probe probe) { CurrentProbe() = std::move(probe); }

void InternetChecker::SetAddress(std::string address) { AddressSetting() = std::move(address); }

std::string InternetChecker::Address() {
  // A set address wins over the backend's; an empty result means there is neither, and StartCheck
  // then creates no InternetCheckBehaviour.
  if (!AddressSetting().empty()) return AddressSetting();
  const std::string backend = platform::backend::BackendUrl();
  return backend.empty() ? std::string() : backend + backend_protocol::route::Health;
}

void InternetChecker::CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) {
  StartCheck(std::move(onComplete), resultImmediately);
}

online::connectivity::InternetCheckBehaviour* InternetChecker::StartCheck(std::function<void(bool)> onComplete,
                                                                         bool resultImmediately) {
  if (!onComplete) return nullptr;
  const std::string address = Address();
  // A set probe wins even when there is an address.
  if (CurrentProbe() || address.empty()) {
    // Never inside the call: the caller finishes what it was doing first.
    if (resultImmediately) StartRoutine(AnswerNextFrame(std::move(onComplete)));
    else StartRoutine(AnswerLater(std::move(onComplete)));
    return nullptr;
  }
  auto* object = engine::GameObject::Create("InternetCheckBehaviour", &GetGameObject().GetTransform());
  auto* probe = object->AddComponent<online::connectivity::InternetCheckBehaviour>();
  probe->Init([done = std::move(onComplete)](online::connectivity::InternetCheckBehaviour&,
                                             bool reachable) { done(reachable); },
              resultImmediately, address);
  return probe;
}

engine::Routine InternetChecker::AnswerNextFrame(std::function<void(bool)> onComplete) {
  co_await engine::NextFrame();
  // The probe is asked after the wait, not before it, so one set or cleared in the meantime
  // decides the result.
  onComplete(Answer());
}

engine::Routine InternetChecker::AnswerLater(std::function<void(bool)> onComplete) {
  co_await engine::WaitForSecondsRealtime(WaitSeconds);
  onComplete(Answer());
}
