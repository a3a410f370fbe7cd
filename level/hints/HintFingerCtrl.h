#pragma once
// The tutorials' pointing finger: it slides from one place to another again
// and again to show a swap, or pulses on one spot to show a tap. Its loops
// run in real time, so they keep moving while the game is paused or slowed.

#include "engine/motion/Tween.h"
#include "framework/views/PooledViews.h"
#include "framework/views/SpriteViews.h"

class HintFingerCtrl : public framework::SpriteView {
 public:
  static constexpr float SwapStartDelay = 0.15f;
  static constexpr float SwapFadeIn = 0.15f;
  static constexpr float SwapHold = 0.1f;
  static constexpr float SwapFadeOut = 0.1f;
  static constexpr float SwapPause = 0.2f;
  static constexpr float TapStartDelay = 0.15f;
  static constexpr float TapGrow = 0.5f;
  static constexpr float TapHold = 0.1f;
  static constexpr float TapScale = 1.5f;

  // From one world position to another (the cells' view positions); the
  // trail, taken from its pool, follows the finger until freed.
  void SwapCells(engine::Vector3 from, engine::Vector3 to, float localScaleMod, float duration,
                 framework::IPooledView* trailView);
  void Tap(int sortingLayerID, engine::Vector3 position, float localScaleMod);
  void Tap(engine::Vector3 position, float localScaleMod);
  // Both loops gone, the trail freed, the finger hidden.
  void Kill();
  // Both loops gone; the finger stays where and as it is.
  void DestroyTweens();
  void DestroyTrail();
  void DestroySwapTweenChain();
  void DestroyTapTweenChain();

  bool IsSwapping() const { return swapTweenChain_.IsActive(); }
  bool IsTapping() const { return tapTweenChain_.IsActive(); }
  framework::IPooledView* Trail() const { return trailView_; }

  void OnDestroy() override;

 private:
  void ResetView(float localScaleMod);
  void TapAt(engine::Vector3 position, float localScaleMod, const int* sortingLayerID);

  engine::Sequence swapTweenChain_;
  engine::Sequence tapTweenChain_;
  framework::IPooledView* trailView_ = nullptr;
};
