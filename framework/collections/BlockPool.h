#pragma once
// Small blocks kept for reuse, per thread: the storage of the ordered
// containers. A record or a level is made of thousands of small tables; the
// blocks of the tables freed with the last one serve the next one without a
// trip through the general heap each.
//
// Blocks of up to kLargestBlock bytes are kept in size classes of 16 bytes,
// up to kKeptBytes per thread; larger blocks, and blocks freed while the pool
// is full or its thread is ending, go straight back to the heap. A block may
// be freed on another thread than the one that made it: it then serves that
// thread. Under the address sanitizer a kept block is poisoned, so using a
// table's storage after it was freed is still caught.

#include <cstddef>
#include <limits>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_BLOCK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_BLOCK_POOL_ASAN 1
#endif
#endif
#ifdef GAME_BLOCK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace framework {
namespace block_pool {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kClasses = 32;
inline constexpr std::size_t kLargestBlock = kGranule * kClasses;
inline constexpr std::size_t kKeptBytes = std::size_t{2} << 20;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  FreeBlock* heads[kClasses] = {};
  std::size_t keptBytes = 0;
  ~Pool();
};

// Set when this thread's pool has been destroyed: blocks freed later (by other
// thread-local or static objects going away) go back to the heap. A plain
// flag, never destroyed, so it can still be read then.
inline thread_local bool tPoolGone = false;
inline thread_local Pool tPool;

inline void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef GAME_BLOCK_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}
inline void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef GAME_BLOCK_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

inline Pool::~Pool() {
  tPoolGone = true;
  for (std::size_t c = 0; c < kClasses; ++c) {
    const std::size_t size = (c + 1) * kGranule;
    while (FreeBlock* block = heads[c]) {
      Unpoison(block, size);
      heads[c] = block->next;
      ::operator delete(block);
    }
  }
  keptBytes = 0;
}

inline std::size_t ClassOf(std::size_t bytes) { return (bytes - 1) / kGranule; }

inline void* Allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargestBlock || tPoolGone) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = (c + 1) * kGranule;
  Pool& pool = tPool;
  if (FreeBlock* block = pool.heads[c]) {
    Unpoison(block, size);
    pool.heads[c] = block->next;
    pool.keptBytes -= size;
    return block;
  }
  // Made at the size of its class, so that it can serve any request of it.
  return ::operator new(size);
}

inline void Deallocate(void* block, std::size_t bytes) noexcept {
  if (bytes == 0 || bytes > kLargestBlock || tPoolGone) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = (c + 1) * kGranule;
  Pool& pool = tPool;
  if (pool.keptBytes + size > kKeptBytes) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = pool.heads[c];
  pool.heads[c] = free;
  pool.keptBytes += size;
  Poison(block, size);
}

// Bytes of blocks this thread's pool holds (tests).
inline std::size_t KeptBytes() { return tPoolGone ? 0 : tPool.keptBytes; }

}  // namespace block_pool

// A standard allocator over the block pool. Over-aligned types go to the
// heap. Nothing here needs T complete before a block is asked for: tables
// are members of records that are still being declared.
template <typename T>
struct PoolAllocator {
  using value_type = T;

  PoolAllocator() noexcept = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    } else {
      return static_cast<T*>(block_pool::Allocate(n * sizeof(T)));
    }
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete(p, std::align_val_t(alignof(T)));
    } else {
      block_pool::Deallocate(p, n * sizeof(T));
    }
  }

  template <typename U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace framework
