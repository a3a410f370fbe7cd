/*
 * Builds the records of the player's progress, fills the gaps an older save leaves in the player
 * part, and sums up the latest run of wins or failures. The constructors make a new record with
 * its tables present but empty, so later code can look things up in them at once.
 * EnsureSaveDataEntirety does the same for a player part that was read from a file, in places with
 * other values than a new record gets, since that player has already started.
 */
#include "save/SaveData.h"

#include <fmt/format.h>

#include "save/SaveClock.h"

SaveData::SaveLevelData SaveData::SaveLevelData::New(int64_t id) {
  SaveLevelData level;
  level.Id = id;
  level.PartIdToSPartData.emplace();
  return level;
}

SaveData::SaveZoneData SaveData::SaveZoneData::New() {
  SaveZoneData zone;
  zone.LevelIdToSLevelData.emplace();
  return zone;
}

SaveData::PlayerPetData::PlayerPetData() {
  const int64_t now = save_clock::NowSeconds64();
  // Both times count from the same moment: a pet made at second 1,000,000 is hungry from 1,097,200
  // and sick from 1,108,000.
  HungryStartTime = now + HungryDelaySeconds;
  SickStartTime = now + SickDelaySeconds;
  IsPetTutorialDone = false;
  IsSkinTutorialDone = false;
  IsDecorTutorialDone = false;
  NewSkins.emplace();
  // -1 marks that no search was started; SaveManager::GetPetSearchRemainTime hands it on instead
  // of counting down from it.
  SearchFinishedTime = -1;
  TreasureChestIdToWeight.emplace();
}

// Records with member defaults are emplaced from a made value: Clang 14
// does not see them as default-constructible through std::optional.
SaveData::SavePlayerData::SavePlayerData() {
  ToolsData.emplace();
  SuperBundlesData.emplace();
  BoostsData.emplace();
  ResourcesData.emplace();
  StuffData.emplace();
  EmplaceNew(SQuestData);
  EventsComplete.emplace();
  CurrentEventsStatus.emplace();
  EmplaceNew(SStarterPackData);
  EmplaceNew(PlayerLoginData);
  EmplaceNew(SPlayerCreatedFlag);
  RoomSlotsData.emplace();
  RoomDecorationData.emplace();
  RoomObjectsData.emplace();
  PetSkinsData.emplace();
  PlayerPetData.emplace();
}

// What is present keeps its value, apart from a login record still at -1, so a second run changes
// nothing more.
void SaveData::SavePlayerData::EnsureSaveDataEntirety() {
  if (!ToolsData) ToolsData.emplace();
  if (!SuperBundlesData) SuperBundlesData.emplace();
  if (!BoostsData) BoostsData.emplace();
  if (!ResourcesData) ResourcesData.emplace();
  if (!StuffData) StuffData.emplace();
  if (!SQuestData) EmplaceNew(SQuestData);
  if (!EventsComplete) EventsComplete.emplace();
  if (!CurrentEventsStatus) CurrentEventsStatus.emplace();
  // An older save without the record had its pack already.
  if (!SStarterPackData) SStarterPackData = SaveStarterPackData{true};
  // A login record that was never stamped is treated like an absent one: the last login is put
  // 86400 seconds, one day, before now and both day counters start at zero.
  if (!PlayerLoginData || PlayerLoginData->LastLogin == -1) {
    PlayerLoginData = ::SaveData::PlayerLoginData{save_clock::NowSeconds() - 86400, 0, 0};
  }
  if (!SPlayerCreatedFlag) SPlayerCreatedFlag = PlayerCreatedFlag{true};
  if (!RoomSlotsData) RoomSlotsData.emplace();
  if (!RoomDecorationData) RoomDecorationData.emplace();
  if (!RoomObjectsData) RoomObjectsData.emplace();
  if (!PetSkinsData) PetSkinsData.emplace();
  if (!PlayerPetData) {
    PlayerPetData.emplace();
    PlayerPetData->SelectedSkin = PetSkinType::NoSkin;
    // The constructor has already set the six optional fields checked below.
    return;
  }
  auto& pet = *PlayerPetData;
  // These tests ask whether the optional holds a value, not whether the flag is true, so a stored
  // false or true stays.
  if (!pet.IsPetTutorialDone) pet.IsPetTutorialDone = false;
  if (!pet.IsSkinTutorialDone) pet.IsSkinTutorialDone = false;
  if (!pet.IsDecorTutorialDone) pet.IsDecorTutorialDone = false;
  if (!pet.NewSkins) pet.NewSkins.emplace();
  if (!pet.SearchFinishedTime) pet.SearchFinishedTime = -1;
  if (!pet.TreasureChestIdToWeight) pet.TreasureChestIdToWeight.emplace();
}

void SaveData::LevelsPassHistory::DefineLastSequence(bool& passCheckValue,
                                                     int32_t& sequenceCount) const {
  passCheckValue = false;
  sequenceCount = 0;
  if (!History || History->empty()) return;
  passCheckValue = History->back();
  for (auto it = History->rbegin(); it != History->rend() && *it == passCheckValue; ++it)
    ++sequenceCount;
}

// The sign carries the kind of result and the size its run: a history of win, failure, failure
// gives -2, and one more win turns that into 1.
int32_t SaveData::LevelsPassHistory::DefineDifficulty() const {
  bool pass = false;
  int32_t count = 0;
  DefineLastSequence(pass, count);
  return pass ? count : -count;
}

std::string SaveData::LevelsPassHistory::ToString() const {
  std::string out = "{";
  if (!History || History->empty()) {
    out += "I";
  } else {
    for (bool won : *History) out += won ? "W>" : "F>";
  }
  out += "}";
  return out;
}

SaveData::SaveData() {
  PreviousVersion = 0;
  LastLevelId = -1;
  ZoneIdToSZoneData.emplace();
  SPlayerData.emplace();
  EmplaceNew(SSettingsData);
  SAccountData.emplace();
  EmplaceNew(SAdvertisementsData);
  EmplaceNew(SPlayerAnalyticsData);
  EmplaceNew(SGameStats);
  EmplaceNew(SPlayerInventoryEventData);
  SPlayerABData.emplace();
  EmplaceNew(SShopData);
}

std::string PlayerExploredInfo::ToString() const {
  return fmt::format("zone_id={} level_id={} global_id={}", ZoneId, LevelId, LevelNumber);
}
