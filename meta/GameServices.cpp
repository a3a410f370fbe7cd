#include "meta/GameServices.h"

#include "content/localisation/LanguageManager.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "meta/ChestsManager.h"
#include "meta/quest/QuestManager.h"
#include "save/SaveManager.h"
#include "shop/ShopManager.h"

void ReleaseGameServices() {
  // These cancel their tasks as they go: before the scheduler.
  ShopManager::ResetInstance();
  QuestManager::ResetInstance();
  ChestsManager::ResetInstance();
  // The texts' names come from the player that is about to go.
  LanguageManager::GetInstance().SetNamesProvider(nullptr);
  Player::ResetInstance();
  SaveManager::ResetInstance();
  framework::TaskManager::ResetInstance();
}
