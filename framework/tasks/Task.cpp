#include "framework/tasks/Task.h"

#include <algorithm>

#include "framework/tasks/TaskManager.h"
#include "framework/utilities/Errors.h"

namespace framework {

Task::Task(int32_t scheduleTimeSec) : time(TaskManager::CurrentTimestamp() + scheduleTimeSec) {}

bool Task::IsReady() const { return TaskManager::CurrentTimestamp() >= time && !IsDelayed(); }

bool Task::IsDelayed() const {
  if (taskManager_ == nullptr) throw NullReferenceException("Task was never scheduled: no task manager to ask.");
  return taskManager_->IsTaskDelayed(*this);
}

int32_t Task::GetRemainTime() const { return std::max(0, time - TaskManager::CurrentTimestamp()); }

}  // namespace framework
