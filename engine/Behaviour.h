#pragma once
// The base of game components: an enabled flag, the lifecycle hooks, the
// routines it hosts and its named delayed calls.
//
// Hook order: Awake (once, when first active), OnEnable, Start (once, before
// the first Update), Update, LateUpdate, OnDisable, OnDestroy (only after an
// Awake). OnApplicationPause / OnApplicationQuit reach active, enabled
// behaviours.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
// Per-frame hooks a behaviour kind overrides; the frame loop calls only those.
inline constexpr std::uint8_t kUpdateHook = 1, kLateUpdateHook = 2, kAllFrameHooks = 3;
}  // namespace detail

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // ---- routines
  // Runs the routine's first step before returning. Refused (logged error,
  // empty handle, nothing of the routine runs) when this object is inactive
  // or is being destroyed (also from OnDisable and OnDestroy during a
  // Destroy), or when the routine belongs to such a behaviour.
  RoutineHandle StartRoutine(Routine routine);
  // The same, under a name that StopRoutine(name) finds.
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutine(std::string_view name);  // every routine started under it
  void StopAllRoutines();
  int RunningRoutineCount() const;

  // ---- named delayed and repeating calls, in scaled game time. A call that
  // falls due while this behaviour is not active and enabled is skipped (a
  // repeating call keeps its schedule); destruction cancels them.
  void Invoke(std::string name, std::function<void()> action, float delay);
  // First call after `delay`, then every `rate` seconds (rate > 0).
  void InvokeRepeating(std::string name, std::function<void()> action, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

 private:
  friend class World;
  // Kept small (the per-frame loops touch every behaviour) and with the
  // flag they read first.
  bool updatable_ = false;  // on_ && started_: the per-frame loops read only this
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_ = false;  // between OnEnable and OnDisable
  bool startQueued_ = false;
  bool dying_ = false;  // inside its own destruction
  std::uint8_t hooks_ = detail::kAllFrameHooks;  // the per-frame hooks this kind overrides
  std::uint32_t broadcastIndex_ = 0;
  std::uint32_t updateIndex_ = 0;
  std::uint32_t lateUpdateIndex_ = 0;
  std::int32_t invokeCount_ = 0;
  std::int32_t ownedFrames_ = 0;  // frames of this behaviour's member routines alive anywhere
  detail::RoutineTask* routines_ = nullptr;  // this host's routines, linked through the tasks
};

namespace detail {
// Which per-frame hooks T overrides. `&T::Update` names the class that
// declares the Update it finds: Behaviour's own means no override. Anything
// unclear (hidden or overloaded hooks) counts as an override.
template <typename T>
constexpr std::uint8_t FrameHookMask() {
  std::uint8_t mask = 0;
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kUpdateHook;
  } else {
    mask |= kUpdateHook;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kLateUpdateHook;
  } else {
    mask |= kLateUpdateHook;
  }
  return mask;
}
}  // namespace detail

}  // namespace engine
