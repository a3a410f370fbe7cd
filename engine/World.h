#pragma once
// The engine's object world: every scene object, the lifecycle bookkeeping,
// routines, delayed calls, deferred destruction and scenes. The frame loop
// (Engine) drives it; game code uses GameObject, Behaviour and SceneManager.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

enum class FrameStage : std::uint8_t {
  Idle,  // between frames
  Input,
  Starts,
  FixedStep,
  Update,
  Routines,
  Tweens,
  Animators,
  Particles,
  LateUpdate,
  Drawing,
  EndOfFrame,
  Destruction,
};

namespace detail {
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
  Routine root;
  std::coroutine_handle<> leaf;  // innermost frame: the one to resume
  Behaviour* host = nullptr;
  std::string name;
  std::uint64_t order = 0;  // start order
  WaitKind wait = WaitKind::None;
  std::uint32_t waitGeneration = 0;  // bumped by every new wait
  double waitStart = 0, waitSeconds = 0;
  std::int64_t waitFrame = 0;  // frame the wait began (or is due, for end of frame)
  std::function<bool()> until;
  std::int32_t timerRefs = 0;  // timed-wait queue entries naming this task
  bool timed = false;          // its current wait has a live queue entry
  bool polled = false;         // in the list of per-frame waits
  bool finished = false, cancelled = false, executing = false;
  RoutineTask* hostPrev = nullptr;  // the host's list of its routines
  RoutineTask* hostNext = nullptr;
  std::vector<const Behaviour*> lostOwners;  // deactivated during this task's own step
};

// Timed waits by due time: a wheel of short time slots (one frame touches
// the two or three slots it passes), and a heap for waits beyond the wheel.
// Entries of routines that left their wait early stay until they come up
// (or until they are many) and keep their task alive until then.
class TimerQueue {
 public:
  using Due = std::vector<std::pair<RoutineTask*, std::uint32_t>>;
  void Push(RoutineTask& task, double due);
  // Moves the live entries due by `now` to `out` (in no particular order).
  void PopDue(double now, Due& out);
  void Forget(RoutineTask& task);  // the task left its wait early
  void PurgeIfStale();
  void Clear();

 private:
  static constexpr double kSlotSeconds = 1.0 / 128;
  static constexpr std::int64_t kSlots = 1024;  // 8 s ahead
  struct Entry {
    double due;
    RoutineTask* task;
    std::uint32_t generation;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const { return a.due > b.due; }
  };
  static std::int64_t SlotOf(double due);
  static bool Live(const Entry& e);
  void Place(const Entry& e);
  void Take(const Entry& e, Due& out);
  std::vector<std::vector<Entry>> wheel_ = std::vector<std::vector<Entry>>(kSlots);
  std::vector<Entry> far_;  // min-heap by due
  std::int64_t cursor_ = 0;  // first slot not yet emptied
  std::size_t size_ = 0, stale_ = 0;
};

struct InvokeEntry {
  Behaviour* host = nullptr;
  std::string name;
  std::function<void()> action;
  double due = 0;
  double rate = 0;  // > 0: repeating
  bool cancelled = false;
};
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the engine instance.
  static World& Current();

  // ---- objects
  GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void AttachComponent(GameObject& go, std::unique_ptr<Component> component,
                       std::uint8_t frameHooks = detail::kAllFrameHooks);
  void SetActive(GameObject& go, bool active);
  void SetEnabled(Behaviour& b, bool enabled);
  void OnParentChanged(GameObject& go);
  void RequestDestroy(Object* object);
  void MarkDontDestroyOnLoad(GameObject& go);
  std::size_t ObjectCount() const { return objects_.size() - objectHoles_; }
  // Every root object, in creation order.
  std::vector<GameObject*> RootObjects() const;
  // False, with a logged error, while objects are being activated,
  // deactivated or destroyed: their hooks may not move objects around.
  bool CanChangeHierarchy(const GameObject& go) const;

  // Scene and template builders: objects made inside run their Awake and
  // OnEnable only once the outermost builder returns, in creation order.
  void BeginBuild();
  void EndBuild();

  // ---- routines and delayed calls
  RoutineHandle StartRoutine(Behaviour& host, std::string name, Routine routine);
  void CancelTask(detail::RoutineTask& task);
  void StopRoutines(Behaviour& host, std::string_view* name);
  void SetWait(detail::RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> until);
  std::size_t ActiveRoutineCount() const { return liveTasks_; }
  // Behaviours each per-frame walk visits (those whose kind overrides the hook).
  std::size_t UpdateWalkSize() const { return updaters_.items.size() - updaters_.holes; }
  std::size_t LateUpdateWalkSize() const { return lateUpdaters_.items.size() - lateUpdaters_.holes; }
  // Member routines' bookkeeping of the behaviour they belong to.
  static void CountOwnedFrame(Behaviour& b, int delta) { b.ownedFrames_ += delta; }
  static bool OwnerLost(const Behaviour& b, const detail::LifePtr& life);
  static std::exception_ptr AbortedError(const detail::LifePtr& life);

  void ScheduleInvoke(Behaviour& host, std::string name, std::function<void()> action, float delay, float rate);
  void CancelInvokes(Behaviour& host, std::string_view* name);
  bool IsInvoking(const Behaviour& host, std::string_view* name) const;

  // ---- frame steps, in frame order
  void SetStage(FrameStage stage) { stage_ = stage; }
  FrameStage Stage() const { return stage_; }
  void RunStarts();
  void StepRoutines(WaitKind kind);  // NextFrame covers every per-frame wait
  void RunUpdate();
  void StepInvokes();
  void RunLateUpdate();
  void RunDestruction();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // ---- scenes
  // Destroys, at once, every object that does not survive scene loads.
  void UnloadSceneObjects();
  int ActiveSceneId() const { return activeScene_; }
  void SetActiveSceneId(int id) { activeScene_ = id; }
  // Destroys everything (engine reset and shutdown).
  void DestroyAll();

 private:
  // A walk list of behaviours: nullptr holes until compacted.
  struct BehaviourList {
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
    void Add(Behaviour& b, std::uint32_t Behaviour::*index);
    void Remove(Behaviour& b, std::uint32_t Behaviour::*index);
    void Compact(std::uint32_t Behaviour::*index);
  };
  template <void (Behaviour::*Hook)()>
  void DispatchToUpdatable(BehaviourList& list, const char* hookName);
  void EndOwnedRoutines(Behaviour& b);
  void AbortOwnedFrames(detail::RoutineTask& task, const Behaviour& owner);
  void AbortFrame(detail::RoutineTask& task, Routine::Handle frame);
  void MergePolled();
  void DropTimer(detail::RoutineTask& task);

  void Activate(GameObject& go);
  void RefreshActive(GameObject& go);
  void TurnOn(Behaviour& b);
  void TurnOff(Behaviour& b);
  void Resume(detail::RoutineTask& task);
  void UnlinkFromHost(detail::RoutineTask& task);
  void FinishTask(detail::RoutineTask& task);
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void ForgetBehaviour(Behaviour& b);
  void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
  void CompactTasks();
  bool TaskReady(const detail::RoutineTask& t, WaitKind pass) const;

  void CompactObjects();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; nullptr holes until compacted
  std::size_t objectHoles_ = 0;
  std::int64_t fixedSteps_ = 0;
  BehaviourList behaviours_;  // every behaviour, for broadcasts
  BehaviourList updaters_;    // those whose kind overrides Update
  BehaviourList lateUpdaters_;
  int iterating_ = 0;  // > 0 while a pass walks a behaviour list
  int hierarchyLock_ = 0;  // > 0 while (de)activation or destruction hooks run
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> built_;

  std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;  // start order
  std::size_t finishedTasks_ = 0;
  std::size_t liveTasks_ = 0;
  std::uint64_t nextTaskOrder_ = 0;
  int taskPasses_ = 0;
  detail::TimerQueue scaledTimers_, realTimers_;
  std::vector<std::shared_ptr<detail::RoutineTask>> polled_;    // per-frame waits, start order
  std::vector<std::shared_ptr<detail::RoutineTask>> incoming_;  // joined to polled_ before a pass
  detail::TimerQueue::Due due_;
  std::vector<std::unique_ptr<detail::InvokeEntry>> invokes_;
  int invokePasses_ = 0;

  FrameStage stage_ = FrameStage::Idle;
  int activeScene_ = 1;
  bool destroyingAll_ = false;
};

}  // namespace engine
