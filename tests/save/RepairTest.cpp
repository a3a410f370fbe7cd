/*
 * Takes parts out of a new save record, runs SaveManager::EnsureSaveDataEntirety on it and checks
 * what stands in for them. The cases form a table: one loop builds a fresh record for each,
 * applies its damage, repairs and then checks, so no case sees another's changes. Two further
 * tests start from no record at all and from an empty one. Expected times are exact offsets from
 * kNow, so the scoped clock has to exist before a record is built or repaired.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SaveTestSupport.h"

namespace {

using save_test::kNow;

// One row of the table. The damage gets a record it may change before the repair; the check gets a
// const one afterwards, so it can't fill a gap by accident. The name appears in the trace of a
// failure.
struct RepairCase {
  const char* name;
  std::function<void(SaveData&)> damage;
  std::function<void(const SaveData&)> check;
};

// The replacement depends on how much is gone: a part lost from an existing player is often filled
// differently from the same part of a newly made player. Keep both kinds of case when changing a
// default.
std::vector<RepairCase> Cases() {
  using P = SaveData::SavePlayerData;
  return {
      {"no previous version", [](SaveData& d) { d.PreviousVersion.reset(); },
       [](const SaveData& d) { EXPECT_EQ(d.PreviousVersion, 0); }},
      {"no zone table", [](SaveData& d) { d.ZoneIdToSZoneData.reset(); },
       [](const SaveData& d) { EXPECT_TRUE(d.ZoneIdToSZoneData && d.ZoneIdToSZoneData->empty()); }},
      {"no player: new one, meta flag kept, login untouched",
       [](SaveData& d) {
         // A new player comes with a pet, and a pet found by the repair would clear this flag.
         // Setting it first shows that a player made here does not go through that step.
         d.SPlayerData.reset();
         d.PreviousMetaProcessRequired = true;
       },
       [](const SaveData& d) {
         EXPECT_TRUE(d.PreviousMetaProcessRequired);
         // -1 is the untouched value of a new player. An existing player with -1 would be moved to
         // kNow - 86400, as the login case below expects.
         EXPECT_EQ(d.SPlayerData->PlayerLoginData->LastLogin, -1);
         EXPECT_FALSE(d.SPlayerData->SStarterPackData->StartingPackRecieved);
       }},
      {"no pet: meta conversion and a new pet", [](SaveData& d) { d.SPlayerData->PlayerPetData.reset(); },
       [](const SaveData& d) {
         // The flag tells the two pet cases apart: it ends true when the repair had to make the
         // pet, and false when the pet was already there.
         EXPECT_TRUE(d.PreviousMetaProcessRequired);
         // A failed ASSERT leaves just this lambda, so the remaining rows of the table still run.
         ASSERT_TRUE(d.SPlayerData->PlayerPetData);
         // Pet times are in seconds, so 97200 puts hunger 27 hours after kNow.
         EXPECT_EQ(d.SPlayerData->PlayerPetData->HungryStartTime, kNow + 97200);
         EXPECT_EQ(d.SPlayerData->PlayerPetData->SelectedSkin, PetSkinType::NoSkin);
       }},
      {"pet present clears the meta flag", [](SaveData& d) { d.PreviousMetaProcessRequired = true; },
       [](const SaveData& d) { EXPECT_FALSE(d.PreviousMetaProcessRequired); }},
      {"no starter pack record: counts as received", [](SaveData& d) { d.SPlayerData->SStarterPackData.reset(); },
       [](const SaveData& d) { EXPECT_TRUE(d.SPlayerData->SStarterPackData->StartingPackRecieved); }},
      {"login -1 loses its day counts",
       [](SaveData& d) { d.SPlayerData->PlayerLoginData = SaveData::PlayerLoginData{-1, 5, 9}; },
       [](const SaveData& d) {
         // A last login of -1 is replaced by one day before now, and the stored total of 9 days
         // drops to 0. The next case stores 77 instead, and its total stays 9.
         EXPECT_EQ(d.SPlayerData->PlayerLoginData->LastLogin, kNow - 86400);
         EXPECT_EQ(d.SPlayerData->PlayerLoginData->TotalLoginDays, 0);
       }},
      {"login kept when set",
       [](SaveData& d) { d.SPlayerData->PlayerLoginData = SaveData::PlayerLoginData{77, 5, 9}; },
       [](const SaveData& d) { EXPECT_EQ(d.SPlayerData->PlayerLoginData->TotalLoginDays, 9); }},
      {"no created flag: counts as created", [](SaveData& d) { d.SPlayerData->SPlayerCreatedFlag.reset(); },
       [](const SaveData& d) { EXPECT_TRUE(d.SPlayerData->SPlayerCreatedFlag->IsCreated); }},
      {"no quest", [](SaveData& d) { d.SPlayerData->SQuestData.reset(); },
       [](const SaveData& d) { EXPECT_EQ(d.SPlayerData->SQuestData->Id, -1); }},
      {"player tables",
       [](SaveData& d) {
         // All eleven tables go at once, so a repair that stops after the first gap it fills would
         // fail. The check asks for presence, not for content.
         P& p = *d.SPlayerData;
         p.ToolsData.reset();
         p.SuperBundlesData.reset();
         p.BoostsData.reset();
         p.ResourcesData.reset();
         p.StuffData.reset();
         p.EventsComplete.reset();
         p.CurrentEventsStatus.reset();
         p.RoomSlotsData.reset();
         p.RoomDecorationData.reset();
         p.RoomObjectsData.reset();
         p.PetSkinsData.reset();
       },
       [](const SaveData& d) {
         const P& p = *d.SPlayerData;
         EXPECT_TRUE(p.ToolsData && p.SuperBundlesData && p.BoostsData && p.ResourcesData && p.StuffData &&
                     p.EventsComplete && p.CurrentEventsStatus && p.RoomSlotsData && p.RoomDecorationData &&
                     p.RoomObjectsData && p.PetSkinsData);
       }},
      {"pet fields",
       [](SaveData& d) {
         auto& pet = *d.SPlayerData->PlayerPetData;
         pet.IsPetTutorialDone.reset();
         pet.IsSkinTutorialDone.reset();
         pet.IsDecorTutorialDone.reset();
         pet.NewSkins.reset();
         pet.SearchFinishedTime.reset();
         pet.TreasureChestIdToWeight.reset();
         // The name marks the pet: if the repair swapped in a new pet instead of filling the gaps
         // of this one, the name would be lost.
         pet.Name = "Kept";
       },
       [](const SaveData& d) {
         const auto& pet = *d.SPlayerData->PlayerPetData;
         // An empty optional does not compare equal to false, so these lines need a stored false
         // and not just the lack of true. The same holds for the -1 below.
         EXPECT_EQ(pet.IsPetTutorialDone, false);
         EXPECT_EQ(pet.IsSkinTutorialDone, false);
         EXPECT_EQ(pet.IsDecorTutorialDone, false);
         EXPECT_TRUE(pet.NewSkins && pet.NewSkins->empty());
         EXPECT_EQ(pet.SearchFinishedTime, -1);
         EXPECT_TRUE(pet.TreasureChestIdToWeight);
         EXPECT_EQ(pet.Name, "Kept");
         // No chest found is a valid state, so the repair must not put a value here.
         EXPECT_FALSE(pet.FoundTreasureChestID.has_value());
       }},
      {"settings and account", [](SaveData& d) {
         d.SSettingsData.reset();
         d.SAccountData.reset();
       },
       [](const SaveData& d) { EXPECT_TRUE(d.SSettingsData && d.SAccountData); }},
      {"ads table", [](SaveData& d) { d.SAdvertisementsData->PlacementToLastShowAdDateTicks.reset(); },
       [](const SaveData& d) { EXPECT_TRUE(d.SAdvertisementsData->PlacementToLastShowAdDateTicks); }},
      {"analytics step 52 when missing", [](SaveData& d) {
         d.SPlayerAnalyticsData->SMetricsLastTutorialStep.reset();
         d.SPlayerAnalyticsData->AnalyticsEventDataQueues.reset();
         d.SPlayerAnalyticsData->AnalyticsEventDatas.reset();
       },
       [](const SaveData& d) {
         // A lost step inside existing analytics becomes 52, while analytics lost as a whole start
         // at step 0 in the next case. Merging the two paths would break one of them.
         EXPECT_EQ(d.SPlayerAnalyticsData->SMetricsLastTutorialStep->LastTutorialStep, 52);
         EXPECT_TRUE(d.SPlayerAnalyticsData->AnalyticsEventDataQueues);
         EXPECT_FALSE(d.SPlayerAnalyticsData->AnalyticsEventDatas.has_value());  // not repaired
       }},
      {"analytics part missing: step 0", [](SaveData& d) { d.SPlayerAnalyticsData.reset(); },
       [](const SaveData& d) { EXPECT_EQ(d.SPlayerAnalyticsData->SMetricsLastTutorialStep->LastTutorialStep, 0); }},
      {"game stats parts", [](SaveData& d) {
         d.SGameStats->LevelsAttempts.reset();
         d.SGameStats->LevelsTriesBeforeWin.reset();
         d.SGameStats->LevelsPassHistory.reset();
       },
       [](const SaveData& d) {
         // The pass history has a list of its own inside, and a history without that list would
         // not count as repaired.
         EXPECT_TRUE(d.SGameStats->LevelsAttempts && d.SGameStats->LevelsTriesBeforeWin &&
                     d.SGameStats->LevelsPassHistory && d.SGameStats->LevelsPassHistory->History);
       }},
      {"journal and A/B", [](SaveData& d) {
         d.SPlayerInventoryEventData.reset();
         d.SPlayerABData.reset();
         d.SGameStats.reset();
       },
       [](const SaveData& d) {
         EXPECT_EQ(d.SPlayerInventoryEventData->LastEventId, 0u);
         // The journal must hold a list that is present and empty; an absent list is not enough.
         EXPECT_TRUE(d.SPlayerInventoryEventData->Events && d.SPlayerInventoryEventData->Events->empty());
         EXPECT_TRUE(d.SPlayerABData && d.SGameStats);
       }},
      {"left alone", [](SaveData& d) {
         d.ItemDataRawTextureData.reset();
         d.DeviceId.reset();
         // Zero is also what the reader gives when a save lacks this field. The repair keeps it
         // and does not bring back the -1 of a new record.
         d.LastLevelId = 0;
       },
       [](const SaveData& d) {
         EXPECT_FALSE(d.ItemDataRawTextureData || d.DeviceId);
         EXPECT_EQ(d.LastLevelId, 0);
       }},
  };
}

TEST(SaveRepair, Table) {
  save_test::ScopedClock clock;
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The repair takes an optional because it may have to create the record itself. Here it is
    // filled, so the damage can work on a complete one.
    std::optional<SaveData> d = SaveData{};
    c.damage(*d);
    SaveManager::EnsureSaveDataEntirety(d);
    c.check(*d);
  }
}

// A record made from nothing still goes through the player repair: its last login moves from -1 to
// a day before now. That differs from a lost player in an existing record, whose -1 stays.
TEST(SaveRepair, NoRecordGivesANewOneWithThePlayerRepaired) {
  save_test::ScopedClock clock;
  std::optional<SaveData> d;
  SaveManager::EnsureSaveDataEntirety(d);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->LastLevelId, -1);
  EXPECT_EQ(d->SPlayerData->PlayerLoginData->LastLogin, kNow - 86400);
  EXPECT_FALSE(d->PreviousMetaProcessRequired);
}

// The Empty tag replaces the default constructor, which would already bring the eight parts
// checked below. Their presence has to come from the repair.
TEST(SaveRepair, AnEmptyRecordFromOldBytesBecomesWhole) {
  save_test::ScopedClock clock;
  std::optional<SaveData> d = SaveData(SaveData::Empty{});
  SaveManager::EnsureSaveDataEntirety(d);
  EXPECT_TRUE(d->SPlayerData && d->SSettingsData && d->SAccountData && d->SAdvertisementsData &&
              d->SPlayerAnalyticsData && d->SGameStats && d->SPlayerInventoryEventData && d->SPlayerABData);
}

}  // namespace
