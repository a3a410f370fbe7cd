#pragma once
// A part attached to one scene object. Components are made by
// GameObject::AddComponent; the scene object owns them.

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
// Components come from per-size pools, so that objects of one kind made one
// after another sit together in memory (the per-frame loops walk them).
void* AllocateComponent(std::size_t size);
void FreeComponent(void* p, std::size_t size) noexcept;
}  // namespace detail

class Component : public Object {
 public:
  static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::FreeComponent(p, size); }
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
  // The unsized global form: Clang offers the sized one only with
  // -fsized-deallocation.
  static void operator delete(void* p, std::size_t /*size*/, std::align_val_t a) noexcept { ::operator delete(p, a); }

  // Valid from the moment the component is attached (not in its
  // constructor).
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
