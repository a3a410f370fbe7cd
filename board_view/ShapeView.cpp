/*
 * Flies the rockets, lays out parts by kind, and gathers the parts of composite pictures into the
 * lists that animations work from. A rocket takes its board view through Init and its effects
 * through InitEffects, then hands out a paused flight that ends by hiding it and playing the
 * blow-up. The lists are filled in Awake from the part pointers. Monsters share one sound action
 * between taps and random animations, and Init sets it.
 */
#include "board_view/ShapeView.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/motion/Ease.h"
#include "framework/sound/SoundManager.h"
#include "framework/views/SpriteViews.h"
#include "framework/views/UtilitiesObjects.h"

// ---- FireworkRocketView

void FireworkRocketView::Init(ISpecialEffectsPlayer* gridView, float flyingDistanceMultiplier) {
  gridView_ = gridView;
  flyingDistanceMultiplier_ = flyingDistanceMultiplier;
}

void FireworkRocketView::InitEffects(framework::IPooledParticleSystemView* tailEffect,
                                     framework::IPooledParticleSystemView* rocketBlowUpEffect) {
  tailEffect_ = tailEffect;
  rocketBlowUpEffect_ = rocketBlowUpEffect;
  // The tail can go away before the rocket does, so this second handle lets the sorting setters
  // ask whether it is destroyed before they touch it.
  tailLife_ = tailEffect ? dynamic_cast<engine::Behaviour*>(tailEffect) : nullptr;
  if (tailEffect) {
    tailEffect->SetSortingLayerID(SortingLayerID());
    tailEffect->SetSortingOrder(SortingOrder() - 1);
    // The tail frees itself when it has played.
    framework::Utilities::PlayEffectInContainer(*this, tailEffectContainer, *tailEffect, false, false);
  }
}

engine::Tween FireworkRocketView::GetFlyingAnimation(float flyDuration) {
  engine::Transform& t = GetTransform();
  const engine::Vector3 up = t.TransformDirection({0, 1, 0});
  // With a factor of 2 and a multiplier of 1.5 the rocket aims 3 world units along its own up
  // axis, before the frame limits it.
  engine::Vector3 end = t.Position() + up * (flyingDistanceFactor * flyingDistanceMultiplier_);
  if (gridView_) end = gridView_->KeepInsideFrame(t.Position(), end);
  // End point and scale are both fixed here, when the flight is built: a rocket at scale 0.5 grows
  // to 1.5, even if it is rescaled before playing.
  const engine::Vector3 scale = t.LocalScale() * 3.0f;
  engine::Sequence flight = engine::Tweens::NewSequence();
  flight.Append(engine::Tweens::Move(t, end, flyDuration).SetEase(engine::Ease::InQuart));
  flight.Join(engine::Tweens::Scale(t, scale, flyDuration).SetEase(engine::Ease::InQuart));
  flight.SetTarget(this);
  // The effects are looked up when the flight ends, so a rocket reset before then plays no
  // blow-up.
  flight.OnComplete([this] {
    SetColorAlpha(0);
    if (rocketBlowUpEffect_ && gridView_)
      gridView_->PlayEffectInSpecialEffectsContainer(*rocketBlowUpEffect_, Position(), 0);
  });
  flight.Pause();
  return flight;
}

void FireworkRocketView::SetSortingLayerID(int value) {
  SpriteView::SetSortingLayerID(value);
  if (tailEffect_ && !tailLife_.IsDestroyed()) tailEffect_->SetSortingLayerID(value);
}

void FireworkRocketView::SetSortingOrder(int value) {
  SpriteView::SetSortingOrder(value);
  if (tailEffect_ && !tailLife_.IsDestroyed()) tailEffect_->SetSortingOrder(value - 1);
}

void FireworkRocketView::ResetInternals() {
  // The effects were handed back to their pools when they had played.
  tailEffect_ = nullptr;
  rocketBlowUpEffect_ = nullptr;
  tailLife_.Reset();
  SpriteView::ResetInternals();
  IsRotateTowardsMovement = false;
  prevPosition_ = Position();
}

void FireworkRocketView::Start() {
  SpriteView::Start();
  prevPosition_ = Position();
  IsRotateTowardsMovement = false;
}

void FireworkRocketView::LateUpdate() {
  if (IsRotateTowardsMovement) RotateTowardsMovment();
  // Recorded even while turning is off, so switching it on compares with the last frame and not
  // with an old position.
  prevPosition_ = Position();
}

void FireworkRocketView::RotateTowardsMovment() {
  const engine::Vector3 d = Position() - prevPosition_;
  // Without this check a resting rocket would snap upright, as atan2(0, 0) gives 0.
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return;  // no movement: keep the heading
  // Up (0, 1) turned by z degrees counter-clockwise points along (-sin z, cos z).
  const float z = std::atan2(-d.x, d.y) * 57.29578f;
  // A move to the right, (1, 0), gives atan2(-1, 0), which is -90 degrees.
  GetTransform().SetEulerAngles({0, 0, z});
}

// ---- KindLayout

void KindLayout::Apply(ShapeType type) const {
  const auto it = Layouts.find(type);
  if (it == Layouts.end()) return;
  for (const Placement& p : it->second) {
    if (!p.part) continue;
    p.part->InitialLocalPosition = {p.offset.x, p.offset.y, 0};
    p.part->InitialLocalEulerAngles = {0, 0, p.degrees};
    p.part->InitialLocalScale = {p.scale, p.scale, 1};
    p.part->SetLocalPosition(p.part->InitialLocalPosition);
    p.part->SetLocalEulerAngles(p.part->InitialLocalEulerAngles);
    p.part->SetLocalScale(p.part->InitialLocalScale);
  }
}

// ---- fireworks and propellers

void FireworkView::Awake() {
  PooledCompositeSpriteView::Awake();
  // The pointers are copied, so they must be set before Awake. With a disc this makes nine parts:
  // disc, two boxes, six rockets.
  ListParts({Rocket1, Rocket2, Rocket3, Rocket4, Rocket5, Rocket6});
}

void FireworkFireworkView::Awake() {
  SinglePooledCompositeSpriteView::Awake();
  ListParts({Rocket1, Rocket2, Rocket3, Rocket4, Rocket5, Rocket6, Rocket7, Rocket8, Rocket9});
}

void PropellerView::Awake() {
  PooledCompositeSpriteView::Awake();
  using N = GridNeighbor::NeighborType;
  gatherEffectContainers_ = {{N::Bottom, GatherEffectDownContainer},
                             {N::Left, GatherEffectLeftContainer},
                             {N::Right, GatherEffectRightContainer},
                             {N::Top, GatherEffectUpContainer}};
}

void PropellerFireworkView::Awake() {
  SinglePooledCompositeSpriteView::Awake();
  tailContainers_ = {TailContainer1, TailContainer2, TailContainer3};
  fireworks_ = {Firework1, Firework2, Firework3};
}

// ---- monsters

void MonsterSoundView::Init(framework::SoundManager& soundMng) {
  // Holds the sound manager by reference, so it must outlive this action.
  soundAction_ = [&soundMng] { soundMng.PlaySound(framework::TypeAudio::MONSTER_SOUND, false, false); };
}

void MonsterSoundView::OnTap() {
  if (soundAction_) soundAction_();
}

// Hides the base Init and is not virtual: a call through MonsterSoundView sets the tap sound only.
void MonsterView::Init(framework::SoundManager& soundMng) {
  MonsterSoundView::Init(soundMng);
  if (RandomAnimationPlayer) {
    RandomAnimationPlayer->PreAction = [this] {
      // A draw of 0.05 plays the sound, 0.5 stays silent.
      if (engine::Random::Cosmetic().Value() <= PlaySoundChance && soundAction_) soundAction_();
    };
  }
}

void MonsterView::Take() {
  PooledCompositeSpriteView::Take();
  if (RandomAnimationPlayer) RandomAnimationPlayer->StartPlay();
}

void MonsterView::Free() {
  // Stops the animations before the view goes back to its pool, the reverse of the order in Take.
  if (RandomAnimationPlayer) RandomAnimationPlayer->StopPlay(true);
  PooledCompositeSpriteView::Free();
}
