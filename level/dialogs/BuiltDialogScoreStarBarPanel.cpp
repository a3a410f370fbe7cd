/*
 * Feeds the bar's fill to a slider, supplies the star animation's timings, and plays a glow over a
 * star when its colour-up stage begins. The glow is a temporary image under the star's container,
 * run by two tween sequences: one scales it and starts the other, which fades it in and out, plays
 * the bonus sound and finally destroys the object. Both sequences are registered with the panel's
 * tweens until they complete.
 */
#include "level/dialogs/BuiltDialogScoreStarBarPanel.h"

#include "engine/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/SoundManager.h"
#include "framework/services/CommonData.h"

ScoreStarBarPanel::UpdateProgressData BuiltDialogScoreStarBarPanel::DefineUpdateProgressData() {
  UpdateProgressData d;
  d.Duration = 0.6f;
  d.ScaleDown = {0.3f, 0.3f, 0.3f};
  d.ScaleDownDurationMod = 0.1f;
  d.ScaleUp = {1.1f, 1.1f, 1.1f};
  d.ScaleUpDurationMod = 0.5f;
  d.ScaleNormal = {1, 1, 1};
  d.ColorDownScaleUpDurationMod = 0.5f;
  d.ColorUpScaleUpDurationMod = 0.5f;
  return d;
}

void BuiltDialogScoreStarBarPanel::UpdateProgressUIFillAmount(float fill) {
  if (engine::Slider* slider = ProgressBarSlider.Get()) slider->SetNormalizedValue(fill);
}

void BuiltDialogScoreStarBarPanel::OnBeginPlayColorUpStage(engine::Transform& starContainer, float d) {
  ++glowsPlayed_;
  engine::GameObject* go = engine::RectTransform::CreateObject("Glow", &starContainer);
  auto& rt = static_cast<engine::RectTransform&>(go->GetTransform());
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  auto* glow = go->AddComponent<engine::Image>();
  glow->SetSprite(glowStarSprite);
  if (glowStarMaterial) glow->SetMaterial(glowStarMaterial);
  glow->SetRaycastTarget(false);
  glow->SetColor({1, 1, 1, 0});
  const engine::Vector3 endScale{10, 10, 10};
  rt.SetLocalScale(endScale * 0.3f);

  // The two sequences peak together at d and end together at 1.9 d. With d = 1 the glow waits 0.2
  // and swells for 0.8; its tint starts 0.08 into the swelling and rises for 0.72, so it is also
  // full at 1.0. Both then fall for 0.9.
  const float a = 0.8f * d;
  const float colorUpTime = 0.9f * a, colorDownTime = 0.9f * d, colorDelay = a - 0.9f * a;
  engine::Ref<engine::GameObject> glowObject(go);
  engine::Ref<engine::Image> glowImage(glow);

  // Runs 0.2 d after the glow is made, so it holds Refs instead of plain pointers and gives up if
  // the image no longer resolves.
  auto colorChain = [this, glowObject, glowImage, colorUpTime, colorDownTime, colorDelay] {
    engine::Image* image = glowImage.Get();
    if (!image) return;
    engine::Sequence colors = engine::Tweens::NewSequence();
    colors.AppendInterval(colorDelay);
    colors.Append(engine::Tweens::ColorTo(*image, engine::Color{1, 1, 1, 0.5f}, colorUpTime));
    colors.AppendCallback([this] {
      if (CommonData* common = Common(); common && common->SoundManager)
        common->SoundManager->PlaySound(static_cast<int32_t>(framework::TypeAudio::BONUS_SOUND), false, false);
    });
    colors.Append(engine::Tweens::ColorTo(*image, engine::Color{1, 1, 1, 0}, colorDownTime));
    colors.SetTarget(image);
    colors.OnComplete([this, colors, glowObject] {
      Tweens().RemoveTween(colors, std::nullopt);
      if (engine::GameObject* g = glowObject.Get()) engine::Destroy(g);
    });
    Tweens().AddTween(colors, std::nullopt);
  };

  engine::Sequence chain = engine::Tweens::NewSequence();
  chain.AppendInterval(d - a);
  chain.AppendCallback(colorChain);
  chain.Append(engine::Tweens::Scale(rt, endScale, a));
  chain.Append(engine::Tweens::Scale(rt, engine::Vector3{0, 0, 0}, 0.9f * d));
  chain.SetTarget(&rt);
  chain.OnComplete([this, chain] { Tweens().RemoveTween(chain, std::nullopt); });
  Tweens().AddTween(chain, std::nullopt);
}
