#pragma once
// A goal counter of the level HUD: the goal's picture, how many are still
// wanted, a done mark, a bounce and a floating "-n" on each change. Goal
// views also fly as a set along arcs into the slots of a panel (from the
// goals dialog into the HUD, and back for the out-of-moves offer).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "framework/pools/ObjectPools.h"
#include "framework/tweens/TweenContainer.h"
#include "framework/views/PooledViews.h"
#include "framework/views/ScreenViews.h"

// The floating change of a goal counter, kept in the counter's pool.
class RequiredResourceDeltaText : public framework::PooledViewOf<framework::OutlineTextView, framework::IPooledView> {};

class RequiredResourceView : public framework::ImageCheckerView {
 public:
  static constexpr int32_t MaxRequired = 99;
  static constexpr int PoolCapacity = 5;
  static constexpr const char* MoveViewsAlongArcTweenContainerTag = "RR_MoveViewsAlongArc";
  // The flight of a set of views.
  static constexpr float ArcSingleDuration = 0.8f;
  static constexpr float ArcOverlapCoefficient = 0.4f;
  static constexpr float ArcMinDelay = 0.01f;
  static constexpr float ArcAngle = 25.0f;

  using TrailPool = framework::DynamicObjectPool<framework::PooledTrailRendererView>;

  // ---- designer-set
  framework::ClipPtr resourceBounceClip;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<framework::TextView> counterTextView;
  framework::ClipPtr flyTextClip;
  // The delta text's object template (a RequiredResourceDeltaText at its root).
  std::string deltaTextTemplate;
  engine::Ref<engine::RectTransform> deltaContainer;

  // ---- runtime
  engine::Ref<framework::PooledTrailRendererView> TrailView;

  void Init();
  void ShowRemain(int32_t remain, int32_t delta);
  void Dispose();
  engine::Canvas* Canvas() const { return canvas.Get(); }
  // The delta texts made so far (tests, pool trimming).
  int DeltaTextCount() const { return deltaTextViewPool_ ? deltaTextViewPool_->Count() : 0; }
  framework::TweenContainer& Tweens() { return tweenContainer_; }

  // Flies `views` along arcs, the i-th into the i-th child of
  // `destinationPanel`, lifted over `liftCanvas` while they fly, each with a
  // trail from `trailPool`. `onArrived` runs for each view as its arc ends
  // (the moment its goal counts), `onComplete` once all have landed, exactly
  // on their slots. Returns the flight's whole duration in real seconds.
  static float MoveViewsAlongArc(engine::Canvas* liftCanvas, engine::Transform* destinationPanel,
                                 framework::ITweenContainer* tweenContainer,
                                 const std::vector<RequiredResourceView*>& views, TrailPool* trailPool,
                                 std::function<void(RequiredResourceView*)> onArrived,
                                 std::function<void()> onComplete);

  void Start() override;
  void OnDestroy() override;

 private:
  RequiredResourceDeltaText* MakeDeltaText();

  std::unique_ptr<framework::DynamicObjectPool<RequiredResourceDeltaText>> deltaTextViewPool_;
  framework::TweenContainer tweenContainer_;
};
