#pragma once
// Pools of reusable objects. A pool hands out a free item (creating one
// only when none is free); the user gives it back with the item's own Free;
// a trimmer destroys items that stayed free too long.
//
// Items made by the pool's factory are either engine objects (views: the
// engine owns them, the pool keeps a weak handle and so sees when one has
// been destroyed behind its back) or plain objects, which the pool owns.
// A destroyed item is never touched again: every walk of the pool drops the
// dead items it meets, so a pool whose items are destroyed elsewhere does
// not grow without bound.
//
// Time stamps are 100-ns ticks of UTC wall-clock time; 0 or less means the
// item keeps no free time and is never trimmed.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/WallClock.h"
#include "framework/views/ViewErrors.h"

namespace framework {

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual bool IsFree() const = 0;
  virtual int64_t GetLastFreeTicks() const = 0;
  virtual void Init() = 0;
  virtual void Take() = 0;
  virtual void Free() = 0;
  virtual void Destroy() = 0;
};

class IPool {
 public:
  virtual ~IPool() = default;
  virtual int Count() const = 0;
  virtual void Trim() = 0;
  virtual void Clear() = 0;
};

namespace pool_detail {
struct Cursor {
  std::size_t firstFree = 0;  // no item before this index is free
};
}  // namespace pool_detail

template <typename T>
class DynamicObjectPool;

// Lets a growable pool find its first free item without walking the taken
// ones before it: an item that has a link tells the pool that made it when
// it is freed. Items without one are found by walking from the start.
class PoolLink {
 public:
  virtual ~PoolLink() = default;
  void NotifyFreed() const {
    if (cursor_ && index_ < cursor_->firstFree) cursor_->firstFree = index_;
  }

 private:
  template <typename>
  friend class DynamicObjectPool;
  std::shared_ptr<pool_detail::Cursor> cursor_;
  std::size_t index_ = 0;
};

namespace pool_detail {

// What a pool keeps of one item: the item, and how to tell it is still there.
template <typename T>
struct Entry {
  T* item = nullptr;
  PoolLink* link = nullptr;
  const engine::Object* object = nullptr;  // the scene object (or object) whose life counts
  engine::detail::LifePtr life;            // engine items
  std::shared_ptr<T> owned;                // plain items

  static Entry Make(T* item) {
    Entry e;
    e.item = item;
    e.link = dynamic_cast<PoolLink*>(item);
    if (const auto* component = dynamic_cast<const engine::Component*>(item)) e.object = &component->GetGameObject();
    else e.object = dynamic_cast<const engine::Object*>(item);
    if (e.object) e.life = e.object->LifeToken();
    else e.owned.reset(item);
    return e;
  }
  // False once the item's object is destroyed or about to be.
  bool Alive() const {
    if (!object) return item != nullptr;
    return life && life->object && !object->IsDestroyPending();
  }
};

inline int64_t NowTicks() { return engine::WallClock::UtcTicks(); }

}  // namespace pool_detail

template <typename T>
class DynamicObjectPool final : public IPool {
 public:
  static constexpr double MaxTrimObjCountMod = 0.75;
  using CreateFunc = std::function<T*()>;

  DynamicObjectPool(const DynamicObjectPool&) = delete;
  DynamicObjectPool& operator=(const DynamicObjectPool&) = delete;
  DynamicObjectPool(DynamicObjectPool&&) noexcept = default;
  DynamicObjectPool& operator=(DynamicObjectPool&&) noexcept = default;

  explicit DynamicObjectPool(CreateFunc createFunc) : DynamicObjectPool(0, 0, std::move(createFunc), 0) {}
  DynamicObjectPool(int initialCount, CreateFunc createFunc)
      : DynamicObjectPool(0, initialCount, std::move(createFunc), 0) {}
  DynamicObjectPool(int initialCapacity, int initialCount, CreateFunc createFunc)
      : DynamicObjectPool(initialCapacity, initialCount, std::move(createFunc), 0) {}
  DynamicObjectPool(int initialCapacity, int initialCount, CreateFunc createFunc, int64_t maxSpentFreeTicks)
      : createFunc_(std::move(createFunc)) {
    objects_.reserve(static_cast<std::size_t>(std::max(initialCapacity, 0)));
    for (int i = 0; i < initialCount; ++i) AddObject();
    maxSpentFreeTicks_ = maxSpentFreeTicks;
  }

  // The first free item, taken; a new one when none is free. Dead items met
  // on the way are dropped.
  T* Pop() {
    for (std::size_t i = unlinked_ > 0 ? 0 : std::min(cursor_->firstFree, objects_.size()); i < objects_.size();) {
      if (!objects_[i].Alive()) {
        Erase(i);
        continue;
      }
      T* item = objects_[i].item;
      if (item->IsFree()) {
        cursor_->firstFree = i + 1;
        item->Take();
        return item;
      }
      ++i;
    }
    T* item = AddObject();
    cursor_->firstFree = objects_.size();
    item->Take();
    return item;
  }

  // Frees every taken item the predicate accepts, in list order.
  template <typename Predicate>
  void Free(Predicate predicate) {
    DropDead();
    const std::vector<T*> items = Snapshot();
    for (T* item : items)
      if (!item->IsFree() && predicate(item)) item->Free();
  }

  template <typename Action>
  void ForEachTookObject(Action action) {
    DropDead();
    const std::vector<T*> items = Snapshot();
    for (T* item : items)
      if (!item->IsFree()) action(item);
  }

  int Count() const override { return static_cast<int>(objects_.size()); }

  void Trim() override {
    if (maxSpentFreeTicks_ <= 0) return;
    if (objects_.empty()) return;
    const int64_t now = pool_detail::NowTicks();
    const auto limit = static_cast<std::size_t>(static_cast<double>(objects_.size()) * MaxTrimObjCountMod);
    std::vector<std::size_t> removed;
    std::size_t collected = 0;
    // The first item always stays.
    for (std::size_t i = 1; i < objects_.size() && collected < limit; ++i) {
      Entry& e = objects_[i];
      if (!e.Alive()) {
        removed.push_back(i);  // gone already: forget it without touching it
        continue;
      }
      T* item = e.item;
      if (!item->IsFree()) continue;
      const int64_t stamp = item->GetLastFreeTicks();
      if (stamp <= 0 || now - stamp <= maxSpentFreeTicks_) continue;
      item->Destroy();
      removed.push_back(i);
      ++collected;
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) Erase(*it);
  }

  // Forgets every item without freeing or destroying it.
  void Clear() override {
    objects_.clear();
    unlinked_ = 0;
    cursor_->firstFree = 0;
  }

  T* AddObject() {
    T* item = createFunc_();
    if (!item) throw std::runtime_error("The pool's factory made no item.");
    Entry e = Entry::Make(item);
    if (e.link) {
      e.link->cursor_ = cursor_;
      e.link->index_ = objects_.size();
    } else {
      ++unlinked_;
    }
    objects_.push_back(std::move(e));
    item->Init();
    cursor_->firstFree = std::min(cursor_->firstFree, objects_.size() - 1);
    return item;
  }

  int64_t MaxSpentFreeTicks() const { return maxSpentFreeTicks_; }

 private:
  using Entry = pool_detail::Entry<T>;
  void DropDead() {
    for (std::size_t i = objects_.size(); i-- > 0;)
      if (!objects_[i].Alive()) Erase(i);
  }
  // Removes one entry; the live items after it learn their new places.
  void Erase(std::size_t index) {
    if (!objects_[index].link) --unlinked_;
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < objects_.size(); ++i)
      if (objects_[i].link && objects_[i].Alive()) objects_[i].link->index_ = i;
    cursor_->firstFree = std::min(cursor_->firstFree, index);
  }
  std::vector<T*> Snapshot() const {
    std::vector<T*> items;
    items.reserve(objects_.size());
    for (const Entry& e : objects_) items.push_back(e.item);
    return items;
  }

  std::vector<Entry> objects_;
  CreateFunc createFunc_;
  int64_t maxSpentFreeTicks_ = 0;
  std::shared_ptr<pool_detail::Cursor> cursor_ = std::make_shared<pool_detail::Cursor>();
  std::size_t unlinked_ = 0;  // items that do not report their Free
};

// Trims its pools in turn, one pass per period, within a budget of items.
class PoolTrimmer {
 public:
  PoolTrimmer(int poolTrimObjectsIterationLimit, float poolTrimPeriodSeconds);

  void RegisterPool(IPool* pool);
  // Call every frame with the frame's unscaled step; true when a pass ran.
  bool TryTrim(float deltaTime, const std::function<void(IPool*)>& onTrimAction = {});

  float TimeLeft() const { return poolTrimTimeSeconds_; }
  int PoolCount() const { return static_cast<int>(poolTrimQueue_.size()); }

 private:
  int poolTrimObjectsIterationLimit_;
  float poolTrimPeriodSeconds_;
  float poolTrimTimeSeconds_;
  std::deque<IPool*> poolTrimQueue_;
};

// A pool of a fixed number of items, made up front.
template <typename T>
class ObjectPool {
 public:
  using CreateFunc = std::function<T*()>;
  ObjectPool(CreateFunc createFunc, int capacity) : createFunc_(std::move(createFunc)) {
    objects_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    CreateObjects(capacity);
  }

  T* Pop() {
    for (const Entry& e : objects_) {
      if (e.Alive() && e.item->IsFree()) {
        e.item->Take();
        return e.item;
      }
    }
    throw InvalidOperationException("There is no free pooled object!");
  }

  int Capacity() const { return static_cast<int>(objects_.size()); }

 private:
  using Entry = pool_detail::Entry<T>;
  void CreateObjects(int capacity) {
    for (int i = 0; i < capacity; ++i) {
      T* item = createFunc_();
      objects_.push_back(Entry::Make(item));
      item->Init();
    }
  }
  std::vector<Entry> objects_;
  CreateFunc createFunc_;
};

// Ids 0 .. capacity-1; Pop hands out the lowest free one.
class IdPool {
 public:
  static constexpr int InvalidId = -1;
  explicit IdPool(int capacity);
  int Pop();
  void Push(int id);
  int Capacity() const { return static_cast<int>(bitArray_.size()); }

 private:
  std::vector<bool> bitArray_;
};

// The presence of one component of type T on one scene object, pooled.
template <typename T>
class PooledComponent final : public IPooledObject {
 public:
  explicit PooledComponent(engine::GameObject* gameObject) : gameObject_(gameObject) {}

  T* Component() const { return component_.Get(); }
  void SetComponent(T* value) { component_ = value; }

  bool IsFree() const override { return free_; }
  int64_t GetLastFreeTicks() const override { return 0; }
  void Init() override { free_ = true; }
  void Take() override {
    component_ = gameObject_->AddComponent<T>();
    free_ = false;
  }
  void Free() override {
    engine::Destroy(component_.Get());
    free_ = true;
  }
  void Destroy() override {}

 private:
  engine::Ref<T> component_;
  engine::Ref<engine::GameObject> gameObject_;
  bool free_ = false;
};

}  // namespace framework
