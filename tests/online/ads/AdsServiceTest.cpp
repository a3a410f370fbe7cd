// The rewarded-ad service over the fake mediation SDK: the order of the
// checks before an offer, the cooldown tables, a skip and a complete with
// the hand-over from the SDK's thread, the reward journalled, and the
// adapter's start-up calls.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "AdsSupport.h"
#include "online/ads/AdCooldownData.h"
#include "online/ads/AdsSettings.h"
#include "online/ads/MediationAdManager.h"
#include "online/StartupServices.h"
#include "save/SaveClock.h"

namespace ads_test {
namespace {

using platform::ads::FakeMediationSdk;
using platform::ads::IRewardedVideoListener;

// ---- the checks before an offer --------------------------------------------------------

struct CheckCase {
  // Becomes the last part of the generated test's name, so it must be unique in the table and hold
  // only letters, digits or underscores.
  const char* name;
  // Breaks the conditions the case is about, on a service ready to offer MovesPackVideo.
  std::function<void(AdsFixture&)> arrange;
  bool available;
  // The exact value CanShowAdRequest must leave in its out parameter, also when the answer is no.
  int64_t ticksLeft;
};

// Writes the start of a show straight into the save, so no show has to be run. With a 3 minute
// cooldown and one minute gone, 2 minutes are left.
void LastShowOneMinuteAgo(AdsFixture&) {
  SaveManager::GetInstance().UpdateLastShowAdPlacementTicks(AdPlacement::MovesPackVideo,
                                                            save_clock::NowLocalTicks() - kMinute);
}
// Three packs on top of what the player holds are enough to pass the shipped item limit for moves,
// as the ItemCooldown case relies on.
void TooManyMovesPacks(AdsFixture&) {
  Item packs = ItemUtils::GenerateItem(ItemType::MovesPack_5, 3);
  Player::GetInstance().GrantAdvItem(AdPlacement::RewardedVideo, packs);
}

class CanShowAdRequestChecks : public AdsFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CanShowAdRequestChecks, StopAtTheFirstThatFailsAndFillTheTicksOnlyAfterTheFirstThree) {
  const CheckCase& c = GetParam();
  // AllHold passes nullptr, which makes an empty function; calling that would throw.
  if (c.arrange) c.arrange(*this);
  // Starts at -1, a value no case expects, so a result of 0 proves the method wrote it, even when
  // it stopped at its first check.
  int64_t left = -1;
  EXPECT_EQ(ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left), c.available);
  EXPECT_EQ(left, c.ticksLeft);
}

// The first three failing cases also set a running time cooldown. Had the ticks been filled before
// those checks, they would read 2 minutes; expecting 0 shows the method stopped earlier. In the
// later cases the ticks tell which cooldown gave the answer.
const CheckCase kChecks[] = {
    {"AllHold", nullptr, true, 0},
    {"NoAdapterInitialised",
     [](AdsFixture& f) {
       // A new service that is never initialised. It still gets its save store and its active
       // placement, so the adapter is the only one of the first three conditions that fails.
       f.ads = std::make_unique<AdsManager>(f.sdk, kKey);
       f.ads->SetSaveManager(&SaveManager::GetInstance());
       f.ads->AddActiveLoadPlacements(AdPlacement::MovesPackVideo);
       LastShowOneMinuteAgo(f);
     },
     false, 0},
    {"AShowIsOn",
     [](AdsFixture& f) {
       // The SDK never reports a result, so the show is still on when the question is asked.
       f.sdk->showAnswer = FakeMediationSdk::ShowAnswer::Silent;
       f.OfferAndPlay();
       LastShowOneMinuteAgo(f);
     },
     false, 0},
    {"NotAnActivePlacement",
     [](AdsFixture& f) {
       // The scene is started with another placement only, which leaves MovesPackVideo out of the
       // active ones.
       f.StartScene({AdPlacement::LifeVideo});
       LastShowOneMinuteAgo(f);
     },
     false, 0},
    // Moves wait the shipped RewardedVideo cooldown, 3 minutes.
    {"TimeCooldownRunning", LastShowOneMinuteAgo, false, 2 * kMinute},
    {"TimeCooldownBeforeItemCooldown",
     [](AdsFixture& f) {
       // Both cooldowns refuse here. The item cooldown alone gives 0 ticks, so the 2 minutes
       // expected show that the time cooldown is asked first.
       LastShowOneMinuteAgo(f);
       TooManyMovesPacks(f);
     },
     false, 2 * kMinute},
    {"ItemCooldown", TooManyMovesPacks, false, 0},
    {"NoVideoLoaded",
     [](AdsFixture& f) {
       // The fixture's service already has a video ready, so a new SDK is needed. Its failing
       // answer is set before the service is built, in time for the first load.
       f.sdk = std::make_shared<FakeMediationSdk>();
       f.sdk->loadAnswer = FakeMediationSdk::LoadAnswer::Failed;
       f.BuildService();
     },
     false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CanShowAdRequestChecks, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// Being in the active list is not enough for this placement. The calls are cleared after the scene
// starts, so whatever is left would come from EnsureLoadAdPlacements alone.
TEST_F(AdsFixture, RewardedVideoIsNeverReadyNorLoaded) {
  StartScene({AdPlacement::RewardedVideo});
  EXPECT_FALSE(ads->CanShowAdRequest(AdPlacement::RewardedVideo));
  sdk->calls.clear();
  ads->EnsureLoadAdPlacements();
  EXPECT_TRUE(sdk->calls.empty()) << "no placement id: nothing to load";
}

// ---- cooldown tables --------------------------------------------------------------------

// A resource folder holding only the two cooldown tables given.
class CooldownTables : public ::testing::Test {
 protected:
  // The resource root is shared by the whole process, so the earlier one is kept and put back for
  // the tests that follow.
  void SetUp() override { previousRoot_ = engine::Resources::Root(); }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }
  // The stream is a temporary: it is flushed and closed at the end of the statement, before the
  // service reads the file.
  static void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
  // Writes both tables, then switches the root, then makes the service, since the values it starts
  // with come from that folder. A second call in the same test replaces the files. The root stays
  // switched until TearDown, which runs before the folder member is destroyed.
  std::unique_ptr<AdsManager> WithResources(const std::string& times, const std::string& items = "[]") {
    std::filesystem::create_directories(folder.Path() / "Ads");
    Write(folder.Path() / "Ads" / "ad_placement_cooldowns.json", times);
    Write(folder.Path() / "Ads" / "ad_placement_item_cooldowns.json", items);
    engine::Resources::SetRoot(folder.Path());
    return std::make_unique<AdsManager>();
  }
  // Asks for every placement in enum order, so a test compares the whole table at once and also
  // notices changes to placements it did not mean to touch.
  static std::vector<int64_t> Minutes(const AdsManager& ads) {
    std::vector<int64_t> out;
    for (AdPlacement p : framework::EnumValues<AdPlacement>()) out.push_back(ads.PlacementCooldownTicks(p) / kMinute);
    return out;
  }

  test_support::LogCapture log;
  test_support::TempFolder folder{"ads_cooldowns"};

 private:
  std::filesystem::path previousRoot_;
};

// Minutes in placement order: RewardedVideo, LifeVideo, LevelMenuTV, MovesPackVideo.
TEST_F(CooldownTables, PlacementsNotListedTakeTheRewardedVideosCooldownOrTwoMinutes) {
  // A placement takes its own entry first, then RewardedVideo's, then two minutes. Here
  // RewardedVideo has no entry, so it and the two others fall to 2; in the next check its 5
  // reaches all four.
  EXPECT_EQ(Minutes(*WithResources(R"([{"Placement":"LifeVideo","CooldownMinutes":10}])")),
            (std::vector<int64_t>{2, 10, 2, 2}));
  EXPECT_EQ(Minutes(*WithResources(R"([{"Placement":"RewardedVideo","CooldownMinutes":5}])")),
            (std::vector<int64_t>{5, 5, 5, 5}));
}

TEST_F(CooldownTables, TitleDataThenABDataMergeOverTheShippedTable) {
  auto ads = WithResources(R"([{"Placement":"RewardedVideo","CooldownMinutes":3},
                               {"Placement":"LevelMenuTV","CooldownMinutes":30}])",
                           R"([{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":"Life","CooldownCount":4}]}])");
  // Title data: LifeVideo only; an unknown or wrongly cased name is skipped.
  ads->SetPlacementCooldowns(R"([{"Placement":"LifeVideo","CooldownMinutes":10},
                                 {"Placement":"lifevideo","CooldownMinutes":99},
                                 {"Placement":"Banner","CooldownMinutes":99}])");
  // Only LifeVideo has changed, and neither 99 got in. LevelMenuTV keeps its shipped 30, and
  // MovesPackVideo still borrows RewardedVideo's 3.
  EXPECT_EQ(Minutes(*ads), (std::vector<int64_t>{3, 10, 30, 3}));
  // The moves experiment.
  ads->SetPlacementCooldowns(R"([{"Placement":"MovesPackVideo","CooldownMinutes":1}])");
  // With an entry of its own, MovesPackVideo no longer follows RewardedVideo.
  EXPECT_EQ(Minutes(*ads), (std::vector<int64_t>{3, 10, 30, 1}));
  // Each record tries a different merge: a new item type beside a shipped one, an unknown type
  // between two good ones, and an empty list. The unknown type is dropped and logged without
  // losing its neighbours, and the empty list adds no limit.
  ads->SetPlacementItemCooldowns(R"([{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":"Crystal","CooldownCount":50}]},
      {"Placement":"MovesPackVideo","ItemCooldownDatas":[{"Type":"MovesPack_5","CooldownCount":2},
                                                         {"Type":"NoSuchThing","CooldownCount":1},
                                                         {"Type":"Dynamite","CooldownCount":7}]},
      {"Placement":"LevelMenuTV","ItemCooldownDatas":[]}])");
  using Table = std::map<std::string, int32_t>;
  EXPECT_EQ(ads->PlacementItemCooldowns(AdPlacement::LifeVideo), (Table{{"Crystal", 50}, {"Life", 4}}))
      << "keys not mentioned keep their values";
  EXPECT_EQ(ads->PlacementItemCooldowns(AdPlacement::MovesPackVideo), (Table{{"Dynamite", 7}, {"MovesPack_5", 2}}));
  EXPECT_TRUE(ads->PlacementItemCooldowns(AdPlacement::LevelMenuTV).empty());
  EXPECT_TRUE(log.Contains("unknown item 'NoSuchThing'"));
}

// Covers text that does not parse as well as JSON that parses but is an object where an array is
// expected. Both setters have to take these without throwing, and the 10 minutes loaded first must
// survive.
TEST_F(CooldownTables, UnreadableTextIsLoggedAndTheEarlierValuesStay) {
  auto ads = WithResources(R"([{"Placement":"LifeVideo","CooldownMinutes":10}])");
  for (const char* broken : {"{", R"({"Placement":"LifeVideo"})", ""}) {
    ads->SetPlacementCooldowns(broken);
    ads->SetPlacementItemCooldowns(broken);
  }
  EXPECT_EQ(Minutes(*ads), (std::vector<int64_t>{2, 10, 2, 2}));
  EXPECT_TRUE(log.Contains("not a JSON array"));
}

// The refused numbers must neither replace nor remove what was there: LifeVideo keeps its 10
// minutes and its limit of 4 lives. The log has to give the field, the allowed range and the
// number refused.
TEST_F(CooldownTables, ANumberOutOfRangeIsRefusedWithItsName) {
  auto ads = WithResources(R"([{"Placement":"LifeVideo","CooldownMinutes":10}])",
                           R"([{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":"Life","CooldownCount":4}]}])");
  ads->SetPlacementCooldowns(R"([{"Placement":"LifeVideo","CooldownMinutes":9223372036854775807}])");
  ads->SetPlacementItemCooldowns(R"([{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":"Life","CooldownCount":-3}]}])");
  EXPECT_EQ(Minutes(*ads), (std::vector<int64_t>{2, 10, 2, 2}));
  EXPECT_EQ(ads->PlacementItemCooldowns(AdPlacement::LifeVideo), (std::map<std::string, int32_t>{{"Life", 4}}));
  // The upper limit is the most minutes whose ticks fit in 64 signed bits: 15372286728 times
  // 600000000 is 9223372036800000000, just under 9223372036854775807, and one more minute would
  // overflow.
  EXPECT_TRUE(log.Contains("'CooldownMinutes' must be a whole number from 0 to 15372286728, not 9223372036854775807"))
      << log.Text();
  EXPECT_TRUE(log.Contains("'CooldownCount' must be a whole number from 0 to 2147483647, not -3")) << log.Text();
}

// Title data arrive on the main thread while the poller reads: each read
// sees one whole table or the other.
TEST_F(CooldownTables, ReadsAndMergesFromTwoThreadsSeeWholeValues) {
  // An empty table, so a read before the first merge gives the default of 2 minutes. That is why 2
  // is allowed below beside the writer's 10 and 20.
  auto ads = WithResources("[]");
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 500; ++i)
      ads->SetPlacementCooldowns(i % 2 ? R"([{"Placement":"LifeVideo","CooldownMinutes":10}])"
                                       : R"([{"Placement":"LifeVideo","CooldownMinutes":20}])");
    done = true;
  });
  int reads = 0;
  // The writer may be done before this loop starts, so at least ten reads are made in any case.
  while (!done || reads < 10) {
    const int64_t minutes = ads->PlacementCooldownTicks(AdPlacement::LifeVideo) / kMinute;
    // A value other than these three would mean that a read caught a merge halfway.
    ASSERT_TRUE(minutes == 2 || minutes == 10 || minutes == 20) << minutes;
    ++reads;
  }
  writer.join();
}

// ---- item and time cooldowns with the shipped tables -------------------------------------

TEST_F(AdsFixture, AnItemCooldownOffersThePlacementOnlyUpToItsLargestCount) {
  StartScene({AdPlacement::LifeVideo});
  EXPECT_EQ(ads->PlacementItemCooldowns(AdPlacement::LifeVideo), (std::map<std::string, int32_t>{{"Life", 4}}))
      << "the shipped table";
  const int32_t held = Player::GetInstance().GetItemCount(ItemSubtype{ItemType::Life});
  // The test later sets the limit to one less than the lives held. With none held that would be
  // -1, which is refused, and the earlier limit would stay in force.
  ASSERT_GT(held, 0);
  // Compared with the number held, so the check does not depend on how many lives a new player
  // starts with.
  EXPECT_EQ(ads->CanShowAdRequest(AdPlacement::LifeVideo), held <= 4);
  // Merges a new Life count over the one in force. The same key is replaced, so each call moves
  // the single limit this placement has.
  const auto limit = [&](int32_t count) {
    ads->SetPlacementItemCooldowns(
        "[{\"Placement\":\"LifeVideo\",\"ItemCooldownDatas\":[{\"Type\":\"Life\",\"CooldownCount\":" +
        std::to_string(count) + "}]}]");
  };
  limit(held);
  EXPECT_TRUE(ads->CanShowAdRequest(AdPlacement::LifeVideo)) << "holding exactly the largest count is allowed";
  limit(held - 1);
  EXPECT_FALSE(ads->CanShowAdRequest(AdPlacement::LifeVideo));
  // An item cooldown has no waiting time to show. Starting from -1 proves that the 0 was written.
  int64_t left = -1;
  ads->CanShowAdRequest(AdPlacement::LifeVideo, left);
  EXPECT_EQ(left, 0);
}

TEST_F(AdsFixture, TheTimeCooldownRunsInDeviceLocalTimeFromTheShowsStart) {
  OfferAndPlay();
  Main();
  int64_t left = 0;
  EXPECT_FALSE(ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left));
  EXPECT_EQ(left, 3 * kMinute) << "moves are not in the shipped table: RewardedVideo's 3 minutes";
  // One minute of the three has passed, so two are left.
  clock->AdvanceSeconds(60);
  ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left);
  EXPECT_EQ(left, 2 * kMinute);
  // Local time is now the start plus 60 seconds minus 120, a minute before the show began. The
  // wait grows to 3 + 1 = 4 minutes.
  clock->SetLocalOffsetSeconds(-120);  // the device clock set back
  ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left);
  EXPECT_EQ(left, 4 * kMinute);
  // Local time is the start plus 60 and 120 seconds, exactly 3 minutes later. The placement is
  // free at that moment, not only after it.
  clock->SetLocalOffsetSeconds(120);
  EXPECT_TRUE(ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left));
  EXPECT_EQ(left, 0);
}

// ---- a show --------------------------------------------------------------------------------

TEST_F(AdsFixture, ACompletedVideoGrantsItsRewardOnTheMainThreadAndJournalsIt) {
  const Item reward = ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo);
  // Counted before the show, so it serves two checks: nothing is granted while the SDK's report is
  // still waiting, and exactly one item is granted once the main thread has run.
  const int32_t before = Count(reward);
  OfferAndPlay();
  EXPECT_EQ(sdk->calls.back(), "Show R MovesPackVideo");
  ASSERT_FALSE(sdk->callbackThreads.empty());
  EXPECT_NE(sdk->callbackThreads.back(), std::this_thread::get_id()) << "the SDK called back from its thread";
  // Nothing has moved before the main thread runs the hand-over.
  EXPECT_EQ(Count(reward), before);
  EXPECT_TRUE(AdvEvents().empty());
  EXPECT_EQ(displayer.calls, (std::vector<std::string>{"ShowAdDialog MovesPackVideo", "ShowAdLoading"}));

  EXPECT_EQ(Main(), 2);
  EXPECT_EQ(Count(reward), before + 1);
  const auto adv = AdvEvents();
  ASSERT_EQ(adv.size(), 1u);
  ASSERT_TRUE(adv[0].Data.has_value());
  EXPECT_EQ(adv[0].Data->Data, InventoryEventPayload{AdPlacement::MovesPackVideo});
  // The loading view is taken down before the result is announced, so whatever the displayer does
  // on completion happens without it.
  EXPECT_EQ(displayer.calls, (std::vector<std::string>{"ShowAdDialog MovesPackVideo", "ShowAdLoading", "OnAdShowing",
                                                       "HideAdLoading", "OnAdShowed Complete"}));
  EXPECT_EQ(displayer.events,
            (std::vector<std::string>{"ads_started", "ads_completed:Complete", "ads_rewarded"}));
  EXPECT_EQ(ads->ActiveAd().ShowResult, AdShowResult::Complete);
  EXPECT_EQ(ads->ActiveAd().Platform, "MediationAdManager");
  EXPECT_EQ(ads->ActiveAd().Id, kNow);
  EXPECT_EQ(ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo).Count, 1) << "the table is never changed";
}

// The cooldown is tied to the start of the show and not to its result, so skipping a video does
// not let the player ask for another at once.
TEST_F(AdsFixture, ASkippedVideoGrantsNothingAndTheCooldownStillRunsFromItsStart) {
  const Item reward = ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo);
  const int32_t before = Count(reward);
  sdk->showAnswer = FakeMediationSdk::ShowAnswer::Close;
  OfferAndPlay();
  Main();
  EXPECT_EQ(Count(reward), before);
  EXPECT_TRUE(AdvEvents().empty());
  // The funnel ends at ads_completed with Skip; ads_rewarded is recorded only when a reward is
  // given.
  EXPECT_EQ(displayer.events, (std::vector<std::string>{"ads_started", "ads_completed:Skip"}));
  EXPECT_EQ(displayer.calls.back(), "OnAdShowed Skip");
  int64_t left = 0;
  EXPECT_FALSE(ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left));
  EXPECT_GT(left, 0);
}

TEST_F(AdsFixture, AVideoClosedBeforeItsFinishedCallbackIsASkipAfterItAComplete) {
  sdk->showAnswer = FakeMediationSdk::ShowAnswer::Silent;
  OfferAndPlay();
  // The close claims to be finished, yet the result is still a skip. What counts is whether the
  // finished callback came first, not the flag passed with the close.
  sdk->FromWorker([](IRewardedVideoListener& l) { l.OnRewardedVideoClosed(true); });
  sdk->FromWorker([](IRewardedVideoListener& l) { l.OnRewardedVideoFinished(1, "reward"); });
  Main();
  EXPECT_EQ(displayer.calls.back(), "OnAdShowed Skip") << "closed first: the finished flag came too late";
}

TEST_F(AdsFixture, AfterAShowTheAdapterStaysActiveAndLoadsTheNextVideo) {
  OfferAndPlay();
  // Cleared once the show has started, so the list holds only what handling the result makes the
  // adapter do.
  sdk->calls.clear();
  Main();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Cache R", "MuteVideosIfCallsMuted 0"}));
  // Compares addresses: the active adapter is the very object in the service's list.
  EXPECT_EQ(&ads->ActiveAdManager(), ads->AdManagers().front().get());
}

TEST_F(AdsFixture, ARewardThePlayerCannotTakeShowsTheCannotAdmitMessageAndNoOffer) {
  // The service's displayer also has to be a message displayer for the refusal to have somewhere
  // to go. The two ShowMessageDialog overloads record nothing; only the refusal matters here.
  struct MessagingDisplayer : RecordingDisplayer, framework::IMessageDisplayer {
    void ShowMessageDialog(LanguageManager::TextPlace, std::function<void()>, bool) override {}
    void ShowMessageDialog(const std::string&, std::function<void()>, bool) override {}
    void ShowCantAdmitMessageDialog(LanguageManager::TextPlace place, const std::vector<Item>& items) override {
      calls.push_back("CantAdmit " + framework::EnumToString(place) + " " + std::to_string(items.size()));
    }
  } messaging;
  ads->OnDisplayerSceneInited(&messaging);
  StartScene({AdPlacement::LifeVideo});
  // Given again after StartScene, so that this displayer is in place when the offer is asked for.
  ads->OnDisplayerSceneInited(&messaging);
  auto& lives = Player::GetInstance().LifeCtrl();
  // Fills the lives to their maximum, so that one more cannot be taken.
  Item fill = ItemUtils::GenerateItem(ItemType::Life, lives.GetMaxLives());
  Player::GetInstance().GrantAdvItem(AdPlacement::LifeVideo, fill);
  // Full lives could pass the shipped limit of 4, and the placement would then be refused as not
  // available. Raising the limit to 99 lets the request through to the check on what the player
  // can hold.
  ads->SetPlacementItemCooldowns(R"([{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":"Life","CooldownCount":99}]}])");
  ASSERT_TRUE(ads->CanShowAdRequest(AdPlacement::LifeVideo));
  ads->ShowAdRequest(AdPlacement::LifeVideo, nullptr);
  // The exact list also proves that no offer dialog was opened. The 1 is the number of items named
  // in the message.
  EXPECT_EQ(messaging.calls, (std::vector<std::string>{"CantAdmit SH_CANT_ADMIT 1"}));
}

// The adapter sends the mute state to the SDK again after each show, so the test runs one to make
// sure it repeats the current state and does not unmute.
TEST_F(AdsFixture, TheMuteStateReachesTheActiveAdapterNowAndAfterEachToggle) {
  ads->OnAppMuteStateChanged(true);
  EXPECT_TRUE(sdk->muted);
  OfferAndPlay();
  Main();
  EXPECT_TRUE(sdk->muted);
}

// ---- the adapter's start ------------------------------------------------------------------

TEST_F(AdsFixture, TheAdapterSwitchesNetworksOffAndStartsTheSdkForRewardedVideoOnly) {
  EXPECT_EQ(sdk->appKey, kKey);
  EXPECT_FALSE(sdk->consent);
  EXPECT_FALSE(sdk->testing);
  EXPECT_EQ(sdk->logLevel, platform::ads::LogLevel::None);
  // The types are compared as whole bit masks, so a network switched off for some other
  // combination falls into neither count and would show up as a wrong total.
  size_t nonVideo = 0, all = 0;
  for (const auto& d : sdk->disabledNetworks) {
    if (d.AdTypes == (platform::ads::Interstitial | platform::ads::Banner)) ++nonVideo;
    if (d.AdTypes == (platform::ads::Interstitial | platform::ads::Banner | platform::ads::RewardedVideo)) ++all;
  }
  EXPECT_EQ(nonVideo, 7u);
  EXPECT_EQ(all, 27u);
  // Only the first twelve calls are compared, since later ones, such as loading a video, belong to
  // the scene. Their order matters: the settings and the callbacks come before Initialize, so no
  // report from the SDK is missed.
  const std::vector<std::string> start(sdk->calls.begin(), sdk->calls.begin() + 12);
  EXPECT_EQ(start, (std::vector<std::string>{"SetTesting 0", "SetLogLevel None", "SetAutoCache R 0",
                                             "SetTriggerOnLoadedOnPrecache R 0", "SetAutoCache I 0",
                                             "SetTriggerOnLoadedOnPrecache I 0", "SetAutoCache B 0",
                                             "SetTriggerOnLoadedOnPrecache B 0", "DisableLocationPermissionCheck",
                                             "DisableWriteExternalStoragePermissionCheck",
                                             "SetRewardedVideoCallbacks", "Initialize R"}));
}

struct KeyCase {
  const char* name;
  const char* json;
  // Says both whether the key is kept by Parse and whether the adapter starts with it.
  bool valid;
};

class AdsSettingsKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AdsSettingsKeys, OnlyFortyEightLowerCaseHexDigitsStartTheSdkAndNoKeyIsLogged) {
  // Made first, so that it catches what Parse writes as well as what the service writes.
  test_support::LogCapture log;
  const auto settings = AdsSettings::Parse(GetParam().json);
  // A key that is refused comes back as an empty one. The service is then built with it all the
  // same, and its adapter has to stay uninitialised.
  EXPECT_EQ(!settings.MediationAppKey.empty(), GetParam().valid);
  auto sdk = std::make_shared<FakeMediationSdk>();
  AdsManager ads(sdk, settings.MediationAppKey);
  ads.Initialize();
  EXPECT_EQ(ads.AdManagers().front()->IsInitialized(), GetParam().valid);
  // Sixteen digits are searched for, not the whole key, so a key logged in part is found too. The
  // upper case form covers the key with capital letters.
  EXPECT_FALSE(log.Contains("0123456789abcdef")) << log.Text();
  EXPECT_FALSE(log.Contains("0123456789ABCDEF")) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettingsKeys,
    ::testing::Values(KeyCase{"Valid", R"({"mediation_app_key":"0123456789abcdef0123456789abcdef0123456789abcdef"})", true},
                      KeyCase{"UpperCase", R"({"mediation_app_key":"0123456789ABCDEF0123456789abcdef0123456789abcdef"})", false},
                      KeyCase{"Short", R"({"mediation_app_key":"0123456789abcdef"})", false},
                      KeyCase{"Missing", R"({"sdk":"desktop"})", false},
                      KeyCase{"WrongKind", R"({"mediation_app_key":12})", false},
                      KeyCase{"NotJson", "0123456789abcdef", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsSettingsFile, TheShippedSettingsNameTheDesktopSdkWithAWellFormedKey) {
  test_support::LogCapture log;
  const auto previous = engine::Resources::Root();
  engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  const auto settings = AdsSettings::Load();
  // Put back before the checks, because the root is shared by the whole process and only Load
  // needs the shipped assets.
  engine::Resources::SetRoot(previous);
  EXPECT_EQ(settings.Sdk, "desktop");
  EXPECT_TRUE(AdsSettings::IsValidAppKey(settings.MediationAppKey));
  // A limit no longer than the desktop video would end the wait while an ordinary video is still
  // playing.
  EXPECT_GT(settings.ShowTimeLimitSeconds, settings.DesktopVideoSeconds);
}

// The values are written through the online name and read through the plain one, which works only
// if both reach the same instance. That instance outlives the test, so it is reset at the end to
// keep these cooldowns from later tests.
TEST(AdsStartupSlot, TheAccountsCooldownDataReachTheProcesssService) {
  test_support::LogCapture log;
  online::AdsManager::GetInstance().SetPlacementCooldowns(R"([{"Placement":"LevelMenuTV","CooldownMinutes":45}])");
  online::AdsManager::GetInstance().SetPlacementItemCooldowns(
      R"([{"Placement":"LevelMenuTV","ItemCooldownDatas":[{"Type":"Crystal","CooldownCount":500}]}])");
  EXPECT_EQ(AdsManager::GetInstance().PlacementCooldownTicks(AdPlacement::LevelMenuTV), 45 * kMinute);
  EXPECT_EQ(AdsManager::GetInstance().PlacementItemCooldowns(AdPlacement::LevelMenuTV),
            (std::map<std::string, int32_t>{{"Crystal", 500}}));
  online::AdsManager::ResetInstance();
}

}  // namespace
}  // namespace ads_test

namespace {

struct CooldownTextCase {
  const char* name;
  const char* json;
  std::vector<std::string> records;  // "Placement minutes" or "Placement Type=count,.."
};

// Turns the records into plain strings, so that a case can list what it expects as text and a
// failure prints something readable. The overload for item cooldowns does the same with its
// entries.
std::vector<std::string> Describe(const std::vector<AdPlacementCooldownData>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(framework::EnumToString(r.Placement) + " " + std::to_string(r.CooldownMinutes));
  return out;
}

std::vector<std::string> Describe(const std::vector<AdPlacementItemCooldownData>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) {
    std::string line = framework::EnumToString(r.Placement);
    // Entries are added in the order they were read, so a reader that sorted or reordered them
    // would fail.
    for (const auto& e : r.ItemCooldownDatas) line += " " + e.Type + "=" + std::to_string(e.CooldownCount);
    out.push_back(line);
  }
  return out;
}

// Two classes over the same kind of case, so that each reader gets its own table of texts.
class TimeCooldownText : public ::testing::TestWithParam<CooldownTextCase> {};
class ItemCooldownText : public ::testing::TestWithParam<CooldownTextCase> {};

// The reader is handed JSON that is already parsed, so each text must be valid JSON; only its
// content may be wrong. Text that does not parse is tried on the service's setters.
TEST_P(TimeCooldownText, KeepsTheWellFormedRecordsInOrder) {
  EXPECT_EQ(Describe(ReadPlacementCooldowns(nlohmann::json::parse(GetParam().json))), GetParam().records);
}

TEST_P(ItemCooldownText, KeepsTheWellFormedRecordsInOrder) {
  EXPECT_EQ(Describe(ReadPlacementItemCooldowns(nlohmann::json::parse(GetParam().json))), GetParam().records);
}

// A bad record is dropped alone: of the wrongly cased name, the minutes given as text and the bare
// 3, none stops the reader from reaching LevelMenuTV. Zero minutes is a valid cooldown. Anything
// but an array gives no records.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeCooldownText,
    ::testing::Values(
        CooldownTextCase{"Two", R"([{"Placement":"LifeVideo","CooldownMinutes":30},{"Placement":"MovesPackVideo","CooldownMinutes":0}])",
                         {"LifeVideo 30", "MovesPackVideo 0"}},
        CooldownTextCase{"UnknownPlacementAndWrongKindsSkipped",
                         R"([{"Placement":"lifevideo","CooldownMinutes":3},{"Placement":"LifeVideo","CooldownMinutes":"3"},3,{"Placement":"LevelMenuTV","CooldownMinutes":5}])",
                         {"LevelMenuTV 5"}},
        CooldownTextCase{"NotAnArray", R"({"Placement":"LifeVideo","CooldownMinutes":3})", {}},
        // 15372286728 minutes is the most that still fits in ticks.
        CooldownTextCase{"NegativeFractionalAndOverflowingMinutesSkipped",
                         R"([{"Placement":"LifeVideo","CooldownMinutes":-5},{"Placement":"LifeVideo","CooldownMinutes":2.5},
                             {"Placement":"LifeVideo","CooldownMinutes":15372286729},{"Placement":"LevelMenuTV","CooldownMinutes":15372286728}])",
                         {"LevelMenuTV 15372286728"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries are dropped one by one, and a record left with an empty list is dropped as a whole. The
// count 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so the range has to be
// checked on the wide number; 2147483647 is the largest count that is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItemCooldownText,
    ::testing::Values(
        CooldownTextCase{"EntriesInOrder",
                         R"([{"Placement":"MovesPackVideo","ItemCooldownDatas":[{"Type":"MovesPack_5","CooldownCount":3},{"Type":"Life","CooldownCount":1}]}])",
                         {"MovesPackVideo MovesPack_5=3 Life=1"}},
        CooldownTextCase{"BadEntriesSkippedEmptyListsDropped",
                         R"([{"Placement":"LifeVideo","ItemCooldownDatas":[]},{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":4,"CooldownCount":1},{"Type":"Life","CooldownCount":2}]}])",
                         {"LifeVideo Life=2"}},
        CooldownTextCase{"NegativeFractionalAndWideCountsSkipped",
                         R"([{"Placement":"LifeVideo","ItemCooldownDatas":[{"Type":"Life","CooldownCount":-1},{"Type":"Crystal","CooldownCount":1.5},
                             {"Type":"Dynamite","CooldownCount":4294967297},{"Type":"Hammer","CooldownCount":2147483647}]}])",
                         {"LifeVideo Hammer=2147483647"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
