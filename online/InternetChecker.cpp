#include "online/InternetChecker.h"

#include "engine/Routine.h"

namespace {
InternetChecker::Probe& CurrentProbe() {
  static InternetChecker::Probe probe;
  return probe;
}
bool Reachable() { return CurrentProbe() ? CurrentProbe()() : true; }
}  // namespace

void InternetChecker::SetProbe(Probe probe) { CurrentProbe() = std::move(probe); }

void InternetChecker::CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) {
  if (!onComplete) return;
  // Never inside the call: the caller finishes what it was doing first.
  if (resultImmediately) StartRoutine(AnswerNextFrame(std::move(onComplete)));
  else StartRoutine(AnswerLater(std::move(onComplete)));
}

engine::Routine InternetChecker::AnswerNextFrame(std::function<void(bool)> onComplete) {
  co_await engine::NextFrame();
  onComplete(Reachable());
}

engine::Routine InternetChecker::AnswerLater(std::function<void(bool)> onComplete) {
  co_await engine::WaitForSecondsRealtime(WaitSeconds);
  onComplete(Reachable());
}
