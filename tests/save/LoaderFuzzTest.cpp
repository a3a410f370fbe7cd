#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "engine/Random.h"
#include "save/SaveSerializer.h"
#include "SaveTestSupport.h"

namespace {

// Random and mutated bytes reach the decoder, the cloud path and the file
// loader; every one ends in an error or a record, never a crash.
TEST(SaveLoaderFuzz, RandomAndMutatedBytes) {
  save_test::ScopedClock clock;
  save_test::LogCapture log;
  auto content = std::make_shared<save_test::FakeContent>();
  save_test::TempFolder folder;
  SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
  store.SetSaveData(save_test::FullRecord());
  const auto good = store.Encrypt();
  const auto payload = save_format::SerializeSaveData(save_test::FullRecord());

  engine::RandomStream random(12345);
  int decoded = 0;
  for (int round = 0; round < 1500; ++round) {
    std::vector<uint8_t> bytes;
    switch (round % 4) {
      case 0: {  // pure noise of random length
        bytes.resize(static_cast<std::size_t>(random.Range(0, 400)));
        for (auto& b : bytes) b = static_cast<uint8_t>(random.Range(0, 256));
        break;
      }
      case 1: {  // flipped bytes of a good file
        bytes = good;
        for (int k = random.Range(1, 6); k > 0; --k)
          bytes[static_cast<std::size_t>(random.Range(0, static_cast<int>(bytes.size())))] ^=
              static_cast<uint8_t>(random.Range(1, 256));
        break;
      }
      case 2: {  // truncated or extended
        bytes = good;
        // Two draws, two statements: in one argument list their order is the compiler's.
        const auto size = static_cast<std::size_t>(random.Range(0, static_cast<int>(bytes.size()) + 40));
        bytes.resize(size, static_cast<uint8_t>(random.Range(0, 256)));
        break;
      }
      case 3: {  // payload mutations behind a valid envelope: the decoder itself
        auto p = payload;
        for (int k = random.Range(1, 4); k > 0; --k)
          p[static_cast<std::size_t>(random.Range(static_cast<int>(save_format::kPayloadHeaderSize),
                                                  static_cast<int>(p.size())))] =
              static_cast<uint8_t>(random.Range(0, 256));
        auto body = std::span<const uint8_t>(p).subspan(save_format::kPayloadHeaderSize);
        uint32_t crc = save_format::Crc32(body);
        for (int i = 0; i < 4; ++i) p[10 + i] = static_cast<uint8_t>(crc >> (8 * i));
        try {
          (void)save_format::DeserializeSaveData(p);
          ++decoded;
        } catch (const save_format::SaveFormatError&) {
        }
        continue;
      }
    }
    auto result = store.TryDecrypt(bytes);
    if (result) ++decoded;
  }
  // Most mutations are caught; the store still holds its record.
  EXPECT_TRUE(*store.SaveData() == save_test::FullRecord());
  EXPECT_LT(decoded, 1500);
}

TEST(SaveLoaderFuzz, FileLoaderNeverLosesTheBackup) {
  save_test::ScopedClock clock;
  save_test::LogCapture log;
  auto content = std::make_shared<save_test::FakeContent>();
  save_test::TempFolder folder;
  {
    SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
    store.Load();
    store.PutPlayerCrystals(77);
    store.Save();
    store.Save();
  }
  const auto backup = *SaveFileStore::ReadFile(folder.Path() / "save.gd.bak");
  engine::RandomStream random(7);
  for (int round = 0; round < 40; ++round) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(random.Range(0, 300)));
    for (auto& b : bytes) b = static_cast<uint8_t>(random.Range(0, 256));
    {
      std::ofstream f(folder.Path() / "save.gd", std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
    store.Load();
    ASSERT_EQ(store.SaveData()->SPlayerData->Crystals, 77) << round;
    ASSERT_EQ(*SaveFileStore::ReadFile(folder.Path() / "save.gd.bak"), backup);
  }
}

// Crystals of the record in a file: -2 no file, -3 unreadable.
int StoredCrystals(SaveManager& reader, const std::filesystem::path& path) {
  auto bytes = SaveFileStore::ReadFile(path);
  if (!bytes) return -2;
  auto data = reader.TryDecrypt(*bytes);
  return data ? data->SPlayerData->Crystals : -3;
}

// Random runs of saves, restarts, reloads, failed writes, cloud bytes and
// outside damage to the save and its backup. After every step: a save writes
// its record and makes the previous file the backup only when that file read;
// a load takes the save, else the backup, else a new record; damaged files are
// kept aside, never deleted.
TEST(SaveLoaderFuzz, NoSequenceLosesAGoodSaveOrADamagedFile) {
  save_test::ScopedClock clock;
  save_test::LogCapture log;
  auto content = std::make_shared<save_test::FakeContent>();
  save_test::TempFolder folder;
  SaveManager reader(folder.Path() / "reader", content, SaveCipherSettings::Default());
  const auto mainPath = folder.Path() / "save.gd";
  const auto backupPath = folder.Path() / "save.gd.bak";
  auto newStore = [&] { return std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default()); };
  auto store = newStore();
  store->Load();

  engine::RandomStream random(2024);
  int counter = 100;
  std::vector<std::vector<uint8_t>> damaged;  // every one must stay somewhere in the folder
  auto forget = [&](const std::filesystem::path& path) {
    auto old = SaveFileStore::ReadFile(path);
    if (!old) return;
    auto it = std::find(damaged.begin(), damaged.end(), *old);
    if (it != damaged.end()) damaged.erase(it);
  };
  auto writeDamage = [&](const std::filesystem::path& path, std::vector<uint8_t> bytes) {
    forget(path);
    bytes.push_back(static_cast<uint8_t>(damaged.size()));  // each one distinct
    bytes.push_back(static_cast<uint8_t>(damaged.size() >> 8));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    damaged.push_back(std::move(bytes));
  };
  auto noise = [&] {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(random.Range(0, 120)));
    for (auto& b : bytes) b = static_cast<uint8_t>(random.Range(0, 256));
    return bytes;
  };
  auto expectSaved = [&](int main, int before, int backupBefore) {
    store->WaitForWrites();
    ASSERT_EQ(StoredCrystals(reader, mainPath), main);
    ASSERT_EQ(StoredCrystals(reader, backupPath), before >= -1 ? before : backupBefore);
  };

  for (int step = 0; step < 400; ++step) {
    // The folder is looked at, and damaged, between writes.
    store->WaitForWrites();
    std::vector<std::vector<uint8_t>> present;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
      if (e.is_regular_file()) present.push_back(*SaveFileStore::ReadFile(e.path()));
    for (const auto& d : damaged)
      ASSERT_NE(std::find(present.begin(), present.end(), d), present.end()) << "a damaged file was lost, step " << step;

    const int main = StoredCrystals(reader, mainPath);
    const int backup = StoredCrystals(reader, backupPath);
    const int expectedLoad = main >= -1 ? main : (backup >= -1 ? backup : -1);
    const int op = random.Range(0, 10);
    SCOPED_TRACE(::testing::Message() << "step " << step << " op " << op << " save " << main << " backup " << backup);
    // A damaged backup may give way to a good save.
    if (op <= 1 || op == 6 || op == 7) forget(backupPath);
    switch (op) {
      case 0:
      case 1:
        store->PutPlayerCrystals(++counter);
        store->Save();
        expectSaved(counter, main, backup);
        break;
      case 2:  // a restart
        store = newStore();
        [[fallthrough]];
      case 3:
        store->Load();
        ASSERT_EQ(store->SaveData()->SPlayerData->Crystals, expectedLoad);
        break;
      case 4:
        writeDamage(random.Range(0, 2) ? mainPath : backupPath, noise());
        break;
      case 5: {  // the save cut short
        auto bytes = SaveFileStore::ReadFile(mainPath);
        if (!bytes || bytes->size() < 2) break;
        bytes->resize(static_cast<std::size_t>(random.Range(0, static_cast<int>(bytes->size()) - 1)));
        writeDamage(mainPath, *bytes);
        break;
      }
      case 6: {  // a write that fails part way
        using Step = SaveFileStore::WriteStep;
        const Step at = std::array{Step::TempWritten, Step::TempSynced, Step::BackupMade}[random.Range(0, 3)];
        store->FileStore().SetStepHook([at](SaveFileStore::WriteStep s) {
          if (s == at) throw std::system_error(std::make_error_code(std::errc::io_error), "disk");
        });
        store->PutPlayerCrystals(++counter);
        store->Save();
        EXPECT_THROW(store->WaitForWrites(), std::system_error);
        store->FileStore().SetStepHook(nullptr);
        if (main >= -1) {
          ASSERT_EQ(StoredCrystals(reader, mainPath), main);
          const int b = StoredCrystals(reader, backupPath);
          ASSERT_TRUE(b == main || b == backup) << b;
        } else {
          ASSERT_EQ(StoredCrystals(reader, backupPath), backup);
        }
        break;
      }
      case 7: {  // good cloud bytes
        SaveData cloud;
        cloud.SPlayerData->Crystals = ++counter;
        ASSERT_TRUE(store->DecryptAndLoad(store->Encrypt(cloud)));
        expectSaved(counter, main, backup);
        break;
      }
      case 8: {  // unreadable cloud bytes
        const int before = store->SaveData()->SPlayerData->Crystals;
        ASSERT_FALSE(store->DecryptAndLoad(noise()));
        ASSERT_EQ(store->SaveData()->SPlayerData->Crystals, before);
        ASSERT_EQ(StoredCrystals(reader, mainPath), main);
        break;
      }
      case 9:
        forget(mainPath);
        std::filesystem::remove(mainPath);
        break;
    }
  }
}

}  // namespace
