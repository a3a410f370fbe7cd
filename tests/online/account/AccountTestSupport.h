#pragma once
// The account service against the real game server over loopback: a fresh
// save store, its own scheduler on a manual clock, a social network the test
// logs in and out, and recorders of the level menu and the journal's
// synchronisation. Answers come through the main-thread dispatcher, which
// Settle pumps.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "online/account/AccountManager.h"
#include "platform/social/SocialNetwork.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/server/ServerTestSupport.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"

namespace account_test {

using online::AccountManager;
using platform::backend::BackendClient;
using platform::backend::ErrorCode;
using TT = framework::Task::TaskType;

constexpr int64_t kNow = 1'760'000'000;

// A social network the test drives: initialised or not, logged in as a user.
class FakeSocialNetwork final : public platform::social::ISocialNetwork {
 public:
  void Init(std::function<void(bool)> onDone) override {
    initialised_ = initialiseOnInit;
    ++inits;
    if (onDone) engine::Dispatcher::GetInstance().Post([onDone, ok = initialised_] { onDone(ok); });
  }
  bool IsInitialized() const override { return initialised_; }
  bool IsLoggedIn() const override { return !user.empty(); }
  std::string AccessToken() const override { return user.empty() ? "" : "token-" + user; }
  std::string UserId() const override { return user; }
  void LogIn(std::function<void(bool)> onDone) override {
    if (onDone) engine::Dispatcher::GetInstance().Post([onDone, ok = IsLoggedIn()] { onDone(ok); });
  }
  void LogOut(std::function<void()> onDone) override {
    user.clear();
    if (onDone) engine::Dispatcher::GetInstance().Post(onDone);
  }

  bool initialiseOnInit = true;
  std::string user;  // empty: logged out
  int inits = 0;

 private:
  bool initialised_ = false;
};

// The level menu as the account service sees it.
class RecordingDisplayer final : public AccountManager::IDisplayer, public AccountManager::IDisplayerCore {
 public:
  struct Shown {
    bool isSameDevice = false;
    bool resetInventory = false;
    int32_t theirsCrystals = 0;
    int32_t oursCrystals = 0;
    SaveData theirs;
  };
  bool IsChooseSaveDialogActive() const override { return shown.has_value(); }
  void ShowChooseSaveDialog(bool isSameDevice, const CombinedPlayerInfo& info, const SaveData& theirs,
                            bool resetInventory, const SaveData& ours) override {
    shown = Shown{isSameDevice, resetInventory, theirs.SPlayerData->Crystals, ours.SPlayerData->Crystals, theirs};
    payload = info;
  }
  void GoToReset() override { ++resets; }
  void RequestReset() override { ++coreResets; }

  std::optional<Shown> shown;
  CombinedPlayerInfo payload;
  int resets = 0;
  int coreResets = 0;
};

class RecordingSynchronizer final : public online::IInventorySynchronizer {
 public:
  void EnsureUpdatePlayerDataCooldownData(const CombinedPlayerInfo& info) override {
    cooldownData = info.ReadOnlyData;
    calls.push_back("cooldown");
  }
  void TrySynchronizeInventory(const CombinedPlayerInfo&) override { calls.push_back("synchronize"); }
  void ResetInventory(const CombinedPlayerInfo&, std::function<void()> onDone) override {
    calls.push_back("reset");
    onDone();
  }
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::string>> cooldownData;
};

class AccountTest : public server_test::ServerTest {
 public:
  AccountTest() = default;
  // A manual clock that starts elsewhere than kNow.
  explicit AccountTest(int64_t startSeconds) : clock{startSeconds} {}

  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    server_test::ServerTest::SetUp();
    if (IsSkipped()) return;
    save = MakeSave(saveFolder.Path());
    accountClient = &NewClient();
    account = MakeAccount("device-" + server_test::UniqueName(""), *save, *accountClient, UsesProcessAccount());
  }
  void TearDown() override {
    if (processAccount_) AccountManager::ResetInstance();
    processAccount_ = false;
    accounts_.clear();
    account = nullptr;
    saves_.clear();
    save = nullptr;
    engine::Dispatcher::GetInstance().RunPending();
    server_test::ServerTest::TearDown();
    engine::Resources::SetRoot(previousRoot_);
  }

  SaveManager* MakeSave(const std::filesystem::path& folder) {
    saves_.push_back(std::make_unique<SaveManager>(folder, std::make_shared<test_support::NoZones>(),
                                                   SaveCipherSettings::Default()));
    saves_.back()->Load();
    saves_.back()->Save();
    return saves_.back().get();
  }

  // With processWide the account is the process's own service
  // (AccountManager::GetInstance), where the journal's link finds it.
  AccountManager* MakeAccount(const std::string& deviceId, SaveManager& store, BackendClient& client,
                              bool processWide = false) {
    auto made = std::make_unique<AccountManager>(deviceId);
    auto* a = made.get();
    if (processWide) {
      AccountManager::SetInstance(std::move(made));
      processAccount_ = true;
    } else {
      accounts_.push_back(std::move(made));
    }
    a->SetBackendClient(&client);
    a->SetSaveManager(&store);
    a->SetTaskManager(&tasks);
    a->SetSocialNetwork(&social);
    a->SetInventorySynchronizer(&sync);
    a->OnDisplayerCoreAwaked(&menu);
    a->OnDisplayerSceneInited(&menu);
    a->LoadSelfSaveData();  // as start-up does once the save is loaded
    return a;
  }

  // Pumps the dispatcher until `done` holds (a guard of 30 s stops a lost
  // answer from hanging the run). With autoFinalize an upload's finalise
  // step, 3 s after its bytes, runs as soon as it is scheduled: the clock
  // moves on to it.
  bool Settle(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (engine::Dispatcher::GetInstance().RunPending() != 0) continue;
      if (autoFinalize && tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS) &&
          tasks.GetTaskRemainTime(TT::SOCIALITY_FINALIZE_FILE_UPLOADS) <= 3) {
        Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_FINALIZE_FILE_UPLOADS));
        continue;
      }
      if (MoveClockOn()) continue;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Moves the clock to just before the pending task of that type, then onto it.
  void AdvanceToJustBefore(TT type) { Advance(tasks.GetTaskRemainTime(type) - 1); }
  // Pumps until the backend client has answered everything asked so far.
  void Drain(BackendClient& client) {
    bool done = false;
    client.GetPlayerCombinedInfo({}, [&](auto) { done = true; }, [&](auto&) { done = true; });
    Settle([&] { return done; });
    engine::Dispatcher::GetInstance().RunPending();
  }

  // Moves the manual clock on and runs the scheduler's tick.
  void Advance(int seconds) {
    clock->AdvanceSeconds(seconds);
    tasks.Tick();
  }

  bool LoginAndSettle(AccountManager& a) {
    a.TryInitialize();
    Settle([&] { return a.IsInitialized(); });
    a.EnsureLogin(true);
    return Settle([&] { return a.IsAuthenticated(); });
  }

  void Script(const std::string& path, ErrorCode code, int times = 1) {
    server_->ScriptError(path, static_cast<int>(code), times);
  }

  // The cloud save's version as the server lists it; -1 without one.
  int64_t CloudVersion(BackendClient& client) {
    auto files = server_test::Wait<std::vector<platform::backend::CloudFile>>(
        [&](auto ok, auto err) { client.GetFiles(EntityOf(client), ok, err); });
    if (!files.Ok()) return -2;
    for (const auto& f : *files.value)
      if (f.FileName == "save_game") return f.Version;
    return -1;
  }

  bool autoFinalize = true;
  test_support::LogCapture log;
  test_support::ScopedWallClock clock{kNow};
  test_support::TempFolder saveFolder{"account_test"};
  framework::TaskManager tasks;
  FakeSocialNetwork social;
  RecordingDisplayer menu;
  RecordingSynchronizer sync;
  SaveManager* save = nullptr;
  BackendClient* accountClient = nullptr;
  AccountManager* account = nullptr;

 protected:
  // The account of the fixture is the process's service.
  virtual bool UsesProcessAccount() const { return false; }
  // Called by Settle when no answer waits: true when it moved the clock on.
  virtual bool MoveClockOn() { return false; }

 private:
  bool processAccount_ = false;
  std::filesystem::path previousRoot_;
  std::vector<std::unique_ptr<SaveManager>> saves_;
  std::vector<std::unique_ptr<AccountManager>> accounts_;
};

inline std::vector<std::string> Stores() { return {"SQLite", "PostgreSQL"}; }

}  // namespace account_test
