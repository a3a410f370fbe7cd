/*
 * Keeps in plain data what a board would show and answers animation calls with their lengths, so
 * board logic can run without drawing. InstantiateCell gives a cell its view, and later calls find
 * it again through CellView. Shape views are owned by shapeViews_ and circulate between cells and
 * the free list. Cell effects are recorded as tag and id pairs in a cell's Top and Bottom. Picture
 * changes mostly happen at once, while the returned lengths come from Durations and the clip
 * constants, so callers still wait as long as for a drawn board.
 */
#include "board_view/HeadlessGridView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/ICellCtrl.h"
#include "board/effects/DiggedCtrl.h"
#include "board/effects/PlateCtrl.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/BoardDurations.h"
#include "engine/Behaviour.h"
#include "framework/animation/AnimationManager.h"

// The host runs the routines and may be null; StartRoutine and ConvertShapeTo handle that case.
HeadlessGridView::HeadlessGridView(engine::Behaviour* host) : host_(host) {}
HeadlessGridView::~HeadlessGridView() = default;

// Keeps a pointer to the manager, which must outlive this view, and the column count; the other
// sizes are not used.
void HeadlessGridView::Init(framework::AnimationManager& animationMng, int, int columns, int, int, int, int) {
  animation_ = &animationMng;
  columns_ = columns;
}

// Built afresh on every call, so a manager given by a later Init takes effect at once. Before Init
// the shared instance supplies the timings.
board_view::BoardDurations HeadlessGridView::Durations() const {
  return board_view::BoardDurations(animation_ ? *animation_ : framework::AnimationManager::Instance());
}

// A position function, if one is set, decides. Otherwise cells are one unit square and this is the
// centre: row 2, column 3 gives (3.5, 2.5, 0).
engine::Vector3 HeadlessGridView::CellPosition(GridPosition position) const {
  if (cellPositions_) return cellPositions_(position);
  return {static_cast<float>(position.Column) + 0.5f, static_cast<float>(position.Row) + 0.5f, 0};
}

// The cell keeps the address of an element of cellViews_, so that container must not move its
// elements when it grows. Other methods that go through CellView need this call first.
void HeadlessGridView::InstantiateCell(ICellCtrl& cellCtrl) {
  auto& view = cellViews_.emplace_back();
  view.Tiles = cellCtrl.IsAvailable() ? 1 : 0;
  cellCtrl.SetView(&view);
}

// Throws for a cell without a view and for the shared null view, which would otherwise be cast to
// a type it does not have. The cast is unchecked, so the cell's view must be one made by
// InstantiateCell.
HeadlessCellView& HeadlessGridView::CellView(const ICellCtrl& cellCtrl) {
  auto* view = cellCtrl.View();
  if (view == nullptr || view == &NullCellView::Instance()) throw std::out_of_range("the cell has no view");
  return *static_cast<HeadlessCellView*>(view);
}

const HeadlessCellView& HeadlessGridView::CellView(const ICellCtrl& cellCtrl) const {
  return const_cast<HeadlessGridView*>(this)->CellView(cellCtrl);
}

// Snaps the shape back to its container by clearing its offset, with no time taken. A cell without
// a shape is left as it is, since the cast then yields null.
void HeadlessGridView::AdjustShape(ICellCtrl& cellCtrl, float) {
  if (auto* shape = dynamic_cast<HeadlessShapeView*>(CellView(cellCtrl).ShapeView())) shape->Local = {};
}

// Positions are built in three steps: the cell's place, the container's offset from it and the
// shape's offset from the container.
engine::Vector3 HeadlessGridView::ShapeContainerPosition(const ICellCtrl& cellCtrl) const {
  return CellPosition(cellCtrl) + CellView(cellCtrl).ContainerLocal;
}

// Stores the difference to the cell's place: for a cell at (3.5, 2.5, 0), a container put at (4,
// 2.5, 0) is kept as (0.5, 0, 0).
void HeadlessGridView::SetShapeContainerPosition(ICellCtrl& cellCtrl, engine::Vector3 position) {
  CellView(cellCtrl).ContainerLocal = position - CellPosition(cellCtrl);
}

// With no shape in the cell this is the container's position.
engine::Vector3 HeadlessGridView::ShapePosition(const ICellCtrl& cellCtrl) const {
  const auto* shape = dynamic_cast<const HeadlessShapeView*>(CellView(cellCtrl).ShapeView());
  return ShapeContainerPosition(cellCtrl) + (shape ? shape->Local : engine::Vector3{});
}

// The offset is taken from where the container is now, so moving the container afterwards carries
// the shape along. Set the container first when both change.
void HeadlessGridView::SetShapePosition(ICellCtrl& cellCtrl, engine::Vector3 position) {
  if (auto* shape = dynamic_cast<HeadlessShapeView*>(CellView(cellCtrl).ShapeView()))
    shape->Local = position - ShapeContainerPosition(cellCtrl);
}

// Without a host the routine is not handed on and an empty handle comes back.
engine::RoutineHandle HeadlessGridView::StartRoutine(engine::Routine routine) {
  if (!host_) return {};
  return host_->StartRoutine(std::move(routine));
}

void HeadlessGridView::OnLoad(const std::string& what, int) { loaded_.insert(what); }

float HeadlessGridView::CalcMoveDuration(float rowDistance, float columnDistance) const {
  return Durations().CalcMoveDuration(rowDistance, columnDistance);
}

// Reuses the view freed last and gives it the new type, or creates one if none is free. Cells hold
// raw pointers, which stay valid because each view is a separate allocation owned by shapeViews_.
HeadlessShapeView* HeadlessGridView::TakeShapeView(ShapeType type) {
  if (!freeShapeViews_.empty()) {
    auto* view = freeShapeViews_.back();
    freeShapeViews_.pop_back();
    view->SetType(type);
    return view;
  }
  shapeViews_.push_back(std::make_unique<HeadlessShapeView>(type));
  return shapeViews_.back().get();
}

// Null is accepted, so callers can pass an empty slot. A view must be freed once per use: twice in
// the list, it could be handed to two cells and would spoil the live count.
void HeadlessGridView::FreeShapeView(IShapeView* view) {
  if (view) freeShapeViews_.push_back(static_cast<HeadlessShapeView*>(view));
}

// Counts views made less views free, for example 5 - 2 = 3. A view detached without being freed
// still counts as live.
int HeadlessGridView::LiveShapeViews() const {
  return static_cast<int>(shapeViews_.size() - freeShapeViews_.size());
}

// The old view is freed before a new one is taken, so it is reused right away and a respawn does
// not add to the pool. The cell must already hold its new shape type.
void HeadlessGridView::SpawnShape(ICellCtrl& cellCtrl, float, float) {
  auto& view = CellView(cellCtrl);
  FreeShapeView(view.ShapeView());
  view.SetShapeView(TakeShapeView(cellCtrl.ShapeType()));
}

// Empties the join slot or the normal slot and returns what was there, possibly null. With
// needFreeShapeView the returned view is already in the free list and may be handed out again;
// without it the caller has to place or free it.
IShapeView* HeadlessGridView::DetachShape(ICellCtrl& cellCtrl, bool join, bool needFreeShapeView) {
  auto& view = CellView(cellCtrl);
  IShapeView* shape = join ? view.JoinShapeView() : view.ShapeView();
  if (join) view.SetJoinShapeView(nullptr);
  else view.SetShapeView(nullptr);
  if (needFreeShapeView) FreeShapeView(shape);
  return shape;
}

float HeadlessGridView::MoveShape(ICellCtrl& from, ICellCtrl& to) {
  auto& fromView = CellView(from);
  auto& toView = CellView(to);
  // Whatever the target showed goes back to the free list before its slot is overwritten; the
  // source slot is then cleared so that one view does not belong to two cells.
  FreeShapeView(toView.ShapeView());
  toView.SetShapeView(fromView.ShapeView());
  fromView.SetShapeView(nullptr);
  const auto a = from.Position();
  const auto b = to.Position();
  // The distances are signed: going from row 5 to row 3 passes -2.
  return Durations().MoveIntoCell(static_cast<float>(b.Row - a.Row), static_cast<float>(b.Column - a.Column));
}

// The new shape appears in the target cell at once with that cell's type. The spawn cell serves
// just to reckon the length, through its position and gravity.
float HeadlessGridView::FillSpawnShape(ICellCtrl& spawn, int offset, ICellCtrl& to) {
  if (offset <= 0) throw std::invalid_argument("Not valid offset! Must be > 0!");
  auto& toView = CellView(to);
  FreeShapeView(toView.ShapeView());
  toView.SetShapeView(TakeShapeView(to.ShapeType()));
  return Durations().FillSpawn(spawn.Position(), spawn.Gravity(), offset, to.Position());
}

float HeadlessGridView::FallBounceShape(ICellCtrl&) { return Durations().FallBounce(); }

// Turns the shapes round by one place: cells showing A, B, C then show C, A, B. All views are
// collected first because writing in place would overwrite one still needed. Adding size - 1
// instead of subtracting 1 keeps the unsigned index from wrapping below zero at the first cell.
void HeadlessGridView::ShiftShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float) {
  if (cellCtrls.size() < 2) return;
  std::vector<IShapeView*> views;
  for (auto* c : cellCtrls) views.push_back(CellView(*c).ShapeView());
  for (std::size_t i = 0; i < cellCtrls.size(); ++i)
    CellView(*cellCtrls[i]).SetShapeView(views[(i + views.size() - 1) % views.size()]);
}

// The view held before is not freed here, so the cell's slot should have been emptied first.
void HeadlessGridView::SetShape(ICellCtrl& to, IShapeView* shapeView, float) { CellView(to).SetShapeView(shapeView); }

// The fade ends with the slide, so the slide is all the routine waits.
engine::Routine HeadlessGridView::WedShapes(ICellCtrl&, ICellCtrl&) {
  co_await engine::WaitForSeconds(Durations().WedShapes());
}

float HeadlessGridView::ShowGravityDefault(GravityDirect direct, SoundAction soundAction) {
  // No direction means no effect: nothing is counted, no sound is played and the length is zero.
  if (direct == GravityDirect::Undefined) return 0.0f;
  ++gravityShows_;
  if (soundAction) soundAction();
  return Durations().GravityEffect();
}

float HeadlessGridView::ShowShuffle() { return Durations().Shuffle(); }

// Tiles is set, not counted up, so attaching twice still leaves 1.
void HeadlessGridView::AttachTile(ICellCtrl& cellCtrl) { CellView(cellCtrl).Tiles = 1; }
void HeadlessGridView::DetachTile(ICellCtrl& cellCtrl) { CellView(cellCtrl).Tiles = 0; }
void HeadlessGridView::SpawnDigged(DiggedCtrl& diggedCtrl) {
  diggedCtrl.View = this;
  ++diggedShown_;
}
void HeadlessGridView::DestroyDigged(DiggedCtrl& diggedCtrl) {
  // The count drops just for an object shown by this view, so destroying it a second time changes
  // nothing, as its View is null by then.
  if (diggedCtrl.View == this) --diggedShown_;
  diggedCtrl.View = nullptr;
}

void HeadlessGridView::BlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType, IceState cur,
                                    IceState prev, SoundAction soundAction) {
  CellView(cellCtrl).Top().insert({tag, id});
  // The sound plays if prev is Broken or cur orders below prev; otherwise the change is silent.
  // The result depends on the order of the IceState values.
  const bool weakenedOrSame = prev != IceState::Broken && !(cur < prev);
  if (!weakenedOrSame && soundAction) soundAction();
}

void HeadlessGridView::UnBlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType, IceState,
                                      SoundAction soundAction) {
  if (soundAction) soundAction();
  // The pair must match the one given to BlockCellIce, or the mark stays on the cell.
  CellView(cellCtrl).Top().erase({tag, id});
}

void HeadlessGridView::PinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  // A pin marks the cell both below and above the shape, and UnpinCell has to remove both marks.
  CellView(cellCtrl).Bottom().insert({tag, id});
  CellView(cellCtrl).Top().insert({tag, id});
}

void HeadlessGridView::UnpinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  CellView(cellCtrl).Bottom().erase({tag, id});
  CellView(cellCtrl).Top().erase({tag, id});
}

void HeadlessGridView::TapBlockPinnedCell(ICellCtrl&, const std::string&, int, SoundAction soundAction) {
  if (soundAction) soundAction();
}

// The tag is taken by value because the routine goes on after a wait, when the caller's string may
// be gone. The cell is a reference and must outlive the routine. Its mark appears after the full
// show time, not at the call.
engine::Routine HeadlessGridView::BlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id,
                                                   GridNeighbor::NeighborType, SoundAction soundAction) {
  co_await engine::WaitForSeconds(Durations().ShowMonsterBlock());
  if (soundAction) soundAction();
  CellView(cellCtrl).Top().insert({tag, id});
}

engine::Routine HeadlessGridView::UnBlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id,
                                                     SoundAction soundAction) {
  if (soundAction) soundAction();
  CellView(cellCtrl).Top().erase({tag, id});
  // The mark is already gone here; the routine then gives up one frame before it ends.
  co_await engine::NextFrame{};
}

void HeadlessGridView::TapBlockMonsterCell(ICellCtrl&, const std::string&, int, SoundAction soundAction) {
  if (soundAction) soundAction();
}

void HeadlessGridView::CoverCell(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id) {
  CellView(cellCtrl).Bottom().insert({tag, id});
  // Plates and clouds also get a border state, keyed by cell, tag and id; other cover types have
  // just the mark in Bottom.
  if (type == CellEffectType::Plate || type == CellEffectType::Cloud)
    covers_[{&cellCtrl, {tag, id}}] = std::make_shared<CoverBorderState>();
}

void HeadlessGridView::UpdateCover(ICellCtrl& cellCtrl, CellEffectType, const std::string& tag, int id,
                                   const CoverBorderState& plateState) {
  auto it = covers_.find({&cellCtrl, {tag, id}});
  // Writes into the existing state object, so a pointer obtained earlier from CoverState sees the
  // new borders. A cover without a border state is ignored.
  if (it != covers_.end()) *it->second = plateState;
}

// Returns null if the cover has no border state. The pointer should not be kept past UncoverCell,
// which drops the entry.
const CoverBorderState* HeadlessGridView::CoverState(const ICellCtrl& cellCtrl, const std::string& tag, int id) const {
  auto it = covers_.find({&cellCtrl, {tag, id}});
  return it == covers_.end() ? nullptr : it->second.get();
}

void HeadlessGridView::UncoverCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  CellView(cellCtrl).Bottom().erase({tag, id});
  covers_.erase({&cellCtrl, {tag, id}});
}

void HeadlessGridView::BoosterBlockCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  CellView(cellCtrl).Top().insert({tag, id});
}

// Each call replaces the targets and raises the count; an empty list still marks them as
// initialised.
void HeadlessGridView::InitGuidedTargetPlace(const std::vector<ICellCtrl*>& targetCellCtrls, GravityDirect) {
  guidedTargets_ = targetCellCtrls;
  guidedTargetsInited_ = true;
  ++guidedTargetInitCount_;
}

float HeadlessGridView::PreCollapseDuration() const { return Durations().PreCollapse(); }

// The picture goes at once; the length is that of the drawn blow-up clip.
float HeadlessGridView::BlowUpShapeSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  if (cellCtrl.ContainsShapeView()) DetachShape(cellCtrl, false, true);
  if (soundAction) soundAction();
  return Durations().ShapeBlowUp();
}

// The length is the same whatever the target, colour and other arguments are.
float HeadlessGridView::MoveLaserFromMovesTo(engine::Vector3, engine::Color, float, bool) {
  return Durations().LaserMove();
}

// A monster's picture takes the hat at once; the length is the drawn convert's.
float HeadlessGridView::ConvertMonster(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction) {
  auto* shown = dynamic_cast<HeadlessShapeView*>(cellCtrl.ShapeView());
  // A cell showing nothing or another kind is left alone, without sound and with zero length.
  if (!shown || shown->Type() != ShapeType::Monster) return 0.0f;
  shown->SetType(shapeTypeTo);
  if (convertSoundAction) convertSoundAction();
  return Durations().ConvertShape();
}

namespace {
// The action is taken by value so that it lives in the routine until the wait is over.
engine::Routine CallAfter(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  action();
}
}  // namespace

// The picture takes the new kind at the end of the hide half, as drawn; the
// whole takes the same time.
float HeadlessGridView::ConvertShapeTo(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction,
                                       std::function<void()> onDoneAction) {
  if (auto* shown = dynamic_cast<HeadlessShapeView*>(cellCtrl.ShapeView())) shown->SetType(shapeTypeTo);
  if (convertSoundAction) convertSoundAction();
  const float duration = Durations().ConvertShape();
  if (onDoneAction) {
    // With a host the action runs after the full length. Without one it runs before this method
    // returns, so the caller must be ready for it before it knows the duration.
    if (host_)
      StartRoutine(CallAfter(duration, std::move(onDoneAction)));
    else
      onDoneAction();
  }
  return duration;
}

// Take-off and the flight from the cell's place to the target, as drawn.
float HeadlessGridView::MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, engine::Vector3 to) {
  // The type is read before the shape is detached, because the flight's length depends on it.
  const ShapeType type = cellCtrl.ShapeType();
  if (cellCtrl.ContainsShapeView()) DetachShape(cellCtrl, false, true);
  return Durations().FlyToEndPoint(type, CellPosition(cellCtrl.Position()), to);
}

// ---- special activations: the drawn view's lengths, from the timings table
// and the board clip lengths.

framework::AnimationManager& HeadlessGridView::Anim() const {
  return animation_ ? *animation_ : framework::AnimationManager::Instance();
}

// Tests for a missing view first, since CellView would throw, then for a shape in the chosen slot.
// This lets the blow-ups below be called on cells that show nothing.
void HeadlessGridView::DetachIfShown(ICellCtrl& cellCtrl, bool join) {
  if (cellCtrl.View() == nullptr || cellCtrl.View() == &NullCellView::Instance()) return;
  auto& view = CellView(cellCtrl);
  if (join ? view.JoinShapeView() != nullptr : view.ShapeView() != nullptr) DetachShape(cellCtrl, join, true);
}

// Logs the call, removes the shape and fills delay and duration, which are pure outputs here. The
// other special activations follow the same pattern, and SpecialLog keeps their order.
void HeadlessGridView::BlowUpSpecialShape(ICellCtrl& cellCtrl, ShapeType, float& delay, float& duration, bool join) {
  SpecialLog.push_back("Special " + cellCtrl.Position().ToString());
  DetachIfShown(cellCtrl, join);
  const auto times = Durations().SpecialShape();
  delay = times.delay;
  duration = times.duration;
}

void HeadlessGridView::BlowUpScotch(ICellCtrl& scotchCellCtrl, bool isWedding, ICellCtrl& rollTargetCell,
                                    ICellCtrl& tailTargetCell, float& delay, float& duration, bool join) {
  SpecialLog.push_back(std::string(isWedding ? "WeddingScotch " : "Scotch ") + scotchCellCtrl.Position().ToString() +
                       " roll " + rollTargetCell.Position().ToString() + " tail " +
                       tailTargetCell.Position().ToString());
  DetachIfShown(scotchCellCtrl, join);
  const auto times = Durations().Scotch();
  delay = times.delay;
  duration = times.duration;
}

void HeadlessGridView::BlowUpRails(ICellCtrl& railsCellCtrl, bool isWedding, const RailsEffectData& effectData,
                                   float& delay, float& duration) {
  SpecialLog.push_back(std::string(isWedding ? "WeddingRails " : "Rails ") + railsCellCtrl.Position().ToString() +
                       " tails " + std::to_string(effectData.Tails.size()));
  DetachIfShown(railsCellCtrl, false);
  // The length depends on the direction of the rails; the number of tails goes just into the log.
  const auto times = Durations().Rails(effectData.Horizontal);
  delay = times.delay;
  duration = times.duration;
}

void HeadlessGridView::BlowUpFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                                      float& superDelay, float& superDuration) {
  SpecialLog.push_back("Firework " + cellCtrl.Position().ToString());
  DetachIfShown(cellCtrl, false);
  if (rocketSoundAction) rocketSoundAction();
  if (bombSoundAction) bombSoundAction();
  // Delay and duration get the same value, the length for FireworkRockets rockets, and both sounds
  // have already been played at the call.
  superDelay = superDuration = Durations().Firework(board_view::FireworkRockets);
}

void HeadlessGridView::BlowUpPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                       ICellCtrl& profitChild, float& delay, float& duration, bool join) {
  SpecialLog.push_back("Propeller " + cellCtrl.Position().ToString() + " gathers " +
                       std::to_string(neighborToCellCtrl.size()) + " to " + profitChild.Position().ToString());
  DetachIfShown(cellCtrl, join);
  // The length depends on whether there is a real target: an undefined profitChild passes false.
  const auto times = Durations().Propeller(!profitChild.IsUndefined());
  delay = times.delay;
  duration = times.duration;
}

float HeadlessGridView::BlowUpShapeByScotchSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  SpecialLog.push_back("ByScotch " + cellCtrl.Position().ToString());
  if (soundAction) soundAction();
  DetachIfShown(cellCtrl, false);
  // This length and the one for rails are fixed constants, not read through Durations.
  return board_view::ShapeByScotchDuration;
}

float HeadlessGridView::BlowUpShapeByRailsSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  SpecialLog.push_back("ByRails " + cellCtrl.Position().ToString());
  if (soundAction) soundAction();
  DetachIfShown(cellCtrl, false);
  return board_view::ShapeByRailsDuration;
}

// Leaves the shape in place and returns no length; the log entry is its whole trace.
void HeadlessGridView::PlayEffectDynamiteMiniboomSimultaneous(ICellCtrl& cellCtrl) {
  SpecialLog.push_back("Miniboom " + cellCtrl.Position().ToString());
}

// Unlike the special activations above, this one leaves no entry in SpecialLog.
float HeadlessGridView::BlowUpMonsterSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  if (soundAction) soundAction();
  DetachIfShown(cellCtrl, false);
  return Durations().MonsterBlowUp();
}

float HeadlessGridView::BlowUpMonsterBombSimultaneous(ICellCtrl& cellCtrl, SoundAction, SoundAction) {
  DetachIfShown(cellCtrl, false);
  return 0.0f;
}
