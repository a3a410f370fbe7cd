// The journal's cloud functions: events applied once per account and event
// number, refused grants, resets, rate windows; and store purchases once per
// transaction id.

#include "ServerTestSupport.h"

namespace server_test {
namespace {

// Sends events and purchases through a logged-in client, then reads the account's inventory back
// and checks the holdings there as well as the answers. Crystals show up as the currency CR,
// boosts as uses on an item, and life slots as one instance each. An event is known by its number
// within its account, so tests that resend reuse a number on purpose and the others count upwards.
// The suite runs once for each store named at the end.
class JournalTest : public ServerTest {};

TEST_P(JournalTest, AnEventIsAppliedOncePerAccountAndNumber) {
  auto& alice = LoggedInClient();
  auto& bob = LoggedInClient();
  // This one event goes out four times below: twice alone and once in a batch for alice, and once
  // for bob. Both balances must still end at 100.
  const Json crystals = GrantEvent(5, "Crystal", "", 100);
  ASSERT_TRUE(Script(alice, "ProcessInventoryEvent", crystals).Ok());
  // The answer was lost: the journal sends the same event again.
  auto retry = Script(alice, "ProcessInventoryEvent", crystals);
  ASSERT_TRUE(retry.Ok());
  // A repeat is a success that reports a duplicate, not an error.
  EXPECT_EQ(retry.value->FunctionResult["duplicates"], 1);
  EXPECT_EQ(Balance(Inventory(alice), "CR"), 100);

  // The same number on another account is that account's own event.
  ASSERT_TRUE(Script(bob, "ProcessInventoryEvent", crystals).Ok());
  EXPECT_EQ(Balance(Inventory(bob), "CR"), 100);

  // A batch that repeats a confirmed event applies only the new ones.
  auto batch = Script(alice, "ProcessInventoryEvents",
                      Batch({crystals, GrantEvent(6, "Boost", "AddMoves", 3), GrantEvent(7, "Boost", "AddMoves", 2)}));
  ASSERT_TRUE(batch.Ok());
  // Of the three events, number 5 is the duplicate, while 6 and 7 are new. The moves therefore add
  // up to 3 + 2 = 5 and the crystals stay at 100.
  EXPECT_EQ(batch.value->FunctionResult["applied"], 2);
  const auto inv = Inventory(alice);
  EXPECT_EQ(Balance(inv, "CR"), 100);
  EXPECT_EQ(Uses(inv, "AddMoves"), 5);
}

TEST_P(JournalTest, ConsumptionsAndInGamePurchasesMoveTheHoldings) {
  auto& client = LoggedInClient();
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents",
                     Batch({GrantEvent(1, "Crystal", "", 300), GrantEvent(2, "LifeSlot", "", 2),
                            GrantEvent(3, "Boost", "Dynamite", 4)}))
                  .Ok());
  Json purchase = GrantEvent(4, "Boost", "Dynamite", 3, "PurchaseIngame");
  // Items holds what is bought and Data.Data the price, so one event both adds 3 Dynamite and
  // takes 120 crystals.
  purchase["Data"]["Data"] = Json{{"Type", "Crystal"}, {"Subtype", nullptr}, {"Count", 120}};
  Json spend = GrantEvent(5, "Boost", "Dynamite", 6, "ConsumeLevel");
  Json slot = GrantEvent(6, "LifeSlot", "", 1, "ConsumeOther");
  // The order inside the batch shows in the result. Dynamite goes 4 + 3 - 6 = 1, but spending
  // first would stop at zero and leave 3 after the purchase. Crystals go 300 - 120 = 180.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents", Batch({purchase, spend, slot})).Ok());
  const auto inv = Inventory(client);
  EXPECT_EQ(Balance(inv, "CR"), 180);
  EXPECT_EQ(Uses(inv, "Dynamite"), 1);
  // One instance per life slot.
  EXPECT_EQ(std::count_if(inv.Inventory.begin(), inv.Inventory.end(), [](auto& i) { return i.ItemId == "LifeSlot"; }),
            1);
}

TEST_P(JournalTest, AConsumptionOfMoreThanTheServerHoldsLeavesNothingNeverLess) {
  auto& client = LoggedInClient();
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents",
                     Batch({GrantEvent(1, "Crystal", "", 50), GrantEvent(2, "Boost", "Dynamite", 2),
                            GrantEvent(3, "LifeSlot", "", 1)}))
                  .Ok());
  // Each consumption asks for more than is held: 80 of 50 crystals, 9 of 2 Dynamite, 4 of 1 life
  // slot. The batch must still succeed and stop each holding at zero.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents",
                     Batch({GrantEvent(4, "Crystal", "", 80, "ConsumeOther"), GrantEvent(5, "Boost", "Dynamite", 9, "ConsumeLevel"),
                            GrantEvent(6, "LifeSlot", "", 4, "ConsumeOther")}))
                  .Ok());
  auto inv = Inventory(client);
  EXPECT_EQ(Balance(inv, "CR"), 0);
  EXPECT_EQ(Uses(inv, "Dynamite"), 0);
  EXPECT_EQ(Uses(inv, "LifeSlot"), 0);
  // What comes after counts from zero, not from a debt.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvent", GrantEvent(7, "Crystal", "", 10)).Ok());
  // Had the missing 30 crystals been kept as a debt, this would read -20.
  EXPECT_EQ(Balance(Inventory(client), "CR"), 10);
}

TEST_P(JournalTest, TheCapOfSingleInstancesFollowsTheirUsesAndRevokes) {
  auto config = TestConfig();
  // A cap of 5 can be reached with a handful of events. It is set before the client logs in, so
  // every event below meets it.
  config.maxHolding = 5;
  RestartWith(config);
  auto& client = LoggedInClient();
  int64_t id = 0;
  // Gives 0 for success and the error code otherwise. Each call below takes a new number through
  // ++id, so no answer can come from a duplicate.
  const auto send = [&](Json event) { return Script(client, "ProcessInventoryEvent", std::move(event)).Code(); };
  const int refused = static_cast<int>(ErrorCode::InvalidGrant);
  // The slots held run 5, refused at 6, down to 3, back to 5, refused again, 4 after the revoke,
  // 5, and refused once more. A cap that only counted grants would refuse the event after the
  // consumption.
  ASSERT_EQ(send(GrantEvent(++id, "LifeSlot", "", 5)), 0);
  EXPECT_EQ(send(GrantEvent(++id, "LifeSlot", "", 1)), refused);
  ASSERT_EQ(send(GrantEvent(++id, "LifeSlot", "", 2, "ConsumeOther")), 0);
  EXPECT_EQ(send(GrantEvent(++id, "LifeSlot", "", 2)), 0);
  EXPECT_EQ(send(GrantEvent(++id, "LifeSlot", "", 1)), refused);
  // GrantEvent only supplies the envelope here. A revoke has no Items and lists the item instance
  // ids in Data.Data instead.
  Json revoke = GrantEvent(++id, "Crystal", "", 0, "RevokeReset");
  revoke["Data"]["Items"] = nullptr;
  // Life slots are all this account holds, so the first entry is one of them, and revoking it
  // frees exactly one place.
  revoke["Data"]["Data"] = Json::array({Inventory(client).Inventory.at(0).ItemInstanceId});
  ASSERT_EQ(send(revoke), 0);
  EXPECT_EQ(send(GrantEvent(++id, "LifeSlot", "", 1)), 0);
  EXPECT_EQ(send(GrantEvent(++id, "LifeSlot", "", 1)), refused);
  EXPECT_EQ(Uses(Inventory(client), "LifeSlot"), 5);
}

// One way to spoil a good grant, with the code it must be refused with; the name labels a failure
// in the trace.
struct BadEvent {
  const char* name;
  std::function<void(Json&)> spoil;
  ErrorCode code;
};

TEST_P(JournalTest, AGrantThatCannotBeRightIsRefusedWithItsReasonAndChangesNothing) {
  // InvalidGrant answers a readable event that asks for something not allowed, and InvalidRequest
  // one of the wrong shape. A count of -5 is therefore the first kind, and the text "10" the
  // second.
  const std::vector<BadEvent> cases = {
      {"NegativeCount", [](Json& e) { e["Data"]["Items"][0]["Count"] = -5; }, ErrorCode::InvalidGrant},
      {"UnknownKind", [](Json& e) { e["Data"]["Items"][0]["Type"] = "Diamond"; }, ErrorCode::InvalidGrant},
      {"UnknownSubtype", [](Json& e) { e["Data"]["Items"][0]["Subtype"] = "Teleport"; }, ErrorCode::InvalidGrant},
      {"OverTheCap", [](Json& e) { e["Data"]["Items"][0]["Count"] = 100001; }, ErrorCode::InvalidGrant},
      {"UnknownEventKind", [](Json& e) { e["Type"] = "GrantEverything"; }, ErrorCode::InvalidGrant},
      {"CountNotANumber", [](Json& e) { e["Data"]["Items"][0]["Count"] = "10"; }, ErrorCode::InvalidRequest},
      {"NoId", [](Json& e) { e.erase("Id"); }, ErrorCode::InvalidRequest},
  };
  auto& client = LoggedInClient();
  // All cases share one account and the numbers 10 and 11. If a refused batch left its good event
  // behind, the balance check would find 50 crystals instead of 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A good event first in the batch: the bad one must undo it too.
    Json bad = GrantEvent(11, "Boost", "AddMoves", 5);
    c.spoil(bad);
    auto answer = Script(client, "ProcessInventoryEvents", Batch({GrantEvent(10, "Crystal", "", 50), bad}));
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->Code, static_cast<int>(c.code));
    EXPECT_FALSE(answer.error->Message.empty());
    const auto inv = Inventory(client);
    EXPECT_EQ(Balance(inv, "CR"), 0);
    EXPECT_TRUE(inv.Inventory.empty());
  }
  // Event 10 was never recorded as applied.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvent", GrantEvent(10, "Crystal", "", 50)).Ok());
  // If number 10 had been recorded earlier, the grant would have counted as a duplicate and the
  // balance would be 0.
  EXPECT_EQ(Balance(Inventory(client), "CR"), 50);
}

TEST_P(JournalTest, AResetStartsTheNumberingAgainAndRebuildsTheHoldings) {
  auto& client = LoggedInClient();
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents",
                     Batch({GrantEvent(1, "Crystal", "", 40), GrantEvent(2, "Boost", "AddMoves", 7)}))
                  .Ok());
  auto before = Inventory(client);
  // Crystals are a balance and not an instance, and the 7 moves share a single one. Its id is what
  // the reset revokes below.
  ASSERT_EQ(before.Inventory.size(), 1u);

  // The reset uses numbers 1 to 4 although 1 and 2 were already applied. It has to come first in
  // the batch, so that the revoke under number 2 counts as new.
  auto resetId = GrantEvent(1, "Crystal", "", 0, "ResetEventId");
  resetId["Data"]["Items"] = nullptr;
  resetId["Time"] = 638100000000000000LL;
  auto revoke = GrantEvent(2, "Crystal", "", 0, "RevokeReset");
  revoke["Data"]["Items"] = nullptr;
  revoke["Data"]["Data"] = Json::array({before.Inventory[0].ItemInstanceId});
  // Takes away the old 40 crystals before the grant brings 25. With the old moves revoked as well,
  // only the grant's contents remain: 25 crystals and 2 moves.
  auto consume = GrantEvent(3, "Crystal", "", 40, "ConsumeReset");
  auto grant = GrantEvent(4, "Crystal", "", 25, "GrantReset");
  grant["Data"]["Items"].push_back(Json{{"Type", "Boost"}, {"Subtype", "AddMoves"}, {"Count", 2}});
  const Json reset = Batch({resetId, revoke, consume, grant});
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents", reset).Ok());
  // The whole reset sent again after a lost answer changes nothing more.
  auto again = Script(client, "ProcessInventoryEvents", reset);
  ASSERT_TRUE(again.Ok());
  // The reset event is itself among the four duplicates. If it took effect again, the numbering
  // would restart and the grant would be applied a second time.
  EXPECT_EQ(again.value->FunctionResult["duplicates"], 4);
  const auto after = Inventory(client);
  EXPECT_EQ(Balance(after, "CR"), 25);
  EXPECT_EQ(Uses(after, "AddMoves"), 2);
  // Numbers after the reset are new events.
  ASSERT_TRUE(Script(client, "ProcessInventoryEvent", GrantEvent(5, "Crystal", "", 5)).Ok());
  EXPECT_EQ(Balance(Inventory(client), "CR"), 30);
}

TEST_P(JournalTest, TheRateWindowsComeBackWithTheNextLogin) {
  // The device name is kept so that the second login, which may not create an account, returns to
  // the same one.
  const std::string device = UniqueName("device-");
  auto& client = NewClient();
  ASSERT_TRUE(Login(client, device, true).Ok());
  ASSERT_TRUE(Script(client, "ProcessInventoryEvents",
                     Batch({GrantEvent(1, "Crystal", "", 1), GrantEvent(2, "Crystal", "", 1)}))
                  .Ok());
  auto login = Login(client, device, false);
  ASSERT_TRUE(login.Ok());
  // The windows arrive with the login answer as JSON text, so the value is checked for presence
  // and then parsed.
  auto value = login.value->InfoResultPayload->ReadOnlyValue("UpdatePlayerDataCooldownData");
  ASSERT_TRUE(value);
  const Json windows = Json::parse(*value);
  EXPECT_EQ(windows["UpdateCountInSeconds"], 6);  // two events of 3 updates
  EXPECT_EQ(windows["UpdateCountInMinutes"], 6);
  EXPECT_EQ(windows["UpdateCountInHours"], 6);
  EXPECT_GT(windows["LastUpdateInSecondsTicks"].get<int64_t>(), 0);
}

TEST_P(JournalTest, AStorePurchaseIsGrantedOncePerTransactionId) {
  auto& alice = LoggedInClient();
  auto& bob = LoggedInClient();
  // Turns the callback call into one that waits for its result, so each purchase below finishes
  // before the next begins.
  auto confirm = [&](BackendClient& c, const std::string& tx, const std::string& item) {
    return Wait<PurchaseResult>([&](auto ok, auto err) { c.ConfirmPurchase(tx, item, ok, err); });
  };
  const std::string tx = UniqueName("tx-");
  auto first = confirm(alice, tx, "little_crystal_pack");
  ASSERT_TRUE(first.Ok());
  EXPECT_TRUE(first.value->Granted);
  auto repeat = confirm(alice, tx, "little_crystal_pack");
  ASSERT_TRUE(repeat.Ok());
  // A repeated confirmation is a success without a grant, told apart by AlreadyProcessed. The
  // balance stays at 100, not 200.
  EXPECT_FALSE(repeat.value->Granted);
  EXPECT_TRUE(repeat.value->AlreadyProcessed);
  EXPECT_EQ(Balance(Inventory(alice), "CR"), 100);

  // A transaction id belongs to the account and the item it was first used with. Changing either
  // one is refused, and bob's balance shows that nothing was granted.
  EXPECT_EQ(confirm(bob, tx, "little_crystal_pack").Code(), static_cast<int>(ErrorCode::TransactionAlreadyClaimed));
  EXPECT_EQ(confirm(alice, tx, "grand_crystal_pack").Code(), static_cast<int>(ErrorCode::TransactionAlreadyClaimed));
  EXPECT_EQ(Balance(Inventory(bob), "CR"), 0);
  // A new transaction id makes the unknown item the only possible reason for the refusal.
  EXPECT_EQ(confirm(alice, UniqueName("tx-"), "no_such_pack").Code(), static_cast<int>(ErrorCode::UnknownItem));

  // Bob's refused claim gave him nothing, so the holdings checked below are exactly the contents
  // of this pack: one purchase can grant both currency and items.
  auto bundle = confirm(bob, UniqueName("tx-"), "best_offer_pack");
  ASSERT_TRUE(bundle.Ok());
  const auto inv = Inventory(bob);
  EXPECT_EQ(Balance(inv, "CR"), 800);
  EXPECT_EQ(Uses(inv, "AddMoves"), 2);
  EXPECT_EQ(Uses(inv, "ScotchXFirework"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, JournalTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
