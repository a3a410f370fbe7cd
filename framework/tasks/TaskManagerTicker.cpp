/*
 * Joins the scheduler to the engine through a driver component on a game object that outlives
 * scene changes. The driver hosts a routine that ticks the manager and then waits one real second,
 * and it passes the application's pause and resume on.
 */
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/tasks/TaskManager.h"

namespace framework {
namespace {

// The scheduler's foot in the engine: it hosts the tick routine and hears
// the application's pause and resume.
class TaskManagerDriver final : public engine::Behaviour {
 public:
  TaskManager* manager = nullptr;
  void OnApplicationPause(bool paused) override {
    if (manager) manager->OnApplicationPause(paused);
  }
};

engine::Routine TickRoutine(TaskManager* manager) {
  for (;;) {
    manager->Tick();
    co_await engine::WaitForSecondsRealtime(1.0f);
  }
}

}  // namespace

class TaskManager::Ticker {
 public:
  engine::Ref<TaskManagerDriver> driver;
};

TaskManager::TaskManager() : taskDataProvider_(&BuiltInProvider()) {}

TaskManager::~TaskManager() {
  // Driver and routine both hold a raw pointer to this manager, so the pointer is cleared and the
  // routine stopped before the object goes.
  if (ticker_ && ticker_->driver) {
    TaskManagerDriver* driver = ticker_->driver.Get();
    driver->manager = nullptr;
    driver->StopAllRoutines();
    engine::Destroy(&driver->GetGameObject());
  }
}

void TaskManager::AttachToEngine() {
  if (!ticker_) ticker_ = std::make_unique<Ticker>();
  // A driver that is still there is kept, so attaching again adds no second object.
  if (ticker_->driver) return;
  auto* go = engine::GameObject::Create("TaskManager");
  engine::DontDestroyOnLoad(go);
  auto* driver = go->AddComponent<TaskManagerDriver>();
  driver->manager = this;
  ticker_->driver = engine::Ref<TaskManagerDriver>(driver);
}

void TaskManager::StartTickTasks() {
  AttachToEngine();
  TaskManagerDriver* driver = ticker_->driver.Get();
  // Without this stop a second start would leave two routines ticking.
  driver->StopAllRoutines();
  driver->StartRoutine("TickTasks", TickRoutine(this));
  isTicks_ = true;
}

void TaskManager::StopTickTasks() {
  if (ticker_ && ticker_->driver) ticker_->driver->StopAllRoutines();
  isTicks_ = false;
}

}  // namespace framework
