#pragma once
// A one-shot connectivity check: the scene's internet checker implements it.

#include <functional>

class IInternetChecker {
 public:
  virtual ~IInternetChecker() = default;
  // Calls onComplete(reachable) once, later, on the main thread (after a
  // short wait unless resultImmediately).
  virtual void CheckInternet(std::function<void(bool reachable)> onComplete, bool resultImmediately) = 0;
};
