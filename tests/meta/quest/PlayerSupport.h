/*
 * Wires a Player to a SaveManager, a TaskManager and the shared AnalyticsHelper for each test.
 * SetUp and Restart both go through Start, which loads the save before the player is initialised
 * over it. The folder, the clock and the helper's recorded events outlive a Restart, while save,
 * tasks and player are replaced.
 */
#pragma once
// A player over a save in a scratch folder, a manual clock and a scheduler of
// its own, restartable as a new process would be (same folder, new objects).

#include <gtest/gtest.h>

#include <memory>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "meta/chest/IngameEventsHolder.h"
#include "items/AnalyticsHelper.h"
#include "save/ISaveContent.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/support/TestSupport.h"

namespace quest_test {

// Monday 2025-06-16 12:00:00 UTC.
constexpr int64_t kMonday = 1'750'075'200;

class NoZones : public ISaveContent {
 public:
  std::vector<ZoneRef> GetAllZonesOrdered() const override { return {}; }
  std::optional<int64_t> GetLastNonKingLevelId(int64_t) const override { return std::nullopt; }
  // Ids start at 0 and numbers at 1, so level 0 is number 1.
  int64_t DefineGlobalLevelNumberById(int64_t levelId) const override { return levelId + 1; }
  int32_t GetChestIdByLevelId(int64_t) const override { return -1; }
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    AnalyticsHelper::ResetInstance();
    Start();
  }
  void TearDown() override {
    player.reset();
    tasks.reset();
    AnalyticsHelper::ResetInstance();
  }

  // A new process over the same folder.
  void Restart() {
    // The player was given raw pointers to save and tasks, so it goes first; Start can then
    // replace both without a player left pointing at the old ones.
    player.reset();
    tasks.reset();
    Start();
  }

  void Start() {
    save = std::make_unique<SaveManager>(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
    save->Load();
    tasks = std::make_unique<framework::TaskManager>();
    player = std::make_unique<Player>();
    // Both managers are passed as raw pointers; the fixture keeps ownership.
    player->SetSaveManager(save.get());
    player->SetTaskManager(tasks.get());
    player->Initialize();
    player->IngameEvents().SetAnalyticsHelper(&AnalyticsHelper::GetInstance(), player.get());
  }

  int32_t Count(const ItemSubtype& kind) { return player->GetItemCount(kind); }
  void Give(ItemType type, int32_t count) { player->SetItem(Item(type, std::nullopt, count)); }
  SaveData::SavePlayerData& Record() { return item_save::PlayerRecord(*save); }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    // Reads the shared helper, which Restart does not reset, so names from before a Restart stay
    // in the list.
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) names.push_back(e.Name);
    return names;
  }

  test_support::LogCapture log;
  test_support::ScopedWallClock clock{kMonday};
  test_support::TempFolder folder{"quest_player"};
  std::unique_ptr<SaveManager> save;
  std::unique_ptr<framework::TaskManager> tasks;
  std::unique_ptr<Player> player;
};

}  // namespace quest_test
