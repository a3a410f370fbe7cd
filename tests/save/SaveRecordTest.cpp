/*
 * Tests the byte format of a save from both ends. Most tests write a record with
 * SerializeSaveData, read it back and compare, sometimes leaving fields out as an older save
 * would. Others change stored bytes or build them by hand, and expect the reader to leave a part
 * empty or to throw SaveFormatError. A test that edits the body has to recompute the checksum at
 * bytes 10 to 13, low byte first, or the reader would refuse the file before it reached the edited
 * place. The last tests compare the checksum itself with a known value and with zlib.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

#include "save/SaveSerializer.h"
#include "SaveTestSupport.h"

using save_format::DeserializeSaveData;
using save_format::SaveFormatError;
using save_format::SerializeOptions;
using save_format::SerializeSaveData;

namespace {

// The options act on the writer alone. The reader gets nothing but bytes, so it has to cope with
// left-out fields without being told of them.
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
  // 4000000000 is above the signed 32-bit limit, so an id read as a signed number would come back
  // negative.
  EXPECT_EQ(back.SPlayerInventoryEventData->LastEventId, 4000000000u);
  // An unset flag must stay unset: reading it as false would lose the difference that the repair
  // step depends on.
  EXPECT_FALSE(back.SPlayerData->PlayerPetData->IsSkinTutorialDone.has_value());
  ASSERT_EQ(back.SPlayerInventoryEventData->Events->size(), 5u);
  EXPECT_EQ(std::get<AdPlacement>(back.SPlayerInventoryEventData->Events->at(1).Data->Data),
            AdPlacement::MovesPackVideo);
  const auto& body = *back.SPlayerAnalyticsData->AnalyticsEventDataQueues->at(AnalyticManagerType::Stream)[0].Body;
  EXPECT_EQ(std::get<AnalyticsEnumValue>(body.at("placement")).Name, "LevelMenuTV");
}

// The bytes an earlier version wrote for a record holding every kind of value:
// the writer must still write them, so saves read the same both ways.
TEST(SaveRecord, WrittenBytesOfAFullRecordAreUnchanged) {
  save_test::ScopedClock clock;
  std::ifstream in(std::filesystem::path(GAME_FIXTURES_DIR) / "save" / "full_record.bin", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> stored{std::istreambuf_iterator<char>(in), {}};
  // Comparing with stored bytes catches a change made to writer and reader together, which a round
  // trip would pass. The next line goes through the reader, so a value it dropped or reordered
  // would change the bytes too.
  EXPECT_EQ(SerializeSaveData(save_test::FullRecord()), stored);
  EXPECT_EQ(SerializeSaveData(DeserializeSaveData(stored)), stored);
}

TEST(SaveRecord, TablesKeepInsertionOrder) {
  save_test::ScopedClock clock;
  SaveData d;
  // The ids are in neither rising nor falling order; a table that sorted its keys would give 0, 2,
  // 7, 9.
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
  // The checks below look inside these parts, so the test must stop here if one is absent.
  ASSERT_TRUE(d.SPlayerData && d.SSettingsData && d.SAccountData && d.SAdvertisementsData &&
              d.SPlayerAnalyticsData && d.SGameStats && d.SPlayerInventoryEventData && d.SPlayerABData);
  const auto& p = *d.SPlayerData;
  EXPECT_EQ(p.Crystals, -1);
  EXPECT_EQ(p.SQuestData->Id, -1);
  EXPECT_EQ(p.PlayerLoginData->LastLogin, -1);
  // Hunger starts 27 hours and sickness 30 hours after the record is made, both counted from the
  // scoped clock.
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
  // An entry is the stored class name, a dot and the field. Nested classes carry their outer name,
  // so MaxScore belongs to the class "SaveData.SaveLevelData".
  older.omitFields = {"SaveData.SPlayerInventoryEventData", "SaveData.LastLevelId",
                      "SaveData.SaveLevelData.MaxScore"};
  SaveData back = RoundTrip(d, older);
  EXPECT_FALSE(back.SPlayerInventoryEventData.has_value());
  // The result is 0 and not the -1 of a new record: for this class the reader doesn't start from
  // the defaults. The player's record does, as the next test shows with Crystals.
  EXPECT_EQ(back.LastLevelId, 0);
  EXPECT_EQ(back.ZoneIdToSZoneData->at(3).LevelIdToSLevelData->at(30004).MaxScore, 0);
  // The field next to the omitted one keeps its value, so leaving a field out doesn't shift the
  // ones that follow.
  EXPECT_EQ(back.ZoneIdToSZoneData->at(3).LevelIdToSLevelData->at(30004).Stages, 3);
}

// An older save without one of the player's field names still loads: that
// field keeps its default, the others their stored values.
TEST(SaveRecord, PlayerDataWithoutAFieldNameReadsItsDefault) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  // Both flags are stored as false, so a true after the repair can only come from the rule for a
  // missing part.
  d.SPlayerData->SStarterPackData = SaveData::SaveStarterPackData{false};
  d.SPlayerData->SPlayerCreatedFlag = SaveData::PlayerCreatedFlag{false};
  // A number keeps the record's default; a missing part reads absent and the
  // repair step then fills it as it does for a save from an older version.
  struct Case {
    // Bare field name; the loop puts the class name in front of it.
    const char* field;
    // Runs on the record as read, before any repair. A null function means that this state is not
    // checked for the field.
    std::function<void(const SaveData::SavePlayerData&)> read;
    // Runs after the repair; null where there is nothing to add, as for Crystals.
    std::function<void(const SaveData::SavePlayerData&)> repaired;
  };
  const Case cases[] = {
      {"Crystals", [](const auto& p) { EXPECT_EQ(p.Crystals, -1); }, nullptr},
      {"PetSkinsData", [](const auto& p) { EXPECT_FALSE(p.PetSkinsData.has_value()); },
       [](const auto& p) { ASSERT_TRUE(p.PetSkinsData); EXPECT_TRUE(p.PetSkinsData->empty()); }},
      {"SQuestData", nullptr, [](const auto& p) { EXPECT_EQ(p.SQuestData->Id, -1); }},
      {"PlayerLoginData", nullptr,
       [](const auto& p) { EXPECT_EQ(p.PlayerLoginData->LastLogin, save_test::kNow - 86400); }},
      {"SStarterPackData", [](const auto& p) { EXPECT_FALSE(p.SStarterPackData.has_value()); },
       [](const auto& p) { EXPECT_TRUE(p.SStarterPackData->StartingPackRecieved); }},
      {"SPlayerCreatedFlag", nullptr, [](const auto& p) { EXPECT_TRUE(p.SPlayerCreatedFlag->IsCreated); }},
      {"PlayerPetData", [](const auto& p) { EXPECT_FALSE(p.PlayerPetData.has_value()); },
       [](const auto& p) { ASSERT_TRUE(p.PlayerPetData); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    SerializeOptions older;
    older.omitFields = {std::string("SaveData.SavePlayerData.") + c.field};
    SaveData back = RoundTrip(d, older);
    auto& p = *back.SPlayerData;
    // This has to come before the repair, which changes the same player and would hide what the
    // reader left empty.
    if (c.read) c.read(p);
    EXPECT_EQ(p.Lives, 4);
    EXPECT_EQ(p.PlayerName, "Ann \xC3\xA9");
    // The player's own repair is called directly, so the rest of the record plays no part in the
    // result.
    p.EnsureSaveDataEntirety();
    if (c.repaired) c.repaired(p);
  }
}

// Hand-made bodies behind a valid envelope: each count, length and nesting
// level is refused before use, whatever room it asks for.
TEST(SaveRecord, HostileCountsLengthsAndNestingAreRefused) {
  // Writes seven bits per byte, lowest group first, with the top bit set while more bytes follow.
  // 300 becomes 0xAC 0x02. Zero still takes one byte.
  auto varU = [](std::vector<uint8_t>& o, uint64_t v) {
    while (v >= 0x80) {
      o.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    o.push_back(static_cast<uint8_t>(v));
  };
  // Writes the number of names, then each name as its length and its bytes with no terminator. The
  // bodies below refer to names by their position in this table, counted from 0.
  auto names = [&](std::initializer_list<std::string_view> list) {
    std::vector<uint8_t> o;
    varU(o, list.size());
    for (auto n : list) {
      varU(o, n.size());
      o.insert(o.end(), n.begin(), n.end());
    }
    return o;
  };
  // Puts a correct length and checksum in front of the body, both low byte first, so a refusal has
  // to come from the body and not from the envelope.
  auto envelope = [](const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out = {'G', 'S', 'A', 'V', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t length = static_cast<uint32_t>(body.size());
    const uint32_t crc = save_format::Crc32(body);
    for (int i = 0; i < 4; ++i) {
      out[6 + i] = static_cast<uint8_t>(length >> (8 * i));
      out[10 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  // SaveData { SPlayerInventoryEventData: { Events: list of records, count n } } and `tail` bytes.
  auto events = [&](uint64_t n, std::size_t tail) {
    auto b = names({"SaveData", "SPlayerInventoryEventData", "SaveData.SavePlayerInventoryEventData", "Events"});
    b.insert(b.end(), {13, 0, 1, 1, 13, 2, 1, 3, 11, 13});
    varU(b, n);
    // The zero bytes let a case choose how much data seems to back the count. With a tail of
    // 1'000'000 the count no longer exceeds the bytes left, so comparing those two numbers is not
    // enough to refuse it.
    b.resize(b.size() + tail, 0);
    return b;
  };
  // SaveData { unknown field: a list nested `depth` deep }.
  auto nested = [&](int depth) {
    auto b = names({"SaveData", "Unknown"});
    b.insert(b.end(), {13, 0, 1, 1});
    // A level costs three bytes, so 200'000 levels need just 600'000. A reader that called itself
    // for each level without a limit could run out of stack, even though the field is unknown and
    // its value is skipped.
    for (int i = 0; i < depth; ++i) b.insert(b.end(), {11, 11, 1});
    b.push_back(0);
    return b;
  };
  auto stringOfLength = [&](uint64_t n) {
    auto b = names({"SaveData", "DeviceId"});
    b.insert(b.end(), {13, 0, 1, 1, 8});
    varU(b, n);
    // Two bytes of text follow whatever the stated length is: 2 reads as "ab", and 3 already
    // reaches past the end.
    b.insert(b.end(), {'a', 'b'});
    return b;
  };
  std::vector<uint8_t> tooLongNumber = names({"SaveData", "LastZoneId"});
  tooLongNumber.insert(tooLongNumber.end(), {13, 0, 1, 1, 4});
  // All eleven bytes have the top bit set, so the number never ends. Ten bytes of seven bits are
  // enough for any 64-bit value.
  tooLongNumber.insert(tooLongNumber.end(), 11, 0xff);

  // The extreme counts also guard the arithmetic of the bounds check: 2^63 and 2^64 - 1 turn
  // negative as signed numbers, and adding to them or multiplying them can wrap to a small value.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"list count beyond the bytes left", events(1'000'000, 100)},
      {"list count as large as the bytes left", events(1'000'000, 1'000'000)},
      {"list count of 2^63", events(uint64_t{1} << 63, 10)},
      {"name table count beyond the bytes", [&] {
         std::vector<uint8_t> b;
         // The body is this number alone, five bytes that promise a billion names.
         varU(b, 1'000'000'000);
         return b;
       }()},
      {"text length beyond the bytes", stringOfLength(3)},
      {"text length of 2^64 - 1 (a negative length)", stringOfLength(~uint64_t{0})},
      {"number longer than 64 bits", tooLongNumber},
      {"nesting 100 deep", nested(100)},
      {"nesting 200000 deep", nested(200'000)},
  };
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    // Another exception type fails the test as well, such as one from trying to reserve memory for
    // the count. The count must be refused before it is used.
    EXPECT_THROW(DeserializeSaveData(envelope(body)), SaveFormatError);
  }
  // The same shapes within bounds read.
  EXPECT_EQ(DeserializeSaveData(envelope(stringOfLength(2))).DeviceId, "ab");
  // Reading these proves that the hand-made layout is right and that the cases above fail because
  // of their size. Together with the 100-deep case it places the nesting limit between 10 and 100
  // levels.
  EXPECT_NO_THROW(DeserializeSaveData(envelope(nested(10))));
}

TEST(SaveRecord, PlayerDataStoredAbsentPetReadsAbsent) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  d.SPlayerData->PlayerPetData.reset();
  // No field name is omitted here; the pet itself is absent. The reader must not invent one, since
  // the repair step sets the meta flag when it finds no pet.
  EXPECT_FALSE(RoundTrip(d).SPlayerData->PlayerPetData.has_value());
}

TEST(SaveRecord, WorkingSplitListIsNotSaved) {
  save_test::ScopedClock clock;
  SaveData d = save_test::FullRecord();
  // One item goes in and none comes back, so nothing that has to outlive a restart may be kept in
  // this list.
  d.SPlayerInventoryEventData->Events->at(0).Data->SplitItems.push_back(Item(ItemType::Star, std::nullopt, 1));
  EXPECT_TRUE(RoundTrip(d).SPlayerInventoryEventData->Events->at(0).Data->SplitItems.empty());
}

TEST(SaveRecord, PassHistoryDifficultyAndText) {
  struct Case {
    std::vector<bool> history;
    int32_t difficulty;
    std::string text;
  };
  // The difficulty is the length of the run of equal results at the end, positive for wins and
  // negative for losses. {win, loss, loss} gives -2, and the win before that run does not count.
  // An empty history gives 0 and has a text of its own.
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
  // The new name has the same length, so the stored length and all later positions stay valid and
  // the class name is the one thing wrong.
  it[7] = 'X';
  auto body = std::span<const uint8_t>(bytes).subspan(save_format::kPayloadHeaderSize);
  uint32_t crc = save_format::Crc32(body);
  // With the old checksum the reader would also throw, and the test would pass without the class
  // name ever being compared.
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<uint8_t>(crc >> (8 * i));
  EXPECT_THROW(DeserializeSaveData(bytes), SaveFormatError);
}

TEST(SaveRecord, EnvelopeDamageIsRecognised) {
  save_test::ScopedClock clock;
  const auto good = SerializeSaveData(save_test::FullRecord());
  ASSERT_TRUE(save_format::HasIntactEnvelope(good));
  auto flipped = good;
  // One changed bit in the middle is enough for the checksum to differ.
  flipped[flipped.size() / 2] ^= 0x10;
  EXPECT_FALSE(save_format::HasIntactEnvelope(flipped));
  EXPECT_THROW(DeserializeSaveData(flipped), SaveFormatError);
  auto newer = good;
  // Byte 4 holds the format version. It lies outside the part covered by the checksum, so the
  // reader has to refuse it by its value.
  newer[4] = 9;
  EXPECT_THROW(DeserializeSaveData(newer), SaveFormatError);
  // One byte short, the body no longer has the length that the header states.
  EXPECT_THROW(DeserializeSaveData(std::span(good).first(good.size() - 1)), SaveFormatError);
}

}  // namespace

namespace {

// Renames one stored name (same length) and mends the checksum, as a file from
// another version of the game would hold it.
std::vector<uint8_t> RenameStoredName(std::vector<uint8_t> bytes, const std::string& from, const std::string& to) {
  // Finds the first match in the body, which starts with the name table, so a name is met there
  // before any text value that holds the same letters. The name must be present, and both names
  // need equal length because the stored length is not rewritten.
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
  // A value from another part still reads correctly, so the unknown name was skipped with its
  // whole value.
  EXPECT_EQ(back.SPlayerData->Crystals, 55);
  // A player part under another name reads absent, for the repair step to fill.
  auto renamed = RenameStoredName(SerializeSaveData(d), "PetSkinsData", "PetSkinsDatX");
  SaveData player = DeserializeSaveData(renamed);
  EXPECT_FALSE(player.SPlayerData->PetSkinsData.has_value());
  EXPECT_EQ(player.SPlayerData->Crystals, 55);
}

TEST(SaveRecord, EnumerationOfAnotherTypeIsRejected) {
  save_test::ScopedClock clock;
  SaveData d;
  // Puts a skin value in the record, so the reader meets an enumeration stored under the type name
  // that is changed below.
  d.SPlayerData->PlayerPetData->SelectedSkin = PetSkinType::Adept;
  // "PetSkinType" and "ShapeTypeXY" differ; rename the stored enum type name.
  auto bytes = RenameStoredName(SerializeSaveData(d), "PetSkinType", "ShapeTypeXY");
  EXPECT_THROW(DeserializeSaveData(bytes), SaveFormatError);
}

}  // namespace

namespace {

// A stored table that holds one key twice is damage, not a table to guess at.
TEST(SaveRecord, TableHoldingAKeyTwiceIsRefused) {
  save_test::ScopedClock clock;
  SaveData d;
  d.SGameStats->LevelsAttempts->try_emplace(1000001, 7);
  d.SGameStats->LevelsAttempts->try_emplace(1000002, 9);
  auto bytes = SerializeSaveData(d);
  // Shows that the bytes are readable before the edit, so the failure below is due to the repeated
  // key.
  ASSERT_NO_THROW(DeserializeSaveData(bytes));
  // Keys are Int64 values: kind 4, then the zig-zag varint (2 * key).
  auto key = [](uint64_t v) {
    // 1000001 doubles to 2000002 and gives 4, 0x82, 0x89, 0x7A; 1000002 gives 4, 0x84, 0x89, 0x7A.
    // Equal lengths let one key overwrite the other without moving any byte after it.
    std::vector<uint8_t> out{4};
    for (v *= 2; v >= 0x80; v >>= 7) out.push_back(static_cast<uint8_t>(v | 0x80));
    out.push_back(static_cast<uint8_t>(v));
    return out;
  };
  const auto first = key(1000001);
  const auto second = key(1000002);
  auto it = std::search(bytes.begin() + save_format::kPayloadHeaderSize, bytes.end(), second.begin(), second.end());
  ASSERT_NE(it, bytes.end());
  std::copy(first.begin(), first.end(), it);
  auto body = std::span<const uint8_t>(bytes).subspan(save_format::kPayloadHeaderSize);
  uint32_t crc = save_format::Crc32(body);
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<uint8_t>(crc >> (8 * i));
  try {
    DeserializeSaveData(bytes);
    FAIL() << "a table with a repeated key was read";
  } catch (const save_format::SaveFormatError& e) {
    // The message is checked because other damage raises the same exception type, and a wrong
    // checksum would otherwise pass for a repeated key.
    EXPECT_NE(std::string(e.what()).find("key twice"), std::string::npos) << e.what();
  }
}

TEST(SaveRecord, ChecksumIsTheStandardCrc32) {
  const std::string text = "123456789";
  // 0xCBF43926 is the published check value of CRC-32 for these nine digits; the string's
  // terminator is not included.
  EXPECT_EQ(save_format::Crc32(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), 0xCBF43926u);
}

// The folded checksum of long inputs equals zlib's at every length and
// alignment, across the 64-byte and 16-byte steps and the tail.
TEST(SaveRecord, ChecksumOfLongInputsIsZlibs) {
  // Has to hold the largest offset plus the largest size, 3 + 65537 = 65540 bytes.
  std::vector<uint8_t> bytes(70000);
  uint32_t x = 12345;
  // The fixed seed makes a failure repeatable. The byte is taken from bits 23 to 30, since the low
  // bits of such a generator repeat after short periods.
  for (auto& b : bytes) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 23);
  for (std::size_t offset = 0; offset < 4; ++offset) {
    // The sizes sit on and beside the step borders: 79 is 64 + 15 and leaves the longest tail, 80
    // is 64 + 16 and leaves none, and 143 is 128 + 15. Sizes 0 and 1 never reach a wide step.
    for (std::size_t size : {0, 1, 15, 16, 63, 64, 65, 79, 80, 127, 128, 129, 143, 200, 4096, 65537}) {
      const auto part = std::span<const uint8_t>(bytes).subspan(offset, size);
      const auto expected = static_cast<uint32_t>(crc32_z(0, part.data(), part.size()));
      ASSERT_EQ(save_format::Crc32(part), expected) << "offset " << offset << " size " << size;
    }
  }
  // Runs of zeros would give 0 at any length if the checksum started from zero, so they test the
  // starting value and its handling in the folded path.
  std::vector<uint8_t> zeros(1000, 0), ones(1000, 0xff);
  EXPECT_EQ(save_format::Crc32(zeros), static_cast<uint32_t>(crc32_z(0, zeros.data(), zeros.size())));
  EXPECT_EQ(save_format::Crc32(ones), static_cast<uint32_t>(crc32_z(0, ones.data(), ones.size())));
}

}  // namespace
