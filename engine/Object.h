#pragma once
// Base of every engine object (scene objects and their components), and the
// weak handle the game keeps to them. A handle reads as none once its object
// has been destroyed; the handle itself stays valid to test.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared on destruction.
struct Life {
  Object* object = nullptr;
  std::atomic<std::uint32_t> refs{1};
};

// Counted pointer to a Life (one word, unlike shared_ptr: objects stay small).
class LifePtr {
 public:
  LifePtr() = default;
  explicit LifePtr(Life* p) : p_(p) {}  // adopts one count
  LifePtr(const LifePtr& o) : p_(o.p_) {
    if (p_) p_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  LifePtr(LifePtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  LifePtr& operator=(LifePtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~LifePtr() { Release(); }
  void Reset() {
    Release();
    p_ = nullptr;
  }
  Life* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  void Release() {
    if (p_ && p_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p_;
  }
  Life* p_ = nullptr;
};
}  // namespace detail

// Thrown when code reaches through a handle whose object no longer exists.
class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t InstanceId() const { return id_; }
  // True between Destroy and the end of the frame that carries it out.
  bool IsDestroyPending() const { return destroyPending_; }
  const detail::LifePtr& LifeToken() const { return life_; }

 private:
  friend class World;
  detail::LifePtr life_;
  std::uint32_t id_;
  bool destroyPending_ = false;
};

// Destroys an object at the end of the current frame (a scene object with
// its children and components; a component alone). Null is ignored.
void Destroy(Object* object);

[[noreturn]] void ThrowMissingObject(const std::type_info& type);

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object)          // NOLINT(google-explicit-constructor)
      : life_(object ? object->LifeToken() : detail::LifePtr()), ptr_(object) {}
  template <typename U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : life_(other.life_), ptr_(other.ptr_) {}

  // The object, or nullptr once it is destroyed (or for an empty handle).
  T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // True for an empty handle and for one whose object is gone.
  bool IsNone() const { return Get() == nullptr; }
  // True only when the handle was set and its object has since been destroyed.
  bool IsDestroyed() const { return life_ && !life_->object; }
  void Reset() {
    life_.Reset();
    ptr_ = nullptr;
  }

  T* operator->() const {
    T* p = Get();
    if (!p) ThrowMissingObject(typeid(T));
    return p;
  }
  T& operator*() const { return *operator->(); }

  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <typename U>
  friend class Ref;
  template <typename To, typename From>
  friend Ref<To> RefCast(const Ref<From>& ref);
  detail::LifePtr life_;
  T* ptr_ = nullptr;
};

// A handle of the derived type when the object is one, else an empty handle.
// A handle to a destroyed object stays one (IsDestroyed), whatever the type.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
  Ref<T> out;
  if (ref.IsDestroyed()) out.life_ = ref.life_;
  else out = Ref<T>(dynamic_cast<T*>(ref.Get()));
  return out;
}

}  // namespace engine
