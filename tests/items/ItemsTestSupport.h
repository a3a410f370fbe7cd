#pragma once
// Shared pieces of the item tests: a player over a temporary save, a manual
// wall clock and scheduler, a recording journal, a sprite source that knows
// every name the stores ask for, and recording item handlers and observers.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "save/SaveManager.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"

namespace items_test {

constexpr int64_t kNow = 1'750'000'000;

using test_support::NoZones;

// Every sprite exists except those listed as missing; atlases hold the
// sprites the stores look up.
class FakeSprites : public ItemSprites::ISource {
 public:
  SpriteRef LoadSprite(std::string_view name) override {
    if (missing.contains(std::string(name))) return nullptr;
    return std::make_shared<const ItemSprite>(ItemSprite{std::string(name)});
  }
  std::optional<std::vector<SpriteRef>> LoadAtlas(std::string_view name) override;
  std::set<std::string> missing;
};

// Keeps the delay of every notification asked for.
class RecordingPlugins : public KWPlugins {
 public:
  void SendNotificationDelayed(PushNotificationType, LanguageManager::TextPlace, int32_t delaySeconds) override {
    delays.push_back(delaySeconds);
  }
  std::vector<int32_t> delays;
};

struct JournalEntry {
  InventoryEventType Type;
  InventoryEventPayload Data;
  std::vector<Item> Items;
};

// Keeps every event; like the journal service, it copies the event into the
// save and writes the file.
class RecordingJournal : public IInventoryEventJournal {
 public:
  explicit RecordingJournal(SaveManager* save = nullptr) : save_(save) {}
  void ProcessEvent(InventoryEventType type, const InventoryEventPayload& data,
                    const std::vector<Item>& items) override;
  std::vector<InventoryEventType> Types() const;
  std::vector<JournalEntry> entries;

 private:
  SaveManager* save_;
};

// Restores the resource root, the sprite source and the clock.
class ItemsEnvironment {
 public:
  ItemsEnvironment();
  ~ItemsEnvironment();

  test_support::LogCapture log;
  test_support::TempFolder folder{"items_test"};
  test_support::ScopedWallClock clock{kNow};
  std::shared_ptr<FakeSprites> sprites = std::make_shared<FakeSprites>();
  std::unique_ptr<SaveManager> save;

  // A new store over the folder, loading what the file holds.
  void ReloadSave();
  // The player record as the file holds it now.
  SaveData::SavePlayerData FilePlayer() const;

 private:
  std::filesystem::path previousRoot_;
};

class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Drops the player, reloads the file and initialises a new player.
  void Restart();
  void MakePlayer();

  std::unique_ptr<ItemsEnvironment> env = std::make_unique<ItemsEnvironment>();
  std::unique_ptr<framework::TaskManager> tasks;
  std::unique_ptr<RecordingJournal> journal;
  std::unique_ptr<Player> player;
  RecordingPlugins plugins;
};

// The player record's parts, filled before the player starts.
inline SaveData::SavePlayerData& Record(SaveManager& save) { return *save.SaveData()->SPlayerData; }

}  // namespace items_test
