/*
 * Turns JSON text into checked controllers and, on each step, moves every live, enabled animator
 * forward in time, writes the clip's values into its objects, and then sends events and runs state
 * handlers. StepAll reaches the animators through one shared live list and hands each its own
 * delta; Step gives that to the playback if there is one, else to the controller's current state.
 * Both paths end in Sample, which resolves a clip's curves to setters through a small per-animator
 * cache and fires the events in the time span just crossed. Events and handlers may call back into
 * the animator, so the code around them holds local shared pointers, compares serials or re-reads
 * members before going on.
 */
#include "engine/motion/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationJson.h"
#include "engine/motion/LiveList.h"

namespace engine {
namespace {
// Tolerance in seconds for time comparisons. FireEvents adds it to both ends of its window, so
// neighbouring windows share no event: one at 0.5 belongs to (0.4, 0.5] and is rejected by (0.5,
// 0.6], because 0.5 is not above 0.5 + 1e-6.
constexpr double kEpsilon = 1e-6;
constexpr std::size_t kMaxCachedBindings = 16;

detail::LiveList<Animator>& L() {
  static detail::LiveList<Animator> live(FrameStage::Animators, &Animator::StepAll);
  return live;
}

// Maps running time to a time inside the clip. With length 2, t = 5 gives 1 when looping and 2
// when not; a looping clip at exactly t = 2 is back at 0. The length test comes first because fmod
// by zero gives NaN.
double ClipTime(const AnimationClip& clip, double t) {
  if (clip.length <= 0) return 0;
  if (clip.loop) {
    const double r = std::fmod(t, static_cast<double>(clip.length));
    return r < 0 ? 0 : r;
  }
  return std::min(t, static_cast<double>(clip.length));
}
}  // namespace

// ---------------------------------------------------------------- controller

const AnimatorState* AnimatorController::FindState(std::string_view state) const {
  // The result points into `states`, and animators keep such a pointer as their current state, so
  // the vector must not change while a controller is in use.
  for (const auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
  if (defaultState.empty()) return states.empty() ? nullptr : &states.front();
  return FindState(defaultState);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

// Reads parameters, then states, then transitions, because transitions are checked against the
// other two. The code after each Fail call relies on it throwing: `param`, for example, is
// dereferenced right after its null check.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view file) {
  animjson::Reader r(file);
  const auto doc = r.Document(text);
  auto c = std::make_shared<AnimatorController>();
  c->name = r.String(doc, "name", "", std::string(file));
  for (const auto& [i, p] : r.Items(doc, "parameters")) {
    const std::string at = "parameters[" + std::to_string(i) + "]";
    AnimatorParameter param;
    param.name = r.String(p, "name", at);
    // Looked up before the push, so only earlier parameters are compared and an entry cannot clash
    // with itself.
    if (c->FindParameter(param.name)) r.Fail(at + ".name", "'" + param.name + "' is named twice");
    const std::string type = r.String(p, "type", at);
    if (type == "bool") param.type = AnimatorParameterType::Bool;
    else if (type == "int") param.type = AnimatorParameterType::Int;
    else if (type == "float") param.type = AnimatorParameterType::Float;
    else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
    else r.Fail(at + ".type", "must be \"bool\", \"int\", \"float\" or \"trigger\"");
    // Flags become 1 or 0 so that all four parameter types fit the same float storage in the
    // animator.
    if (param.type == AnimatorParameterType::Bool || param.type == AnimatorParameterType::Trigger)
      param.defaultValue = r.Bool(p, "default", at, false) ? 1.0f : 0.0f;
    else
      param.defaultValue = r.Number(p, "default", at, 0);
    c->parameters.push_back(std::move(param));
  }
  for (const auto& [i, s] : r.Items(doc, "states", "", true)) {
    const std::string at = "states[" + std::to_string(i) + "]";
    AnimatorState state;
    state.name = r.String(s, "name", at);
    if (c->FindState(state.name)) r.Fail(at + ".name", "state '" + state.name + "' is named twice");
    state.speed = r.Number(s, "speed", at, 1);
    if (state.speed < 0) r.Fail(at + ".speed", "must not be negative");
    const std::string clip = r.String(s, "clip", at, "");
    if (!clip.empty()) {
      state.clip = AnimationClip::Load(clip);
      if (!state.clip) r.Fail(at + ".clip", "clip '" + clip + "' cannot be loaded");
    }
    c->states.push_back(std::move(state));
  }
  if (c->states.empty()) r.Fail("states", "must hold at least one state");
  c->defaultState = r.String(doc, "defaultState", "", "");
  // An empty name passes here because DefaultState then picks the first state, which the check
  // above guarantees.
  if (!c->DefaultState()) r.Fail("defaultState", "names no state: '" + c->defaultState + "'");

  for (const auto& [i, t] : r.Items(doc, "transitions")) {
    const std::string at = "transitions[" + std::to_string(i) + "]";
    AnimatorTransition tr;
    tr.from = r.String(t, "from", at);
    // An empty `from` is how the stepping code recognises a transition open to any state.
    if (tr.from == "*") tr.from.clear();
    else if (!c->FindState(tr.from)) r.Fail(at + ".from", "names no state: '" + tr.from + "'");
    tr.to = r.String(t, "to", at);
    if (!c->FindState(tr.to)) r.Fail(at + ".to", "names no state: '" + tr.to + "'");
    // An explicit null counts as absent: the transition then has no exit time and must have
    // conditions.
    if (t.contains("exitTime") && !t["exitTime"].is_null()) {
      tr.hasExitTime = true;
      tr.exitTime = r.Number(t, "exitTime", at);
      if (tr.exitTime < 0) r.Fail(at + ".exitTime", "must not be negative");
    }
    for (const auto& [k, cond] : r.Items(t, "conditions", at)) {
      const std::string cat = at + ".conditions[" + std::to_string(k) + "]";
      AnimatorCondition condition;
      condition.parameter = r.String(cond, "parameter", cat);
      const AnimatorParameter* param = c->FindParameter(condition.parameter);
      if (!param) r.Fail(cat + ".parameter", "names no parameter: '" + condition.parameter + "'");
      const std::string mode = r.String(cond, "mode", cat, "if");
      using M = AnimatorCondition::Mode;
      // Flags go only with if and ifNot, numbers only with the comparing modes. As the mode
      // defaults to "if", a condition on an int parameter must name its mode or it is rejected
      // below.
      const bool flag = param->type == AnimatorParameterType::Bool || param->type == AnimatorParameterType::Trigger;
      if (mode == "if") condition.mode = M::If;
      else if (mode == "ifNot") condition.mode = M::IfNot;
      else if (mode == "greater") condition.mode = M::Greater;
      else if (mode == "less") condition.mode = M::Less;
      else if (mode == "equals") condition.mode = M::Equals;
      else if (mode == "notEqual") condition.mode = M::NotEqual;
      else r.Fail(cat + ".mode", "must be one of if, ifNot, greater, less, equals, notEqual");
      const bool flagMode = condition.mode == M::If || condition.mode == M::IfNot;
      if (flag != flagMode) r.Fail(cat + ".mode", "'" + mode + "' does not suit parameter '" + param->name + "'");
      if (param->type == AnimatorParameterType::Float && (condition.mode == M::Equals || condition.mode == M::NotEqual))
        r.Fail(cat + ".mode", "float parameters compare with greater or less");
      condition.threshold = r.Number(cond, "threshold", cat, 0);
      tr.conditions.push_back(std::move(condition));
    }
    if (!tr.hasExitTime && tr.conditions.empty())
      r.Fail(at, "needs conditions or an exit time (it would be taken on every step)");
    c->transitions.push_back(std::move(tr));
  }
  return c;
}

namespace {
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& ControllerCache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  return animjson::LoadCached<AnimatorController>(ControllerCache(), path, "Animator controller",
                                                  &AnimatorController::Parse);
}

// Drops only the cache's own references; an animator holding a controller keeps it alive and goes
// on using it.
void AnimatorController::ClearCache() { ControllerCache().clear(); }

// ---------------------------------------------------------------- animator

struct Animator::Bound {
  std::shared_ptr<const AnimationClip> clip;
  // Runs parallel to the clip's curves, index for index; an empty entry marks a curve that found
  // no target.
  std::vector<std::optional<BoundFloat>> floats;
  std::vector<std::optional<BoundReference>> references;
};

// Calling L() here constructs the list before the animator is complete, so for an animator with
// static storage the list is destroyed after it and its destructor can still use it.
Animator::Animator() { L(); }

// Covers destruction without an earlier OnDisable, which would leave a dangling pointer in the
// list.
Animator::~Animator() { L().Remove(this); }

void Animator::OnEnable() { L().Add(this); }
void Animator::OnDisable() { L().Remove(this); }

int Animator::LiveCount() { return L().Count(); }

void Animator::StepAll(double scaledDelta, double unscaledDelta) {
  L().ForEach([&](Animator& a) {
    if (!a.Enabled()) return;
    // The animator's speed multiplies whichever delta applies: an unscaled delta of 0.02 at speed
    // 2 steps by 0.04.
    const double dt = (a.updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) * a.speed_;
    // Caught per animator, so one that throws does not stop the rest from being stepped.
    try {
      a.Step(dt);
    } catch (const std::exception& e) {
      Log::Engine()->error("Animator on '{}' failed: {}", a.GetGameObject().Name(), e.what());
    }
  });
}

// While a playback exists the controller is not stepped at all: its state time stands still and no
// transition is tried until the playback is released.
void Animator::Step(double dt) {
  if (playback_.clip) {
    const std::shared_ptr<const AnimationClip> clip = playback_.clip;  // an event may replace it
    // A held clip is posed again at its end on each step, without events and without moving time.
    if (playback_.hold) {
      Sample(*clip, clip->length, clip->length, false);
      return;
    }
    const double from = playback_.time;
    // When FromFrame() holds, a clip started in this same frame is not advanced, so its first pose
    // is at its start time and not already one delta in.
    const bool fresh = L().FromFrame() && playback_.startedFrame == Time::FrameCount();
    if (!fresh) playback_.time += dt * playback_.speed;
    // The cap lets IsPlaybackDone see the end. Looping time is left to grow, since FireEvents
    // needs the unwrapped value to tell which laps were crossed.
    if (!clip->loop) playback_.time = std::min(playback_.time, static_cast<double>(clip->length));
    Sample(*clip, from == 0 ? -2 * kEpsilon : from, playback_.time, true);
    return;
  }
  StepController(dt);
}

// state_ points into the old controller, so it has to be cleared along with it. No exit handlers
// run, and a playback is left alone.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = nullptr;
  stateTime_ = 0;
  controllerStarted_ = false;
  if (controller_)
    for (const auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
}

float* Animator::Value(std::string_view name, AnimatorParameterType type) {
  return const_cast<float*>(static_cast<const Animator*>(this)->Value(name, type));
}

// The single gate for parameter access: an unknown name or a different type is logged and gives
// nullptr, which makes setters do nothing and getters return false or 0.
const float* Animator::Value(std::string_view name, AnimatorParameterType type) const {
  const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
  if (!p || p->type != type) {
    Log::Engine()->warn("Animator on '{}': no {} parameter '{}'", GetGameObject().Name(),
                        type == AnimatorParameterType::Bool    ? "bool"
                        : type == AnimatorParameterType::Int   ? "int"
                        : type == AnimatorParameterType::Float ? "float"
                                                               : "trigger",
                        name);
    return nullptr;
  }
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (float* v = Value(name, AnimatorParameterType::Bool)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const float* v = Value(name, AnimatorParameterType::Bool);
  return v && *v != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  // Kept as a float, so whole numbers are exact only up to 16777216 in magnitude.
  if (float* v = Value(name, AnimatorParameterType::Int)) *v = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const float* v = Value(name, AnimatorParameterType::Int);
  return v ? static_cast<int>(*v) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (float* v = Value(name, AnimatorParameterType::Float)) *v = value;
}
float Animator::GetFloat(std::string_view name) const {
  const float* v = Value(name, AnimatorParameterType::Float);
  return v ? *v : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (float* v = Value(name, AnimatorParameterType::Trigger)) *v = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (float* v = Value(name, AnimatorParameterType::Trigger)) *v = 0;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

// Not wrapped for looping clips: 3 seconds into a 2 second clip gives 1.5. A state without a clip,
// or with one of no length, reports 0 on entry and 1 once time has passed.
float Animator::CurrentStateNormalizedTime() const {
  if (!state_) return 0;
  const float len = state_->clip ? state_->clip->length : 0;
  return len > 0 ? static_cast<float>(stateTime_ / len) : (stateTime_ > 0 ? 1.0f : 0.0f);
}

void Animator::Play(std::string_view state) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Engine()->error("Animator on '{}': no state '{}'", GetGameObject().Name(), state);
    return;
  }
  if (state_) RunHandlers(state_->name, false);
  // Without this, a Play before the first step would be overridden when that step entered the
  // default state.
  controllerStarted_ = true;
  EnterState(s, 0);
}

// Enter and exit handlers share one list and one id counter, so RemoveStateHandler needs only the
// id.
int Animator::OnStateEnter(std::string state, std::function<void()> handler) {
  handlers_.push_back({nextHandler_, true, std::move(state), std::move(handler)});
  return nextHandler_++;
}
int Animator::OnStateExit(std::string state, std::function<void()> handler) {
  handlers_.push_back({nextHandler_, false, std::move(state), std::move(handler)});
  return nextHandler_++;
}
void Animator::RemoveStateHandler(int id) {
  std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void Animator::RunHandlers(const std::string& state, bool enter) {
  // The functions are copied out first because a handler may add or remove handlers, which would
  // invalidate the loop over handlers_. One removed during the run is therefore still called this
  // time, and one added waits for the next change of state.
  std::vector<std::function<void()>> due;
  for (const auto& h : handlers_)
    if (h.enter == enter && h.state == state && h.fn) due.push_back(h.fn);
  for (auto& fn : due) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Engine()->error("State handler of '{}' failed: {}", state, e.what());
    }
  }
}

// Does not run exit handlers; callers do that first. state_ must be set before Sample, because
// BindingsFor takes ownership of the clip through it.
void Animator::EnterState(const AnimatorState* state, double time) {
  state_ = state;
  stateTime_ = time;
  // The window starts just below zero so that an event at time 0 counts: 0 is above -2e-6 + 1e-6.
  // The next step starts from stateTime_ itself, so at 0 it leaves that event out.
  if (state_->clip) Sample(*state_->clip, -2 * kEpsilon, stateTime_, true);
  RunHandlers(state->name, true);
}

// All conditions must hold. An empty list passes, which is what a transition with only an exit
// time relies on, and a parameter without a value counts as 0.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  using M = AnimatorCondition::Mode;
  for (const auto& c : t.conditions) {
    auto it = values_.find(c.parameter);
    const float v = it == values_.end() ? 0.0f : it->second;
    bool ok = false;
    switch (c.mode) {
      case M::If: ok = v != 0; break;
      case M::IfNot: ok = v == 0; break;
      case M::Greater: ok = v > c.threshold; break;
      case M::Less: ok = v < c.threshold; break;
      case M::Equals: ok = v == c.threshold; break;
      case M::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Resets the triggers this transition names and leaves others set. It looks them up in
// controller_, so it has to run before exit handlers get a chance to replace that.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    if (p && p->type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
  }
}

void Animator::StepController(double dt) {
  if (!controller_) return;
  const auto controller = controller_;  // a handler may replace it
  // The first step only enters the default state at time 0; its delta is not applied and no
  // transition is tried.
  if (!controllerStarted_) {
    controllerStarted_ = true;
    if (const AnimatorState* s = controller->DefaultState()) EnterState(s, 0);
    else
      Log::Engine()->error("Animator on '{}': controller '{}' has no default state '{}'", GetGameObject().Name(),
                           controller->name, controller->defaultState);
    return;
  }
  if (!state_) return;
  const AnimatorState* current = state_;
  const double from = stateTime_;
  stateTime_ += dt * current->speed;
  if (current->clip) Sample(*current->clip, from, stateTime_, true);
  // An event receiver called from Sample may have changed the state or controller. The transitions
  // below would then be judged for a state that has already been left.
  if (controller_ != controller || state_ != current) return;
  // Without a clip the length is 0, so any exit time counts as reached at once.
  const double len = current->clip ? current->clip->length : 0;
  for (const auto& t : controller->transitions) {
    if (!t.from.empty() && t.from != current->name) continue;
    // An any-state transition into the current state is skipped; otherwise it would restart that
    // state on every step while its conditions held.
    if (t.from.empty() && t.to == current->name) continue;
    double leftover = 0;
    if (t.hasExitTime) {
      // With a clip of 2 seconds and exitTime 0.5 this is 1.0; at state time 1.03 the transition
      // may be taken and the next state starts 0.03 in.
      const double exitAt = t.exitTime * len;
      if (stateTime_ + kEpsilon < exitAt) continue;
      leftover = std::max(0.0, stateTime_ - exitAt);
    }
    if (!ConditionsHold(t)) continue;
    const AnimatorState* next = controller->FindState(t.to);
    if (!next) continue;
    ConsumeTriggers(t);
    RunHandlers(current->name, false);
    // `next` belongs to the old controller, so it must not be entered once an exit handler has set
    // another.
    if (controller_ != controller) return;
    EnterState(next, leftover);
    // At most one transition is taken per step, the first in list order that qualifies.
    return;
  }
}

// Finds the setters for a clip, resolving them on first use. The clip must already be the
// playback's or the current state's: only then is it stored in the entry, and later lookups
// compare that stored pointer. Curves that found no target stay unbound, with no further warning,
// for as long as the entry is cached.
Animator::Bound& Animator::BindingsFor(const AnimationClip& clip) {
  for (auto& b : bindings_)
    if (b->clip.get() == &clip) return *b;
  // The whole cache is dropped when full, so a reference returned earlier does not survive a later
  // call.
  if (bindings_.size() >= kMaxCachedBindings) bindings_.clear();
  auto b = std::make_unique<Bound>();
  // Keep the clip: its address identifies the bindings.
  if (playback_.clip.get() == &clip) b->clip = playback_.clip;
  else if (state_ && state_->clip.get() == &clip) b->clip = state_->clip;
  GameObject& root = GetGameObject();
  auto find = [&](const std::string& path) -> GameObject* {
    if (path.empty()) return &root;
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
  };
  for (const auto& c : clip.curves) {
    GameObject* go = find(c.path);
    std::optional<BoundFloat> bound;
    if (go) bound = AnimationBindings::BindFloat(*go, c.component, c.property);
    if (!bound)
      Log::Engine()->warn("Clip '{}' on '{}': nothing animates {}.{} at '{}'", clip.name, root.Name(), c.component,
                          c.property, c.path);
    // Pushed even when empty, to keep the indexes in step with clip.curves.
    b->floats.push_back(std::move(bound));
  }
  for (const auto& c : clip.references) {
    GameObject* go = find(c.path);
    std::optional<BoundReference> bound;
    if (go) bound = AnimationBindings::BindReference(*go, c.component, c.property);
    if (!bound)
      Log::Engine()->warn("Clip '{}' on '{}': nothing animates {}.{} at '{}'", clip.name, root.Name(), c.component,
                          c.property, c.path);
    b->references.push_back(std::move(bound));
  }
  bindings_.push_back(std::move(b));
  return *bindings_.back();
}

// Poses at the wrapped or capped time but passes the raw `from` and `to` on to FireEvents.
void Animator::Sample(const AnimationClip& clip, double from, double to, bool events) {
  Bound& b = BindingsFor(clip);
  const auto t = static_cast<float>(ClipTime(clip, to));
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    auto& bound = b.floats[i];
    // The target may have gone since it was bound, so it is checked on every sample.
    if (bound && bound->life->object) bound->set(clip.curves[i].Evaluate(t));
  }
  for (std::size_t i = 0; i < clip.references.size(); ++i) {
    auto& bound = b.references[i];
    if (!bound || !bound->life->object) continue;
    // A null result leaves the property at its current value.
    if (const std::string* v = clip.references[i].Evaluate(t)) bound->set(*v);
  }
  // Comes last because a receiver may sample other clips, which can empty bindings_ and leave `b`
  // dangling.
  if (events && !clip.events.empty() && to > from) FireEvents(clip, from, to);
}

// Collects the due events first, then delivers them. The list points into clip.events, so the
// caller has to keep the clip alive while receivers run, as Step does with its local shared
// pointer.
void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
  const double len = clip.length;
  std::vector<const AnimationEvent*> due;
  if (clip.loop && len > 0) {
    const auto first = static_cast<long long>(std::floor(std::max(from, 0.0) / len));
    const auto last = static_cast<long long>(std::floor(to / len));
    // Each lap shifts the event times by one length. With length 1, from 0.9 and to 2.1, laps 0 to
    // 2 are tried: an event at 0.5 is due once, at 1.5, and one at 0 is due twice, at 1 and 2. The
    // cap of 1000 laps bounds the work after a huge step.
    for (long long k = first; k <= last && k - first < 1000; ++k)
      for (const auto& e : clip.events) {
        const double at = static_cast<double>(k) * len + e.time;
        if (at > from + kEpsilon && at <= to + kEpsilon) due.push_back(&e);
      }
  } else {
    for (const auto& e : clip.events)
      if (e.time > from + kEpsilon && e.time <= to + kEpsilon && e.time <= len) due.push_back(&e);
  }
  if (due.empty()) return;
  // A receiver may destroy this animator, so the reference is tested before each further event.
  const Ref<Animator> self(this);
  for (const AnimationEvent* e : due) {
    if (!self) return;
    bool handled = false;
    for (const auto& c : GetGameObject().Components()) {
      if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) {
        try {
          // Receivers are asked in component order until one returns true.
          handled = r->OnAnimationEvent(*e);
        } catch (const std::exception& ex) {
          Log::Engine()->error("Animation event '{}' on '{}' failed: {}", e->function, GetGameObject().Name(),
                               ex.what());
          // A throwing receiver counts as having handled the event: no other is asked, and the
          // warning below is not logged on top of the error.
          handled = true;
        }
        if (handled) break;
      }
    }
    if (!handled)
      Log::Engine()->warn("Animation event '{}' of clip '{}' has no receiver on '{}'", e->function, clip.name,
                          GetGameObject().Name());
  }
}

// A null clip is logged and leaves the current playback and serial untouched. Nothing is posed
// here; that happens on the next step.
void Animator::PlayClip(std::shared_ptr<const AnimationClip> clip, float speed) {
  if (!clip) {
    Log::Engine()->error("Animator on '{}': no clip to play", GetGameObject().Name());
    return;
  }
  playback_ = Playback{std::move(clip), 0, speed < 0 ? 0 : speed, false, Time::FrameCount()};
  ++playbackSerial_;
}

void Animator::HoldLastFrame(std::shared_ptr<const AnimationClip> clip) {
  PlayClip(std::move(clip), 0);
  if (!playback_.clip) return;
  playback_.hold = true;
  playback_.time = playback_.clip->length;
  // Posed at once, so the last frame shows without waiting for a step.
  Sample(*playback_.clip, playback_.time, playback_.time, false);
}

// No playback counts as done, and so does a held one. A looping clip that is not held never is.
bool Animator::IsPlaybackDone() const {
  if (!playback_.clip) return true;
  if (playback_.hold) return true;
  return !playback_.clip->loop && playback_.time + kEpsilon >= playback_.clip->length;
}

// Leaves the pose and the serial as they are; the controller resumes from its old state time on
// the next step.
void Animator::ReleasePlayback() { playback_ = Playback{}; }

void Animator::FinishPlayback() {
  if (!playback_.clip) return;
  const std::shared_ptr<const AnimationClip> clip = playback_.clip;
  const std::uint64_t serial = playbackSerial_;
  if (!clip->loop && !playback_.hold && playback_.time < clip->length) {
    const double from = playback_.time;
    playback_.time = clip->length;
    Sample(*clip, from == 0 ? -2 * kEpsilon : from, playback_.time, true);
  }
  // A receiver called from Sample may have started another clip. The serial then differs, and
  // releasing would cut off the new playback.
  if (playbackSerial_ == serial) ReleasePlayback();
}

// Speed is not considered, so a clip paused at speed 0 still counts as playing. A state without a
// clip does not.
bool Animator::IsPlaying() const {
  if (playback_.clip) return !IsPlaybackDone();
  if (!state_ || !state_->clip) return false;
  return state_->clip->loop || stateTime_ + kEpsilon < state_->clip->length;
}

// Both speeds count: a 3 second clip at time 1, with playback speed 2 and animator speed 0.5, has
// 2 seconds left. A rate of 0 also returns 0, so 0 alone does not mean the clip has ended.
float Animator::TimeLeft() const {
  if (playback_.clip) {
    if (IsPlaybackDone() || playback_.clip->loop) return 0;
    const double rate = static_cast<double>(playback_.speed) * speed_;
    return rate > 0 ? static_cast<float>((playback_.clip->length - playback_.time) / rate) : 0.0f;
  }
  if (!state_ || !state_->clip || state_->clip->loop) return 0;
  const double rate = static_cast<double>(state_->speed) * speed_;
  // State time is not capped at the clip's length, so this can be negative and is tested below.
  const double left = state_->clip->length - stateTime_;
  return rate > 0 && left > 0 ? static_cast<float>(left / rate) : 0.0f;
}

// controllerStarted_ stays set, so the default state is not entered again by itself; the
// controller idles until Play or SetController.
void Animator::Stop() {
  ReleasePlayback();
  if (state_) RunHandlers(state_->name, false);
  state_ = nullptr;
}

Routine PlayClipRoutine(Ref<Animator> animator, std::shared_ptr<const AnimationClip> clip, float speed, bool realTime) {
  // Written as !(speed > 0) so that NaN is refused along with zero and negatives, which would give
  // no usable wait below.
  if (!animator || !clip || !(speed > 0)) co_return;
  animator->PlayClip(clip, speed);
  if (clip->loop) co_return;
  // Read after PlayClip, which has just changed it, so it identifies this very playback.
  const std::uint64_t serial = animator->PlaybackSerial();
  // Only `speed` counts here, not the animator's own: a 2 second clip at speed 2 waits 1 second.
  // If the animator runs slower than that, FinishPlayback jumps to the end and fires the events
  // still left.
  const auto wait = static_cast<float>(clip->length / speed);
  co_await WaitForTime(wait, realTime);
  // The animator may have been destroyed during the wait, so the reference is tested again before
  // use.
  if (animator && animator->PlaybackSerial() == serial) animator->FinishPlayback();
}

}  // namespace engine
