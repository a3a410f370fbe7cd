#include "framework/tasks/Task.h"

#include <algorithm>
#include <cstdint>

#include "framework/tasks/TaskManager.h"
#include "framework/utilities/Errors.h"

namespace framework {

namespace {
// Times are 64-bit seconds; a difference beyond 32 bits is held at the limit
// instead of wrapping round (a far-off task must not fall due now).
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
}  // namespace

int32_t Task::SecondsUntil(int64_t time) { return Clamp32(time - TaskManager::CurrentTimestamp()); }

Task::Task(int32_t scheduleTimeSec) : time(TaskManager::CurrentTimestamp() + scheduleTimeSec) {}

bool Task::IsReady() const { return TaskManager::CurrentTimestamp() >= time && !IsDelayed(); }

bool Task::IsDelayed() const {
  if (taskManager_ == nullptr) throw NullReferenceException("Task was never scheduled: no task manager to ask.");
  return taskManager_->IsTaskDelayed(*this);
}

int32_t Task::GetRemainTime() const { return std::max(0, SecondsUntil(time)); }

}  // namespace framework
