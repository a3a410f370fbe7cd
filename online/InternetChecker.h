#pragma once
// The scene's connectivity check, a component of the scene's UI. Each check
// is a one-shot probe of our backend (online/connectivity/): after a short
// wait, or on the next frame when asked for the answer at once, it asks the
// platform whether a network is up and fetches the backend's health page on
// a worker thread; the answer comes once, on the main thread, never inside
// the call, and is false after 3 s without a good page. With no backend
// address (a game without its server, most scene tests) the store and the
// shipped catalogue are local, so the answer is reachable.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "online/IInternetChecker.h"

namespace online::connectivity {
class InternetCheckBehaviour;
}

class InternetChecker final : public engine::Behaviour, public IInternetChecker {
 public:
  static constexpr float WaitSeconds = 5.0f;
  using Probe = std::function<bool()>;

  // An answer every checker gives from now on in place of the probe (none:
  // the probe again).
  static void SetProbe(Probe probe);
  // The page the probe fetches; empty (the default): the backend's health
  // page when the game has a backend address.
  static void SetAddress(std::string address);
  static std::string Address();

  void CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) override;
  // The same, giving the probe (none when no probe runs).
  online::connectivity::InternetCheckBehaviour* StartCheck(std::function<void(bool reachable)> onComplete,
                                                           bool resultImmediately);

 private:
  engine::Routine AnswerNextFrame(std::function<void(bool)> onComplete);
  engine::Routine AnswerLater(std::function<void(bool)> onComplete);
};
