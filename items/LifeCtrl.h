#pragma once
// The lives and life slots, their regeneration (one life per 1800 s of real
// time while lives are below the slots, through the scheduler's LIFE_REGEN
// task), the time counted while the game was away, the lives-refilled
// notification and the change log the map replays after a level.

#include <cstdint>
#include <deque>
#include <vector>

#include "framework/tasks/TaskManager.h"
#include "items/IItemManager.h"

class KWPlugins;
class Player;
class SaveManager;

class LifeRegenTask final : public framework::Task {
 public:
  LifeRegenTask(Player& player, int32_t scheduleTimeSec) : Task(scheduleTimeSec), player(player) {}
  bool Run() override;
  TaskType GetTaskType() const override { return TaskType::LIFE_REGEN; }

 private:
  Player& player;
};

class LifeCtrl final : public PlainItemManager, public framework::TaskManager::IApplPauseObserver {
 public:
  static constexpr int32_t DefaultLives = 4;
  static constexpr int32_t MaxLives = 8;
  static constexpr int32_t LifeRegenTime = 1800;

  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnChangeLifeRegenRemainSeconds(int32_t seconds) = 0;
    virtual void OnChangeLifeCount(LifeCtrl& ctrl, int32_t change) = 0;
    virtual void OnChangeLifeSlotCount(LifeCtrl& ctrl, int32_t change) = 0;
  };

  // Registers itself as a pause observer; `plugins` may be none.
  LifeCtrl(Player& player, framework::TaskManager& taskManager, SaveManager& saveManager, KWPlugins* plugins);
  ~LifeCtrl() override;
  LifeCtrl(const LifeCtrl&) = delete;
  LifeCtrl& operator=(const LifeCtrl&) = delete;

  void Initialize();
  int32_t GetLives() const { return lives; }
  int32_t GetMaxLives() const { return maxLives; }

  void AddObserver(IObserver* observer);
  void RemoveObserver(IObserver* observer) { std::erase(observers, observer); }

  bool IsChangeLivesLogEnabled() const { return changeLivesLogEnabled; }
  void SetChangeLivesLogEnabled(bool enabled);
  const std::deque<ChangeCountData>& GetChangeLivesLogQueue() const { return changeLivesLogQueue; }

  // Clamped to 0..slots; returns the change applied.
  int32_t ChangeLives(int32_t changeValue, bool updateSaveFile);
  // Clamped to 4..8; returns the change applied.
  int32_t ChangeMaxLives(int32_t changeValue, bool updateSaveFile);
  void SaveLifeChange(bool updateFile);
  void SaveLifeSlotChange(bool updateFile);

  bool TryGrantRegenLives();
  bool TryUpdateRegenTask(bool updateSaveFile);
  bool TryUpdateRegenTask(int32_t regenStartTime, int32_t sheduledTime, bool reset, bool updateSaveFile);

  void OnPauseStateChanged(bool pause) override;
  void OnTimeSpentInPauseMode(int32_t) override {}

  // Life or LifeSlot; other kinds throw framework::ArgumentException.
  void TakeItemSubtypeToCountTo(ItemSubtypeToCount& table) override;
  int32_t GetItemCount(const ItemSubtype& type) override;
  int32_t SetItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  bool CanAdmitItem(const ItemSubtype& type, int32_t count) override;
  // A grant of more lives than free slots fills the free slots (logged).
  int32_t AddItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  bool CanUseItem(const ItemSubtype& type, int32_t count) override;
  int32_t RemoveItem(const ItemSubtype& type, int32_t count, bool updateSave) override;
  SpriteState GetItemWidgetSpriteState(const ItemSubtype& type) override;

 private:
  // Life (true) or LifeSlot (false); throws for any other value.
  static bool IsLife(const ItemSubtype& type);
  int32_t RegenRemainSeconds() const;
  void NotifyRegenRemain();
  void LogLivesChange(int32_t change);

  SaveManager& saveManager;
  bool isInitializing = false;
  int32_t lives = 0;
  int32_t maxLives = 0;
  Player& player;
  framework::TaskManager& taskManager;
  KWPlugins* plugins;
  std::vector<IObserver*> observers;
  bool changeLivesLogEnabled = false;
  ChangeCountData* lastChangeLivesLogData = nullptr;
  std::deque<ChangeCountData> changeLivesLogQueue;
  SpriteState lifeSpriteState;
  SpriteState lifeSlotSpriteState;
};
