// The scotch and rails activations of the drawn board: the tape unrolls from
// its roll to both ends of the line and rolls back; the rails piece plays its
// clip, bursts and sends brackets down the lines beside it.

#include <algorithm>
#include <cmath>

#include "board/ICellCtrl.h"
#include "board_view/DrawnGridView.h"
#include "board_view/ShapeView.h"
#include "board_view/ActivationTweens.h"
#include "engine/Log.h"
#include "framework/animation/AnimationManager.h"

namespace board_view {

namespace {
engine::Vector3 Abs(engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// A zero vector stays zero instead of dividing by zero, so a line whose two ends coincide gives no
// direction and no movement. For example (0, -4, 0) becomes (0, -1, 0).
engine::Vector3 Unit(engine::Vector3 v) {
  const float m = v.Magnitude();
  return m > 0 ? v * (1.0f / m) : engine::Vector3{0, 0, 0};
}
// Multiplies component by component. With a unit axis as the second factor it works as a mask that
// keeps movement along the line only.
engine::Vector3 Scaled(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

void DrawnGridView::BlowUpScotch(ICellCtrl& scotchCellCtrl, bool isWedding, ICellCtrl& rollTargetCell,
                                 ICellCtrl& tailTargetCell, float& delay, float& duration, bool join) {
  IDrawnCellView* cellView = &CellView(scotchCellCtrl);
  SortingSpriteView* view = join ? cellView->JoinShapeSpriteView() : cellView->ShapeSpriteView();
  // A missing picture is logged and gets half a second for both times, so the caller still
  // receives usable values.
  if (!view) {
    engine::Log::Get("board_view")->error("BlowUpScotch NPE: {}", scotchCellCtrl.ToString());
    delay = duration = 0.5f;
  } else {
    GetScotchActivationAnimation(*view, isWedding, rollTargetCell, tailTargetCell, true).Play();
    const auto times = Durations().Scotch();
    delay = times.delay;
    duration = times.duration;
  }
  // The animation frees the picture; the cell lets go of it before the roll is back.
  After(duration, [cellView, view, join] {
    // Only lets go if the slot still holds the same picture. By now the cell may show another
    // piece, and detaching without the comparison would remove that one.
    if (!view) return;
    if (join && cellView->JoinShapeSpriteView() == view) cellView->DetachJoinShapeView();
    if (!join && cellView->ShapeSpriteView() == view) cellView->DetachShapeView();
  });
}

engine::Tween DrawnGridView::GetScotchActivationAnimation(framework::IPooledSortingOrderSpriteView& scotchView,
                                                          bool isWedding, ICellCtrl& rollTargetCell,
                                                          ICellCtrl& tailTargetCell, bool needToFree) {
  auto& a = AnimationMng();
  scotchView.SetSortingLayerID(BoardPeakLayerID);
  scotchView.SetSortingOrder(100);
  auto* scotch = dynamic_cast<ScotchView*>(&scotchView);
  // Without its parts the whole picture is the roll.
  framework::IView& roll = scotch && scotch->Roll ? static_cast<framework::IView&>(*scotch->Roll) : scotchView;
  framework::SpriteView* tail = scotch ? scotch->Tail : nullptr;
  framework::SpriteView* tape = scotch ? scotch->Tape : nullptr;

  engine::Transform* local = scotchView.Transform();
  const engine::Vector3 rollWorld = CellView(rollTargetCell).AsView().Position();
  const engine::Vector3 tailWorld = CellView(tailTargetCell).AsView().Position();
  // The vector from the tail end to the roll end in the picture's own space, because the tail and
  // tape are animated in local units while the roll moves in world units.
  const engine::Vector3 span = local->InverseTransformPoint(rollWorld) - local->InverseTransformPoint(tailWorld);
  const engine::Vector3 rollStart = roll.Position();
  // Masks the move to the line's axis so the roll keeps its own sideways offset. On a horizontal
  // line, a roll at (0.2, 0.1) sent to (4, 0) ends at (4, 0.1).
  const engine::Vector3 rollEnd = rollStart + Scaled(rollWorld - rollStart, Abs(Unit(span)));
  const float expand = a.ScotchActivationExpandDuration();
  const float reduce = a.ScotchActivationReduceDuration();
  // Starting a quarter of the way in and lasting three quarters, tail and tape finish exactly when
  // the roll arrives: 0.25 + 0.75 = 1 times expand.
  const float tapeTime = 0.75f * expand;
  const bool horizontal = rollTargetCell.Position().Row == tailTargetCell.Position().Row;

  engine::Sequence s = engine::Tweens::NewSequence();
  s.Insert(0, MoveView(roll, (rollStart + rollEnd) * 0.5f, 0.5f * expand).SetEase(engine::Ease::InBack));
  s.Insert(0.5f * expand, MoveView(roll, rollEnd, 0.5f * expand).SetEase(engine::Ease::OutQuint));
  if (tail) {
    const engine::Vector3 tailStart = tail->LocalPosition();
    s.Insert(0.25f * expand, MoveViewLocal(*tail, tailStart - span, tapeTime).SetEase(engine::Ease::OutQuint));
    s.Insert(expand, MoveViewLocal(*tail, tailStart, reduce).SetEase(engine::Ease::InQuart));
  }
  if (tape) {
    const engine::Vector2 size{tape->DrawModeWidth(), tape->DrawModeHeight()};
    // The getter and setter run long after this function has returned, so they capture the tape
    // pointer by value. The tween is given the tape's scene object as its target.
    auto sizeTo = [tape](engine::Vector2 end, float d) {
      return engine::Tweens::To([tape] { return engine::Vector2{tape->DrawModeWidth(), tape->DrawModeHeight()}; },
                                [tape](engine::Vector2 v) {
                                  tape->SetDrawModeWidth(v.x);
                                  tape->SetDrawModeHeight(v.y);
                                },
                                end, d, tape->SceneObject());
    };
    s.Insert(0.25f * expand,
             sizeTo({size.x + std::fabs(span.x), size.y - std::fabs(span.y)}, tapeTime).SetEase(engine::Ease::OutQuint));
    s.Insert(expand, sizeTo(size, reduce).SetEase(engine::Ease::InQuart));
  }
  framework::IPooledSortingOrderSpriteView* view = &scotchView;
  s.InsertCallback(expand, [this, view, horizontal, isWedding, tapeTime] {
    PlayScotchTailsEffect(*view, horizontal, isWedding, tapeTime);
  });
  s.Insert(expand, MoveView(roll, rollStart, reduce).SetEase(engine::Ease::InQuart));
  s.SetTarget(scotchView.SceneObject());
  // Counted when the sequence is built, not when it is played, and taken back only after
  // completion. A sequence that is built but never run to its end keeps the count raised.
  ++activeSpecialAnimations_;
  s.OnComplete([this, view, needToFree, tapeTime] {
    if (scotchRailsGrandFinalEffectViewPool)
      PlayEffectInSpecialEffectsContainer(*scotchRailsGrandFinalEffectViewPool->Pop(), view->Position(), 0);
    // The picture is hidden but not freed yet, because the bracket effects were attached to its
    // parts.
    view->SetColorAlpha(0);
    if (!needToFree) {
      --activeSpecialAnimations_;
      return;
    }
    // Outlasts the brackets. With expand 0.4, reduce 0.3 and tapeTime 0.3, they start at 0.4 and
    // are stopped at 1.0; the sequence ends at 0.7 and the picture is freed at 1.3.
    After(tapeTime + 0.3f, [this, view] {
      --activeSpecialAnimations_;
      view->Free();
    });
  });
  s.Pause();
  return s;
}

void DrawnGridView::PlayScotchTailsEffect(framework::IPooledSortingOrderSpriteView& scotchView,
                                          bool isHorizontalScotch, bool isWedding, float effectDuration) {
  auto* scotch = dynamic_cast<ScotchView*>(&scotchView);
  framework::IView* tail = scotch && scotch->Tail ? static_cast<framework::IView*>(scotch->Tail) : &scotchView;
  framework::IView* roll = scotch && scotch->Roll ? static_cast<framework::IView*>(scotch->Roll) : &scotchView;
  auto bracket = [&]() -> ParticleView* {
    if (isWedding) return GetScotchRailsTailBracketWeddingEffect();
    return scotchRailsTailBracketEffectViewPool ? scotchRailsTailBracketEffectViewPool->Pop() : nullptr;
  };
  // The two ends face opposite ways: 0 and 180 degrees on a horizontal line, 90 and -90 on a
  // vertical one. A picture without separate parts carries both brackets itself.
  const std::pair<framework::IView*, float> ends[] = {{tail, isHorizontalScotch ? 0.0f : 90.0f},
                                                      {roll, isHorizontalScotch ? 180.0f : -90.0f}};
  for (const auto& [part, rotation] : ends) {
    ParticleView* effect = bracket();
    if (!effect) continue;
    effect->SetLocalEulerAngles({0, 0, rotation});
    PlayEffectInContainer(part->Transform(), *effect, false);
    AfterOn(effectDuration + 0.3f, effect, [effect] { effect->Stop(); });
  }
}

void DrawnGridView::BlowUpRails(ICellCtrl& railsCellCtrl, bool isWedding, const RailsEffectData& effectData,
                                float& delay, float& duration) {
  IDrawnCellView& cellView = CellView(railsCellCtrl);
  SortingSpriteView* view = cellView.ShapeSpriteView();
  // The table's times are written first so that a cell without a picture still answers. With a
  // picture, PlayRailsAnimation overwrites both using the real clip length.
  const auto times = Durations().Rails(effectData.Horizontal);
  delay = times.delay;
  duration = times.duration;
  if (!view) return;
  RailsEffectData data = effectData;
  float maxDuration = 0;
  // The piece's own type decides, and the effect data counts only when the type is neither rails
  // kind. A RailsV piece plays the vertical clip even if the data says horizontal.
  const bool horizontal = railsCellCtrl.ShapeType() == ShapeType::RailsH ||
                          (railsCellCtrl.ShapeType() != ShapeType::RailsV && effectData.Horizontal);
  PlayRailsAnimation(*view, isWedding, data, delay, duration, maxDuration, 0,
                     horizontal ? railsHActivationClip : railsVActivationClip, true);
  // The cell lets go at once, unlike the scotch, and the animation frees the picture later. Its
  // pointer was already passed on above, so the order matters.
  cellView.DetachShapeView();
}

void DrawnGridView::PlayRailsAnimation(framework::IPooledSortingOrderSpriteView& railsView, bool isWedding,
                                       RailsEffectData& effectData, float& delay, float& duration,
                                       float& maxDuration, float startDelay, const ClipPtr& activationClip,
                                       bool needToFree) {
  auto& a = AnimationMng();
  const float clip = activationClip ? activationClip->length : 0.0f;
  const float finalDelay = std::max(0.0f, clip - 0.05f);
  // Taken from the pool before it is needed, since its duration goes into maxDuration. The first
  // bracket is taken early for the same reason.
  ParticleView* grandFinal = scotchRailsGrandFinalEffectViewPool ? scotchRailsGrandFinalEffectViewPool->Pop() : nullptr;
  const float finalTime = grandFinal ? grandFinal->Duration() : 0.0f;
  auto bracket = [this, isWedding]() -> ParticleView* {
    if (isWedding) return GetScotchRailsTailBracketWeddingEffect();
    return scotchRailsTailBracketEffectViewPool ? scotchRailsTailBracketEffectViewPool->Pop() : nullptr;
  };
  ParticleView* firstBracket = bracket();
  const float bracketTime = firstBracket ? firstBracket->Duration() : 0.0f;
  const float expand = a.ScotchActivationExpandDuration();

  duration = clip + expand + a.ScotchAfterActivationDelay();
  delay = std::max(0.0f, clip - a.RailsGatheringDelay());
  // Covers the longest part, and unlike delay and duration it includes startDelay. With clip 0.5,
  // final effect 1.0, bracket 0.8, expand 0.4 and startDelay 0.1, it is 0.45 + 1.0 + 0.1 = 1.55.
  maxDuration = std::max(clip, finalDelay + std::max({finalTime, 0.2f, bracketTime, expand})) + startDelay;

  // Each bracket ends half a cell step past the centre of its line's last cell.
  std::vector<RailsEffectData::TailEffectData> tails;
  if (effectData.tailEffectsData)
    for (auto& [direction, tail] : *effectData.tailEffectsData) {
      if (!tail) continue;
      const engine::Vector3 dir = Unit(tail->targetPoint - tail->startPoint);
      tail->targetPoint = tail->targetPoint + Scaled({layout_.CellOffset.x / 2, layout_.CellOffset.y / 2, 0}, dir);
      // Copied by value because the delayed callbacks run after this call, when the caller's data
      // may be gone.
      tails.push_back(*tail);
    }

  framework::IPooledSortingOrderSpriteView* view = &railsView;
  ++activeSpecialAnimations_;
  // Captures by value, including the view pointer; the railsView reference is not used inside, as
  // capturing it this way would copy the object.
  After(startDelay, [=, this] {
    view->SetSortingLayerID(BoardPeakLayerID);
    if (activationClip) PlayClip(*view, activationClip, 1.0f);
    After(finalDelay, [=, this] {
      if (grandFinal) PlayEffectInSpecialEffectsContainer(*grandFinal, view->Position(), 0);
      FadeViewAlpha(*view, 0.0f, 0.2f);
      bool firstUsed = false;
      for (const auto& tail : tails) {
        // The bracket taken early serves the first tail, and each further tail takes its own from
        // the pool.
        ParticleView* effect = firstUsed || !firstBracket ? bracket() : firstBracket;
        if (effect == firstBracket) firstUsed = true;
        if (!effect) continue;
        effect->SetLocalEulerAngles({0, 0, tail.rotation});
        PlayEffectInSpecialEffectsContainer(*effect, tail.startPoint, 0);
        MoveView(*effect, tail.targetPoint, expand).SetEase(engine::Ease::OutQuint);
      }
      // With no tails the early bracket was never shown, so it is handed back here.
      if (!firstUsed && firstBracket) firstBracket->Free();
    });
  });
  // Timed from the call itself, which is why maxDuration contains startDelay. The count drops in
  // either case; the picture is freed only if the caller gave it up.
  After(maxDuration, [this, view, needToFree] {
    --activeSpecialAnimations_;
    if (needToFree) view->Free();
  });
}

}  // namespace board_view
