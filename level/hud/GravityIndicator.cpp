#include "level/hud/GravityIndicator.h"

#include <stdexcept>

#include "framework/animation/AnimationManager.h"

GravityIndicator::SpritePtr GravityIndicator::DefineSprite(GravityDirect gravity, bool volatileGravity,
                                                           GravityImageType type) const {
  const bool fill = type == GravityImageType::Fill;
  switch (gravity) {
    case GravityDirect::Top:
      return !volatileGravity ? baseSprite : fill ? topSpriteFill : topSpriteEmpty;
    case GravityDirect::Left:
      return !volatileGravity ? baseSprite : fill ? leftSpriteFill : leftSpriteEmpty;
    case GravityDirect::Right:
      return !volatileGravity ? baseSprite : fill ? rightSpriteFill : rightSpriteEmpty;
    case GravityDirect::Bottom:
      return !volatileGravity ? baseSprite : fill ? bottomSpriteFill : bottomSpriteEmpty;
    case GravityDirect::Undefined:
      return baseSprite;
  }
  throw std::invalid_argument("Wrong data provided for gravity");
}

void GravityIndicator::Init(GravityDirect gravity, bool volatileGravity) {
  // Both sprites are chosen first: a bad value changes nothing.
  SpritePtr empty = DefineSprite(gravity, volatileGravity, GravityImageType::Empty);
  SpritePtr fill = DefineSprite(gravity, volatileGravity, GravityImageType::Fill);
  gravity_ = gravity;
  if (gravityImageFill) {
    gravityImageFill->Image()->SetFillAmount(1);
    gravityImageFill->SetSprite(std::move(fill));
  }
  if (gravityImageEmpty) gravityImageEmpty->SetSprite(std::move(empty));
}

float GravityIndicator::FillAmount() const {
  return gravityImageFill ? gravityImageFill->Image()->FillAmount() : 0.0f;
}

// The fill image is the one on show (the empty one stays full behind it), so
// the test is made on it: a share at or above what it shows is shown at once.
// A switch always takes the drain, which ends by showing the new direction.
void GravityIndicator::UpdateProgress(float progress, GravityDirect newGravity) {
  if (!gravityImageFill) return;
  if (newGravity == GravityDirect::Undefined && progress >= FillAmount()) {
    gravityImageFill->Image()->SetFillAmount(progress);
    return;
  }
  StartRoutine(Drain(progress, newGravity));
}

engine::Routine GravityIndicator::Drain(float progress, GravityDirect newGravity) {
  while (gravityImageFill && FillAmount() > progress) {
    gravityImageFill->Image()->SetFillAmount(FillAmount() - DrainStep);
    co_await engine::WaitForFixedUpdate{};
  }
  if (newGravity != GravityDirect::Undefined) Init(newGravity, true);
}

void GravityIndicator::PlayJumpAnimation(bool withGlow) {
  for (const auto& glow : glowImages)
    if (glow) glow->SetActive(withGlow);
  if (view && startClip)
    view->PlayAnimationBySpeedModInCoroutine(startClip, framework::AnimationManager::Instance().AnimationSpeedMod());
}
