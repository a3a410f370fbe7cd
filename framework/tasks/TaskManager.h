#pragma once
// The scheduler of the game's timed actions: at most one pending task per
// kind, looked at once per second of real time. It also owns the game's Unix
// time functions and tells pause observers how long the app was paused.
//
// Tick() is a plain method that reads the wall clock (engine::WallClock), so
// tests drive it with a manual clock; StartTickTasks() runs it once per real
// second on the engine's frame loop.

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/tasks/Task.h"

namespace framework {

// What ScheduleTask does when a task of the same kind is pending.
enum class DuplicateTaskReaction : int32_t {
  IGNORE = 0,     // keep the pending task, drop the new one
  REPLACE = 1,    // the new one takes its place
  EXCEPTION = 2,  // throw TaskScheduleException
};

class TaskScheduleException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TaskManager {
 public:
  using DateTime = std::chrono::sys_time<std::chrono::nanoseconds>;
  using DuplicateTaskReaction = framework::DuplicateTaskReaction;

  class IApplPauseObserver {
   public:
    virtual ~IApplPauseObserver() = default;
    virtual void OnPauseStateChanged(bool pause) = 0;
    virtual void OnTimeSpentInPauseMode(int32_t time) = 0;
  };

  class ITaskDataProvider {
   public:
    virtual ~ITaskDataProvider() = default;
    virtual bool IsTaskDelayed(const Task& task) = 0;
  };

  // Holds nothing back.
  class DummyTaskDataProvider final : public ITaskDataProvider {
   public:
    bool IsTaskDelayed(const Task&) override { return false; }
  };

  // ---- Unix time (UTC), from the engine's replaceable wall clock ----------
  // 64-bit: a 32-bit count of seconds wraps in January 2038.
  static int64_t CurrentTimestamp();
  static int64_t CurrentTimestampTicks();
  static int64_t CalcTimestampSeconds(DateTime someDateTime);
  static int64_t CalcTimestampMillis(DateTime someDateTime);
  static DateTime FromTimestamp(int64_t timestamp);
  static DateTime UtcNow();
  static int GetIso8601WeekOfYear(DateTime time);

  // ---- the instance -------------------------------------------------------
  static TaskManager& GetInstance();
  // Drops the instance (tests, the scene-reset road); the next GetInstance
  // makes a new one. Called from a task's run, it waits for the end of that
  // tick (the rest of the tick's tasks still run).
  static void ResetInstance();

  TaskManager();
  ~TaskManager();
  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

  // Puts the scheduler's component into the engine (kept across scenes), so
  // that it hears the application's pause and resume.
  void AttachToEngine();
  // (Re)starts the one-second real-time tick on the engine's frame loop; the
  // first tick runs at once.
  void StartTickTasks();
  void StopTickTasks();
  bool IsTicks() const { return isTicks_; }

  // Runs every ready task once, in table order. A ready test or Run that
  // throws is logged and skipped; the others still run and the scheduler
  // keeps ticking. Ready tasks count as gone from the moment they are
  // collected; each leaves its place just before its own run, so a task that
  // reschedules its kind keeps its place in the order from tick to tick.
  void Tick();

  void ScheduleTask(std::shared_ptr<Task> task, DuplicateTaskReaction duplicateReaction);
  bool CancelTask(Task::TaskType taskType);
  bool HasTask(Task::TaskType taskType) const;
  // Due time - now of the pending task (negative when overdue); 0 when none.
  int32_t GetTaskTime(Task::TaskType taskType) const;
  int32_t GetTaskRemainTime(Task::TaskType taskType) const;
  std::shared_ptr<Task> GetTask(Task::TaskType taskType) const;
  // Pending kinds in table order.
  std::vector<Task::TaskType> PendingTaskTypes() const;

  void Reset();
  void ResetTasks();
  void ResetPauseObservers();

  // Observers are not owned; the same one added twice is told twice.
  void AddPauseObserver(IApplPauseObserver* observer);
  void RemovePauseObserver(IApplPauseObserver* observer);
  bool HasPauseObserver(const IApplPauseObserver* observer) const;

  ITaskDataProvider& TaskDataProvider() const { return *taskDataProvider_; }
  // Not owned; must outlive its installation (ResetTaskDataProvider undoes it).
  void SetTaskDataProvider(ITaskDataProvider* provider);
  void ResetTaskDataProvider();
  bool IsTaskDelayed(const Task& task) const;

  // The engine's pause and resume callback.
  void OnApplicationPause(bool pause);
  bool IsPaused() const { return pause_; }

  void UpdateLastSaveTime(int64_t time) { lastSaveTime_ = time; }
  int64_t LastSaveTime() const { return lastSaveTime_; }
  // The last save time when the clock is behind it, else now.
  int64_t GetCurrenTimeOrLastSaveTime() const;

 private:
  class Ticker;
  static DummyTaskDataProvider& BuiltInProvider();
  // True for a task collected by the running tick that has not run yet.
  bool IsAboutToRun(const std::shared_ptr<Task>& task) const;
  // The pending task of a kind, leaving out one about to run.
  const std::shared_ptr<Task>* Pending(Task::TaskType taskType) const;

  int64_t lastSaveTime_ = -1;
  ITaskDataProvider* taskDataProvider_;
  bool isTicks_ = false;
  bool inTick_ = false;
  bool resetAfterTick_ = false;
  std::size_t nextRun_ = 0;  // next of completedTasks_ to run
  OrderedMap<Task::TaskType, std::shared_ptr<Task>> tasks_;
  std::vector<std::shared_ptr<Task>> completedTasks_;
  std::vector<IApplPauseObserver*> pauseObservers_;
  int64_t pauseStartTime_ = 0;
  bool pause_ = false;
  std::unique_ptr<Ticker> ticker_;
};

}  // namespace framework

GAME_ENUM_NAMES(framework::DuplicateTaskReaction, IGNORE, REPLACE, EXCEPTION)
