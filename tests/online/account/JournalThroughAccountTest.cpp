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

#include "AccountTestSupport.h"
#include "items/Player.h"
#include "tests/shop/ShopTestSupport.h"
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

// The shop of the process over the same player and account, its purchases
// granted as soon as the store delivers them.
class PurchaseThroughAccount : public JournalThroughAccount {
 public:
  void SetUp() override {
    JournalThroughAccount::SetUp();
    if (IsSkipped()) return;
    shop.SetSaveManager(save);
    shop.SetPlayer(player.get());
    shop.SetTaskManager(&tasks);
    shop.SetAccountManager(account);
    account->SetShopManager(&shop);
    shop.Instantiate();
    shop.OnDisplayerSceneInited(&displayer);
  }
  void TearDown() override {
    if (account) account->SetShopManager(nullptr);
    JournalThroughAccount::TearDown();
  }
  static platform::store::ProductRef Bought(const std::string& transaction) {
    return std::make_shared<platform::store::Product>(platform::store::Product{
        "little_crystal_pack", "little_crystal_pack", {}, true, transaction, R"({"Store":"desktop"})"});
  }
  int32_t Crystals() { return player->GetItemCount(ItemType::Crystal); }
  // The next login pass to its end, or to the dialog or a reset it asked for.
  void NextPass() {
    Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
    ASSERT_TRUE(Settle([&] { return account->IsAuthenticated() || menu.shown || menu.resets > 0; }));
  }
  int PurchaseEvents() {
    int n = 0;
    for (const auto& e : save->GetInventoryEvents()) n += e.Type == InventoryEventType::PurchaseReal;
    return n;
  }

  ShopManager shop;
  shop_test::RecordingDisplayer displayer{shop};
};

TEST_P(PurchaseThroughAccount, AStorePurchaseIsThePlayersAtOnceAndTheServersOnce) {
  ASSERT_TRUE(LoginAndSettle(*account)) << log.Text();
  ASSERT_TRUE(JournalSettled()) << log.Text();
  const int32_t before = Crystals();
  shop.ProcessPurchase(Bought("desktop-paid-1"));
  EXPECT_EQ(Crystals(), before + 100) << "granted at once";
  EXPECT_EQ(PurchaseEvents(), 1) << "journalled once";
  ASSERT_TRUE(Settle([&] { return shop.ServerUnconfirmedPurchaseCount() == 0; })) << log.Text();
  ASSERT_TRUE(JournalSettled()) << log.Text();

  // The same transaction again (its store confirmation was lost): nothing more anywhere.
  EXPECT_EQ(shop.ProcessPurchase(Bought("desktop-paid-1")),
            platform::store::PurchaseProcessingResult::Complete);
  // Two more login passes: the server's holdings are the player's, and the
  // cloud copy of this device's save asks nothing.
  for (int pass = 0; pass < 2; ++pass) {
    NextPass();
    ASSERT_TRUE(JournalSettled()) << log.Text();
  }
  EXPECT_EQ(Crystals(), before + 100);
  EXPECT_EQ(ServerHoldings(), LocalHoldings());
  EXPECT_FALSE(menu.shown) << "no save conflict";
  EXPECT_EQ(menu.resets, 0);
}

TEST_P(PurchaseThroughAccount, APurchaseTheServerHasNotConfirmedKeepsItsGoodsAcrossLogins) {
  ASSERT_TRUE(LoginAndSettle(*account)) << log.Text();
  ASSERT_TRUE(JournalSettled()) << log.Text();
  const int32_t before = Crystals();
  Script(backend_protocol::route::PurchaseConfirm, ErrorCode::InternalError);
  shop.ProcessPurchase(Bought("desktop-paid-2"));
  EXPECT_EQ(shop.ServerUnconfirmedPurchaseCount(), 1u) << "kept in the save until the server confirms";
  // A login after the refused confirmation confirms it before the holdings are compared.
  ASSERT_TRUE(Settle([&] { return shop.ServerUnconfirmedPurchaseCount() == 0; })) << log.Text();
  NextPass();
  ASSERT_TRUE(JournalSettled()) << log.Text();
  EXPECT_EQ(Crystals(), before + 100);
  EXPECT_EQ(ServerHoldings(), LocalHoldings());
}

// The cloud and the local save differ (another device of the same account
// uploaded its own); each answer of the dialog is applied, the server's
// holdings follow the chosen save, and the dialog does not come back.
TEST_P(PurchaseThroughAccount, EachAnswerOfTheSaveDialogIsAppliedAndNotAskedAgain) {
  ASSERT_TRUE(LoginAndSettle(*account)) << log.Text();
  ASSERT_TRUE(JournalSettled()) << log.Text();
  for (const bool theirs : {true, false}) {
    SCOPED_TRACE(theirs ? "the cloud save" : "the local save");
    auto& other = NewClient();
    ASSERT_TRUE(Login(other, account->DeviceId(), false).Ok());
    SaveData theirsData = *save->SaveData();
    theirsData.SPlayerData->Crystals = Crystals() + 100;
    theirsData.DeviceId = "another-device";
    CloudVersion(other);
    const auto bytes = save->Encrypt(theirsData);
    ASSERT_TRUE(UploadSave(other, std::string(bytes.begin(), bytes.end())).Ok());
    const int32_t ours = Crystals();
    menu = RecordingDisplayer{};
    clock->AdvanceSeconds(20);
    NextPass();
    ASSERT_TRUE(menu.shown);
    EXPECT_FALSE(menu.shown->isSameDevice);
    account->TryChooseSave(theirs, menu.payload, menu.shown->theirs, menu.shown->resetInventory);
    if (theirs) {
      ASSERT_EQ(menu.resets, 1);
      // The reset map starts again from the installed save.
      player->Initialize();
      account->LoadSelfSaveData();
      account->EnsureLogin(true);
    }
    ASSERT_TRUE(JournalSettled()) << log.Text();
    const int32_t chosen = theirs ? ours + 100 : ours;
    EXPECT_EQ(Crystals(), chosen);
    EXPECT_EQ(save->SaveData()->DeviceId, account->DeviceId());
    EXPECT_EQ(ServerHoldings(), LocalHoldings());
    menu = RecordingDisplayer{};
    for (int pass = 0; pass < 2; ++pass) {
      clock->AdvanceSeconds(20);
      NextPass();
      ASSERT_TRUE(JournalSettled()) << log.Text();
    }
    EXPECT_FALSE(menu.shown) << "asked again";
    EXPECT_EQ(menu.resets, 0);
    EXPECT_EQ(Crystals(), chosen);
    EXPECT_EQ(ServerHoldings(), LocalHoldings());
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, PurchaseThroughAccount, ::testing::ValuesIn(Stores()), server_test::StoreName);

INSTANTIATE_TEST_SUITE_P(Stores, JournalThroughAccount, ::testing::ValuesIn(Stores()), server_test::StoreName);

}  // namespace
}  // namespace account_test
