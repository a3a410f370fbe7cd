/*
 * Runs one goal's counter in the HUD and the shared flight that carries a set of goals to their
 * panel. Init must come before ShowRemain for the floating change texts to appear, since it makes
 * the pool they are drawn from. The view's own tween container holds those texts' tweens, while
 * the flight uses the container, trail pool and callbacks its caller passes in.
 */
#include "level/hud/RequiredResourceView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "framework/animation/AnimationManager.h"

namespace {
using framework::AnimationManager;
}  // namespace

void RequiredResourceView::Init() {
  // The factory captures this view, so the pool has to stay with it and not outlive it.
  deltaTextViewPool_ = std::make_unique<framework::DynamicObjectPool<RequiredResourceDeltaText>>(
      PoolCapacity, 1, [this] { return MakeDeltaText(); });
  tweenContainer_.Dispose();
}

RequiredResourceDeltaText* RequiredResourceView::MakeDeltaText() {
  engine::Transform* parent = deltaContainer ? deltaContainer.Get() : &GetTransform();
  auto* text = engine::Templates::Instantiate<RequiredResourceDeltaText>(deltaTextTemplate, parent);
  if (!text) throw std::runtime_error("the goal counter's delta text template '" + deltaTextTemplate + "' is missing");
  text->Init();
  return text;
}

// A counter checked before its first frame keeps its mark: the checker's
// start would hide it and take the checked tint as the plain colour.
void RequiredResourceView::Start() {
  const bool checked = checkMarkImageView && IsChecked();
  if (checked) {
    checkMarkImageView->SetActive(false);
    SetColor(initialColor);
  }
  ImageCheckerView::Start();
  // Checked again only now, after the base start has seen the plain colour.
  if (checked) SetChecked(true, false);
}

// Updates the number, the mark and the change text. With remain 5 and delta 2 the counter reads 5,
// the mark is off and -2 floats up; the sign of delta makes no difference to that text. A delta of
// 0 refreshes number and mark without bounce or floating text.
void RequiredResourceView::ShowRemain(int32_t remain, int32_t delta) {
  auto& animation = AnimationManager::Instance();
  if (delta != 0 && resourceBounceClip && animator)
    PlayAnimationBySpeedModInCoroutine(resourceBounceClip, animation.AnimationSpeedMod());
  remain = std::min(remain, MaxRequired);
  // At 0 the text keeps its last number, and the check mark set below shows that the goal is done.
  if (remain != 0 && counterTextView) counterTextView->SetText(std::to_string(remain));
  SetChecked(remain == 0, false);
  if (delta == 0 || !deltaTextViewPool_) return;
  RequiredResourceDeltaText* text = deltaTextViewPool_->Pop();
  // The callback holds a Ref, so a text destroyed before its tween ends is skipped rather than
  // freed.
  engine::Ref<RequiredResourceDeltaText> ref = text;
  AnimationManager::MoveChangeCountView(
      &tweenContainer_, text, -static_cast<int64_t>(std::abs(delta)),
      [ref] {
        if (ref) ref->Free();
      },
      AnimationManager::ChangeViewMoveDirection::Up);
}

void RequiredResourceView::Dispose() { tweenContainer_.Dispose(); }

void RequiredResourceView::OnDestroy() {
  tweenContainer_.Dispose();
  ImageCheckerView::OnDestroy();
}

// Flies each view to the panel child of the same index and returns the length the animation
// manager reports. The views must not be null. The container and the trail pool are captured as
// plain pointers, so both must outlive the flight.
float RequiredResourceView::MoveViewsAlongArc(engine::Canvas* liftCanvas, engine::Transform* destinationPanel,
                                              framework::ITweenContainer* tweenContainer,
                                              const std::vector<RequiredResourceView*>& views, TrailPool* trailPool,
                                              std::function<void(RequiredResourceView*)> onArrived,
                                              std::function<void()> onComplete) {
  const std::string tag = MoveViewsAlongArcTweenContainerTag;
  // Ends any earlier flight kept under this tag in the same container before a new one starts.
  if (tweenContainer) tweenContainer->Dispose(tag);
  const int liftLayer = liftCanvas ? liftCanvas->SortingLayerID() : 0;
  const int liftOrder = liftCanvas ? liftCanvas->SortingOrder() : 0;

  // Shared, because the callbacks still read the positions after this function has returned.
  auto destinations = std::make_shared<std::vector<engine::Vector3>>();
  for (std::size_t i = 0; i < views.size(); ++i) {
    RequiredResourceView* view = views[i];
    if (engine::Canvas* own = view->Canvas()) {
      own->SetOverrideSorting(true);
      own->SetSortingLayerID(liftLayer);
      // Goals are drawn above their trails, and both above the lift canvas: with a canvas order of
      // 10, trails get 11 and goals 12.
      own->SetSortingOrder(liftOrder + 2);
    }
    // With three views and a panel of two children, the third view goes to the panel itself and an
    // error is logged. With no panel, a view's target is its own position. Either way one
    // destination is stored per view, which keeps the indexes matched.
    engine::Transform* slot = destinationPanel;
    if (destinationPanel && static_cast<int>(i) < destinationPanel->ChildCount()) {
      slot = destinationPanel->GetChild(static_cast<int>(i));
    } else {
      engine::Log::Get("level")->error("The goal panel '{}' has no slot {} for a flying goal",
                                   destinationPanel ? destinationPanel->GetGameObject().Name() : "none", i);
    }
    if (slot) view->SetParent(slot, true);
    destinations->push_back(slot ? slot->Position() : view->Position());
  }

  auto begin = [tweenContainer, trailPool, tag, liftLayer, liftOrder](RequiredResourceView* view) {
    auto scale = engine::Tweens::Scale(*view->Transform(), 1.0f, ArcSingleDuration).SetUnscaled(true);
    if (tweenContainer) {
      scale.OnComplete([tweenContainer, scale, tag] { tweenContainer->RemoveTween(scale, tag); });
      tweenContainer->AddTween(scale, tag);
    }
    scale.Play();
    if (!view->TrailView && trailPool) {
      framework::PooledTrailRendererView* trail = trailPool->Pop();
      trail->SetParent(view->Transform(), false);
      trail->ZeroLocalPosition(true);
      // Cleared after the move to the goal, so that a reused trail draws no streak from its former
      // place.
      if (trail->TrailRenderer()) trail->TrailRenderer()->Clear();
      trail->SetSortingLayerID(liftLayer);
      trail->SetSortingOrder(liftOrder + 1);
      view->TrailView = trail;
    }
  };
  auto arrive = [onArrived](RequiredResourceView* view) {
    // The lift and the trail are undone before onArrived runs, so the caller gets a view that
    // sorts normally again.
    if (engine::Canvas* own = view->Canvas()) own->SetOverrideSorting(false);
    if (framework::PooledTrailRendererView* trail = view->TrailView.Get()) trail->Free();
    view->TrailView = nullptr;
    if (onArrived) onArrived(view);
  };
  // Refs rather than pointers, so a goal destroyed in flight is passed over at the end.
  std::vector<engine::Ref<RequiredResourceView>> refs(views.begin(), views.end());
  auto all = [tweenContainer, tag, refs, destinations, onComplete] {
    // Disposed first, so that no scale tween left under the tag can overwrite the final scale set
    // below.
    if (tweenContainer) tweenContainer->Dispose(tag);
    // The scale tweens end with the arcs; the last step may be cut off.
    for (std::size_t i = 0; i < refs.size(); ++i) {
      if (!refs[i]) continue;
      refs[i]->SetPosition((*destinations)[i]);
      refs[i]->SetLocalScale(1.0f);
    }
    if (onComplete) onComplete();
  };
  return AnimationManager::MoveViewsAlongArc<RequiredResourceView>(
      tweenContainer, views, [destinations](int i) { return (*destinations)[static_cast<std::size_t>(i)]; },
      ArcSingleDuration, 0, ArcOverlapCoefficient, ArcMinDelay, ArcAngle, engine::Ease::InOutExpo, true, begin,
      arrive, all, tag);
}
