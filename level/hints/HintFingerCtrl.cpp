/*
 * Plays two endless gestures as tween loops: a finger that fades in, slides and fades out, and one
 * that grows and shrinks in place. Starting a gesture ends the earlier loop of the same kind,
 * while DestroyTweens and Kill end both. The tween callbacks hold this, so OnDestroy stops the
 * loops.
 */
#include "level/hints/HintFingerCtrl.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void HintFingerCtrl::ResetView(float localScaleMod) {
  ResetInternals();
  ResetSize();
  // Multiplies the current scale, so the resets above have to come first.
  SetLocalScale(LocalScale() * localScaleMod);
  Show();
}

void HintFingerCtrl::SwapCells(engine::Vector3 from, engine::Vector3 to, float localScaleMod, float duration,
                               framework::IPooledView* trailView) {
  DestroySwapTweenChain();
  ResetView(localScaleMod);
  // Passing the trail already held keeps it; a different one, or null, frees the old trail first.
  if (trailView != trailView_) {
    DestroyTrail();
    if (trailView) {
      trailView_ = trailView;
      trailView_->SetParent(&GetTransform(), false);
      trailView_->ZeroLocalPosition(true);
    }
  }
  SetPosition(from);
  SetColorAlpha(0);
  engine::Transform& t = GetTransform();
  engine::Sequence chain = engine::Tweens::NewSequence();
  chain.AppendInterval(SwapStartDelay);
  // Shown again on every round: the round before ended hidden. A tween's own
  // start fires only on the first round.
  chain.AppendCallback([this] { Show(); });
  chain.Append(framework::SpriteViewExtensions::ColorAlphaTo(*this, 1, SwapFadeIn, 0, false));
  chain.AppendInterval(SwapHold);
  chain.Append(engine::Tweens::Move(t, to, duration).SetEase(engine::Ease::Linear));
  chain.Append(framework::SpriteViewExtensions::ColorAlphaTo(*this, 0, SwapFadeOut, 0, false));
  // The start point is captured by value, since the callback runs after this call has returned.
  // The finger spends the pause hidden and back at its start.
  chain.AppendCallback([this, from] {
    Hide();
    SetPosition(from);
  });
  chain.AppendInterval(SwapPause);
  // The start delay is part of the loop, so a round lasts 0.7 s plus duration: 0.5 s of sliding
  // gives 1.2 s.
  chain.SetLoops(-1, engine::LoopType::Restart).SetUnscaled(true).SetTarget(&GetGameObject());
  chain.OnComplete([this] { Hide(); });
  swapTweenChain_ = chain;
  swapTweenChain_.Play();
}

void HintFingerCtrl::Tap(int sortingLayerID, engine::Vector3 position, float localScaleMod) {
  TapAt(position, localScaleMod, &sortingLayerID);
}

void HintFingerCtrl::Tap(engine::Vector3 position, float localScaleMod) { TapAt(position, localScaleMod, nullptr); }

void HintFingerCtrl::TapAt(engine::Vector3 position, float localScaleMod, const int* sortingLayerID) {
  DestroyTapTweenChain();
  ResetInternals();
  ResetSize();
  if (sortingLayerID) SetSortingLayerID(*sortingLayerID);
  SetLocalScale(LocalScale() * localScaleMod);
  Show();
  SetPosition(position);
  engine::Transform& t = GetTransform();
  // Read after the modifier is applied, so the pulse is relative to it: a scale of 0.8 grows to
  // 1.2, and the ping-pong loop shrinks it back.
  const engine::Vector3 scale = t.LocalScale();
  engine::Sequence chain = engine::Tweens::NewSequence();
  chain.AppendInterval(TapStartDelay);
  chain.Append(engine::Tweens::Scale(t, scale * TapScale, TapGrow).SetEase(engine::Ease::Linear));
  chain.AppendInterval(TapHold);
  chain.SetLoops(-1, engine::LoopType::PingPong).SetUnscaled(true).SetTarget(&GetGameObject());
  chain.OnComplete([this] { Hide(); });
  tapTweenChain_ = chain;
  tapTweenChain_.Play();
}

void HintFingerCtrl::Kill() {
  // The tweens go first: a swap chain left running would show the finger again after Hide.
  DestroyTweens();
  DestroyTrail();
  Hide();
}

void HintFingerCtrl::DestroyTweens() {
  DestroySwapTweenChain();
  DestroyTapTweenChain();
}

void HintFingerCtrl::DestroyTrail() {
  if (!trailView_) return;
  trailView_->Free();
  // Cleared so that a second call doesn't free the same trail twice.
  trailView_ = nullptr;
}

void HintFingerCtrl::DestroySwapTweenChain() {
  if (swapTweenChain_.IsActive()) swapTweenChain_.Kill();
  swapTweenChain_ = {};
}

void HintFingerCtrl::DestroyTapTweenChain() {
  if (tapTweenChain_.IsActive()) tapTweenChain_.Kill();
  tapTweenChain_ = {};
}

void HintFingerCtrl::OnDestroy() {
  DestroyTweens();
}
