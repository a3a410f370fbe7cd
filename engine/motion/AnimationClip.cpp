/*
 * Evaluates keyframed curves, parses clips from JSON and keeps the registry that turns a component
 * and property name into a setter. Parse reads through animjson::Reader, which throws at the first
 * bad key; Load puts a cache in front of it and logs format errors instead. Parsing does not
 * consult the registry, so a curve naming an unknown property still loads and simply gets no
 * setter when bound. Evaluate and the setters do not call each other: the caller passes the value
 * from one to the other.
 */
#include "engine/motion/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/motion/AnimationJson.h"
#include "engine/motion/DrawingBindings.h"

namespace engine {

// ---------------------------------------------------------------- curves

float FloatCurve::Evaluate(float time) const {
  // An empty curve gives 0, and times outside the keys hold the first or last value. These returns
  // also guarantee that the search below finds a key with another one before it.
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than `time`. Where inner keys share a time, `a` is therefore the
  // last of them.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  if (interpolation == CurveInterpolation::Constant || b.time <= a.time) return a.value;
  // With keys (0, 10) and (2, 20), time 0.5 gives 10 + 10 * 0.25 = 12.5; a constant curve would
  // have returned 10 above.
  return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

// Before the first key the first name is used: with keys at 0.5 and 1, time 0.2 and time 0.7 both
// give the first. Null means there are no keys. The pointer refers into `keys`, so it must not
// outlive the curve or a change to them.
const std::string* ReferenceCurve::Evaluate(float time) const {
  const std::string* out = nullptr;
  for (const auto& [t, v] : keys) {
    if (t > time) break;
    out = &v;
  }
  if (!out && !keys.empty()) out = &keys.front().second;
  return out;
}

// ---------------------------------------------------------------- file format

namespace {
// Only the path may be left out; it then targets the animated object itself.
template <typename Curve>
void ReadTarget(const animjson::Reader& r, const nlohmann::json& c, const std::string& at, Curve& curve) {
  curve.path = r.String(c, "path", at, "");
  curve.component = r.String(c, "component", at);
  curve.property = r.String(c, "property", at);
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view file) {
  using animjson::Reader;
  Reader r(file);
  const nlohmann::json doc = r.Document(text);
  auto clip = std::make_shared<AnimationClip>();
  // An unnamed clip takes the file's name.
  clip->name = r.String(doc, "name", "", std::string(file));
  clip->length = r.Number(doc, "length", "");
  if (clip->length < 0) r.Fail("length", "must not be negative");
  clip->loop = r.Bool(doc, "loop", "", false);
  clip->frameRate = r.Number(doc, "frameRate", "", 60);
  if (clip->frameRate <= 0) r.Fail("frameRate", "must be above 0");

  // Only negative times are refused; a key or event later than the clip's length is accepted.
  auto checkTime = [&](float t, const std::string& key) {
    if (t < 0) r.Fail(key, "a key time must not be negative");
  };
  for (const auto& [i, c] : r.Items(doc, "curves")) {
    const std::string at = "curves[" + std::to_string(i) + "]";
    FloatCurve curve;
    ReadTarget(r, c, at, curve);
    const std::string interp = r.String(c, "interpolation", at, "linear");
    if (interp == "linear") curve.interpolation = CurveInterpolation::Linear;
    else if (interp == "constant") curve.interpolation = CurveInterpolation::Constant;
    else r.Fail(at + ".interpolation", "must be \"linear\" or \"constant\"");
    // The member must be present, but an empty array passes and leaves a curve without keys.
    for (const auto& [k, key] : r.Items(c, "keys", at, true)) {
      const std::string kat = at + ".keys[" + std::to_string(k) + "]";
      if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
        r.Fail(kat, "must be [time, value] with two numbers");
      Keyframe kf{r.Value(key[0], kat), r.Value(key[1], kat)};
      checkTime(kf.time, kat);
      // Equal times are allowed and make a jump in a linear curve: [0, 0], [1, 0], [1, 5] stays at
      // 0 until time 1 and is 5 from there. Going backwards is refused because Evaluate's binary
      // search needs sorted keys.
      if (!curve.keys.empty() && kf.time < curve.keys.back().time) r.Fail(kat, "keys must be in time order");
      curve.keys.push_back(kf);
    }
    clip->curves.push_back(std::move(curve));
  }
  for (const auto& [i, c] : r.Items(doc, "references")) {
    const std::string at = "references[" + std::to_string(i) + "]";
    ReferenceCurve curve;
    ReadTarget(r, c, at, curve);
    for (const auto& [k, key] : r.Items(c, "keys", at, true)) {
      const std::string kat = at + ".keys[" + std::to_string(k) + "]";
      if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string())
        r.Fail(kat, "must be [time, \"name\"]");
      const float t = r.Value(key[0], kat);
      checkTime(t, kat);
      // Evaluate stops at the first later key, so an unsorted one would hide those after it.
      if (!curve.keys.empty() && t < curve.keys.back().first) r.Fail(kat, "keys must be in time order");
      curve.keys.emplace_back(t, key[1].get<std::string>());
    }
    clip->references.push_back(std::move(curve));
  }
  for (const auto& [i, e] : r.Items(doc, "events")) {
    const std::string at = "events[" + std::to_string(i) + "]";
    AnimationEvent ev;
    ev.time = r.Number(e, "time", at);
    checkTime(ev.time, at + ".time");
    ev.function = r.String(e, "function", at);
    if (ev.function.empty()) r.Fail(at + ".function", "must name a method");
    ev.stringParameter = r.String(e, "string", at, "");
    ev.floatParameter = r.Number(e, "float", at, 0);
    ev.intParameter = e.contains("int") ? static_cast<int>(r.Value(e["int"], at + ".int", true)) : 0;
    clip->events.push_back(std::move(ev));
  }
  // Events may be written in any order, unlike keys. The stable sort keeps events of the same time
  // in file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

namespace {
std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>& ClipCache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
  return animjson::LoadCached<AnimationClip>(ClipCache(), path, "Animation clip", &AnimationClip::Parse);
}

// Clips still held by callers live on through their shared_ptr; the next Load of a path reads the
// file again.
void AnimationClip::ClearCache() { ClipCache().clear(); }

// ---------------------------------------------------------------- bindings

namespace {
// Both maps are keyed by component and property name together.
struct Registry {
  detail::FloatBinders floats;
  detail::ReferenceBinders references;
};

// Registers three setters, such as "localPosition.x", "localPosition.y" and "localPosition.z".
// Each reads the vector, changes one axis and writes it back, so curves on different axes do not
// overwrite one another.
void AddTransformAxis(Registry& r, const std::string& name, Vector3 (Transform::*get)() const,
                      void (Transform::*set)(Vector3)) {
  const char* axes[3] = {"x", "y", "z"};
  for (int axis = 0; axis < 3; ++axis) {
    r.floats[{"Transform", name + "." + axes[axis]}] = [get, set, axis](GameObject& go) -> std::optional<BoundFloat> {
      Transform* t = &go.GetTransform();
      // The setter holds a plain pointer, so the caller must check the life token before calling
      // it.
      return BoundFloat{t->LifeToken(), [t, get, set, axis](float v) {
                          Vector3 x = (t->*get)();
                          (axis == 0 ? x.x : axis == 1 ? x.y : x.z) = v;
                          (t->*set)(x);
                        }};
    };
  }
}

// Built on first use, so a registration made during another file's static initialisation finds the
// built-in bindings in place.
Registry& R() {
  static Registry r = [] {
    Registry reg;
    AddTransformAxis(reg, "localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    AddTransformAxis(reg, "position", &Transform::Position, &Transform::SetPosition);
    AddTransformAxis(reg, "localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
    AddTransformAxis(reg, "localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    reg.floats[{"GameObject", "active"}] = [](GameObject& go) -> std::optional<BoundFloat> {
      GameObject* g = &go;
      // A linear curve from 0 to 1 switches the object on just past the middle; exactly 0.5 is
      // still off.
      return BoundFloat{g->LifeToken(), [g](float v) { g->SetActive(v > 0.5f); }};
    };
    // Takes the maps as arguments, since registering through AnimationBindings would enter R()
    // again while its static is still being initialised.
    detail::AddDrawingBindings(reg.floats, reg.references);
    return reg;
  }();
  return r;
}
}  // namespace

// Replacing a binder affects later binds only; setters already handed out keep working as they
// were made.
void AnimationBindings::RegisterFloat(std::string component, std::string property, FloatBinder binder) {
  R().floats[{std::move(component), std::move(property)}] = std::move(binder);
}
void AnimationBindings::RegisterReference(std::string component, std::string property, ReferenceBinder binder) {
  R().references[{std::move(component), std::move(property)}] = std::move(binder);
}

// No result can mean an unknown name pair, an empty binder, or a binder that declined this object.
std::optional<BoundFloat> AnimationBindings::BindFloat(GameObject& go, const std::string& component,
                                                       const std::string& property) {
  auto& f = R().floats;
  auto it = f.find({component, property});
  if (it == f.end() || !it->second) return std::nullopt;
  return it->second(go);
}

std::optional<BoundReference> AnimationBindings::BindReference(GameObject& go, const std::string& component,
                                                               const std::string& property) {
  auto& f = R().references;
  auto it = f.find({component, property});
  if (it == f.end() || !it->second) return std::nullopt;
  return it->second(go);
}

// Tests only that the pair is registered; whether a given object can be bound is known after
// BindFloat.
bool AnimationBindings::HasFloat(const std::string& component, const std::string& property) {
  return R().floats.count({component, property}) > 0;
}
bool AnimationBindings::HasReference(const std::string& component, const std::string& property) {
  return R().references.count({component, property}) > 0;
}

}  // namespace engine
