#pragma once
// The HUD's score number: it pulses to the new score on every change.

#include <cstdint>

#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"
#include "framework/views/View.h"
#include "match/ScoreObserver.h"

class ScorePanel : public framework::View, public ScoreCtrlObserver {
 public:
  static constexpr int32_t MaxCounterTextSymbols = 6;
  static constexpr float UpdateCounterDuration = 0.35f;

  // ---- designer-set
  engine::Ref<engine::Text> scoreText;

  // ScoreCtrl::IObserver
  void OnChangeScore(ScoreCtrl& ctrl, int32_t change) override;
  // The same for a score given as a number.
  void ShowScore(int32_t score, int32_t change);
  void Dispose();
  void OnDestroy() override { Dispose(); }

  bool IsPulsing() const { return updateTween_.IsActive(); }

 private:
  engine::Tween updateTween_;
};
