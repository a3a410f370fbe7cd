#pragma once
// The shift move: the player drags a whole row or column. Every movable piece
// of the line follows the finger, pieces leaving one end come in at the
// other, and cells that may not move stay while the moving pieces jump over
// them. On release the line is rotated by the places the first piece went.
//
// Positions are world positions of the cell views. An "oriented" vector keeps
// only its component along the dragged line; its coordinate on the line is
// the sum of its components.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/IBlockCtrl.h"
#include "engine/Math.h"
#include "framework/collections/OrderedMap.h"
#include "match/BaseRecognizer.h"

// A stretch of the dragged line between two oriented ends.
class Segment {
 public:
  Segment() = default;
  virtual ~Segment() = default;
  Segment(const Segment&) = default;
  Segment& operator=(const Segment&) = default;

  engine::Vector3 Start;
  engine::Vector3 End;

  // At or below Start, or at or above End.
  virtual bool IsBeyondSegment(engine::Vector3 position) const;
  // Strictly between Start and End.
  virtual bool IsWithinSegment(engine::Vector3 position) const;
  // The length in the direction of `normal`, signed.
  virtual engine::Vector3 GetNormalDistance(engine::Vector3 normal) const;
  engine::Vector3 GetNormalStart(engine::Vector3 normal) const;
  engine::Vector3 GetNormalEnd(engine::Vector3 normal) const;

  static float Coordinate(engine::Vector3 v) { return v.x + v.y + v.z; }
};

// A blocked stretch that wraps round the line's ends: LoopStart to End at the
// line's start, Start to LoopEnd at its end.
class LoopSegment final : public Segment {
 public:
  LoopSegment(const Segment& left, const Segment& right);

  engine::Vector3 LoopStart;
  engine::Vector3 LoopEnd;

  bool IsBeyondSegment(engine::Vector3 position) const override;
  bool IsWithinSegment(engine::Vector3 position) const override;
  engine::Vector3 GetNormalDistance(engine::Vector3 normal) const override;
  engine::Vector3 GetNormalLoopStart(engine::Vector3 normal) const;
  engine::Vector3 GetNormalLoopEnd(engine::Vector3 normal) const;
};

class ShiftMoveRecognizer final : public BaseRecognizer {
 public:
  static constexpr float MinOvertakeCellOffsetMod = 0.5f;

  ShiftMoveRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl, IBoosterRecognizerHandler& handler);

  bool OnInitialState() override;
  bool OnHitsState() override;
  bool IsSuitableHit(const ICellCtrl& hit) const override;
  engine::Routine OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) override;
  void OnTurnProcessed() override;
  bool CanBeCancelled() const override { return hits.empty(); }
  void Cancel() override;
  bool OnRaycastBlockMonster(ICellCtrl&) override { return false; }
  bool OnRaycastMonster(ICellCtrl&) override { return false; }
  void OnRaycastNonAvailableHit() override;
  bool TryAddHit(const HitAction& onRaycastedHitAddedAction, const HitAction& onRaycastedHitNotAddedAction) override;
  using BaseRecognizer::TryAddHit;
  void ResetHit(ICellCtrl& hit) override;
  void Reset() override;

  void PrepareHitsState(engine::Vector3 directionNormal);
  engine::Vector3 GetOrientedMousePosition() const;
  bool MoveHit(ICellCtrl& hit, engine::Vector3 orientedMouseStep);
  engine::Vector3 CyclicMove(engine::Vector3 position, engine::Vector3 orientedOffset,
                             engine::Vector3 normalCellOffset, engine::Vector3 normal) const;
  void OnShifting(const std::vector<ICellCtrl*>& cells);
  void OnShifted(const std::vector<ICellCtrl*>& cells);
  void OnShifting(ICellCtrl& cell);
  void OnShifted(ICellCtrl& cell);

  // The level scenario's hook, heard when a shift turn is over.
  std::function<void()> OnShiftMoveFinished;

  // ---- what a test reads
  const std::optional<Segment>& OrientedGridSegment() const { return orientedGridSegment; }
  const std::vector<std::unique_ptr<Segment>>& OrientedBlockSegments() const { return orientedBlockSegments; }
  const engine::Vector3* ValidPosition(const ICellCtrl& hit) const {
    return hitToOrientedValidPosition.TryGet(const_cast<ICellCtrl*>(&hit));
  }
  engine::Vector3 Orientation() const { return orientation; }

 private:
  engine::Vector3 Oriented(engine::Vector3 position) const { return engine::Vector3::Scale(position, orientation); }
  engine::Vector3 Across(engine::Vector3 position) const;

  engine::Vector3 orientation;
  engine::Vector3 orientationAntiphase;
  engine::Vector3 orientedCellOffset;
  engine::Vector3 orientedMinOvertake;
  std::optional<Segment> orientedGridSegment;
  std::vector<std::unique_ptr<Segment>> orientedBlockSegments;
  bool hitsStateEnding = false;
  engine::Vector3 orientedMousePosition;
  framework::OrderedMap<ICellCtrl*, engine::Vector3> hitToOrientedValidPosition;
  framework::OrderedMap<ICellCtrl*, engine::Vector3> hitToOrientedValidPositionGap;
  framework::OrderedSet<IBlockCtrl*> nonHitCapturingBlockCtrls;
  IBoosterRecognizerHandler& handler;
};
