#pragma once
// Tweens: a value driven from a start to an end over a duration, stepped by
// the frame loop's tween stage. A tween has an optional target object; once
// that object is destroyed the tween is killed before its next step and
// never touches it (nor calls its handlers) again.
//
//   engine::Tweens::LocalMove(transform, {0, 2, 0}, 0.5f)
//       .SetEase(engine::Ease::OutBack).SetDelay(0.2f).OnComplete([&] { ... });
//
//   auto seq = engine::Tweens::NewSequence();
//   seq.Append(a).Join(b).AppendInterval(0.1f).InsertCallback(0.05f, fn);
//
// Timing rules: a tween made during a frame gets its first step in the next
// frame (as a routine's wait does), reads its start value when it starts
// (after its delay), and carries leftover time across loops and sequence
// parts, so a sequence of 0.1 s and 0.2 s ends on the first step at which
// 0.3 s have passed. Everything runs on the main thread.

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Ease.h"

namespace engine {

class Transform;
class Sequence;
namespace detail {
struct TweenFactory;

// The values a getter-and-setter tween drives, as up to four floats.
template <typename V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
                     std::same_as<V, engine::Color>;

template <TweenValue V>
V ValueFromFloats(const float* v) {
  if constexpr (std::same_as<V, float>) return v[0];
  else if constexpr (std::same_as<V, Vector2>) return {v[0], v[1]};
  else if constexpr (std::same_as<V, Vector3>) return {v[0], v[1], v[2]};
  else return {v[0], v[1], v[2], v[3]};
}
template <TweenValue V>
void ValueToFloats(const V& x, float* v) {
  static_assert(sizeof(V) % sizeof(float) == 0 && sizeof(V) <= 4 * sizeof(float));
  std::memcpy(v, &x, sizeof(V));
}

// Callables that may be empty: a std::function or a function pointer.
template <typename F>
struct MayBeEmpty : std::is_pointer<F> {};
template <typename R, typename... A>
struct MayBeEmpty<std::function<R(A...)>> : std::true_type {};

// The setter of a getter-and-setter tween. A small callable that copies byte
// for byte (a lambda capturing a pointer or a reference, as nearly all do)
// lives in the tween's own memory, so that a step calls it without reading
// anything else; any other callable is kept on the heap.
class ValueSetter {
 public:
  ValueSetter() = default;
  template <TweenValue V, typename F>
  static ValueSetter Of(F&& f) {
    using Fn = std::decay_t<F>;
    ValueSetter out;
    if constexpr (MayBeEmpty<Fn>::value)
      if (!f) return out;
    if constexpr (std::is_trivially_copyable_v<Fn> && sizeof(Fn) <= kSize && alignof(Fn) <= alignof(void*)) {
      ::new (static_cast<void*>(out.storage_)) Fn(std::forward<F>(f));
      out.call_ = [](void* at, const float* v) { (*std::launder(static_cast<Fn*>(at)))(ValueFromFloats<V>(v)); };
    } else {
      Fn* kept = new Fn(std::forward<F>(f));
      std::memcpy(out.storage_, &kept, sizeof kept);
      out.call_ = [](void* at, const float* v) { (*Kept<Fn>(at))(ValueFromFloats<V>(v)); };
      out.drop_ = [](void* at) { delete Kept<Fn>(at); };
    }
    return out;
  }
  ValueSetter(ValueSetter&& o) noexcept { Take(o); }
  ValueSetter& operator=(ValueSetter&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  ValueSetter(const ValueSetter&) = delete;
  ValueSetter& operator=(const ValueSetter&) = delete;
  ~ValueSetter() { Reset(); }

  explicit operator bool() const { return call_ != nullptr; }
  // `v`: the value's components (x, y, z or r, g, b, a).
  void operator()(const float* v) const { call_(const_cast<unsigned char*>(storage_), v); }

 private:
  static constexpr std::size_t kSize = 16;
  template <typename Fn>
  static Fn* Kept(void* at) {
    Fn* kept;
    std::memcpy(&kept, at, sizeof kept);
    return kept;
  }
  void Take(ValueSetter& o) {
    std::memcpy(storage_, o.storage_, kSize);
    call_ = std::exchange(o.call_, nullptr);
    drop_ = std::exchange(o.drop_, nullptr);
  }
  void Reset() {
    if (drop_) drop_(storage_);
    call_ = nullptr;
    drop_ = nullptr;
  }
  void (*call_)(void*, const float*) = nullptr;
  void (*drop_)(void*) = nullptr;  // callables kept on the heap
  alignas(void*) unsigned char storage_[kSize]{};
};

// The getter, read once when the tween starts.
template <TweenValue V, typename F>
std::function<void(float*)> ValueGetter(F&& f) {
  using Fn = std::decay_t<F>;
  if constexpr (MayBeEmpty<Fn>::value)
    if (!f) return {};
  return [g = Fn(std::forward<F>(f))](float* v) mutable { ValueToFloats<V>(static_cast<V>(g()), v); };
}
}  // namespace detail

enum class LoopType : std::uint8_t {
  Restart,   // every pass from start to end
  PingPong,  // forward, then back
};

// A weak handle to a tween (copies share it). Every call on a handle whose
// tween has ended (killed or completed and removed) is ignored.
class Tween {
 public:
  Tween() = default;

  // True until the tween is killed, or completes and is removed.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween&) const = default;

  // ---- settings (before the tween starts)
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // loops < 0: forever. A relative tween's loops all start from the value
  // read when it first started.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value is an offset from the start value read at start.
  Tween SetRelative(bool relative = true) const;
  // Unscaled real time instead of scaled game time.
  Tween SetUnscaled(bool unscaled = true) const;
  // Kept after completion (to be replayed with Rewind and Play) when false.
  Tween SetAutoKill(bool autoKill) const;
  // The object whose destruction kills the tween (set already for the
  // transform and component shortcuts).
  Tween SetTarget(const Object* target) const;

  // One handler each; setting one replaces the previous.
  Tween OnStart(std::function<void()> handler) const;
  Tween OnComplete(std::function<void()> handler) const;

  // ---- control
  void Play() const;
  void Pause() const;
  // Ends the tween without calling any handler or remaining callback.
  void Kill() const;
  // Applies the end values, calls the remaining callbacks in order and the
  // completion handler, then ends the tween (kept when auto-kill is off).
  // A tween that loops forever ends at the end of its current pass.
  void Complete() const;
  // Back to the start values (those read at start), paused.
  void Rewind() const;

  // ---- timing, known before the start
  // One pass, without the delay.
  float Duration() const;
  // Delay + every pass; infinity when it loops forever.
  float TotalDuration() const;
  // Seconds since the tween began, the delay included.
  float Elapsed() const;
  float Delay() const;
  int Loops() const;

 protected:
  friend class Tweens;
  friend class Sequence;
  friend struct detail::TweenFactory;
  Tween(std::uint32_t slot, std::uint32_t gen) : slot_(slot), gen_(gen) {}
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;  // 0: never a live tween
};

// A tween made of tweens placed on its own time line. Added tweens belong to
// the sequence from then on (their own handles still read their state).
class Sequence : public Tween {
 public:
  Sequence() = default;
  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the last appended or inserted part.
  Sequence& Join(const Tween& tween);
  // At `time` seconds from the start of the sequence.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything placed so far by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  // Fires once per pass when the sequence's time reaches `time`, also when
  // one step jumps over it; never when it moves backwards.
  Sequence& InsertCallback(float time, std::function<void()> callback);

 private:
  friend class Tweens;
  friend struct detail::TweenFactory;
  using Tween::Tween;
};

// Anything with a colour (GetColor/SetColor or Color/SetColor).
template <typename T>
concept ColorTarget = std::derived_from<T, Object> && (requires(T& t, engine::Color c) {
                        { t.GetColor() } -> std::convertible_to<engine::Color>;
                        t.SetColor(c);
                      } || requires(T& t, engine::Color c) {
                        { t.Color() } -> std::convertible_to<engine::Color>;
                        t.SetColor(c);
                      });
// Anything with its own alpha (Alpha/SetAlpha, as a canvas group).
template <typename T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& t, float a) {
  { t.Alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};

class Tweens {
 public:
  // ---- transforms (the transform is the target)
  static Tween Move(Transform& transform, Vector3 end, float duration);
  static Tween LocalMove(Transform& transform, Vector3 end, float duration);
  static Tween Scale(Transform& transform, Vector3 end, float duration);
  static Tween Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
  }
  // Euler angles in degrees, each component eased on its own.
  static Tween Rotate(Transform& transform, Vector3 endDegrees, float duration);
  static Tween LocalRotate(Transform& transform, Vector3 endDegrees, float duration);
  // Quadratic Bezier paths from the value at start, through the pull of
  // `control`, to `end`.
  static Tween MovePath(Transform& transform, Vector3 control, Vector3 end, float duration);
  static Tween LocalMovePath(Transform& transform, Vector3 control, Vector3 end, float duration);
  static Tween ScalePath(Transform& transform, Vector3 control, Vector3 end, float duration);

  // ---- any property by getter and setter (lambdas, std::function, ...)
  // for a float, Vector2, Vector3 or Color; the end value's type picks it.
  template <typename Get, typename Set>
    requires std::invocable<Get&> && std::invocable<Set&, float>
  static Tween To(Get&& get, Set&& set, float end, float duration, const Object* target = nullptr) {
    return ValueTo<float>(std::forward<Get>(get), std::forward<Set>(set), end, duration, target);
  }
  template <typename Get, typename Set>
    requires std::invocable<Get&> && std::invocable<Set&, Vector2>
  static Tween To(Get&& get, Set&& set, Vector2 end, float duration, const Object* target = nullptr) {
    return ValueTo<Vector2>(std::forward<Get>(get), std::forward<Set>(set), end, duration, target);
  }
  template <typename Get, typename Set>
    requires std::invocable<Get&> && std::invocable<Set&, Vector3>
  static Tween To(Get&& get, Set&& set, Vector3 end, float duration, const Object* target = nullptr) {
    return ValueTo<Vector3>(std::forward<Get>(get), std::forward<Set>(set), end, duration, target);
  }
  template <typename Get, typename Set>
    requires std::invocable<Get&> && std::invocable<Set&, engine::Color>
  static Tween To(Get&& get, Set&& set, engine::Color end, float duration, const Object* target = nullptr) {
    return ValueTo<engine::Color>(std::forward<Get>(get), std::forward<Set>(set), end, duration, target);
  }

  // ---- colour and alpha of anything that has them (sprites, texts, groups)
  template <ColorTarget T>
  static Tween ColorTo(T& target, engine::Color end, float duration) {
    return To([&target] { return ReadColor(target); }, [&target](engine::Color c) { target.SetColor(c); }, end,
              duration, &target);
  }
  template <typename T>
    requires AlphaTarget<T> || ColorTarget<T>
  static Tween AlphaTo(T& target, float end, float duration) {
    if constexpr (AlphaTarget<T>) {
      return To([&target] { return target.Alpha(); }, [&target](float a) { target.SetAlpha(a); }, end, duration,
                &target);
    } else {
      return To([&target] { return ReadColor(target).a; },
                [&target](float a) {
                  engine::Color c = ReadColor(target);
                  c.a = a;
                  target.SetColor(c);
                },
                end, duration, &target);
    }
  }

  // A tween that changes nothing: a timer for its handlers and sequences.
  static Tween Delay(float seconds);
  static Sequence NewSequence();

  // Kills (or completes) every tween whose target is `target`; returns how many.
  static int KillAll(const Object* target, bool complete = false);
  static int KillAll();
  // Top-level tweens alive (parts of sequences not counted).
  static int ActiveCount();

  // Steps every tween by these deltas at once (benchmarks and tools; the
  // frame loop steps them by itself).
  static void Update(double scaledDelta, double unscaledDelta);
  // Forgets every tween (tests, engine reset).
  static void Reset();

 private:
  template <detail::TweenValue V, typename Get, typename Set>
  static Tween ValueTo(Get&& get, Set&& set, const V& end, float duration, const Object* target) {
    float e[4] = {0, 0, 0, 0};
    detail::ValueToFloats(end, e);
    return MakeValue(detail::ValueGetter<V>(std::forward<Get>(get)), detail::ValueSetter::Of<V>(std::forward<Set>(set)),
                     e, duration, target);
  }
  static Tween MakeValue(std::function<void(float*)> get, detail::ValueSetter set, const float* end, float duration,
                         const Object* target);

  template <typename T>
  static engine::Color ReadColor(T& target) {
    if constexpr (requires { target.GetColor(); }) return target.GetColor();
    else return target.Color();
  }
};

}  // namespace engine
