// The pairings on the drawn board: each combined piece plays on its own
// picture with the parts of the two specials, built from the single
// specials' tweens. A cell that shows some other picture bursts and answers
// the shared pairing timings, so the board waits exactly as headless.

#include <algorithm>
#include <memory>

#include "board/ICellCtrl.h"
#include "board_view/ActivationTweens.h"
#include "board_view/DrawnGridView.h"
#include "board_view/PairingTimings.h"
#include "board_view/ShapeView.h"
#include "engine/Log.h"
#include "framework/animation/AnimationManager.h"

namespace board_view {

namespace {

// Sound actions are optional, and calling an empty std::function would throw.
void Play(const GridView::SoundAction& action) {
  if (action) action();
}

// Any positive wait ends on the next frame.
constexpr float kNextFrame = 1e-4f;

// Gives null both for an empty cell and for a picture of another type, so one test in the caller
// covers both fallbacks.
template <typename T>
T* ShownAs(IDrawnCellView& cellView) {
  return dynamic_cast<T*>(cellView.ShapeSpriteView());
}

}  // namespace

void DrawnGridView::BurstPairing(ICellCtrl& cellCtrl) {
  IDrawnCellView& cellView = CellView(cellCtrl);
  if (specialShapeBlowUpEffectViewPool)
    PlayAdditionalEffectSimultaneous(cellView, *specialShapeBlowUpEffectViewPool->Pop());
  if (cellView.ShapeSpriteView()) DetachShape(cellCtrl, false, true);
}

// Does nothing without a pool. The scale multiplies the one the effect already has, so the
// pairings can ask for bursts of different size, 1.15 or 1.4.
void DrawnGridView::PlayFireworkFinish(engine::Vector3 position, float scale) {
  if (!fireworkFinishBlowUpEffectViewPool) return;
  ParticleView* effect = fireworkFinishBlowUpEffectViewPool->Pop();
  effect->SetLocalScale(effect->LocalScale() * scale);
  PlayEffectInSpecialEffectsContainer(*effect, position, 0);
}

// Returns a picture to its pool once its parts have finished, but no sooner than the earliest
// time. While it waits, the picture counts as one active special animation.
void DrawnGridView::FreeWhenDone(framework::IPooledView& view, float earliest, std::function<bool()> ready) {
  // Looks again every frame until the parts are done or the picture is gone.
  struct Poll {
    DrawnGridView* board;
    framework::IPooledView* view;
    engine::Ref<engine::GameObject> alive;
    std::function<bool()> ready;
    // The picture's life is tested before ready is called, because ready may look at parts that
    // went with it. The counter drops once on either way out, finished or destroyed, which matches
    // the single increment below; the repeated looks do not touch it.
    void operator()() const {
      if (alive && !ready()) {
        // Each look schedules a copy of this object, so what ready watches must live outside it,
        // behind a pointer or a shared flag.
        board->After(kNextFrame, *this);
        return;
      }
      --board->activeSpecialAnimations_;
      if (alive) view->Free();
    }
  };
  ++activeSpecialAnimations_;
  // An earliest time of 0 becomes 0.0001, so the first look happens on a later frame and not
  // during this call.
  After(std::max(earliest, kNextFrame), Poll{this, &view, view.SceneObject(), std::move(ready)});
}

// ---- scotch with scotch

void DrawnGridView::BlowUpScotchHScotchV(ICellCtrl& scotchCellCtrl, ICellCtrl& rollHTargetCell,
                                         ICellCtrl& tailHTargetCell, ICellCtrl& rollVTargetCell,
                                         ICellCtrl& tailVTargetCell, float& delay, float& duration) {
  // Starts both tapes and, after the duration, empties the cell. A missing or incomplete combined
  // picture gives 0.5 for both delay and duration and leaves the picture standing until then.
  IDrawnCellView* cellView = &CellView(scotchCellCtrl);
  SortingSpriteView* shown = cellView->ShapeSpriteView();
  auto* view = dynamic_cast<ScotchHScotchVView*>(shown);
  const bool fallback = !view || !view->scotchH || !view->scotchV;
  if (fallback) {
    engine::Log::Get("board_view")->error("BlowUpScotchHScotchV NPE: {}", scotchCellCtrl.ToString());
    delay = duration = 0.5f;
  } else {
    duration = PlayScotchHScotchVActivationAnimation(scotchCellCtrl, rollHTargetCell, tailHTargetCell,
                                                     rollVTargetCell, tailVTargetCell);
    delay = AnimationMng().ScotchGatheringDelay();
  }
  // The tapes free their parts; a picture of the wrong kind has nobody to free it.
  After(duration, [cellView, shown, fallback] {
    // The cell may have been given another picture meanwhile. Without this comparison the newcomer
    // would be taken out of the cell.
    if (!shown || cellView->ShapeSpriteView() != shown) return;
    cellView->DetachShapeView();
    if (fallback) shown->Free();
  });
}

float DrawnGridView::PlayScotchHScotchVActivationAnimation(ICellCtrl& scotchHscotchVCellCtrl,
                                                           ICellCtrl& rollHTargetCell, ICellCtrl& tailHTargetCell,
                                                           ICellCtrl& rollVTargetCell, ICellCtrl& tailVTargetCell) {
  // Tests the picture again although BlowUpScotchHScotchV has done so, so a direct call gets the
  // shared duration instead of a null access.
  auto* view = ShownAs<ScotchHScotchVView>(CellView(scotchHscotchVCellCtrl));
  if (!view || !view->scotchH || !view->scotchV) return pairing_timings::ScotchCross(AnimationMng()).duration;
  engine::Tween h = GetScotchActivationAnimation(*view->scotchH, true, rollHTargetCell, tailHTargetCell, true);
  engine::Tween v = GetScotchActivationAnimation(*view->scotchV, true, rollVTargetCell, tailVTargetCell, true);
  h.Play();
  v.Play();
  // The length of the horizontal tape stands for both, as they start together. If it lasts 1.2 and
  // the after-activation delay is 0.3, the board gets 1.5.
  const float duration = h.Duration() + AnimationMng().ScotchAfterActivationDelay();
  // The pairing's own picture goes once both tapes have gone.
  ScotchView* scotchH = view->scotchH;
  ScotchView* scotchV = view->scotchV;
  // The tapes are watched through their own pointers, taken beforehand. The duration is just the
  // earliest moment: if a tape is not free by then, the picture waits for it.
  FreeWhenDone(*view, duration, [scotchH, scotchV] { return scotchH->IsFree() && scotchV->IsFree(); });
  return duration;
}

// ---- scotch with rails

std::vector<float> DrawnGridView::BlowUpScotchRails(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                    ICellCtrl& firstScotchTargetCell,
                                                    ICellCtrl& secondScotchTargetCell) {
  // Falls back to the burst and the shared times if the combined picture or one of its tapes is
  // missing.
  auto* view = ShownAs<ScotchRailsView>(CellView(cellCtrl));
  if (!view || !view->scotch1 || !view->scotch2) {
    BurstPairing(cellCtrl);
    return pairing_timings::ScotchRails(AnimationMng());
  }
  auto times = PlayScotchRailsAnimation(cellCtrl, railsEffectData, firstScotchTargetCell, secondScotchTargetCell);
  // The detach comes after the animation has started, because PlayScotchRailsAnimation finds the
  // picture through the cell. It does not free the picture, which is still playing and from here
  // on belongs to its animation.
  DetachShape(cellCtrl, false, false);
  return times;
}

std::vector<float> DrawnGridView::PlayScotchRailsAnimation(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                           ICellCtrl& firstScotchTargetCell,
                                                           ICellCtrl& secondScotchTargetCell) {
  auto* view = ShownAs<ScotchRailsView>(CellView(cellCtrl));
  if (!view || !view->scotch1 || !view->scotch2) return pairing_timings::ScotchRails(AnimationMng());
  view->SetSortingLayerID(BoardPeakLayerID);
  // Each tape stretches from the piece's cell to its own target.
  engine::Tween first = GetScotchActivationAnimation(*view->scotch1, true, cellCtrl, firstScotchTargetCell, false);
  // The second tape runs alongside the first. Nothing waits for it: the first tape alone starts
  // the rails and sets the returned time.
  engine::Tween second = GetScotchActivationAnimation(*view->scotch2, true, cellCtrl, secondScotchTargetCell, false);
  // The first tape's end sets the rails off on the whole picture, which frees it.
  auto data = std::make_shared<RailsEffectData>(railsEffectData);
  const ClipPtr clip = railsHActivationClip;
  framework::IPooledSortingOrderSpriteView* whole = view;
  // The data is a shared copy because this runs long after the caller's reference may have ended.
  // The three times are thrown away, as the board already got its answer when the tapes started.
  first.OnComplete([this, whole, data, clip] {
    --activeSpecialAnimations_;
    float railsDelay = 0, railsDuration = 0, maxDuration = 0;
    PlayRailsAnimation(*whole, true, *data, railsDelay, railsDuration, maxDuration, 0, clip, true);
  });
  first.Play();
  second.Play();
  // The second value is when the rails clip ends, counted from now: a first tape of 1.2 and a clip
  // of 0.5 give 1.7. A missing clip adds nothing.
  return {AnimationMng().ScotchGatheringDelay(), first.Duration() + (clip ? clip->length : 0.0f)};
}

// ---- scotch with firework

std::vector<float> DrawnGridView::BlowUpScotchFirework(ICellCtrl& cellCtrl, ICellCtrl& rollTargetCell,
                                                       ICellCtrl& tailTargetCell, SoundAction rocketSoundAction,
                                                       SoundAction bombSoundAction) {
  // Without the expected picture both sounds are played at once, since there is no flight or bomb
  // to tie them to, and the board gets the shared times.
  auto* view = ShownAs<ScotchFireworkView>(CellView(cellCtrl));
  if (!view || !view->Scotch) {
    BurstPairing(cellCtrl);
    Play(rocketSoundAction);
    Play(bombSoundAction);
    return pairing_timings::ScotchFirework(AnimationMng(), 0);
  }
  auto times = PlayScotchFireworkActivationAnimation(*view, rollTargetCell, tailTargetCell,
                                                     std::move(rocketSoundAction), std::move(bombSoundAction));
  // The picture leaves the cell without being freed; FreeWhenDone, started by the call above,
  // gives it back later.
  DetachShape(cellCtrl, false, false);
  return times;
}

// Three overlapping stages: the rockets take off one after another, the bomb and the tape follow
// shortly before the last of them is done, and the picture is freed when both tape and salutes are
// over. The times returned are the tape's start, the rockets' mark m and the tape's end.
std::vector<float> DrawnGridView::PlayScotchFireworkActivationAnimation(ScotchFireworkView& scotchFireworkView,
                                                                        ICellCtrl& rollTargetCell,
                                                                        ICellCtrl& tailTargetCell,
                                                                        SoundAction rocketSoundAction,
                                                                        SoundAction bombSoundAction) {
  auto& a = AnimationMng();
  ScotchFireworkView* view = &scotchFireworkView;
  view->SetSortingLayerID(BoardPeakLayerID);
  engine::Sequence rockets = engine::Tweens::NewSequence();
  float start = 0;
  bool first = true;
  for (FireworkRocketView* rocket : view->Rockets) {
    // A missing rocket is skipped without using up a launch slot, so the others close the gap. The
    // first flag makes the sound go with the first rocket that really exists.
    if (!rocket) continue;
    engine::Tween flight = LaunchRocket(*rocket, 3);
    if (first && rocketSoundAction) flight.OnStart(rocketSoundAction);
    first = false;
    rockets.Insert(start, flight);
    start += a.FireworkRocketLaunchInterval();
  }
  rockets.SetTarget(SceneObject());
  // The rockets' salutes play on after the last landing.
  auto saluted = std::make_shared<bool>(false);
  const float salute = SalutRedEffectDuration();
  rockets.OnComplete([this, saluted, salute] { After(salute, [saluted] { *saluted = true; }); });
  rockets.Play();

  // With rockets lasting 1.5 and an interval of 0.1, m is 1.4 and the tape starts at s = 1.2. A
  // tape of 0.8 then gives the times 1.2, 1.4 and 2.0. Both subtractions stop at 0, so the wait
  // before the tape is never negative.
  const float m = std::max(rockets.Duration() - a.FireworkFireworkRocketLaunchInterval(), 0.0f);
  // The tape is built now but played later, inside the delayed step, because its duration is
  // needed at once for the returned times.
  engine::Tween tape = GetScotchActivationAnimation(*view->Scotch, true, rollTargetCell, tailTargetCell, true);
  const float s = std::max(m - 0.2f, 0.0f);
  // This step uses the picture without testing that it is alive. It counts on FreeWhenDone below,
  // which does not free the picture before the tape has had its full time.
  After(s, [this, view, tape, bombSoundAction] {
    Play(bombSoundAction);
    PlayFireworkFinish(view->Position(), 1.15f);
    for (framework::SpriteView* part : {view->RollPart1, view->RollPart2})
      if (part) FadeViewAlpha(*part, 0.0f, 0.1f);
    // The two roll parts of the combined picture fade out while the tape's own roll fades in over
    // the same 0.1, so one takes the place of the other just as the tape starts.
    if (view->Scotch->Roll) FadeViewAlpha(*view->Scotch->Roll, 1.0f, 0.1f);
    tape.Play();
  });
  // The pairing's own picture goes once the tape and the rockets' salutes have gone.
  ScotchView* scotch = view->Scotch;
  FreeWhenDone(*view, s + tape.Duration(), [scotch, saluted] { return *saluted && scotch->IsFree(); });
  return {s, m, s + tape.Duration()};
}

// ---- rails with rails

void DrawnGridView::BlowUpRailsRails(ICellCtrl& railsCellCtrl, const RailsEffectData& effectDataH,
                                     const RailsEffectData& effectDataV, float& delay, float& duration) {
  // Any picture will do here, no special type is asked for. An empty cell gets the shared stage
  // times and no burst.
  SortingSpriteView* view = CellView(railsCellCtrl).ShapeSpriteView();
  if (!view) {
    const auto stages = pairing_timings::RailsCross(AnimationMng());
    delay = stages.delay;
    duration = stages.duration;
    return;
  }
  PlayRailsRailsActivationAnimation(railsCellCtrl, *view, effectDataH, effectDataV, delay, duration);
  // The picture goes on playing outside the cell, so it is detached but not freed.
  DetachShape(railsCellCtrl, false, false);
}

void DrawnGridView::PlayRailsRailsActivationAnimation(ICellCtrl&, framework::IPooledSortingOrderSpriteView& railsView,
                                                      const RailsEffectData& effectDataHor,
                                                      const RailsEffectData& effectDataVer, float& delay,
                                                      float& duration) {
  const ClipPtr clip = LoadAnimationClip("rails_rails_activation");
  // Working copies, so the caller's data stays as it was given.
  RailsEffectData hor = effectDataHor, ver = effectDataVer;
  float maxDuration = 0;
  PlayRailsAnimation(railsView, true, hor, delay, duration, maxDuration, 0, clip, false);
  // Both directions run on the same picture, so just this second call passes true at the end,
  // which hands it the freeing of the picture. Both calls are given the same delay and duration,
  // and the caller sees what this one leaves in them.
  PlayRailsAnimation(railsView, true, ver, delay, duration, maxDuration, 0, clip, true);
}

// ---- rails with firework

void DrawnGridView::BlowUpRailsFirework(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                        SoundAction rocketSoundAction, SoundAction bombSoundAction, float& delay,
                                        float& duration) {
  // On the fallback path the sounds are played immediately and delay and duration come from the
  // shared timings, so the board's wait does not depend on the picture.
  auto* view = ShownAs<RailsFireworkView>(CellView(cellCtrl));
  if (!view) {
    BurstPairing(cellCtrl);
    Play(rocketSoundAction);
    Play(bombSoundAction);
    const auto stages = pairing_timings::RailsFirework(AnimationMng(), 0);
    delay = stages.delay;
    duration = stages.duration;
    return;
  }
  PlayRailsFireworkAnimation(cellCtrl, railsEffectData, std::move(rocketSoundAction), std::move(bombSoundAction),
                             delay, duration);
  DetachShape(cellCtrl, false, false);
}

// The rockets go first, and the rails start together with the bomb one launch interval before the
// rockets' animation ends. The delay tells the board when that is.
void DrawnGridView::PlayRailsFireworkAnimation(ICellCtrl& railsFireworkCellCtrl, const RailsEffectData& railsEffectData,
                                               SoundAction rocketSoundAction, SoundAction bombSoundAction,
                                               float& delay, float& duration) {
  auto& a = AnimationMng();
  auto* view = ShownAs<RailsFireworkView>(CellView(railsFireworkCellCtrl));
  if (!view) {
    const auto stages = pairing_timings::RailsFirework(a, 0);
    delay = stages.delay;
    duration = stages.duration;
    return;
  }
  view->SetSortingLayerID(BoardPeakLayerID);
  engine::Tween rockets = GetFireworkRocketsAnimation(view->rockets, 3);
  // Its first rocket takes off as it starts.
  if (rocketSoundAction) rockets.OnStart(rocketSoundAction);
  rockets.Play();
  const float t = rockets.Duration() - a.FireworkRocketLaunchInterval();
  auto data = std::make_shared<RailsEffectData>(railsEffectData);
  // The picture has left its cell by the time the rails start, so it is kept by pointer and not
  // looked up again. The rails animation frees it at its end.
  framework::IPooledSortingOrderSpriteView* whole = view;
  After(t, [this, whole, data, bombSoundAction] {
    Play(bombSoundAction);
    PlayFireworkFinish(whole->Position(), 1.15f);
    float railsDelay = 0, railsDuration = 0, maxDuration = 0;
    PlayRailsAnimation(*whole, true, *data, railsDelay, railsDuration, maxDuration, 0, nullptr, true);
  });
  delay = t;
  // With rockets of 1.5 and an interval of 0.1, t is 1.4; an expand duration of 0.5 then gives 1.4
  // + 0.45 = 1.85.
  duration = t + 0.9f * a.ScotchActivationExpandDuration();
}

// ---- rails with propeller

std::vector<float> DrawnGridView::BlowUpRailsPropeller(ICellCtrl& cellCtrl, const RailsEffectData& railsEffectData,
                                                       const NeighborCellMap& neighborToCellCtrl,
                                                       ICellCtrl& profitChild) {
  // Both the propeller and the rails part must be there, as they are animated apart from each
  // other. Otherwise the shared times are used, which depend on whether there is a profit cell to
  // fly to.
  auto* view = ShownAs<RailsPropellerView>(CellView(cellCtrl));
  if (!view || !view->propeller || !view->railsCompositeSprite) {
    BurstPairing(cellCtrl);
    return pairing_timings::RailsPropeller(AnimationMng(), !profitChild.IsUndefined());
  }
  auto times = PlayRailsPropellerAnimation(cellCtrl, railsEffectData, neighborToCellCtrl, profitChild);
  DetachShape(cellCtrl, false, false);
  return times;
}

// After a start clip of length c the propeller part flies to the profit cell while the rails part
// runs on its own. The four returned times are the gathering of the neighbours, the start of the
// rails, the arrival at the profit cell and the moment after it.
std::vector<float> DrawnGridView::PlayRailsPropellerAnimation(ICellCtrl& cellCtrl,
                                                              const RailsEffectData& railsEffectData,
                                                              const NeighborCellMap& neighborToCellCtrl,
                                                              ICellCtrl& profitChild) {
  auto& a = AnimationMng();
  auto* view = ShownAs<RailsPropellerView>(CellView(cellCtrl));
  if (!view || !view->propeller || !view->railsCompositeSprite)
    return pairing_timings::RailsPropeller(a, !profitChild.IsUndefined());
  view->SetSortingLayerID(BoardPeakLayerID);
  const float full =
      propellerFullEffectViewPool ? PlayEffectInContainer(view->Transform(), *propellerFullEffectViewPool->Pop(), false)
                                  : 0.0f;
  const float gathering = PlayPropellerGatheringEffect(view->Position(), neighborToCellCtrl);
  const ClipPtr start = LoadAnimationClip(cellCtrl.ShapeType() == ShapeType::RailsHPropeller
                                              ? "railsh_propeller_start"
                                              : "railsv_propeller_start");
  // The clip is squeezed by the explosion speed: a clip of 1.0 at speed 2 takes 0.5. That time
  // also delays the flight and the rails, so neither begins before the clip is over. A missing
  // clip makes c zero and the rest starts earlier.
  const float c = start ? start->length / a.ExplosionAnimSpeedMod() : 0.0f;
  if (start) view->PlayAnimationByDurationInCoroutine(start, c);
  float flyDuration = 0, flyMax = 0;
  PlayPropelerPropellerFlyToProfitCellAnimation(*view->propeller, profitChild, LoadAnimationClip("rails_propeller_fly"),
                                                c, flyDuration, flyMax, {}, {});
  RailsEffectData data = railsEffectData;
  float railsDelay = 0, railsDuration = 0, railsMax = 0;
  // The rails get just their part of the picture and false at the end, because the whole picture
  // is still needed by the propeller and is freed below.
  PlayRailsAnimation(*view->railsCompositeSprite, true, data, railsDelay, railsDuration, railsMax,
                     c + a.RailsPropellerRailsDelay(), nullptr, false);
  // Played inside the propeller's transform, so the tornado is carried along on the flight.
  const float tornado = propellerTornadoEffectViewPool
                            ? PlayEffectInContainer(view->propeller->Transform(),
                                                    *propellerTornadoEffectViewPool->Pop(), false)
                            : 0.0f;
  ++activeSpecialAnimations_;
  framework::IPooledSortingOrderSpriteView* whole = view;
  // The picture is freed after the longest of the five, not after the returned times. Two of the
  // effects play inside it and would lose their parent if it went earlier. The counter keeps the
  // board aware of the animation until then.
  After(std::max({full, gathering, flyMax, railsMax, tornado}), [this, whole] {
    --activeSpecialAnimations_;
    whole->Free();
  });
  // With c = 0.5, a flight of 1.0 and a gather delay of 0.2 the propeller has gathered at 1.7. A
  // rails delay of 0.1 and an after-gather delay of 0.3 make the last three times 0.6, 1.7 and
  // 2.0.
  const float gathered = c + flyDuration + a.RailsPropellerProfitCellGatherDelay();
  return {a.PropellerGatheringDelay(), c + a.RailsPropellerRailsDelay(), gathered,
          gathered + a.RailsPropellerAfterProfitCellGatherDelay()};
}

// ---- propeller with propeller

void DrawnGridView::BlowUpPropellerPropeller(ICellCtrl& cellCtrl, const NeighborCellMap& neighborToCellCtrl,
                                             ICellCtrl& profitChild, const NeighborCellMap& profitNeighborToCellCtrl,
                                             float& delay, float& duration) {
  // The gathering delay is the same with or without a picture, so it is set before the test. An
  // empty cell then takes just the duration from the shared timings.
  delay = AnimationMng().PropellerGatheringDelay();
  if (!CellView(cellCtrl).ShapeSpriteView()) {
    duration = pairing_timings::PropellerPropeller(AnimationMng(), !profitChild.IsUndefined()).duration;
    return;
  }
  duration = PlayPropellerPropellerActivationAnimation(cellCtrl, neighborToCellCtrl, profitChild,
                                                       profitNeighborToCellCtrl);
  // Comes after the animation has read the picture from the cell. The picture is freed by the
  // delayed step at the end of that animation.
  DetachShape(cellCtrl, false, false);
}

float DrawnGridView::PlayPropellerPropellerActivationAnimation(ICellCtrl& cellCtrl,
                                                               const NeighborCellMap& neighborToCellCtrl,
                                                               ICellCtrl& profitChild, const NeighborCellMap&) {
  auto& a = AnimationMng();
  SortingSpriteView* view = CellView(cellCtrl).ShapeSpriteView();
  if (!view) return pairing_timings::PropellerPropeller(a, !profitChild.IsUndefined()).duration;
  view->SetSortingLayerID(BoardPeakLayerID);
  ParticleView* weddingStart = GetPropellerPropellerWeddingStartEffect();
  const float wedding = weddingStart ? PlayEffectInContainer(view->Transform(), *weddingStart, false) : 0.0f;
  const float gathering = PlayPropellerGatheringEffect(view->Position(), neighborToCellCtrl);
  const ClipPtr start = LoadAnimationClip("propeller_propeller_start");
  const float c = start ? start->length / a.ExplosionAnimSpeedMod() : 0.0f;
  if (start) view->PlayAnimationByDurationInCoroutine(start, c);
  float flyDuration = 0, flyMax = 0;
  PlayPropelerPropellerFlyToProfitCellAnimation(*view, profitChild, LoadAnimationClip("propeller_propeller_fly"), c,
                                                flyDuration, flyMax, {}, {});
  // This is the time the board waits: start clip, flight and the second gathering. The picture
  // itself may stay longer, until its last effect is over.
  const float total = c + flyDuration + a.PropPropSecondGatheringDelay();
  // The tornado whirls for the whole flight: its emission ends with the pairing.
  float tornado = 0;
  auto* composite = dynamic_cast<framework::ICompositeSpriteView*>(view);
  // The tornado sits on the first part if the picture is made of several, otherwise on the picture
  // as a whole.
  framework::SpriteView* firstPart =
      composite && !composite->GetSpriteViews().empty() ? composite->GetSpriteViews().front() : nullptr;
  if (propellerTornadoEffectViewPool) {
    ParticleView* effect = propellerTornadoEffectViewPool->Pop();
    auto* particles = dynamic_cast<framework::ParticleSystemView*>(effect);
    engine::ParticleSystem* system = particles ? particles->ParticleSystem() : nullptr;
    const float designed = system ? system->duration : 0.0f;
    // Emission stops one particle lifetime early, so the last particles vanish as the pairing
    // ends: a total of 2.0 and a lifetime of 0.5 leave 1.5. A lifetime longer than the total gives
    // 0, not a negative length.
    if (system) system->duration = std::max(0.0f, total - system->startLifetime);
    tornado = PlayEffectInContainer(firstPart ? firstPart->Transform() : view->Transform(), *effect, false);
    // A pooled effect goes back with the length it was designed with.
    if (system) AfterOn(tornado, effect, [system, designed] { system->duration = designed; });
  }
  ++activeSpecialAnimations_;
  // Waits for the longest effect before freeing, since the wedding effect and the tornado are
  // played inside this picture.
  After(std::max({wedding, gathering, flyMax, tornado}), [this, view] {
    --activeSpecialAnimations_;
    view->Free();
  });
  return total;
}

// Adds an ending to the plain propeller flight: on arrival the wedding effect plays, a little
// later the explosion, and the propeller fades out. The times come back at once, before any of it
// has happened.
void DrawnGridView::PlayPropelerPropellerFlyToProfitCellAnimation(framework::ISpriteView& propellerView,
                                                                  ICellCtrl& profitChild,
                                                                  const ClipPtr& propellerTwistingClip,
                                                                  float flyAnimationDelay, float& flyDuration,
                                                                  float& maxDuration,
                                                                  std::function<void()> onCompleteCallback,
                                                                  std::function<void()> onFailedCallback) {
  ParticleView* weddingEnd = nullptr;
  ParticleView* explosion = nullptr;
  float w = 0, e = 0, explosionDelay = 0;
  constexpr float fade = 0.4f;
  // Without a profit cell no ending effects are taken from their pools, w and e stay 0, and
  // maxDuration is that of the flight alone.
  if (!profitChild.IsUndefined()) {
    weddingEnd = GetPropellerPropellerWeddingEndEffect();
    if (weddingEnd) {
      // The effect is popped ahead of time because its length is needed for maxDuration. It stays
      // hidden until the landing shows it.
      weddingEnd->Hide();
      w = weddingEnd->Duration();
    }
    explosionDelay = w / 2.8f;
    if (propellerExplosionEffectViewPool) {
      explosion = propellerExplosionEffectViewPool->Pop();
      explosion->Hide();
    }
    // With w = 1.4 the explosion starts at 0.5; if it lasts 0.8, e is 1.3. A short or missing
    // explosion still counts as 0.4, the time of the fade that begins with it.
    e = explosionDelay + std::max(explosion ? explosion->Duration() : 0.0f, fade);
  }
  framework::ISpriteView* view = &propellerView;
  float innerMax = 0;
  PlayPropelerFlyToProfitCellAnimation(
      propellerView, profitChild, propellerTwistingClip, flyAnimationDelay, flyDuration, innerMax,
      [this, view, weddingEnd, explosion, explosionDelay, onCompleteCallback] {
        // The position is read on arrival, and both effects play at that point even if the picture
        // moves or fades afterwards.
        const engine::Vector3 at = view->Position();
        if (weddingEnd) {
          weddingEnd->Show();
          PlayEffectInSpecialEffectsContainer(*weddingEnd, at, 0);
        }
        After(explosionDelay, [this, view, explosion, at, onCompleteCallback] {
          if (explosion) {
            explosion->Show();
            PlayEffectInSpecialEffectsContainer(*explosion, at, 0);
          }
          engine::Tween out = FadeViewAlpha(*view, 0.0f, fade);
          // The caller's callback hangs on the end of the fade, not on the arrival.
          if (onCompleteCallback) out.OnComplete(onCompleteCallback);
        });
      },
      std::move(onFailedCallback));
  // The ending follows the flight, so the longer of its two parts is added: with the numbers 1.4
  // and 1.3, 1.4 goes on top.
  maxDuration = innerMax + std::max(w, e);
}

// ---- propeller with firework

void DrawnGridView::BlowUpPropellerFirework(ICellCtrl& cellCtrl, ICellCtrl& profitChild,
                                            SoundAction rocketSoundAction, SoundAction bombSoundAction, float& delay,
                                            float& duration) {
  // Needs all three rockets in the picture. Otherwise it reports 0.5 for delay and duration, and
  // the sound actions are not played.
  IDrawnCellView* cellView = &CellView(cellCtrl);
  SortingSpriteView* shown = cellView->ShapeSpriteView();
  auto* view = dynamic_cast<PropellerFireworkView*>(shown);
  const bool fallback = !view || !view->Firework1 || !view->Firework2 || !view->Firework3;
  if (fallback) {
    engine::Log::Get("board_view")->error("BlowUpPropellerFirework NPE: {}", cellCtrl.ToString());
    delay = duration = 0.5f;
  } else {
    duration = PlayPropellerFireworkActivationAnimation(*view, profitChild, std::move(rocketSoundAction),
                                                        std::move(bombSoundAction));
    delay = AnimationMng().PropellerFireworkGatheringDelay();
  }
  After(duration, [cellView, shown, fallback] {
    // Leaves the cell alone if it shows something else by now. On the normal path the picture is
    // just taken out of the cell, because PlayRocketsThenFree sees to the freeing; the fallback
    // picture is freed here.
    if (!shown || cellView->ShapeSpriteView() != shown) return;
    cellView->DetachShapeView();
    if (fallback) shown->Free();
  });
}

// One rocket flies to the profit cell, if there is one, and the others fly straight. The explosion
// and both sounds run on their own delays, independent of the rockets' timeline.
float DrawnGridView::PlayPropellerFireworkActivationAnimation(PropellerFireworkView& propellerFireworkView,
                                                              ICellCtrl& profitChild, SoundAction rocketSoundAction,
                                                              SoundAction bombSoundAction) {
  auto& a = AnimationMng();
  PropellerFireworkView* view = &propellerFireworkView;
  view->SetSortingLayerID(BoardPeakLayerID);
  PlayClip(*view, LoadAnimationClip("propeller_firework_start"), 1.0f);
  After(a.PropellerFireworkExplosionEffectSoundDelay(), [bombSoundAction] { Play(bombSoundAction); });
  if (ParticleView* explosion = GetPropellerFireworkExplosionEffect())
    PlayEffectInSpecialEffectsContainer(*explosion, view->Position(), a.PropellerFireworkExplosionEffectDelay());

  const bool hasProfitCell = !profitChild.IsUndefined();
  // The zero vector is a filler: without a profit cell both tests below fail and no rocket is
  // aimed at it.
  const engine::Vector3 target = hasProfitCell ? CellView(profitChild).AsView().Position() : engine::Vector3{};
  // Strictly left: a profit cell in the piece's own column takes rocket 2.
  const bool left = hasProfitCell && view->Position().x - target.x > 0;
  auto straight = [this](framework::SpriteView& rocket, engine::Transform* tail, float distance) {
    return CreateFireworkFlyingAnimation(rocket, tail, distance);
  };
  // With the piece at x 2 and the target at x 1, rocket 1 is aimed and rocket 2 flies straight;
  // with the target at x 3 it is the other way round. Without a profit cell both fly straight over
  // a distance of 3, and rocket 3 flies 1 in every case.
  engine::Tween rocket1 = left ? CreateFireworkFlyingToCellAnimation(*view->Firework1, view->TailContainer1, target)
                               : straight(*view->Firework1, view->TailContainer1, 3);
  engine::Tween rocket2 = hasProfitCell && !left
                              ? CreateFireworkFlyingToCellAnimation(*view->Firework2, view->TailContainer2, target)
                              : straight(*view->Firework2, view->TailContainer2, 3);
  engine::Tween rocket3 = straight(*view->Firework3, view->TailContainer3, 1);
  After(a.PropellerFireworkRocketEffectSoundDelay(), [rocketSoundAction] { Play(rocketSoundAction); });

  // The rocket aimed at the profit cell always starts last.
  engine::Sequence timeline = engine::Tweens::NewSequence();
  // The first and third start times are swapped between rockets 1 and 2 according to the side.
  // Without a profit cell rocket 1 takes the first and rocket 2 the third.
  timeline.Insert(a.PropellerFireworkRocketDelay1(), left ? rocket2 : rocket1);
  timeline.Insert(a.PropellerFireworkRocketDelay2(), rocket3);
  timeline.Insert(a.PropellerFireworkRocketDelay3(), left ? rocket1 : rocket2);
  PlayRocketsThenFree(timeline, *view, {});
  return timeline.Duration();
}

// ---- firework with firework

void DrawnGridView::BlowUpFireworkFirework(ICellCtrl& cellCtrl, SoundAction rocketSoundAction,
                                           SoundAction bombSoundAction, float& superDelay, float& superDuration) {
  // The same time serves as delay and duration here: the board goes on when the boxes burst. The
  // fallback does the same with the shared duration and plays both sounds at once.
  IDrawnCellView* cellView = &CellView(cellCtrl);
  auto* view = ShownAs<FireworkFireworkView>(*cellView);
  if (!view) {
    BurstPairing(cellCtrl);
    Play(rocketSoundAction);
    Play(bombSoundAction);
    superDelay = superDuration = pairing_timings::FireworkFirework(AnimationMng()).duration;
    return;
  }
  const float t =
      PlayFireworkFireworkActivationAnimation(*view, std::move(rocketSoundAction), std::move(bombSoundAction));
  // Kept as the type the cell returns, so the later comparison is between like pointers. The
  // picture is just detached then, and freed by its own rocket timeline.
  SortingSpriteView* shown = view;
  After(t, [cellView, shown] {
    if (cellView->ShapeSpriteView() == shown) cellView->DetachShapeView();
  });
  superDelay = superDuration = t;
}

// Plays the start clip, launches the rockets one interval apart towards its end, and near the end
// of the timeline sets off the bomb and fades the boxes. It returns the moment of the bomb.
float DrawnGridView::PlayFireworkFireworkActivationAnimation(FireworkFireworkView& fireworkfireworkView,
                                                             SoundAction rocketSoundAction,
                                                             SoundAction bombSoundAction) {
  auto& a = AnimationMng();
  FireworkFireworkView* view = &fireworkfireworkView;
  view->SetSortingLayerID(BoardPeakLayerID);
  const ClipPtr clip = LoadAnimationClip("firework_firework_start");
  const float c = clip ? clip->length / a.ExplosionAnimSpeedMod() : 0.0f;
  if (clip) view->PlayAnimationByDurationInCoroutine(clip, c);

  const float interval = a.FireworkFireworkRocketLaunchInterval();
  engine::Sequence timeline = engine::Tweens::NewSequence();
  // The first rocket leaves one interval before the clip ends: with c = 1.0 and an interval of 0.1
  // the launches come at 0.9, 1.0 and 1.1. Missing rockets do not use up a slot.
  float start = c - interval;
  bool first = true;
  for (FireworkRocketView* rocket : view->RocketsList()) {
    if (!rocket) continue;
    // Longer flights than a single firework's.
    engine::Tween flight = LaunchRocket(*rocket, 4);
    // The sound belongs to the first rocket that exists and plays once for the whole salvo.
    if (first && rocketSoundAction) flight.OnStart(rocketSoundAction);
    first = false;
    timeline.Insert(start, flight);
    start += interval;
  }
  PlayRocketsThenFree(timeline, *view, [view] { view->SetColorAlpha(0); });

  // One interval before the timeline ends, so the bomb goes off while the last flight is still
  // finishing: a timeline of 2.0 with an interval of 0.1 gives 1.9.
  const float t = timeline.Duration() - interval;
  After(t, [this, view, bombSoundAction] {
    Play(bombSoundAction);
    PlayFireworkFinish(view->Position(), 1.4f);
    for (framework::SpriteView* box : view->BoxSpritesList())
      if (box) FadeViewAlpha(*box, 0.0f, 0.2f);
  });
  return t;
}

}  // namespace board_view
