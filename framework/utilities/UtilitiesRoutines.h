#pragma once
// Utilities: delayed calls, routines with completion, end-of-frame calls,
// the game-time switch and background calls.
//
// A delayed call is a routine on its host: a delay of 0 runs the action
// inside InvokeCoroutine; otherwise it waits scaled game time (or real time
// when asked) and dies, uncalled, with its host. Arguments are copied when
// the call is made (pass pointers for objects the action should see change).

#include <concepts>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "framework/services/AsyncWorker.h"
#include "framework/utilities/Errors.h"

namespace framework::Utilities {

namespace routine_detail {

template <typename F>
bool IsMissing(const F& action) {
  if constexpr (std::is_pointer_v<F> || requires { static_cast<bool>(action); }) return !static_cast<bool>(action);
  else return false;
}

template <typename F, typename Tuple>
engine::Routine DelayedCall(F action, Tuple args, float time, bool realTime) {
  if (time != 0.0f) co_await engine::WaitForTime(time, realTime);
  if (IsMissing(action)) throw NullReferenceException("Delayed call has no action.");
  std::apply(action, args);
}

inline engine::Routine WithCompletion(engine::Routine routine, float time, bool realTime,
                                      std::function<void()> onCompletedHandler) {
  if (time != 0.0f) co_await engine::WaitForTime(time, realTime);
  co_await std::move(routine);
  if (onCompletedHandler) onCompletedHandler();
}

inline engine::Routine AfterEndOfFrame(std::function<void()> action) {
  co_await engine::WaitForEndOfFrame();
  if (!action) throw NullReferenceException("End-of-frame call has no action.");
  action();
}

}  // namespace routine_detail

// ---- the routines, not started ----------------------------------------------

template <typename F>
  requires std::invocable<F&>
engine::Routine ActionCoroutine(F action, float time, bool realTime) {
  return routine_detail::DelayedCall(std::move(action), std::tuple<>(), time, realTime);
}
template <typename F, typename A1>
  requires std::invocable<F&, std::decay_t<A1>&>
engine::Routine ActionCoroutine(F action, A1 a1, float time, bool realTime) {
  return routine_detail::DelayedCall(std::move(action), std::make_tuple(std::move(a1)), time, realTime);
}
template <typename F, typename A1, typename A2>
  requires std::invocable<F&, std::decay_t<A1>&, std::decay_t<A2>&>
engine::Routine ActionCoroutine(F action, A1 a1, A2 a2, float time, bool realTime) {
  return routine_detail::DelayedCall(std::move(action), std::make_tuple(std::move(a1), std::move(a2)), time,
                                     realTime);
}
template <typename F, typename A1, typename A2, typename A3>
  requires std::invocable<F&, std::decay_t<A1>&, std::decay_t<A2>&, std::decay_t<A3>&>
engine::Routine ActionCoroutine(F action, A1 a1, A2 a2, A3 a3, float time, bool realTime) {
  return routine_detail::DelayedCall(std::move(action),
                                     std::make_tuple(std::move(a1), std::move(a2), std::move(a3)), time, realTime);
}
template <typename F, typename A1, typename A2, typename A3, typename A4>
  requires std::invocable<F&, std::decay_t<A1>&, std::decay_t<A2>&, std::decay_t<A3>&, std::decay_t<A4>&>
engine::Routine ActionCoroutine(F action, A1 a1, A2 a2, A3 a3, A4 a4, float time, bool realTime) {
  return routine_detail::DelayedCall(
      std::move(action), std::make_tuple(std::move(a1), std::move(a2), std::move(a3), std::move(a4)), time,
      realTime);
}

// Waits, runs `routine` to its end, then calls the handler (if any).
inline engine::Routine ActionCoroutine(engine::Routine routine, float time, bool realTime,
                                       std::function<void()> onCompletedHandler) {
  return routine_detail::WithCompletion(std::move(routine), time, realTime, std::move(onCompletedHandler));
}

// Calls the action after the current frame has been drawn.
inline engine::Routine ActionCoroutineAfterEndOfFrame(std::function<void()> action) {
  return routine_detail::AfterEndOfFrame(std::move(action));
}

// ---- started on a host --------------------------------------------------------

template <typename F>
  requires std::invocable<F&>
engine::RoutineHandle InvokeCoroutine(engine::Behaviour& host, F action, float time, bool realTime) {
  return host.StartRoutine(ActionCoroutine(std::move(action), time, realTime));
}
template <typename F, typename A1>
  requires std::invocable<F&, std::decay_t<A1>&>
engine::RoutineHandle InvokeCoroutine(engine::Behaviour& host, F action, A1 a1, float time, bool realTime) {
  return host.StartRoutine(ActionCoroutine(std::move(action), std::move(a1), time, realTime));
}
template <typename F, typename A1, typename A2>
  requires std::invocable<F&, std::decay_t<A1>&, std::decay_t<A2>&>
engine::RoutineHandle InvokeCoroutine(engine::Behaviour& host, F action, A1 a1, A2 a2, float time, bool realTime) {
  return host.StartRoutine(ActionCoroutine(std::move(action), std::move(a1), std::move(a2), time, realTime));
}
template <typename F, typename A1, typename A2, typename A3>
  requires std::invocable<F&, std::decay_t<A1>&, std::decay_t<A2>&, std::decay_t<A3>&>
engine::RoutineHandle InvokeCoroutine(engine::Behaviour& host, F action, A1 a1, A2 a2, A3 a3, float time,
                                      bool realTime) {
  return host.StartRoutine(
      ActionCoroutine(std::move(action), std::move(a1), std::move(a2), std::move(a3), time, realTime));
}
template <typename F, typename A1, typename A2, typename A3, typename A4>
  requires std::invocable<F&, std::decay_t<A1>&, std::decay_t<A2>&, std::decay_t<A3>&, std::decay_t<A4>&>
engine::RoutineHandle InvokeCoroutine(engine::Behaviour& host, F action, A1 a1, A2 a2, A3 a3, A4 a4, float time,
                                      bool realTime) {
  return host.StartRoutine(ActionCoroutine(std::move(action), std::move(a1), std::move(a2), std::move(a3),
                                           std::move(a4), time, realTime));
}

inline engine::RoutineHandle InvokeCoroutine(engine::Behaviour& host, engine::Routine routine, float time,
                                             bool realTime, std::function<void()> onCompletedHandler) {
  return host.StartRoutine(ActionCoroutine(std::move(routine), time, realTime, std::move(onCompletedHandler)));
}

inline void InvokeAfterFrame(engine::Behaviour& host, std::function<void()> action) {
  host.StartRoutine(ActionCoroutineAfterEndOfFrame(std::move(action)));
}

// ---- game time ------------------------------------------------------------------

// Stops everything counted in scaled game time; real-time waits go on. The
// two do not nest: the last call wins.
void FreezeTime();
void ResetTime();

// ---- background -------------------------------------------------------------------

// A new worker already running `action(args...)` on its own thread.
template <typename F, typename... Args>
std::shared_ptr<AsyncWorker> InvokeAsync(F&& action, Args&&... args) {
  auto worker = std::make_shared<AsyncWorker>();
  worker->Start(std::forward<F>(action), std::forward<Args>(args)...);
  return worker;
}

}  // namespace framework::Utilities
