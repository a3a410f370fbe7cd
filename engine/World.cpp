#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // a 0.5 s wait at 1/60 s frames ends on frame 30

std::string Describe(const Component& c) {
  return fmt::format("{} on '{}'", typeid(c).name(), c.GetGameObject().Name());
}

template <typename F>
void Guarded(const Behaviour& b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Engine()->error("{} of {} failed: {}", hook, Describe(b), e.what());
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
  go->registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->sceneId_ = activeScene_;
  if (buildDepth_ > 0) {
    go->building_ = true;
    built_.emplace_back(go);
  }
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->sceneId_ = parent->GetGameObject().sceneId_;
    go->activeInHierarchy_ = parent->GetGameObject().activeInHierarchy_;
  }
  return go;
}

void World::AttachComponent(GameObject& go, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = &go;
  go.components_.push_back(std::move(component));
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  b->updateIndex_ = static_cast<std::uint32_t>(behaviours_.size());
  behaviours_.push_back(b);
  // Only the new behaviour: when it is added from a sibling's Awake, that
  // sibling's OnEnable must still wait for its own Awake to return.
  if (go.building_ || go.tearingDown_ || !go.activeInHierarchy_) return;
  b->awoken_ = true;
  Guarded(*b, "Awake", [&] { b->Awake(); });
  if (b->enabled_ && !b->on_ && go.activeInHierarchy_ && !go.tearingDown_) TurnOn(*b);
}

// Awake and OnEnable for whatever on this active object has not had them.
void World::Activate(GameObject& go) {
  if (go.tearingDown_) return;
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
  b.updatable_ = b.started_;
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
  Guarded(b, "OnEnable", [&] { b.OnEnable(); });
}

void World::TurnOff(Behaviour& b) {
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
  if (should == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = should;
  if (!go.building_) {
    if (should) {
      Activate(go);
    } else {
      const std::size_t count = go.components_.size();
      for (std::size_t i = 0; i < count && i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b) continue;
        StopRoutines(*b, nullptr);
        if (b->on_) TurnOff(*b);
      }
    }
  }
  const std::vector<Transform*> children = go.transform_->children_;
  for (Transform* child : children) RefreshActive(child->GetGameObject());
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  GameObject& go = b.GetGameObject();
  if (go.building_ || go.tearingDown_ || !go.activeInHierarchy_) return;
  if (enabled) {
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
  for (const auto& o : objects_)
    if (o && !o->transform_->parent_) roots.push_back(o.get());
  return roots;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  built.swap(built_);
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
  if (!object || object->destroyPending_ || !object->life_->object) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Engine()->error("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void World::RunDestruction() {
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (auto& r : batch) {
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

void World::DestroyNow(GameObject& root) {
  root.destroyPending_ = true;
  std::unordered_set<GameObject*> seen;
  std::vector<GameObject*> subtree;
  // Hooks may add children while the tree goes down; repeat until none is new.
  for (int pass = 0; pass < 16; ++pass) {
    subtree.clear();
    CollectSubtree(root, subtree);
    std::vector<GameObject*> fresh;
    for (GameObject* o : subtree)
      if (seen.insert(o).second) fresh.push_back(o);
    if (fresh.empty()) break;
    for (GameObject* o : fresh) {
      o->destroyPending_ = true;
      o->tearingDown_ = true;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
        if (!b) continue;
        StopRoutines(*b, nullptr);
        if (b->on_) TurnOff(*b);
      }
      o->activeInHierarchy_ = false;
    }
    for (GameObject* o : fresh) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
        if (b && b->awoken_) {
          b->awoken_ = false;
          StopRoutines(*b, nullptr);  // OnDisable may have started one
          Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
      }
    }
  }
  subtree.clear();
  CollectSubtree(root, subtree);
  if (Transform* parent = root.transform_->parent_) {
    parent->RemoveChild(root.transform_);
    root.transform_->parent_ = nullptr;
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(*b);
      c->life_->object = nullptr;
    }
    o->life_->object = nullptr;
    o->transform_->children_.clear();
    o->transform_->parent_ = nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[o->registryIndex_]);
    ++objectHoles_;
    owned.reset();
  }
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.GetGameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    StopRoutines(*b, nullptr);
    if (b->on_) TurnOff(*b);
    if (b->awoken_) {
      b->awoken_ = false;
      StopRoutines(*b, nullptr);
      Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    ForgetBehaviour(*b);
  }
  c.life_->object = nullptr;
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

void World::ForgetBehaviour(Behaviour& b) {
  StopRoutines(b, nullptr);
  if (b.invokeCount_ > 0) CancelInvokes(b, nullptr);
  b.updatable_ = false;
  b.on_ = false;
  if (b.updateIndex_ < behaviours_.size() && behaviours_[b.updateIndex_] == &b) {
    behaviours_[b.updateIndex_] = nullptr;
    ++behaviourHoles_;
  }
}

void World::UnloadSceneObjects() {
  for (GameObject* root : RootObjects())
    if (root->sceneId_ != GameObject::kPersistentScene && root->life_->object) DestroyNow(*root);
  CompactObjects();
}

void World::DestroyAll() {
  destroyingAll_ = true;
  for (int round = 0; round < 16 && !objects_.empty(); ++round) {
    for (GameObject* root : RootObjects())
      if (root->life_->object) DestroyNow(*root);
    CompactObjects();
  }
  destroyQueue_.clear();
  startQueue_.clear();
  // Unwinding a routine's locals may start another: repeat until none is left.
  for (int round = 0; round < 16 && !tasks_.empty(); ++round) {
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
    tasks.swap(tasks_);
    for (auto& t : tasks) CancelTask(*t);
  }
  tasks_.clear();
  invokes_.clear();
  behaviours_.clear();
  behaviourHoles_ = 0;
  destroyingAll_ = false;
}

// ---------------------------------------------------------------- per-frame passes

void World::RunStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].Get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->on_) continue;
    b->started_ = true;
    b->updatable_ = true;
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  startQueue_.clear();
}

void World::RunUpdate() {
  if (behaviourHoles_ > 0 && iterating_ == 0) {
    std::erase(behaviours_, nullptr);
    for (std::size_t k = 0; k < behaviours_.size(); ++k) behaviours_[k]->updateIndex_ = static_cast<std::uint32_t>(k);
    behaviourHoles_ = 0;
  }
  DispatchToUpdatable<&Behaviour::Update>("Update");
}

void World::RunLateUpdate() { DispatchToUpdatable<&Behaviour::LateUpdate>("LateUpdate"); }

// One hook on every updatable behaviour, in list order; a hook that throws is
// logged and the walk goes on with the next behaviour.
template <void (Behaviour::*Hook)()>
void World::DispatchToUpdatable(const char* hookName) {
  ++iterating_;
  const std::size_t n = behaviours_.size();
  std::size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i) {
        // Behaviours live apart from the pointer list: fetch a few ahead.
        if (i + 8 < n) __builtin_prefetch(behaviours_[i + 8]);
        Behaviour* b = behaviours_[i];
        if (b && b->updatable_) (b->*Hook)();
      }
    } catch (const std::exception& e) {
      if (Behaviour* b = behaviours_[i]) Log::Engine()->error("{} of {} failed: {}", hookName, Describe(*b), e.what());
      ++i;
    } catch (...) {
      if (Behaviour* b = behaviours_[i]) Log::Engine()->error("{} of {} failed", hookName, Describe(*b));
      ++i;
    }
  }
  --iterating_;
}

void World::BroadcastPause(bool paused) {
  ++iterating_;
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->on_) Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
  --iterating_;
}

void World::BroadcastQuit() {
  ++iterating_;
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->on_) Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  }
  --iterating_;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour& host, std::string name, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  GameObject& go = host.GetGameObject();
  if (!go.activeInHierarchy_ || !host.life_->object) {
    Log::Engine()->error("Routine{}{} cannot be started: object '{}' is inactive", name.empty() ? "" : " ",
                         name, go.Name());
    return {};
  }
  auto task = std::make_shared<detail::RoutineTask>();
  task->root = std::move(routine);
  task->host = &host;
  task->name = std::move(name);
  auto h = task->root.RawHandle();
  h.promise().task = task.get();
  task->leaf = h;
  tasks_.push_back(task);
  task->hostNext = host.routines_;
  if (host.routines_) host.routines_->hostPrev = task.get();
  host.routines_ = task.get();
  Resume(*task);
  return RoutineHandle(task);
}

void World::Resume(detail::RoutineTask& task) {
  task.wait = WaitKind::None;
  task.until = {};
  task.executing = true;
  task.leaf.resume();
  task.executing = false;
  if (task.cancelled || task.root.Done()) FinishTask(task);
}

void World::FinishTask(detail::RoutineTask& task) {
  if (task.finished) return;
  task.finished = true;
  ++finishedTasks_;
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
        Log::Engine()->error("Routine{}{} on '{}' failed: {}", task.name.empty() ? "" : " ", task.name,
                             hostName, e.what());
      } catch (...) {
        Log::Engine()->error("Routine{}{} on '{}' failed", task.name.empty() ? "" : " ", task.name, hostName);
      }
    }
  }
  task.until = {};
  Routine frames = std::move(task.root);  // destroyed here: locals of every nested frame unwind
}

void World::CancelTask(detail::RoutineTask& task) {
  if (task.finished || task.cancelled) return;
  task.cancelled = true;
  UnlinkFromHost(task);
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
  std::vector<detail::RoutineTask*> tasks;
  for (detail::RoutineTask* t = host.routines_; t; t = t->hostNext)
    if (!name || t->name == *name) tasks.push_back(t);
  for (detail::RoutineTask* t : tasks) CancelTask(*t);
}

void World::SetWait(detail::RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> until) {
  task.wait = kind;
  task.waitSeconds = seconds;
  task.waitFrame = Time::FrameCount();
  task.until = std::move(until);
  switch (kind) {
    case WaitKind::ScaledSeconds: task.waitStart = Time::ScaledTimeAsDouble(); break;
    case WaitKind::RealSeconds: task.waitStart = Time::UnscaledTimeAsDouble(); break;
    case WaitKind::EndOfFrame:
      if (stage_ == FrameStage::EndOfFrame) ++task.waitFrame;
      break;
    case WaitKind::FixedStep: task.waitFrame = fixedSteps_; break;
    default: break;
  }
}

bool World::TaskReady(const detail::RoutineTask& t, WaitKind pass) const {
  const std::int64_t frame = Time::FrameCount();
  switch (pass) {
    case WaitKind::EndOfFrame: return t.wait == WaitKind::EndOfFrame && frame >= t.waitFrame;
    case WaitKind::FixedStep: return t.wait == WaitKind::FixedStep && fixedSteps_ > t.waitFrame;
    default: break;
  }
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
  if (finishedTasks_ == 0) return;
  std::erase_if(tasks_, [](const std::shared_ptr<detail::RoutineTask>& t) { return t->finished; });
  finishedTasks_ = 0;
}

void World::StepRoutines(WaitKind pass) {
  if (taskPasses_ == 0) CompactTasks();
  if (pass == WaitKind::FixedStep) ++fixedSteps_;
  ++taskPasses_;
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::RoutineTask* t = tasks_[i].get();
    if (t->finished || t->cancelled || t->executing) continue;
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
      t->cancelled = true;
      UnlinkFromHost(*t);
      FinishTask(*t);
      continue;
    }
    if (ready) Resume(*t);
  }
  --taskPasses_;
}

std::size_t World::ActiveRoutineCount() const {
  std::size_t n = 0;
  for (const auto& t : tasks_)
    if (!t->finished) ++n;
  return n;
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
  e->due = Time::ScaledTimeAsDouble() + std::max(0.0f, delay);
  e->rate = rate;
  invokes_.push_back(std::move(e));
  ++host.invokeCount_;
}

void World::CancelInvokes(Behaviour& host, std::string_view* name) {
  for (auto& e : invokes_) {
    if (e->cancelled || e->host != &host) continue;
    if (name && e->name != *name) continue;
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
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::InvokeEntry* e = invokes_[i].get();
    for (int guard = 0; guard < 1000 && !e->cancelled && now + kTimeEpsilon >= e->due; ++guard) {
      Behaviour& host = *e->host;
      const bool run = host.IsActiveAndEnabled();
      std::function<void()> action = e->action;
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
