// Title data, A/B data, the catalogue and the cloud functions, read by the
// account service from the real server after a login.

#include "AccountTestSupport.h"
#include "online/StartupServices.h"

namespace account_test {
namespace {

// The analytics hub's side: the A/B segments and the user properties.
class RecordingHub final : public online::AnalyticsManager {
 public:
  // Replaces the list at each call, so segments shows the latest set, while the other two lists
  // keep growing and their back() is the newest value.
  void SetABExperimentUserProperties(const framework::OrderedMap<online::ABExperimentType, std::string>& map) override {
    segments.clear();
    for (const auto& [type, segment] : map) segments.emplace_back(framework::EnumToString(type), segment);
  }
  void SetUserProperty(const std::string& name, bool value) override { properties.emplace_back(name, value); }
  void OnUpdateAccountId(const std::optional<std::string>& id) override { accountIds.push_back(id); }
  std::vector<std::pair<std::string, std::string>> segments;
  std::vector<std::pair<std::string, bool>> properties;
  std::vector<std::optional<std::string>> accountIds;
};

class RemoteData : public AccountTest {
 protected:
  // A server of our own whose title data and A/B data tell their source.
  void StartTaggedServer(bool withExperiments = true) {
    // The fixture's server is stopped and replaced, so the account must also get a new client
    // below; one made for the old server would have nobody to talk to.
    server_->Stop();
    auto config = server_test::TestConfig();
    // The "from" tags let a test tell which source a delivered table came from. NotAKey stands for
    // a key the account does not know, which must not disturb the others.
    config.titleData = Json{{"RateAppDialog", "Clouds"},
                            {"AdPlacementCooldowns", R"({"from":"title"})"},
                            {"AdPlacementItemCooldowns", R"({"from":"title items"})"},
                            {"NotAKey", "ignored"}};
    // Each experiment has a single segment, so the assignment is certain and the tests can expect
    // exact names. AdPlacementItemCooldowns has no experiment on purpose of comparison: its title
    // value must survive.
    config.abExperiments = Json{
        {"RateAppDialog", {{"segments", Json::array({{{"id", "molly"}, {"weight", 100}, {"data", "Molly"}}})}}},
        {"AdMovesPackVideoCooldown",
         {{"segments", Json::array({{{"id", "short"}, {"weight", 100}, {"data", R"({"from":"ab"})"}}})}}}};
    if (!withExperiments) config.abExperiments = Json::object();
    server_ = std::make_unique<server::GameServer>(
        std::move(config), server::Storage::Open("sqlite:" + (folder_ / "tagged.db").string()));
    std::string error;
    ASSERT_TRUE(server_->Start("127.0.0.1", 0, error)) << error;
    accountClient = &NewClient();
    account->SetBackendClient(accountClient);
    account->SetAnalyticsManager(&hub);
    // The handlers append instead of overwriting, so the lists prove the order and the number of
    // deliveries as well as the values.
    account->SetAdCooldownHandlers({[this](const std::string& t) { cooldowns.push_back(t); },
                                    [this](const std::string& t) { itemCooldowns.push_back(t); }});
  }
  using Json = platform::backend::Json;
  RecordingHub hub;
  std::vector<std::string> cooldowns, itemCooldowns;
};

TEST_P(RemoteData, TitleDataComesFirstAndTheExperimentsReplaceItsValues) {
  StartTaggedServer();
  ASSERT_TRUE(LoginAndSettle(*account));
  // Waits for the segments because they come with the experiments, after the title data; by then
  // cooldowns must hold both values, first "title" and then "ab".
  ASSERT_TRUE(Settle([&] { return !hub.segments.empty(); }));
  EXPECT_EQ(cooldowns, (std::vector<std::string>{R"({"from":"title"})", R"({"from":"ab"})"}));
  EXPECT_EQ(itemCooldowns, (std::vector<std::string>{R"({"from":"title items"})"}))
      << "no experiment for this table: the title data stays";
  EXPECT_EQ(save->GetRateAppDialogABType(), RateDialogType::Molly);
  EXPECT_EQ(hub.segments, (std::vector<std::pair<std::string, std::string>>{{"RateAppDialog", "molly"},
                                                                            {"AdMovesPackVideoCooldown", "short"}}));
  ASSERT_FALSE(hub.properties.empty());
  EXPECT_EQ(hub.properties.back(), (std::pair<std::string, bool>{"FacebookConnected", false}));
  EXPECT_EQ(hub.accountIds.back(), account->AccountId()) << "the hub observes the account id";
}

TEST_P(RemoteData, NoExperimentsLeaveTheTitleDataInForceAndSetNoSegments) {
  StartTaggedServer(false);
  ASSERT_TRUE(LoginAndSettle(*account));
  ASSERT_TRUE(Settle([&] { return !cooldowns.empty(); }));
  // A delivery that must not happen cannot be waited for, so the outstanding answers are drained
  // before the list is checked for a single entry.
  Drain(*accountClient);  // the A/B answer has come too
  EXPECT_EQ(cooldowns, (std::vector<std::string>{R"({"from":"title"})"}));
  EXPECT_EQ(save->GetRateAppDialogABType(), RateDialogType::Clouds);
  EXPECT_TRUE(hub.segments.empty());
}

TEST_P(RemoteData, TitleDataLoadsOncePer12HoursWhileTheLoginRepeats) {
  StartTaggedServer();
  ASSERT_TRUE(LoginAndSettle(*account));
  // One full load makes two entries, the title value and the experiment's value. The size
  // therefore counts loads: 2 after the first, 4 after the second.
  ASSERT_TRUE(Settle([&] { return cooldowns.size() == 2; }));
  for (int pass = 0; pass < 3; ++pass) {
    // Jumps to the moment the next login check is due, so each pass is a real repeated login and
    // not just elapsed time.
    Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
    ASSERT_TRUE(Settle([&] { return account->IsAuthenticated(); }));
  }
  Drain(*accountClient);
  EXPECT_EQ(cooldowns.size(), 2u);
  // The twelve hours pass first, and the login check that follows finds the title data due again,
  // which brings the list from 2 to 4.
  clock->AdvanceSeconds(12 * 3600);
  Advance(tasks.GetTaskRemainTime(TT::SOCIALITY_ENSURE_LOGIN_CHECK));
  ASSERT_TRUE(Settle([&] { return cooldowns.size() == 4; }));
}

TEST_P(RemoteData, AFailedTitleDataLoadIsTriedAgainAfter15Seconds) {
  StartTaggedServer();
  // The scripted error meets the first request for the title data. The login still settles, so a
  // failure here does not fail the login.
  Script("/v1/title-data", ErrorCode::InternalError);
  ASSERT_TRUE(LoginAndSettle(*account));
  ASSERT_TRUE(Settle([&] { return tasks.HasTask(TT::SOCIALITY_GET_TITLE_DATA); }));
  // Empty means that the experiment's value was held back too: without title data there is nothing
  // for it to replace.
  EXPECT_TRUE(cooldowns.empty());
  Advance(15);
  ASSERT_TRUE(Settle([&] { return cooldowns.size() == 2; }));
}

TEST_P(RemoteData, TheCatalogueOfVersion4IsLoadedAfterTheLogin) {
  ASSERT_TRUE(LoginAndSettle(*account));
  // The catalogue is requested separately from the login, so a settled login does not yet mean
  // that it has arrived.
  ASSERT_TRUE(Settle([&] { return account->IsCatalogLoaded(); }));
  ASSERT_FALSE(account->Catalog().empty());
  const auto& first = account->Catalog().front();
  EXPECT_FALSE(first.ItemId.empty());
  EXPECT_FALSE(first.ItemClass.empty());
}

TEST_P(RemoteData, JournalBatchesOfOneAndOfSeveralEventsReachTheServerInventory) {
  ASSERT_TRUE(LoginAndSettle(*account));
  // A second client logged in with the same device id reads the same account, so the balance comes
  // from the server and not from the game's own state.
  auto& reader = NewClient();
  ASSERT_TRUE(Login(reader, account->DeviceId(), false).Ok());
  int answered = 0;
  std::optional<int> error;
  auto ok = [&](platform::backend::CloudScriptResult) { ++answered; };
  // Every event has its own number, 1 to 4, across the three batches. The ok callback counts
  // batches, not events, so two accepted batches give answered == 2.
  account->ExecuteProcessInventoryEvents({server_test::GrantEvent(1, "Crystal", "", 5)}, ok, nullptr);
  account->ExecuteProcessInventoryEvents(
      {server_test::GrantEvent(2, "Crystal", "", 7), server_test::GrantEvent(3, "Crystal", "", 11)}, ok, nullptr);
  // A grant of -1 is refused with InvalidGrant and leaves the balance alone: 5 + 7 + 11 = 23.
  account->ExecuteProcessInventoryEvents({server_test::GrantEvent(4, "Crystal", "", -1)}, ok,
                                         [&](const platform::backend::BackendError& e) { error = e.Code; });
  ASSERT_TRUE(Settle([&] { return answered == 2 && error.has_value(); }));
  EXPECT_EQ(*error, static_cast<int>(ErrorCode::InvalidGrant));
  EXPECT_EQ(Balance(Inventory(reader), "CR"), 23);
}

// StartTaggedServer opens a SQLite file whatever the parameter says, so another store listed here
// would change nothing for the tests that use it.
INSTANTIATE_TEST_SUITE_P(Stores, RemoteData, ::testing::Values(std::string("SQLite")), server_test::StoreName);

}  // namespace
}  // namespace account_test
