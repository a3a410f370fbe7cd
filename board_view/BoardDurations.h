#pragma once
// The board view's durations, one table for the drawn view and the headless
// one. Every answer is worked out when it is asked for, from the animation
// timings and the clip lengths at the speed of that moment, so a speed
// change after the level loaded (the bot's) reaches every later animation.

#include "board/GravityDirect.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "engine/Math.h"

namespace framework {
class AnimationManager;
}

namespace board_view {

// How much shorter a diagonal move is than its straight length.
inline constexpr float DiagonalMoveFactor = 0.7f;

struct SpawnEntryShift {
  int rows = 0;
  int columns = 0;
};

class BoardDurations {
 public:
  explicit BoardDurations(const framework::AnimationManager& animation) : animation_(&animation) {}

  // A straight move over that many cells.
  float CalcMoveDuration(float rowDistance, float columnDistance) const;
  // A move into a cell: diagonal moves are quicker.
  float MoveIntoCell(float rowDistance, float columnDistance) const;
  // Where a new piece enters, against the fall of the spawn cell's gravity.
  static SpawnEntryShift SpawnEntry(GravityDirect spawnGravity, int offset);
  // The row and column distance a new piece falls from its entry point.
  static engine::Vector2 SpawnDistance(GridPosition spawn, GravityDirect spawnGravity, int offset, GridPosition to);
  float FillSpawn(GridPosition spawn, GravityDirect spawnGravity, int offset, GridPosition to) const;

  // A clip of that base length played at the animation speed.
  float Clip(float baseLength) const;
  float FallBounce() const;
  float GravityEffect() const;
  float Shuffle() const;
  float PreCollapse() const;
  float ShapeBlowUp() const;
  float ShapeFlyStart() const;
  float ShapeFlyFinish() const;
  float CrystalFlyStart() const;
  float GulFlyStart() const;
  float MonsterBlowUp() const;
  float ConvertShapeShow() const;
  float ConvertShapeHide() const;
  float ConvertShape() const { return ConvertShapeHide() + ConvertShapeShow(); }
  float FireworkStartClip() const;
  float PropellerActivationClip() const;
  static float HighlightHitCell();
  static float SalutRedEffect();

  // What a wedding routine waits: the slide; the fade ends with it.
  float WedShapes() const;
  // The take-off clip of the piece kind before a flight.
  float FlyStart(ShapeType type) const;
  // Take-off plus the flight along the arc from `from` to `to` (world units).
  float FlyToEndPoint(ShapeType type, engine::Vector3 from, engine::Vector3 to) const;
  // The freezing wave: ice reaches a cell after this.
  float FreezeWaveDelay(GridPosition position) const;
  float ShowMonsterBlock() const;
  // The laser's flight from the moves counter.
  float LaserMove() const;

  // ---- special activations: when the hits begin and when the activation
  // ends, for the drawn animation and the headless answer alike.
  struct SpecialTimes {
    float delay = 0;
    float duration = 0;
  };
  SpecialTimes SpecialShape() const;
  SpecialTimes Scotch() const;
  // The rails clip plays at speed factor 1, so its own length counts unscaled.
  SpecialTimes Rails(bool horizontal) const;
  // The burst, one launch interval before the last rocket lands.
  float Firework(int rockets) const;
  // The whole rocket timeline: the last rocket has landed.
  float FireworkTimeline(int rockets) const;
  // Without a profit cell the propeller explodes in place after its clip.
  SpecialTimes Propeller(bool hasProfitCell) const;

 private:
  const framework::AnimationManager* animation_;
};

}  // namespace board_view
