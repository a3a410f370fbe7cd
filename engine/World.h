#pragma once
// The engine's object world: every scene object, the lifecycle bookkeeping,
// routines, delayed calls, deferred destruction and scenes. The frame loop
// (Engine) drives it; game code uses GameObject, Behaviour and SceneManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
struct RoutineTask {
  Routine root;
  std::coroutine_handle<> leaf;  // innermost frame: the one to resume
  Behaviour* host = nullptr;
  std::string name;
  WaitKind wait = WaitKind::None;
  double waitStart = 0, waitSeconds = 0;
  std::int64_t waitFrame = 0;  // frame the wait began (or is due, for end of frame)
  std::function<bool()> until;
  bool finished = false, cancelled = false, executing = false;
  RoutineTask* hostPrev = nullptr;  // the host's list of its routines
  RoutineTask* hostNext = nullptr;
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
  void AttachComponent(GameObject& go, std::unique_ptr<Component> component);
  void SetActive(GameObject& go, bool active);
  void SetEnabled(Behaviour& b, bool enabled);
  void OnParentChanged(GameObject& go);
  void RequestDestroy(Object* object);
  void MarkDontDestroyOnLoad(GameObject& go);
  std::size_t ObjectCount() const { return objects_.size() - objectHoles_; }
  // Every root object, in creation order.
  std::vector<GameObject*> RootObjects() const;

  // Scene and template builders: objects made inside run their Awake and
  // OnEnable only once the outermost builder returns, in creation order.
  void BeginBuild();
  void EndBuild();

  // ---- routines and delayed calls
  RoutineHandle StartRoutine(Behaviour& host, std::string name, Routine routine);
  void CancelTask(detail::RoutineTask& task);
  void StopRoutines(Behaviour& host, std::string_view* name);
  void SetWait(detail::RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> until);
  std::size_t ActiveRoutineCount() const;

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
  template <void (Behaviour::*Hook)()>
  void DispatchToUpdatable(const char* hookName);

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
  std::vector<Behaviour*> behaviours_;  // update order; nullptr holes until compacted
  std::size_t behaviourHoles_ = 0;
  int iterating_ = 0;  // > 0 while a pass walks behaviours_
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> built_;

  std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;  // start order
  std::size_t finishedTasks_ = 0;
  int taskPasses_ = 0;
  std::vector<std::unique_ptr<detail::InvokeEntry>> invokes_;
  int invokePasses_ = 0;

  FrameStage stage_ = FrameStage::Idle;
  int activeScene_ = 1;
  bool destroyingAll_ = false;
};

}  // namespace engine
