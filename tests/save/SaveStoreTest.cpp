#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Random.h"

#include "SaveTestSupport.h"

namespace {

using save_test::kNow;

class SaveStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SaveManager> NewStore() {
    return std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
  }
  std::vector<uint8_t> ReadFile(const std::filesystem::path& p) { return *SaveFileStore::ReadFile(p); }
  void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The crystals of the save stored in `name` ("save.gd", "save.gd.bak").
  int32_t CrystalsIn(const char* name) {
    SaveCryptographer crypto(SaveCipherSettings::Default());
    return SaveManager::Load(*crypto.Decrypt(ReadFile(folder.Path() / name))).SPlayerData->Crystals;
  }
  std::vector<std::string> UnreadableFiles() {
    std::vector<std::string> out;
    for (const auto& name : folder.Files())
      if (name.find(".unreadable-") != std::string::npos) out.push_back(name);
    return out;
  }

  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  save_test::LogCapture log;
};

TEST_F(SaveStoreTest, FirstRunLogsAndStartsANewRecordWithoutWriting) {
  test_support::LogCapture levels("[%l] %v");
  auto store = NewStore();
  store->Load();
  // A first start is information on one line of the log, not an error.
  EXPECT_FALSE(log.Contains("Error loading save data"));
  EXPECT_TRUE(levels.Contains("[info] SaveManager: no save file "));
  EXPECT_TRUE(log.Contains("a new save record is started"));
  std::istringstream lines(levels.Text());
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("[info] ", 0), 0u) << line;
  const auto* d = store->SaveData();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LastLevelId, -1);
  EXPECT_EQ(d->SPlayerData->Crystals, -1);
  EXPECT_EQ(d->SPlayerData->Lives, -1);
  EXPECT_EQ(d->SPlayerData->PlayerLoginData->LastLogin, kNow - 86400);
  EXPECT_FALSE(d->SPlayerData->SStarterPackData->StartingPackRecieved);
  EXPECT_FALSE(d->SPlayerData->SPlayerCreatedFlag->IsCreated);
  EXPECT_FALSE(d->PreviousMetaProcessRequired);
  EXPECT_TRUE(folder.Files().empty());
}

TEST_F(SaveStoreTest, SaveThenLoadGivesTheSameRecord) {
  auto store = NewStore();
  auto record = save_test::FullRecord();
  record.PreviousMetaProcessRequired = false;  // recomputed by every load
  store->SetSaveData(record);
  store->Save();
  store->WaitForWrites();
  std::optional<SaveData> expected = *store->SaveData();
  SaveManager::EnsureSaveDataEntirety(expected);  // the load repairs too
  auto again = NewStore();
  again->Load();
  EXPECT_TRUE(*again->SaveData() == *expected);
  EXPECT_EQ(again->SaveData()->SPlayerData->LastSaveTime, kNow);
}

TEST_F(SaveStoreTest, LastSaveTimeIsToldAndNeverMovesBack) {
  std::vector<int32_t> told;
  auto store = NewStore();
  store->SetLastSaveTimeListener([&](int32_t t) { told.push_back(t); });
  store->Load();
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(store->SaveData()->SPlayerData->LastSaveTime, kNow);
  clock->SetUnixSeconds(kNow - 3600);
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(store->SaveData()->SPlayerData->LastSaveTime, kNow);
  EXPECT_EQ(told, (std::vector<int32_t>{0, static_cast<int32_t>(kNow)}));
}

TEST_F(SaveStoreTest, PreviousGoodSaveIsKeptAsBackup) {
  auto store = NewStore();
  store->Load();
  store->PutPlayerCrystals(10);
  store->Save();
  store->WaitForWrites();
  store->PutPlayerCrystals(20);
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(CrystalsIn("save.gd.bak"), 10);
  EXPECT_EQ(CrystalsIn("save.gd"), 20);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.gd.tmp"));
}

// The file this store wrote is damaged before its next save: the damaged file
// is kept aside and the good backup stays, instead of the damage becoming it.
TEST_F(SaveStoreTest, SaveFileDamagedAfterItsWriteNeverReplacesTheBackup) {
  auto store = NewStore();
  store->Load();
  store->PutPlayerCrystals(10);
  store->Save();
  store->WaitForWrites();
  store->PutPlayerCrystals(20);
  store->Save();
  store->WaitForWrites();
  const std::vector<uint8_t> damage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  WriteFile(folder.Path() / "save.gd", damage);
  store->PutPlayerCrystals(30);
  store->Save();
  store->WaitForWrites();

  EXPECT_EQ(CrystalsIn("save.gd.bak"), 10);
  EXPECT_EQ(CrystalsIn("save.gd"), 30);
  const auto aside = UnreadableFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(folder.Path() / aside[0]), damage);

  // From here on the backup follows each good save again.
  store->PutPlayerCrystals(40);
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(CrystalsIn("save.gd.bak"), 30);
}

enum class Damage { Truncate, Flip, Empty, WrongChecksum, Garbage };
struct DamageCase {
  const char* name;
  Damage kind;
  double where;  // fraction of the file
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public SaveStoreTest, public ::testing::WithParamInterface<DamageCase> {
 protected:
  std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes) {
    const auto& c = GetParam();
    std::size_t at = static_cast<std::size_t>(c.where * static_cast<double>(bytes.size()));
    at = std::min(at, bytes.size() - 1);
    switch (c.kind) {
      case Damage::Truncate: bytes.resize(at); break;
      case Damage::Flip: bytes[at] ^= 0x5a; break;
      case Damage::Empty: bytes.clear(); break;
      case Damage::WrongChecksum: {
        // The checksum sits in payload bytes 10..13, after the 17-byte header.
        bytes[17 + 11] ^= 0x01;
        break;
      }
      case Damage::Garbage: {
        engine::RandomStream r(99);
        for (auto& b : bytes) b = static_cast<uint8_t>(r.Range(0, 256));
        break;
      }
    }
    return bytes;
  }
};

TEST_P(DamagedFileTest, DamagedSaveFallsBackToTheBackupAndIsKeptAside) {
  {
    auto store = NewStore();
    store->Load();
    store->PutPlayerCrystals(111);
    store->Save();
    store->WaitForWrites();
    store->PutPlayerCrystals(222);
    store->Save();
    store->WaitForWrites();
  }
  const auto damaged = Damaged(ReadFile(folder.Path() / "save.gd"));
  WriteFile(folder.Path() / "save.gd", damaged);

  auto store = NewStore();
  store->Load();
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 111);
  EXPECT_TRUE(log.Contains("SaveManager Error loading save data!\n"));
  EXPECT_TRUE(log.Contains("the backup save save.gd.bak was loaded"));
  auto aside = UnreadableFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(folder.Path() / aside[0]), damaged);

  // The next save writes a good file and keeps the backup.
  store->PutPlayerCrystals(333);
  store->Save();
  store->WaitForWrites();
  auto reread = NewStore();
  reread->Load();
  EXPECT_EQ(reread->SaveData()->SPlayerData->Crystals, 333);
}

TEST_P(DamagedFileTest, DamagedSaveWithoutBackupStartsALoggedNewRecord) {
  {
    auto store = NewStore();
    store->Load();
    store->PutPlayerCrystals(111);
    store->Save();
    store->WaitForWrites();
  }
  std::filesystem::remove(folder.Path() / "save.gd.bak");
  const auto damaged = Damaged(ReadFile(folder.Path() / "save.gd"));
  WriteFile(folder.Path() / "save.gd", damaged);
  auto store = NewStore();
  store->Load();
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, -1);
  EXPECT_TRUE(log.Contains("a new save record is started"));
  ASSERT_EQ(UnreadableFiles().size(), 1u);
  store->Save();  // never over the damaged bytes
  store->WaitForWrites();
  EXPECT_EQ(ReadFile(folder.Path() / UnreadableFiles()[0]), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(DamageCase{"TruncatedInHeader", Damage::Truncate, 0.05},
                      DamageCase{"TruncatedAtPayloadHeader", Damage::Truncate, 0.0},
                      DamageCase{"TruncatedHalf", Damage::Truncate, 0.5},
                      DamageCase{"TruncatedLastByte", Damage::Truncate, 0.9999},
                      DamageCase{"FlippedHeaderByte", Damage::Flip, 0.03},
                      DamageCase{"FlippedMiddle", Damage::Flip, 0.5},
                      DamageCase{"FlippedLast", Damage::Flip, 0.9999},
                      DamageCase{"ZeroLength", Damage::Empty, 0.0},
                      DamageCase{"WrongChecksum", Damage::WrongChecksum, 0.0},
                      DamageCase{"Garbage", Damage::Garbage, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, SaveAndBackupBothUnreadableGiveANewRecordAndKeepBoth) {
  WriteFile(folder.Path() / "save.gd", {1, 2, 3});
  WriteFile(folder.Path() / "save.gd.bak", std::vector<uint8_t>(40, 77));
  auto store = NewStore();
  store->Load();
  EXPECT_EQ(store->SaveData()->LastLevelId, -1);
  EXPECT_EQ(UnreadableFiles().size(), 2u);
}

TEST_F(SaveStoreTest, MissingSaveWithGoodBackupLoadsTheBackup) {
  auto store = NewStore();
  store->Load();
  store->PutPlayerCrystals(5);
  store->Save();
  store->WaitForWrites();
  store->Save();
  store->WaitForWrites();
  std::filesystem::remove(folder.Path() / "save.gd");
  auto again = NewStore();
  log.Clear();
  again->Load();
  EXPECT_EQ(again->SaveData()->SPlayerData->Crystals, 5);
  EXPECT_TRUE(log.Contains("SaveManager: no save file "));
  EXPECT_TRUE(log.Contains("the backup save save.gd.bak was loaded"));
}

TEST_F(SaveStoreTest, UnreadableCloudBytesLeaveRecordAndFileUntouched) {
  auto store = NewStore();
  store->Load();
  store->PutPlayerCrystals(42);
  store->Save();
  store->WaitForWrites();
  const auto fileBefore = ReadFile(folder.Path() / "save.gd");
  const auto recordBefore = *store->SaveData();
  auto cloud = store->Encrypt();
  cloud.resize(cloud.size() / 2);
  for (const auto& bad : {cloud, std::vector<uint8_t>{}, std::vector<uint8_t>(17, 30)}) {
    EXPECT_FALSE(store->DecryptAndLoad(bad));
    EXPECT_TRUE(*store->SaveData() == recordBefore);
    EXPECT_EQ(ReadFile(folder.Path() / "save.gd"), fileBefore);
  }
  EXPECT_FALSE(store->TryDecrypt(cloud).has_value());
  // Decrypt keeps its contract: a new (repaired) record.
  EXPECT_EQ(store->Decrypt(cloud).SPlayerData->Crystals, -1);
}

TEST_F(SaveStoreTest, GoodCloudBytesBecomeCurrentAndAreSaved) {
  auto store = NewStore();
  store->Load();
  auto other = save_test::FullRecord();
  auto bytes = store->Encrypt(other);
  ASSERT_TRUE(store->DecryptAndLoad(bytes));
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 55);
  auto again = NewStore();
  again->Load();
  EXPECT_EQ(again->SaveData()->SPlayerData->Crystals, 55);
}

TEST_F(SaveStoreTest, LevelResultMarksLevelAndZoneDone) {
  auto store = NewStore();
  store->Load();
  SaveTable<ShapeType, int32_t> loot;
  loot.try_emplace(ShapeType::Sand, 4);
  store->UpdateAfterFinishLevel({0, 7}, {{1, loot}}, 900, 2, true);
  store->UpdateAfterFinishLevel({0, 7}, {{1, loot}}, 500, 3, true);
  const auto* level = store->GetSaveLevelData(int64_t{0}, 7, false);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->MaxScore, 900);
  EXPECT_EQ(level->Stages, 3);
  EXPECT_TRUE(store->GetSaveZoneData(0, false)->IsDone);
  EXPECT_EQ(store->SaveData()->LastLevelId, 7);
  EXPECT_THROW(store->PutCurrentParts(0, 7, {{1, loot}, {1, loot}}), std::invalid_argument);
  EXPECT_TRUE(store->IsLevelDone(7));
  EXPECT_FALSE(store->IsLevelDone(10007));
}

TEST_F(SaveStoreTest, RenewedZoneFollowsItsLastNonKingLevel) {
  auto store = NewStore();
  store->Load();
  store->GetSaveZoneData(1, true)->IsDone = true;
  EXPECT_FALSE(store->IsZoneDone(1));  // level 10010 has no record
  store->GetSaveLevelData(1, 10010, true)->IsDone = true;
  EXPECT_TRUE(store->IsZoneDone(1));
}

TEST_F(SaveStoreTest, LastExploredNonKingLevelTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<int64_t, std::vector<int64_t>>> zones;  // zone id -> done level ids
    int32_t offset;
    int64_t expected;
  };
  const Case cases[] = {
      {"no zone records", {}, 0, 0},
      {"0..4 done", {{0, {0, 1, 2, 3, 4}}}, 0, 5},
      {"0..7 done, 8 not", {{0, {0, 1, 2, 3, 4, 5, 6, 7}}}, 0, 8},
      {"0..8 done, no zone 1", {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}, 0, 10000},
      {"0..8 done, offset 2", {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}, 2, 10002},
      {"nothing done", {{0, {}}}, 0, 0},
  };
  for (const auto& c : cases) {
    SaveData d;
    for (const auto& [zoneId, done] : c.zones) {
      auto zone = SaveData::SaveZoneData::New();
      for (int64_t id : done) {
        auto level = SaveData::SaveLevelData::New(id);
        level.IsDone = true;
        zone.LevelIdToSLevelData->try_emplace(id, level);
      }
      d.ZoneIdToSZoneData->try_emplace(zoneId, zone);
    }
    EXPECT_EQ(SaveManager::DefineLastExploredNonKingLevelId(d, c.offset, *content), c.expected) << c.name;
  }
}

TEST_F(SaveStoreTest, CompareTable) {
  auto store = NewStore();
  store->Load();
  auto make = [](std::optional<std::string> device, uint32_t lastId, std::size_t events,
                 std::vector<int64_t> done, int32_t crystals) {
    SaveData d;
    d.DeviceId = std::move(device);
    d.SPlayerInventoryEventData->LastEventId = lastId;
    d.SPlayerInventoryEventData->Events->resize(events);
    if (!done.empty()) {
      auto zone = SaveData::SaveZoneData::New();
      for (int64_t id : done) {
        auto level = SaveData::SaveLevelData::New(id);
        level.IsDone = true;
        zone.LevelIdToSLevelData->try_emplace(id, level);
      }
      d.ZoneIdToSZoneData->try_emplace(0, zone);
    }
    d.SPlayerData->Crystals = crystals;
    return d;
  };
  struct Case {
    const char* name;
    SaveData ours;
    std::optional<SaveData> other;
    int expected;
  };
  const std::vector<Case> cases = {
      {"no other", make("d", 0, 0, {}, 0), std::nullopt, 1},
      {"same device, other's id lower", make("d", 7, 0, {}, 0), make("d", 5, 0, {}, 0), 1},
      {"same device, other's id higher", make("d", 5, 0, {}, 0), make("d", 7, 0, {}, 0), -1},
      {"same device, other's journal longer", make("d", 5, 1, {}, 0), make("d", 5, 3, {}, 0), 1},
      {"same device, other's journal shorter", make("d", 5, 3, {}, 0), make("d", 5, 1, {}, 0), -1},
      // At the same journal position this device's live save wins.
      {"same device, other further", make("d", 5, 1, {0}, 0), make("d", 5, 1, {0, 1, 2}, 0), 1},
      {"same device, other with more crystals", make("d", 5, 1, {0}, 22), make("d", 5, 1, {0}, 122), 1},
      {"same device, ours further", make("d", 5, 1, {0, 1, 2}, 0), make("d", 5, 1, {0}, 0), 1},
      {"other device, other further", make("a", 5, 1, {0}, 0), make("b", 9, 0, {0, 1, 2}, 0), -1},
      {"other device, more crystals", make("a", 5, 1, {0}, 3), make("b", 5, 1, {0}, 9), -1},
      {"all equal", make("d", 5, 1, {0}, 3), make("d", 5, 1, {0}, 3), 0},
      {"both without device id", make(std::nullopt, 3, 0, {}, 0), make(std::nullopt, 2, 0, {}, 0), 1},
  };
  for (const auto& c : cases) {
    store->SetSaveData(c.ours);
    EXPECT_EQ(store->CompareSaveDataWith(c.other ? &*c.other : nullptr), c.expected) << c.name;
  }
}

TEST_F(SaveStoreTest, ZeroAndFreshSave) {
  auto store = NewStore();
  EXPECT_TRUE(store->IsZeroSave());
  EXPECT_TRUE(store->IsFreshSave());
  store->SetSaveData(SaveData{});
  EXPECT_FALSE(store->IsZeroSave());  // counts are -1 in a new record
  store->SaveData()->SPlayerData->Crystals = 0;
  store->SaveData()->SPlayerData->Lives = 4;
  EXPECT_TRUE(store->IsZeroSave());
  store->SaveData()->SPlayerData->BoostsData->try_emplace(BoostsManager::BoostType::AddMoves, 1);
  EXPECT_FALSE(store->IsZeroSave());
  store->SaveData()->SGameStats->LevelsPassHistory->History = std::vector<bool>{true, true, true};
  EXPECT_TRUE(store->IsFreshSave());
  store->SaveData()->SGameStats->LevelsPassHistory->History->push_back(false);
  EXPECT_FALSE(store->IsFreshSave());
}

TEST_F(SaveStoreTest, PassHistoryLogsOnlyLevelsNeverWon) {
  auto store = NewStore();
  store->Load();
  for (int i = 0; i < 3; ++i) {
    store->IncLevelAttempts(4);
    store->IncLevelTriesBeforeWin(4);
  }
  store->IncLevelAttempts(5);
  store->IncLevelAttempts(5);
  store->IncLevelAttempts(5);
  store->IncLevelTriesBeforeWin(5);
  store->LogLevelsPassHistory(4, true);
  store->LogLevelsPassHistory(5, true);
  const auto& history = *store->SaveData()->SGameStats->LevelsPassHistory->History;
  EXPECT_EQ(history, (std::vector<bool>{true}));
  for (int i = 0; i < 20; ++i) store->LogLevelsPassHistory(4, false);
  EXPECT_EQ(history.size(), 20u);
  EXPECT_FALSE(history.front());
  EXPECT_TRUE(store->IsFirstAttemptToDoneLevel(5) == false);
  EXPECT_THROW(store->IsFirstAttemptToDoneLevel(99), std::out_of_range);
}

TEST_F(SaveStoreTest, AdCooldownAndJournalCounter) {
  auto store = NewStore();
  store->Load();
  int64_t left = -5;
  EXPECT_TRUE(store->IsAdPlacementCooldownPassed(AdPlacement::LifeVideo, 100, left));
  EXPECT_EQ(left, 0);
  const int64_t now = engine::WallClock::LocalTicks() + 621355968000000000LL;
  store->UpdateLastShowAdPlacementTicks(AdPlacement::LifeVideo, now - 100);
  EXPECT_TRUE(store->IsAdPlacementCooldownPassed(AdPlacement::LifeVideo, 100, left));
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(store->IsAdPlacementCooldownPassed(AdPlacement::LifeVideo, 150, left));
  EXPECT_EQ(left, 50);

  store->SaveData()->SPlayerInventoryEventData->LastEventId = 2147483646u;
  EXPECT_EQ(store->IncUpdateInventoryEventLastId(), 2147483647u);
  EXPECT_EQ(store->IncUpdateInventoryEventLastId(), 0u);
}

TEST_F(SaveStoreTest, QuestsChestsAndRateDialog) {
  auto store = NewStore();
  store->Load();
  store->UpdateSaveQuestData(1, 3, true, false, false);
  EXPECT_FALSE(store->IsQuestIntroShowed(-1));
  EXPECT_TRUE(store->IsQuestIntroShowed(2));
  EXPECT_TRUE(store->IsQuestIntroShowed(3));
  EXPECT_FALSE(store->IsQuestDone(3));
  EXPECT_FALSE(store->IsQuestIntroShowed(4));

  content->chests[10] = 6;
  EXPECT_TRUE(store->IsChestCollected(11));
  EXPECT_FALSE(store->IsChestCollected(10));
  store->SaveData()->SPlayerData->EventsComplete->try_emplace(
      IngameEventType::Chest, SaveData::SaveEventsData{IngameEventType::Chest, std::vector<int32_t>{6}});
  EXPECT_TRUE(store->IsChestCollected(10));

  EXPECT_EQ(store->GetRateAppDialogABType(), RateDialogType::Default);
  store->SetRateAppDialogABType("Clouds");
  EXPECT_EQ(store->GetRateAppDialogABType(), RateDialogType::Clouds);
  store->SetRateAppDialogABType("clouds");
  EXPECT_EQ(store->GetRateAppDialogABType(), RateDialogType::Default);
}

TEST_F(SaveStoreTest, SnapshotListsItemsInOrder) {
  auto store = NewStore();
  store->SetSaveData(save_test::FullRecord());
  auto info = store->GetPlayerGameInfo();
  ASSERT_TRUE(info.Items.has_value());
  std::vector<std::string> names;
  for (const auto& item : *info.Items)
    names.push_back(framework::EnumToString(item.Type) + ":" + item.Subtype.value_or("") + ":" +
                    std::to_string(item.Count));
  EXPECT_EQ(names, (std::vector<std::string>{"Crystal::55", "SuperBundle:ScotchXFirework:0",
                                             "SuperBundle:PropellerXPropeller:0", "SuperBundle:RailsXPropeller:1",
                                             "Boost:GetResources:0", "Boost:AddMoves:0", "Boost:Dynamite:9",
                                             "Life::4", "LifeSlot::6"}));
  EXPECT_EQ(info.CollectedStars, 77);
  EXPECT_EQ(info.EventsInfo->CompletedEvents->size(), 1u);
}

}  // namespace
