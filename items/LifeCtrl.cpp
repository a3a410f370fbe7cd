/*
 * Keeps the player's lives and life slots and refills lives over time. Store calls such as
 * SetItem, AddItem and RemoveItem end in ChangeLives or ChangeMaxLives, which clamp the change,
 * update the save record and notify observers. While lives are below the slot count, one
 * LIFE_REGEN task counts down to the next life. The saved start time of that countdown lets
 * TryGrantRegenLives credit the time spent paused or not running. Initialize has to load the slots
 * before the lives, since slots cap lives.
 */
#include "items/LifeCtrl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "framework/utilities/Errors.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "online/KWPlugins.h"

namespace {

std::shared_ptr<spdlog::logger> ItemsLog() { return engine::Log::Get("items"); }

}  // namespace

bool LifeRegenTask::Run() {
  player.GrantRegenLifeItem(1);
  return true;
}

LifeCtrl::LifeCtrl(Player& player, framework::TaskManager& taskManager, SaveManager& saveManager, KWPlugins* plugins)
    : saveManager(saveManager), player(player), taskManager(taskManager), plugins(plugins) {
  // The task manager holds a raw pointer to this object from here on, so it must outlive it; the
  // destructor takes the pointer back.
  taskManager.AddPauseObserver(this);
  lifeSpriteState.Normal = ItemSprites::LoadSprite("life");
  lifeSlotSpriteState.Normal = ItemSprites::LoadSprite("life_slot");
}

LifeCtrl::~LifeCtrl() { taskManager.RemovePauseObserver(this); }

void LifeCtrl::Initialize() {
  // While set, ChangeLives starts no countdown and ChangeMaxLives neither grants nor takes lives,
  // so loading the slots cannot alter the saved number of lives.
  isInitializing = true;
  auto& record = item_save::PlayerRecord(saveManager);
  // A negative saved value means the count was never set, and the defaults are granted through the
  // player. A saved 0 is a real count.
  if (record.MaxLives < 0) {
    player.GrantInitializeItem(ItemType::LifeSlot, DefaultLives);
  } else {
    SetItem(ItemType::LifeSlot, record.MaxLives, false);
  }
  if (record.Lives < 0) {
    player.GrantInitializeItem(ItemType::Life, DefaultLives);
  } else {
    SetItem(ItemType::Life, record.Lives, false);
  }
  // Enabled after loading, so the restored counts do not appear as changes in the log.
  SetChangeLivesLogEnabled(true);
  TryGrantRegenLives();
  isInitializing = false;
}

void LifeCtrl::AddObserver(IObserver* observer) {
  // The observer gets the current state at once, with a change of 0, even if it is already
  // registered; a repeat call does not add it twice.
  observer->OnChangeLifeRegenRemainSeconds(RegenRemainSeconds());
  observer->OnChangeLifeCount(*this, 0);
  observer->OnChangeLifeSlotCount(*this, 0);
  if (std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void LifeCtrl::SetChangeLivesLogEnabled(bool enabled) {
  if (enabled == changeLivesLogEnabled) return;
  changeLivesLogQueue.clear();
  // The pointer refers to an entry of the queue just cleared, so both must be reset together.
  lastChangeLivesLogData = nullptr;
  changeLivesLogEnabled = enabled;
}

int32_t LifeCtrl::RegenRemainSeconds() const {
  return taskManager.HasTask(framework::Task::TaskType::LIFE_REGEN)
             ? taskManager.GetTaskTime(framework::Task::TaskType::LIFE_REGEN)
             : 0;
}

void LifeCtrl::NotifyRegenRemain() {
  const int32_t seconds = RegenRemainSeconds();
  // Iterating over a copy lets a callback add or remove observers without invalidating the loop.
  auto current = observers;
  for (auto* o : current) o->OnChangeLifeRegenRemainSeconds(seconds);
}

// Returns the change actually applied: with 2 lives, -5 becomes -2; with 3 of 5, +4 becomes +2. A
// gain when lives already fill or exceed the slots gives 0, never a loss.
int32_t LifeCtrl::ChangeLives(int32_t changeValue, bool updateSaveFile) {
  if (changeValue == 0) return 0;
  if (changeValue < 0) {
    if (lives == 0) return 0;
    changeValue = std::max(changeValue, -lives);
  } else {
    changeValue = static_cast<int32_t>(std::min<int64_t>(changeValue, int64_t{maxLives} - lives));
    if (changeValue <= 0) return 0;
  }
  lives += changeValue;
  // Written whenever the caller asks, during initialisation or not.
  SaveLifeChange(updateSaveFile);
  // Runs after the new count is set, which decides whether a countdown is needed, and before the
  // seconds are read, so observers see the updated countdown.
  if (!isInitializing) TryUpdateRegenTask(updateSaveFile);
  const int32_t seconds = RegenRemainSeconds();
  auto current = observers;
  for (auto* o : current) {
    o->OnChangeLifeRegenRemainSeconds(seconds);
    o->OnChangeLifeCount(*this, changeValue);
  }
  LogLivesChange(changeValue);
  return changeValue;
}

void LifeCtrl::LogLivesChange(int32_t change) {
  if (!changeLivesLogEnabled) return;
  if (lastChangeLivesLogData) {
    // Successive changes merge into one entry: from 5 lives, two losses of 1 leave Count 3 and
    // Change -2.
    lastChangeLivesLogData->Count = lives;
    lastChangeLivesLogData->Change += change;
  } else {
    changeLivesLogQueue.push_back(ChangeCountData{lives, change});
    lastChangeLivesLogData = &changeLivesLogQueue.back();
  }
}

int32_t LifeCtrl::ChangeMaxLives(int32_t changeValue, bool updateSaveFile) {
  if (changeValue == 0) return 0;
  if (changeValue < 0) {
    // Without this test, a count below DefaultLives would make the difference on the next line
    // positive and turn a reduction into a gain.
    if (maxLives <= DefaultLives) return 0;
    if (int64_t{maxLives} + changeValue < DefaultLives) changeValue = DefaultLives - maxLives;
  } else {
    if (int64_t{maxLives} + changeValue > MaxLives) changeValue = MaxLives - maxLives;
    if (changeValue <= 0) return 0;
  }
  maxLives += changeValue;
  SaveLifeSlotChange(updateSaveFile);
  auto current = observers;
  // Observers hear about the slots before the lives follow, so after a reduction they may briefly
  // see more lives than slots.
  for (auto* o : current) o->OnChangeLifeSlotCount(*this, changeValue);
  if (!isInitializing) {
    if (changeValue > 0) {
      player.GrantPurchaseSlotLifeItem(changeValue);
    } else {
      // Fewer slots take as many lives, through the journal like any consumption.
      const int32_t taken = std::min(-changeValue, lives);
      if (taken > 0) player.ConsumeSlotLifeItem(taken);
    }
  }
  return changeValue;
}

void LifeCtrl::SaveLifeChange(bool updateFile) {
  item_save::PlayerRecord(saveManager).Lives = lives;
  if (updateFile) saveManager.Save();
}

void LifeCtrl::SaveLifeSlotChange(bool updateFile) {
  item_save::PlayerRecord(saveManager).MaxLives = maxLives;
  if (updateFile) saveManager.Save();
}

// Credits lives for the time since the saved start. If LifeRegenTime were 100 and 250 seconds had
// passed, 2 lives are due, the countdown start moves to 50 seconds ago and the next life comes in
// 50. A start in the future, as after the clock is set back, begins a full interval from now.
bool LifeCtrl::TryGrantRegenLives() {
  const int32_t now = framework::TaskManager::CurrentTimestamp();
  const int64_t elapsed = int64_t{now} - item_save::PlayerRecord(saveManager).RegenTimeStart;
  int32_t start = now;
  int32_t delay = LifeRegenTime;
  if (elapsed >= 0) {
    const int64_t regained = std::min<int64_t>(int64_t{maxLives} - lives, elapsed / LifeRegenTime);
    const int32_t rest = static_cast<int32_t>(elapsed % LifeRegenTime);
    start = now - rest;
    delay = LifeRegenTime - rest;
    if (regained > 0) {
      player.GrantRegenLifeItem(static_cast<int32_t>(regained));
      // The grant may already have scheduled a full interval through ChangeLives; the reset
      // replaces it with one that keeps the partly elapsed time.
      TryUpdateRegenTask(start, delay, true, true);
      return true;
    }
  }
  const bool scheduled = TryUpdateRegenTask(start, delay, true, true);
  if (scheduled) NotifyRegenRemain();
  return scheduled;
}

bool LifeCtrl::TryUpdateRegenTask(bool updateSaveFile) {
  const int32_t now = framework::TaskManager::CurrentTimestamp();
  const int32_t start = taskManager.GetCurrenTimeOrLastSaveTime();
  // The interval counts from start, not from now: with start 10 seconds ago and an interval of
  // 100, the task is due in 90.
  return TryUpdateRegenTask(start, start - now + LifeRegenTime, false, updateSaveFile);
}

bool LifeCtrl::TryUpdateRegenTask(int32_t regenStartTime, int32_t sheduledTime, bool reset, bool updateSaveFile) {
  using framework::Task;
  if (reset) taskManager.CancelTask(Task::TaskType::LIFE_REGEN);
  if (lives >= maxLives) {
    taskManager.CancelTask(Task::TaskType::LIFE_REGEN);
    return false;
  }
  // A running countdown is kept, so spending another life does not push back the next one.
  if (taskManager.HasTask(Task::TaskType::LIFE_REGEN)) return false;
  item_save::PlayerRecord(saveManager).RegenTimeStart = regenStartTime;
  taskManager.ScheduleTask(std::make_shared<LifeRegenTask>(player, sheduledTime),
                           framework::DuplicateTaskReaction::IGNORE);
  if (updateSaveFile) saveManager.Save();
  // The notification aims at the next multiple of DefaultLives, capped by the slots. If
  // DefaultLives were 5, 6 lives of 12 aim at 10. With an interval of 100 and 50 seconds left on
  // the first life, the delay is 4 * 100 + 50 - 100 = 350.
  const int32_t target = std::min((lives / DefaultLives) * DefaultLives + DefaultLives, maxLives);
  const int32_t delay = (target - lives) * LifeRegenTime + sheduledTime - LifeRegenTime;
  if (plugins)
    plugins->SendNotificationDelayed(PushNotificationType::LivesRefilled, LanguageManager::TextPlace::PN_LIVES_REFILLED,
                                     delay);
  return true;
}

void LifeCtrl::OnPauseStateChanged(bool pause) {
  if (pause) {
    // RegenTimeStart stays in the record, so resuming can credit the paused time.
    taskManager.CancelTask(framework::Task::TaskType::LIFE_REGEN);
  } else {
    TryGrantRegenLives();
  }
}

bool LifeCtrl::IsLife(const ItemSubtype& type) {
  if (const auto* kind = std::get_if<ItemType>(&type)) {
    if (*kind == ItemType::Life) return true;
    if (*kind == ItemType::LifeSlot) return false;
  }
  throw framework::ArgumentException(fmt::format("ItemType '{}' must be handled!", ItemSubtypeToString(type)));
}

void LifeCtrl::TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) {
  table.insert_or_assign(ItemSubtype(ItemType::LifeSlot), maxLives);
  table.insert_or_assign(ItemSubtype(ItemType::Life), lives);
}

int32_t LifeCtrl::GetItemCount(const ItemSubtype& type) { return IsLife(type) ? lives : maxLives; }

int32_t LifeCtrl::SetItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  if (IsLife(type)) {
    // The difference is taken in 64 bits and clamped, so extreme counts cannot overflow. The
    // result is the count reached, which may differ from the one asked for.
    ChangeLives(static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} - lives, INT32_MIN, INT32_MAX)), updateSave);
    return lives;
  }
  ChangeMaxLives(static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} - maxLives, INT32_MIN, INT32_MAX)),
                 updateSave);
  return maxLives;
}

bool LifeCtrl::CanAdmitItem(const ItemSubtype& type, int32_t count) {
  return IsLife(type) ? int64_t{lives} + count <= maxLives : int64_t{maxLives} + count <= MaxLives;
}

int32_t LifeCtrl::AddItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  if (count <= 0) return 0;
  // Slots are added in full or not at all, while lives fill whatever room is left: 3 lives with 2
  // free add 2.
  if (!IsLife(type)) return CanAdmitItem(type, count) ? ChangeMaxLives(count, updateSave) : 0;
  const int32_t free = maxLives - lives;
  if (count > free) {
    ItemsLog()->info("Lives: {} granted with {} of {} slots free; {} added", count, std::max(free, 0), maxLives,
                     std::max(free, 0));
    if (free <= 0) return 0;
  }
  return ChangeLives(std::min(count, free), updateSave);
}

bool LifeCtrl::CanUseItem(const ItemSubtype& type, int32_t count) {
  return IsLife(type) ? lives >= count : maxLives >= count;
}

int32_t LifeCtrl::RemoveItem(const ItemSubtype& type, int32_t count, bool updateSave) {
  if (count <= 0 || !CanUseItem(type, count)) return 0;
  // Returns the amount removed as a positive number. For slots it can be less than count, since
  // ChangeMaxLives stops at DefaultLives.
  return IsLife(type) ? -ChangeLives(-count, updateSave) : -ChangeMaxLives(-count, updateSave);
}

SpriteState LifeCtrl::GetItemWidgetSpriteState(const ItemSubtype& type) {
  if (const auto* kind = std::get_if<ItemType>(&type)) {
    if (*kind == ItemType::Life) return lifeSpriteState;
    if (*kind == ItemType::LifeSlot) return lifeSlotSpriteState;
  }
  // Other kinds get an empty state here, where IsLife would throw.
  return {};
}
