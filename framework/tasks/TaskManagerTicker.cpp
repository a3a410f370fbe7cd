#include "framework/tasks/TaskManager.h"

namespace framework {

// Drives Tick() once per real second on the frame loop.
class TaskManager::Ticker {};

TaskManager::TaskManager() : taskDataProvider_(&BuiltInProvider()) {}

TaskManager::~TaskManager() = default;

void TaskManager::StartTickTasks() { isTicks_ = true; }

void TaskManager::StopTickTasks() {
  ticker_.reset();
  isTicks_ = false;
}

}  // namespace framework
