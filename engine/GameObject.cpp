/*
 * Ties an object to its transform and passes creation, activation and component attachment on to
 * the current world.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  // The raw pointer is taken before ownership moves into the component list, where the transform
  // must go first to be element 0. The transform is used unchecked, so it must not be null.
  transform_ = transform.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), nullptr, parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
  return World::Current().CreateObject(std::move(name), std::move(transform), parent);
}

void GameObject::SetActive(bool active) { World::Current().SetActive(*this, active); }

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
  Transform* t = transform_->Find(nameOrPath);
  return t ? &t->GetGameObject() : nullptr;
}

// The index must name an existing child, as the result is dereferenced; FindChild instead returns
// null when nothing matches.
GameObject* GameObject::GetChild(int index) const { return &transform_->GetChild(index)->GetGameObject(); }

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks) {
  World::Current().AttachComponent(*this, std::move(component), frameHooks);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Current().MarkDontDestroyOnLoad(*object);
}

}  // namespace engine
