#pragma once
// What a level scene needs of the process, for the tests and benchmarks that
// start one: every process-wide manager back to none, and the save read and
// the player wired to it as start-up does. No test framework here, so the
// benchmarks use it too.

#include "content/StepsCtrlRegistry.h"
#include "content/ZoneDataManager.h"
#include "content/ZoneManager.h"
#include "engine/Preferences.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "level/CurrentLevel.h"
#include "level/LevelGameCtrl.h"
#include "level/hints/HintManager.h"
#include "level/scenario/ScenarioManager.h"
#include "process/GameProcess.h"
#include "meta/ChestsManager.h"
#include "meta/quest/QuestManager.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace scene_process {

inline void ResetManagers() {
  process::GameProcess::GetInstance().Release();
  engine::Preferences::ResetInstance();
  LevelGameCtrl::IsResetRun = false;
  ZoneDataManager::Reset();
  ZoneManager::ResetInstance();
  StepsCtrlRegistry::Reset();
}

// The save of the data folder read, the player wired to it (and to the
// journal, when there is one) and the level record made ready.
inline void StartPlayer(IInventoryEventJournal* journal = nullptr) {
  auto& save = SaveManager::GetInstance();
  save.Load();
  auto& player = Player::GetInstance();
  player.SetSaveManager(&save);
  player.SetTaskManager(&framework::TaskManager::GetInstance());
  if (journal) player.SetInventoryEventManager(journal);
  player.Initialize();
  CurrentLevel::GetInstance().Init();
}

}  // namespace scene_process
