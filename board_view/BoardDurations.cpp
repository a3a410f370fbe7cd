/*
 * Turns base clip lengths and the animation manager's timings into the seconds that moves, effects
 * and special activations take. Piece clips go through Clip, which divides by the explosion speed,
 * while the fall bounce, gravity and shuffle effects divide by the general animation speed. Other
 * answers pass on or add up the manager's own values. No result is stored: the object keeps a bare
 * pointer to the manager, which must outlive it.
 */
#include "board_view/BoardDurations.h"

#include <algorithm>
#include <cmath>

#include "board/ShapeUtils.h"
#include "board_view/BoardClipLengths.h"
#include "framework/animation/AnimationManager.h"

namespace board_view {

// Distances are in cells and their signs vanish in the squares: 3 rows and 4 columns cost 5 unit
// moves, not 7.
float BoardDurations::CalcMoveDuration(float rowDistance, float columnDistance) const {
  return std::sqrt(rowDistance * rowDistance + columnDistance * columnDistance) * animation_->UnitMoveDuration();
}

// Both distances must differ from zero for the factor to apply. One cell diagonally is 1.414 *
// 0.7, about 0.99 of a unit move, so it takes nearly as long as a straight step.
float BoardDurations::MoveIntoCell(float rowDistance, float columnDistance) const {
  float d = CalcMoveDuration(rowDistance, columnDistance);
  if (rowDistance != 0 && columnDistance != 0) d *= DiagonalMoveFactor;
  return d;
}

// The shift is added to the spawn cell to get the entry point. Gravity towards Bottom gives
// +offset rows, so rows count upwards; a direction without a case gives no shift.
SpawnEntryShift BoardDurations::SpawnEntry(GravityDirect spawnGravity, int offset) {
  switch (spawnGravity) {
    case GravityDirect::Bottom: return {offset, 0};
    case GravityDirect::Top: return {-offset, 0};
    case GravityDirect::Left: return {0, offset};
    case GravityDirect::Right: return {0, -offset};
    default: return {};
  }
}

// The result holds rows in x and columns in y. Spawn row 8, gravity Bottom, offset 2 and target
// row 5 give 5 - 2 - 8 = -5: a fall of five rows from row 10.
engine::Vector2 BoardDurations::SpawnDistance(GridPosition spawn, GravityDirect spawnGravity, int offset,
                                              GridPosition to) {
  const SpawnEntryShift shift = SpawnEntry(spawnGravity, offset);
  return {static_cast<float>(to.Row - shift.rows - spawn.Row), static_cast<float>(to.Column - shift.columns - spawn.Column)};
}

float BoardDurations::FillSpawn(GridPosition spawn, GravityDirect spawnGravity, int offset, GridPosition to) const {
  const engine::Vector2 d = SpawnDistance(spawn, spawnGravity, offset, to);
  return MoveIntoCell(d.x, d.y);
}

// The speed must not be zero. At speed 2 a 0.3 s clip lasts 0.15 s.
float BoardDurations::Clip(float baseLength) const { return baseLength / animation_->ExplosionAnimSpeedMod(); }
float BoardDurations::FallBounce() const { return FallBounceClip / animation_->AnimationSpeedMod(); }
float BoardDurations::GravityEffect() const { return GravityEffectClip / animation_->AnimationSpeedMod(); }
float BoardDurations::Shuffle() const { return ShuffleEffectClip / animation_->AnimationSpeedMod(); }
float BoardDurations::PreCollapse() const { return animation_->PreCollapseDuration(); }
float BoardDurations::ShapeBlowUp() const { return Clip(ShapeBlowUpClip); }
float BoardDurations::ShapeFlyStart() const { return Clip(ShapeFlyStartClip); }
float BoardDurations::ShapeFlyFinish() const { return Clip(ShapeFlyFinishClip); }
float BoardDurations::CrystalFlyStart() const { return Clip(CrystalFlyStartClip); }
float BoardDurations::GulFlyStart() const { return Clip(GulFlyStartClip); }
float BoardDurations::MonsterBlowUp() const { return Clip(MonsterBlowUpClip); }
float BoardDurations::ConvertShapeShow() const { return Clip(ConvertShapeShowClip); }
float BoardDurations::ConvertShapeHide() const { return Clip(ConvertShapeHideClip); }
float BoardDurations::FireworkStartClip() const { return Clip(FireworkActivationClip); }
// The namespace is spelled out because inside the class the bare name means this method, not the
// constant.
float BoardDurations::PropellerActivationClip() const { return Clip(board_view::PropellerActivationClip); }
float BoardDurations::HighlightHitCell() { return std::max(ShapeHighlightClip, ShapeHitClip); }
float BoardDurations::SalutRedEffect() { return board_view::SalutRedEffect; }

float BoardDurations::WedShapes() const { return animation_->WeddingShapesShiftDuration(); }

float BoardDurations::FlyStart(ShapeType type) const {
  if (ShapeUtils::IsCrystal(type)) return CrystalFlyStart();
  if (type == ShapeType::Gul) return GulFlyStart();
  return ShapeFlyStart();
}

float BoardDurations::FlyToEndPoint(ShapeType type, engine::Vector3 from, engine::Vector3 to) const {
  return FlyStart(type) + animation_->CalcMoveToEndPointDuration(from, to, 1.0f);
}

// Cells on one diagonal freeze together: (2, 3) and (4, 1) both wait 5 coefficients, and (0, 0)
// waits none.
float BoardDurations::FreezeWaveDelay(GridPosition position) const {
  return animation_->FreezeWaveDelayCoefficient() * static_cast<float>(position.Row + position.Column);
}

float BoardDurations::ShowMonsterBlock() const { return animation_->ShowMonsterBlockDelay(); }
float BoardDurations::LaserMove() const { return animation_->LaserMovingTime(); }

// Delay and duration are equal, so the hits begin just as the activation ends.
BoardDurations::SpecialTimes BoardDurations::SpecialShape() const {
  const float d = animation_->DynamiteExplosionAfterStartDelay();
  return {d, d};
}

BoardDurations::SpecialTimes BoardDurations::Scotch() const {
  const auto& a = *animation_;
  return {a.ScotchGatheringDelay(),
          a.ScotchActivationExpandDuration() + a.ScotchActivationReduceDuration() + a.ScotchAfterActivationDelay()};
}

BoardDurations::SpecialTimes BoardDurations::Rails(bool horizontal) const {
  const auto& a = *animation_;
  const float clip = horizontal ? board_view::RailsHActivationClip : board_view::RailsVActivationClip;
  // A gathering delay longer than the clip would make the start negative, so it is held at zero.
  return {std::max(0.0f, clip - a.RailsGatheringDelay()),
          clip + a.ScotchActivationExpandDuration() + a.ScotchAfterActivationDelay()};
}

// The first rocket leaves one interval before the start clip ends. With a 0.5 s clip, 0.1 s
// interval, 0.4 s flight and 6 rockets, the last leaves at 0.9 s and lands at 1.3 s; Firework then
// answers 1.2 s.
float BoardDurations::FireworkTimeline(int rockets) const {
  const auto& a = *animation_;
  const float interval = a.FireworkRocketLaunchInterval();
  if (rockets <= 0) return 0;
  return FireworkStartClip() - interval + static_cast<float>(rockets - 1) * interval +
         a.FireworkRocketFlyingDefaultDuration();
}

float BoardDurations::Firework(int rockets) const {
  return std::max(0.0f, FireworkTimeline(rockets) - animation_->FireworkRocketLaunchInterval());
}

BoardDurations::SpecialTimes BoardDurations::Propeller(bool hasProfitCell) const {
  const auto& a = *animation_;
  return {a.PropellerGatheringDelay(),
          PropellerActivationClip() + (hasProfitCell ? a.PropellerFlyingToLastChildDuration() : 0.0f)};
}

}  // namespace board_view
