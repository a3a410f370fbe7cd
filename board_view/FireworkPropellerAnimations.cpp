// The firework and propeller activations of the drawn board: the firework
// fires its rockets one after another and bursts; the propeller spins up,
// pulls wind in from its neighbours and flies along an arc to its profit
// cell, where it explodes.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/ICellCtrl.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/DrawnGridView.h"
#include "board_view/ShapeView.h"
#include "board_view/ActivationTweens.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"

namespace board_view {

namespace {
// A picture without rocket parts still sends its rockets: tail effects, one
// direction each, spread round the piece.
engine::Vector3 RocketDirection(int index, int count) {
  // Adding half pi points index 0 straight up, and the rest follow counter-clockwise: with count 4
  // they go up, left, down and right. count is a divisor and must not be 0.
  const float angle = 2.0f * 3.14159265f * static_cast<float>(index) / static_cast<float>(count) + 1.5707963f;
  return {std::cos(angle), std::sin(angle), 0};
}
}  // namespace

// Both out values get the same time. Without a shape view that is the time for the default rocket
// count, and neither sound plays, as only the animation receives them.
void DrawnGridView::BlowUpFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction, SoundAction bombSoundAction,
                                   float& superDelay, float& superDuration) {
  IDrawnCellView* cellView = &CellView(cellCtrl);
  SortingSpriteView* view = cellView->ShapeSpriteView();
  const float t = view ? PlayFireworkActivationAnimation(*view, std::move(rocketSoundAction), std::move(bombSoundAction))
                       : Durations().Firework(FireworkRockets);
  After(t, [cellView, view] {
    // The cell only lets go of the view here; PlayRocketsThenFree releases it. The cell may have
    // got another shape by now, so the pointers are compared to keep a newer view attached.
    if (view && cellView->ShapeSpriteView() == view) cellView->DetachShapeView();
  });
  superDelay = superDuration = t;
}

float DrawnGridView::PlayFireworkActivationAnimation(framework::IPooledSortingOrderSpriteView& fireworkView,
                                                     SoundAction rocketSoundAction, SoundAction bombSoundAction) {
  auto& a = AnimationMng();
  const float clip = FireworkStartClipDuration();
  const float interval = a.FireworkRocketLaunchInterval();
  const float flight = a.FireworkRocketFlyingDefaultDuration();
  fireworkView.SetSortingLayerID(BoardPeakLayerID);
  if (fireworkActivationClip) fireworkView.PlayAnimationByDurationInCoroutine(fireworkActivationClip, clip);

  auto* firework = dynamic_cast<FireworkView*>(&fireworkView);
  const int rockets = firework ? static_cast<int>(firework->RocketsList().size()) : FireworkRockets;
  engine::Sequence timeline = engine::Tweens::NewSequence();
  // The first rocket leaves one interval before the start clip ends. A clip of 0.5 and an interval
  // of 0.1 give launches at 0.4, 0.5, 0.6 and so on.
  float start = clip - interval;
  const engine::Vector3 from = fireworkView.Position();
  for (int i = 0; i < rockets; ++i, start += interval) {
    // Effects are taken from their pools while the timeline is built, not at launch. A missing
    // pool gives null, which the handlers below skip without changing the flight's timing.
    ParticleView* tailEffect = fireworkRocketTailEffectViewPool ? fireworkRocketTailEffectViewPool->Pop() : nullptr;
    ParticleView* salute = SalutRedEffectViewPool ? SalutRedEffectViewPool->Pop() : nullptr;
    engine::Tween rocketFlight;
    if (firework) {
      rocketFlight = LaunchRocket(*firework->RocketsList()[static_cast<std::size_t>(i)], 3, tailEffect, salute);
    } else {
      const engine::Vector3 to = from + RocketDirection(i, rockets) * (3.0f * layout_.CellOffset.x);
      rocketFlight = engine::Tweens::Delay(flight);
      rocketFlight.OnStart([this, tailEffect, from, to, flight] {
        if (!tailEffect) return;
        PlayEffectInSpecialEffectsContainer(*tailEffect, from, 0);
        MoveView(*tailEffect, to, flight).SetEase(engine::Ease::InQuart);
      });
      rocketFlight.OnComplete([this, salute, to] {
        if (salute) PlayEffectInSpecialEffectsContainer(*salute, to, 0);
      });
    }
    // A tween has one start handler, the stand-in rocket's own: the sound
    // goes into the timeline beside it.
    if (i == 0 && rocketSoundAction) timeline.InsertCallback(start, rocketSoundAction);
    timeline.Insert(start, rocketFlight);
  }
  framework::IPooledSortingOrderSpriteView* view = &fireworkView;
  // The view is released after the last landing plus the salute's time, while the burst callback
  // below still reads its position and boxes. Time t therefore has to come before that release.
  PlayRocketsThenFree(timeline, *view, {});

  const float t = Durations().Firework(rockets);
  After(t, [this, view, firework, bombSoundAction] {
    if (bombSoundAction) bombSoundAction();
    if (fireworkFinishBlowUpEffectViewPool)
      PlayEffectInSpecialEffectsContainer(*fireworkFinishBlowUpEffectViewPool->Pop(), view->Position(), 0);
    if (firework) {
      for (framework::SpriteView* box : firework->BoxSpritesList())
        if (box) FadeViewAlpha(*box, 0.0f, 0.2f);
    } else {
      FadeViewAlpha(*view, 0.0f, 0.2f);
    }
  });
  return t;
}

// join picks which of the cell's two view slots is activated. duration starts as the planned value
// and is replaced by the length the animation reports; delay stays as planned.
void DrawnGridView::BlowUpPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                    ICellCtrl& profitChild, float& delay, float& duration, bool join) {
  IDrawnCellView* cellView = &CellView(cellCtrl);
  SortingSpriteView* view = join ? cellView->JoinShapeSpriteView() : cellView->ShapeSpriteView();
  const auto times = Durations().Propeller(!profitChild.IsUndefined());
  delay = times.delay;
  duration = times.duration;
  // This exit has to stay ahead of the counter: without a view no callback would bring it down
  // again.
  if (!view) return;
  ++activeSpecialAnimations_;
  // Runs after a finished flight and also when there is no target, so the counter drops in both
  // cases. A slot is cleared only if it still holds this view, and Free comes last because the
  // pool may then hand the view out again.
  duration = PlayPropellerActivationAnimation(*view, neighborToCellCtrl, profitChild, [this, cellView, view, join] {
    if (join && cellView->JoinShapeSpriteView() == view) cellView->DetachJoinShapeView();
    if (!join && cellView->ShapeSpriteView() == view) cellView->DetachShapeView();
    --activeSpecialAnimations_;
    view->Free();
  });
}

float DrawnGridView::PlayPropellerActivationAnimation(framework::IPooledSortingOrderSpriteView& propellerView,
                                                      const NeighborCellMap& neighborToCellCtrl,
                                                      ICellCtrl& profitChild,
                                                      std::function<void()> onCompleteCallback) {
  const float clip = PropellerActivationClipDuration();
  propellerView.SetSortingLayerID(BoardPeakLayerID);
  if (propellerFullEffectViewPool)
    PlayEffectInSpecialEffectsContainer(*propellerFullEffectViewPool->Pop(), propellerView.Position(), 0);
  PlayPropellerGatheringEffect(propellerView.Position(), neighborToCellCtrl);
  if (propellerActivationClip) propellerView.PlayAnimationByDurationInCoroutine(propellerActivationClip, clip);
  float flyDuration = 0, maxDuration = 0;
  framework::IPooledSortingOrderSpriteView* view = &propellerView;
  // After a real flight the wrapper plays the explosion, then calls onCompleteCallback, which may
  // free the view, so the position is read first. The path without a target plays its own
  // explosion and gets the bare callback.
  PlayPropelerFlyToProfitCellAnimation(
      propellerView, profitChild, propellerFlyingClip, clip, flyDuration, maxDuration,
      [this, view, onCompleteCallback] {
        if (propellerExplosionEffectViewPool)
          PlayEffectInSpecialEffectsContainer(*propellerExplosionEffectViewPool->Pop(), view->Position(), 0);
        if (onCompleteCallback) onCompleteCallback();
      },
      onCompleteCallback);
  // The tornado follows the flight.
  if (propellerTornadoEffectViewPool) PlayEffectInContainer(propellerView.Transform(), *propellerTornadoEffectViewPool->Pop(), false);
  return clip + flyDuration;
}

float DrawnGridView::PlayPropellerGatheringEffect(engine::Vector3 propellerPosition,
                                                  const NeighborCellMap& neighborToCellCtrl) {
  float longest = 0;
  // Declared outside the loop so that a direction without its own case keeps the values of the
  // entry before, or the zeros if it comes first. The switch runs ahead of the skip, so even a
  // neighbour without a shape sets them.
  engine::Vector3 euler{0, 0, 0};
  float rotation = 0;
  for (const auto& [direction, cell] : neighborToCellCtrl) {
    switch (direction) {
      case GridNeighbor::NeighborType::Top: euler = {90, 0, 0}, rotation = -90; break;
      case GridNeighbor::NeighborType::Right: euler = {0, -90, 0}, rotation = 0; break;
      case GridNeighbor::NeighborType::Bottom: euler = {-90, 0, 0}, rotation = 90; break;
      case GridNeighbor::NeighborType::Left: euler = {0, 90, 0}, rotation = 180; break;
      default: break;  // the entry before it decides
    }
    IDrawnCellView* cellView = cell ? ViewOf(*cell) : nullptr;
    if (!cellView || !cellView->ShapeSpriteView() || !propellerGatherEffectViewPool) continue;
    ParticleView* effect = propellerGatherEffectViewPool->Pop();
    effect->SetLocalEulerAngles(euler);
    // startRotation is in radians, so -90 degrees becomes about -1.571. Other kinds of effect get
    // only the Euler angles.
    if (auto* particles = dynamic_cast<framework::ParticleSystemView*>(effect); particles && particles->ParticleSystem())
      particles->ParticleSystem()->startRotation = rotation * 3.14159265f / 180.0f;
    longest = std::max(longest, PlayEffectInSpecialEffectsContainer(*effect, propellerPosition, 0));
  }
  return longest;
}

void DrawnGridView::PlayPropelerFlyToProfitCellAnimation(framework::ISpriteView& propellerView,
                                                         ICellCtrl& profitChild, const ClipPtr& propellerTwictingClip,
                                                         float flyAnimationDelay, float& flyDuration,
                                                         float& maxDuration, std::function<void()> onCompleteCallback,
                                                         std::function<void()> onFailedCallback) {
  framework::ISpriteView* view = &propellerView;
  if (profitChild.IsUndefined()) {
    flyDuration = 0;
    // Popped before the delay because its length is needed at once: an effect of 0.8 after a delay
    // of 0.4 gives maxDuration 1.2.
    ParticleView* explosion = propellerExplosionEffectViewPool ? propellerExplosionEffectViewPool->Pop() : nullptr;
    maxDuration = (explosion ? explosion->Duration() : 0.0f) + flyAnimationDelay;
    After(flyAnimationDelay, [this, view, explosion, onFailedCallback] {
      if (explosion) PlayEffectInSpecialEffectsContainer(*explosion, view->Position(), 0);
      if (onFailedCallback) onFailedCallback();
    });
    return;
  }
  flyDuration = AnimationMng().PropellerFlyingToLastChildDuration();
  maxDuration = flyDuration + flyAnimationDelay;
  IDrawnCellView* target = &CellView(profitChild);
  // flyDuration refers to a variable of the caller that may be gone when the delayed lambda runs,
  // so the lambda captures this copy.
  const float d = flyDuration;
  After(flyAnimationDelay, [this, view, target, d, propellerTwictingClip, onCompleteCallback] {
    // Building the flight after the delay means that start and target positions are read at
    // take-off. It arrives paused, which lets the completion handler be attached before Play.
    engine::Tween flight = GetPropellerFlyToProfitCellAnimation(*view, target->AsView().Position(), d,
                                                                propellerTwictingClip);
    if (onCompleteCallback) flight.OnComplete(onCompleteCallback);
    flight.Play();
  });
}

// The bend is a quarter of the length times the cosine of the slope. From (0,0) to (4,0) the apex
// is (2,1); to (3,4) the offset is 5 * 0.25 * 0.6 = 0.75 and the apex (0.9, 2.45). A vertical
// flight has cosine 0 and stays straight.
engine::Vector3 DrawnGridView::PropellerFlightApex(engine::Vector3 start, engine::Vector3 target) {
  const engine::Vector3 d = target - start;
  const engine::Vector3 mid = start + d * 0.5f;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0) return mid;
  const float cosA = std::fabs(d.x) / length;
  // Perpendicular to the flight in the board plane, on the side of larger y.
  engine::Vector3 normal{-d.y / length, d.x / length, 0};
  // The perpendicular's sign depends on the flight's direction; flipping it makes flights to the
  // left and to the right both bow upward.
  if (normal.y < 0 || (normal.y == 0 && normal.x < 0)) normal = normal * -1.0f;
  const engine::Vector3 apex = mid + normal * (length * 0.25f * cosA);
  return {apex.x, apex.y, 0};
}

engine::Ease DrawnGridView::PropellerFlightEase(float length) {
  if (length < 3.0f) return engine::Ease::InOutQuad;
  if (length < 4.5f) return engine::Ease::InOutCubic;
  return engine::Ease::InOutQuart;
}

engine::Tween DrawnGridView::GetPropellerFlyToProfitCellAnimation(
    framework::ISpriteView& propellerView, engine::Vector3 profitCellPosition, float flyDuration,
    const ClipPtr& propellerSwistingAnimationClip) {
  const engine::Vector3 start = propellerView.Position();
  const engine::Vector3 apex = PropellerFlightApex(start, profitCellPosition);
  const float length = (profitCellPosition - start).Magnitude();
  engine::Sequence timeline = engine::Tweens::NewSequence();
  timeline.Insert(0, engine::Tweens::MovePath(*propellerView.Transform(), apex, profitCellPosition, flyDuration)
                         .SetEase(PropellerFlightEase(length)));
  framework::ISpriteView* view = &propellerView;
  const float speed = AnimationMng().AnimationSpeedMod();
  timeline.OnStart([view, propellerSwistingAnimationClip, speed] {
    if (propellerSwistingAnimationClip && view->AnimatorCtrl())
      view->PlayAnimationBySpeedModAfterDoneInCoroutine(propellerSwistingAnimationClip, speed);
  });
  timeline.SetTarget(propellerView.SceneObject());
  timeline.Pause();
  return timeline;
}

// ---- rocket flights of the pairings

engine::Rect DrawnGridView::RocketFrame() const {
  // cellsRect already includes the board's scale and TransformPoint applies it again, hence the
  // division by s. A quarter cell stays clear on each side: cells 1 wide from x = 0 to 8 leave
  // 0.25 to 7.75 before the transform.
  const engine::Vector3 s = GetTransform().LocalScale();
  const engine::Rect& r = layout_.cellsRect;
  const float inset = 0.25f;
  const engine::Vector3 a = GetTransform().TransformPoint(
      {(r.x + inset * layout_.cellSize.x) / s.x, (r.y + inset * layout_.cellSize.y) / s.y, 0});
  const engine::Vector3 b = GetTransform().TransformPoint(
      {(r.XMax() - inset * layout_.cellSize.x) / s.x, (r.YMax() - inset * layout_.cellSize.y) / s.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Shortens the whole move instead of clamping each axis, which keeps its direction. With x going
// from 2 to 8 and the right edge at 6, keep is 4/6, and y covers the same two thirds of its way.
engine::Vector3 DrawnGridView::KeepInsideFrame(engine::Vector3 from, engine::Vector3 to) const {
  const engine::Rect frame = RocketFrame();
  // The part of the way from `from` to `to` that stays inside, along each axis.
  float keep = 1;
  auto limit = [&keep](float start, float d, float low, float high) {
    // A start already beyond the edge it heads for gives a negative share, which max lifts to 0,
    // so the rocket stays where it is.
    if (d > 0 && start + d > high) keep = std::min(keep, std::max(0.0f, (high - start) / d));
    if (d < 0 && start + d < low) keep = std::min(keep, std::max(0.0f, (low - start) / d));
  };
  const engine::Vector3 d = to - from;
  limit(from.x, d.x, frame.XMin(), frame.XMax());
  limit(from.y, d.y, frame.YMin(), frame.YMax());
  return from + d * keep;
}

// The rocket gets its board, distance and effects before it is asked for its flight. Either effect
// can be null when its pool is missing.
engine::Tween DrawnGridView::LaunchRocket(FireworkRocketView& rocket, float flyingDistanceMultiplier,
                                          ParticleView* tailEffect, ParticleView* blowUpEffect) {
  rocket.Init(this, flyingDistanceMultiplier);
  rocket.InitEffects(tailEffect, blowUpEffect);
  return rocket.GetFlyingAnimation(AnimationMng().FireworkRocketFlyingDefaultDuration());
}

engine::Tween DrawnGridView::LaunchRocket(FireworkRocketView& rocket, float flyingDistanceMultiplier) {
  return LaunchRocket(rocket, flyingDistanceMultiplier,
                      fireworkRocketTailEffectViewPool ? fireworkRocketTailEffectViewPool->Pop() : nullptr,
                      SalutRedEffectViewPool ? SalutRedEffectViewPool->Pop() : nullptr);
}

// Keeps activeSpecialAnimations_ raised until the last salute has had its time, then frees the
// view. onLanded, if given, runs earlier, as soon as the timeline completes.
void DrawnGridView::PlayRocketsThenFree(engine::Sequence& timeline, framework::IPooledView& view,
                                        std::function<void()> onLanded) {
  framework::IPooledView* v = &view;
  // The timeline dies with the board.
  timeline.SetTarget(SceneObject());
  ++activeSpecialAnimations_;
  timeline.OnComplete([this, v, onLanded] {
    if (onLanded) onLanded();
    After(SalutRedEffectDuration(), [this, v] {
      --activeSpecialAnimations_;
      v->Free();
    });
  });
  timeline.Play();
}

// The tail is drawn one order below its rocket, for example 9 under 10. A rocket without a sorting
// order counts as 0, so its tail gets -1.
void DrawnGridView::PlayRocketTail(framework::ISpriteView& rocket, engine::Transform* tailEffectContainer) {
  if (!fireworkRocketTailEffectViewPool || !tailEffectContainer) return;
  ParticleView* tail = fireworkRocketTailEffectViewPool->Pop();
  tail->SetSortingLayerID(BoardPeakLayerID);
  auto* sorting = dynamic_cast<framework::ISortingOrder*>(&rocket);
  tail->SetSortingOrder((sorting ? sorting->SortingOrder() : 0) - 1);
  PlayEffectInContainer(tailEffectContainer, *tail, false);
}

void DrawnGridView::EndRocketFlight(framework::ISpriteView& rocket) {
  rocket.SetColorAlpha(0);
  if (SalutYellowEffectViewPool) PlayEffectInSpecialEffectsContainer(*SalutYellowEffectViewPool->Pop(), rocket.Position(), 0);
}

// The tail starts as soon as the flight is created, while the motion waits for Play, so the two
// calls belong close together.
engine::Tween DrawnGridView::CreateFireworkFlyingAnimation(framework::ISpriteView& rocket,
                                                           engine::Transform* tailEffectContainer, float distance) {
  PlayRocketTail(rocket, tailEffectContainer);
  engine::Transform& t = *rocket.Transform();
  const float flight = AnimationMng().FireworkRocketFlyingDefaultDuration();
  const engine::Vector3 up = t.TransformDirection({0, 1, 0});
  const float m = up.Magnitude();
  // Dividing by m makes distance count in world units whatever the length of the turned vector; a
  // zero vector falls back to straight up.
  const engine::Vector3 end =
      KeepInsideFrame(t.Position(), t.Position() + (m > 0 ? up * (distance / m) : engine::Vector3{0, distance, 0}));
  engine::Sequence s = engine::Tweens::NewSequence();
  s.Insert(0, engine::Tweens::Move(t, end, flight).SetEase(engine::Ease::InQuart));
  s.Insert(0, engine::Tweens::Scale(t, t.LocalScale() * 3.0f, flight).SetEase(engine::Ease::InQuart));
  framework::ISpriteView* view = &rocket;
  s.OnComplete([this, view] { EndRocketFlight(*view); });
  s.SetTarget(rocket.SceneObject());
  s.Pause();
  return s;
}

engine::Tween DrawnGridView::CreateFireworkFlyingToCellAnimation(framework::ISpriteView& rocketSpriteView,
                                                                 engine::Transform* tailEffectContainer,
                                                                 engine::Vector3 targetPosition) {
  PlayRocketTail(rocketSpriteView, tailEffectContainer);
  engine::Transform& t = *rocketSpriteView.Transform();
  const float flight = AnimationMng().PropellerFireworkRocketFlyingToCellDuration();
  const engine::Vector3 start = t.Position();
  const engine::Vector3 mid = (start + targetPosition) * 0.5f;
  const engine::Vector3 scale = t.LocalScale();
  // The arc rises a board's height, or as high as keeps its top (halfway
  // between the middle and the control point) inside the frame.
  const float top = RocketFrame().YMax();
  // With mid.y 2, a board height of 8 and top 5 the candidates are 10 and 2 * 5 - 2 = 8; 8 wins
  // and the halfway height is (2 + 8) / 2 = 5. If the middle is already above top, max returns
  // mid.y and no rise is added.
  const float control = std::min(mid.y + layout_.cellsRect.height, std::max(mid.y, 2 * top - mid.y));
  engine::Sequence s = engine::Tweens::NewSequence();
  s.Insert(0, engine::Tweens::MovePath(t, {mid.x, control, mid.z}, targetPosition, flight)
                  .SetEase(engine::Ease::InCubic));
  s.Insert(0, engine::Tweens::ScalePath(t, scale * 2.0f, scale * 1.5f, flight).SetEase(engine::Ease::InCubic));
  auto* rocket = dynamic_cast<FireworkRocketView*>(&rocketSpriteView);
  framework::ISpriteView* view = &rocketSpriteView;
  // Turning along the path is on only between the flight's start and its completion. A view that
  // is not a FireworkRocketView flies without it.
  s.OnStart([rocket] {
    if (rocket) rocket->IsRotateTowardsMovement = true;
  });
  s.OnComplete([this, view, rocket] {
    if (rocket) rocket->IsRotateTowardsMovement = false;
    EndRocketFlight(*view);
  });
  s.SetTarget(rocketSpriteView.SceneObject());
  s.Pause();
  return s;
}

// Sorting on random keys shuffles the launches: keys 0.7, 0.2 and 0.5 send the second rocket at 0,
// the third one interval later and the first after two. Null entries are dropped beforehand, so
// they leave no gap.
engine::Tween DrawnGridView::GetFireworkRocketsAnimation(const std::vector<FireworkRocketView*>& rockets,
                                                         float flyingDistanceMultiplier) {
  auto& a = AnimationMng();
  std::vector<std::pair<float, FireworkRocketView*>> keyed;
  for (FireworkRocketView* rocket : rockets)
    if (rocket) keyed.emplace_back(engine::Random::Cosmetic().Value(), rocket);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  engine::Sequence timeline = engine::Tweens::NewSequence();
  float start = 0;
  for (const auto& [key, rocket] : keyed) {
    timeline.Insert(start, LaunchRocket(*rocket, flyingDistanceMultiplier));
    start += a.FireworkRocketLaunchInterval();
  }
  // The timeline dies with the board, the flights with their rockets.
  timeline.SetTarget(SceneObject());
  // The caller has to play the result; neither the activeSpecialAnimations_ count nor the release
  // of a view is handled here.
  timeline.Pause();
  return timeline;
}

}  // namespace board_view
