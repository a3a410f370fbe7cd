/*
 * Gives the level screen's star bar its timings, its fill image and its star burst. A score change
 * goes into UpdateProgressByScore, and the overrides here answer for the numbers, the fill amount
 * and the end of a star's colour stage.
 */
#include "level/LeftUIScoreStarBarPanel.h"

#include "engine/Templates.h"
#include "engine/motion/Tween.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/ParticleViews.h"
#include "match/ScoreCtrl.h"
#include "framework/services/CommonData.h"

void LeftUIScoreStarBarPanel::OnChangeScore(ScoreCtrl& ctrl, int32_t /*change*/) {
  UpdateProgressByScore(ctrl.GetScore());
}

ScoreStarBarPanel::UpdateProgressData LeftUIScoreStarBarPanel::DefineUpdateProgressData() {
  UpdateProgressData d;
  d.Duration = 0.75f;
  d.ScaleDown = {0.9f, 0.9f, 0.9f};
  d.ScaleDownDurationMod = 0.3f;
  d.ScaleUp = {1.5f, 1.5f, 1.5f};
  d.ScaleUpDurationMod = 0.5f;
  d.ScaleNormal = {1.3f, 1.3f, 1.3f};
  d.ColorDownScaleUpDurationMod = 0.5f;
  d.ColorUpScaleUpDurationMod = 0.5f;
  return d;
}

void LeftUIScoreStarBarPanel::UpdateProgressUIFillAmount(float fill) {
  progressFill_ = fill;
  if (engine::Image* image = progressBarImage.Get()) image->SetFillAmount(fill);
}

void LeftUIScoreStarBarPanel::OnCompletePlayColorUpStage(engine::Transform& starContainer) {
  if (CommonData* common = Common(); common && common->SoundManager)
    common->SoundManager->PlaySound(static_cast<int32_t>(framework::TypeAudio::BONUS_SOUND), false, false);
  if (starEffectPrefab.empty()) starEffectPrefab = StarAppearEffectTemplate;
  auto* burst = engine::Templates::Instantiate<framework::ParticleSystemView>(starEffectPrefab, &starContainer);
  if (!burst) return;
  // Counted after the burst was created: a template that gives nothing still had its sound played
  // but is not counted.
  ++burstsPlayed_;
  burst->SetLocalScale(StarEffectScale);
  burst->SetSortingLayerID(StarEffectSortingLayerId);
  burst->Play();
  // The burst may be gone before the delay ends, for example together with its star, so the
  // callback asks this reference again instead of keeping a plain pointer.
  engine::Ref<engine::GameObject> burstObject(&burst->GetGameObject());
  engine::Tween life = engine::Tweens::Delay(burst->Duration());
  life.OnComplete([this, life, burstObject] {
    Tweens().RemoveTween(life, std::nullopt);
    if (engine::GameObject* go = burstObject.Get()) engine::Destroy(go);
  });
  Tweens().AddTween(life, std::nullopt);
}
