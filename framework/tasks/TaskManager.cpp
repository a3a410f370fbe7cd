#include "framework/tasks/TaskManager.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace framework {

TaskManager::DummyTaskDataProvider& TaskManager::BuiltInProvider() {
  static DummyTaskDataProvider provider;
  return provider;
}

namespace {


std::unique_ptr<TaskManager>& InstanceSlot() {
  static std::unique_ptr<TaskManager> instance;
  return instance;
}

std::shared_ptr<spdlog::logger> Logger() { return engine::Log::Get("tasks"); }

// Unix seconds of a date-time, the fraction dropped toward zero.
int64_t SecondsSinceOrigin(TaskManager::DateTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

// ---- Unix time ----------------------------------------------------------------

int64_t TaskManager::CurrentTimestamp() { return engine::WallClock::UnixSeconds(); }

int64_t TaskManager::CurrentTimestampTicks() {
  double millis = static_cast<double>(engine::WallClock::UtcTicks()) / 10000.0;
  return static_cast<int64_t>(millis * 10000.0);
}

int64_t TaskManager::CalcTimestampSeconds(DateTime someDateTime) {
  return SecondsSinceOrigin(someDateTime);
}

int64_t TaskManager::CalcTimestampMillis(DateTime someDateTime) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(someDateTime.time_since_epoch()).count();
}

TaskManager::DateTime TaskManager::FromTimestamp(int64_t timestamp) {
  return DateTime(std::chrono::seconds(timestamp));
}

TaskManager::DateTime TaskManager::UtcNow() {
  return DateTime(std::chrono::nanoseconds(engine::WallClock::UtcTicks() * 100));
}

int TaskManager::GetIso8601WeekOfYear(DateTime time) {
  using namespace std::chrono;
  auto day = floor<days>(time);
  unsigned wd = weekday(day).c_encoding();  // Sunday 0
  if (wd >= 1 && wd <= 3) {
    day += days(3);
    wd += 3;
  }
  // The week of the year with Monday-first weeks and the first week being
  // the first with four days in the year; a day before that week belongs to
  // the last week of the year before.
  constexpr int kFirstDayOfWeek = 1;  // Monday
  constexpr int kFullDays = 4;
  for (;;) {
    year_month_day ymd(day);
    sys_days jan1 = sys_days(ymd.year() / January / 1);
    int dayOfYear = static_cast<int>((day - jan1).count());  // 0-based
    int dayForJan1 = static_cast<int>(wd) - (dayOfYear % 7);
    int offset = (kFirstDayOfWeek - dayForJan1 + 14) % 7;
    if (offset != 0 && offset >= kFullDays) offset -= 7;
    int d = dayOfYear - offset;
    if (d >= 0) return d / 7 + 1;
    day = jan1 - days(1);
    wd = weekday(day).c_encoding();
  }
}

// ---- instance -------------------------------------------------------------------

TaskManager& TaskManager::GetInstance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<TaskManager>();
  return *slot;
}

void TaskManager::ResetInstance() {
  auto& slot = InstanceSlot();
  // From inside a task's run the manager is still in use: reset after the tick.
  if (slot && slot->inTick_) {
    slot->resetAfterTick_ = true;
    return;
  }
  slot.reset();
}

bool TaskManager::IsAboutToRun(const std::shared_ptr<Task>& task) const {
  if (!inTick_) return false;
  return std::find(completedTasks_.begin() + static_cast<std::ptrdiff_t>(nextRun_), completedTasks_.end(), task) !=
         completedTasks_.end();
}

const std::shared_ptr<Task>* TaskManager::Pending(Task::TaskType taskType) const {
  const auto* pending = tasks_.TryGet(taskType);
  return pending && !IsAboutToRun(*pending) ? pending : nullptr;
}


// ---- scheduling -------------------------------------------------------------------

void TaskManager::ScheduleTask(std::shared_ptr<Task> task, DuplicateTaskReaction duplicateReaction) {
  if (!task) throw std::invalid_argument("ScheduleTask: no task.");
  Task::TaskType kind = task->GetTaskType();
  if (auto* pending = tasks_.TryGet(kind)) {
    // A task collected for this tick's runs is no longer pending: the new one
    // takes its place at once.
    if (IsAboutToRun(*pending)) duplicateReaction = DuplicateTaskReaction::REPLACE;
    switch (duplicateReaction) {
      case DuplicateTaskReaction::IGNORE:
        return;
      case DuplicateTaskReaction::REPLACE:
        task->SetTaskManager(this);
        *pending = std::move(task);
        return;
      case DuplicateTaskReaction::EXCEPTION:
      default:
        throw TaskScheduleException("Task with type " + EnumToString(kind) + " already scheduled.");
    }
  }
  task->SetTaskManager(this);
  tasks_.try_emplace(kind, std::move(task));
}

bool TaskManager::CancelTask(Task::TaskType taskType) { return Pending(taskType) && tasks_.erase(taskType); }

bool TaskManager::HasTask(Task::TaskType taskType) const { return Pending(taskType) != nullptr; }

std::shared_ptr<Task> TaskManager::GetTask(Task::TaskType taskType) const {
  const auto* pending = Pending(taskType);
  return pending ? *pending : nullptr;
}

int32_t TaskManager::GetTaskTime(Task::TaskType taskType) const {
  const auto* pending = Pending(taskType);
  return pending ? Task::SecondsUntil((*pending)->GetTime()) : 0;
}

int32_t TaskManager::GetTaskRemainTime(Task::TaskType taskType) const {
  const auto* pending = Pending(taskType);
  return pending ? (*pending)->GetRemainTime() : 0;
}

std::vector<Task::TaskType> TaskManager::PendingTaskTypes() const {
  std::vector<Task::TaskType> out;
  for (const auto& [kind, task] : tasks_)
    if (!IsAboutToRun(task)) out.push_back(kind);
  return out;
}

// ---- the tick -----------------------------------------------------------------------

void TaskManager::Tick() {
  if (inTick_) {
    Logger()->warn("TaskManager.Tick called from inside a tick; ignored.");
    return;
  }
  inTick_ = true;

  // Collect the ready tasks in table order. From then on they count as gone
  // (whatever the runs below schedule, of any kind, stays pending for a later
  // tick instead of being dropped on behalf of a task about to run), but each
  // keeps its place in the table until just before its own run, so that a
  // task that schedules its kind again keeps its place in the order.
  std::vector<std::shared_ptr<Task>> pending;
  pending.reserve(tasks_.size());
  for (const auto& [kind, task] : tasks_) pending.push_back(task);
  for (const auto& task : pending) {
    bool ready = false;
    try {
      ready = task->IsReady();
    } catch (const std::exception& e) {
      Logger()->error("Task {} ready test failed: {}", EnumToString(task->GetTaskType()), e.what());
    } catch (...) {
      Logger()->error("Task {} ready test failed", EnumToString(task->GetTaskType()));
    }
    if (!ready) continue;
    auto* current = tasks_.TryGet(task->GetTaskType());
    if (current == nullptr || *current != task) continue;  // cancelled or replaced by the provider
    completedTasks_.push_back(task);
  }

  // Run them in order; a failing run is logged and the others still run.
  for (nextRun_ = 0; nextRun_ < completedTasks_.size();) {
    const std::shared_ptr<Task> task = completedTasks_[nextRun_++];
    if (auto* current = tasks_.TryGet(task->GetTaskType()); current && *current == task)
      tasks_.erase(task->GetTaskType());
    try {
      task->Run();
    } catch (const std::exception& e) {
      Logger()->error("Task {} failed: {}", EnumToString(task->GetTaskType()), e.what());
    } catch (...) {
      Logger()->error("Task {} failed", EnumToString(task->GetTaskType()));
    }
  }
  completedTasks_.clear();
  nextRun_ = 0;
  inTick_ = false;
  if (resetAfterTick_ && InstanceSlot().get() == this) InstanceSlot().reset();  // destroys this: nothing after
}

// ---- reset, observers, provider ---------------------------------------------------------

void TaskManager::Reset() {
  ResetTasks();
  ResetPauseObservers();
}

void TaskManager::ResetTasks() { tasks_.clear(); }

void TaskManager::ResetPauseObservers() { pauseObservers_.clear(); }

void TaskManager::AddPauseObserver(IApplPauseObserver* observer) {
  if (observer) pauseObservers_.push_back(observer);
}

bool TaskManager::HasPauseObserver(const IApplPauseObserver* observer) const {
  return std::find(pauseObservers_.begin(), pauseObservers_.end(), observer) != pauseObservers_.end();
}

void TaskManager::RemovePauseObserver(IApplPauseObserver* observer) {
  auto it = std::find(pauseObservers_.begin(), pauseObservers_.end(), observer);
  if (it != pauseObservers_.end()) pauseObservers_.erase(it);
}

void TaskManager::SetTaskDataProvider(ITaskDataProvider* provider) {
  taskDataProvider_ = provider ? provider : &BuiltInProvider();
}

void TaskManager::ResetTaskDataProvider() { taskDataProvider_ = &BuiltInProvider(); }

bool TaskManager::IsTaskDelayed(const Task& task) const { return taskDataProvider_->IsTaskDelayed(task); }

void TaskManager::OnApplicationPause(bool pause) {
  const int64_t now = CurrentTimestamp();
  auto observers = pauseObservers_;  // an observer may add or remove others
  for (auto* observer : observers) {
    observer->OnPauseStateChanged(pause);
    if (!pause && pause_) observer->OnTimeSpentInPauseMode(
        static_cast<int32_t>(std::clamp<int64_t>(now - pauseStartTime_, INT32_MIN, INT32_MAX)));
  }
  pause_ = pause;
  if (pause) pauseStartTime_ = now;
}

int64_t TaskManager::GetCurrenTimeOrLastSaveTime() const {
  const int64_t now = CurrentTimestamp();
  return now < lastSaveTime_ ? lastSaveTime_ : now;
}

}  // namespace framework
