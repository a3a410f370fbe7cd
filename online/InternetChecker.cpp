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
  StartRoutine(AnswerLater(std::move(onComplete), resultImmediately ? 0.0f : WaitSeconds));
}

// Never inside the call: the caller finishes what it was doing first.
engine::Routine InternetChecker::AnswerLater(std::function<void(bool)> onComplete, float seconds) {
  if (seconds > 0) co_await engine::WaitForSecondsRealtime(seconds);
  else co_await engine::NextFrame();
  onComplete(Reachable());
}
