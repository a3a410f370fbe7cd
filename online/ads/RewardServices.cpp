/*
 * Wires up what a reward depends on, starting with the save because the shop and the journal are
 * both given it.
 */
#include "online/ads/RewardServices.h"

#include "engine/Log.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "online/StartupServices.h"
#include "online/journal/InventoryEventManager.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

namespace online {

void EnsureRewardServices(Player& player) {
  auto& save = SaveManager::GetInstance();
  // Loaded only when no data is present, so progress already in memory is not replaced.
  if (!save.SaveData()) save.Load();
  auto& tasks = framework::TaskManager::GetInstance();
  ShopManager::GetInstance().EnsureInstantiated(save, player, tasks);
  // The main menu, the bot or a test gave the player its journal.
  if (player.HasInventoryEventManager()) return;
  auto& journal = InventoryEventManager::GetInstance();
  engine::Log::Get("ads")->info("Rewards: the scene is the first of the process; the journal and the ads' save are wired here");
  journal.SetSaveManager(&save);
  journal.SetPlayer(&player);
  // The journal has its save and player before it is initialized, and the player receives it only
  // after that.
  journal.Initialize();
  player.SetInventoryEventManager(&journal);
  AdsManager::GetInstance().SetSaveManager(&save);
}

}  // namespace online
