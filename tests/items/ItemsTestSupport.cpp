/*
 * Puts the item stores on a temporary save and fake sprites, so tests can compare memory with the
 * file. ItemsEnvironment redirects the global resource root and sprite source, loads the save, and
 * undoes the redirection when destroyed. PlayerFixture then builds scheduler, journal and player
 * on top. They share the save manager by raw pointer, so the player has to go before the manager
 * is replaced.
 */
#include "ItemsTestSupport.h"

#include "save/SaveCipherSettings.h"

namespace items_test {

// An unknown atlas gives nullopt, while sprites listed as missing only shorten a known atlas.
std::optional<std::vector<SpriteRef>> FakeSprites::LoadAtlas(std::string_view name) {
  std::vector<std::string> names;
  if (name == "boosts") names = {"boost01", "boost02", "boost03"};
  if (name == "superbundles")
    names = {"bundle_ScotchXFirework", "bundle_PropellerXPropeller", "bundle_RailsXPropeller"};
  if (name == "shapes") names = {"resource_Timber", "resource_Crystal"};
  if (name == "composite_shapes") names = {"resource_composite_Monster"};
  if (name == "item_effects") names = {"item_effect_JunkItemMonster"};
  if (names.empty()) return std::nullopt;
  std::vector<SpriteRef> out;
  for (auto& n : names)
    if (!missing.contains(n)) out.push_back(std::make_shared<const ItemSprite>(ItemSprite{n}));
  return out;
}

void RecordingJournal::ProcessEvent(InventoryEventType type, const InventoryEventPayload& data,
                                    const std::vector<Item>& items) {
  entries.push_back({type, data, items});
  // Without a save the journal records in memory only.
  if (!save_) return;
  InventoryEvent event;
  event.Id = save_->IncUpdateInventoryEventLastId();
  event.Type = type;
  InventoryEventData eventData;
  eventData.Data = data;
  eventData.Items = items;
  event.Data = eventData;
  auto events = save_->GetInventoryEvents();
  events.push_back(event);
  save_->UpdateInventoryEvents(events);
  save_->Save();
}

std::vector<InventoryEventType> RecordingJournal::Types() const {
  std::vector<InventoryEventType> out;
  for (const auto& e : entries) out.push_back(e.Type);
  return out;
}

ItemsEnvironment::ItemsEnvironment() : previousRoot_(engine::Resources::Root()) {
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  ItemSprites::SetSource(sprites);
  ReloadSave();
}

ItemsEnvironment::~ItemsEnvironment() {
  ItemSprites::SetSource(nullptr);
  engine::Resources::SetRoot(previousRoot_);
}

void ItemsEnvironment::ReloadSave() {
  save = std::make_unique<SaveManager>(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  save->Load();
}

// Loads the file with a fresh manager, so changes not yet saved stay invisible.
SaveData::SavePlayerData ItemsEnvironment::FilePlayer() const {
  SaveManager reader(folder.Path(), std::make_shared<NoZones>(), SaveCipherSettings::Default());
  reader.Load();
  return *reader.SaveData()->SPlayerData;
}

void PlayerFixture::SetUp() { MakePlayer(); }

// The player holds a raw pointer to the scheduler, so it is destroyed first.
void PlayerFixture::TearDown() {
  player.reset();
  tasks.reset();
}

void PlayerFixture::MakePlayer() {
  tasks = std::make_unique<framework::TaskManager>();
  journal = std::make_unique<RecordingJournal>(env->save.get());
  player = std::make_unique<Player>();
  player->SetSaveManager(env->save.get());
  player->SetTaskManager(tasks.get());
  player->SetKWPlugins(&plugins);
  player->SetInventoryEventManager(journal.get());
  player->Initialize();
}

void PlayerFixture::Restart() {
  // The player must be gone before ReloadSave destroys the manager it points to.
  player.reset();
  tasks.reset();
  env->ReloadSave();
  MakePlayer();
}

}  // namespace items_test
