#pragma once
// The HUD's gravity indicator: an arrow of the board's gravity whose fill
// drains, step by step, with the share of moves left before the next
// switch, and refills with the new direction's arrow at a switch.

#include <memory>
#include <vector>

#include "board/GravityDirect.h"
#include "engine/Routine.h"
#include "framework/views/ScreenViews.h"
#include "level/CurrentLevelLink.h"

class GravityIndicator : public engine::Behaviour, public IGravityIndicator {
 public:
  enum class GravityImageType : int32_t { Empty = 0, Fill = 1 };
  // Fill taken off per physics step while draining.
  static constexpr float DrainStep = 0.01f;

  using SpritePtr = std::shared_ptr<engine::Sprite>;

  // ---- designer-set
  engine::Ref<framework::View> view;
  engine::Ref<framework::ImageView> gravityImageEmpty;
  engine::Ref<framework::ImageView> gravityImageFill;
  SpritePtr baseSprite;
  SpritePtr topSpriteFill, topSpriteEmpty, bottomSpriteFill, bottomSpriteEmpty;
  SpritePtr leftSpriteFill, leftSpriteEmpty, rightSpriteFill, rightSpriteEmpty;
  framework::ClipPtr startClip;
  std::vector<engine::Ref<engine::GameObject>> glowImages;

  void Init(GravityDirect gravity, bool volatileGravity);
  void ChangeGravity(GravityDirect newGravity) { UpdateProgress(0, newGravity); }
  void UpdateProgress(float progress, GravityDirect newGravity);
  void PlayJumpAnimation(bool withGlow);

  // The sprite of one image for a direction; a value outside the enum throws.
  SpritePtr DefineSprite(GravityDirect gravity, bool volatileGravity, GravityImageType type) const;

  // ---- IGravityIndicator
  void OnInited(GravityDirect gravity, bool volatileGravity) override { Init(gravity, volatileGravity); }
  void OnGravityProgressChanged(float progress) override { UpdateProgress(progress, GravityDirect::Undefined); }
  void OnGravityChanged(GravityDirect newGravity) override { ChangeGravity(newGravity); }

  // What the indicator shows, also with nothing drawn.
  float FillAmount() const;
  GravityDirect Gravity() const { return gravity_; }

 private:
  engine::Routine Drain(float progress, GravityDirect newGravity);

  GravityDirect gravity_ = GravityDirect::Bottom;
};
