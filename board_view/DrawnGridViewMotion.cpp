// Placing and moving the piece pictures of the drawn board.
#include <algorithm>
#include <stdexcept>

#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "board_view/DrawnGridView.h"
#include "engine/motion/Ease.h"
#include "framework/animation/AnimationManager.h"
#include "framework/utilities/UtilitiesRoutines.h"

namespace board_view {

namespace {
// Gives the caller something it can play and free without a test: with no pool set it hands out
// the shared null view, otherwise whatever the pool pops. The flight data below relies on this for
// its three effects.
ParticleView* PopOrNull(EffectViewPool* pool) {
  if (!pool) return &framework::NullPooledParticleSystemView::Instance();
  return pool->Pop();
}
}  // namespace

// Runs the action after the delay, but drops it if the view's scene object was destroyed
// meanwhile. The test covers the object alone: a picture that has since moved to another cell
// still gets its action, so callers capture the picture itself and not the cell.
void DrawnGridView::AfterOn(float delay, framework::IView* view, std::function<void()> action) {
  // Null views have no object and never die.
  const bool hasObject = view && view->SceneObject();
  // This reference turns false once the object is destroyed. An empty one looks the same as a dead
  // one, which is why hasObject is remembered next to it: without that flag, actions on null views
  // would be dropped.
  engine::Ref<engine::GameObject> alive = hasObject ? view->SceneObject() : nullptr;
  After(delay, [hasObject, alive, action = std::move(action)] {
    if (!hasObject || alive) action();
  });
}

void DrawnGridView::FreeView(SortingSpriteView* view) {
  if (view) view->Free();
}

// For callers that cannot go on without a picture, such as WedShapes: it throws instead of
// returning null. The other methods read ShapeSpriteView themselves and treat an empty cell as
// normal.
SortingSpriteView& DrawnGridView::ShapeSpriteOf(const ICellCtrl& cellCtrl) const {
  auto* view = CellView(cellCtrl).ShapeSpriteView();
  if (!view) throw std::logic_error("The cell " + cellCtrl.ToString() + " shows no piece.");
  return *view;
}

// Does nothing when the clip is not set or the view has no animator, so callers may pass an
// optional clip straight in.
void DrawnGridView::PlayClip(framework::IView& view, const ClipPtr& clip, float speedMod) {
  if (clip && view.AnimatorCtrl()) view.PlayAnimationBySpeedModInCoroutine(clip, speedMod);
}

// ---- placing

void DrawnGridView::PutShape(ICellCtrl& cellCtrl, float localPostionX, float localPostionY) {
  PutShape(cellCtrl.ShapeType(), cellCtrl, localPostionX, localPostionY);
}

void DrawnGridView::PutShape(ShapeType type, ICellCtrl& cellCtrl, float localPostionX, float localPostionY) {
  PutCellShape(false, type, cellCtrl, localPostionX, localPostionY);
}

// Shared by ordinary and join pieces. It clears the chosen slot, fills it from the pool of the
// type, parents the picture to the shape container and then places the container. Both slots share
// that one container, so placing a join piece also shifts an ordinary piece attached to it.
void DrawnGridView::PutCellShape(bool join, ShapeType type, ICellCtrl& cellCtrl, float localPostionX,
                                 float localPostionY) {
  auto& cellView = CellView(cellCtrl);
  // A picture still standing in the cell would stay drawn and never go back to its pool.
  FreeView(join ? cellView.DetachJoinShapeView() : cellView.DetachShapeView());
  SortingSpriteView* view = PopShapeViewFromPool(type);
  if (join) cellView.SetJoinShapeSpriteView(view);
  else cellView.SetShapeSpriteView(view);
  if (view)
    AttachCellSpriteView(cellView, &cellView.ShapeContainer()->GetTransform(), *view, view->Sprite(),
                         framework::Direction::Undefined, nullptr);
  // The offset goes on the container, not on the picture, and is set even when the pool gave no
  // picture, so an offset left by an earlier move does not linger.
  cellView.ShapeContainer()->SetLocalPosition(localPostionX, localPostionY, 0);
}

void DrawnGridView::SpawnShape(ICellCtrl& cellCtrl, float localX, float localY) {
  PutShape(cellCtrl, localX, localY);
  PlaySpawnEffect(CellView(cellCtrl), cellCtrl.ShapeType());
}

void DrawnGridView::JoinShape(ICellCtrl& cellCtrl, ShapeType type, float localPostionX, float localPostionY) {
  PutCellShape(true, type, cellCtrl, localPostionX, localPostionY);
}

void DrawnGridView::JoinSpawnShape(ICellCtrl& cellCtrl, ShapeType type, float localPostionX, float localPostionY) {
  JoinShape(cellCtrl, type, localPostionX, localPostionY);
  PlaySpawnEffect(CellView(cellCtrl), type);
}

// Puts an existing picture into the cell, in contrast to PutShape, which takes a new one from a
// pool. A null picture leaves the slot set to null and ends there.
void DrawnGridView::SetShape(ICellCtrl& to, IShapeView* shapeView, float adjustDuration) {
  auto& cellView = CellView(to);
  SortingSpriteView* view = AsSpriteView(shapeView);
  cellView.SetShapeSpriteView(view);
  if (!view) return;
  cellView.AttachShapeContainerView(*view);
  // AdjustShape reads the picture back from the cell, so it has to come after SetShapeSpriteView.
  // It glides the picture itself to the cell's position and leaves the container where it is.
  AdjustShape(to, adjustDuration);
}

void DrawnGridView::AdjustShape(ICellCtrl& cellCtrl, float duration) {
  auto& cellView = CellView(cellCtrl);
  if (auto* view = cellView.ShapeSpriteView()) view->PositionTo(duration, cellView.AsView().Position(), false, 0);
}

// Empties the ordinary or the join slot. With needFreeShapeView false the caller takes over the
// picture and must see that it is freed later; with true the returned pointer names a picture that
// has already been given up.
IShapeView* DrawnGridView::DetachShape(ICellCtrl& cellCtrl, bool join, bool needFreeShapeView) {
  auto& cellView = CellView(cellCtrl);
  SortingSpriteView* view = join ? cellView.DetachJoinShapeView() : cellView.DetachShapeView();
  IShapeView* shape = AsShapeView(view);
  if (needFreeShapeView) FreeView(view);
  return shape;
}

// ---- moving

float DrawnGridView::MoveShape(ICellCtrl& from, ICellCtrl& to) {
  // Hands the picture from one cell to the other without a visible jump, then starts the glide
  // through the overload below. The logical slot changes at once; the drawn piece catches up
  // during the returned time.
  auto& fromView = CellView(from);
  auto& toView = CellView(to);
  SortingSpriteView* view = fromView.DetachShapeView();
  // The target's old picture is freed before the slot is overwritten, since afterwards nothing
  // here would still point to it. The comparison keeps the moving picture itself from being freed.
  if (view && toView.ShapeSpriteView() != view) FreeView(toView.DetachShapeView());
  toView.SetShapeSpriteView(view);
  if (view) {
    // The world position is read before the picture changes parent. The target's container then
    // jumps to that point and the picture is zeroed inside it, so the piece looks unmoved while
    // the container, which the glide moves, now starts from the old place.
    const engine::Vector3 at = view->Position();
    toView.AttachShapeContainerView(*view);
    toView.ShapeContainer()->SetPosition(at);
    view->ZeroLocalPosition(true);
  }
  // Distances are signed, target minus source: from row 2, column 3 to row 5, column 3 they are 3
  // and 0.
  const GridPosition a = from.Position(), b = to.Position();
  return MoveShape(from, static_cast<float>(b.Row - a.Row), static_cast<float>(b.Column - a.Column), to);
}

// Moves the target cell's container home to the cell's position; the first cell is not used. The
// distances serve just to get the duration, so the container must already stand at the starting
// point. The duration is returned even when the cell shows no picture, which keeps the board's
// timing the same.
float DrawnGridView::MoveShape(ICellCtrl&, float rowDistance, float columnDistance, ICellCtrl& to) {
  const float d = Durations().MoveIntoCell(rowDistance, columnDistance);
  auto& cellView = CellView(to);
  SortingSpriteView* view = cellView.ShapeSpriteView();
  if (view) view->SetSortingLayerID(BoardPeakLayerID);
  cellView.ShapeContainer()->PositionTo(d, cellView.AsView().Position(), false, 0);
  // The layer is reset on the captured picture, so it comes back to its own layer even if it has
  // left this cell by then.
  if (view) AfterOn(d, view, [view] { view->ResetSortingLayerID(); });
  return d;
}

// Brings a new piece in from a spawn point: it is created in the target cell, shifted back by the
// whole distance, and then glides home. An offset of zero or less throws before anything is
// placed.
float DrawnGridView::FillSpawnShape(ICellCtrl& spawn, int offset, ICellCtrl& to) {
  if (offset <= 0) throw std::invalid_argument("Not valid offset! Must be > 0!");
  const engine::Vector2 d = BoardDurations::SpawnDistance(spawn.Position(), spawn.Gravity(), offset, to.Position());
  // The container's place in the cell view, whose parent carries the cell scale:
  // the entry point is exactly that many cells away.
  const float x = -d.y * layout_.localCellOffset.x / layout_.cellScale.x;
  // The x of the distance counts rows and its y counts columns, so they cross over here. Dividing
  // by the cell scale cancels the parent's scaling: with d.x = 2, a cell offset of 1.0 and a scale
  // of 0.5, y is -4, which the parent draws as -2, two cells away.
  const float y = -d.x * layout_.localCellOffset.y / layout_.cellScale.y;
  SpawnShape(to, x, y);
  return MoveShape(to, d.x, d.y, to);
}

// The bounce time is returned whether or not a picture is there to play the clip.
float DrawnGridView::FallBounceShape(ICellCtrl& cellCtrl) {
  if (auto* view = CellView(cellCtrl).ShapeSpriteView()) PlayClip(*view, shapeFallBounceClip, AnimationMng().AnimationSpeedMod());
  return Durations().FallBounce();
}

// Rotates the pictures one place along the span: the last cell's picture goes to the first cell
// and the others move to the next one. Cells without a picture take part too, so a gap travels
// along like a piece. A duration of zero or less places the pictures at once.
void DrawnGridView::ShiftShapesSimultanious(std::span<ICellCtrl* const> cellCtrls, float duration) {
  const std::size_t n = cellCtrls.size();
  if (n == 0) return;
  int top = 0;
  bool any = false;
  for (ICellCtrl* cell : cellCtrls)
    if (auto* view = CellView(*cell).ShapeSpriteView()) {
      top = any ? std::max(top, view->InitialTopSortingOrder()) : view->InitialTopSortingOrder();
      any = true;
    }
  // The step is one more than the highest top order among the pictures. For three cells and a top
  // order of 4 the step is 5, and the pictures arriving in the first, second and third cell get 5,
  // 0 and -5.
  const int step = top + 1;
  // The last picture is taken out before the loop because it has to be in hand for the first cell.
  // From then on each cell's own picture is lifted out before the carried one is set, and becomes
  // the carried one for the next cell.
  SortingSpriteView* carried = CellView(*cellCtrls[n - 1]).DetachShapeView();
  int order = step * static_cast<int>(n - 1);
  for (ICellCtrl* cell : cellCtrls) {
    auto& cellView = CellView(*cell);
    SortingSpriteView* taken = cellView.DetachShapeView();
    cellView.SetShapeSpriteView(carried);
    order -= step;
    if (carried) {
      cellView.AttachShapeContainerView(*carried);
      carried->SetSortingOrder(order);
      const engine::Vector3 target = cellView.AsView().Position();
      if (duration > 0) {
        carried->PositionTo(duration, target, false, 0);
        // The raised or lowered order is needed just while the pictures cross, and is undone on
        // the picture, not through the cell.
        AfterOn(duration, carried, [carried] { carried->ResetSortingOrder(); });
      } else {
        carried->SetPosition(target);
      }
    }
    carried = taken;
  }
}

void DrawnGridView::OnShiftMoving(ICellCtrl& cellCtrl) {
  if (auto* view = CellView(cellCtrl).ShapeSpriteView()) view->SetSortingLayerID(OverIceBlocksSortingLayerID);
}

void DrawnGridView::OnShiftMoved(ICellCtrl& cellCtrl) {
  if (auto* view = CellView(cellCtrl).ShapeSpriteView()) view->ResetSortingLayerID();
}

// Slides one picture onto the other while both fade out, then waits for the shared wedding time.
// Both cells must show a piece, or ShapeSpriteOf throws. Neither picture is detached or freed
// here, so that stays with the caller.
engine::Routine DrawnGridView::WedShapes(ICellCtrl& wedRemove, ICellCtrl& wed) {
  SortingSpriteView& removed = ShapeSpriteOf(wedRemove);
  SortingSpriteView& kept = ShapeSpriteOf(wed);
  // One above the higher of the two top orders puts the sliding picture over the one that stays.
  removed.SetSortingOrder(std::max(removed.InitialTopSortingOrder(), kept.InitialTopSortingOrder()) + 1);
  const float s = AnimationMng().WeddingShapesShiftDuration();
  const float f = AnimationMng().WeddingShapesFadeDuration();
  const engine::Vector3 at = kept.Position();
  removed.PositionTo(s, at, false, 0);
  // The fade waits s - f and lasts f, so it ends together with the slide: with s = 0.5 and f = 0.2
  // it runs from 0.3 to 0.5.
  framework::SpriteViewExtensions::ColorAlphaTo(removed, 0, f, s - f, false);
  framework::SpriteViewExtensions::ColorAlphaTo(kept, 0, f, s - f, false);
  if (ParticleView* splash = GetWeddingSplashEffect()) PlayEffectInSpecialEffectsContainer(*splash, at, 0);
  co_await engine::WaitForSeconds(Durations().WedShapes());
}

// Swaps the piece in two stages: the old picture plays its hide clip for h, then a new picture of
// the target type is put in and plays its show clip for w. With h = 0.2 and w = 0.3 the swap comes
// at 0.2, and 0.5 is returned. The effect and the sound run on their own delays.
float DrawnGridView::ConvertShapeTo(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction,
                                    std::function<void()> onDoneAction) {
  const float h = ConvertShapeHideDuration();
  const float w = ConvertShapeShowDuration();
  IDrawnCellView* cellView = &CellView(cellCtrl);
  if (auto* view = cellView->ShapeSpriteView()) {
    view->SetSortingLayerID(BoardPeakLayerID);
    if (convertShapeHideClip) view->PlayAnimationByDurationInCoroutine(convertShapeHideClip, h);
  }
  After(AnimationMng().MonsterConvertEffectDelay(), [this, cellView] {
    if (convertShapeEffectViewPool) PlayShapeEffectSimultaneous(*cellView, *convertShapeEffectViewPool->Pop(), true, true);
  });
  if (convertSoundAction) After(AnimationMng().MonsterConvertSoundDelay(), convertSoundAction);
  ICellCtrl* cell = &cellCtrl;
  After(h, [this, cell, cellView, shapeTypeTo, w, onDoneAction] {
    // The picture is looked up again at swap time, so whatever stands in the cell then is the one
    // freed.
    FreeView(cellView->DetachShapeView());
    PutShape(shapeTypeTo, *cell, 0, 0);
    SortingSpriteView* view = cellView->ShapeSpriteView();
    if (view) {
      view->SetSortingLayerID(BoardPeakLayerID);
      if (convertShapeShowClip) view->PlayAnimationByDurationInCoroutine(convertShapeShowClip, w);
    }
    // Only the layer reset depends on the picture still being alive. onDoneAction runs even if no
    // picture was shown or it was destroyed, so a caller waiting for it is not left hanging.
    After(w, [view, alive = engine::Ref<engine::GameObject>(view ? view->SceneObject() : nullptr), onDoneAction] {
      if (view && alive) view->ResetSortingLayerID();
      if (onDoneAction) onDoneAction();
    });
  });
  return h + w;
}

void DrawnGridView::PreCollapseShape(ICellCtrl& cellCtrl) {
  auto* view = CellView(cellCtrl).ShapeSpriteView();
  if (view && shapePreCollapseClip)
    view->PlayAnimationByDurationInCoroutine(shapePreCollapseClip, AnimationMng().PreCollapseDuration());
}

// ---- flights to the HUD

DrawnGridView::MoveShapeToEndPointData::MoveShapeToEndPointData(DrawnGridView& gridView, ShapeType type,
                                                                engine::Vector3 to)
    : To(to) {
  // Building this data already takes effects and a trail out of their pools, so an object of this
  // type must be handed to MoveShapeToEndPointSimultaneous, which plays or frees them. Crystals
  // and Gul have a start effect from a pool; other shapes get the null view there.
  auto& a = gridView.AnimationMng();
  if (ShapeUtils::IsCrystal(type)) {
    FlyStartClip = gridView.crystalFlyStartClip;
    FlyStartDuration = gridView.CrystalFlyStartDuration();
    FlyBlowUpEffect = PopOrNull(gridView.shapeFlyBlowUpEffectViewPool.get());
    FlyBlowUpEffectDelay = a.MoveToEndPointFlyBlowUpEffectDelay();
    FlyStartEffect = PopOrNull(gridView.crystalFlyStartEffectViewPool.get());
    FlyStartEffectDelay = a.MoveToEndPointCrystalFlyStartEffectDelay();
  } else if (type == ShapeType::Gul) {
    FlyStartClip = gridView.gulFlyStartClip;
    FlyStartDuration = gridView.GulFlyStartDuration();
    FlyBlowUpEffect = PopOrNull(gridView.shapeFlyBlowUpEffectViewPool.get());
    FlyBlowUpEffectDelay = a.MoveToEndPointFlyBlowUpEffectDelay();
    FlyStartEffect = PopOrNull(gridView.gulFlyStartEffectViewPool.get());
    FlyStartEffectDelay = a.MoveToEndPointGulFlyStartEffectDelay();
  } else {
    FlyStartClip = gridView.shapeFlyStartClip;
    FlyStartDuration = gridView.ShapeFlyStartDuration();
    FlyBlowUpEffect = PopOrNull(gridView.shapeFlyBlowUpStartEffectViewPool.get());
    FlyBlowUpEffectDelay = a.MoveToEndPointFlyBlowUpStartEffectDelay();
    FlyStartEffect = &framework::NullPooledParticleSystemView::Instance();
    FlyStartEffectDelay = 0;
  }
  // Unlike the effects, the trail is a plain null when its pool is not set, so the flight tests it
  // before use.
  FlyTrailView = gridView.ShapeFlyTrailViewPool ? gridView.ShapeFlyTrailViewPool->Pop() : nullptr;
  FlyFinishClip = gridView.shapeFlyFinishClip;
  FlyFinishDuration = gridView.ShapeFlyFinishDuration();
  FlyFinishEffect = PopOrNull(gridView.shapeFlyFinishEffectViewPool.get());
  FlyFinishEffectDelay = a.MoveToEndPointFlyFinishEffectDelay();
}

float DrawnGridView::MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, engine::Vector3 to) {
  MoveShapeToEndPointData data(*this, cellCtrl.ShapeType(), to);
  return MoveShapeToEndPointSimultaneous(cellCtrl, data);
}

// Sends the cell's picture along an arc to the end point and returns the time t until it lands.
// The trail and the finish effect follow the same kind of arc once the start clip is over.
float DrawnGridView::MoveShapeToEndPointSimultaneous(ICellCtrl& cellCtrl, MoveShapeToEndPointData& data) {
  IDrawnCellView& cellView = CellView(cellCtrl);
  // The picture leaves the cell at once, so a piece that refills the cell
  // meanwhile is never taken for it; it is freed when it lands.
  SortingSpriteView* view = cellView.DetachShapeView();
  auto* trail = data.FlyTrailView;
  if (!view) {
    // With no picture to fly, what the data popped is given back here, because none of the later
    // steps that would do so are reached.
    for (ParticleView* e : {data.FlyBlowUpEffect, data.FlyStartEffect, data.FlyFinishEffect}) e->Free();
    if (trail) trail->Free();
    return 0;
  }
  view->SetSortingLayerID(BoardPeakLayerID);
  if (trail) trail->SetParent(cellView.AdditionContainer(), false);
  if (data.FlyStartClip) view->PlayAnimationByDurationInCoroutine(data.FlyStartClip, data.FlyStartDuration);
  PlayShapeEffectSimultaneous(cellView, *data.FlyBlowUpEffect, data.FlyBlowUpEffectDelay, false, true);
  PlayShapeEffectSimultaneous(cellView, *data.FlyStartEffect, data.FlyStartEffectDelay, false, true);
  const auto& a = AnimationMng();
  const float t = a.MoveViewAlongArc<framework::IView>(&tweenContainer_, view, data.To, data.FlyStartDuration, 35.0f,
                                                        engine::Ease::OutExpo, false, {}, {});
  ParticleView* finish = data.FlyFinishEffect;
  const engine::Vector3 target = data.To;
  // Trail and finish effect set off when the start clip ends, from where the picture is then. They
  // pass 0 where the picture's own arc, begun earlier, passed the start clip's duration.
  AfterOn(data.FlyStartDuration, view, [this, view, trail, finish, target] {
    const auto& am = AnimationMng();
    if (trail) {
      trail->SetPosition(view->Position());
      am.MoveViewAlongArc<framework::IView>(&tweenContainer_, trail, target, 0, 35.0f, engine::Ease::OutExpo, false,
                                            {}, {});
    }
    finish->SetPosition(view->Position());
    am.MoveViewAlongArc<framework::IView>(&tweenContainer_, finish, target, 0, 35.0f, engine::Ease::OutExpo, false, {},
                                          {});
  });
  PlayShapeEffectSimultaneous(cellView, *finish, t + data.FlyFinishEffectDelay, false, false);
  framework::View* container = cellView.ShapeContainer();
  AfterOn(t, view, [this, view, container] {
    FreeView(view);
    container->ZeroLocalPosition(true);
  });
  if (trail)
    AfterOn(2 * t, trail, [trail] {
      trail->SetParent(nullptr, true);
      trail->Free();
    });
  return t;
}

// The effect is created on the first call and kept for later ones. If it cannot be had, the
// shuffle time is still returned, so the board waits the same.
float DrawnGridView::ShowShuffle() {
  if (!shuffleEffectView_) {
    engine::GameObject* go = Instantiate(EffectPath("Shuffle"), CenterContainer ? CenterContainer.Get() : &GetTransform());
    if (go) shuffleEffectView_ = go->GetComponent<framework::ParticleSystemView>();
  }
  const float d = Durations().Shuffle();
  if (!shuffleEffectView_) return d;
  framework::ParticleSystemView* effect = shuffleEffectView_.Get();
  effect->Show();
  effect->Play();
  AfterOn(d, effect, [effect] { effect->Hide(); });
  return d;
}

// Averages the world positions of the cells, with z set to 0: cells at x 1, 2 and 3 in a row at y
// 4 give (2, 4, 0). An empty match returns early, which avoids a division by zero.
engine::Vector3 DrawnGridView::CalculateMatchCenter(const std::vector<ICellCtrl*>& match) const {
  if (match.empty()) return {};
  float x = 0, y = 0;
  for (const ICellCtrl* cell : match) {
    const engine::Vector3 p = CellView(*cell).AsView().Position();
    x += p.x;
    y += p.y;
  }
  const auto n = static_cast<float>(match.size());
  return {x / n, y / n, 0};
}

// The plain blow-up stands in for the kinds' own until they are drawn: a
// burst in the cell and the picture back to its pool.
float DrawnGridView::BlowUpShapeSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  auto& cellView = CellView(cellCtrl);
  if (cellView.ShapeSpriteView() && shapeBlowUpEffectViewPool) {
    ParticleView* effect = shapeBlowUpEffectViewPool->Pop();
    effect->SetColorData(BlowUpColorData(cellCtrl.ShapeType()));
    PlayShapeEffectSimultaneous(cellView, *effect, false, true);
  }
  // The picture is freed after the effect was started, since the burst is shown only for a cell
  // that has one. The sound and the returned time do not depend on it.
  FreeView(cellView.DetachShapeView());
  if (soundAction) soundAction();
  return Durations().BlowUpShape();
}

void DrawnGridView::SetShapeAlpha(ICellCtrl& cellCtrl, float alpha) {
  if (auto* view = CellView(cellCtrl).ShapeSpriteView()) view->SetColorAlpha(alpha);
}

}  // namespace board_view
