#pragma once
// Resumable routines: C++20 coroutines returning engine::Routine, started on
// a host Behaviour and stepped by the frame loop on the main thread.
//
//   engine::Routine Blink(View& v) {
//     co_await engine::WaitForSeconds(0.5f);      // scaled game time
//     v.Hide();
//     co_await engine::WaitForSecondsRealtime(1);  // unscaled real time
//     co_await engine::WaitForTime(1, realTime);   // either, picked as it runs
//     co_await OtherRoutine();                     // runs to its end first
//   }
//   host.StartRoutine(Blink(view));                // first step runs here
//
// A routine belongs to its host: it ends, without its remaining steps, when
// the host's object is deactivated or destroyed, or when stopped through its
// handle. A routine that is a member function of a behaviour (or whose first
// parameter is a behaviour reference) also belongs to that behaviour: when
// that object is deactivated or destroyed, the routine ends wherever it runs,
// and a routine awaiting it gets a RoutineAbortedError in its next step.
// Waits of N seconds end on the first frame at which N seconds have passed,
// never in the frame the wait began.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

class Behaviour;
class World;

// Thrown in a routine that awaits another behaviour's routine when that
// behaviour's object is deactivated or destroyed before the awaited routine
// ends.
class RoutineAbortedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct RoutineTask;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    Routine* awaiter = nullptr;             // the awaiting routine's handle on this one
    std::exception_ptr error;
    Behaviour* owner = nullptr;  // the behaviour whose member this routine is
    detail::LifePtr ownerLife;
    bool runningInline = false;  // first step, run from inside the awaiting co_await

    promise_type() = default;
    // A member function's routine gets its object first. (GCC 12 hands it
    // over as an odd reference type that one remove_cvref does not strip,
    // and ignores constrained or explicit constructors here.)
    template <typename First, typename... Rest>
    promise_type(First&& first, Rest&&... /*rest*/) {  // NOLINT(google-explicit-constructor)
      using Bare = std::remove_cvref_t<std::remove_cvref_t<First>>;
      if constexpr (std::is_base_of_v<Behaviour, Bare>)
        AdoptOwner(const_cast<Behaviour&>(static_cast<const Behaviour&>(first)));
    }
    ~promise_type();
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

   private:
    void AdoptOwner(Behaviour& b);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), aborted_(std::exchange(other.aborted_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
      aborted_ = std::exchange(other.aborted_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle RawHandle() const { return handle_; }

  // Awaiting a routine runs it (its first step at once) to its end; its
  // failure is rethrown in the awaiting routine. A routine that ends within
  // its first step continues the awaiting one at once, on the same stack.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle parent);
  void await_resume();

 private:
  friend class World;
  // Lets go of the frame (the caller destroys it) and makes the awaiting
  // routine throw `why` when it resumes.
  Handle Abandon(std::exception_ptr why) {
    aborted_ = std::move(why);
    return std::exchange(handle_, {});
  }
  void Destroy() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
  std::exception_ptr aborted_;
};

// ---- waits (only inside a routine)

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until = {});
}

// Resume in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// N seconds of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::ScaledSeconds, seconds); }
  void await_resume() const noexcept {}
};

// N seconds of unscaled real time.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

// N seconds of real time when `realTime`, else of scaled game time: the wait
// for code that picks the clock as it runs. (Clang 14's optimiser crashes
// on routines that await one of the two waits above in two branches.)
struct WaitForTime {
  WaitForTime(float s, bool realTime) : seconds(s), realTime(realTime) {}
  float seconds;
  bool realTime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, realTime ? WaitKind::RealSeconds : WaitKind::ScaledSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

// After the current frame has been drawn (the next frame's, when awaited
// from an end-of-frame step).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

// The next fixed (physics) step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::FixedStep, 0); }
  void await_resume() const noexcept {}
};

// Tested once per frame from the next frame on; resumes when it holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Until, 0, predicate); }
  void await_resume() const noexcept {}
};

// Tested once per frame from the next frame on; resumes when it fails.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto p = predicate;
    detail::SetWait(h, WaitKind::Until, 0, [p] { return !p(); });
  }
  void await_resume() const noexcept {}
};

// Stops a started routine; copies share the routine. Empty when starting was
// refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
  // True while the routine has steps left to run.
  bool IsRunning() const;
  void Stop() const;

 private:
  std::weak_ptr<detail::RoutineTask> task_;
};

}  // namespace engine
