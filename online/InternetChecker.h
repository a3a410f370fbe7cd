#pragma once
// The scene's connectivity check, a component of the scene's UI. A check
// answers once, on the main thread, never inside the call: after a short
// wait, or on the next frame when asked for the answer at once. What "reachable" means comes from one probe: until the
// game speaks to its backend, the store and the shipped catalogue are local,
// so the default probe answers reachable.

#include <functional>

#include "engine/Behaviour.h"
#include "online/IInternetChecker.h"

class InternetChecker final : public engine::Behaviour, public IInternetChecker {
 public:
  static constexpr float WaitSeconds = 5.0f;
  using Probe = std::function<bool()>;

  // The probe every checker asks from now on (none: the default).
  static void SetProbe(Probe probe);

  void CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) override;

 private:
  engine::Routine AnswerNextFrame(std::function<void(bool)> onComplete);
  engine::Routine AnswerLater(std::function<void(bool)> onComplete);
};
