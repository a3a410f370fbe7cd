/*
 * Numbers each object and gives it a Life record, whose object pointer the destructor clears so
 * that every handle reads as none; Destroy only passes a request to the current World.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/World.h"

namespace engine {
namespace {
std::atomic<std::uint32_t> nextId{1};
}

Object::Object() : life_(new detail::Life()), id_(nextId++) { life_->object = this; }

// The Life itself stays allocated while any handle still counts it.
Object::~Object() { life_->object = nullptr; }

void Destroy(Object* object) {
  if (object) World::Current().RequestDestroy(object);
}

void ThrowMissingObject(const std::type_info& type) {
  throw MissingObjectError(std::string("The object of type '") + type.name() +
                           "' has been destroyed but is still being accessed");
}

}  // namespace engine
