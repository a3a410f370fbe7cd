/*
 * Lets the player drag a whole row or column, wrapping at the ends and jumping over blocked cells,
 * then turns the drag into a cyclic shift of the shapes. OnInitialState gathers two cells to learn
 * the direction, and PrepareHitsState works out the line, its blocked stretches and a start
 * position for each piece. OnHitsState moves the pieces until the release, and OnTurnProcessing
 * turns the pictures' final place into an index offset and settles the turn. The geometry in the
 * oriented members is shared by all these stages and lasts until Reset.
 */
#include "match/ShiftMoveRecognizer.h"

#include <algorithm>

#include "board/CellEffectStack.h"
#include "board/GridCtrl.h"
#include "board/GridNeighbor.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "level/ILevelGameCtrl.h"
#include "match/ShiftCtrl.h"

namespace {

using engine::Vector3;

// Subtracting pieces of a step leaves float remainders; below this length the loops stop and a
// vector counts as zero.
constexpr float kZeroLength = 1e-5f;

float Length(Vector3 v) { return v.Magnitude(); }
bool IsZero(Vector3 v) { return Length(v) < kZeroLength; }
// The zero check avoids dividing by a zero length.
Vector3 Direction(Vector3 v) { return IsZero(v) ? Vector3{} : v / Length(v); }

// One cell at most per piece, so that the wrap and the jumps are looked at in
// every cell passed. A view without a cell size moves in one piece rather than
// never finishing.
Vector3 NextPiece(Vector3 remaining, Vector3 cellStep) {
  // With a cell of 1.0, a move of 2.5 is cut into 1.0, 1.0 and 0.5.
  if (IsZero(cellStep) || Length(remaining) < Length(cellStep)) return remaining;
  return cellStep;
}

}  // namespace

// ---- segments

bool Segment::IsBeyondSegment(Vector3 position) const {
  const float c = Coordinate(position);
  // The ends belong to the outside, as IsWithinSegment excludes them; a piece exactly on an edge
  // is not inside.
  return c <= Coordinate(Start) || c >= Coordinate(End);
}

bool Segment::IsWithinSegment(Vector3 position) const {
  const float c = Coordinate(position);
  return c > Coordinate(Start) && c < Coordinate(End);
}

// Signed along the travel. A segment from 2 to 4 gives +2 for a positive normal and -2 for a
// negative one.
Vector3 Segment::GetNormalDistance(Vector3 normal) const { return GetNormalEnd(normal) - GetNormalStart(normal); }
Vector3 Segment::GetNormalStart(Vector3 normal) const { return Coordinate(normal) > 0 ? Start : End; }
Vector3 Segment::GetNormalEnd(Vector3 normal) const { return Coordinate(normal) > 0 ? End : Start; }

LoopSegment::LoopSegment(const Segment& left, const Segment& right) {
  LoopStart = left.Start;
  End = left.End;
  Start = right.Start;
  LoopEnd = right.End;
}

bool LoopSegment::IsBeyondSegment(Vector3 position) const {
  const float c = Coordinate(position);
  return (c <= Coordinate(Start) && c >= Coordinate(End)) || c <= Coordinate(LoopStart) || c >= Coordinate(LoopEnd);
}

bool LoopSegment::IsWithinSegment(Vector3 position) const {
  const float c = Coordinate(position);
  return (c > Coordinate(Start) && c < Coordinate(LoopEnd)) || (c > Coordinate(LoopStart) && c < Coordinate(End));
}

Vector3 LoopSegment::GetNormalDistance(Vector3 normal) const {
  // Adds the part up to the line's end and the part after the wrap. For 0..1 and 5..6 that is (6 -
  // 5) + (1 - 0) = 2 going forward, and -2 going back.
  return (GetNormalLoopEnd(normal) - GetNormalStart(normal)) + (GetNormalEnd(normal) - GetNormalLoopStart(normal));
}
Vector3 LoopSegment::GetNormalLoopStart(Vector3 normal) const { return Coordinate(normal) > 0 ? LoopStart : LoopEnd; }
Vector3 LoopSegment::GetNormalLoopEnd(Vector3 normal) const { return Coordinate(normal) > 0 ? LoopEnd : LoopStart; }

// ---- recognizer

ShiftMoveRecognizer::ShiftMoveRecognizer(GridCtrl& gridCtrl, CellsMatchCtrl& matchCtrl,
                                         IBoosterRecognizerHandler& handler)
    : BaseRecognizer(TurnStarter::TurnMode::ShiftMove, gridCtrl, matchCtrl), handler(handler) {}

// Decides both which cells can start a drag and which cells of the line move. A cell that fails
// here stays put and becomes part of a blocked stretch.
bool ShiftMoveRecognizer::IsSuitableHit(const ICellCtrl& hit) const {
  if (!hit.IsAvailable()) return false;
  const auto& cell = hit.EffectStack();
  if (cell.Contains(CellEffectType::Ice) || cell.Contains(CellEffectType::Pinned)) return false;
  const auto& shape = hit.ShapeEffectStack();
  return !shape.Contains(CellEffectType::Guided) && !shape.Contains(CellEffectType::Snowman) &&
         !shape.Contains(CellEffectType::SnowmanStrong);
}

bool ShiftMoveRecognizer::TryAddHit(const HitAction&, const HitAction&) {
  ICellCtrl* cell = nullptr;
  if (!TryRaycast(cell)) return false;
  // The pointer rests on one cell for many frames, so a cell already hit is not added again.
  if (!IsSuitableHit(*cell) || hits.contains(cell)) return false;
  hits.insert(cell);
  gridCtrl.View().HighlightHitCell(*cell);
  return true;
}

void ShiftMoveRecognizer::OnRaycastNonAvailableHit() {
  if (CanBeCancelled() && handler.ShiftCanBeCancelled()) {
    // The state is cleared before the handler hears of it.
    Cancel();
    handler.OnShiftCancelled();
  }
}

void ShiftMoveRecognizer::Cancel() {
  ResetHits();
  Reset();
}

void ShiftMoveRecognizer::ResetHit(ICellCtrl& hit) {
  BaseRecognizer::ResetHit(hit);
  // The container goes back under its cell; the picture stays where the drag left it.
  auto& view = gridCtrl.View();
  // Read before the container is zeroed: the picture would otherwise be put back at the place it
  // has just been moved to.
  const Vector3 world = view.ShapeContainerPosition(hit);
  view.ZeroShapeContainerLocalPosition(hit);
  view.SetShapePosition(hit, world);
}

// Forgets the geometry of the drag. It is apart from ResetHits because OnTurnProcessing lets go of
// the hits while it still needs the orientation and cell offset.
void ShiftMoveRecognizer::Reset() {
  BaseRecognizer::Reset();
  orientedGridSegment.reset();
  orientation = {};
  orientationAntiphase = {};
  orientedCellOffset = {};
  orientedMinOvertake = {};
  orientedMousePosition = {};
  orientedBlockSegments.clear();
  hitToOrientedValidPosition.clear();
  hitToOrientedValidPositionGap.clear();
  nonHitCapturingBlockCtrls.clear();
  hitsStateEnding = false;
}

void ShiftMoveRecognizer::OnTurnProcessed() {
  if (OnShiftMoveFinished) OnShiftMoveFinished();
  BaseRecognizer::OnTurnProcessed();
}

Vector3 ShiftMoveRecognizer::GetOrientedMousePosition() const {
  const auto screen = engine::Input::PointerPosition();
  Vector3 world{screen.x, screen.y, 0.0f};
  // Without a camera (bare tests) screen and world coincide.
  if (auto* camera = engine::Camera::Main()) world = camera->ScreenToWorldPoint(world);
  return Oriented(world);
}

// The part of a position across the line; its depth is kept as it was.
Vector3 ShiftMoveRecognizer::Across(Vector3 position) const {
  Vector3 across = Vector3::Scale(position, orientationAntiphase);
  // orientationAntiphase has a z of 0, so Scale has wiped the depth and it must be copied back.
  across.z = position.z;
  return across;
}

// Returns true once two hit cells give a direction.
bool ShiftMoveRecognizer::OnInitialState() {
  if (engine::Input::PointerDown() || engine::Input::PointerHeld()) TryAddHit(nullptr, nullptr);
  if (hits.size() == 2) {
    std::vector<GridPosition> positions;
    for (auto* hit : hits) positions.push_back(hit->Position());
    const auto normal = GridNeighbor::DefineCrossNormal(positions);
    if (normal.x != 0 || normal.y != 0 || normal.z != 0) {
      PrepareHitsState({normal.x, normal.y, normal.z});
      return true;
    }
    // The two cells define no common direction, so gathering starts over.
    ResetHits();
    return false;
  }
  // A release with fewer than two cells drops what was gathered.
  if (engine::Input::PointerUp()) ResetHits();
  return false;
}

void ShiftMoveRecognizer::PrepareHitsState(Vector3 normal) {
  auto& view = gridCtrl.View();
  auto& grid = gridCtrl.Model();
  // Squaring removes the sign: (-1, 0, 0) and (1, 0, 0) both give (1, 0, 0), so the line is built
  // alike whichever way the finger went.
  orientation = Vector3::Scale(normal, normal);
  orientationAntiphase = {orientation.y, orientation.x, 0.0f};
  // The starting point for the first drag step; without it the line would jump by the pointer's
  // whole position.
  orientedMousePosition = GetOrientedMousePosition();
  const auto offset = view.CellOffset();
  orientedCellOffset = Vector3::Scale({offset.x, offset.y, 0.0f}, orientation);
  orientedMinOvertake = orientedCellOffset * MinOvertakeCellOffsetMod;
  const Vector3 half = orientedCellOffset * 0.5f;

  const GridPosition from = (*hits.begin())->Position();
  const int32_t stepRow = static_cast<int32_t>(orientationAntiphase.x);
  const int32_t stepColumn = static_cast<int32_t>(orientationAntiphase.y);
  // Keeps the index that names the line and starts the other at 0. A horizontal drag in row 3 of 8
  // columns gives first {3, 0}, step {0, 1} and last {3, 7}.
  const GridPosition first{from.Row * static_cast<int32_t>(orientation.x),
                           from.Column * static_cast<int32_t>(orientation.y)};
  const GridPosition last{first.Row + (grid.RowCount() - 1) * stepRow,
                          first.Column + (grid.ColumnCount() - 1) * stepColumn};

  Segment line;
  // Widened by half a cell to reach the outer edges. Centres 0 to 5 with a cell of 1 make a line
  // from -0.5 to 5.5. The segment tests need coordinates that grow from first to last.
  line.Start = Oriented(view.CellPosition(*grid.Get(first.Row, first.Column))) - half;
  line.End = Oriented(view.CellPosition(*grid.Get(last.Row, last.Column))) + half;
  orientedGridSegment = line;

  // The blocked stretch being collected, or null while the walk is over movable cells.
  std::unique_ptr<Segment> open;
  Vector3 p;
  for (GridPosition at = first;; at = {at.Row + stepRow, at.Column + stepColumn}) {
    auto* cell = grid.Get(at.Row, at.Column);
    p = Oriented(view.CellPosition(*cell));
    if (IsSuitableHit(*cell)) {
      // insert is false for the two cells that began the drag, which are highlighted already.
      if (hits.insert(cell)) view.HighlightHitCell(*cell);
      if (open) {
        // A stretch ends at the near edge of the first movable cell after it.
        open->End = p - half;
        orientedBlockSegments.push_back(std::move(open));
      }
      hitToOrientedValidPosition.insert_or_assign(cell, p);
      hitToOrientedValidPositionGap.insert_or_assign(cell, Vector3{});
    } else if (!open) {
      open = std::make_unique<Segment>();
      open->Start = p - half;
    }
    // Tested after the work so that the last cell is handled too.
    if (at == last) break;
  }
  // The line ended inside a blocked stretch; p still holds the last cell's centre.
  if (open) {
    open->End = p + half;
    orientedBlockSegments.push_back(std::move(open));
  }

  // Blocked stretches at both ends join into one that wraps round.
  if (orientedBlockSegments.size() >= 2) {
    const auto& head = *orientedBlockSegments.front();
    const auto& tail = *orientedBlockSegments.back();
    // Exact float comparison works here because both sides come from the same expression on the
    // same cell.
    if (Segment::Coordinate(head.Start) == Segment::Coordinate(line.Start) &&
        Segment::Coordinate(tail.End) == Segment::Coordinate(line.End)) {
      // head and tail refer to elements of the vector, so the loop is built before those are
      // removed.
      auto loop = std::make_unique<LoopSegment>(head, tail);
      orientedBlockSegments.pop_back();
      orientedBlockSegments.erase(orientedBlockSegments.begin());
      orientedBlockSegments.push_back(std::move(loop));
    }
  }

  // Called once hits holds the whole line, since it tells the line's own block controls from
  // foreign ones by looking there.
  OnShifting(std::vector<ICellCtrl*>(hits.begin(), hits.end()));
}

bool ShiftMoveRecognizer::OnHitsState() {
  // A release the poll missed (the input was blocked then) ends the drag too,
  // rather than the next touch dragging the line from wherever it lands.
  if (engine::Input::PointerUp() || !engine::Input::PointerHeld()) hitsStateEnding = true;
  Vector3 step;
  // On the closing frame the step stays zero, so a release moves no piece's target.
  if (!hitsStateEnding) {
    const Vector3 mouse = GetOrientedMousePosition();
    step = mouse - orientedMousePosition;
    orientedMousePosition = mouse;
  }
  for (auto* hit : hits) MoveHit(*hit, step);
  return hitsStateEnding;
}

// Moves a piece in two layers: the stored position is where it belongs by now, and the gap is how
// far its picture still lags behind. Returns true if the picture was moved.
bool ShiftMoveRecognizer::MoveHit(ICellCtrl& hit, Vector3 step) {
  if (IsZero(step)) step = {};
  const Vector3 n = Direction(step);
  // Both pointers lead into the maps and are written through below, so nothing may be added to or
  // removed from the maps in between.
  auto* stored = hitToOrientedValidPosition.TryGet(&hit);
  auto* storedGap = hitToOrientedValidPositionGap.TryGet(&hit);
  if (stored == nullptr || storedGap == nullptr) return false;
  Vector3 gap = *storedGap;

  if (!IsZero(step)) {
    Vector3 target = *stored;
    // One cell, signed in the direction of travel.
    const Vector3 cellStep = Vector3::Scale(orientedCellOffset, n);
    Vector3 remaining = step;
    while (Length(remaining) > kZeroLength) {
      const Vector3 piece = NextPiece(remaining, cellStep);
      target = CyclicMove(target, piece, cellStep, n);
      gap += piece;
      for (const auto& segment : orientedBlockSegments) {
        if (!segment->IsWithinSegment(target)) continue;
        // Over the whole blocked stretch at once.
        const Vector3 d = segment->GetNormalDistance(n);
        // The jump goes into the gap as well, so the picture has to cover it. With a cell of 1 and
        // 2.5..3.5 blocked, a piece at 2 dragged by 0.7 reaches 2.7, jumps to 3.7 and has a gap of
        // 1.7.
        target = CyclicMove(target, d, cellStep, n);
        gap += d;
        // The stretches do not overlap, so one jump per piece of the step is enough.
        break;
      }
      remaining -= piece;
    }
    *stored = target;
  }

  auto& view = gridCtrl.View();
  if (gap == Vector3{}) {
    *storedGap = gap;
    return false;
  }
  const Vector3 container = view.ShapeContainerPosition(hit);
  // What is left is rounding only: put the picture exactly on the stored position and clear the
  // gap.
  if (IsZero(gap)) {
    *storedGap = {};
    view.SetShapeContainerPosition(hit, Across(container) + *stored);
    return true;
  }
  // The picture catches up: as fast as the finger, and at least half a cell a frame.
  const Vector3 g = Direction(gap);
  // Scaling by its own direction makes the step positive: -0.7 times -1 is 0.7. The sign comes
  // back from g, which can differ from n when the finger turns round.
  Vector3 speed = Vector3::Scale(step, n);
  if (Length(speed) < Length(orientedMinOvertake)) speed = orientedMinOvertake;
  // Cut to what is left, so the picture does not overshoot.
  if (Length(gap) < Length(speed)) speed = orientation * Length(gap);
  const Vector3 move = Vector3::Scale(speed, g);
  gap -= move;
  view.SetShapeContainerPosition(hit, CyclicMove(container, move, Vector3::Scale(orientedCellOffset, g), g));
  *storedGap = gap;
  return true;
}

Vector3 ShiftMoveRecognizer::CyclicMove(Vector3 position, Vector3 orientedOffset, Vector3 normalCellOffset,
                                        Vector3 normal) const {
  Vector3 a = Oriented(position);
  Vector3 remaining = orientedOffset;
  while (Length(remaining) > kZeroLength) {
    const Vector3 piece = NextPiece(remaining, normalCellOffset);
    a += piece;
    // What leaves one end comes in at the other.
    if (orientedGridSegment && orientedGridSegment->IsBeyondSegment(a))
      a = orientedGridSegment->GetNormalStart(normal) + (a - orientedGridSegment->GetNormalEnd(normal));
    remaining -= piece;
  }
  return Across(position) + a;
}

// Lifts the hold that block controls of cells outside the line have on the moving pieces. They are
// remembered so that OnShifted can apply them again.
void ShiftMoveRecognizer::OnShifting(const std::vector<ICellCtrl*>& cells) {
  for (auto* hit : cells) {
    // A copy: releasing a block control takes it off the piece's list.
    const std::vector<IBlockCtrl*> blockCtrls = hit->ShapeBlockCtrls();
    for (auto* blockCtrl : blockCtrls)
      if (!hits.contains(&blockCtrl->EffectCtrl().OwnerCellCtrl())) nonHitCapturingBlockCtrls.insert(blockCtrl);
  }
  // Done after gathering from all cells, and through a set, so a control that holds several pieces
  // is released once.
  for (auto* blockCtrl : nonHitCapturingBlockCtrls) blockCtrl->UnBlock();
  for (auto* hit : cells) OnShifting(*hit);
}

void ShiftMoveRecognizer::OnShifted(const std::vector<ICellCtrl*>& cells) {
  for (auto* hit : cells) OnShifted(*hit);
  for (auto* blockCtrl : nonHitCapturingBlockCtrls) blockCtrl->UpdateBlock();
}

void ShiftMoveRecognizer::OnShifting(ICellCtrl& cell) {
  cell.ShapeEffectStack().OnShiftStarted(false);
  gridCtrl.View().OnShiftMoving(cell);
}

void ShiftMoveRecognizer::OnShifted(ICellCtrl& cell) {
  cell.ShapeEffectStack().OnShiftCompleted(false);
  gridCtrl.View().OnShiftMoved(cell);
}

// A coroutine that takes the level controller by reference, so the controller must outlive the
// routine.
engine::Routine ShiftMoveRecognizer::OnTurnProcessing(ILevelGameCtrl& levelGameCtrl) {
  std::vector<ICellCtrl*> list(hits.begin(), hits.end());
  // Empties hits, hence the copy above. ResetHit leaves each picture where it was dragged, and its
  // position is read below.
  ResetHits();
  if (list.empty()) {
    co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
    co_return;
  }
  std::vector<ICellCtrl*> ordered = list;
  // hits begins with the two cells touched first, so sorting is needed to make neighbouring
  // indexes neighbours on the line.
  std::sort(ordered.begin(), ordered.end(),
            [](const ICellCtrl* a, const ICellCtrl* b) { return a->Position() < b->Position(); });

  auto& view = gridCtrl.View();
  const Vector3 half = orientedCellOffset * 0.5f;
  // The first piece that has a picture decides: an empty cell's picture
  // would be its container, already back under its cell.
  const auto n = static_cast<int32_t>(ordered.size());
  int32_t leader = 0;
  while (leader < n && !ordered[static_cast<std::size_t>(leader)]->ContainsShapeView()) ++leader;
  if (leader == n) leader = 0;
  const Vector3 shapePosition = Oriented(view.ShapePosition(*ordered[static_cast<std::size_t>(leader)]));
  const float s = Segment::Coordinate(shapePosition);
  // The moving cell in which that piece now lies.
  int32_t reached = n - 1;
  Vector3 cellPosition = Oriented(view.CellPosition(*ordered.back()));
  for (int32_t i = 0; i < n; ++i) {
    const Vector3 p = Oriented(view.CellPosition(*ordered[static_cast<std::size_t>(i)]));
    // Takes the first moving cell whose far edge is not before the picture. With centres 0, 1, 2,
    // 4, 5 and a picture at 2.2, that is index 2. Past the last edge, the last cell set above
    // stands.
    if (Segment::Coordinate(p + half) >= s) {
      reached = i;
      cellPosition = p;
      break;
    }
  }
  // Adding n keeps the remainder from going negative: leader 4 and reached 1 of 5 give (1 - 4 + 5)
  // % 5 = 2.
  const int32_t idxOffset = (reached - leader + n) % n;

  // Only the addresses are compared later, to see whether the first cell holds another shape after
  // the shift.
  const ::Shape* oldShape = &ordered.front()->Shape();
  // The short way from the dropped picture to the centre of its cell.
  const Vector3 adjust = cellPosition - shapePosition;
  co_await gridCtrl.ShiftMoveShapes(ordered, idxOffset, {adjust.x, adjust.y});
  const ::Shape* newShape = &ordered.front()->Shape();
  // Applies the foreign block controls again before the grid is refilled.
  OnShifted(ordered);
  for (auto* cell : ordered) gridCtrl.Model().UpdateCellCtrls.insert(cell);
  co_await levelGameCtrl.RefillGrid(matches);

  // With matches, the turn goes straight on to the base class.
  if (matches.empty()) {
    levelGameCtrl.PlayTryStepSound();
    if (oldShape == newShape) {
      // The line is as it was: the ability stays charged for another try.
      Cancel();
      levelGameCtrl.ShiftCtrl().Reset(false);
    } else {
      // The line changed but matched nothing: the charge is spent and the step counts.
      levelGameCtrl.ShiftCtrl().Reset(true);
      levelGameCtrl.OnPlayerStepOver(Mode, true);
    }
  }
  co_await BaseRecognizer::OnTurnProcessing(levelGameCtrl);
}
