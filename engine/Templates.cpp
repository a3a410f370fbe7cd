/*
 * Keeps one table from resource path to builder function and runs the entry when an instance is
 * asked for. Instantiate brackets the run between the world's BeginBuild and EndBuild, so hooks on
 * the new objects wait until the whole tree is wired. A Definition works through a
 * TemplateBuilder, whose failures travel as TemplateError exceptions up to Instantiate; there they
 * are logged and the root the builder had made is destroyed.
 */
#include "engine/Templates.h"

#include <exception>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/motion/AnimationClip.h"

namespace engine {
namespace {
using Entry = std::variant<Templates::Builder, Templates::Definition>;
std::unordered_map<std::string, Entry>& Map() {
  // Built on first use, so code that registers templates during static initialisation finds a
  // constructed map whatever the order of the source files.
  static std::unordered_map<std::string, Entry> map;
  return map;
}
}  // namespace

// ---------------------------------------------------------------- builder

void TemplateBuilder::Fail(const std::string& what) const {
  throw TemplateError("Object template '" + path_ + "': " + what);
}

GameObject* TemplateBuilder::Root(std::string name) {
  // Instantiate returns, or on failure destroys, the single object held in root_; a second root
  // would leave the first out of its reach.
  if (root_) Fail("the root is made once");
  root_ = GameObject::Create(std::move(name), parent_);
  return root_;
}

GameObject* TemplateBuilder::Child(GameObject* parent, std::string name) {
  if (!parent) Fail("no parent for child '" + name + "'");
  return GameObject::Create(std::move(name), &parent->GetTransform());
}

GameObject* TemplateBuilder::FindObject(GameObject* from, std::string_view path) const {
  if (!from) Fail("no object to look for '" + std::string(path) + "' under");
  // An empty path means the starting object itself. It is handled here because Transform::Find
  // answers nullptr for an empty path.
  if (path.empty()) return from;
  Transform* t = from->GetTransform().Find(path);
  if (!t) Fail("no child '" + std::string(path) + "' under '" + from->Name() + "'");
  return &t->GetGameObject();
}

template <typename T>
const T* TemplateBuilder::Value(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  // A missing key gives nullptr and so the default, but a value of another type throws: a text
  // given for "speed" fails the build instead of being ignored.
  const T* v = std::get_if<T>(&it->second);
  if (!v) Fail("designer value '" + std::string(key) + "' is of another kind");
  return v;
}

float TemplateBuilder::Float(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  // A whole number is accepted where a float is read: {"speed", 3} is stored as int 3 and comes
  // back as 3.0f. Int() has no such conversion, so a float given for an int key fails.
  if (it != values_.end())
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return Or(key, fallback);
}
template <typename T>
T TemplateBuilder::Or(std::string_view key, T fallback) const {
  const T* v = Value<T>(key);
  return v ? *v : std::move(fallback);
}

int TemplateBuilder::Int(std::string_view key, int fallback) const { return Or(key, fallback); }
bool TemplateBuilder::Bool(std::string_view key, bool fallback) const { return Or(key, fallback); }
Color TemplateBuilder::ColorValue(std::string_view key, Color fallback) const { return Or(key, fallback); }
Vector3 TemplateBuilder::Vector(std::string_view key, Vector3 fallback) const { return Or(key, fallback); }
std::string TemplateBuilder::String(std::string_view key, std::string fallback) const {
  return Or(key, std::move(fallback));
}

std::shared_ptr<const AnimationClip> TemplateBuilder::Clip(std::string_view key, std::string fallback) const {
  const std::string name = String(key, std::move(fallback));
  auto clip = AnimationClip::Load(name);
  if (!clip) Fail("clip '" + name + "' (designer value '" + std::string(key) + "') cannot be loaded");
  return clip;
}

// ---------------------------------------------------------------- registry

void Templates::Register(std::string path, Builder builder) { Map()[std::move(path)] = std::move(builder); }

// Shares the table with Register, so a path holds one form at a time and a Define also replaces an
// earlier Register.
void Templates::Define(std::string path, Definition definition) { Map()[std::move(path)] = std::move(definition); }

bool Templates::Has(std::string_view path) { return Map().count(std::string(path)) > 0; }

GameObject* Templates::Instantiate(std::string_view path, Transform* parent, const DesignerValues& values) {
  auto it = Map().find(std::string(path));
  if (it == Map().end()) {
    Log::Engine()->error("No object template '{}'", path);
    return nullptr;
  }
  const Entry entry = it->second;  // the builder may register templates
  World& world = World::Current();
  // Each path from here must reach EndBuild, or the world would keep postponing Awake; hence the
  // catch-all below.
  world.BeginBuild();
  GameObject* root = nullptr;
  bool failed = false;
  TemplateBuilder builder{std::string(path), parent, values};
  try {
    if (const auto* build = std::get_if<Builder>(&entry)) {
      if (*build) root = (*build)(parent);
    } else if (const auto* define = std::get_if<Definition>(&entry); define && *define) {
      (*define)(builder);
      root = builder.RootObject();
      if (!root) builder.Fail("the builder made no root");
    }
  } catch (const std::exception& e) {
    // A TemplateError raised by Fail already names the template; other exceptions get the path put
    // in front.
    Log::Engine()->error("{}", dynamic_cast<const TemplateError*>(&e)
                                   ? std::string(e.what())
                                   : "Object template '" + std::string(path) + "' failed: " + e.what());
    failed = true;
  } catch (...) {
    Log::Engine()->error("Object template '{}' failed", path);
    failed = true;
  }
  if (failed) {
    // The partial tree never wakes: deactivated before the build ends.
    root = builder.RootObject();
    if (root) root->SetActive(false);
  }
  world.EndBuild();
  if (failed) {
    if (root) Destroy(root);
    return nullptr;
  }
  if (!root) Log::Engine()->error("Object template '{}' made no object", path);
  return root;
}

void Templates::Clear() { Map().clear(); }

}  // namespace engine
