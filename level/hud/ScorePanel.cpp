/*
 * Sends score notifications and direct calls alike into one counter animation, whose tween is held
 * in updateTween_ until Dispose ends it.
 */
#include "level/hud/ScorePanel.h"

#include "framework/animation/AnimationManager.h"
#include "match/ScoreCtrl.h"

void ScorePanel::OnChangeScore(ScoreCtrl& ctrl, int32_t change) { ShowScore(ctrl.GetScore(), change); }

void ScorePanel::ShowScore(int32_t score, int32_t change) {
  framework::AnimationManager::UpdateCounter(scoreText.Get(), MaxCounterTextSymbols, score, change,
                                             UpdateCounterDuration, updateTween_);
}

void ScorePanel::Dispose() {
  // Clearing the handle too leaves a second Dispose, such as OnDestroy's, nothing to kill.
  if (updateTween_.IsActive()) updateTween_.Kill();
  updateTween_ = engine::Tween();
}
