/*
 * Keeps the tweens in numbered slots and moves them forward when the frame loop reaches its tween
 * stage. A handle holds a slot and a generation, and `Find` turns the pair into state, or into
 * null once that tween has been killed. `Step` walks the top-level tweens: a plain running one
 * just gets its value set, the rest go through `Advance`, which handles delay, passes, handlers
 * and, through `SeekParts`, the parts of a sequence. Handlers may kill, create or complete tweens
 * at any moment, so code looks its tween up again after calling them. Killed slots wait in
 * `pendingFree` and are reused only after the running list has dropped them.
 */
#include "engine/motion/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <variant>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/FrameDelta.h"

namespace engine {
namespace detail {
// The handle constructors are not public; the factory is their friend, so the free functions below
// can build handles through it.
struct TweenFactory {
  static Tween Make(std::uint32_t slot, std::uint32_t gen) { return Tween(slot, gen); }
  static Sequence MakeSequence(std::uint32_t slot, std::uint32_t gen) { return Sequence(slot, gen); }
};
}  // namespace detail
namespace {
constexpr double kEpsilon = 1e-6;  // as routine waits: 0.5 s at 1/60 s frames ends on frame 30
constexpr std::uint32_t kNoSlot = 0xffffffffu;
constexpr std::size_t kChunk = 256;
// Caps how many sequence passes one step plays out, so a tiny duration met by a huge delta cannot
// hold up the frame for long.
constexpr int kMaxPassesPerStep = 10'000;

enum class Kind : std::uint8_t { Empty, Value, TransformValue, Sequence };
enum class Prop : std::uint8_t { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

// A sequence refers to a part by slot and generation, not by pointer, so a part killed on its own
// is simply no longer found. `start` is in seconds on the sequence's time line.
struct Part {
  std::uint32_t slot;
  std::uint32_t gen;
  double start;
};
struct TimedCallback {
  double time;
  std::function<void()> fn;
};
// `lastPlaced` is the start of the latest inserted part, which `Join` reuses; callbacks and
// intervals do not set it to a new part.
struct SequenceData {
  std::vector<Part> parts;
  std::vector<TimedCallback> callbacks;  // sorted by time, stable
  double lastPlaced = 0;
};

// What a tween writes: a transform, or the setter of a getter-and-setter
// tween.
using Sink = std::variant<std::monostate, Transform*, detail::ValueSetter>;

// What is needed at creation, at the start, at the end or for paths and sequences. `end` holds the
// value as given, which may be an offset; `Begin` turns it into the absolute `to`. `seq` is set
// for sequences alone.
struct Cold {
  std::array<float, 4> end{}, control{};
  std::function<void(float*)> get;
  std::function<void()> onStart, onComplete;
  std::unique_ptr<SequenceData> seq;
  std::uint32_t parent = kNoSlot;
  std::int64_t createdFrame = 0;
};

// Flags of a tween that a step tests together.
enum HotFlag : std::uint8_t {
  kLive = 1,
  kNested = 2,
  kPlaying = 4,
  kStarted = 8,
  kFinished = 16,  // reached its end (kept only without auto-kill)
  kFresh = 32,     // not stepped yet: made in the frame `cold->createdFrame`
  kUnscaled = 64,
  kWrites = 128,  // a value tween with somewhere to write its value
};
// A tween whose step most likely only sets its value.
constexpr std::uint8_t kQuickMask = kLive | kNested | kPlaying | kStarted | kFinished | kFresh | kWrites;
// Nested, finished and fresh are in the mask but not here, so any of them sends the tween down the
// full path. `kUnscaled` is in neither, since it changes only which delta is used.
constexpr std::uint8_t kQuick = kLive | kPlaying | kStarted | kWrites;

// What a running step reads: two cache lines, filled in step order.
struct alignas(64) State {
  // Starts at 1 because generation 0 marks a handle that never had a tween.
  std::uint32_t gen = 1;
  std::uint8_t hot = kPlaying | kFresh;  // the flags below, which a step tests at once
  bool completeFired : 1 = false;
  bool relative : 1 = false;
  bool autoKill : 1 = true;
  bool path : 1 = false;
  Kind kind = Kind::Empty;
  Prop prop = Prop::Position;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  double delay = 0, duration = 0, time = 0;
  std::array<float, 4> from{}, to{};
  Sink sink;
  detail::LifePtr target;
  std::unique_ptr<Cold> cold;  // apart, so that a step touches little memory
};
static_assert(sizeof(State) == 128, "a step reads two cache lines of its tween");

bool Is(const State& s, HotFlag f) { return (s.hot & f) != 0; }
void Mark(State& s, HotFlag f, bool on) { s.hot = static_cast<std::uint8_t>(on ? s.hot | f : s.hot & ~f); }
// Alive and not a part of a sequence.
bool TopLevel(const State& s) { return Is(s, kLive) && !Is(s, kNested); }

Transform& TransformOf(const State& s) { return *std::get<Transform*>(s.sink); }

// The chunks are separate arrays, so a `State*` stays valid when a new tween adds another chunk.
// `used` counts the slots ever handed out, and `stepping` is a depth, since a handler may call
// `Tweens::Update` during a step.
struct Manager {
  std::vector<std::unique_ptr<State[]>> chunks;
  std::uint32_t used = 0;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> pendingFree;  // freed while stepping: reused afterwards
  std::vector<std::uint32_t> running;      // top-level tweens, creation order
  bool runningStale = false;               // lists a killed or nested tween
  int stepping = 0;
  int hook = 0;
  detail::FrameDelta clock;

  State& At(std::uint32_t slot) { return chunks[slot / kChunk][slot % kChunk]; }
};

Manager& M();

void StepFromFrame();

// The first use registers the frame hook and starts the clock, so a program without tweens pays
// for neither.
Manager& M() {
  static Manager m;
  if (m.hook == 0) {
    m.hook = FrameHooks::Add(FrameStage::Tweens, StepFromFrame);
    m.clock.Restart();
  }
  return m;
}

// The gate for every handle: the slot must be live and of the same generation. A handle to a
// killed tween fails here even when its slot already serves another tween.
State* Find(std::uint32_t slot, std::uint32_t gen) {
  if (gen == 0) return nullptr;
  auto& m = M();
  if (slot >= m.used) return nullptr;
  State& s = m.At(slot);
  return (Is(s, kLive) && s.gen == gen) ? &s : nullptr;
}

// Tweens do not outlive an engine reset (the clock restarts from 0): their
// time base and targets are gone.
void DropIfClockRestarted() {
  auto& m = M();
  // A frame number or real time lower than the last one seen means that the clock began again.
  if (Time::FrameCount() >= m.clock.lastFrame && Time::UnscaledTimeAsDouble() >= m.clock.lastUnscaled) return;
  Tweens::KillAll();
  m.clock.Restart();
}

// Takes a released slot first and grows the storage otherwise. The new tween joins the running
// list at once.
std::pair<std::uint32_t, State*> Allocate() {
  // Checked here as well as in the frame stage: otherwise a tween made just after a reset could be
  // killed together with the old ones at the next stage.
  DropIfClockRestarted();
  auto& m = M();
  std::uint32_t slot;
  if (!m.freeSlots.empty()) {
    slot = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    if (m.used % kChunk == 0) m.chunks.push_back(std::make_unique<State[]>(kChunk));
    slot = m.used++;
  }
  State& s = m.At(slot);
  // `State{}` below would set the generation back to 1 and make old handles to this slot match
  // again, so it is carried over. The cold block is kept too, which saves an allocation.
  const std::uint32_t gen = s.gen;
  std::unique_ptr<Cold> cold = std::move(s.cold);
  if (cold) *cold = Cold{};
  else cold = std::make_unique<Cold>();
  s = State{};
  s.cold = std::move(cold);
  s.gen = gen;
  Mark(s, kLive, true);
  s.cold->createdFrame = Time::FrameCount();
  m.running.push_back(slot);
  return {slot, &s};
}

// Destroys the callables and whatever they captured, then offers the slot for reuse. Call it only
// once the slot is out of the running list: `Allocate` lists the slot again, and a double entry
// would be stepped twice per frame.
void Release(std::uint32_t slot) {
  auto& m = M();
  State& s = m.At(slot);
  s.cold->get = {};
  s.sink = {};
  s.cold->onStart = {};
  s.cold->onComplete = {};
  s.cold->seq.reset();
  s.target.Reset();
  m.freeSlots.push_back(slot);
}

// Ends the tween for all its handles at once by clearing the live flag and raising the generation,
// which skips 0 when it wraps. A sequence takes its parts with it. The memory stays readable until
// the slot is released, which callers further up the stack count on.
void KillState(State& s, std::uint32_t slot) {
  if (!Is(s, kLive)) return;
  Mark(s, kLive, false);
  ++s.gen;
  if (s.gen == 0) s.gen = 1;
  if (s.cold->seq)
    for (const Part& p : s.cold->seq->parts)
      if (State* c = Find(p.slot, p.gen)) KillState(*c, p.slot);
  // Handlers may be running right now, and the slot is still listed as
  // running: it is cleared and reused only once the next step has compacted
  // that list.
  M().pendingFree.push_back(slot);
  M().runningStale = true;
}

// A tween without a target has an empty token and is never gone; one with a token whose object is
// null has lost its target.
bool TargetGone(const State& s) { return s.target && !s.target->object; }

// Runs a handler and logs what it throws, so one failing handler does not stop the step for the
// other tweens.
void Call(const std::function<void()>& handler, const char* what) {
  if (!handler) return;
  std::function<void()> fn = handler;  // the handler may replace or kill its own tween
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Engine()->error("Tween {} failed: {}", what, e.what());
  } catch (...) {
    Log::Engine()->error("Tween {} failed", what);
  }
}

// ---- values

void Read(State& s, float* v) {
  if (s.kind == Kind::TransformValue) {
    Vector3 x;
    switch (s.prop) {
      case Prop::Position: x = TransformOf(s).Position(); break;
      case Prop::LocalPosition: x = TransformOf(s).LocalPosition(); break;
      case Prop::LocalScale: x = TransformOf(s).LocalScale(); break;
      case Prop::EulerAngles: x = TransformOf(s).EulerAngles(); break;
      case Prop::LocalEulerAngles: x = TransformOf(s).LocalEulerAngles(); break;
    }
    v[0] = x.x;
    v[1] = x.y;
    v[2] = x.z;
  } else if (s.cold->get) {
    s.cold->get(v);
  }
}

// Tests in a row rather than a jump table: one well-predicted branch each.
void Write(const State& s, const float* v) {
  if (const auto* set = std::get_if<detail::ValueSetter>(&s.sink)) {
    (*set)(v);
  } else if (const auto* t = std::get_if<Transform*>(&s.sink)) {
    const Vector3 x{v[0], v[1], v[2]};
    if (s.prop == Prop::LocalPosition) (*t)->SetLocalPosition(x);
    else if (s.prop == Prop::Position) (*t)->SetPosition(x);
    else if (s.prop == Prop::LocalScale) (*t)->SetLocalScale(x);
    else if (s.prop == Prop::EulerAngles) (*t)->SetEulerAngles(x);
    else (*t)->SetLocalEulerAngles(x);
  }
}

// Sets the value for a fraction of the pass from 0 to 1, bent by the ease.
void ApplyFraction(State& s, float frac) {
  if (s.sink.index() == 0) return;
  const float e = Evaluate(s.ease, frac);
  float v[4];
  // Every component (the unused ones are 0): no loop over the size.
  if (s.path) {
    const float u = 1 - e;
    // Quadratic Bezier: with from 0, control 10, to 4 and an eased fraction of 0.5, the value is
    // 0.25 * 0 + 0.5 * 10 + 0.25 * 4 = 6.
    for (int i = 0; i < 4; ++i) v[i] = u * u * s.from[i] + 2 * u * e * s.cold->control[i] + e * e * s.to[i];
  } else {
    for (int i = 0; i < 4; ++i) v[i] = s.from[i] + (s.to[i] - s.from[i]) * e;
  }
  Write(s, v);
}

// Runs once per tween, because nothing clears `kStarted` afterwards, not even `Rewind`. The start
// value is read here and not at creation, so changes made during the delay count.
void Begin(State& s, bool fire) {
  Mark(s, kStarted, true);
  if (s.kind == Kind::Value || s.kind == Kind::TransformValue) {
    float v[4] = {0, 0, 0, 0};
    Read(s, v);
    for (int i = 0; i < 4; ++i) {
      s.from[i] = v[i];
      // A relative tween with an end of 2 that starts at 5 runs to 7. A path's control point is
      // shifted by the same start value below.
      s.to[i] = s.relative ? v[i] + s.cold->end[i] : s.cold->end[i];
    }
    if (s.path && s.relative)
      for (int i = 0; i < 4; ++i) s.cold->control[i] += v[i];
  }
  if (fire) Call(s.cold->onStart, "start handler");
}

// The delay counts once, not per pass: a delay of 0.2 s and three passes of 0.5 s give 1.7 s.
double Span(const State& s) {
  if (s.loops < 0) return std::numeric_limits<double>::infinity();
  return s.delay + s.duration * s.loops;
}

bool Alive(std::uint32_t slot, std::uint32_t gen) { return Find(slot, gen) != nullptr; }

void Advance(std::uint32_t slot, double newTime, bool fire);

// Sequence parts between two times of one pass (inner times, after the ease).
void SeekParts(std::uint32_t slot, double from, double to, bool fire) {
  State* s = &M().At(slot);
  const std::uint32_t gen = s->gen;
  const bool forward = to >= from;
  auto seekChildren = [&](double a, double b) {
    // A handler of the previous part may have killed the whole sequence, and the rest must then
    // stay untouched.
    if (!Alive(slot, gen)) return;
    // Copy: a part's handler may add to the list.
    const std::vector<Part> parts = M().At(slot).cold->seq->parts;
    const std::size_t n = parts.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Part& p = parts[forward ? k : n - 1 - k];
      State* c = Find(p.slot, p.gen);
      if (!c) continue;
      if (TargetGone(*c)) {
        KillState(*c, p.slot);
        continue;
      }
      const double span = Span(*c);
      // Times relative to the part. A part at 0.1 s lasting 0.2 s, with the sequence going from 0
      // to 0.25 s, advances to 0.15 s; the next move to 0.5 s is clamped to its span of 0.2 s.
      const double la = a - p.start, lb = b - p.start;
      if (forward) {
        // Not reached yet, or already at its end before this move.
        if (lb <= 0 || la >= span) continue;
        Advance(p.slot, std::min(lb, span), fire);
      } else {
        if (la <= 0 || lb >= span) continue;
        Advance(p.slot, std::max(lb, 0.0), fire);
      }
      if (!Alive(slot, gen)) return;
    }
  };
  if (!forward || !fire) {
    seekChildren(from, to);
    return;
  }
  // Callbacks in time order, the parts brought to each callback's time first.
  double cur = from;
  // The due callbacks are copied out first, since one of them may kill the sequence and later ones
  // must still be valid objects to step over.
  std::vector<std::pair<double, std::function<void()>>> due;
  for (const auto& cb : s->cold->seq->callbacks)
    if ((cb.time > from || (cb.time == 0 && from == 0)) && cb.time <= to) due.emplace_back(cb.time, cb.fn);
  for (auto& [t, fn] : due) {
    seekChildren(cur, t);
    if (!Alive(slot, gen)) return;
    cur = t;
    Call(fn, "callback");
    if (!Alive(slot, gen)) return;
  }
  seekChildren(cur, to);
}

// A sequence's ease bends its time line as a whole, so the parts see eased time. Value tweens are
// eased in `ApplyFraction` instead and pass through unchanged.
double Inner(const State& s, double passTime) {
  if (s.duration <= 0) return passTime;
  if (s.kind == Kind::Sequence && s.ease != Ease::Linear)
    return s.duration * Evaluate(s.ease, static_cast<float>(passTime / s.duration));
  return passTime;
}

// Where a time falls among the passes; `done` says that the last pass is over.
struct PassPos {
  long long pass;
  double t;  // time within the pass, before the ping-pong turn
  bool done;
};

// `p` is the time since the delay ended. With passes of 0.5 s and three loops, 1.2 s gives pass 2
// at 0.2 s, and 1.5 s gives the end of pass 2, done. A tween without duration is done at once.
PassPos Locate(const State& s, double p) {
  if (s.duration <= 0) return {std::max(s.loops, 1) - 1, 0, true};
  if (s.loops >= 0 && p + kEpsilon >= s.duration * s.loops) return {s.loops - 1, s.duration, true};
  const auto k = static_cast<long long>(std::floor((p + kEpsilon) / s.duration));
  // The tolerance can count a pass as begun a hair early, which would make this difference
  // slightly negative.
  return {k, std::max(0.0, p - static_cast<double>(k) * s.duration), false};
}

bool Backwards(const State& s, long long pass) { return s.loopType == LoopType::PingPong && (pass % 2) == 1; }

// Time within the pass as the value sees it (a ping-pong pass runs back).
double Directed(const State& s, long long pass, double t) {
  // With passes of 0.5 s, 0.2 s into pass 1 of a ping-pong tween reads as 0.3 s, and the end of
  // that pass as 0.
  return Backwards(s, pass) ? s.duration - t : t;
}

// Moves a tween to `newTime` (seconds since it began, delay included).
void Advance(std::uint32_t slot, double newTime, bool fire) {
  State* s = &M().At(slot);
  const std::uint32_t gen = s->gen;
  const double oldTime = s->time;
  // Stored before any handler runs, so a handler that asks for the elapsed time gets the new one.
  s->time = newTime;
  const bool forward = newTime >= oldTime;

  if (!Is(*s, kStarted)) {
    // Still waiting out its delay. Time goes on being counted, so what runs over the delay goes
    // into the first pass: a delay of 0.2 s and a time of 0.25 s start it 0.05 s in.
    if (!forward || newTime <= 0 || newTime + kEpsilon < s->delay) return;
    Begin(*s, fire);
    // The start handler may have killed the tween.
    if (!(s = Find(slot, gen))) return;
  }

  const double pOld = std::max(0.0, oldTime - s->delay);
  const double pNew = std::max(0.0, newTime - s->delay);
  const PassPos a = Locate(*s, pOld);
  const PassPos b = Locate(*s, pNew);

  if (s->kind == Kind::Sequence) {
    double innerA = oldTime <= s->delay ? 0 : Inner(*s, Directed(*s, a.pass, a.t));
    if (forward) {
      long long pass = a.pass;
      int guard = 0;
      // Each finished pass is played to its very end before the next begins, so a large step still
      // brings the parts to their ends and fires the callbacks in between.
      while (pass < b.pass && guard++ < kMaxPassesPerStep) {
        // Finish this pass, then start the next from its beginning.
        const double endInner = Backwards(*s, pass) ? 0 : s->duration;
        SeekParts(slot, innerA, Inner(*s, endInner), fire);
        if (!(s = Find(slot, gen))) return;
        ++pass;
        const double startInner = Backwards(*s, pass) ? s->duration : 0;
        if (s->loopType == LoopType::Restart) {
          // Puts the parts back to their beginning without handlers. The backward move also clears
          // their `completeFired`, so their completion handlers fire again in the next pass. A
          // ping-pong sequence needs no such jump, as its next pass starts where this one stopped.
          SeekParts(slot, s->duration, 0, false);
          if (!(s = Find(slot, gen))) return;
        }
        innerA = Inner(*s, startInner);
      }
      const double innerB = Inner(*s, Directed(*s, b.pass, b.t));
      SeekParts(slot, innerA, innerB, fire);
    } else {
      SeekParts(slot, innerA, Inner(*s, Directed(*s, b.pass, b.t)), false);
    }
    if (!(s = Find(slot, gen))) return;
  } else if (s->kind != Kind::Empty) {
    const double inner = Directed(*s, b.pass, b.t);
    // Without a duration there is nothing to divide by, so the value goes straight to the end, or
    // to the start if the last pass runs back.
    const float frac = s->duration > 0 ? static_cast<float>(inner / s->duration) : (Backwards(*s, b.pass) ? 0.f : 1.f);
    ApplyFraction(*s, frac);
  }

  if (b.done && forward) {
    if (!s->completeFired) {
      // Set before the call, so a completion handler that itself calls `Complete` is not called a
      // second time.
      s->completeFired = true;
      if (fire) Call(s->cold->onComplete, "completion handler");
    }
  } else if (!forward) {
    s->completeFired = false;
  }
}

bool Ended(const State& s) { return s.loops >= 0 && s.time + kEpsilon >= Span(s); }

// One step over the running list. `skipNew` leaves out tweens created in this very frame, which
// then start moving in the next one.
void Step(double scaled, double unscaled, bool skipNew) {
  auto& m = M();
  ++m.stepping;
  const std::int64_t frame = Time::FrameCount();
  // Taken once: tweens that handlers add during this step are appended past `n` and wait for the
  // next. The loop goes by index because such an addition can reallocate the list.
  const std::size_t n = m.running.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t slot = m.running[i];
    State* s = &m.At(slot);
    // Most steps: a started one-pass tween inside its pass sets its value.
    if ((s->hot & kQuickMask) == kQuick && s->loops == 1 && !TargetGone(*s)) {
      const double dt = Is(*s, kUnscaled) ? unscaled : scaled;
      const double t = s->time + dt;
      const double p = t - s->delay;
      // Close to the end, still in the delay or without time passing, the full path below decides;
      // nothing has been changed yet at this point.
      if (dt > 0 && p > 0 && p + kEpsilon < s->duration) {
        s->time = t;
        ApplyFraction(*s, static_cast<float>(p / s->duration));
        continue;
      }
    }
    if (!TopLevel(*s)) continue;
    // Tested before the paused flag, so a paused tween whose target is destroyed is cleared away
    // too.
    if (TargetGone(*s)) {
      KillState(*s, slot);
      continue;
    }
    if (!Is(*s, kPlaying) || Is(*s, kFinished)) continue;
    if (Is(*s, kFresh)) {
      if (skipNew && s->cold->createdFrame == frame) continue;
      Mark(*s, kFresh, false);
    }
    const double dt = Is(*s, kUnscaled) ? unscaled : scaled;
    // With no time passing, as when scaled time stands still, the tween does not start even if its
    // delay is 0.
    if (dt <= 0) continue;
    const std::uint32_t gen = s->gen;
    Advance(slot, s->time + dt, true);
    if (!(s = Find(slot, gen))) continue;
    if (Ended(*s)) {
      if (s->autoKill) KillState(*s, slot);
      else Mark(*s, kFinished, true);
    }
  }
  // Only the outermost step tidies up, as an outer loop may still be walking the list by index.
  // The list is compacted before any slot is released, so a released slot is no longer listed.
  if (--m.stepping == 0) {
    if (m.runningStale)
      std::erase_if(m.running, [&](std::uint32_t slot) {
        const State& s = m.At(slot);
        return !TopLevel(s);
      });
    m.runningStale = false;
    for (std::uint32_t slot : m.pendingFree) Release(slot);
    m.pendingFree.clear();
  }
}

void StepFromFrame() {
  DropIfClockRestarted();
  double ds = 0, du = 0;
  M().clock.Take(ds, du);
  Step(ds, du, true);
}

// Shared by all transform tweens; a non-null `control` makes it a path. The transform is both what
// is written and the target that ends the tween.
Tween MakeTransform(Transform& t, Prop prop, Vector3 end, float duration, const Vector3* control) {
  auto [slot, s] = Allocate();
  s->kind = Kind::TransformValue;
  s->prop = prop;
  s->sink = &t;
  Mark(*s, kWrites, true);
  s->target = t.LifeToken();
  s->cold->end = {end.x, end.y, end.z, 0};
  if (control) {
    s->path = true;
    s->cold->control = {control->x, control->y, control->z, 0};
  }
  // A negative duration becomes 0, and the tween then jumps to its end on its first step after the
  // delay.
  s->duration = std::max(0.0f, duration);
  return detail::TweenFactory::Make(slot, s->gen);
}

// Settings apply only before the start; later they would jump the value.
State* Settable(std::uint32_t slot, std::uint32_t gen, const char* what) {
  State* s = Find(slot, gen);
  if (!s) return nullptr;
  if (Is(*s, kStarted) || Is(*s, kNested)) {
    Log::Engine()->warn("Tween {} ignored: the tween has {}", what, Is(*s, kStarted) ? "started" : "joined a sequence");
    return nullptr;
  }
  return s;
}

// The duration only grows here, so trailing intervals survive: parts ending at 0.3 s plus an
// interval of 0.1 s stay at 0.4 s when a callback is inserted at 0.05 s.
void Recompute(State& seq) {
  double d = 0;
  for (const Part& p : seq.cold->seq->parts)
    if (State* c = Find(p.slot, p.gen)) d = std::max(d, p.start + Span(*c));
  for (const auto& cb : seq.cold->seq->callbacks) d = std::max(d, cb.time);
  seq.duration = std::max(seq.duration, d);
}
}  // namespace

// ---------------------------------------------------------------- handle

bool Tween::IsActive() const { return Find(slot_, gen_) != nullptr; }
// True during the delay as well; false when paused, finished or ended.
bool Tween::IsPlaying() const {
  const State* s = Find(slot_, gen_);
  return s && Is(*s, kPlaying) && !Is(*s, kFinished);
}
bool Tween::IsComplete() const {
  const State* s = Find(slot_, gen_);
  return s && Ended(*s);
}

Tween Tween::SetEase(Ease ease) const {
  if (State* s = Find(slot_, gen_)) s->ease = ease;
  return *this;
}
Tween Tween::SetDelay(float seconds) const {
  if (State* s = Settable(slot_, gen_, "delay")) s->delay = std::max(0.0f, seconds);
  return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
  if (State* s = Settable(slot_, gen_, "loops")) {
    // Zero loops count as one pass.
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
  }
  return *this;
}
Tween Tween::SetRelative(bool relative) const {
  if (State* s = Settable(slot_, gen_, "relative flag")) s->relative = relative;
  return *this;
}
Tween Tween::SetUnscaled(bool unscaled) const {
  if (State* s = Find(slot_, gen_)) Mark(*s, kUnscaled, unscaled);
  return *this;
}
Tween Tween::SetAutoKill(bool autoKill) const {
  if (State* s = Find(slot_, gen_)) s->autoKill = autoKill;
  return *this;
}
Tween Tween::SetTarget(const Object* target) const {
  if (State* s = Find(slot_, gen_)) s->target = target ? target->LifeToken() : detail::LifePtr();
  return *this;
}
Tween Tween::OnStart(std::function<void()> handler) const {
  if (State* s = Find(slot_, gen_)) s->cold->onStart = std::move(handler);
  return *this;
}
Tween Tween::OnComplete(std::function<void()> handler) const {
  if (State* s = Find(slot_, gen_)) s->cold->onComplete = std::move(handler);
  return *this;
}

// A kept tween still standing at its end stays finished; it takes a `Rewind` first to run again.
void Tween::Play() const {
  State* s = Find(slot_, gen_);
  if (!s) return;
  Mark(*s, kPlaying, true);
  if (Is(*s, kFinished) && s->time + kEpsilon < Span(*s)) Mark(*s, kFinished, false);
}
void Tween::Pause() const {
  if (State* s = Find(slot_, gen_)) Mark(*s, kPlaying, false);
}
void Tween::Kill() const {
  if (State* s = Find(slot_, gen_)) KillState(*s, slot_);
}

// Jumps to the end through `Advance`, so remaining callbacks and the completion handler run as in
// a normal step.
void Tween::Complete() const {
  State* s = Find(slot_, gen_);
  if (!s) return;
  if (TargetGone(*s)) {
    KillState(*s, slot_);
    return;
  }
  if (s->loops < 0) {
    // Forever: this pass is the last one.
    const double p = std::max(0.0, s->time - s->delay);
    // With passes of 0.5 s, an elapsed 1.2 s gives floor(2.4) + 1 = 3 passes. For ping-pong an odd
    // count is raised to the next even one, here 4, so the tween ends after a backward pass, on
    // its start value.
    s->loops = s->duration > 0 ? static_cast<int>(std::floor(p / s->duration)) + 1 : 1;
    if (s->loopType == LoopType::PingPong && s->loops % 2 == 1) ++s->loops;
  }
  const std::uint32_t slot = slot_;
  const double end = Span(*s);
  // The small addition keeps the move forward and above 0, which a tween of zero length needs in
  // order to start at all.
  if (s->time < end || !s->completeFired) Advance(slot, std::max(end, s->time + kEpsilon), true);
  if ((s = Find(slot_, gen_))) {
    // A part is kept although it auto-kills, because its sequence may still play it again.
    if (!Is(*s, kNested) && s->autoKill) KillState(*s, slot_);
    else Mark(*s, kFinished, true);
  }
}

// Goes back without calling handlers. The tween remains started, so a replay uses the start value
// read the first time and does not call the start handler again.
void Tween::Rewind() const {
  State* s = Find(slot_, gen_);
  if (!s) return;
  Mark(*s, kPlaying, false);
  Mark(*s, kFinished, false);
  if (Is(*s, kStarted)) {
    Advance(slot_, 0, false);
    // Needed for a tween without duration, for which `Advance` applies the end value even at time
    // 0.
    if ((s = Find(slot_, gen_)) && s->kind != Kind::Sequence && s->kind != Kind::Empty) ApplyFraction(*s, 0);
  } else {
    s->time = 0;
  }
  if ((s = Find(slot_, gen_))) s->completeFired = false;
}

float Tween::Duration() const {
  const State* s = Find(slot_, gen_);
  return s ? static_cast<float>(s->duration) : 0.0f;
}
float Tween::TotalDuration() const {
  const State* s = Find(slot_, gen_);
  return s ? static_cast<float>(Span(*s)) : 0.0f;
}
float Tween::Elapsed() const {
  const State* s = Find(slot_, gen_);
  return s ? static_cast<float>(s->time) : 0.0f;
}
float Tween::Delay() const {
  const State* s = Find(slot_, gen_);
  return s ? static_cast<float>(s->delay) : 0.0f;
}
int Tween::Loops() const {
  const State* s = Find(slot_, gen_);
  return s ? s->loops : 0;
}

// ---------------------------------------------------------------- sequence

Sequence& Sequence::Insert(float time, const Tween& tween) {
  State* seq = Settable(slot_, gen_, "insert");
  if (!seq) return *this;
  State* part = Find(tween.slot_, tween.gen_);
  if (!part || part == seq) {
    Log::Engine()->warn("Sequence insert ignored: the tween has ended");
    return *this;
  }
  if (Is(*part, kNested) || Is(*part, kStarted)) {
    Log::Engine()->warn("Sequence insert ignored: the tween has already started or joined a sequence");
    return *this;
  }
  if (part->loops < 0) {
    Log::Engine()->warn("Sequence insert ignored: a part cannot loop forever");
    return *this;
  }
  Mark(*part, kNested, true);
  // The part is still in the running list. `Step` passes over it as nested until the list is
  // compacted.
  M().runningStale = true;
  part->cold->parent = slot_;
  // A sequence moves its parts without looking at this flag; setting it keeps `IsPlaying` true for
  // a part that had been paused.
  Mark(*part, kPlaying, true);
  const double at = std::max(0.0f, time);
  seq->cold->seq->parts.push_back({tween.slot_, tween.gen_, at});
  seq->cold->seq->lastPlaced = at;
  Recompute(*seq);
  return *this;
}

// A tween of 0.1 s and then one of 0.2 s land at 0 and 0.1 s, making the sequence 0.3 s long.
// Intervals and callbacks at the end count too.
Sequence& Sequence::Append(const Tween& tween) {
  const State* seq = Find(slot_, gen_);
  return seq ? Insert(static_cast<float>(seq->duration), tween) : *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  const State* seq = Find(slot_, gen_);
  return seq ? Insert(static_cast<float>(seq->cold->seq->lastPlaced), tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (State* seq = Settable(slot_, gen_, "interval")) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  State* seq = Settable(slot_, gen_, "interval");
  if (!seq || seconds <= 0) return *this;
  for (Part& p : seq->cold->seq->parts) p.start += seconds;
  for (auto& cb : seq->cold->seq->callbacks) cb.time += seconds;
  // Shifted along with the parts, so a following `Join` still lines up with the last one.
  seq->cold->seq->lastPlaced += seconds;
  seq->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  const State* seq = Find(slot_, gen_);
  return seq ? InsertCallback(static_cast<float>(seq->duration), std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  State* seq = Settable(slot_, gen_, "callback");
  if (!seq || !callback) return *this;
  const double at = std::max(0.0f, time);
  auto& cbs = seq->cold->seq->callbacks;
  // The search finds the place after equal times, so callbacks at the same time fire in the order
  // they were added.
  auto it = std::upper_bound(cbs.begin(), cbs.end(), at, [](double t, const TimedCallback& c) { return t < c.time; });
  cbs.insert(it, TimedCallback{at, std::move(callback)});
  // A callback past the current end lengthens the sequence, so that its time is reached.
  Recompute(*seq);
  return *this;
}

// ---------------------------------------------------------------- factories

Tween Tweens::Move(Transform& t, Vector3 end, float d) { return MakeTransform(t, Prop::Position, end, d, nullptr); }
Tween Tweens::LocalMove(Transform& t, Vector3 end, float d) {
  return MakeTransform(t, Prop::LocalPosition, end, d, nullptr);
}
Tween Tweens::Scale(Transform& t, Vector3 end, float d) { return MakeTransform(t, Prop::LocalScale, end, d, nullptr); }
Tween Tweens::Rotate(Transform& t, Vector3 end, float d) {
  return MakeTransform(t, Prop::EulerAngles, end, d, nullptr);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 end, float d) {
  return MakeTransform(t, Prop::LocalEulerAngles, end, d, nullptr);
}
Tween Tweens::MovePath(Transform& t, Vector3 control, Vector3 end, float d) {
  return MakeTransform(t, Prop::Position, end, d, &control);
}
Tween Tweens::LocalMovePath(Transform& t, Vector3 control, Vector3 end, float d) {
  return MakeTransform(t, Prop::LocalPosition, end, d, &control);
}
Tween Tweens::ScalePath(Transform& t, Vector3 control, Vector3 end, float d) {
  return MakeTransform(t, Prop::LocalScale, end, d, &control);
}

// `end` must point to four floats, with unused ones 0. With an empty setter the tween writes
// nothing but still keeps time and calls its handlers.
Tween Tweens::MakeValue(std::function<void(float*)> get, detail::ValueSetter set, const float* end, float duration,
                         const Object* target) {
  auto [slot, s] = Allocate();
  s->kind = Kind::Value;
  s->cold->get = std::move(get);
  if (set) {
    s->sink = std::move(set);
    Mark(*s, kWrites, true);
  }
  for (int i = 0; i < 4; ++i) s->cold->end[i] = end[i];
  s->duration = std::max(0.0f, duration);
  if (target) s->target = target->LifeToken();
  return detail::TweenFactory::Make(slot, s->gen);
}

Tween Tweens::Delay(float seconds) {
  auto [slot, s] = Allocate();
  s->kind = Kind::Empty;
  s->duration = std::max(0.0f, seconds);
  return detail::TweenFactory::Make(slot, s->gen);
}

Sequence Tweens::NewSequence() {
  auto [slot, s] = Allocate();
  s->kind = Kind::Sequence;
  // Any other ease would bend the whole time line, so a sequence keeps real time unless asked
  // otherwise.
  s->ease = Ease::Linear;
  s->cold->seq = std::make_unique<SequenceData>();
  return detail::TweenFactory::MakeSequence(slot, s->gen);
}

// Matches top-level tweens only: a part is not found by its own target. A null target matches
// nothing, not the tweens without a target.
int Tweens::KillAll(const Object* target, bool complete) {
  if (!target) return 0;
  auto& m = M();
  // Handles are gathered first, since completing runs handlers that may add to the running list. A
  // tween that such a handler ends early is still counted, and its handle then does nothing.
  std::vector<Tween> hit;
  for (std::uint32_t slot : m.running) {
    const State& s = m.At(slot);
    if (TopLevel(s) && s.target && s.target->object == target) hit.push_back(detail::TweenFactory::Make(slot, s.gen));
  }
  for (const Tween& t : hit) complete ? t.Complete() : t.Kill();
  return static_cast<int>(hit.size());
}

int Tweens::KillAll() {
  auto& m = M();
  std::vector<Tween> all;
  for (std::uint32_t slot : m.running)
    if (const State& s = m.At(slot); TopLevel(s)) all.push_back(detail::TweenFactory::Make(slot, s.gen));
  for (const Tween& t : all) t.Kill();
  return static_cast<int>(all.size());
}

// Includes paused tweens and finished ones kept without auto-kill.
int Tweens::ActiveCount() {
  auto& m = M();
  int n = 0;
  for (std::uint32_t slot : m.running)
    if (const State& s = m.At(slot); TopLevel(s)) ++n;
  return n;
}

// Passes false so that tweens made in the current frame move too, which lets a caller create and
// step them without a frame going by.
void Tweens::Update(double scaledDelta, double unscaledDelta) { Step(scaledDelta, unscaledDelta, false); }

void Tweens::Reset() {
  auto& m = M();
  KillAll();
  // Emptied before the slots are released, in the same order as at the end of a step, so that no
  // released slot is still listed.
  m.running.clear();
  for (std::uint32_t slot : m.pendingFree) Release(slot);
  m.pendingFree.clear();
  m.clock.Restart();
}

}  // namespace engine
