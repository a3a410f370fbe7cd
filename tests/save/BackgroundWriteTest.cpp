// Saves written by the worker thread: in the order asked, without the caller
// waiting for the disk, waited for at the exit, failures thrown at the wait.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <numeric>
#include <thread>

#include "engine/App.h"
#include "process/GameProcess.h"

#include "SaveTestSupport.h"

namespace {

using Step = SaveFileStore::WriteStep;
using namespace std::chrono_literals;

class BackgroundWriteTest : public ::testing::Test {
 protected:
  std::unique_ptr<SaveManager> NewStore() {
    auto store = std::make_unique<SaveManager>(folder.Path(), content, SaveCipherSettings::Default());
    store->Load();
    return store;
  }
  // The crystals of the record in `name` as the disk holds it; -1 when it is missing.
  int32_t OnDisk(const char* name = "save.gd") {
    auto bytes = SaveFileStore::ReadFile(folder.Path() / name);
    if (!bytes) return -1;
    auto payload = crypto.Decrypt(*bytes);
    return payload ? SaveManager::Load(*payload).SPlayerData->Crystals : -2;
  }

  save_test::TempFolder folder;
  save_test::ScopedClock clock;
  save_test::LogCapture log;
  std::shared_ptr<save_test::FakeContent> content = std::make_shared<save_test::FakeContent>();
  SaveCryptographer crypto{SaveCipherSettings::Default()};
};

// Each save is one write, landed in the order asked: the record renamed over
// the save after each is the one that save serialised.
TEST_F(BackgroundWriteTest, WritesLandInTheOrderAsked) {
  auto store = NewStore();
  std::vector<int32_t> landed;
  store->FileStore().SetStepHook([&](Step step) {
    if (step == Step::Renamed) landed.push_back(OnDisk());
  });
  for (int32_t c = 1; c <= 30; ++c) {
    store->PutPlayerCrystals(c);
    store->Save();
  }
  store->WaitForWrites();
  std::vector<int32_t> asked(30);
  std::iota(asked.begin(), asked.end(), 1);
  EXPECT_EQ(landed, asked);
  EXPECT_EQ(OnDisk(), 30);
  EXPECT_EQ(OnDisk("save.gd.bak"), 29);
}

// While the disk holds a write up, Save returns at once; the saves asked in
// the meantime follow it.
TEST_F(BackgroundWriteTest, SaveReturnsWhileTheDiskIsBusy) {
  auto store = NewStore();
  store->PutPlayerCrystals(1);
  store->Save();
  store->WaitForWrites();
  std::promise<void> entered, release;
  auto released = release.get_future().share();
  std::atomic<int> writes{0};
  store->FileStore().SetStepHook([&, released](Step step) {
    if (step != Step::TempWritten) return;
    if (writes++ == 0) {
      entered.set_value();
      released.wait();
    }
  });
  store->PutPlayerCrystals(2);
  const auto started = std::chrono::steady_clock::now();
  store->Save();
  entered.get_future().wait();
  for (int32_t c = 3; c <= 5; ++c) {
    store->PutPlayerCrystals(c);
    store->Save();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_EQ(OnDisk(), 1) << "the held write has not landed";
  release.set_value();
  store->WaitForWrites();
  EXPECT_EQ(OnDisk(), 5);
  EXPECT_EQ(writes.load(), 4);
  EXPECT_EQ(OnDisk("save.gd.bak"), 4);
}

// A write that fails is logged when it happens, thrown once by the wait and
// leaves the save before it; the next save writes again.
TEST_F(BackgroundWriteTest, FailureOnTheWorkerIsThrownByTheWait) {
  auto store = NewStore();
  store->PutPlayerCrystals(1);
  store->Save();
  store->WaitForWrites();
  store->FileStore().SetStepHook([](Step step) {
    if (step == Step::TempSynced) throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "disk");
  });
  store->PutPlayerCrystals(2);
  store->Save();
  EXPECT_THROW(store->WaitForWrites(), std::system_error);
  EXPECT_TRUE(log.Contains("the save could not be written")) << log.Text();
  EXPECT_NO_THROW(store->WaitForWrites()) << "one failure is thrown once";
  EXPECT_EQ(OnDisk(), 1);
  store->FileStore().SetStepHook(nullptr);
  store->PutPlayerCrystals(3);
  store->Save();
  EXPECT_NO_THROW(store->WaitForWrites());
  EXPECT_EQ(OnDisk(), 3);
}

// A second store on the folder (the next start) reads what the first asked
// to write, without a wait of its own.
TEST_F(BackgroundWriteTest, LoadReadsAfterTheWritesInFlight) {
  auto first = NewStore();
  first->FileStore().SetStepHook([](Step step) {
    if (step == Step::TempWritten) std::this_thread::sleep_for(50ms);
  });
  first->PutPlayerCrystals(7);
  first->Save();
  auto second = NewStore();
  EXPECT_EQ(second->SaveData()->SPlayerData->Crystals, 7);
}

// The game's exit (the process's release, then the end of the process) comes
// after the last write has landed, however slow the disk.
TEST_F(BackgroundWriteTest, ExitWaitsForTheLastWrite) {
  {
    auto store = NewStore();
    store->PutPlayerCrystals(1);
    store->Save();
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::App::SetDataFolder(folder.Path());
    auto& store = SaveManager::GetInstance();
    store.SetContent(content);
    store.Load();
    store.FileStore().SetStepHook([](Step step) {
      if (step == Step::TempSynced) std::this_thread::sleep_for(300ms);
    });
    store.PutPlayerCrystals(2);
    store.Save();
    process::GameProcess::GetInstance().Release();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(OnDisk(), 2);
  EXPECT_EQ(OnDisk("save.gd.bak"), 1);
}

// A crash while a write is on the disk loses that write only: the save
// before it, complete, is what the next start loads.
TEST_F(BackgroundWriteTest, CrashMidWriteLeavesTheLastCompleteSave) {
  {
    auto store = NewStore();
    store->PutPlayerCrystals(1);
    store->Save();
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = NewStore();
    store->PutPlayerCrystals(2);
    store->Save();
    store->WaitForWrites();
    store->FileStore().SetStepHook([](Step step) {
      if (step == Step::TempSynced) ::kill(::getpid(), SIGKILL);
    });
    store->PutPlayerCrystals(3);
    store->Save();
    // The main thread goes on with its frames while the worker is killed with the process.
    for (;;) std::this_thread::sleep_for(10ms);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  auto store = NewStore();
  EXPECT_EQ(store->SaveData()->SPlayerData->Crystals, 2);
  EXPECT_EQ(OnDisk("save.gd.bak"), 1);
}

}  // namespace
