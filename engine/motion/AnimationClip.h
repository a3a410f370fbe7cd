#pragma once
// Animation clips: keyframed curves over the animated object and its
// children (by path), with a length, a loop flag and events. Curves reach
// their property through the binding registry: a component kind and a
// property name give a setter. The transform's and the object's bindings are
// built in; other components (sprites, texts, groups) register their own.
//
// Clips are read from JSON files of ours under assets/Animations/ (see
// docs/motion.md for the format); a malformed file is an error naming the
// file and the key.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

// A malformed clip or controller file; the message names the file and key.
class AnimationFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CurveInterpolation : std::uint8_t { Linear, Constant };

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct FloatCurve {
  std::string path;       // child path from the animated object; "" is the object itself
  std::string component;  // "Transform", "GameObject", or a registered kind
  std::string property;   // "localPosition.x", "active", "color.a" ...
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<Keyframe> keys;  // ordered by time
  float Evaluate(float time) const;
};

// A curve of names (sprite swaps): the value of the last key at or before
// the time.
struct ReferenceCurve {
  std::string path, component, property;
  std::vector<std::pair<float, std::string>> keys;
  const std::string* Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

// A component that takes the clip events of its object: "a named method".
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // True when the receiver has a method of that name (and ran it).
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  float frameRate = 60;
  std::vector<FloatCurve> curves;
  std::vector<ReferenceCurve> references;
  std::vector<AnimationEvent> events;  // ordered by time

  float Length() const { return length; }
  bool IsLooping() const { return loop; }

  // Throws AnimationFormatError naming `file` and the key.
  static std::shared_ptr<AnimationClip> Parse(std::string_view json, std::string_view file);
  // The clip at a resource path ("Animations/piece_hit"), read once and
  // shared; nullptr (logged) when absent or malformed.
  static std::shared_ptr<const AnimationClip> Load(std::string_view path);
  static void ClearCache();
};

// Setters bound to one object: made once per clip and object, called every
// frame. The life token tells when the bound component is gone.
struct BoundFloat {
  detail::LifePtr life;
  std::function<void(float)> set;
};
struct BoundReference {
  detail::LifePtr life;
  std::function<void(const std::string&)> set;
};

class AnimationBindings {
 public:
  // Given the object a curve's path leads to, a setter for the property, or
  // none when the object lacks the component.
  using FloatBinder = std::function<std::optional<BoundFloat>(GameObject&)>;
  using ReferenceBinder = std::function<std::optional<BoundReference>(GameObject&)>;

  // A later registration of the same kind and property replaces the earlier.
  static void RegisterFloat(std::string component, std::string property, FloatBinder binder);
  static void RegisterReference(std::string component, std::string property, ReferenceBinder binder);
  // A float property of a component type, by member accessors:
  //   AnimationBindings::RegisterFloat<Sprite>("SpriteRenderer", "color.a",
  //       [](Sprite& s, float a) { auto c = s.GetColor(); c.a = a; s.SetColor(c); });
  template <typename T>
  static void RegisterFloat(std::string component, std::string property, std::function<void(T&, float)> set);
  template <typename T>
  static void RegisterReference(std::string component, std::string property,
                                std::function<void(T&, const std::string&)> set);
  // The binder behind RegisterFloat<T>: `set` on the object's T.
  template <typename T>
  static FloatBinder FloatBinderOf(std::function<void(T&, float)> set);

  static std::optional<BoundFloat> BindFloat(GameObject& go, const std::string& component, const std::string& property);
  static std::optional<BoundReference> BindReference(GameObject& go, const std::string& component,
                                                     const std::string& property);
  static bool HasFloat(const std::string& component, const std::string& property);
  static bool HasReference(const std::string& component, const std::string& property);
};


template <typename T>
AnimationBindings::FloatBinder AnimationBindings::FloatBinderOf(std::function<void(T&, float)> set) {
  return [set = std::move(set)](GameObject& go) -> std::optional<BoundFloat> {
    T* c = go.GetComponent<T>();
    if (!c) return std::nullopt;
    return BoundFloat{c->LifeToken(), [c, set](float v) { set(*c, v); }};
  };
}

template <typename T>
void AnimationBindings::RegisterFloat(std::string component, std::string property,
                                      std::function<void(T&, float)> set) {
  RegisterFloat(std::move(component), std::move(property), FloatBinderOf<T>(std::move(set)));
}

template <typename T>
void AnimationBindings::RegisterReference(std::string component, std::string property,
                                          std::function<void(T&, const std::string&)> set) {
  RegisterReference(std::move(component), std::move(property),
                    [set](GameObject& go) -> std::optional<BoundReference> {
                      T* c = go.GetComponent<T>();
                      if (!c) return std::nullopt;
                      return BoundReference{c->LifeToken(), [c, set](const std::string& v) { set(*c, v); }};
                    });
}

}  // namespace engine
