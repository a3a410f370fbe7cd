#pragma once
// The level screen's star bar: a vertical bar that grows upward with the
// level's score, a mark riding on it, and a burst with a sound on each star
// that becomes full. It hears the level's score directly.

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "level/ScoreStarBarPanel.h"
#include "match/ScoreObserver.h"

class LeftUIScoreStarBarPanel : public ScoreStarBarPanel, public ScoreCtrlObserver {
 public:
  static constexpr const char* StarAppearEffectTemplate = "star_appear_effect";
  static constexpr float StarEffectScale = 0.0075f;
  static constexpr int StarEffectSortingLayerId = 777038925;

  LeftUIScoreStarBarPanel() : ScoreStarBarPanel(Axis::Vertical) {}

  // ---- designer-set
  // The burst's object template; the shared burst is taken on the first star when empty.
  std::string starEffectPrefab;
  engine::Ref<engine::Image> progressBarImage;

  // ScoreCtrl::IObserver: the bar follows the controller's score, whatever the change.
  void OnChangeScore(ScoreCtrl& ctrl, int32_t change) override;

  // What the bar shows, kept also when nothing is drawn.
  float ProgressFillAmount() const { return progressFill_; }
  int BurstsPlayed() const { return burstsPlayed_; }

 protected:
  UpdateProgressData DefineUpdateProgressData() override;
  void UpdateProgressUIFillAmount(float fill) override;
  void OnCompletePlayColorUpStage(engine::Transform& starContainer) override;

 private:
  float progressFill_ = 0;
  int burstsPlayed_ = 0;
};
