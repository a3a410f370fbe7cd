#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "save/SaveTestSupport.h"

namespace {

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
    store->Save();
  }
  const auto step = GetParam();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = NewStore();
    store->Load();
    store->PutPlayerCrystals(2);
    store->FileStore().SetStepHook([step](SaveFileStore::WriteStep s) {
      if (s == step) ::kill(::getpid(), SIGKILL);
    });
    store->Save();
    ::_exit(3);  // the hook did not fire
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);

  const std::size_t logBefore = log.Text().size();
  auto store = NewStore();
  store->Load();
  const int32_t crystals = store->SaveData()->SPlayerData->Crystals;
  EXPECT_TRUE(crystals == 1 || crystals == 2) << crystals;
  if (step >= SaveFileStore::WriteStep::Renamed) {
    EXPECT_EQ(crystals, 2);
  }
  EXPECT_EQ(log.Text().find("a new save record is started", logBefore), std::string::npos);

  // The store goes on working over the leftovers.
  store->PutPlayerCrystals(3);
  store->Save();
  auto again = NewStore();
  again->Load();
  EXPECT_EQ(again->SaveData()->SPlayerData->Crystals, 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedWriteTest,
                         ::testing::Values(SaveFileStore::WriteStep::TempWritten, SaveFileStore::WriteStep::TempSynced,
                                           SaveFileStore::WriteStep::BackupMade, SaveFileStore::WriteStep::Renamed,
                                           SaveFileStore::WriteStep::FolderSynced));

TEST(SaveFileStoreTest, TornTemporaryFileIsIgnoredAndReplaced) {
  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  auto content = std::make_shared<save_test::FakeContent>();
  {
    SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
    store.Load();
    store.PutPlayerCrystals(8);
    store.Save();
  }
  {
    std::ofstream torn(folder.Path() / "save.gd.tmp", std::ios::binary);
    torn << "half";
  }
  SaveManager store(folder.Path(), content, SaveCipherSettings::Default());
  store.Load();
  EXPECT_EQ(store.SaveData()->SPlayerData->Crystals, 8);
  store.Save();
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
  // A folder where the temporary file should go makes the write fail.
  std::filesystem::create_directory(folder.Path() / "save.gd.tmp");
  store.PutPlayerCrystals(9);
  EXPECT_THROW(store.Save(), std::system_error);
  std::filesystem::remove(folder.Path() / "save.gd.tmp");
  SaveManager reread(folder.Path(), content, SaveCipherSettings::Default());
  reread.Load();
  EXPECT_EQ(reread.SaveData()->SPlayerData->Crystals, 8);
}

}  // namespace
