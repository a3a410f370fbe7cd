// What each of the four services receives for the game's events.

#include "AnalyticsTestSupport.h"
#include "items/AnalyticsHelper.h"
#include "online/InventoryEvent.h"
#include "shop/ShopItemBundle.h"

namespace analytics_test {
namespace {

using T = AnalyticManagerType;

// Carries both the name and the number of a result. The calls the tests expect print the name, as
// in EndType="Fail", so the pair given here has to agree: FirstWin goes with 0 and Fail with 2.
AnalyticsValue EndType(int64_t value, const char* name) { return AnalyticsEnumValue{"LevelResultType", name, value}; }

// Runs each test against a hub whose services are already started and whose three recorded call
// lists are empty, so a test can compare a whole list with what its own event caused. The
// backend's writes are not cleared here; the session start test still expects exactly one write,
// so it also relies on starting up without writing an event there.
class SinksTest : public HubTest {
 protected:
  // StartAll has to come before the clears: whatever the services record while starting is then
  // dropped, and the exact list comparisons below see nothing but the test's own events.
  SinksTest() {
    StartAll();
    social->calls.clear();
    metrics->calls.clear();
    stream->calls.clear();
  }
  // The tests read the recorded calls right after this returns, without a wait or a flush, so they
  // depend on the hub having passed the event on by then.
  void Send(const std::string& name, AnalyticsBody body) { hub->EnqueueWriteEvent(name, body); }
  // Keeps the calls that begin with the prefix, in their recorded order. It serves tests that care
  // about one kind of call and leave open what else the same service received for the event.
  static std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.starts_with(prefix)) out.push_back(c);
    return out;
  }
  // Crystals have no subtype, so the services name them by their type, "Crystal". A boost is named
  // by its subtype instead: Boost("Dynamite", 2) arrives as "Dynamite" with a count of 2.
  static Item Crystals(int32_t count) { return Item(ItemType::Crystal, std::nullopt, count); }
  static Item Boost(const char* subtype, int32_t count) { return Item(ItemType::Boost, std::string(subtype), count); }
};

TEST_F(SinksTest, ASessionStartKeepsItsNameExceptAtServiceAAndItsUtmKeysOnlyThere) {
  AnalyticsBody body;
  body.insert_or_assign("UTMSource", Text("NotSet"));
  body.insert_or_assign("UTMMedium", Text("NotSet"));
  body.insert_or_assign("UTMCampaign", Text("mail"));
  body.insert_or_assign("Lives", I32(5));
  // A key with an empty value, to show that it is dropped everywhere: none of the expected texts
  // below contains Gone.
  body.insert_or_assign("Gone", AnalyticsValue{});
  Send("session_start", body);
  // The order matters here: the whole body goes out first as user properties, then the renamed
  // event follows with an empty body.
  EXPECT_EQ(stream->calls,
            (std::vector<std::string>{"UserProperties {UTMSource=\"NotSet\" UTMMedium=\"NotSet\" UTMCampaign=\"mail\" Lives=5}",
                                      "Event amp_session_start {}"}));
  // The three UTM keys are gone and Lives stays. The filter leaves open whether service B gets
  // further calls at a session start.
  EXPECT_EQ(Only(metrics->calls, "CustomEvent"), (std::vector<std::string>{"CustomEvent session_start {Lives=5}"}));
  EXPECT_EQ(social->calls, (std::vector<std::string>{"AppEvent session_start 1 {Lives=5}"}));
  EXPECT_EQ(backend->writes.size(), 1u);
  EXPECT_TRUE(backend->writes[0].starts_with("session_start {UTMSource=\"NotSet\"")) << backend->writes[0];
  EXPECT_EQ(backend->writes[0].find("Gone"), std::string::npos) << "a value of none is left out";
}

// One event at one level. The last field says whether service A should get a call for it; service
// B should get its custom event in every case.
struct OnboardingCase {
  const char* name;
  int64_t level;
  bool reachesServiceA;
};

class Onboarding : public SinksTest, public ::testing::WithParamInterface<OnboardingCase> {};

// The body holds nothing but the level, so the event name and LevelNumber alone decide whether
// service A is called.
TEST_P(Onboarding, ServiceAHearsTheOnboardingEventsOnlyUpToLevelEight) {
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", I64(GetParam().level));
  Send(GetParam().name, body);
  EXPECT_EQ(stream->calls.size(), GetParam().reachesServiceA ? 1u : 0u);
  EXPECT_EQ(Only(metrics->calls, "CustomEvent").size(), 1u) << "service B hears every level";
}

// Levels 8 and 9 of the same event pin the limit as inclusive. level_started at 12 shows that the
// limit belongs to certain events and is not a general cut-off by level.
INSTANTIATE_TEST_SUITE_P(Cases, Onboarding,
                         ::testing::Values(OnboardingCase{"play_button_clicked", 8, true},
                                           OnboardingCase{"play_button_clicked", 9, false},
                                           OnboardingCase{"field_rendered", 12, false},
                                           OnboardingCase{"level_started", 12, true}),
                         [](const auto& info) {
                           // The level is part of the test name because play_button_clicked occurs
                           // twice and gtest needs unique names: play_button_clicked_8 and
                           // play_button_clicked_9.
                           return std::string(info.param.name) + "_" + std::to_string(info.param.level);
                         });

// One event with a list of items is split up: service A gets an event per item, with the level,
// placement and source repeated in each, and service B gets an accrual per item. A chest grant
// counts as "earned", while the purchase test below expects "purchased".
TEST_F(SinksTest, AChestGrantGivesServiceATwoReceivedItemsAndServiceBTwoEarnedAccruals) {
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", I64(3));
  body.insert_or_assign("Placement", Text("level_menu"));
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(InventoryEventType::GrantChest));
  body.insert_or_assign("Items", AnalyticsValue{std::vector<Item>{Crystals(10), Boost("Dynamite", 2)}});
  Send("item_event", body);
  EXPECT_EQ(stream->calls,
            (std::vector<std::string>{
                "Event item_received {LevelNumber=3L Placement=\"level_menu\" Source=\"GrantChest\" ItemType=\"Crystal\" Count=10}",
                "Event item_received {LevelNumber=3L Placement=\"level_menu\" Source=\"GrantChest\" ItemType=\"Dynamite\" Count=2}"}));
  EXPECT_EQ(metrics->calls,
            (std::vector<std::string>{"CurrencyAccrual 10 Crystal earned", "CurrencyAccrual 2 Dynamite earned"}));
  EXPECT_TRUE(social->calls.empty());
  EXPECT_TRUE(backend->writes.empty()) << "the journal reports inventory changes to the backend";
}

TEST_F(SinksTest, ARealMoneyPurchaseGivesRevenueReceivedItemsPaymentsAndASocialPurchase) {
  // For real money the price is the 4.99 with its currency, so the item that would be paid in game
  // is the null item. The transaction id is present, unlike in the in-game purchase below.
  AnalyticsPurchaseData purchase{Item(NullItem::Instance), AnalyticsEnumValue{"ShopItemBundleType", "most_popular_pack", 1},
                                 4.99, "USD", std::string("tx-7")};
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", I64(12));
  body.insert_or_assign("Placement", Text("shop"));
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(InventoryEventType::PurchaseReal));
  body.insert_or_assign("Data", AnalyticsValue{purchase});
  body.insert_or_assign("Items", AnalyticsValue{std::vector<Item>{Crystals(100), Boost("AddMoves", 1), Boost("Dynamite", 3)}});
  Send("item_event", body);

  // One revenue call, one event for the bundle itself and one for each of the three items make
  // five. It is an ASSERT because the next checks index into the list.
  ASSERT_EQ(stream->calls.size(), 5u);
  EXPECT_EQ(stream->calls[0], "Revenue most_popular_pack 1 4.99 tx-7 none");
  // The bundle's own event carries the price and currency and keeps PurchaseReal as its source,
  // with the bundle counted as one item.
  EXPECT_EQ(stream->calls[1],
            "Event item_received {LevelNumber=12L Placement=\"shop\" Donation=\"True\" Source=\"PurchaseReal\" "
            "Currency=\"USD\" Price=4.99d ItemType=\"most_popular_pack\" Count=1}");
  // The events for the contents have no price or currency, and their source is the bundle instead
  // of PurchaseReal, which ties the 100 crystals to the pack they came in.
  EXPECT_EQ(stream->calls[2],
            "Event item_received {LevelNumber=12L Placement=\"shop\" Donation=\"True\" Source=\"most_popular_pack\" "
            "ItemType=\"Crystal\" Count=100}");
  // The contents are booked first as purchased accruals, in the order of the list, and the payment
  // comes last.
  EXPECT_EQ(metrics->calls, (std::vector<std::string>{"CurrencyAccrual 100 Crystal purchased",
                                                      "CurrencyAccrual 1 AddMoves purchased",
                                                      "CurrencyAccrual 3 Dynamite purchased",
                                                      "RealPayment tx-7 4.99 most_popular_pack USD"}));
  // The social network gets a single purchase that names the bundle; the items inside it are not
  // listed.
  EXPECT_EQ(social->calls,
            (std::vector<std::string>{"Purchase 4.99 USD {LevelNumber=12L Placement=\"shop\" ItemType=\"most_popular_pack\"}"}));
}

TEST_F(SinksTest, AnInGamePurchaseIsSpentCreditsAtTheSocialNetworkAndAnInAppPurchaseAtServiceB) {
  // Here the price is an item, 30 crystals, so the money amount is 0, the currency is empty and
  // there is no transaction id.
  AnalyticsPurchaseData purchase{Crystals(30), AnalyticsEnumValue{"ShopItemBundleType", "most_popular_pack", 1}, 0,
                                 "", std::nullopt};
  AnalyticsBody body;
  body.insert_or_assign("Placement", Text("level"));
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(InventoryEventType::PurchaseIngame));
  body.insert_or_assign("Data", AnalyticsValue{purchase});
  body.insert_or_assign("Items", AnalyticsValue{std::vector<Item>{Boost("AddMoves", 1)}});
  Send("item_event", body);
  // The 30 spent crystals become the value of the event, and the item type of the price, Crystal,
  // stands in as the currency.
  EXPECT_EQ(social->calls, (std::vector<std::string>{"AppEvent fb_mobile_spent_credits 30 {Placement=\"level\" "
                                                     "ItemType=\"most_popular_pack\" Donation=\"False\" Currency=\"Crystal\"}"}));
  // Looks at the last call alone, so the accruals that may precede it are not checked here.
  EXPECT_EQ(metrics->calls.back(), "InAppPurchase most_popular_pack level 1 30 Crystal");
}

// Comparing the whole list is what proves that no LevelUp was sent: a failed level gives the
// custom event and the end of the progression, nothing more.
TEST_F(SinksTest, AFailedLevelEndsTheProgressionUnsuccessfullyWithoutALevelUp) {
  AnalyticsBody body;
  body.insert_or_assign("MovesSpent", I32(20));
  body.insert_or_assign("Used_AddMoves", I32(1));
  body.insert_or_assign("Duration", AnalyticsValue{61.7});
  body.insert_or_assign("EndType", EndType(2, "Fail"));
  body.insert_or_assign("LevelNumber", I64(5));
  Send("level_ended", body);
  // The custom event keeps the duration of 61.7, while the progression gets whole seconds, cut off
  // to 61 and not rounded to 62. MovesSpent and Used_AddMoves are gathered as spent; without Stars
  // or Score in the body, earned stays empty.
  EXPECT_EQ(metrics->calls,
            (std::vector<std::string>{
                "CustomEvent level_ended {MovesSpent=20 Used_AddMoves=1 Duration=61.7d EndType=\"Fail\" LevelNumber=5L}",
                "EndProgression 5 successful=false duration=61 spent={MovesSpent=20 Used_AddMoves=1} earned={}"}));
  ASSERT_EQ(social->calls.size(), 1u);
  EXPECT_TRUE(social->calls[0].starts_with("AppEvent level_ended 1 {")) << social->calls[0];
}

// LevelNumber and Progress differ on purpose, 7 and 8, so a mix-up shows: the level-up must report
// 8 and the end of the progression 7.
TEST_F(SinksTest, AFirstWinLevelsUpWithTheCountsTheCustomEventLeavesOut) {
  AnalyticsBody body;
  body.insert_or_assign("Stars", I32(3));
  body.insert_or_assign("Score", I32(4200));
  body.insert_or_assign("MovesSpent", I32(12));
  body.insert_or_assign("Duration", AnalyticsValue{30.0});
  body.insert_or_assign("EndType", EndType(0, "FirstWin"));
  body.insert_or_assign("LevelNumber", I64(7));
  body.insert_or_assign("Progress", I64(8));
  body.insert_or_assign("Crystals", I32(250));
  body.insert_or_assign("HasBoosterDynamite", I32(2));
  body.insert_or_assign("HasSuperRailsXPropeller", I32(1));
  Send("level_ended", body);
  ASSERT_EQ(metrics->calls.size(), 3u);
  // The booster counts must not appear in the custom event; they turn up in the LevelUp call
  // instead.
  EXPECT_EQ(metrics->calls[0].find("HasBooster"), std::string::npos) << metrics->calls[0];
  // The keys are renamed on the way: Crystals becomes Crystal, and the prefixes HasBooster and
  // HasSuper are cut off, so HasBoosterDynamite=2 arrives as Dynamite=2.
  EXPECT_EQ(metrics->calls[1], "LevelUp 8 {Crystal=250 Dynamite=2 RailsXPropeller=1}");
  EXPECT_EQ(metrics->calls[2],
            "EndProgression 7 successful=true duration=30 spent={MovesSpent=12} earned={Stars=3 Score=4200}");
  EXPECT_EQ(Only(social->calls, "AppEvent fb_mobile_level_achieved none").size(), 1u);
}

// Missing keys must cost no more than the special call. The two level events still go out plainly,
// without a LevelUp or a progression. An item_event has no plain form at these two services, so
// with an unknown source it leaves no call at either.
TEST_F(SinksTest, ABodyWithoutTheKeysOfItsSpecialCallStillSendsThePlainPart) {
  Send("level_ended", {});
  Send("level_started", {});
  AnalyticsBody broken;
  broken.insert_or_assign("Source", Text("NoSuchKind"));
  Send("item_event", broken);
  EXPECT_EQ(metrics->calls, (std::vector<std::string>{"CustomEvent level_ended {}", "CustomEvent level_started {}"}));
  EXPECT_EQ(stream->calls, (std::vector<std::string>{"Event level_ended {}", "Event level_started {}"}));
}

TEST_F(SinksTest, AStartedLevelStartsAProgressionFromTheLastLocation) {
  // Has to be set before the event is sent, because the source of the progression comes from the
  // save and not from the body: 10003 reappears as source=10003.
  save->SaveData()->LastLevelId = 10003;
  AnalyticsBody body;
  body.insert_or_assign("LevelNumber", I64(14));
  Send("level_started", body);
  EXPECT_EQ(metrics->calls.back(), "StartProgression 14 difficulty=0 source=10003");
}

// The event is renamed and goes out with no value, whereas a plain event such as level_ended is
// sent with a value of 1.
TEST_F(SinksTest, TheRateDialogIsRatedAtTheSocialNetwork) {
  Send("rate_dialog_rated", {});
  EXPECT_EQ(social->calls, (std::vector<std::string>{"AppEvent fb_mobile_rate none {}"}));
}

}  // namespace
}  // namespace analytics_test

namespace analytics_test {
namespace {

// The facade's "item_event" as the scenes send it for a store purchase.
TEST_F(HubTest, AStorePurchaseFromThePlayerReachesTheServicesWithItsBundleAndTransaction) {
  // This test uses HubTest directly, so it has to start the services and drop their start-up calls
  // itself.
  StartAll();
  stream->calls.clear();
  metrics->calls.clear();
  AnalyticsHelper helper;
  // Joins the helper to the hub, so the body under test is the one the helper builds and not one
  // put together by hand as above.
  helper.SetSink([&](const std::string& name, const AnalyticsBody& body) { hub->EnqueueWriteEvent(name, body); });
  PurchaseEventData purchase{Item(NullItem::Instance),
                             ShopItemBundle{ShopItemBundleType::most_popular_pack,
                                            {Item(ItemType::Crystal, std::nullopt, 100)},
                                            PriceData(Valuta::Dollar, 1.99f)},
                             "tx-9"};
  helper.EnqueueProcessPlayerInventoryEvent(InventoryEventType::PurchaseReal, purchase,
                                            {Item(ItemType::Crystal, std::nullopt, 100)});
  ASSERT_FALSE(stream->calls.empty());
  // Only the beginning and the end are compared. The price starts as the float 1.99f, which is not
  // exactly 1.99 once widened to double, so the digits after 1.99 are left open.
  EXPECT_TRUE(stream->calls[0].starts_with("Revenue most_popular_pack 1 1.99")) << stream->calls[0];
  EXPECT_TRUE(stream->calls[0].ends_with("tx-9 none")) << stream->calls[0];
  // 17 characters cover "RealPayment tx-9 " with its last space. The price that follows is skipped
  // for the same reason as in the revenue call.
  EXPECT_EQ(metrics->calls.back().substr(0, 17), "RealPayment tx-9 ") << metrics->calls.back();
  EXPECT_TRUE(metrics->calls.back().ends_with("most_popular_pack USD")) << metrics->calls.back();
}

}  // namespace
}  // namespace analytics_test
