#pragma once
// Who hears the score change (ScoreCtrl::IObserver); its own header so the
// shift controller can listen without the level data.

#include <cstdint>

class ScoreCtrl;

class ScoreCtrlObserver {
 public:
  virtual ~ScoreCtrlObserver() = default;
  // change: the points actually added, negative for a decrease.
  virtual void OnChangeScore(ScoreCtrl& ctrl, int32_t change) = 0;
};
