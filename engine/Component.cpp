#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

GameObject& Component::GetGameObject() const {
  if (!gameObject_) throw MissingObjectError("Component is not attached to an object yet");
  return *gameObject_;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }
const std::string& Component::Name() const { return GetGameObject().Name(); }
const std::string& Component::Tag() const { return GetGameObject().Tag(); }
bool Component::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

}  // namespace engine
