// Files the store must leave exactly as they are: a save written by a newer
// version of the game, and a save it cannot read at the moment (I/O errors).

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "save/SaveSerializer.h"
#include "SaveTestSupport.h"

namespace {

class KeptFilesTest : public ::testing::Test {
 protected:
  // Without a pause between read attempts, the tests with lasting read errors do not wait.
  std::unique_ptr<SaveManager> NewStore() {
    auto store = std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
    store->FileStore().SetReadRetryPause(std::chrono::milliseconds(0));
    return store;
  }
  // Reads the disk without going through a store, so fault hooks set on one do not apply. The file
  // must exist, as the result is dereferenced unchecked.
  std::vector<uint8_t> Bytes(const char* name) { return *SaveFileStore::ReadFile(folder.Path() / name); }
  void Put(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream f(folder.Path() / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Enciphered bytes of a record whose payload claims format `version`.
  std::vector<uint8_t> SaveOfVersion(uint16_t version, int32_t crystals) {
    SaveData d;
    d.SPlayerData->Crystals = crystals;
    auto payload = save_format::SerializeSaveData(d);
    // The version sits in bytes 4 and 5, low byte first: 0x0102 is stored as 02 01. It is changed
    // before enciphering, so the bytes still decipher and only the version is wrong.
    payload[4] = static_cast<uint8_t>(version & 0xFF);
    payload[5] = static_cast<uint8_t>(version >> 8);
    SaveCryptographer crypto(SaveCipherSettings::Default());
    return crypto.Encrypt(payload);
  }
  // Two saves: "save.gd" holds 20 crystals, "save.gd.bak" 10.
  void SaveTwice() {
    auto store = NewStore();
    store->Load();
    store->PutPlayerCrystals(10);
    store->Save();
    store->WaitForWrites();
    store->PutPlayerCrystals(20);
    store->Save();
    store->WaitForWrites();
  }
  std::vector<std::string> Files() { return folder.Files(); }

  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  save_test::LogCapture log;
};

// Derived from the current version, so these tests stay right when the format is raised.
constexpr uint16_t kNextVersion = save_format::kFormatVersion + 1;

TEST(SaveFormatVersion, OneAboveTheCurrentIsTooNewAndZeroIsDamage) {
  save_test::ScopedClock clock;
  auto payload = save_format::SerializeSaveData(SaveData{});
  payload[4] = static_cast<uint8_t>(kNextVersion & 0xFF);
  payload[5] = static_cast<uint8_t>(kNextVersion >> 8);
  try {
    save_format::DeserializeSaveData(payload);
    FAIL() << "a newer format was read";
  } catch (const save_format::SaveVersionTooNewError& e) {
    EXPECT_EQ(e.Version(), kNextVersion);
    EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
  }
  payload[4] = 0;
  payload[5] = 0;
  // The handler for the newer version comes first and fails the test, so that error cannot pass
  // for damage.
  try {
    save_format::DeserializeSaveData(payload);
    FAIL() << "format 0 was read";
  } catch (const save_format::SaveVersionTooNewError&) {
    FAIL() << "format 0 is damage, not a newer save";
  } catch (const save_format::SaveFormatError&) {
  }
}

TEST_F(KeptFilesTest, NewerSaveIsKeptAndNeverWrittenOver) {
  SaveTwice();
  const auto newer = SaveOfVersion(kNextVersion, 99);
  Put("save.gd", newer);
  const auto backup = Bytes("save.gd.bak");

  auto store = NewStore();
  store->Load();
  ASSERT_TRUE(store->WritesBlockedReason().has_value());
  EXPECT_NE(store->WritesBlockedReason()->find("cannot read the save"), std::string::npos);
  EXPECT_TRUE(log.Contains("newer version of the game"));
  store->PutPlayerCrystals(5);
  store->Save();
  store->WaitForWrites();
  // One save could at most replace the main file and move it to the backup; a second would push it
  // out of there too. Both files are therefore compared after two.
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(Bytes("save.gd"), newer);
  EXPECT_EQ(Bytes("save.gd.bak"), backup);
  // The exact list also rules out a temporary file or a copy moved aside.
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.gd", "save.gd.bak"}));
  EXPECT_TRUE(log.Contains("the save is not written"));
}

TEST_F(KeptFilesTest, NewerBackupBehindADamagedSaveIsKeptToo) {
  SaveTwice();
  const auto newer = SaveOfVersion(kNextVersion, 99);
  Put("save.gd.bak", newer);
  // Forty equal bytes stand for damage, so the load has to turn to the backup and finds the newer
  // version there.
  Put("save.gd", std::vector<uint8_t>(40, 7));
  auto store = NewStore();
  store->Load();
  EXPECT_TRUE(store->WritesBlockedReason().has_value());
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(Bytes("save.gd.bak"), newer);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.gd"));  // the damaged one went aside
}

TEST_F(KeptFilesTest, NewerSaveWrittenWhileRunningStopsTheNextSave) {
  SaveTwice();
  auto store = NewStore();
  store->Load();
  const auto newer = SaveOfVersion(kNextVersion, 99);
  // The load saw an ordinary save, so the store can only notice the newer one by looking at the
  // disk again when it saves. That ends in a block and not in an exception from WaitForWrites.
  Put("save.gd", newer);
  store->PutPlayerCrystals(30);
  store->Save();
  store->WaitForWrites();
  EXPECT_EQ(Bytes("save.gd"), newer);
  EXPECT_TRUE(store->WritesBlockedReason().has_value());
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.gd", "save.gd.bak"}));
}

TEST_F(KeptFilesTest, NewerCloudBytesLeaveTheCurrentSave) {
  SaveTwice();
  auto store = NewStore();
  store->Load();
  // A refused record must not replace the one in memory, which keeps the 20 crystals from the
  // load.
  EXPECT_FALSE(store->DecryptAndLoad(SaveOfVersion(kNextVersion, 99)));
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 20);
  EXPECT_TRUE(log.Contains("newer version of the game"));
}

TEST_F(KeptFilesTest, PassingReadErrorIsRetried) {
  SaveTwice();
  auto store = NewStore();
  // One failure fewer than the attempts allowed: with 3 attempts, two would fail and the third
  // read. The hook returns an errno value, or 0 to let the read go on; once the counter is used up
  // it keeps returning 0.
  int failures = SaveFileStore::kReadAttempts - 1;
  store->FileStore().SetReadFaultHook([&](const std::filesystem::path&) { return failures-- > 0 ? EMFILE : 0; });
  store->Load();
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 20);
  EXPECT_FALSE(store->WritesBlockedReason().has_value());
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.gd", "save.gd.bak"}));
}

TEST_F(KeptFilesTest, LastingReadErrorOnLoadTouchesNothing) {
  SaveTwice();
  const auto main = Bytes("save.gd");
  const auto backup = Bytes("save.gd.bak");
  auto store = NewStore();
  // Fails every attempt on every file, so the retries run out and neither the save nor the backup
  // can be judged.
  store->FileStore().SetReadFaultHook([](const std::filesystem::path&) { return EMFILE; });
  store->Load();
  ASSERT_TRUE(store->WritesBlockedReason().has_value());
  // The wording differs from the "cannot read the save" of a newer version, so the two reasons can
  // be told apart.
  EXPECT_NE(store->WritesBlockedReason()->find("could not be read"), std::string::npos);
  store->PutPlayerCrystals(1);
  // The block set by the load makes this save do nothing, and the wait does not throw.
  store->Save();
  store->WaitForWrites();
  store->FileStore().SetReadFaultHook(nullptr);
  EXPECT_EQ(Bytes("save.gd"), main);
  EXPECT_EQ(Bytes("save.gd.bak"), backup);
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.gd", "save.gd.bak"}));
  // Once it reads again, the next load takes it.
  store->Load();
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 20);
  EXPECT_FALSE(store->WritesBlockedReason().has_value());
}

// Only a file that cannot be read now stops the game; damage, a newer
// game's save and no save at all each leave a record to play on.
TEST_F(KeptFilesTest, OnlyAReadErrorIsAReadFailure) {
  using Fault = std::function<int(const std::filesystem::path&)>;
  // A case lays out the folder, then sets the fault for the load; an empty fault lets all reads
  // through.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    Fault fault;
    bool failure;
  };
  auto damage = [&] { Put("save.gd", std::vector<uint8_t>(40, 7)); };
  const std::vector<Case> cases = {
      {"Missing", [] {}, nullptr, false},
      {"Readable", [&] { SaveTwice(); }, nullptr, false},
      {"Damaged", damage, nullptr, false},
      {"TooNew", [&] { Put("save.gd", SaveOfVersion(kNextVersion, 99)); }, nullptr, false},
      {"OutOfDescriptors", [&] { SaveTwice(); }, [](const auto&) { return EMFILE; }, true},
      {"AccessRefused", [&] { SaveTwice(); }, [](const auto&) { return EACCES; }, true},
      {"DamagedWithUnreadableBackup", [&] { SaveTwice(), damage(); },
       [](const std::filesystem::path& p) { return p.extension() == ".bak" ? EIO : 0; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, or files of the case before would decide its result.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    c.prepare();
    auto store = NewStore();
    // Set after the preparation, whose SaveTwice uses a store of its own and has to read and write
    // normally.
    store->FileStore().SetReadFaultHook(c.fault);
    store->Load();
    ASSERT_EQ(store->ReadFailure().has_value(), c.failure);
    if (c.failure) {
      EXPECT_NE(store->ReadFailure()->find("could not be read"), std::string::npos);
    }
    // A later load that reads clears it.
    store->FileStore().SetReadFaultHook(nullptr);
    store->Load();
    EXPECT_FALSE(store->ReadFailure().has_value());
  }
}

TEST_F(KeptFilesTest, LastingReadErrorOnSaveThrowsAndTouchesNothing) {
  SaveTwice();
  auto store = NewStore();
  store->Load();
  const auto main = Bytes("save.gd");
  const auto backup = Bytes("save.gd.bak");
  // The load went well and reads fail only from here, so it is the save that meets the error. It
  // has to give up before changing a file, since it cannot tell what it would replace.
  store->FileStore().SetReadFaultHook([](const std::filesystem::path&) { return EIO; });
  store->PutPlayerCrystals(30);
  store->Save();
  // Unlike the load, which records a reason and returns, a save reports the read error as an
  // exception at the wait.
  EXPECT_THROW(store->WaitForWrites(), std::system_error);
  store->FileStore().SetReadFaultHook(nullptr);
  EXPECT_EQ(Bytes("save.gd"), main);
  EXPECT_EQ(Bytes("save.gd.bak"), backup);
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.gd", "save.gd.bak"}));
}

TEST_F(KeptFilesTest, SavePathThatIsAFolderIsNotMovedAside) {
  // A folder under the save's name cannot be read as a file, but it is not a damaged save either,
  // so it keeps its name and writes are blocked.
  std::filesystem::create_directory(folder.Path() / "save.gd");
  auto store = NewStore();
  store->Load();
  EXPECT_TRUE(store->WritesBlockedReason().has_value());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "save.gd"));
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.gd"}));
}

// Every road to a record from cloud bytes repairs it once, the same way.
TEST_F(KeptFilesTest, DecryptRoadsGiveTheSameRepairedRecord) {
  auto store = NewStore();
  store->Load();
  SaveData withoutPet;
  // The missing pet data is what the repair has to act on; PreviousMetaProcessRequired shows in
  // each result that it ran.
  withoutPet.SPlayerData->PlayerPetData.reset();
  withoutPet.SPlayerData->Crystals = 44;
  const auto bytes = store->Encrypt(withoutPet);

  auto tried = store->TryDecrypt(bytes);
  ASSERT_TRUE(tried.has_value());
  EXPECT_TRUE(tried->PreviousMetaProcessRequired);
  const SaveData decrypted = store->Decrypt(bytes);
  EXPECT_TRUE(decrypted.PreviousMetaProcessRequired);
  // Compares the whole records, so a repair that differed in any compared field between the two
  // calls would show.
  EXPECT_TRUE(decrypted == *tried);
  // Comes last because it replaces the store's own record, while the two calls above only return
  // one.
  ASSERT_TRUE(store->DecryptAndLoad(bytes));
  EXPECT_TRUE(store->SaveData()->PreviousMetaProcessRequired);
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 44);
}

}  // namespace
