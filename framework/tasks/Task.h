#pragma once
// A scheduled action of one kind, due at a Unix time in seconds.

#include <cstdint>
#include <functional>

#include "framework/utilities/Enum.h"

namespace framework {

class TaskManager;

// A task that waits for the play of one level (the chest event's fail): the
// level being played holds it back.
class IFinishLevelTask {
 public:
  virtual ~IFinishLevelTask() = default;
  virtual int64_t GetFinishLevelId() const = 0;
};

class Task {
 public:
  // At most one pending task per kind. Stored nowhere, so the numbers only
  // need to stay distinct.
  enum class TaskType : int32_t {
    GENERIC = 0,
    LIFE_REGEN = 1,
    SOCIALITY_INITIALIZE_CHECK = 2,
    SOCIALITY_LINKS_CHECK = 3,
    SOCIALITY_UNLINK_CHECK_1 = 4,
    SOCIALITY_UNLINK_CHECK_2 = 5,
    SOCIALITY_ENSURE_LOGIN_CHECK = 6,
    SOCIALITY_WRITE_PLAYER_EVENT = 7,
    SOCIALITY_FINALIZE_FILE_UPLOADS = 8,
    SOCIALITY_QUERY_FACEBOOK_DATA = 9,
    SOCIALITY_GET_TITLE_DATA = 10,
    SOCIALITY_GET_CATALOG_ITEMS = 11,
    SOCIALITY_ENSURE_SAVE = 12,
    SOCIALITY_INVENTORY_INIT = 13,
    SOCIALITY_INVENTORY_PENDING_EVENTS = 14,
    RECEIVE_TOKEN_FOR_PUSH = 15,
    REGISTER_FOR_PUSH = 16,
    ANALYTICS_INITIALIZE_CHECK = 17,
    EVENT_CHEST_FAIL = 18,
    SOUND_MANAGER_TRIM_POOLS = 19,
    PET_STATE_UPDATE = 20,
    SHOP_MANAGER_PURCHASE_TIMEOUT = 21,
    SHOP_MANAGER_INTERNET_CHECK = 22,
    PET_TREASURE_SEARCH = 23,
    PET_RESTING = 24,
  };

  // Due scheduleTimeSec seconds from now.
  explicit Task(int32_t scheduleTimeSec);
  virtual ~Task() = default;

  // The task's work; the scheduler ignores the result.
  virtual bool Run() { return true; }
  virtual TaskType GetTaskType() const = 0;

  // Due and not held back by the scheduler's task-data provider.
  bool IsReady() const;
  // Asks the scheduler's provider; the task must have been scheduled.
  bool IsDelayed() const;
  int64_t GetTime() const { return time; }
  // Seconds until due, never below 0.
  int32_t GetRemainTime() const;
  // time - now, held within 32 bits.
  static int32_t SecondsUntil(int64_t time);

  // The scheduler that holds the task, set when it is scheduled.
  TaskManager* GetTaskManager() const { return taskManager_; }
  void SetTaskManager(TaskManager* manager) { taskManager_ = manager; }

 protected:
  int64_t time;  // Unix seconds: 64 bits, past 2038

 private:
  TaskManager* taskManager_ = nullptr;
};

// A task of a given kind that calls an action.
class ActionTask final : public Task {
 public:
  ActionTask(TaskType type, std::function<void()> action, int32_t scheduleTimeSec)
      : Task(scheduleTimeSec), type_(type), action_(std::move(action)) {}
  bool Run() override {
    if (action_) action_();
    return true;
  }
  TaskType GetTaskType() const override { return type_; }

 private:
  TaskType type_;
  std::function<void()> action_;
};
// The sound service's and the online services' names for it.
using SoundManagerTask = ActionTask;

}  // namespace framework

GAME_ENUM_NAMES(framework::Task::TaskType, GENERIC, LIFE_REGEN, SOCIALITY_INITIALIZE_CHECK, SOCIALITY_LINKS_CHECK,
                SOCIALITY_UNLINK_CHECK_1, SOCIALITY_UNLINK_CHECK_2, SOCIALITY_ENSURE_LOGIN_CHECK,
                SOCIALITY_WRITE_PLAYER_EVENT, SOCIALITY_FINALIZE_FILE_UPLOADS, SOCIALITY_QUERY_FACEBOOK_DATA,
                SOCIALITY_GET_TITLE_DATA, SOCIALITY_GET_CATALOG_ITEMS, SOCIALITY_ENSURE_SAVE,
                SOCIALITY_INVENTORY_INIT, SOCIALITY_INVENTORY_PENDING_EVENTS, RECEIVE_TOKEN_FOR_PUSH,
                REGISTER_FOR_PUSH, ANALYTICS_INITIALIZE_CHECK, EVENT_CHEST_FAIL, SOUND_MANAGER_TRIM_POOLS,
                PET_STATE_UPDATE, SHOP_MANAGER_PURCHASE_TIMEOUT, SHOP_MANAGER_INTERNET_CHECK,
                PET_TREASURE_SEARCH, PET_RESTING)
