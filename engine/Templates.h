#pragma once
// Object templates ("Prefabs/..."): builder functions registered by resource
// path. Instantiating runs the builder; the objects it makes get Awake and
// OnEnable once it returns, like any created object.
//
// Two forms of builder:
//  - Register(path, fn(Transform* parent) -> GameObject*): the function
//    makes the tree itself;
//  - Define(path, fn(TemplateBuilder&)): the builder makes the root under
//    the parent (its local values kept), wires components by type, finds
//    child references by path and reads the designer values an instance is
//    given (floats, colours, clip names ...) with the template's defaults.
//
//   Templates::Define("Prefabs/Star", [](TemplateBuilder& b) {
//     GameObject* root = b.Root("Star");
//     auto* view = b.Add<StarView>(root);
//     view->icon = b.Add<Sprite>(b.Child(root, "Icon"));
//     view->pulse = b.Clip("pulseClip", "Animations/pulse");
//     view->speed = b.Float("speed", 1.5f);
//   });
//   auto* star = Templates::Instantiate<StarView>("Prefabs/Star", parent, {{"speed", 3.0f}});
//
// A builder that fails (a missing child or clip, an exception) is logged
// with the template's path; the partial tree is destroyed and Instantiate
// gives nullptr.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

class AnimationClip;

// A designer value given to one instance: a number, a flag, a colour, a
// vector or a text (clip names, child paths, resource names).
using DesignerValue = std::variant<float, int, bool, Color, Vector3, std::string>;
using DesignerValues = std::map<std::string, DesignerValue, std::less<>>;

// A template that cannot be built; the message names the template.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TemplateBuilder {
 public:
  TemplateBuilder(std::string path, Transform* parent, const DesignerValues& values)
      : path_(std::move(path)), parent_(parent), values_(values) {}

  const std::string& Path() const { return path_; }
  Transform* Parent() const { return parent_; }

  // The instance's root: under the parent, with the local values the
  // builder sets. Once only.
  GameObject* Root(std::string name);
  GameObject* RootObject() const { return root_; }
  // A new child object.
  GameObject* Child(GameObject* parent, std::string name);
  template <typename T, typename... Args>
  T* Add(GameObject* go, Args&&... args) {
    if (!go) Fail("no object to add a component to");
    return go->AddComponent<T>(std::forward<Args>(args)...);
  }
  // A child reference: the T on the object at `path` under `from` (a
  // TemplateError naming the template and path when absent).
  template <typename T>
  T* Find(GameObject* from, std::string_view path) const {
    GameObject* go = FindObject(from, path);
    T* c = go->GetComponent<T>();
    if (!c) Fail("'" + std::string(path) + "' has no component of the expected kind");
    return c;
  }
  GameObject* FindObject(GameObject* from, std::string_view path) const;

  // ---- designer values: the instance's value, or the template's default
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  Color ColorValue(std::string_view key, Color fallback) const;
  Vector3 Vector(std::string_view key, Vector3 fallback) const;
  std::string String(std::string_view key, std::string fallback) const;
  // The clip named by the value (a resource path); a TemplateError when it
  // cannot be loaded.
  std::shared_ptr<const AnimationClip> Clip(std::string_view key, std::string fallback) const;

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  template <typename T>
  const T* Value(std::string_view key) const;
  template <typename T>
  T Or(std::string_view key, T fallback) const;
  std::string path_;
  Transform* parent_;
  const DesignerValues& values_;
  GameObject* root_ = nullptr;
};

class Templates {
 public:
  // Builds the template's object tree under `parent` and returns its root.
  using Builder = std::function<GameObject*(Transform* parent)>;
  using Definition = std::function<void(TemplateBuilder&)>;

  // A later registration of the same path replaces the earlier.
  static void Register(std::string path, Builder builder);
  static void Define(std::string path, Definition definition);
  static bool Has(std::string_view path);
  // The new root, or nullptr (logged) for an unknown path or a failed build.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr,
                                 const DesignerValues& values = {});
  // The root's T, or nullptr (logged; the instance is destroyed) when the
  // root has none.
  template <typename T>
  static T* Instantiate(std::string_view path, Transform* parent = nullptr, const DesignerValues& values = {}) {
    GameObject* root = Instantiate(path, parent, values);
    if (!root) return nullptr;
    if (T* c = root->GetComponent<T>()) return c;
    Log::Engine()->error("Object template '{}' has no component of the kind asked for on its root", path);
    Destroy(root);
    return nullptr;
  }
  static void Clear();
};

}  // namespace engine
