#include <gtest/gtest.h>

#include <fstream>

#include "engine/Random.h"
#include "save/SaveSerializer.h"
#include "save/SaveTestSupport.h"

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
        bytes.resize(static_cast<std::size_t>(random.Range(0, static_cast<int>(bytes.size()) + 40)),
                     static_cast<uint8_t>(random.Range(0, 256)));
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

}  // namespace
