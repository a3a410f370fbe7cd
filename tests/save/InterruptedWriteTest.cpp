/*
 * Breaks the writing of a save at chosen and at random points, then loads the same folder again
 * and checks which record comes back. The parameterized test has a forked child kill itself after
 * one named step, through the store's step hook. The random test lets a child save without pause
 * and kills it from the parent. The last two tests stay in one process and put a torn file or a
 * folder where the temporary file goes. In each test a fresh store over the same folder reads the
 * outcome, so nothing the writer held in memory can hide a bad file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/Random.h"

#include "SaveTestSupport.h"

// The names end up as test name suffixes, so they must differ from each other and hold only
// letters, digits and underscores. The switch has no default, which lets the compiler warn when a
// new step is not named here.
static const char* StepName(SaveFileStore::WriteStep step) {
  switch (step) {
    case SaveFileStore::WriteStep::TempWritten: return "TempWritten";
    case SaveFileStore::WriteStep::TempSynced: return "TempSynced";
    case SaveFileStore::WriteStep::BackupLinked: return "BackupLinked";
    case SaveFileStore::WriteStep::BackupMade: return "BackupMade";
    case SaveFileStore::WriteStep::Renamed: return "Renamed";
    case SaveFileStore::WriteStep::FolderSynced: return "FolderSynced";
  }
  return "Unknown";
}
// Test names and their printed parameter read the same.
static void PrintTo(SaveFileStore::WriteStep step, std::ostream* os) { *os << StepName(step); }

namespace {

// The stores are locals of the test and share this folder and content, so a new store sees only
// what the earlier ones left on disk.
class InterruptedWriteTest : public ::testing::TestWithParam<SaveFileStore::WriteStep> {
 protected:
  std::unique_ptr<SaveManager> NewStore() {
    return std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
  }

  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  save_test::LogCapture log;
};

// A child process is killed right after one step of the write; whatever the
// step, the next start loads the old save or the new one, never a new record.
TEST_P(InterruptedWriteTest, KilledBetweenStepsLeavesALoadableSave) {
  {
    auto store = NewStore();
    store->Load();
    store->PutPlayerCrystals(1);
    store->Save();
    store->WaitForWrites();
    // The second save leaves a backup as well, so the child's write starts with both files in
    // place, each holding 1 crystal.
    store->Save();
    store->WaitForWrites();
  }
  const auto step = GetParam();
  // The setup store is gone by now: fork copies only the calling thread, so a store made before it
  // would have no worker in the child. The child makes its own.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = NewStore();
    store->Load();
    store->PutPlayerCrystals(2);
    store->FileStore().SetStepHook([step](SaveFileStore::WriteStep s) {
      // SIGKILL ends the whole process although the worker sends it. No destructor or cleanup
      // runs, so the folder stays just as this step left it.
      if (s == step) ::kill(::getpid(), SIGKILL);
    });
    store->Save();
    store->WaitForWrites();  // the hook fires on the worker
    ::_exit(3);  // the hook did not fire
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Exit code 3 in the message means that the write finished without reaching the step; then the
  // checks below would prove nothing about a killed write.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);

  // The first load ran on an empty folder, so the search for the message below skips what was
  // logged up to here.
  const std::size_t logBefore = log.Text().size();
  auto store = NewStore();
  store->Load();
  const int32_t crystals = store->SaveData()->SPlayerData->Crystals;
  EXPECT_TRUE(crystals == 1 || crystals == 2) << crystals;
  // The comparison needs the steps declared in the order in which the write takes them. From the
  // rename on, the new record stands under the save's name, so 1 would mean a lost save; before
  // it, either value passes.
  if (step >= SaveFileStore::WriteStep::Renamed) {
    EXPECT_EQ(crystals, 2);
  }
  EXPECT_EQ(log.Text().find("a new save record is started", logBefore), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.gd.tmp")) << "left by the killed write";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.gd.bak.tmp"));

  // The store goes on working over the leftovers.
  store->PutPlayerCrystals(3);
  store->Save();
  store->WaitForWrites();
  auto again = NewStore();
  again->Load();
  EXPECT_EQ(again->SaveData()->SPlayerData->Crystals, 3);
}

// The list does not follow the enumeration: a new step is tested only once it is added here too.
INSTANTIATE_TEST_SUITE_P(Steps, InterruptedWriteTest,
                         ::testing::Values(SaveFileStore::WriteStep::TempWritten, SaveFileStore::WriteStep::TempSynced,
                                           SaveFileStore::WriteStep::BackupLinked,
                                           SaveFileStore::WriteStep::BackupMade, SaveFileStore::WriteStep::Renamed,
                                           SaveFileStore::WriteStep::FolderSynced),
                         [](const auto& info) { return std::string(StepName(info.param)); });

// A child saves over and over and is killed at a random moment, anywhere in a
// write: every time, the save and the backup both still read.
TEST(SaveFileStoreTest, KilledAtRandomMomentsKeepsSaveAndBackup) {
  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  save_test::LogCapture log;
  auto content = std::make_shared<save_test::FakeContent>();
  auto newStore = [&] { return std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default()); };
  {
    auto store = newStore();
    store->Load();
    store->PutPlayerCrystals(1);
    store->Save();
    store->WaitForWrites();
    // Every round below asserts that the backup exists, so it has to be there before the first
    // kill.
    store->Save();
    store->WaitForWrites();
  }
  // How long one save takes here, so that the kills spread over whole writes.
  auto started = std::chrono::steady_clock::now();
  {
    auto store = newStore();
    store->Load();
    for (int i = 0; i < 5; ++i) store->Save();
  }
  log.Clear();
  // Average microseconds per save, at least 50. If the five saves take 10000, this gives 2000 and
  // the kill comes within about 6000, some three saves long. The cap of 200000 on that delay keeps
  // 40 rounds to about 8 seconds of sleep on a slow disk.
  const auto perSave = std::max<int64_t>(
      50, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 5);

  // The fixed seed repeats the same draws, though the point a write has reached at the kill still
  // depends on the machine.
  engine::RandomStream random(77);
  SaveCryptographer crypto(SaveCipherSettings::Default());
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      auto store = newStore();
      store->Load();
      char go = 1;
      // Sent after the load, so that the parent's delay is spent on writes and not on the child's
      // start.
      if (::write(ready[1], &go, 1) != 1) ::_exit(4);
      for (int32_t c = 2;; ++c) {
        store->PutPlayerCrystals(c);
        store->Save();  // the writes queue up behind the disk
      }
    }
    ::close(ready[1]);
    char go = 0;
    // The parent has closed its own write end, so a child that dies early makes this read return 0
    // instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(random.Range(0, static_cast<int>(std::min<int64_t>(perSave * 3, 200000)))));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    // The files are read straight from disk before a new store loads, because a load clears
    // leftovers and could hide the state the kill left.
    for (const char* name : {"save.gd", "save.gd.bak"}) {
      auto bytes = SaveFileStore::ReadFile(folder.Path() / name);
      ASSERT_TRUE(bytes.has_value()) << name << " is missing";
      auto payload = crypto.Decrypt(*bytes);
      ASSERT_TRUE(payload.has_value()) << name;
      EXPECT_GE(SaveManager::Load(*payload).SPlayerData->Crystals, 1) << name;
    }
    auto store = newStore();
    store->Load();
    EXPECT_GE(store->SaveData()->SPlayerData->Crystals, 1);
    for (const auto& name : folder.Files()) {
      EXPECT_EQ(name.find(".unreadable-"), std::string::npos) << name;
      EXPECT_FALSE(name.ends_with(".tmp")) << name << " outlived the next load";
    }
  }
  EXPECT_FALSE(log.Contains("a new save record is started"));
}

TEST(SaveFileStoreTest, TornTemporaryFileIsIgnoredAndReplaced) {
  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  auto content = std::make_shared<save_test::FakeContent>();
  {
    SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
    store.Load();
    store.PutPlayerCrystals(8);
    store.Save();
    store.WaitForWrites();
  }
  {
    // Four bytes that are no save, next to a good one. The load must still give 8, and the next
    // save must get past them.
    std::ofstream torn(folder.Path() / "save.gd.tmp", std::ios::binary);
    torn << "half";
  }
  SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
  store.Load();
  EXPECT_EQ(store.SaveData()->SPlayerData->Crystals, 8);
  store.Save();
  store.WaitForWrites();
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.gd.tmp"));
}

TEST(SaveFileStoreTest, FailedWriteKeepsTheOldSaveAndReportsIt) {
  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  auto content = std::make_shared<save_test::FakeContent>();
  SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
  store.Load();
  store.PutPlayerCrystals(8);
  store.Save();
  store.WaitForWrites();
  // A folder where the temporary file should go makes the write fail.
  std::filesystem::create_directory(folder.Path() / "save.gd.tmp");
  store.PutPlayerCrystals(9);
  store.Save();
  // Save itself does not report the failure; the worker's error comes out here. The 9 never
  // reaches the disk, so the reread below finds 8.
  EXPECT_THROW(store.WaitForWrites(), std::system_error);
  std::filesystem::remove(folder.Path() / "save.gd.tmp");
  SaveManager reread(folder.Path(), content, SaveCipherSettings::Default());
  reread.Load();
  EXPECT_EQ(reread.SaveData()->SPlayerData->Crystals, 8);
}

}  // namespace
