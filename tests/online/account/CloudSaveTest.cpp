// The cloud copy of the save against the real server: which save wins after
// a login, the install and the player's choice, the upload's steps and their
// error answers, the 10 s spacing, the file counter, and what a scheduler
// reset leaves behind.

#include "AccountTestSupport.h"

namespace account_test {
namespace {

// Sets up a local save and a cloud save that differ in chosen ways, runs the account's next login
// pass or a direct upload, and compares what both sides hold afterwards. A second client on the
// same account, reader_, plants and reads the cloud copy without going through the service under
// test. Time is a manual clock: Settle pumps answers and, with autoFinalize on, steps over the 3 s
// finalise wait, while Advance fires scheduled tasks. Tests call SetUpAccount first, because the
// other helpers rely on reader_ and on a login check being scheduled.
class CloudSave : public AccountTest {
 protected:
  // Logged in once, so that the next pass downloads and compares.
  void SetUpAccount() {
    ASSERT_TRUE(LoginAndSettle(*account));
    reader_ = &NewClient();
    ASSERT_TRUE(Login(*reader_, account->DeviceId(), false).Ok());
    // The uploads started directly by the tests need a player info to work on; a failed request
    // leaves an empty one here.
    info_ = online::ToPlayerInfo(
        server_test::Wait<platform::backend::CombinedPlayerInfo>(
            [&](auto ok, auto err) { reader_->GetPlayerCombinedInfo({}, ok, err); })
            .value.value_or(platform::backend::CombinedPlayerInfo{}));
    // The first login may have recorded calls too. Clearing them makes sync.calls.front() the
    // first call of the pass being tested.
    sync.calls.clear();
    clock->AdvanceSeconds(20);  // beyond the 10 s upload spacing
  }

  // Replaces the cloud save by a copy of the local one changed by `edit`.
  void PutCloudSave(const std::function<void(SaveData&)>& edit) {
    SaveData data = *save->SaveData();
    edit(data);
    CloudVersion(*reader_);  // the upload replaces the version listed now
    const auto bytes = save->Encrypt(data);
    ASSERT_TRUE(UploadSave(*reader_, std::string(bytes.begin(), bytes.end())).Ok());
  }

  // Lives default to 5 so that a test setting low crystals does not produce a zero save by
  // accident; that takes 4 lives and no crystals.
  void SetLocal(int32_t crystals, int32_t lives = 5) {
    save->SaveData()->SPlayerData->Crystals = crystals;
    save->SaveData()->SPlayerData->Lives = lives;
    save->Save();
  }

  // The crystals of the cloud save (-1 without one) and of the local save:
  // the cipher makes every copy's bytes different, so the saves are compared
  // by what they hold.
  int32_t CloudCrystals() { return CrystalsOf(*reader_); }
  // Decrypts with the fixture's own save manager whichever client is passed. This works for
  // another account's save as well, since MakeSave gives every manager the same default cipher
  // settings.
  int32_t CrystalsOf(BackendClient& client) {
    auto bytes = DownloadSave(client);
    if (!bytes.Ok() || bytes.value->empty()) return -1;
    return save->Decrypt(std::vector<uint8_t>(bytes.value->begin(), bytes.value->end())).SPlayerData->Crystals;
  }
  int32_t LocalCrystals() { return save->SaveData()->SPlayerData->Crystals; }

  // The next login pass, until it ends or waits for the level menu.
  void NextPass() {
    // Jumps the clock by whatever time the login check has left, so the tick inside Advance runs
    // it now.
    Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
    // A dialog or reset recorded by an earlier pass would end this wait at once, so a test that
    // runs a second pass replaces `menu` first.
    ASSERT_TRUE(Settle([&] { return account->IsAuthenticated() || menu.shown || menu.resets > 0; }));
  }

  BackendClient* reader_ = nullptr;
  CombinedPlayerInfo info_;
};

enum class Outcome { Upload, NoUpload, Install, DialogSameDevice, DialogOtherDevice };

struct DecisionCase {
  std::string name;
  bool cloudFromThisDevice;
  int32_t cloudCrystals;
  int32_t localCrystals;
  int32_t localLives;  // 4 lives and no crystals: a zero save
  Outcome outcome;
  bool cloudJournalAhead = false;  // the cloud save's event counter is further on
};

// Adds nothing to CloudSave; the separate type gives these tests a suite name that can be
// instantiated over the stores.
class Decision : public CloudSave {};

// All rows run on one account, one after another, so each must restore what the next relies on: a
// new menu record, cleared calls, both saves rewritten and the clock moved on. In the row "cloud
// with more crystals" the cloud holds 30 and the local save 20 at the same journal position, and
// the cloud ends at 20; with the event counter one further on, the same numbers bring up the
// dialog.
TEST_P(Decision, TheTableDecidesWhichSaveWins) {
  const DecisionCase cases[] = {
      {"local ahead", true, 10, 20, 5, Outcome::Upload},
      {"tie", true, 20, 20, 5, Outcome::NoUpload},
      // At the same journal position this device's live save is its latest.
      {"cloud with more crystals", true, 30, 20, 5, Outcome::Upload},
      {"cloud ahead on the journal", true, 30, 20, 5, Outcome::DialogSameDevice, true},
      {"other device behind", false, 10, 20, 5, Outcome::DialogOtherDevice},
      {"other device ahead", false, 30, 20, 5, Outcome::DialogOtherDevice},
      {"zero local save", false, 30, 0, 4, Outcome::Install},
      {"zero local save, same device", true, 30, 0, 4, Outcome::Install},
  };
  SetUpAccount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, not replaced by another object: the account holds a pointer to this
    // `menu`.
    menu = RecordingDisplayer{};
    sync.calls.clear();
    // The local save is set first because PutCloudSave starts from a copy of it.
    SetLocal(c.localCrystals, c.localLives);
    PutCloudSave([&](SaveData& d) {
      d.SPlayerData->Crystals = c.cloudCrystals;
      // Set explicitly, since the copied local save has 4 lives in the zero-save rows.
      d.SPlayerData->Lives = 5;
      if (!c.cloudFromThisDevice) d.DeviceId = "another-device";
      if (c.cloudJournalAhead) d.SPlayerInventoryEventData->LastEventId += 1;
    });
    const int64_t version = CloudVersion(*reader_);
    NextPass();
    switch (c.outcome) {
      case Outcome::Upload:
        EXPECT_TRUE(account->IsAuthenticated());
        EXPECT_EQ(CloudCrystals(), LocalCrystals());
        // An upload without a question must not rebuild the server's inventory; the other
        // synchroniser calls may or may not come first.
        EXPECT_TRUE(sync.calls.empty() || sync.calls.front() != "reset");
        break;
      case Outcome::NoUpload:
        EXPECT_TRUE(account->IsAuthenticated());
        // With 20 crystals on both sides the amounts cannot show whether an upload took place, so
        // the listed version is compared.
        EXPECT_EQ(CloudVersion(*reader_), version);
        break;
      case Outcome::Install:
        EXPECT_FALSE(menu.shown);
        // The local save was a zero save, so there is nothing to ask the player about: the cloud
        // save goes in directly and the menu is sent to its reset once.
        EXPECT_EQ(menu.resets, 1);
        EXPECT_EQ(save->SaveData()->SPlayerData->Crystals, c.cloudCrystals);
        EXPECT_TRUE(account->IsAuthenticating()) << "the login ends after the reset";
        EXPECT_EQ(CloudCrystals(), c.cloudCrystals) << "not uploaded before the reset";
        // The reset level menu starts: the installed save is uploaded.
        account->EnsureLogin(true);
        ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
        EXPECT_EQ(CloudCrystals(), LocalCrystals());
        break;
      case Outcome::DialogSameDevice:
      case Outcome::DialogOtherDevice:
        ASSERT_TRUE(menu.shown);
        EXPECT_EQ(menu.shown->isSameDevice, c.outcome == Outcome::DialogSameDevice);
        EXPECT_EQ(menu.shown->theirsCrystals, c.cloudCrystals);
        EXPECT_EQ(menu.shown->oursCrystals, c.localCrystals);
        EXPECT_TRUE(account->IsAuthenticating()) << "the login waits for the answer";
        // Kept local: the server inventory is rebuilt from it, then it is uploaded.
        account->TryChooseSave(false, menu.payload, menu.shown->theirs, menu.shown->resetInventory);
        ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
        EXPECT_EQ(sync.calls.front(), "reset");
        EXPECT_EQ(CloudCrystals(), LocalCrystals());
        break;
    }
    // Whichever way the row went, no file operation may stay counted, or the next row would start
    // with the file block held.
    EXPECT_EQ(account->FileBlock().Count(), 0);
    // 20 s takes the next row past the 10 s upload spacing, which would otherwise put its upload
    // off.
    clock->AdvanceSeconds(20);
  }
}

TEST_P(Decision, TheCloudSaveChosenIsInstalledKeepingTheDeviceSettingsThenUploaded) {
  SetUpAccount();
  SetLocal(20);
  // The two saves differ here on purpose, muted locally and not muted in the cloud, so the value
  // after the install tells which side it came from.
  save->SaveData()->SSettingsData->SoundMute = true;
  save->Save();
  PutCloudSave([](SaveData& d) {
    d.SPlayerData->Crystals = 99;
    d.SSettingsData->SoundMute = false;
    d.DeviceId = "another-device";
  });
  NextPass();
  ASSERT_TRUE(menu.shown);
  account->TryChooseSave(true, menu.payload, menu.shown->theirs, menu.shown->resetInventory);
  // Checked without pumping: the install and the reset request are complete when TryChooseSave
  // returns.
  EXPECT_EQ(menu.resets, 1);
  EXPECT_EQ(save->SaveData()->SPlayerData->Crystals, 99);
  EXPECT_TRUE(save->SaveData()->SSettingsData->SoundMute) << "the device keeps its sound setting";
  EXPECT_EQ(save->SaveData()->DeviceId, account->DeviceId()) << "installed, it is this device's save";
  account->EnsureLogin(true);
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
  // The server's holdings are rebuilt from the chosen save.
  EXPECT_EQ(sync.calls.front(), "reset");
  // The next pass finds the cloud copy in step: no question, no upload.
  menu = RecordingDisplayer{};
  const int64_t version = CloudVersion(*reader_);
  NextPass();
  EXPECT_FALSE(menu.shown);
  EXPECT_EQ(CloudVersion(*reader_), version);
}

TEST_P(Decision, WithoutTheLevelMenuTheDecisionWaitsForItToRegister) {
  SetUpAccount();
  SetLocal(20);
  PutCloudSave([](SaveData& d) { d.DeviceId = "another-device"; });
  account->OnDisplayerSceneDestroyed(&menu);
  // NextPass does not fit here: with no menu registered there is neither a dialog nor a reset to
  // end its wait, so the test waits for the stored request.
  Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  ASSERT_TRUE(Settle([&] { return account->HasShowChooseSaveDialogRequest(); }));
  EXPECT_FALSE(menu.shown);
  // The dialog needs the menu's scene. Registering the core alone leaves the request stored, and
  // OnDisplayerSceneInited shows it and clears it within the call.
  account->OnDisplayerCoreAwaked(&menu);
  EXPECT_FALSE(menu.shown);
  account->OnDisplayerSceneInited(&menu);
  ASSERT_TRUE(menu.shown);
  EXPECT_FALSE(menu.shown->isSameDevice);
  EXPECT_FALSE(account->HasShowChooseSaveDialogRequest());
}

TEST_P(Decision, AnInstallWaitingForTheControllerRunsWhenItIsCreatedWithoutASecondReset) {
  SetUpAccount();
  SetLocal(0, 4);
  PutCloudSave([](SaveData& d) { d.SPlayerData->Crystals = 40; });
  account->OnDisplayerSceneDestroyed(&menu);
  Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  ASSERT_TRUE(Settle([&] { return account->HasApplySaveRequest(); }));
  // Unlike the dialog, a waiting install needs the core alone. It asks for its reset through
  // RequestReset, so coreResets rises and GoToReset is not called.
  account->OnDisplayerCoreAwaked(&menu);
  EXPECT_EQ(menu.coreResets, 1);
  EXPECT_EQ(menu.resets, 0);
  EXPECT_EQ(save->SaveData()->SPlayerData->Crystals, 40);
  // No EnsureLogin call is needed on this path; the login carries on after the install and uploads
  // the installed save.
  ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
}

// ---- the upload's steps -------------------------------------------------------------------------

class Upload : public CloudSave {
 protected:
  // Starts an upload of the local save; true once it has succeeded.
  std::shared_ptr<bool> StartUpload() {
    // The flag is shared with the callback, so it stays valid however long the account keeps that
    // callback.
    auto done = std::make_shared<bool>(false);
    account->UploadSave(info_, [done](const CombinedPlayerInfo&) { *done = true; });
    return done;
  }
};

TEST_P(Upload, AFileOperationPendingOnTheServerIsAbortedAndTheUploadStartsAgain) {
  SetUpAccount();
  SetLocal(31);
  // Scripted for one request, so the second initiate, after the abort, gets the server's real
  // answer.
  Script("/v1/files/initiate", ErrorCode::FileOperationPending);
  auto done = StartUpload();
  ASSERT_TRUE(Settle([&] { return *done; }));
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
  EXPECT_EQ(account->FileBlock().Count(), 0);
  // No retry task is left: the recovery ran straight through and did not take the 15 s road of
  // other failures.
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_ENSURE_SAVE));
}

TEST_P(Upload, AFinaliseBeforeTheBytesArrivedIsTriedAgainAfter15Seconds) {
  SetUpAccount();
  SetLocal(32);
  // Left on, Settle would move the clock over the 3 s wait, and the remaining time could not be
  // checked.
  autoFinalize = false;
  Script("/v1/files/finalize", ErrorCode::FileNotFound);
  auto done = StartUpload();
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS); }));
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::SOCIALITY_FINALIZE_FILE_UPLOADS), 3);
  EXPECT_EQ(account->FileBlock().Count(), 1);
  Advance(3);
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS); }));
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::SOCIALITY_FINALIZE_FILE_UPLOADS), 15);
  EXPECT_FALSE(*done);
  // The upload still counts as running between the two finalise attempts, so the counter stays
  // raised through the wait.
  EXPECT_EQ(account->FileBlock().Count(), 1);
  // 14 s and then 1 s pin the delay to 15. Drain in between lets an early finalise show itself
  // before `done` is checked.
  Advance(14);
  Drain(*reader_);
  EXPECT_FALSE(*done);
  Advance(1);
  ASSERT_TRUE(Settle([&] { return *done; }));
  EXPECT_EQ(account->FileBlock().Count(), 0);
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
}

TEST_P(Upload, TwoUploadsWithin10SecondsSpaceTheSecondBy15Seconds) {
  SetUpAccount();
  auto first = StartUpload();
  ASSERT_TRUE(Settle([&] { return *first; }));
  // The first upload's finalise has already moved the clock by 3 s, so the second is asked for 8 s
  // after the first began, inside the 10 s spacing.
  clock->AdvanceSeconds(5);
  SetLocal(33);
  auto second = StartUpload();
  EXPECT_TRUE(tasks.HasTask(TT::SOCIALITY_ENSURE_SAVE));
  EXPECT_EQ(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_SAVE), 15);
  // An upload put off by the spacing has not started, so it does not hold the file counter while
  // it waits.
  EXPECT_EQ(account->FileBlock().Count(), 0);
  Advance(14);
  Drain(*reader_);
  EXPECT_FALSE(*second);
  Advance(1);
  ASSERT_TRUE(Settle([&] { return *second; }));
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
}

TEST_P(Upload, AnUploadWhileTheLastWaitsForItsFinaliseAbortsThatOneAndStartsAgain) {
  SetUpAccount();
  autoFinalize = false;
  auto first = StartUpload();
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS); }));
  // Beyond the 10 s spacing, so the second upload may start at once. The clock moves without a
  // tick, which leaves the first upload's finalise pending although its 3 s are over.
  clock->AdvanceSeconds(11);
  SetLocal(34);
  auto second = StartUpload();
  // The old finalise step is dropped inside the UploadSave call, before any answer is pumped; left
  // there, it would act on the upload being aborted.
  EXPECT_FALSE(tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS));
  autoFinalize = true;
  ASSERT_TRUE(Settle([&] { return *second; }));
  // The caller of the replaced upload is not told of a success, even though a later upload went
  // through.
  EXPECT_FALSE(*first);
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
  EXPECT_EQ(account->FileBlock().Count(), 0);
}

// Every failing step lowers the file counter as often as it raised it: the
// retry after 15 s ends with the counter at zero and the caller told.
struct StepFailure {
  std::string name;
  std::string path;
  bool download;
};

TEST_P(Upload, EveryFailingStepLeavesTheFileCounterBalanced) {
  const StepFailure cases[] = {
      {"initiate", "/v1/files/initiate", false}, {"bytes", "/v1/files/upload/", false},
      {"finalise", "/v1/files/finalize", false}, {"abort", "/v1/files/abort", false},
      {"list", "/v1/files/list", true},          {"download", "/v1/files/download/", true},
  };
  SetUpAccount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock->AdvanceSeconds(20);
    // The name's length makes the amounts of neighbouring upload rows differ: 48 for "initiate",
    // 45 for "bytes", 48 for "finalise", 45 for "abort". A cloud copy left by the row before
    // therefore cannot pass for this row's upload.
    SetLocal(40 + static_cast<int32_t>(c.name.size()));
    auto done = std::make_shared<bool>(false);
    if (c.name == "abort") {
      // An abort only follows a pending file operation on the server.
      Script("/v1/files/initiate", ErrorCode::FileOperationPending);
    }
    // One error is scripted, so the step fails on the first try and the retry meets the real
    // server.
    Script(c.path, ErrorCode::InternalError);
    if (c.download)
      account->LoadSave([done](std::optional<std::vector<uint8_t>> bytes) { *done = bytes.has_value(); });
    else
      account->UploadSave(info_, [done](const CombinedPlayerInfo&) { *done = true; });
    // A failed step is not reported to the caller. It schedules SOCIALITY_ENSURE_SAVE, and the
    // counter must already be back at zero while that task waits.
    ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_ENSURE_SAVE); }));
    EXPECT_EQ(account->FileBlock().Count(), 0);
    EXPECT_FALSE(*done);
    Advance(15);
    ASSERT_TRUE(Settle([&] { return *done; }));
    EXPECT_EQ(account->FileBlock().Count(), 0);
    if (!c.download) {
      EXPECT_EQ(CloudCrystals(), LocalCrystals());
    }
  }
}

TEST_P(Upload, ADownloadAskedWhileAnotherFileOperationRunsStillAnswers) {
  SetUpAccount();
  // Holds the upload at its finalise step, so the download is asked for while a file operation is
  // surely running.
  autoFinalize = false;
  auto uploaded = StartUpload();
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS); }));
  std::optional<std::string> downloaded;
  account->LoadSave([&](std::optional<std::vector<uint8_t>> bytes) {
    // An answer without bytes becomes an empty string, so has_value tells whether the callback
    // came, not whether it brought a save.
    downloaded = bytes ? std::string(bytes->begin(), bytes->end()) : "";
  });
  Drain(*reader_);
  EXPECT_FALSE(downloaded) << "not while the upload runs";
  autoFinalize = true;
  ASSERT_TRUE(Settle([&] { return downloaded.has_value(); }));
  EXPECT_TRUE(*uploaded);
  EXPECT_EQ(save->Decrypt(std::vector<uint8_t>(downloaded->begin(), downloaded->end())).SPlayerData->Crystals,
            LocalCrystals())
      << "the download came after the upload";
  EXPECT_EQ(account->FileBlock().Count(), 0);
}

TEST_P(Upload, ASchedulerResetWhileTheFinaliseWaitsClearsTheCounterAndLosesNoStep) {
  SetUpAccount();
  autoFinalize = false;
  SetLocal(35);
  auto uploaded = StartUpload();
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS); }));
  EXPECT_EQ(account->FileBlock().Count(), 1);
  // Drops the scheduled finalise while the counter is still 1. Without the LoadSelfSaveData that
  // follows, nothing would finish the upload or lower the counter.
  tasks.Reset();  // the level menu's reset road
  account->LoadSelfSaveData();  // its reset start
  EXPECT_EQ(account->FileBlock().Count(), 0);
  EXPECT_TRUE(tasks.HasTask(TT::SOCIALITY_FINALIZE_FILE_UPLOADS)) << "the lost finalise step is scheduled again";
  autoFinalize = true;
  ASSERT_TRUE(Settle([&] { return *uploaded; }));
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
  // Later file operations start.
  std::optional<bool> downloaded;
  account->LoadSave([&](std::optional<std::vector<uint8_t>> bytes) { downloaded = bytes.has_value(); });
  ASSERT_TRUE(Settle([&] { return downloaded.has_value(); }));
  EXPECT_TRUE(*downloaded);
  // Zero again after both operations: the counter was cleared in the middle of an upload, and
  // finishing that upload must not leave it off balance.
  EXPECT_EQ(account->FileBlock().Count(), 0);
}

TEST_P(Upload, TwoAccountsCannotReachEachOthersSave) {
  SetUpAccount();
  test_support::TempFolder otherFolder{"account_other"};
  SaveManager* otherSave = MakeSave(otherFolder.Path());
  // Set before the other account's login, whose first upload carries the 777 to its own cloud
  // save.
  otherSave->SaveData()->SPlayerData->Crystals = 777;
  auto& otherClient = NewClient();
  AccountManager* other = MakeAccount("device-" + server_test::UniqueName(""), *otherSave, otherClient);
  ASSERT_TRUE(LoginAndSettle(*other));
  ASSERT_NE(*other->AccountId(), *account->AccountId());
  // This account's entity, asked for by the other account's session.
  const platform::backend::EntityKey mine = EntityOf(*reader_);
  auto list = server_test::Wait<std::vector<platform::backend::CloudFile>>(
      [&](auto ok, auto err) { otherClient.GetFiles(mine, ok, err); });
  EXPECT_EQ(list.Code(), static_cast<int>(ErrorCode::AccessDenied));
  auto initiate = server_test::Wait<std::vector<platform::backend::FileUploadDetail>>(
      [&](auto ok, auto err) { otherClient.InitiateFileUploads(mine, {"save_game"}, ok, err); });
  EXPECT_EQ(initiate.Code(), static_cast<int>(ErrorCode::AccessDenied));
  // Each reads back its own save.
  EXPECT_EQ(CloudCrystals(), LocalCrystals());
  EXPECT_EQ(CrystalsOf(otherClient), 777);
}

// Every test of both suites runs once against SQLite and once against PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Stores, Decision, ::testing::ValuesIn(Stores()), server_test::StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, Upload, ::testing::ValuesIn(Stores()), server_test::StoreName);

}  // namespace
}  // namespace account_test
