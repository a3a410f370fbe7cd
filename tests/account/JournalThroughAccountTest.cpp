// The inventory journal sent through the account service, end to end: the
// process's account logs in to the real server, the journal (joined to it by
// AccountJournalLink, as start-up wires them) sends the changes the player
// made before and after the login, and the server's inventory ends equal to
// the player's holdings. The server counts the journal's rate windows on the
// real clock, so the manual clock starts at the real time and moves on to
// each held-back batch's retry, as a player's time would.

#include <ctime>
#include <map>
#include <memory>

#include "account/AccountTestSupport.h"
#include "items/Player.h"
#include "online/account/AccountJournalLink.h"
#include "online/journal/BackendJournalAccount.h"
#include "online/journal/InventoryEventManager.h"

namespace account_test {
namespace {

using online::InventoryEventManager;
using online::InventoryEventManagerState;

Item CrystalItems(int32_t n) { return Item(ItemType::Crystal, std::nullopt, n); }
Item Boost(const char* name, int32_t n) { return Item(ItemType::Boost, name, n); }

// Holdings by subtype name; zero counts left out (the server keeps no empty stacks).
std::map<std::string, int32_t> Holdings(const ItemSubtypeToCount& counts) {
  std::map<std::string, int32_t> out;
  for (const auto& [subtype, count] : counts)
    if (count != 0) out[ItemSubtypeToString(subtype)] = count;
  return out;
}

class JournalThroughAccount : public AccountTest {
 public:
  JournalThroughAccount() : AccountTest(static_cast<int64_t>(std::time(nullptr))) {}

  void SetUp() override {
    InventoryEventManager::ResetInstance();
    online::AccountJournalLink::ResetInstance();
    AccountTest::SetUp();
    if (IsSkipped()) return;
    // As the main menu's set-up wires them.
    auto& journal = InventoryEventManager::GetInstance();
    journal.SetSaveManager(save);
    journal.SetPlayer(player.get());
    journal.Initialize();
    player->SetTaskManager(&tasks);
    player->SetSaveManager(save);
    player->SetInventoryEventManager(&journal);
    account->SetInventoryEventManager(&journal);
    journal.SetTaskManager(&tasks);
    online::AccountJournalLink::Connect();
    player->Initialize();  // the starting holdings are journalled, nothing is sent yet
  }
  void TearDown() override {
    online::AccountJournalLink::ResetInstance();
    InventoryEventManager::ResetInstance();
    player.reset();
    AccountTest::TearDown();
  }

  static InventoryEventManager& Journal() { return InventoryEventManager::GetInstance(); }

  // The journal at rest with nothing left to send, and the round of the
  // account that follows its last batch over.
  bool JournalSettled() {
    return Settle([&] {
      return !Journal().ContainsPendingEvents() && Journal().State() == InventoryEventManagerState::Idle &&
             Journal().ProcessingEvents().empty() && account->IsAuthenticated() && !account->IsAuthenticating();
    });
  }

  // The server's inventory of the logged-in account, read as the journal reads it.
  std::map<std::string, int32_t> ServerHoldings() {
    auto inventory = Inventory(*accountClient);
    platform::backend::CombinedPlayerInfo info;
    info.Inventory = inventory.Inventory;
    info.VirtualCurrency = inventory.VirtualCurrency;
    const auto journalInfo = online::BackendJournalAccount::ToJournalInfo(info);
    ItemSubtypeToCount counts;
    for (const auto& [subtype, item] :
         InventoryEventManager::ConvertServerInventory(journalInfo.Inventory, journalInfo.VirtualCurrency))
      counts[subtype] = item.Count;
    return Holdings(counts);
  }

  std::map<std::string, int32_t> LocalHoldings() { return Holdings(player->GetItemSubtypeToCount()); }

  int clockMoves = 0;
  std::unique_ptr<Player> player = std::make_unique<Player>();

 protected:
  bool UsesProcessAccount() const override { return true; }
  // A batch held back by a spent rate window goes at its retry, 15 s on; an
  // upload closer than 10 s to the last one waits its 15 s too.
  bool MoveClockOn() override {
    constexpr auto kRetry = TT::SOCIALITY_INVENTORY_PENDING_EVENTS;
    if (Journal().State() == InventoryEventManagerState::Idle && tasks.HasTask(kRetry)) {
      Advance(tasks.GetTaskRemainTime(kRetry));
      ++clockMoves;
      return true;
    }
    if (tasks.HasTask(TT::SOCIALITY_ENSURE_SAVE)) {
      Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_SAVE));
      return true;
    }
    return false;
  }
};

TEST_P(JournalThroughAccount, TheChangesOfBeforeAndAfterTheLoginReachTheServerInventory) {
  // Before the login: the starting holdings and a daily reward, kept in the save.
  std::vector<Item> reward{CrystalItems(30), Boost("AddMoves", 60), Boost("Dynamite", 3)};
  ASSERT_TRUE(player->GrantDailyRewardItems(reward));
  ASSERT_TRUE(Journal().ContainsPendingEvents());
  ASSERT_TRUE(LoginAndSettle(*account)) << log.Text();

  // After it: level rewards, stars and a level's spending, more events than
  // the seconds window lets through at once.
  for (int64_t level = 1; level <= 6; ++level) {
    std::vector<Item> won{CrystalItems(static_cast<int32_t>(level) * 5)};
    ASSERT_TRUE(player->GrantLevelItems(InventoryEventType::GrantOneTimeWin, level, won));
    ASSERT_TRUE(player->GrantStars(3));
  }
  std::vector<Item> spent{Boost("AddMoves", 2), Boost("Dynamite", 1)};
  ASSERT_TRUE(player->ConsumeLevelItems(6, spent));
  ASSERT_TRUE(player->ConsumeStars(4));
  const auto expected = LocalHoldings();
  ASSERT_EQ(expected.at(ItemSubtypeToString(ItemType::Crystal)), 30 + 5 * (1 + 2 + 3 + 4 + 5 + 6));

  ASSERT_TRUE(JournalSettled()) << log.Text();
  EXPECT_GT(clockMoves, 0) << "the seconds window held batches back";
  EXPECT_EQ(ServerHoldings(), expected);
  // The login after the last batch brought the holdings in step: nothing moved.
  EXPECT_EQ(LocalHoldings(), expected);
  EXPECT_TRUE(save->GetInventoryEvents().empty()) << "the save keeps no sent event";
}

TEST_P(JournalThroughAccount, ARefusedBatchStaysInTheJournalAndGoesWithTheNextChange) {
  ASSERT_TRUE(LoginAndSettle(*account)) << log.Text();
  ASSERT_TRUE(JournalSettled()) << log.Text();
  Script(backend_protocol::route::CloudScript, ErrorCode::InternalError);
  std::vector<Item> reward{CrystalItems(12)};
  ASSERT_TRUE(player->GrantDailyRewardItems(reward));
  ASSERT_TRUE(Settle([&] { return Journal().State() == InventoryEventManagerState::Idle; }));
  EXPECT_TRUE(Journal().ContainsPendingEvents()) << "the refused batch kept its event";

  ASSERT_TRUE(player->GrantStars(2));
  ASSERT_TRUE(JournalSettled()) << log.Text();
  EXPECT_EQ(ServerHoldings(), LocalHoldings());
  EXPECT_EQ(ServerHoldings().at(ItemSubtypeToString(ItemType::Crystal)), 12);
}

INSTANTIATE_TEST_SUITE_P(Stores, JournalThroughAccount, ::testing::ValuesIn(Stores()), server_test::StoreName);

}  // namespace
}  // namespace account_test
