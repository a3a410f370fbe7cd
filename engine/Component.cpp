/*
 * Hands out component memory from free lists, one per block size, and forwards a component's
 * lookups to its owning object. A freed block goes to the head of its list and is the next one
 * reused; chunks are never given back.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {
namespace detail {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the sanitizer see every component's lifetime
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // pooled up to 1 KiB
constexpr std::size_t kPerChunk = 64;

// Lives inside the free block itself, so the lists need no memory of their own.
struct FreeNode {
  FreeNode* next;
};
struct Pools {
  FreeNode* free[kClasses] = {};
};
// Never released: components may be freed during static destruction.
Pools& P() {
  static Pools* pools = new Pools();
  return *pools;
}
// Rounds up to 16-byte units: 40 bytes gives class 3, a 48-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* AllocateComponent(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  auto& head = P().free[c];
  if (!head) {
    const std::size_t block = c * kGranule;
    // Line-aligned, so that a 64-byte component is one cache line.
    auto* chunk = static_cast<char*>(::operator new(block * kPerChunk, std::align_val_t{64}));
    // Pushed from the last block to the first, so the lowest address is handed out first and
    // successive allocations from a new chunk run upward in memory.
    for (std::size_t i = kPerChunk; i-- > 0;) {
      auto* node = reinterpret_cast<FreeNode*>(chunk + i * block);
      node->next = head;
      head = node;
    }
  }
  FreeNode* node = head;
  head = node->next;
  return node;
}

// The size must equal the one given at allocation, since it alone selects the list or the global
// delete.
void FreeComponent(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* node = static_cast<FreeNode*>(p);
  node->next = P().free[c];
  P().free[c] = node;
}
}  // namespace detail


GameObject& Component::GetGameObject() const {
  // The pointer is still null inside a component's constructor, so the forwarding methods below
  // throw there as well.
  if (!gameObject_) throw MissingObjectError("Component is not attached to an object yet");
  return *gameObject_;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }
const std::string& Component::Name() const { return GetGameObject().Name(); }
const std::string& Component::Tag() const { return GetGameObject().Tag(); }
bool Component::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

}  // namespace engine
