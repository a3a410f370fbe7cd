/*
 * Plays pooled effects inside a container and returns them to their pool when their time is up,
 * now or after a delay. The delayed form schedules a call to the immediate one, which schedules
 * the release. Both steps carry an EffectLife taken beforehand and do nothing if the effect's
 * object has gone meanwhile. The vertex helper is plain geometry and shares nothing with them.
 */
#include "framework/views/UtilitiesObjects.h"

#include <cmath>

#include "framework/utilities/UtilitiesRoutines.h"

namespace framework::Utilities {

// An object marked for destruction still has a live handle, so the pending state is asked for
// separately. A handle that was never set gives false.
bool IsDestroyed(const engine::Ref<engine::GameObject>& gameObject) {
  if (gameObject.IsDestroyed()) return true;
  return gameObject && gameObject->IsDestroyPending();
}

namespace {

// Tells whether the effect is still there when a delayed step comes due; a
// null effect has no object and never goes.
struct EffectLife {
  explicit EffectLife(IPooledParticleSystemView& effect)
      : object(effect.SceneObject()), hasObject(effect.SceneObject() != nullptr) {}
  bool Alive() const { return !hasObject || !IsDestroyed(object); }
  engine::Ref<engine::GameObject> object;
  bool hasObject;
};

}  // namespace

float PlayEffectInContainer(engine::Behaviour& behaviour, engine::Transform* container,
                            IPooledParticleSystemView& effect, bool worldPositionStays, bool realtime) {
  if (worldPositionStays) {
    // Keeping the world position can make reparenting rewrite the local scale, so the scale is
    // saved and put back.
    const engine::Vector3 scale = effect.LocalScale();
    effect.SetParent(container, true);
    effect.SetLocalScale(scale);
  } else {
    effect.SetParent(container, false);
  }
  effect.Play();
  const float duration = effect.Duration();
  IPooledParticleSystemView* target = &effect;
  const EffectLife life(effect);
  // The life is copied into the closure and tested before the effect is touched.
  auto release = [target, life] {
    if (!life.Alive()) return;
    target->SetParent(nullptr, false);
    target->Free();
  };
  // An effect without duration is unparented and freed before this call returns.
  if (duration == 0.0f) release();
  else InvokeCoroutine(behaviour, release, duration, realtime);
  return duration;
}

float PlayEffectInContainerWithDelay(engine::Behaviour& behaviour, engine::Transform* container,
                                     IPooledParticleSystemView& effect, float delay, bool worldPositionStays,
                                     bool realtime) {
  if (delay <= 0) return PlayEffectInContainer(behaviour, container, effect, worldPositionStays, realtime);
  engine::Behaviour* host = &behaviour;
  engine::Ref<engine::Transform> containerRef = container;
  // Tells a container that was null from the start, which is allowed, from one destroyed during
  // the delay, which cancels the play.
  const bool hadContainer = container != nullptr;
  IPooledParticleSystemView* target = &effect;
  const EffectLife life(effect);
  const float duration = effect.Duration();
  InvokeCoroutine(
      behaviour,
      [host, containerRef, hadContainer, target, life, worldPositionStays] {
        if (!life.Alive() || (hadContainer && !containerRef)) return;
        // The delayed play counts the release in game time.
        PlayEffectInContainer(*host, containerRef.Get(), *target, worldPositionStays, false);
      },
      delay, realtime);
  // Counts from the call: delay 1 and duration 2 return 3.
  return duration + delay;
}

// Returns C so that AC is perpendicular to AB and lengthAC long; the sign s keeps the angle at A
// right while y never drops below A for a non-negative length. With A (0,0), B (3,4) and lengthAC
// 5, k is 1 and s is -1, which gives (-4,3). Depth is ignored and returned as 0.
engine::Vector3 GetVertexInRightTriangle(engine::Vector3 vertexA, engine::Vector3 vertexB, float lengthAC) {
  const float dx = vertexA.x - vertexB.x;
  const float dy = vertexA.y - vertexB.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float k = lengthAC / length;
  const float s = dx * dy > 0 ? -1.0f : 1.0f;
  return {vertexA.x + std::fabs(dy) * s * k, vertexA.y + k * std::fabs(dx), 0};
}

}  // namespace framework::Utilities
