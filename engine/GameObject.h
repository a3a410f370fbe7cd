#pragma once
// A scene object: name, tag, layer, active state, a Transform and
// components. Objects are owned by the engine; code holds raw pointers for
// the moment and Ref<GameObject> handles for keeps.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  static constexpr const char* kUntagged = "Untagged";

  // A new, active object in the current scene (or under `parent`).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same with a transform of a derived kind (screen-space objects).
  static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                         Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  // Changes whenever the object or one of its ancestors gets a new parent
  // (for caches of what lies up the tree).
  std::uint64_t HierarchyStamp() const { return hierarchyStamp_; }
  // The object's own child by name or path, as a scene object.
  GameObject* FindChild(std::string_view nameOrPath) const;
  GameObject* GetChild(int index) const;

  // Constructs T(args...) and attaches it; an active object runs its Awake
  // and OnEnable before this returns.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    std::uint8_t hooks = detail::kAllFrameHooks;
    if constexpr (std::is_base_of_v<Behaviour, T>) hooks = detail::FrameHookMask<T>();
    Attach(std::move(owned), hooks);
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then up the parent chain.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  bool IsDontDestroyOnLoad() const { return sceneId_ == kPersistentScene; }
  int SceneId() const { return sceneId_; }

  static constexpr int kPersistentScene = -1;

 private:
  friend class World;
  friend class Transform;
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->Children())
      child->GetGameObject().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = kUntagged;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool building_ = false;  // made inside a scene or template builder: hooks wait
  bool tearingDown_ = false;  // inside its destruction: never activated again
  int sceneId_ = 0;
  std::size_t registryIndex_ = 0;
  std::uint64_t hierarchyStamp_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

// Keeps a root object (and its children) alive across scene loads. On a
// child it is refused with a warning.
void DontDestroyOnLoad(GameObject* object);

// ---- Component's lookups, forwarded to its object
template <typename T>
T* Component::GetComponent() const {
  return GetGameObject().GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
  return GetGameObject().GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return GetGameObject().GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return GetGameObject().GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return GetGameObject().GetComponentInParent<T>();
}

}  // namespace engine
