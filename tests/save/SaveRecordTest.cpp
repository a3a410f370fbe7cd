#include <gtest/gtest.h>

#include "save/SaveSerializer.h"
#include "save/SaveTestSupport.h"

using save_format::DeserializeSaveData;
using save_format::SaveFormatError;
using save_format::SerializeOptions;
using save_format::SerializeSaveData;

namespace {

SaveData RoundTrip(const SaveData& d, const SerializeOptions& options = {}) {
  return DeserializeSaveData(SerializeSaveData(d, options));
}

TEST(SaveRecord, FullRecordRoundTripsFieldForField) {
  save_test::ScopedClock clock;
  const SaveData original = save_test::FullRecord();
  const SaveData back = RoundTrip(original);
  EXPECT_TRUE(back == original);
  // Spot checks that equality covers what matters.
  EXPECT_EQ(back.SPlayerData->PlayerName, "Ann \xC3\xA9");
  EXPECT_EQ(back.SPlayerInventoryEventData->LastEventId, 4000000000u);
  EXPECT_FALSE(back.SPlayerData->PlayerPetData->IsSkinTutorialDone.has_value());
  ASSERT_EQ(back.SPlayerInventoryEventData->Events->size(), 5u);
  EXPECT_EQ(std::get<AdPlacement>(back.SPlayerInventoryEventData->Events->at(1).Data->Data),
            AdPlacement::MovesPackVideo);
  const auto& body = *back.SPlayerAnalyticsData->AnalyticsEventDataQueues->at(AnalyticManagerType::Stream)[0].Body;
  EXPECT_EQ(std::get<AnalyticsEnumValue>(body.at("placement")).Name, "LevelMenuTV");
}

TEST(SaveRecord, TablesKeepInsertionOrder) {
  save_test::ScopedClock clock;
  SaveData d;
  for (int64_t id : {9, 2, 7, 0}) d.ZoneIdToSZoneData->try_emplace(id, SaveData::SaveZoneData::New());
  std::vector<int64_t> order;
  const SaveData back = RoundTrip(d);
  for (const auto& [id, zone] : *back.ZoneIdToSZoneData) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int64_t>{9, 2, 7, 0}));
}

TEST(SaveRecord, NewRecordHasEveryPartAndItsDefaults) {
  save_test::ScopedClock clock;
  SaveData d;
  EXPECT_EQ(d.PreviousVersion, 0);
  EXPECT_EQ(d.LastLevelId, -1);
  ASSERT_TRUE(d.SPlayerData && d.SSettingsData && d.SAccountData && d.SAdvertisementsData &&
              d.SPlayerAnalyticsData && d.SGameStats && d.SPlayerInventoryEventData && d.SPlayerABData);
  const auto& p = *d.SPlayerData;
  EXPECT_EQ(p.Crystals, -1);
  EXPECT_EQ(p.SQuestData->Id, -1);
  EXPECT_EQ(p.PlayerLoginData->LastLogin, -1);
  EXPECT_EQ(p.PlayerPetData->HungryStartTime, save_test::kNow + 97200);
  EXPECT_EQ(p.PlayerPetData->SickStartTime, save_test::kNow + 108000);
  EXPECT_EQ(p.PlayerPetData->SearchFinishedTime, -1);
  EXPECT_FALSE(d.ItemDataRawTextureData.has_value());
}

// A record other than the player's reads a field the data lacks as empty.
TEST(SaveRecord, MissingFieldOfOrdinaryRecordReadsEmpty) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  SerializeOptions older;
  older.omitFields = {"SaveData.SPlayerInventoryEventData", "SaveData.LastLevelId",
                      "SaveData.SaveLevelData.MaxScore"};
  SaveData back = RoundTrip(d, older);
  EXPECT_FALSE(back.SPlayerInventoryEventData.has_value());
  EXPECT_EQ(back.LastLevelId, 0);
  EXPECT_EQ(back.ZoneIdToSZoneData->at(3).LevelIdToSLevelData->at(30004).MaxScore, 0);
  EXPECT_EQ(back.ZoneIdToSZoneData->at(3).LevelIdToSLevelData->at(30004).Stages, 3);
}

// An older save without one of the player's field names still loads: that
// field keeps its default, the others their stored values.
TEST(SaveRecord, PlayerDataWithoutAFieldNameReadsItsDefault) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  for (const char* field : {"PetSkinsData", "Crystals", "SQuestData", "PlayerLoginData"}) {
    SCOPED_TRACE(field);
    SerializeOptions older;
    older.omitFields = {std::string("SaveData.SavePlayerData.") + field};
    SaveData back = RoundTrip(d, older);
    const auto& p = *back.SPlayerData;
    if (std::string(field) == "PetSkinsData") {
      ASSERT_TRUE(p.PetSkinsData.has_value());
      EXPECT_TRUE(p.PetSkinsData->empty());
    }
    if (std::string(field) == "Crystals") {
      EXPECT_EQ(p.Crystals, -1);
    }
    if (std::string(field) == "SQuestData") {
      EXPECT_EQ(p.SQuestData->Id, -1);
    }
    if (std::string(field) == "PlayerLoginData") {
      EXPECT_EQ(p.PlayerLoginData->LastLogin, -1);
    }
    EXPECT_EQ(p.Lives, 4);
    EXPECT_EQ(p.PlayerName, "Ann \xC3\xA9");
  }
}

TEST(SaveRecord, PlayerDataStoredAbsentPetReadsAbsent) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  d.SPlayerData->PlayerPetData.reset();
  EXPECT_FALSE(RoundTrip(d).SPlayerData->PlayerPetData.has_value());
}

TEST(SaveRecord, WorkingSplitListIsNotSaved) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  d.SPlayerInventoryEventData->Events->at(0).Data->SplitItems.push_back(Item(ItemType::Star, std::nullopt, 1));
  EXPECT_TRUE(RoundTrip(d).SPlayerInventoryEventData->Events->at(0).Data->SplitItems.empty());
}

TEST(SaveRecord, PassHistoryDifficultyAndText) {
  struct Case {
    std::vector<bool> history;
    int32_t difficulty;
    std::string text;
  };
  const Case cases[] = {
      {{false, true, true}, 2, "{F>W>W>}"},
      {{true, false}, -1, "{W>F>}"},
      {{}, 0, "{I}"},
      {{true, false, false}, -2, "{W>F>F>}"},
      {{true, true, true}, 3, "{W>W>W>}"},
  };
  for (const auto& c : cases) {
    SaveData::LevelsPassHistory h;
    h.History = c.history;
    EXPECT_EQ(h.DefineDifficulty(), c.difficulty) << c.text;
    EXPECT_EQ(h.ToString(), c.text);
  }
}

TEST(SaveRecord, ExploredInfoText) {
  EXPECT_EQ((PlayerExploredInfo{1, 10005, 6}.ToString()), "zone_id=1 level_id=10005 global_id=6");
}

TEST(SaveRecord, WrongRecordClassInAFieldIsRejected) {
  // A payload whose root is not a SaveData (here: bytes of another valid
  // encoding with its class name changed) must not load.
  save_test::ScopedClock clock;
  auto bytes = SerializeSaveData(SaveData{});
  // The name table holds "SaveData" first; rename it to "SaveDatX" and fix the checksum.
  auto it = std::search(bytes.begin() + save_format::kPayloadHeaderSize, bytes.end(),
                        std::begin("SaveData"), std::end("SaveData") - 1);
  ASSERT_NE(it, bytes.end());
  it[7] = 'X';
  auto body = std::span<const uint8_t>(bytes).subspan(save_format::kPayloadHeaderSize);
  uint32_t crc = save_format::Crc32(body);
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<uint8_t>(crc >> (8 * i));
  EXPECT_THROW(DeserializeSaveData(bytes), SaveFormatError);
}

TEST(SaveRecord, EnvelopeDamageIsRecognised) {
  save_test::ScopedClock clock;
  const auto good = SerializeSaveData(save_test::FullRecord());
  ASSERT_TRUE(save_format::HasIntactEnvelope(good));
  auto flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  EXPECT_FALSE(save_format::HasIntactEnvelope(flipped));
  EXPECT_THROW(DeserializeSaveData(flipped), SaveFormatError);
  auto newer = good;
  newer[4] = 9;
  EXPECT_THROW(DeserializeSaveData(newer), SaveFormatError);
  EXPECT_THROW(DeserializeSaveData(std::span(good).first(good.size() - 1)), SaveFormatError);
}

}  // namespace

namespace {

// Renames one stored name (same length) and mends the checksum, as a file from
// another version of the game would hold it.
std::vector<uint8_t> RenameStoredName(std::vector<uint8_t> bytes, const std::string& from, const std::string& to) {
  auto it = std::search(bytes.begin() + save_format::kPayloadHeaderSize, bytes.end(), from.begin(), from.end());
  EXPECT_NE(it, bytes.end());
  std::copy(to.begin(), to.end(), it);
  auto body = std::span<const uint8_t>(bytes).subspan(save_format::kPayloadHeaderSize);
  uint32_t crc = save_format::Crc32(body);
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return bytes;
}

TEST(SaveRecord, StoredNamesTheRecordLacksAreSkipped) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  auto bytes = RenameStoredName(SerializeSaveData(d), "SoundMute", "SoundMutX");
  SaveData back = DeserializeSaveData(bytes);
  EXPECT_FALSE(back.SSettingsData->SoundMute);  // read as empty
  EXPECT_EQ(back.SPlayerData->Crystals, 55);
  // A player field under another name keeps its default.
  auto renamed = RenameStoredName(SerializeSaveData(d), "PetSkinsData", "PetSkinsDatX");
  SaveData player = DeserializeSaveData(renamed);
  EXPECT_TRUE(player.SPlayerData->PetSkinsData && player.SPlayerData->PetSkinsData->empty());
}

TEST(SaveRecord, EnumerationOfAnotherTypeIsRejected) {
  save_test::ScopedClock clock;
  SaveData d;
  d.SPlayerData->PlayerPetData->SelectedSkin = PetSkinType::Adept;
  // "PetSkinType" and "ShapeTypeXY" differ; rename the stored enum type name.
  auto bytes = RenameStoredName(SerializeSaveData(d), "PetSkinType", "ShapeTypeXY");
  EXPECT_THROW(DeserializeSaveData(bytes), SaveFormatError);
}

}  // namespace
