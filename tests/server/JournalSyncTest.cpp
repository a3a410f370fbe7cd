// The inventory journal's synchronisation against the real server over
// loopback: batches within the limits reach the server inventory and the
// local holdings follow it, a reset rebuilds the server inventory from the
// local holdings, a failed batch goes again after 15 s of the fake clock,
// and a game_server killed with SIGKILL mid-way loses no acknowledged event
// and applies none twice.

#include <ctime>
#include <memory>

#include "engine/Resources.h"
#include "framework/tasks/TaskManager.h"
#include "items/Player.h"
#include "online/journal/BackendJournalAccount.h"
#include "online/journal/InventoryEventManager.h"
#include "save/SaveCipherSettings.h"
#include "save/SaveManager.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"
#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace server_test {
namespace {

using online::InventoryEventManager;
using online::InventoryEventManagerState;
using Type = InventoryEventType;

Item CrystalItems(int32_t n) { return Item(ItemType::Crystal, std::nullopt, n); }
Item AddMoves(int32_t n) { return Item(ItemType::Boost, "AddMoves", n); }

// The game's side: save, player, journal and the journal's account over a
// backend client, on a fake clock that starts at the real time (the server
// counts its windows on the real clock).
class JournalSide {
 public:
  explicit JournalSide(const std::filesystem::path& folder)
      : clock_(static_cast<int64_t>(std::time(nullptr))), account_(journal_, &tasks_) {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    save_ = std::make_unique<SaveManager>(folder, std::make_shared<test_support::NoZones>(), SaveCipherSettings::Default());
    save_->Load();
    player_.SetSaveManager(save_.get());
    player_.SetTaskManager(&tasks_);
    player_.SetInventoryEventManager(&journal_);
    journal_.SetSaveManager(save_.get());
    journal_.SetPlayer(&player_);
    journal_.SetAccountManager(&account_);
    journal_.SetTaskManager(&tasks_);
    player_.Initialize();
    // The player's first grants (lives) are journalled: the tests start from none.
    save_->UpdateInventoryEvents({});
    journal_.Initialize();
  }
  ~JournalSide() { engine::Resources::SetRoot(previousRoot_); }

  void Use(BackendClient& client) { account_.SetClient(&client); }
  bool Login(const std::string& device) {
    std::optional<bool> ok;
    account_.LoginWithDevice(ServerTest::Device(device), [&](bool result) { ok = result; });
    return Pump([&] { return ok.has_value(); }) && *ok;
  }
  // Pumps the answers; whenever the journal rests with events waiting, the
  // clock moves 16 s and the due tasks (the retries) run.
  bool Pump(const std::function<bool()>& done, int maxRetries = 200) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline || maxRetries < 0) return false;
      if (engine::Dispatcher::GetInstance().RunPending() > 0) continue;
      if (journal_.State() == InventoryEventManagerState::Idle && tasks_.HasTask(PendingTask())) {
        After(16);
        --maxRetries;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return true;
  }
  // Until the journal is empty and the login that follows has come.
  bool Settle() {
    return Pump([&] {
      return !journal_.ContainsPendingEvents() && journal_.State() == InventoryEventManagerState::Idle &&
             !tasks_.HasTask(PendingTask()) && journal_.ProcessingEvents().empty() && loginsSeen_ < account_.LoginCount();
    }) && (loginsSeen_ = account_.LoginCount(), true);
  }
  void After(int seconds) {
    clock_->AdvanceSeconds(seconds);
    tasks_.Tick();
  }
  static framework::Task::TaskType PendingTask() {
    return framework::Task::TaskType::SOCIALITY_INVENTORY_PENDING_EVENTS;
  }

  InventoryEventManager& Journal() { return journal_; }
  Player& PlayerOf() { return player_; }
  framework::TaskManager& Tasks() { return tasks_; }
  online::BackendJournalAccount& Account() { return account_; }
  void NoteLogins() { loginsSeen_ = account_.LoginCount(); }

 private:
  test_support::ScopedWallClock clock_;
  framework::TaskManager tasks_;
  std::unique_ptr<SaveManager> save_;
  InventoryEventManager journal_;
  online::BackendJournalAccount account_;
  Player player_;
  std::filesystem::path previousRoot_;
  int loginsSeen_ = 0;
};

class JournalSyncTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (IsSkipped()) return;
    side = std::make_unique<JournalSide>(folder.Path());
    side->Use(NewClient());
  }
  void TearDown() override {
    side.reset();
    ServerTest::TearDown();
  }
  test_support::LogCapture log;
  test_support::TempFolder folder{"journal_sync_server_test"};
  std::unique_ptr<JournalSide> side;
};

TEST_P(JournalSyncTest, BatchesReachTheServerAndTheHoldingsFollowIt) {
  ASSERT_TRUE(side->Login(UniqueName("device-")));
  side->NoteLogins();
  auto& journal = side->Journal();
  int32_t crystals = 0;
  for (int i = 1; i <= 12; ++i) {
    journal.ProcessEvent(Type::GrantChest, {}, {CrystalItems(i)});
    crystals += i;
  }
  journal.ProcessEvent(Type::GrantDailyRewardItem, {}, {AddMoves(60)});  // cut into several events
  ASSERT_TRUE(side->Settle()) << log.Text();

  auto& client = *side->Account().Client();
  const auto inventory = Inventory(client);
  EXPECT_EQ(Balance(inventory, "CR"), crystals);
  EXPECT_EQ(Uses(inventory, "AddMoves"), 60);
  // The login after the last batch set the local holdings to the server's.
  EXPECT_EQ(side->PlayerOf().GetItemCount(ItemType::Crystal), crystals);
  EXPECT_EQ(side->PlayerOf().GetItemCount(item_subtypes::BoostType::AddMoves), 60);
  // The server counted the windows the journal spent.
  EXPECT_GT(journal.CooldownData().UpdateCountInHours, 0);
}

TEST_P(JournalSyncTest, AResetRebuildsTheServerInventoryFromTheLocalHoldings) {
  ASSERT_TRUE(side->Login(UniqueName("device-")));
  side->NoteLogins();
  auto& journal = side->Journal();
  journal.ProcessEvent(Type::GrantChest, {}, {CrystalItems(40), AddMoves(5), Item(ItemType::Boost, "Dynamite", 3)});
  ASSERT_TRUE(side->Settle()) << log.Text();

  // The device's holdings now differ from the server's, and the save wins.
  auto& player = side->PlayerOf();
  player.SetItem(CrystalItems(7));
  player.SetItem(AddMoves(2));
  player.SetItem(Item(ItemType::Boost, "Dynamite", 0));
  journal.ResetInventory(std::nullopt, [&] { journal.TryProcessPendingEvents(); });
  ASSERT_TRUE(side->Settle()) << log.Text();

  const auto inventory = Inventory(*side->Account().Client());
  EXPECT_EQ(Balance(inventory, "CR"), 7);
  EXPECT_EQ(Uses(inventory, "AddMoves"), 2);
  EXPECT_EQ(Uses(inventory, "Dynamite"), 0) << "the server's instances were revoked";
  EXPECT_EQ(player.GetItemCount(ItemType::Crystal), 7);
}

TEST_P(JournalSyncTest, AFailedBatchGoesAgainAfter15sOfTheFakeClock) {
  ASSERT_TRUE(side->Login(UniqueName("device-")));
  side->NoteLogins();
  auto res = Raw(backend_protocol::route::TestScriptErrors,
                 Json{{"path", backend_protocol::route::CloudScript}, {"code", 1500}, {"times", 1}}.dump());
  ASSERT_TRUE(res && res->status == 200);
  auto& journal = side->Journal();
  journal.ProcessEvent(Type::GrantChest, {}, {CrystalItems(9)});
  ASSERT_TRUE(side->Pump([&] { return journal.State() == InventoryEventManagerState::Idle; }));
  EXPECT_TRUE(journal.ContainsPendingEvents()) << "the refused batch kept its events";
  EXPECT_EQ(side->Tasks().GetTaskRemainTime(JournalSide::PendingTask()), 15);
  side->After(14);
  EXPECT_EQ(journal.State(), InventoryEventManagerState::Idle) << "not before 15 s";
  side->After(1);
  EXPECT_EQ(journal.State(), InventoryEventManagerState::ProcessEvents);
  ASSERT_TRUE(side->Settle()) << log.Text();
  EXPECT_EQ(Balance(Inventory(*side->Account().Client()), "CR"), 9);
}

INSTANTIATE_TEST_SUITE_P(Stores, JournalSyncTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

// The journal against a game_server process that is killed with SIGKILL
// while batches are out, then started again on the same database.
class JournalKillTest : public ::testing::TestWithParam<std::string> {};

TEST_P(JournalKillTest, SigkillDuringSynchronisationLosesNoAcknowledgedEventAndAppliesNoneTwice) {
  std::filesystem::path dbFolder;
  const std::string db = TestDatabaseUrl(GetParam(), dbFolder);
  if (db.empty()) GTEST_SKIP() << "GAME_TEST_POSTGRES_URL is not set";
  engine::Dispatcher::ResetInstance();
  test_support::LogCapture log;
  test_support::TempFolder folder{"journal_kill_test"};
  JournalSide side(folder.Path());
  auto& journal = side.Journal();
  const std::string device = UniqueName("device-");
  constexpr int kEvents = 30;
  std::size_t pendingAtKill = 0;
  {
    ServerProcess first(db);
    ASSERT_FALSE(first.Url().empty()) << "game_server did not start";
    BackendClient client(BackendSettings{first.Url(), TestConfig().titleId});
    side.Use(client);
    ASSERT_TRUE(side.Login(device));
    for (int i = 0; i < kEvents; ++i) journal.ProcessEvent(Type::GrantChest, {}, {CrystalItems(1)});
    // Some batches confirmed and one out: then the server dies.
    ASSERT_TRUE(side.Pump([&] {
      return journal.Events().size() <= kEvents - 6 && journal.State() == InventoryEventManagerState::ProcessEvents;
    }));
    first.Kill();
    ASSERT_TRUE(side.Pump([&] { return journal.State() == InventoryEventManagerState::Idle; }));
    pendingAtKill = journal.Events().size();
    EXPECT_GT(pendingAtKill, 0u) << "the batch out at the kill stays in the journal";
    EXPECT_TRUE(side.Tasks().HasTask(JournalSide::PendingTask())) << "and goes again later";
    side.Account().SetClient(nullptr);  // the client goes with this block
  }
  ServerProcess second(db);
  ASSERT_FALSE(second.Url().empty());
  BackendClient client(BackendSettings{second.Url(), TestConfig().titleId});
  side.Use(client);
  ASSERT_TRUE(side.Login(device));
  side.NoteLogins();
  ASSERT_TRUE(side.Settle()) << log.Text();
  EXPECT_FALSE(journal.ContainsPendingEvents());
  const auto inventory = [&] {
    auto inv = Wait<InventoryResult>([&](auto ok, auto err) { client.GetUserInventory(ok, err); });
    return inv.value.value_or(InventoryResult{});
  }();
  EXPECT_EQ(ServerTest::Balance(inventory, "CR"), kEvents) << "every event counted once";
  EXPECT_EQ(side.PlayerOf().GetItemCount(ItemType::Crystal), kEvents);
  side.Account().SetClient(nullptr);
  if (!dbFolder.empty()) std::filesystem::remove_all(dbFolder);
}

INSTANTIATE_TEST_SUITE_P(Stores, JournalKillTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
