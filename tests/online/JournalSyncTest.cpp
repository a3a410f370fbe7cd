// The journal's synchronisation through a recording account: which events
// one batch takes within the per-call sums and the rate windows, what a
// confirmed or failed batch leaves, the resets and the adoption of the
// server's holdings. The same road against the real server is in
// tests/server/JournalSyncTest.cpp.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "online/journal/InventoryEventManager.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"

namespace {

using online::InventoryEventManager;
using online::InventoryEventManagerState;
using online::UpdatePlayerDataCooldownData;
using Type = InventoryEventType;
using TaskType = framework::Task::TaskType;

// Seconds since 1970. The rate windows below are stamped with kNow * kTicks, that is
// 17,500,000,000,000,000, without the year-1 offset that the events' own times carry.
constexpr int64_t kNow = 1'750'000'000;
constexpr int64_t kTicks = 10'000'000;

// Records every batch and answers when the test says so.
class RecordingAccount final : public online::IJournalAccount {
 public:
  // Tests switch the flag directly; EnsureLogin does not touch it, so asking for a login never
  // changes the answer here.
  bool IsAuthenticated() const override { return authenticated; }
  // Only stores the batch and both callbacks. Answering inside this call would end the batch at
  // once, and the tests of what happens during a batch could not be written.
  void ExecuteProcessInventoryEvents(const std::vector<InventoryEvent>& events, std::function<void()> onSuccess,
                                     std::function<void()> onError) override {
    batches.push_back(events);
    ok = std::move(onSuccess);
    fail = std::move(onError);
  }
  // Keeps the callback until the test calls infoAnswer with an info of its own making, so the
  // state between request and answer can be checked.
  void TryGetPlayerCombinedInfo(std::function<void(const CombinedPlayerInfo&)> onInfo) override {
    ++infoRequests;
    infoAnswer = std::move(onInfo);
  }
  void EnsureLogin(bool) override { ++logins; }

  // The callback is moved out of the member before it runs, because a confirmation may start the
  // next batch, which stores a new callback in the same member. Clearing it after the call would
  // erase that one. With no batch waiting, the emptied std::function throws
  // std::bad_function_call.
  void Confirm() { std::exchange(ok, {})(); }
  void Fail() { std::exchange(fail, {})(); }
  // Reads batches.back(), so at least one batch must have been sent before the call.
  std::vector<uint32_t> LastIds() const {
    std::vector<uint32_t> ids;
    for (const auto& e : batches.back()) ids.push_back(e.Id);
    return ids;
  }

  bool authenticated = true;
  std::vector<std::vector<InventoryEvent>> batches;
  std::function<void()> ok, fail;
  int infoRequests = 0;
  std::function<void(const CombinedPlayerInfo&)> infoAnswer;
  int logins = 0;
};

// An event of the given costs, split (part 1 of 1) unless told otherwise.
InventoryEvent Costing(uint32_t id, int32_t updates, int32_t requests = 5, int32_t units = 1,
                       Type type = Type::GrantChest, bool split = true) {
  // The three costs are written straight into the event and are not derived from its items, so a
  // case can choose updates, requests and units independently. The single crystal is there only to
  // give the event some content.
  InventoryEvent e;
  e.Id = id;
  e.Type = type;
  // Ticks counted from year 1, one tick apart by id, so the times rise in the same order as the
  // ids.
  e.Time = 638'000'000'000'000'000LL + id;
  InventoryEventData data;
  data.Items = std::vector<Item>{Item(ItemType::Crystal, std::nullopt, 1)};
  // -1 in both split fields marks an event that was never cut; 1 of 1 marks one that went through
  // the cutting and came out as a single part.
  data.SplitNumber = split ? 1 : -1;
  data.SplitCount = split ? 1 : -1;
  data.ExecuteUpdatePlayerDataRequestCount = updates;
  data.ExecuteRequestCount = requests;
  data.ExecuteItemCount = units;
  e.Data = data;
  return e;
}

// Wires a real save, journal and player to the recording account. They refer to each other through
// the raw pointers handed over in SetUp, so the order of creation and release matters.
class JournalSync : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is global to the process; it is remembered here and put back in TearDown so
    // that other tests find it unchanged.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    save = std::make_unique<SaveManager>(folder.Path(), std::make_shared<test_support::NoZones>(),
                                         SaveCipherSettings::Default());
    save->Load();
    journal = std::make_unique<InventoryEventManager>();
    player = std::make_unique<Player>();
    player->SetSaveManager(save.get());
    player->SetTaskManager(&tasks);
    player->SetInventoryEventManager(journal.get());
    journal->SetSaveManager(save.get());
    journal->SetPlayer(player.get());
    journal->SetAccountManager(&account);
    journal->SetTaskManager(&tasks);
    // The player's first grants (lives) are journalled: start from none.
    account.authenticated = false;
    // The account is logged out during this call, so the grants it journals cannot leave as a
    // batch and each test starts with an empty batch list.
    player->Initialize();
    // Drops the events of those first grants. The account is logged in again only afterwards, when
    // nothing is left to send.
    Saved({});
    account.authenticated = true;
  }
  void TearDown() override {
    // Player and journal hold raw pointers to the save, and to each other, so the save goes last.
    player.reset();
    journal.reset();
    save.reset();
    engine::Resources::SetRoot(previousRoot_);
  }
  // The journal starts from these saved events.
  void Saved(const std::vector<InventoryEvent>& events) {
    // The save is written first because Initialize makes the journal read its events from there;
    // the other way round it would load the old list.
    save->UpdateInventoryEvents(events);
    journal->Initialize();
  }
  // Looks at the journal in memory. Tests that care about the file open a second SaveManager
  // instead.
  std::vector<uint32_t> PendingIds() {
    std::vector<uint32_t> ids;
    for (const auto& e : journal->Events()) ids.push_back(e.Id);
    return ids;
  }
  // Moves the clock and runs the tasks that fell due.
  void After(int seconds) {
    // The clock moves before the single Tick, so a task is judged at the new time. A long step is
    // one jump: After(300) does not run a 15 s retry twenty times.
    clock->AdvanceSeconds(seconds);
    tasks.Tick();
  }

  test_support::LogCapture log;
  test_support::TempFolder folder{"journal_sync_test"};
  // Pins the time to kNow, so window ages and remaining task times can be compared exactly and
  // change only through After.
  test_support::ScopedWallClock clock{kNow};
  framework::TaskManager tasks;
  RecordingAccount account;
  std::unique_ptr<SaveManager> save;
  std::unique_ptr<InventoryEventManager> journal;
  std::unique_ptr<Player> player;

 private:
  std::filesystem::path previousRoot_;
};

// ---- the rate windows --------------------------------------------------------------------

TEST(JournalWindows, AWindowRunsForItsWholeLengthThenRestarts) {
  // An arbitrary start of 1000 s; each case asks for the room left at start + age.
  const int64_t start = 1000 * kTicks;
  struct Case {
    const char* name;
    // Age of the window in ticks at the moment of the call. The remaining fields are the room
    // returned and what the call must leave in the count and the start.
    int64_t age;
    int32_t left, count;
    int64_t start;
  };
  // With 4 of 10 updates used, 6 are left for as long as the window runs. The boundary is
  // inclusive: at exactly 150,000,000 ticks the old count holds, and at 150,000,001 the count
  // becomes 0, all 10 are free and the start moves to now.
  const Case cases[] = {
      {"fresh", 0, 6, 4, start},
      {"exactly 15 s old: still running", 15 * kTicks, 6, 4, start},
      {"one tick past: restarted", 15 * kTicks + 1, 10, 0, start + 15 * kTicks + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Count and start are passed by reference and rewritten on a restart, so each case needs fresh
    // ones.
    int32_t count = 4;
    int64_t begun = start;
    EXPECT_EQ(InventoryEventManager::DefineUpdateCountLeft(count, 10, start + c.age, begun,
                                                           UpdatePlayerDataCooldownData::UpdatePlayerDataCooldownSecondsLimitTicks),
              c.left);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(begun, c.start);
  }
}

TEST(JournalWindows, TheServersFieldsOverwriteByNameAndAnEmptyTextChangesNothing) {
  UpdatePlayerDataCooldownData record;
  // A marker value. It must survive both the empty text and the later JSON, which does not mention
  // the hours.
  record.UpdateCountInHours = 77;
  EXPECT_FALSE(InventoryEventManager::TryParseTo("", record));
  EXPECT_EQ(record.UpdateCountInHours, 77);
  ASSERT_TRUE(InventoryEventManager::TryParseTo(
      R"({"UpdateCountInSeconds":3,"LastUpdateInSecondsTicks":17500000000000000,"UpdateCountInMinutes":40})", record));
  EXPECT_EQ(record.UpdateCountInSeconds, 3);
  EXPECT_EQ(record.LastUpdateInSecondsTicks, 17'500'000'000'000'000LL) << "64-bit times are kept whole";
  EXPECT_EQ(record.UpdateCountInMinutes, 40);
  EXPECT_EQ(record.UpdateCountInHours, 77) << "a field the server left out keeps its value";
  EXPECT_EQ(record.ToString(),
            "UpdatePlayerDataCooldownData{ UpdateCountInSeconds=3 LastUpdateInSecondsTicks=17500000000000000 "
            "UpdateCountInMinutes=40 LastUpdateInMinutesTicks=0 UpdateCountInHours=77 LastUpdateInHoursTicks=0}");
}

TEST(JournalWindows, AValueWithAMemberOutOfRangeIsRefusedWholeWithItsName) {
  struct Case {
    const char* json;
    const char* says;
  };
  // The first value is 2^32 + 1, which would become a plausible 1 if it were cut to 32 bits. The
  // others are a negative count, a fraction, a negative time behind a valid count, and a number
  // written as text.
  for (const Case c : {Case{R"({"UpdateCountInSeconds":4294967297})", "'UpdateCountInSeconds' must be"},
                       Case{R"({"UpdateCountInMinutes":-1})", "'UpdateCountInMinutes' must be"},
                       Case{R"({"UpdateCountInHours":2.5})", "'UpdateCountInHours' must be"},
                       Case{R"({"UpdateCountInSeconds":3,"LastUpdateInHoursTicks":-10})", "'LastUpdateInHoursTicks' must be"},
                       Case{R"({"LastUpdateInSecondsTicks":"12"})", "'LastUpdateInSecondsTicks' must be"}}) {
    SCOPED_TRACE(c.json);
    // A capture per case, so that a message logged for an earlier value cannot satisfy the check
    // of this one.
    test_support::LogCapture log;
    UpdatePlayerDataCooldownData record;
    // The fourth case offers a valid 3 for this field before its bad one. Finding 7 afterwards
    // shows that fields are not stored one by one while parsing.
    record.UpdateCountInSeconds = 7;
    EXPECT_FALSE(InventoryEventManager::TryParseTo(c.json, record));
    UpdatePlayerDataCooldownData kept;
    kept.UpdateCountInSeconds = 7;
    EXPECT_EQ(record, kept) << "nothing of a refused value is taken";
    EXPECT_TRUE(log.Contains(c.says)) << log.Text();
  }
}

TEST_F(JournalSync, TheLoginsReadOnlyDataSetsTheWindows) {
  CombinedPlayerInfo info;
  // The record travels as JSON text under its own key among the player's read-only data; the
  // unrelated entry must not disturb the lookup.
  info.ReadOnlyData = {{"Other", "{}"}, {"UpdatePlayerDataCooldownData", R"({"UpdateCountInSeconds":9})"}};
  journal->EnsureUpdatePlayerDataCooldownData(info);
  EXPECT_EQ(journal->CooldownData().UpdateCountInSeconds, 9);
}

// ---- what one batch takes ------------------------------------------------------------------

struct WalkCase {
  const char* name;
  // The cost of each of the five identical events, so the running sum after n events is n times
  // these values.
  int32_t updates, requests, units;
  std::vector<uint32_t> firstBatch;
};

class JournalWalk : public JournalSync, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(JournalWalk, StopsBeforeTheFirstEventThatDoesNotFit) {
  const auto& c = GetParam();
  std::vector<InventoryEvent> events;
  // Ids 1 to 5 in journal order. The batch is a run from the front, so the expected ids always
  // begin with 1.
  for (uint32_t id = 1; id <= 5; ++id) events.push_back(Costing(id, c.updates, c.requests, c.units));
  Saved(events);
  journal->TryProcessPendingEvents();
  ASSERT_EQ(account.batches.size(), 1u);
  EXPECT_EQ(account.LastIds(), c.firstBatch);
  // The account has not answered yet, so the journal still counts the batch as under way.
  EXPECT_EQ(journal->State(), InventoryEventManagerState::ProcessEvents);
}

// Each case lets one sum end the walk. Three updates each: 9 go, a fourth event would make 12. Ten
// requests each: 20 go, a third would make 30. Fifty units each: the second would make 100. The
// small events reach 25 requests and 50 units together and still go in one call.
INSTANTIATE_TEST_SUITE_P(
    Limits, JournalWalk,
    ::testing::Values(WalkCase{"ThreeUpdatesEach_ThreeFitTheSecondsWindow", 3, 5, 1, {1, 2, 3}},
                      WalkCase{"TenRequestsEach_TwoFitOneCall", 1, 10, 1, {1, 2}},
                      WalkCase{"FiftyUnitsEach_OneFitsOneCall", 1, 5, 50, {1}},
                      WalkCase{"SmallEvents_AllFit", 1, 5, 10, {1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalSync, ASpentSecondsWindowSendsNothingAndRetriesIn15s) {
  Saved({Costing(1, 3), Costing(2, 3), Costing(3, 3), Costing(4, 3), Costing(5, 3)});
  journal->TryProcessPendingEvents();
  ASSERT_EQ(account.LastIds(), (std::vector<uint32_t>{1, 2, 3}));
  // Four events were looked at and three were sent: 4 x 3 = 12, although only 9 updates left. The
  // same sum goes into all three windows.
  EXPECT_EQ(journal->CooldownData().UpdateCountInSeconds, 12) << "the event that ended the walk is counted too";
  EXPECT_EQ(journal->CooldownData().UpdateCountInMinutes, 12);
  EXPECT_EQ(journal->CooldownData().UpdateCountInHours, 12);
  // Confirming removes events 1 to 3 and tries the next batch straight away. The seconds window
  // has no room, so that attempt ends in a timed retry instead of a batch.
  account.Confirm();
  EXPECT_EQ(PendingIds(), (std::vector<uint32_t>{4, 5}));
  EXPECT_EQ(account.batches.size(), 1u) << "the window is spent for this 15 s";
  EXPECT_EQ(tasks.GetTaskRemainTime(TaskType::SOCIALITY_INVENTORY_PENDING_EVENTS), 15);
  EXPECT_EQ(journal->State(), InventoryEventManagerState::Idle);

  After(14);
  EXPECT_EQ(account.batches.size(), 1u);
  // Reaches 16 s. At exactly 15 s the window would still be running, so the test steps beyond the
  // boundary before it expects events 4 and 5.
  After(2);
  ASSERT_EQ(account.batches.size(), 2u) << "the retry went once the window restarted";
  EXPECT_EQ(account.LastIds(), (std::vector<uint32_t>{4, 5}));
}

TEST_F(JournalSync, AnEventCostlierThanAWindowWaitsForItsRestart) {
  UpdatePlayerDataCooldownData spent;
  // 148 used updates leave 2 in the minutes window, while the seconds and hours windows are
  // untouched, so this window alone holds the event back.
  spent.UpdateCountInMinutes = 148;
  spent.LastUpdateInMinutesTicks = kNow * kTicks;
  journal->SetCooldownData(spent);
  Saved({Costing(1, 5)});
  journal->TryProcessPendingEvents();
  EXPECT_TRUE(account.batches.empty()) << "5 updates do not fit the 2 left";
  // The retry falls due during this jump, finds the window at its inclusive boundary and is set
  // again. The next step reaches 315 s, where the window restarts and the 5 updates fit.
  After(300);
  EXPECT_TRUE(account.batches.empty()) << "a window 300 s old is still running";
  After(15);
  ASSERT_EQ(account.batches.size(), 1u);
}

TEST_F(JournalSync, AnUnsplitHeadGoesAloneAndLeavesTheWindowsAsTheyWere) {
  UpdatePlayerDataCooldownData spent;
  // The seconds window is already full, which would stop a split event. The unsplit head is sent
  // regardless of it.
  spent.UpdateCountInSeconds = 10;
  spent.LastUpdateInSecondsTicks = kNow * kTicks;
  journal->SetCooldownData(spent);
  // Event 2 is split and cheap, and still stays behind: an unsplit event shares its batch with
  // nothing.
  Saved({Costing(1, 3, 5, 1, Type::GrantChest, false), Costing(2, 1)});
  journal->TryProcessPendingEvents();
  ASSERT_EQ(account.batches.size(), 1u);
  EXPECT_EQ(account.LastIds(), (std::vector<uint32_t>{1}));
  EXPECT_EQ(journal->CooldownData().UpdateCountInSeconds, 10);
  EXPECT_EQ(journal->CooldownData().LastUpdateInSecondsTicks, kNow * kTicks);
}

TEST_F(JournalSync, NothingGoesWhileThePlayerIsNotAuthenticated) {
  account.authenticated = false;
  // ProcessEvent writes the event to the journal and then tries to send by itself, so no separate
  // call is needed here. Logged out, it stops after the writing.
  journal->ProcessEvent(Type::GrantStars, {}, {Item(ItemType::Star, std::nullopt, 2)});
  EXPECT_TRUE(account.batches.empty());
  EXPECT_EQ(PendingIds().size(), 1u);
  account.authenticated = true;
  journal->ProcessEvent(Type::GrantStars, {}, {Item(ItemType::Star, std::nullopt, 2)});
  ASSERT_EQ(account.batches.size(), 1u);
  EXPECT_EQ(account.batches[0].size(), 2u) << "the waiting event goes with the new one";
}

// ---- answers ----------------------------------------------------------------------------------

TEST_F(JournalSync, AConfirmedBatchLeavesTheJournalAndTheFileThenTheRestGoes) {
  // The first three use 9 updates. Event 4 would bring the seconds count to 10 and is left for
  // later.
  Saved({Costing(1, 3), Costing(2, 3), Costing(3, 3), Costing(4, 1)});
  journal->SetCooldownData({});
  journal->TryProcessPendingEvents();
  ASSERT_EQ(account.LastIds(), (std::vector<uint32_t>{1, 2, 3}));
  // Arrives while the first batch is unanswered, so it is only appended behind event 4.
  journal->ProcessEvent(Type::GrantStars, {}, {Item(ItemType::Star, std::nullopt, 1)});
  EXPECT_EQ(account.batches.size(), 1u) << "one batch in flight at a time";
  account.Confirm();
  // A second store over the same folder reads what was really written, independent of the
  // journal's memory.
  SaveManager reader(folder.Path(), std::make_shared<test_support::NoZones>(), SaveCipherSettings::Default());
  reader.Load();
  // Event 4 and the star grant remain; events 1 to 3 are gone.
  ASSERT_EQ(reader.GetInventoryEvents().size(), 2u) << "the file lost the confirmed events";
  EXPECT_EQ(reader.GetInventoryEvents()[0].Id, 4u);
}

TEST_F(JournalSync, TheLastConfirmedBatchAsksForANewAuthentication) {
  Saved({Costing(1, 1)});
  journal->TryProcessPendingEvents();
  account.Confirm();
  // With nothing left to send, the confirmation leads to EnsureLogin in place of another batch.
  EXPECT_TRUE(PendingIds().empty());
  EXPECT_EQ(account.logins, 1);
}

TEST_F(JournalSync, AFailedBatchKeepsItsEventsAndGoesAgainAfter15s) {
  Saved({Costing(1, 1), Costing(2, 1)});
  journal->TryProcessPendingEvents();
  // A failure does not resend at once. The journal turns idle and leaves the second attempt to the
  // timed task.
  account.Fail();
  EXPECT_EQ(PendingIds(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(journal->State(), InventoryEventManagerState::Idle);
  EXPECT_EQ(tasks.GetTaskRemainTime(TaskType::SOCIALITY_INVENTORY_PENDING_EVENTS), 15);
  After(14);
  EXPECT_EQ(account.batches.size(), 1u);
  // Exactly 15 s is enough here, unlike after a spent window: the two events cost 2 updates, so
  // there is still room and only the retry's own delay counts.
  After(1);
  ASSERT_EQ(account.batches.size(), 2u);
  EXPECT_EQ(account.LastIds(), (std::vector<uint32_t>{1, 2}));
  account.Confirm();
  // A successful answer must not leave the old retry behind, or it would fire later with nothing
  // to do.
  EXPECT_FALSE(tasks.HasTask(TaskType::SOCIALITY_INVENTORY_PENDING_EVENTS));
}

// ---- resets -----------------------------------------------------------------------------------

TEST_F(JournalSync, AResetWaitsForTheBatchInFlight) {
  Saved({Costing(1, 1)});
  journal->TryProcessPendingEvents();
  bool reset = false;
  CombinedPlayerInfo info;
  info.VirtualCurrency.insert_or_assign("CR", 5u);
  // Called with a batch unanswered, so both the rebuilding and the callback are put off. Rewriting
  // the journal now would replace events whose confirmation is still to come.
  journal->ResetInventory(info, [&] { reset = true; });
  EXPECT_FALSE(reset);
  EXPECT_EQ(PendingIds(), (std::vector<uint32_t>{1}));
  // Event 1 is removed first, then the postponed reset writes its own events and calls back.
  account.Confirm();
  EXPECT_TRUE(reset);
  const auto events = journal->Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().Type, Type::ResetEventId);
  EXPECT_EQ(account.logins, 0) << "the reset took the place of the follow-up";
}

TEST_F(JournalSync, ThisSessionsResetIsSentWithTheEventsBehindIt) {
  // The callback starts the sending once the reset events are written. Unlike reset events loaded
  // from a save, those written in this session may go out as they are.
  journal->ResetInventory(CombinedPlayerInfo{}, [&] { journal->TryProcessPendingEvents(); });
  journal->ProcessEvent(Type::GrantStars, {}, {Item(ItemType::Star, std::nullopt, 1)});
  ASSERT_EQ(account.batches.size(), 1u);
  EXPECT_EQ(account.batches[0].front().Type, Type::ResetEventId);
}

TEST_F(JournalSync, AnEarlierSessionsResetIsReplacedByAFreshOne) {
  // Reset events found in the save come from an earlier run. They are at the front, so the
  // ordinary event 3 cannot pass them.
  Saved({Costing(1, 1, 5, 1, Type::ResetEventId), Costing(2, 1, 5, 1, Type::GrantReset), Costing(3, 1)});
  journal->TryProcessPendingEvents();
  EXPECT_TRUE(account.batches.empty()) << "old reset events are never sent";
  ASSERT_EQ(account.infoRequests, 1) << "a fresh info for the new reset";
  EXPECT_EQ(journal->State(), InventoryEventManagerState::Reset);
  journal->TryProcessPendingEvents();
  EXPECT_TRUE(account.batches.empty()) << "nothing goes while the reset waits";

  // Answering the request completes the reset: the journal is rebuilt from this info, and its one
  // instance id must come back in the revoke event.
  CombinedPlayerInfo info;
  info.Inventory = {{"AddMoves", "Boost", "server-a1", 2}};
  account.infoAnswer(info);
  ASSERT_EQ(account.batches.size(), 1u) << "the new reset goes at once";
  const auto& sent = account.batches[0];
  EXPECT_EQ(sent.front().Type, Type::ResetEventId);
  EXPECT_EQ(sent.front().Id, 1u) << "the numbering starts again";
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[1].Type, Type::RevokeReset);
  // The payload is a variant; std::get throws if the revoke event carries another kind of data.
  EXPECT_EQ(std::get<std::vector<std::string>>(sent[1].Data->Data), (std::vector<std::string>{"server-a1"}));
}

// ---- the server's holdings ----------------------------------------------------------------

TEST_F(JournalSync, WithNothingPendingTheHoldingsBecomeTheServers) {
  // True because SetUp left the journal empty; pending events would mean that the server does not
  // yet know all local changes.
  ASSERT_TRUE(journal->CanSynchronizeInventory());
  const auto owned = player->GetItemSubtypeToCount();
  // Without any holdings, the loop below would have nothing to compare with 0.
  ASSERT_FALSE(owned.empty());
  CombinedPlayerInfo info;
  info.VirtualCurrency.insert_or_assign("CR", 321u);
  info.Inventory = {{"AddMoves", "Boost", "a1", 7}};
  EXPECT_TRUE(journal->TrySynchronizeInventory(info));
  EXPECT_EQ(player->GetItemCount(ItemType::Crystal), 321);
  EXPECT_EQ(player->GetItemCount(item_subtypes::BoostType::AddMoves), 7);
  // Covers the other subtypes the player holds. The server named only crystals and AddMoves, so
  // apart from the life store the rest must have been cleared.
  for (const auto& [subtype, count] : player->GetItemSubtypeToCount()) {
    if (subtype == ItemSubtype(ItemType::Crystal) || subtype == ItemSubtype(item_subtypes::BoostType::AddMoves)) continue;
    // The life store never goes below its first slots.
    if (subtype == ItemSubtype(ItemType::LifeSlot) || subtype == ItemSubtype(ItemType::Life)) continue;
    EXPECT_EQ(count, 0) << "what the server lacks becomes 0: " << ItemUtils::GenerateItem(subtype, count).ToString();
  }
  EXPECT_TRUE(PendingIds().empty()) << "adopting the server's holdings writes no event";
  EXPECT_TRUE(account.batches.empty());
}

TEST_F(JournalSync, WithEventsPendingTheHoldingsStayAndTheEventsGo) {
  Saved({Costing(1, 1)});
  const int32_t crystals = player->GetItemCount(ItemType::Crystal);
  CombinedPlayerInfo info;
  info.VirtualCurrency.insert_or_assign("CR", 1u);
  // The call refuses the server's balance and sends the pending event itself; no
  // TryProcessPendingEvents is needed for the batch checked below.
  EXPECT_FALSE(journal->TrySynchronizeInventory(info));
  EXPECT_EQ(player->GetItemCount(ItemType::Crystal), crystals);
  EXPECT_EQ(account.batches.size(), 1u);
}

TEST_F(JournalSync, AReloadAskedDuringABatchWaitsForItsEndAndTakesThePlaceOfTheFollowUp) {
  // 20 + 10 = 30 requests do not fit one call, so event 2 is certain to be pending when the first
  // batch is confirmed.
  Saved({Costing(1, 1, 20), Costing(2, 1, 10)});
  journal->TryProcessPendingEvents();
  ASSERT_EQ(account.LastIds(), (std::vector<uint32_t>{1}));
  // Reading the save now would bring the unanswered event 1 back into the list, so the reload is
  // only noted and the state stays as it was.
  journal->Initialize();
  EXPECT_EQ(journal->State(), InventoryEventManagerState::ProcessEvents);
  account.Confirm();
  // The confirmed event has to leave the save before the postponed reload reads it; otherwise
  // event 1 would return and be sent twice.
  EXPECT_EQ(PendingIds(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(journal->State(), InventoryEventManagerState::Idle);
  EXPECT_EQ(account.batches.size(), 1u) << "the reload ran instead of the next batch";
}

}  // namespace
