#pragma once
// The pace of the board's animations: the chosen animation speed and the table
// of board-effect timings derived from it (base seconds divided by the speed).
// The drawn board view and the headless one both read their durations here,
// so a level plays the same with and without drawing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"
#include "framework/utilities/Enum.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace framework {

class OutlineTextView;

class ITweenContainer;

class AnimationManager {
 public:
  enum class AnimationSpeed : int32_t { Normal = 1, Fast = 5, BotSuperfast = 100 };

  static constexpr const char* AnimationSpeedKey = "animation_speed";

  // The one instance; created on first use from the stored preference.
  static AnimationManager& Instance();
  // Drops the instance so that the next Instance() reads the preference again (tests).
  static void ResetInstance();

  // Recomputes every timing from its base; stores the speed only when asked.
  void SetAnimationSpeed(AnimationSpeed speed, bool storeSpeed);

  AnimationSpeed AnimSpeed() const { return animSpeed_; }
  float AnimationSpeedMod() const { return animationSpeedMod_; }
  float ExplosionAnimSpeedMod() const { return explosionAnimSpeedMod_; }
  float MoveToEndPointOverlapCoefficient() const { return moveToEndPointOverlapCoefficient_; }
  float BlowUpOverlapCoefficient() const { return blowUpOverlapCoefficient_; }

#define GAME_ANIMATION_TIMINGS(X)                                  \
  X(LevelToolCounterChangeDelay, 0.1f)                             \
  X(GestureMoveDuration, 0.2f)                                     \
  X(GestureMoveForShuffleMaxDuration, 0.5f)                        \
  X(UnitMoveDuration, 0.1f)                                        \
  X(UnitMoveToEndPointDuration, 0.12f)                             \
  X(ShowMonsterBlockDelay, 4 * 0.1f)                               \
  X(PreCollapseDuration, 0.2f)                                     \
  X(MoveToEndPointMinDelay, 0.01f)                                 \
  X(MoveToEndPointFlyBlowUpEffectDelay, 0.1f)                      \
  X(MoveToEndPointFlyBlowUpStartEffectDelay, 14.0f / 60.0f)        \
  X(MoveToEndPointFlyFinishEffectDelay, 2.0f / 60.0f)              \
  X(MoveToEndPointGulFlyStartEffectDelay, 0.1f)                    \
  X(MoveToEndPointCrystalFlyStartEffectDelay, 0.1f)                \
  X(BlowUpMatchDelay, 0.35f)                                       \
  X(BlowUpSuperInMatchChainDelay, 0.5f)                            \
  X(BlowUpMinDelay, 0.01f)                                         \
  X(BlowUpEffectDelay, 1.0f / 6.0f)                                \
  X(DynamiteExplosionAfterStartDelay, 0.25f)                       \
  X(SpecialChildExplosionAfterStartDelay, 0.07f)                   \
  X(OpacityChangeShowBuildingFrameDelay, 0.08f)                    \
  X(OpacityMoveFloorsInBuildingPanel, 1.0f)                        \
  X(UnitConvertUnusedMovesDuration, 0.4f)                          \
  X(DelayBetweenAnimationAndShuffle, 1.0f)                         \
  X(LaserMovingTime, 0.75f)                                        \
  X(MonsterConvertEffectDelay, 0.3f)                               \
  X(MonsterConvertSoundDelay, 23.0f / 60.0f)                       \
  X(FireworkRocketFlyingDefaultDuration, 0.5f)                     \
  X(FireworkRocketLaunchInterval, 0.08f)                           \
  X(FireworkFireworkRocketLaunchInterval, 0.06f)                   \
  X(PropellerGatheringDelay, 0.8f)                                 \
  X(PropPropSecondGatheringDelay, 0.12f)                           \
  X(PropellerFlyingToLastChildDuration, 0.5f)                      \
  X(ScotchActivationExpandDuration, 0.6f)                          \
  X(ScotchActivationReduceDuration, 0.4f)                          \
  X(ScotchAfterActivationDelay, -0.1f)                             \
  X(FreezeWaveDelayCoefficient, 0.08f)                             \
  X(ScotchGatheringDelay, 0.17f)                                   \
  X(RailsGatheringDelay, 1.0f / 60.0f)                             \
  X(WeddingShapesShiftDuration, 0.2f)                              \
  X(WeddingShapesFadeDuration, 0.05f)                              \
  X(WeddingSpawnSuperDelay, 0.16f)                                 \
  X(WeddingAfterSpawnDelay, 0.2f)                                  \
  X(PropellerFireworkExplosionEffectDelay, 0.33f)                  \
  X(PropellerFireworkExplosionEffectSoundDelay, 40.0f / 60.0f)     \
  X(PropellerFireworkRocketDelay1, 0.4f)                           \
  X(PropellerFireworkRocketDelay2, 0.5f)                           \
  X(PropellerFireworkRocketDelay3, 0.6f)                           \
  X(PropellerFireworkRocketEffectSoundDelay, 25.0f / 60.0f)        \
  X(PropellerFireworkRocketFlyingToCellDuration, 1.2f)             \
  X(PropellerFireworkGatheringDelay, 41.0f / 60.0f)                \
  X(RailsPropellerRailsDelay, 0.1f)                                \
  X(RailsPropellerProfitCellGatherDelay, 0.5f)                     \
  X(RailsPropellerAfterProfitCellGatherDelay, 0.4f)

#define GAME_ANIMATION_GETTER(name, base) \
  float name() const { return name##_; }
  GAME_ANIMATION_TIMINGS(GAME_ANIMATION_GETTER)
#undef GAME_ANIMATION_GETTER

  // ---- arc, counter and fade tweens (framework/tweens/)
  enum class ChangeViewMoveDirection : int32_t { Up = 0, Down = 1, DefineByChangeSign = 2 };

  static constexpr int32_t MinCounterTextSymbols = 4;
  static constexpr int32_t CounterShortLimit = 10;
  static constexpr int64_t Thousand = 1000;
  static constexpr char CounterThousandSymbol = 'K';
  static constexpr int64_t Million = 1'000'000;
  static constexpr char CounterMillionSymbol = 'M';
  static constexpr int64_t Billion = 1'000'000'000;
  static constexpr char CounterBillionSymbol = 'B';
  static constexpr const char* CounterReductionStringFormat = "{0:0.#}{1}";
  static constexpr const char* CounterReductionStringShortFormat = "{0:0.}{1}";
  static constexpr char CounterWhiteSpaceSymbol = ' ';
  static const engine::Vector3 UpdateCounterScale;

  float CalcMoveToEndPointDuration(engine::Vector3 from, engine::Vector3 to, float speed) const;
  // The control point of an arc from `start` to `end` bent by `arcAngle` degrees.
  static engine::Vector3 ArcControlPoint(engine::Vector3 start, engine::Vector3 end, float arcAngle);
  // Start delays of views moved one after another with a halving overlap.
  static std::vector<float> ArcStartDelays(int count, float singleDuration, float delay, float overlapCoefficient,
                                           float moveViewMinDelay);
  // The world point a floating change counter drifts to.
  static engine::Vector3 ChangeCountTarget(engine::Vector3 worldPosition, int64_t change,
                                           ChangeViewMoveDirection dir);
  static std::string ChangeCountText(int64_t change);
  static std::string PrepareCounterText(int64_t value, engine::TextAnchor alignment, int32_t maxTextSymbols,
                                        int32_t whiteSpaceLimit);
  // Sets the counter text, with a pulse of its scale when there is a change;
  // `updateTween` is the caller's running pulse (destroyed and replaced).
  static void UpdateCounter(engine::Text* textComponent, int32_t maxTextSymbols, int64_t value, int64_t change,
                            float duration, engine::Tween& updateTween);
  // A floating change counter under `parentTransform`, invisible until moved.
  static OutlineTextView* GenerateChangeCountView(engine::Transform* parentTransform);
  // Shows the change, floats it up (or down) and fades it out; the tweens stay
  // recorded in `container` until it is disposed.
  static void MoveChangeCountView(ITweenContainer* container, OutlineTextView* view, int64_t change,
                                  std::function<void()> onCompleteAction, ChangeViewMoveDirection dir);
  // The same, and the counter's object is destroyed when it arrives.
  static void MoveChangeCountView(ITweenContainer* container, OutlineTextView* view, int64_t change,
                                  ChangeViewMoveDirection dir);
  // The arc move of one transform's world position: a delay, then a
  // quadratic Bezier through the arc's control point. Returns duration +
  // delay. A move that needs no movement still runs its actions (after the
  // delay), so callers waiting for them are never left hanging.
  static float MoveTransformAlongArc(ITweenContainer* tweenContainer, engine::Transform* transform,
                                     engine::Vector3 endpoint, float duration, float delay, float arcAngle,
                                     engine::Ease easeType, bool unscaledUpdate, std::function<void()> onBegin,
                                     std::function<void()> onComplete, const std::optional<std::string>& tag);

  // T is any view with Transform() (an IView).
  template <typename T>
  static float MoveViewAlongArc(ITweenContainer* tweenContainer, T* view, engine::Vector3 endpoint, float duration,
                                float delay, float arcAngle, engine::Ease easeType, bool unscaledUpdate,
                                std::function<void(T*)> onBeginMoveViewAction,
                                std::function<void(T*)> onCompleteMoveViewAction,
                                const std::optional<std::string>& tweenContainerTag) {
    std::function<void()> begin, complete;
    if (onBeginMoveViewAction) begin = [onBeginMoveViewAction, view] { onBeginMoveViewAction(view); };
    if (onCompleteMoveViewAction) complete = [onCompleteMoveViewAction, view] { onCompleteMoveViewAction(view); };
    return MoveTransformAlongArc(tweenContainer, view->Transform(), endpoint, duration, delay, arcAngle, easeType,
                                 unscaledUpdate, std::move(begin), std::move(complete), tweenContainerTag);
  }
  template <typename T>
  float MoveViewAlongArc(ITweenContainer* tweenContainer, T* view, engine::Vector3 endpoint, float delay,
                         float arcAngle, engine::Ease easeType, bool unscaledUpdate,
                         std::function<void(T*)> onBeginMoveViewAction,
                         std::function<void(T*)> onCompleteMoveViewAction) const {
    const float duration = CalcMoveToEndPointDuration(view->Transform()->Position(), endpoint, 1.0f);
    return MoveViewAlongArc<T>(tweenContainer, view, endpoint, duration, delay, arcAngle, easeType, unscaledUpdate,
                               std::move(onBeginMoveViewAction), std::move(onCompleteMoveViewAction), std::nullopt);
  }
  // Bends the arc the other way when the view starts below its end point.
  template <typename T>
  float MoveViewAlongDynamicArc(ITweenContainer* tweenContainer, T* view, engine::Vector3 endpoint, float delay,
                                float arcAngle, engine::Ease easeType, bool unscaledUpdate) const {
    const float angle = view->Transform()->Position().y - endpoint.y < 0 ? -arcAngle : arcAngle;
    return MoveViewAlongArc<T>(tweenContainer, view, endpoint, delay, angle, easeType, unscaledUpdate, {}, {});
  }
  // Moves the views one after another; the last one's completion also runs
  // the all-done action. Returns the last view's duration + start delay.
  template <typename T>
  static float MoveViewsAlongArc(ITweenContainer* tweenContainer, const std::vector<T*>& views,
                                 const std::function<engine::Vector3(int)>& defineEndpointFunc, float singleDuration,
                                 float delay, float overlapCoefficient, float moveViewMinDelay, float arcAngle,
                                 engine::Ease easeType, bool unscaledUpdate,
                                 std::function<void(T*)> onBeginMoveViewAction,
                                 std::function<void(T*)> onCompleteMoveViewAction,
                                 std::function<void()> onCompleteMoveAllViewsAction,
                                 const std::optional<std::string>& tweenContainerTag) {
    if (views.empty()) {
      if (onCompleteMoveAllViewsAction) onCompleteMoveAllViewsAction();
      return 0;
    }
    const auto delays = ArcStartDelays(static_cast<int>(views.size()), singleDuration, delay, overlapCoefficient,
                                       moveViewMinDelay);
    float result = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
      std::function<void(T*)> complete = onCompleteMoveViewAction;
      if (i + 1 == views.size()) {
        complete = [onCompleteMoveViewAction, onCompleteMoveAllViewsAction](T* v) {
          if (onCompleteMoveViewAction) onCompleteMoveViewAction(v);
          if (onCompleteMoveAllViewsAction) onCompleteMoveAllViewsAction();
        };
      }
      result = MoveViewAlongArc<T>(tweenContainer, views[i], defineEndpointFunc(static_cast<int>(i)), singleDuration,
                                   delays[i], arcAngle, easeType, unscaledUpdate, onBeginMoveViewAction, complete,
                                   tweenContainerTag);
    }
    return result;
  }

  static void Fade(ITweenContainer& container, const std::optional<std::string>& tag, float duration,
                   const std::vector<engine::SpriteRenderer*>& spriteRenderers, std::optional<float> startAlpha,
                   std::optional<float> endAlpha, const std::vector<float>* endAlphas);

  AnimationManager(const AnimationManager&) = delete;
  AnimationManager& operator=(const AnimationManager&) = delete;

 private:
  AnimationManager();

  AnimationSpeed animSpeed_ = AnimationSpeed::Normal;
  float animationSpeedMod_ = 1.0f;
  float explosionAnimSpeedMod_ = 1.0f;
  float moveToEndPointOverlapCoefficient_ = 0.6f;
  float blowUpOverlapCoefficient_ = 0.6f;
#define GAME_ANIMATION_FIELD(name, base) float name##_ = base;
  GAME_ANIMATION_TIMINGS(GAME_ANIMATION_FIELD)
#undef GAME_ANIMATION_FIELD
};

}  // namespace framework

GAME_ENUM_NAMES(framework::AnimationManager::AnimationSpeed, Normal, Fast, BotSuperfast)
