/*
 * Owns the scene objects and drives their behaviours: Awake and OnEnable on activation, Start from
 * a queue, then the per-frame hooks, routines and delayed calls. Game code run by these passes may
 * create, disable or destroy objects, so lists get holes instead of shifting, loops work to a
 * count or copy taken beforehand, and counters such as iterating_ and taskPasses_ hold back
 * compaction while a walk is under way. Destroy requests are queued and carried out by
 * RunDestruction.
 */
#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "engine/ContentFault.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // a 0.5 s wait at 1/60 s frames ends on frame 30

std::string Describe(const Component& c) {
  return fmt::format("{} on '{}'", typeid(c).name(), c.GetGameObject().Name());
}

// Runs one lifecycle hook and keeps its exception from reaching the caller, so the other
// behaviours in the same pass still get theirs.
template <typename F>
void Guarded(const Behaviour& b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Engine()->error("{} of {} failed: {}", hook, Describe(b), e.what());
    ContentFaults::Note(e);
  } catch (...) {
    Log::Engine()->error("{} of {} failed", hook, Describe(b));
  }
}
}  // namespace

World::World() = default;

World::~World() { DestroyAll(); }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  if (!transform) transform = std::make_unique<Transform>();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  // The object's slot in objects_, by which DestroyNow finds the owning pointer without a search;
  // CompactObjects renumbers it.
  go->registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->sceneId_ = activeScene_;
  // During a build the object is only noted down; EndBuild clears the flag and wakes it. The list
  // holds Refs, so an object that is gone by then is skipped.
  if (buildDepth_ > 0) {
    go->building_ = true;
    built_.emplace_back(go);
  }
  if (parent) {
    // Linked directly and not through SetParent: there is no old parent and no world position to
    // keep, and the hierarchy lock does not stop hooks from creating children.
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->sceneId_ = parent->GetGameObject().sceneId_;
    go->activeInHierarchy_ = parent->GetGameObject().activeInHierarchy_;
  }
  return go;
}

void World::AttachComponent(GameObject& go, std::unique_ptr<Component> component, std::uint8_t frameHooks) {
  Component* c = component.get();
  c->gameObject_ = &go;
  go.components_.push_back(std::move(component));
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  b->hooks_ = frameHooks;
  // A behaviour can sit in up to three lists and keeps a separate index for each, so that it can
  // be removed from any of them without a search.
  behaviours_.Add(*b, &Behaviour::broadcastIndex_);
  if (frameHooks & detail::kUpdateHook) updaters_.Add(*b, &Behaviour::updateIndex_);
  if (frameHooks & detail::kLateUpdateHook) lateUpdaters_.Add(*b, &Behaviour::lateUpdateIndex_);
  // Only the new behaviour: when it is added from a sibling's Awake, that
  // sibling's OnEnable must still wait for its own Awake to return.
  if (go.building_ || go.tearingDown_ || !go.activeInHierarchy_) return;
  // Set before the call, so that an Awake which toggles its own object does not get Awake a second
  // time.
  b->awoken_ = true;
  Guarded(*b, "Awake", [&] { b->Awake(); });
  // Checked again because Awake may have disabled the behaviour, deactivated the object or already
  // caused it to be turned on.
  if (b->enabled_ && !b->on_ && go.activeInHierarchy_ && !go.tearingDown_) TurnOn(*b);
}

// Awake and OnEnable for whatever on this active object has not had them.
void World::Activate(GameObject& go) {
  if (go.tearingDown_) return;
  // Components added by a hook during this walk are woken by AttachComponent, so only those
  // present at the start are visited; the second bound covers components removed meanwhile.
  const std::size_t count = go.components_.size();
  for (std::size_t i = 0; i < count && i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
    if (!b) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      Guarded(*b, "Awake", [&] { b->Awake(); });
    }
    if (b->enabled_ && !b->on_ && go.activeInHierarchy_) TurnOn(*b);
  }
}

void World::TurnOn(Behaviour& b) {
  b.on_ = true;
  // Updates stay off until Start has run. A behaviour that started earlier gets them back at once
  // when it is enabled again.
  b.updatable_ = b.started_;
  // The queued flag keeps a behaviour that is switched off and on before its Start from entering
  // the queue twice.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
  Guarded(b, "OnEnable", [&] { b.OnEnable(); });
}

void World::TurnOff(Behaviour& b) {
  // Cleared before the hook, so an OnDisable that deactivates the object again does not lead to a
  // second OnDisable.
  b.on_ = false;
  b.updatable_ = false;
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  RefreshActive(go);
}

void World::RefreshActive(GameObject& go) {
  if (go.tearingDown_) return;
  Transform* parent = go.transform_->parent_;
  const bool should = go.activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
  // If the effective state stays the same, nothing below can change either: switching on an object
  // under an inactive parent only records its own flag.
  if (should == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = should;
  // Keeps SetParent from rearranging the tree while hooks run and the subtree is being walked.
  ++hierarchyLock_;
  if (!go.building_) {
    if (should) {
      Activate(go);
    } else {
      const std::size_t count = go.components_.size();
      for (std::size_t i = 0; i < count && i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b) continue;
        // Done for disabled behaviours as well, since a routine may run on a disabled behaviour as
        // long as its object is active.
        EndOwnedRoutines(*b);
        if (b->on_) TurnOff(*b);
      }
    }
  }
  // A copy, because a hook may add children to this list; a new child takes over the parent's
  // active state when it is created.
  const std::vector<Transform*> children = go.transform_->children_;
  for (Transform* child : children) RefreshActive(child->GetGameObject());
  --hierarchyLock_;
}

bool World::CanChangeHierarchy(const GameObject& go) const {
  if (hierarchyLock_ == 0) return true;
  Log::Engine()->error("The hierarchy of '{}' cannot change while objects are being activated, deactivated or destroyed",
                       go.Name());
  return false;
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  GameObject& go = b.GetGameObject();
  // The flag alone is recorded here; Activate reads it when the object wakes.
  if (go.building_ || go.tearingDown_ || !go.activeInHierarchy_) return;
  if (enabled) {
    // This happens when a sibling's Awake enables a behaviour that the Activate walk has not
    // reached yet. The walk then finds it awake and does not repeat the call.
    if (!b.awoken_) {
      b.awoken_ = true;
      Guarded(b, "Awake", [&] { b.Awake(); });
    }
    if (b.enabled_ && !b.on_ && go.activeInHierarchy_) TurnOn(b);
  } else if (b.on_) {
    TurnOff(b);
  }
}

void World::OnParentChanged(GameObject& go) {
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  static std::uint64_t lastStamp = 0;
  const std::uint64_t stamp = ++lastStamp;
  // The moved object and its descendants share one fresh number, higher than that of earlier
  // moves.
  for (GameObject* o : subtree) o->hierarchyStamp_ = stamp;
  // An object moved to the root keeps the scene it had.
  if (Transform* p = go.transform_->parent_) {
    const int scene = p->GetGameObject().sceneId_;
    for (GameObject* o : subtree) o->sceneId_ = scene;
  }
  RefreshActive(go);
}

void World::MarkDontDestroyOnLoad(GameObject& go) {
  if (go.transform_->parent_) {
    Log::Engine()->warn("DontDestroyOnLoad ignored for '{}': only root objects survive scene loads", go.Name());
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* o : subtree) o->sceneId_ = GameObject::kPersistentScene;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  // Empty slots belong to objects destroyed since the last compaction.
  for (const auto& o : objects_)
    if (o && !o->transform_->parent_) roots.push_back(o.get());
  return roots;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Builds nest, as when a builder instantiates another template: only the outermost end wakes the
  // objects. An end without a begin is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  // Taken out first, because an Awake below may run a build of its own and fill built_ again.
  built.swap(built_);
  // The flag is cleared on all objects before the first Awake runs, so an Awake that enables or
  // activates something elsewhere in the new tree takes effect at once.
  for (auto& r : built)
    if (GameObject* go = r.Get()) go->building_ = false;
  for (auto& r : built)
    if (GameObject* go = r.Get(); go && go->activeInHierarchy_) Activate(*go);
}

void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform_->children_) CollectSubtree(child->GetGameObject(), out);
}

// ---------------------------------------------------------------- destruction

void World::RequestDestroy(Object* object) {
  // A second request for the same object, or one for an object already gone, does nothing.
  if (!object || object->destroyPending_ || !object->life_->object) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Engine()->error("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void World::RunDestruction() {
  // Teardown hooks may request further destruction, which goes into the next round. The bound
  // keeps an endless chain from hanging the frame.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (auto& r : batch) {
      // Resolved only when its turn comes: an earlier entry of the batch may have destroyed this
      // one along with its parent.
      Object* o = r.Get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
    }
  }
  if (!destroyQueue_.empty()) Log::Engine()->warn("Destruction still chained after 64 rounds; the rest waits a frame");
  CompactObjects();
}

void World::CompactObjects() {
  if (objectHoles_ == 0) return;
  std::erase(objects_, nullptr);
  for (std::size_t k = 0; k < objects_.size(); ++k) objects_[k]->registryIndex_ = k;
  objectHoles_ = 0;
}

// Works in stages: the subtree is switched off, then gets OnDestroy, and only after that is memory
// released. Hooks can therefore still reach the other objects of the tree. Callers run
// CompactObjects afterwards to close the holes left in objects_.
void World::DestroyNow(GameObject& root) {
  root.destroyPending_ = true;
  std::unordered_set<GameObject*> seen;
  std::vector<GameObject*> subtree;
  // Hooks may add children while the tree goes down; repeat until none is new.
  for (int pass = 0; pass < 16; ++pass) {
    subtree.clear();
    CollectSubtree(root, subtree);
    std::vector<GameObject*> fresh;
    // Objects handled in an earlier pass are left out, so their hooks do not run again.
    for (GameObject* o : subtree)
      if (seen.insert(o).second) fresh.push_back(o);
    if (fresh.empty()) break;
    ++hierarchyLock_;
    for (GameObject* o : fresh) {
      o->destroyPending_ = true;
      o->tearingDown_ = true;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
        if (!b) continue;
        b->dying_ = true;
        EndOwnedRoutines(*b);
        if (b->on_) TurnOff(*b);
      }
      // Changed after the object's OnDisable hooks; from here StartRoutine refuses its behaviours.
      o->activeInHierarchy_ = false;
    }
    for (GameObject* o : fresh) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
        // OnDestroy goes only to behaviours that had Awake, and clearing the flag first limits it
        // to one call.
        if (b && b->awoken_) {
          b->awoken_ = false;
          StopRoutines(*b, nullptr);  // OnDisable may have started one
          Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
      }
    }
    --hierarchyLock_;
  }
  subtree.clear();
  CollectSubtree(root, subtree);
  // The link to the surviving parent is cut before anything is freed, so the parent never lists a
  // dead child.
  if (Transform* parent = root.transform_->parent_) {
    parent->RemoveChild(root.transform_);
    root.transform_->parent_ = nullptr;
  }
  // The list has parents before children; walking it backwards frees children first.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(*b);
      // The life record is cleared before the memory goes, so code that runs during the
      // destructors and checks it sees the object as gone.
      c->life_->object = nullptr;
    }
    o->life_->object = nullptr;
    o->transform_->children_.clear();
    o->transform_->parent_ = nullptr;
    // Moving the pointer out leaves an empty slot, so the registry indices of the other objects
    // stay valid until CompactObjects.
    std::unique_ptr<GameObject> owned = std::move(objects_[o->registryIndex_]);
    ++objectHoles_;
    owned.reset();
  }
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.GetGameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->dying_ = true;
    EndOwnedRoutines(*b);
    if (b->on_) TurnOff(*b);
    if (b->awoken_) {
      b->awoken_ = false;
      StopRoutines(*b, nullptr);
      Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    ForgetBehaviour(*b);
  }
  c.life_->object = nullptr;
  // Looked up only after the hooks, which may have added components and so invalidated an earlier
  // iterator.
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

void World::ForgetBehaviour(Behaviour& b) {
  EndOwnedRoutines(b);
  // Delayed calls hold a plain pointer to their host, so those left must be cancelled before the
  // behaviour is freed, including calls scheduled by its last hooks.
  if (b.invokeCount_ > 0) CancelInvokes(b, nullptr);
  b.updatable_ = false;
  b.on_ = false;
  behaviours_.Remove(b, &Behaviour::broadcastIndex_);
  updaters_.Remove(b, &Behaviour::updateIndex_);
  lateUpdaters_.Remove(b, &Behaviour::lateUpdateIndex_);
}

void World::BehaviourList::Add(Behaviour& b, std::uint32_t Behaviour::*index) {
  b.*index = static_cast<std::uint32_t>(items.size());
  items.push_back(&b);
}

void World::BehaviourList::Remove(Behaviour& b, std::uint32_t Behaviour::*index) {
  // A behaviour without this hook was never added to the list and its index means nothing here, so
  // the slot must really hold it.
  if (b.*index < items.size() && items[b.*index] == &b) {
    items[b.*index] = nullptr;
    ++holes;
  }
}

// Closes the holes and keeps the order. It shifts positions, so callers run it only while
// iterating_ is 0.
void World::BehaviourList::Compact(std::uint32_t Behaviour::*index) {
  if (holes == 0) return;
  std::erase(items, nullptr);
  for (std::size_t k = 0; k < items.size(); ++k) items[k]->*index = static_cast<std::uint32_t>(k);
  holes = 0;
}

void World::UnloadSceneObjects() {
  for (GameObject* root : RootObjects())
    if (root->sceneId_ != GameObject::kPersistentScene && root->life_->object) DestroyNow(*root);
  CompactObjects();
}

void World::DestroyAll() {
  destroyingAll_ = true;
  // Teardown hooks may create new objects, so this repeats until none is left or the bound is
  // reached.
  for (int round = 0; round < 16 && !objects_.empty(); ++round) {
    for (GameObject* root : RootObjects())
      if (root->life_->object) DestroyNow(*root);
    CompactObjects();
  }
  destroyQueue_.clear();
  startQueue_.clear();
  // Unwinding a routine's locals may start another: repeat until none is left.
  // The timed-wait queues name tasks: those go only after the queues are empty.
  std::vector<std::shared_ptr<detail::RoutineTask>> ended;
  for (int round = 0; round < 16 && !tasks_.empty(); ++round) {
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
    tasks.swap(tasks_);
    for (auto& t : tasks) CancelTask(*t);
    ended.insert(ended.end(), tasks.begin(), tasks.end());
  }
  scaledTimers_.Clear();
  realTimers_.Clear();
  tasks_.clear();
  finishedTasks_ = 0;
  liveTasks_ = 0;
  polled_.clear();
  incoming_.clear();
  invokes_.clear();
  behaviours_ = {};
  updaters_ = {};
  lateUpdaters_ = {};
  destroyingAll_ = false;
}

// ---------------------------------------------------------------- per-frame passes

void World::RunStarts() {
  // The size is read anew each turn: behaviours turned on by a Start join the queue and start in
  // this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].Get();
    if (!b) continue;
    b->startQueued_ = false;
    // One that was switched off before its turn is dropped; as its queued flag is now clear,
    // TurnOn can queue it again.
    if (b->started_ || !b->on_) continue;
    b->started_ = true;
    // Set before the call, so a Start that disables its behaviour has the last word and one that
    // throws still leaves it updating.
    b->updatable_ = true;
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  startQueue_.clear();
}

void World::RunUpdate() {
  // When called from within another walk, compaction is left out, as it would shift entries under
  // the outer loop.
  if (iterating_ == 0) {
    behaviours_.Compact(&Behaviour::broadcastIndex_);
    updaters_.Compact(&Behaviour::updateIndex_);
  }
  DispatchToUpdatable<&Behaviour::Update>(updaters_, "Update");
}

void World::RunLateUpdate() {
  if (iterating_ == 0) lateUpdaters_.Compact(&Behaviour::lateUpdateIndex_);
  DispatchToUpdatable<&Behaviour::LateUpdate>(lateUpdaters_, "LateUpdate");
}

// One hook on every updatable behaviour of the list, in list order; a hook
// that throws is logged and the walk goes on with the next behaviour.
template <void (Behaviour::*Hook)()>
void World::DispatchToUpdatable(BehaviourList& list, const char* hookName) {
  ++iterating_;
  // Behaviours added by a hook wait for the next pass. Access goes by index because the vector may
  // grow and move during the walk.
  const std::size_t n = list.items.size();
  std::size_t i = 0;
  while (i < n) {
    // The try encloses the inner loop and is re-entered only after a failure; the handlers step
    // past the behaviour that threw, or it would be called again.
    try {
      for (; i < n; ++i) {
        // Behaviours live apart from the pointer list: fetch a few ahead.
        if (i + 8 < n) __builtin_prefetch(list.items[i + 8]);
        Behaviour* b = list.items[i];
        if (b && b->updatable_) (b->*Hook)();
      }
    } catch (const std::exception& e) {
      if (Behaviour* b = list.items[i]) Log::Engine()->error("{} of {} failed: {}", hookName, Describe(*b), e.what());
      ++i;
    } catch (...) {
      if (Behaviour* b = list.items[i]) Log::Engine()->error("{} of {} failed", hookName, Describe(*b));
      ++i;
    }
  }
  --iterating_;
}

void World::BroadcastPause(bool paused) {
  ++iterating_;
  const std::size_t n = behaviours_.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_.items[i];
    // Tests on_ and not updatable_, so behaviours still waiting for their Start are told as well.
    if (b && b->on_) Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
  --iterating_;
}

void World::BroadcastQuit() {
  ++iterating_;
  const std::size_t n = behaviours_.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_.items[i];
    if (b && b->on_) Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  }
  --iterating_;
}

// ---------------------------------------------------------------- routines

namespace detail {
std::int64_t TimerQueue::SlotOf(double due) {
  // The upper limit keeps very long or infinite waits within the range of the 64-bit integer;
  // negative times share slot 0.
  return due <= 0 ? 0 : static_cast<std::int64_t>(std::min(due / kSlotSeconds, 9.0e18));
}

// Entries are not searched for when a wait is dropped. One whose generation no longer matches its
// task is stale and is discarded when met.
bool TimerQueue::Live(const Entry& e) {
  return e.generation == e.task->waitGeneration && e.task->timed && !e.task->finished;
}

void TimerQueue::Place(const Entry& e) {
  // A time already past goes into the current slot, because slots behind the cursor have been
  // emptied and would be read again only after a full turn of the wheel.
  const std::int64_t slot = std::max(SlotOf(e.due), cursor_);
  // Within this window each slot number has its own place on the wheel. Later waits go to a heap
  // with the earliest at the front.
  if (slot - cursor_ < kSlots) {
    wheel_[static_cast<std::size_t>(slot % kSlots)].push_back(e);
  } else {
    far_.push_back(e);
    std::push_heap(far_.begin(), far_.end(), Later{});
  }
}

void TimerQueue::Push(RoutineTask& task, double due) {
  Place({due, &task, task.waitGeneration});
  // Counts the entries that name this task by plain pointer; CompactTasks keeps the task until the
  // count is 0.
  ++task.timerRefs;
  ++size_;
  task.timed = true;
}

void TimerQueue::Take(const Entry& e, Due& out) {
  --e.task->timerRefs;
  --size_;
  if (Live(e)) {
    e.task->timed = false;
    out.emplace_back(e.task, e.generation);
  } else if (stale_ > 0) {
    --stale_;
  }
}

void TimerQueue::PopDue(double now, Due& out) {
  if (size_ == 0) return;
  const std::int64_t current = SlotOf(now);
  // Slots wholly in the past: everything in them is due.
  const std::int64_t passed = std::min(current - cursor_, kSlots);
  // With the cursor at slot 5 and the present in slot 8, slots 5, 6 and 7 are emptied whole, and
  // slot 8 is sorted out by time below. After a long jump each place on the wheel is visited once
  // at most.
  for (std::int64_t k = 0; k < passed; ++k) {
    auto& slot = wheel_[static_cast<std::size_t>((cursor_ + k) % kSlots)];
    for (const Entry& e : slot) Take(e, out);
    slot.clear();
  }
  cursor_ = std::max(cursor_, current);
  // Waits beyond the wheel that it now reaches.
  while (!far_.empty() && SlotOf(far_.front().due) - cursor_ < kSlots) {
    std::pop_heap(far_.begin(), far_.end(), Later{});
    const Entry e = far_.back();
    far_.pop_back();
    // A far wait that is already overdue lands in the cursor's slot, which is examined right after
    // this loop.
    wheel_[static_cast<std::size_t>(std::max(SlotOf(e.due), cursor_) % kSlots)].push_back(e);
  }
  // The slot under way: only what is due by now.
  auto& slot = wheel_[static_cast<std::size_t>(cursor_ % kSlots)];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slot.size(); ++i) {
    if (slot[i].due <= now) Take(slot[i], out);
    else slot[kept++] = slot[i];
  }
  slot.resize(kept);
}

void TimerQueue::Forget(RoutineTask& task) {
  task.timed = false;
  // The new generation turns the queued entry stale without looking for it; Take or PurgeIfStale
  // removes it later.
  ++task.waitGeneration;
  ++stale_;
}

void TimerQueue::PurgeIfStale() {
  // Sweeps only when at least 64 entries and half of all are stale: 100 of 300 stay, 150 of 300
  // are purged. This spreads the cost of the full walk over many dropped waits.
  if (stale_ < 64 || stale_ * 2 < size_) return;
  auto drop = [this](const Entry& e) {
    if (Live(e)) return false;
    --e.task->timerRefs;
    --size_;
    return true;
  };
  for (auto& slot : wheel_) std::erase_if(slot, drop);
  std::erase_if(far_, drop);
  // Erasing from the middle breaks the heap order, so it is built again.
  std::make_heap(far_.begin(), far_.end(), Later{});
  stale_ = 0;
}

void TimerQueue::Clear() {
  for (auto& slot : wheel_) slot.clear();
  far_.clear();
  cursor_ = 0;
  size_ = stale_ = 0;
}
}  // namespace detail

namespace {
bool IsTimed(WaitKind k) { return k == WaitKind::ScaledSeconds || k == WaitKind::RealSeconds; }

std::string RoutineLabel(const std::string& name) { return name.empty() ? "Routine" : "Routine " + name; }
}  // namespace

bool World::OwnerLost(const Behaviour& b, const detail::LifePtr& life) {
  // The life record is tested first: the behaviour may already be freed, and b must not be touched
  // then.
  if (!life || !life->object || b.dying_) return true;
  const GameObject& go = b.GetGameObject();
  return !go.activeInHierarchy_ || go.tearingDown_;
}

std::exception_ptr World::AbortedError(const detail::LifePtr& life) {
  std::string who = "a destroyed object";
  if (life && life->object)
    if (auto* c = dynamic_cast<Component*>(life->object)) who = "'" + c->GetGameObject().Name() + "'";
  return std::make_exception_ptr(
      RoutineAbortedError(fmt::format("the awaited routine of {} ended: its object was deactivated or destroyed", who)));
}

RoutineHandle World::StartRoutine(Behaviour& host, std::string name, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  GameObject& go = host.GetGameObject();
  if (!go.activeInHierarchy_ || !host.life_->object || go.tearingDown_ || host.dying_) {
    Log::Engine()->error("{} cannot be started: object '{}' is {}", RoutineLabel(name), go.Name(),
                         go.tearingDown_ || host.dying_ ? "being destroyed" : "inactive");
    return {};
  }
  auto& promise = routine.RawHandle().promise();
  // A routine written as a member of one behaviour may be started on another; both must be alive
  // and active.
  if (promise.owner && OwnerLost(*promise.owner, promise.ownerLife)) {
    Log::Engine()->error("{} cannot be started on '{}': the behaviour it belongs to is inactive or destroyed",
                         RoutineLabel(name), go.Name());
    return {};
  }
  auto task = std::make_shared<detail::RoutineTask>();
  task->root = std::move(routine);
  task->host = &host;
  task->name = std::move(name);
  task->order = nextTaskOrder_++;
  auto h = task->root.RawHandle();
  h.promise().task = task.get();
  task->leaf = h;
  tasks_.push_back(task);
  ++liveTasks_;
  // Put at the head of the host's list before the first step, so that a step which stops routines
  // or deactivates the host finds this one.
  task->hostNext = host.routines_;
  if (host.routines_) host.routines_->hostPrev = task.get();
  host.routines_ = task.get();
  // The first step runs here, up to the first wait, before the caller gets the handle.
  Resume(*task);
  return RoutineHandle(task);
}

void World::Resume(detail::RoutineTask& task) {
  task.wait = WaitKind::None;
  task.until = {};
  // While this is set, CancelTask and EndOwnedRoutines only leave a mark, because a coroutine
  // frame must not be destroyed while it runs. The marks are acted on below.
  task.executing = true;
  task.leaf.resume();
  task.executing = false;
  // Behaviours deactivated by this very step: their frames end now that it
  // has suspended.
  while (!task.lostOwners.empty() && !task.cancelled && !task.root.Done()) {
    const Behaviour* owner = task.lostOwners.back();
    task.lostOwners.pop_back();
    AbortOwnedFrames(task, *owner);
  }
  task.lostOwners.clear();
  if (task.cancelled || task.root.Done()) FinishTask(task);
}

void World::FinishTask(detail::RoutineTask& task) {
  if (task.finished) return;
  task.finished = true;
  ++finishedTasks_;
  --liveTasks_;
  DropTimer(task);
  task.lostOwners.clear();
  // Read before unlinking, which clears the host; a task cancelled earlier has no host any more.
  std::string hostName = "?";
  if (Behaviour* host = task.host) {
    hostName = host->GetGameObject().Name();
    UnlinkFromHost(task);
  }
  if (!task.cancelled && task.root.Valid() && task.root.RawHandle().done()) {
    if (auto error = task.root.RawHandle().promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Engine()->error("{} on '{}' failed: {}", RoutineLabel(task.name), hostName, e.what());
      } catch (...) {
        Log::Engine()->error("{} on '{}' failed", RoutineLabel(task.name), hostName);
      }
    }
  }
  task.until = {};
  // Left to the end because unwinding locals may run game code, which then meets a task already
  // finished and unlinked.
  Routine frames = std::move(task.root);  // destroyed here: locals of every nested frame unwind
}

void World::CancelTask(detail::RoutineTask& task) {
  if (task.finished || task.cancelled) return;
  task.cancelled = true;
  UnlinkFromHost(task);
  // A running task is finished by Resume, or by StepRoutines when its wait condition is being
  // tested.
  if (!task.executing) FinishTask(task);
}

void World::UnlinkFromHost(detail::RoutineTask& task) {
  Behaviour* host = task.host;
  if (!host) return;
  if (task.hostPrev) task.hostPrev->hostNext = task.hostNext;
  else host->routines_ = task.hostNext;
  if (task.hostNext) task.hostNext->hostPrev = task.hostPrev;
  task.hostPrev = task.hostNext = nullptr;
  task.host = nullptr;
}

void World::StopRoutines(Behaviour& host, std::string_view* name) {
  if (!host.routines_) return;
  // Collected first, because cancelling takes a task out of the very list being walked.
  std::vector<detail::RoutineTask*> tasks;
  for (detail::RoutineTask* t = host.routines_; t; t = t->hostNext)
    if (!name || t->name == *name) tasks.push_back(t);
  for (detail::RoutineTask* t : tasks) CancelTask(*t);
}

// The routines b hosts, and its member routines wherever they run.
void World::EndOwnedRoutines(Behaviour& b) {
  StopRoutines(b, nullptr);
  // The count spares a behaviour without member routines the walk over all tasks.
  if (b.ownedFrames_ <= 0) return;
  // A copy, since unwinding an aborted frame may start routines and so change tasks_.
  const std::vector<std::shared_ptr<detail::RoutineTask>> tasks = tasks_;
  for (const auto& t : tasks) {
    if (t->finished || t->cancelled) continue;
    if (t->executing) t->lostOwners.push_back(&b);
    else AbortOwnedFrames(*t, b);
    if (b.ownedFrames_ <= 0) break;
  }
}

// Ends the outermost frame of the task that belongs to `owner`; the frame
// awaiting it resumes in the next routine step with a RoutineAbortedError.
void World::AbortOwnedFrames(detail::RoutineTask& task, const Behaviour& owner) {
  if (task.finished || task.cancelled || !task.leaf) return;
  Routine::Handle outermost;
  // Walks from the innermost frame outwards, so the last match is the outermost. If A awaits B and
  // B awaits C, and the owner has B and C, the walk passes C, B, A and picks B; A then gets the
  // error.
  for (auto h = Routine::Handle::from_address(task.leaf.address()); h;) {
    auto& p = h.promise();
    if (p.owner == &owner) outermost = h;
    h = p.continuation ? Routine::Handle::from_address(p.continuation.address()) : Routine::Handle{};
  }
  if (outermost) AbortFrame(task, outermost);
}

void World::AbortFrame(detail::RoutineTask& task, Routine::Handle frame) {
  auto& p = frame.promise();
  if (!p.continuation || !p.awaiter) {
    CancelTask(task);  // the task's own routine: nothing awaits it
    return;
  }
  auto parent = Routine::Handle::from_address(p.continuation.address());
  Routine::Handle released = p.awaiter->Abandon(AbortedError(p.ownerLife));
  // Must come while task.wait still names the old kind, which tells DropTimer the queue to use.
  DropTimer(task);
  // The task is fully set up to go on in the parent before the old frame is destroyed, as its
  // locals may run code that reaches this task.
  task.leaf = parent;
  SetWait(task, WaitKind::NextFrame, 0, {});
  released.destroy();  // its locals, and the frames it awaits, unwind now
}

void World::DropTimer(detail::RoutineTask& task) {
  if (!task.timed) return;
  (task.wait == WaitKind::ScaledSeconds ? scaledTimers_ : realTimers_).Forget(task);
}

void World::SetWait(detail::RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> until) {
  DropTimer(task);
  task.wait = kind;
  // Marks earlier queue entries and due records of this task as outdated.
  ++task.waitGeneration;
  task.waitSeconds = seconds;
  task.waitFrame = Time::FrameCount();
  task.until = std::move(until);
  switch (kind) {
    case WaitKind::ScaledSeconds:
      task.waitStart = Time::ScaledTimeAsDouble();
      scaledTimers_.Push(task, task.waitStart + seconds - kTimeEpsilon);
      return;
    case WaitKind::RealSeconds:
      task.waitStart = Time::UnscaledTimeAsDouble();
      realTimers_.Push(task, task.waitStart + seconds - kTimeEpsilon);
      return;
    case WaitKind::EndOfFrame:
      // A wait begun during the end-of-frame stage is meant for the next frame; without the shift
      // it would count as ready again in the current one.
      if (stage_ == FrameStage::EndOfFrame) ++task.waitFrame;
      break;
    // For this kind the field holds the number of fixed steps so far and not a frame number.
    case WaitKind::FixedStep: task.waitFrame = fixedSteps_; break;
    default: break;
  }
  // The flag keeps a task from being listed twice. New entries go to incoming_ because
  // StepRoutines may be walking polled_ at this moment.
  if (!task.polled) {
    task.polled = true;
    incoming_.push_back(task.shared_from_this());
  }
}

bool World::TaskReady(const detail::RoutineTask& t, WaitKind pass) const {
  const std::int64_t frame = Time::FrameCount();
  switch (pass) {
    case WaitKind::EndOfFrame: return t.wait == WaitKind::EndOfFrame && frame >= t.waitFrame;
    case WaitKind::FixedStep: return t.wait == WaitKind::FixedStep && fixedSteps_ > t.waitFrame;
    default: break;
  }
  // A wait does not end in the frame in which it began, so even a wait of 0 seconds lasts until
  // the next frame.
  if (frame <= t.waitFrame) return false;
  switch (t.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds:
      return Time::ScaledTimeAsDouble() - t.waitStart + kTimeEpsilon >= t.waitSeconds;
    case WaitKind::RealSeconds:
      return Time::UnscaledTimeAsDouble() - t.waitStart + kTimeEpsilon >= t.waitSeconds;
    case WaitKind::Until: return t.until && t.until();
    default: return false;
  }
}

void World::CompactTasks() {
  scaledTimers_.PurgeIfStale();
  realTimers_.PurgeIfStale();
  // Now and then, not every frame: the list holds every routine.
  if (finishedTasks_ < 64 || finishedTasks_ * 2 < tasks_.size()) return;
  // Finished tasks still named by a timer entry stay, since the queues hold plain pointers; they
  // go in a later sweep.
  std::erase_if(tasks_, [](const std::shared_ptr<detail::RoutineTask>& t) { return t->finished && t->timerRefs == 0; });
  finishedTasks_ = static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished; }));
}

// Joins the per-frame waits begun since the last pass, keeping start order,
// and drops the entries of routines that wait otherwise now.
void World::MergePolled() {
  std::erase_if(polled_, [](const std::shared_ptr<detail::RoutineTask>& t) {
    if (!t->finished && !IsTimed(t->wait) && t->wait != WaitKind::None) return false;
    t->polled = false;
    return true;
  });
  if (incoming_.empty()) return;
  std::vector<std::shared_ptr<detail::RoutineTask>> incoming;
  incoming.swap(incoming_);
  const auto byOrder = [](const std::shared_ptr<detail::RoutineTask>& a,
                          const std::shared_ptr<detail::RoutineTask>& b) { return a->order < b->order; };
  std::sort(incoming.begin(), incoming.end(), byOrder);
  const auto middle = static_cast<std::ptrdiff_t>(polled_.size());
  polled_.insert(polled_.end(), std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()));
  // Both parts are sorted by start order, so a merge suffices; StepRoutines depends on that order.
  std::inplace_merge(polled_.begin(), polled_.begin() + middle, polled_.end(), byOrder);
}

void World::StepRoutines(WaitKind pass) {
  // A nested pass must leave the lists alone, as the outer one holds positions in them.
  if (taskPasses_ == 0) {
    CompactTasks();
    MergePolled();
  }
  // Raised before the waits are tested: those begun earlier are now ready, while one begun during
  // this pass waits for the next step.
  if (pass == WaitKind::FixedStep) ++fixedSteps_;
  ++taskPasses_;
  // Timed waits that are due, in start order.
  detail::TimerQueue::Due due;
  // Borrows the kept buffer to save an allocation; a nested pass finds due_ empty and works with
  // its own.
  due.swap(due_);
  due.clear();
  if (pass == WaitKind::NextFrame) {
    const double slack = 1e-9;
    scaledTimers_.PopDue(Time::ScaledTimeAsDouble() + slack, due);
    realTimers_.PopDue(Time::UnscaledTimeAsDouble() + slack, due);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first->order < b.first->order; });
  }
  const std::size_t n = polled_.size();
  std::size_t i = 0, k = 0;
  while (i < n || k < due.size()) {
    // Merges the two sorted lists so that routines run in start order whatever they wait for:
    // timed tasks 2 and 5 with polled tasks 1 and 4 run as 1, 2, 4, 5.
    const bool takeDue = k < due.size() && (i >= n || due[k].first->order < polled_[i]->order);
    detail::RoutineTask* t = takeDue ? due[k].first : polled_[i].get();
    if (takeDue) {
      const std::uint32_t generation = due[k].second;
      ++k;
      // A routine that ran earlier in this pass may have stopped this task or given it another
      // wait; the generation shows the latter.
      if (t->finished || t->cancelled || t->executing || t->waitGeneration != generation) continue;
      if (TaskReady(*t, pass)) {
        Resume(*t);
      } else {
        // Due by time but begun in this same frame: it goes back into its queue for the next pass.
        auto& q = t->wait == WaitKind::ScaledSeconds ? scaledTimers_ : realTimers_;
        q.Push(*t, t->waitStart + t->waitSeconds - kTimeEpsilon);
      }
      continue;
    }
    ++i;
    if (t->finished || t->cancelled || t->executing || IsTimed(t->wait) || t->wait == WaitKind::None) continue;
    bool ready = false;
    bool failed = false;
    // A wait condition is game code: it may stop its own routine or
    // deactivate the host, so the task (and the condition itself) must
    // outlive the call.
    t->executing = true;
    try {
      ready = TaskReady(*t, pass);
    } catch (const std::exception& e) {
      Log::Engine()->error("Wait condition of a routine failed: {}", e.what());
      failed = true;
    } catch (...) {
      Log::Engine()->error("Wait condition of a routine failed");
      failed = true;
    }
    t->executing = false;
    if (failed || t->cancelled) {
      // Set by hand because CancelTask returns early for a task the condition itself has
      // cancelled, and the frames would not be released.
      t->cancelled = true;
      UnlinkFromHost(*t);
      FinishTask(*t);
      continue;
    }
    if (!t->lostOwners.empty()) {
      // The condition deactivated the owner of one of this task's frames.
      auto owners = std::move(t->lostOwners);
      t->lostOwners.clear();
      for (const Behaviour* owner : owners) AbortOwnedFrames(*t, *owner);
      continue;
    }
    if (ready) Resume(*t);
  }
  due.clear();
  due_.swap(due);
  --taskPasses_;
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleInvoke(Behaviour& host, std::string name, std::function<void()> action, float delay,
                           float rate) {
  if (!action) {
    Log::Engine()->error("Invoke '{}' on '{}' refused: no action", name, host.GetGameObject().Name());
    return;
  }
  auto e = std::make_unique<detail::InvokeEntry>();
  e->host = &host;
  e->name = std::move(name);
  e->action = std::move(action);
  // A negative delay counts as 0; the call still waits for a StepInvokes pass.
  e->due = Time::ScaledTimeAsDouble() + std::max(0.0f, delay);
  e->rate = rate;
  invokes_.push_back(std::move(e));
  ++host.invokeCount_;
}

void World::CancelInvokes(Behaviour& host, std::string_view* name) {
  for (auto& e : invokes_) {
    if (e->cancelled || e->host != &host) continue;
    if (name && e->name != *name) continue;
    // Only marked here, because StepInvokes may be walking the list. The host's count drops at
    // once, so IsInvoking is right before the entry is erased.
    e->cancelled = true;
    --host.invokeCount_;
  }
}

bool World::IsInvoking(const Behaviour& host, std::string_view* name) const {
  if (host.invokeCount_ == 0) return false;
  if (!name) return true;
  for (const auto& e : invokes_)
    if (!e->cancelled && e->host == &host && e->name == *name) return true;
  return false;
}

void World::StepInvokes() {
  if (invokePasses_ == 0)
    std::erase_if(invokes_, [](const std::unique_ptr<detail::InvokeEntry>& e) { return e->cancelled; });
  ++invokePasses_;
  const double now = Time::ScaledTimeAsDouble();
  // Calls scheduled by an action in this pass wait for the next one.
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::InvokeEntry* e = invokes_[i].get();
    // A repeating call catches up: due at 1.0 with rate 0.1 and the time at 1.25, it runs for 1.0,
    // 1.1 and 1.2 and is next due at 1.3. The guard bounds a very small rate.
    for (int guard = 0; guard < 1000 && !e->cancelled && now + kTimeEpsilon >= e->due; ++guard) {
      Behaviour& host = *e->host;
      // A call that falls due while its host is inactive or disabled is used up, not postponed.
      const bool run = host.IsActiveAndEnabled();
      std::function<void()> action = e->action;
      // Moved on or retired before the action runs, so the action can cancel or schedule calls of
      // the same name and see the right state.
      if (e->rate > 0) {
        e->due += e->rate;
      } else {
        e->cancelled = true;
        --host.invokeCount_;
      }
      if (run) {
        try {
          action();
        } catch (const std::exception& ex) {
          Log::Engine()->error("Invoked '{}' on '{}' failed: {}", e->name, host.GetGameObject().Name(), ex.what());
        } catch (...) {
          Log::Engine()->error("Invoked '{}' on '{}' failed", e->name, host.GetGameObject().Name());
        }
      }
    }
  }
  --invokePasses_;
}

}  // namespace engine
