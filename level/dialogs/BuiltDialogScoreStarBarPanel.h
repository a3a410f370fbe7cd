#pragma once
// The win dialog's star bar: a horizontal slider that the dialog fills from
// zero to the result score, a mark with the player's name riding on it, and
// a glow that swells and fades over each star as it lights.

#include <memory>

#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "level/ScoreStarBarPanel.h"

class BuiltDialogScoreStarBarPanel : public ScoreStarBarPanel {
 public:
  BuiltDialogScoreStarBarPanel() : ScoreStarBarPanel(Axis::Horizontal) {}

  // ---- designer-set
  engine::Ref<engine::Slider> ProgressBarSlider;
  engine::Ref<engine::Transform> ProgressBarHandle;  // the slider's knob
  std::shared_ptr<engine::Sprite> glowStarSprite;
  std::shared_ptr<engine::Material> glowStarMaterial;

  // Glows started so far (kept headless too).
  int GlowsPlayed() const { return glowsPlayed_; }

 protected:
  UpdateProgressData DefineUpdateProgressData() override;
  void UpdateProgressUIFillAmount(float fill) override;
  void OnBeginPlayColorUpStage(engine::Transform& starContainer, float colorUpDuration) override;

 private:
  int glowsPlayed_ = 0;
};
