// The scene's side of the ads: the helper's action lists and main-thread
// hand-over, a callback after its scene is gone, a show past its time limit,
// the offer dialog, the poller, and the desktop SDK with our video view.

#include <gtest/gtest.h>

#include "AdsSupport.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "framework/views/ButtonViews.h"
#include "online/ads/AdsManagerDisplayerHelper.h"
#include "tests/support/DrawnCanvas.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/GameTemplates.h"

namespace ads_test {
namespace {

using platform::ads::FakeMediationSdk;
using platform::ads::IRewardedVideoListener;

// The real helper with the real views, on a canvas.
class AdScreens : public AdsFixture {
 protected:
  // The helper and the dialog need each other: the helper takes the dialog in its Parts, and the
  // dialog gets the helper through Init, so Init has to follow the helper's construction. The
  // service is told of the helper last, once both are complete. A failed ASSERT here skips the
  // test body.
  void SetUp() override {
    AdsFixture::SetUp();
    canvas = test_support::StartDrawnCanvas(540, 960, {0.2f, 0.2f, 0.25f, 1});
    ASSERT_NE(canvas, nullptr);
    commonData.SaveManager = &SaveManager::GetInstance();
    auto* t = &canvas->GetTransform();
    dialog = engine::Templates::Instantiate<AdDialog>(ad_views::AdDialogTemplate, t);
    loading = engine::Templates::Instantiate<AdLoadingView>(ad_views::AdLoadingTemplate, t);
    sceneObject = engine::GameObject::Create("Scene");
    AdsManagerDisplayerHelper::Parts parts;
    parts.adDialog = dialog;
    parts.loadingView = loading;
    parts.commonData = &commonData;
    // The dispatcher sits on the scene object, not on the canvas, so destroying the scene object
    // alone takes the dispatcher away while the helper and the views are still there.
    parts.dispatcher = sceneObject->AddComponent<MainThreadDispatcher>();
    helper = std::make_unique<AdsManagerDisplayerHelper>(*ads, std::move(parts));
    dialog->Init(&commonData, helper.get());
    ads->OnDisplayerSceneInited(helper.get());
  }
  // The helper goes before the engine is reset because it was built on views the engine owns, and
  // before the base TearDown because it was built on the service the base fixture holds.
  void TearDown() override {
    helper.reset();
    test_support::RestoreGameTemplates();
    engine::Engine::ResetInstance();
    AdsFixture::TearDown();
  }
  // The scene goes: its objects are destroyed and its helper with them.
  void EndScene() {
    // A frame is stepped between the two, so the scene's objects are gone by the time the helper
    // is released.
    engine::Destroy(sceneObject);
    engine::Engine::GetInstance().StepFrames(1);
    helper.reset();
  }
  // Goes the player's way, through the offer and its play button, rather than starting a show
  // directly. A failed ASSERT leaves only this method, and the calling test carries on.
  void PressPlay() {
    ads->ShowAdRequest(AdPlacement::MovesPackVideo, [this] { ++prePlays; });
    ASSERT_TRUE(dialog->GetGameObject().ActiveSelf());
    dialog->OnClickPlay();
  }

  test_support::ShippedLanguages languages;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* sceneObject = nullptr;
  CommonData commonData;
  AdDialog* dialog = nullptr;
  AdLoadingView* loading = nullptr;
  std::unique_ptr<AdsManagerDisplayerHelper> helper;
  // Counts runs of the callback given to ShowAdRequest: one after play is pressed, none when the
  // offer is closed.
  int prePlays = 0;
};

// One action is queued in each list. The two counts are summed at the end to show that the list
// which did not run is emptied too, and not kept for the next show.
TEST_F(AdScreens, AfterACompleteTheCompleteActionsRunAndTheOthersAreDropped) {
  std::vector<std::string> ran;
  helper->AddOnCompleteAction([&] { ran.push_back("complete"); });
  helper->AddOnNotCompleteAction([&] { ran.push_back("not complete"); });
  PressPlay();
  EXPECT_EQ(prePlays, 1);
  EXPECT_TRUE(helper->IsLoadingShown());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  Main();  // the SDK's report
  Main();  // the helper's own follow-up: the show's start in the save
  EXPECT_EQ(ran, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(helper->CompleteActionCount() + helper->NotCompleteActionCount(), 0u);
  EXPECT_FALSE(helper->IsLoadingShown());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  int64_t left = 0;
  EXPECT_FALSE(ads->CanShowAdRequest(AdPlacement::MovesPackVideo, left));
  // The whole 3 minutes are left because the fixture's clock has not moved since the show began.
  EXPECT_EQ(left, 3 * kMinute) << "the helper saved the show's start";
}

TEST_F(AdScreens, AfterASkipTheNotCompleteActionsRunAndTheCompleteOnesAreDropped) {
  std::vector<std::string> ran;
  helper->AddOnCompleteAction([&] { ran.push_back("complete"); });
  helper->AddOnNotCompleteAction([&] { ran.push_back("not complete"); });
  // Close ends the video without a finished callback, which the service reports as a skip.
  sdk->showAnswer = FakeMediationSdk::ShowAnswer::Close;
  const int32_t before = Count(ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo));
  PressPlay();
  // One pass is enough for the actions to run. The second pass in the complete test is there for
  // the save, which this test does not look at.
  Main();
  EXPECT_EQ(ran, (std::vector<std::string>{"not complete"}));
  EXPECT_EQ(Count(ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo)), before);
  EXPECT_TRUE(log.Contains("OnAdShowed Skip"));
}

// Closing the offer is not a "not complete" result: no show took place, so neither list is run or
// cleared, and the action queued here is still waiting afterwards.
TEST_F(AdScreens, ACloseOnTheOfferKeepsTheQueuedActionsForTheNextShow) {
  helper->AddOnCompleteAction([] {});
  ads->ShowAdRequest(AdPlacement::MovesPackVideo, [this] { ++prePlays; });
  dialog->OnClickClose();
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  EXPECT_EQ(prePlays, 0);
  EXPECT_EQ(helper->CompleteActionCount(), 1u);
}

TEST_F(AdScreens, TheOfferNamesTheRewardAndRecordsTheFunnel) {
  // The recorder is a singleton and may hold events from earlier tests. They would break the exact
  // list below and shift the index used to pick out ads_completed.
  AnalyticsHelper::GetInstance().ClearRecorded();
  PressPlay();
  const auto& language = LanguageManager::GetInstance();
  const auto name = language.GetItemLanguageData(ItemType::MovesPack_5)->Name;
  ASSERT_TRUE(name.has_value());
  // The two checks work together: the item's name has to be in the text, and the raw placeholder
  // has to be gone, so the name was really put into the message.
  EXPECT_NE(dialog->Message().find(*name), std::string::npos) << dialog->Message();
  EXPECT_EQ(dialog->Message().find("{0}"), std::string::npos);
  Main();
  std::vector<std::string> names;
  for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) names.push_back(e.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ads_dialog_shown", "ads_dialog_pressed", "ads_started", "ads_completed",
                                             "ads_rewarded"}));
  // Index 3 is ads_completed in the order just checked.
  const auto& completed = AnalyticsHelper::GetInstance().RecordedEvents()[3].Body;
  EXPECT_EQ(completed.find("ShowResult")->second, AnalyticsValue{std::string("Complete")});
  EXPECT_EQ(completed.find("Platform")->second, AnalyticsValue{std::string("MediationAdManager")});
}

TEST_F(AdScreens, AnActionDispatchedAfterItsSceneIsGoneIsDroppedSafely) {
  int ran = 0;
  helper->DispatchAdAction([&] { ++ran; });
  Main();
  EXPECT_EQ(ran, 1) << "while the scene lives the action runs on the main thread";
  // Queued in the scene's last frame, run after it went.
  engine::Destroy(sceneObject);
  // The posted action calls the helper itself, which is still alive; only the object carrying its
  // dispatcher has been destroyed. The call therefore has to notice the lost scene and drop the
  // action.
  engine::Dispatcher::GetInstance().Post([&] { helper->DispatchAdAction([&] { ++ran; }); });
  engine::Engine::GetInstance().StepFrames(2);
  EXPECT_EQ(ran, 1);
  // Asked after it went.
  helper->DispatchAdAction([&] { ++ran; });
  // The main thread gets a chance to run the action, so an unchanged count means it was dropped
  // and not merely waiting.
  Main();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Contains("after its scene was gone: dropped"));
}

TEST_F(AdScreens, ARewardEarnedAsItsSceneWentIsStillGrantedAndJournalledAndTimeRunsAgain) {
  // Silent starts the show but reports no result, which leaves the test free to send the callbacks
  // after the scene has ended.
  sdk->showAnswer = FakeMediationSdk::ShowAnswer::Silent;
  const Item reward = ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo);
  const int32_t before = Count(reward);
  PressPlay();
  Main();
  // Time has to be stopped at this point, or the check at the end that it runs again would prove
  // nothing.
  ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
  EndScene();
  // The service has let go of the helper, so the late callbacks below are handled with no
  // displayer at all.
  EXPECT_EQ(ads->Displayer(), nullptr);
  sdk->FromWorker([](IRewardedVideoListener& l) {
    l.OnRewardedVideoFinished(1, "reward");
    l.OnRewardedVideoClosed(true);
  });
  Main();
  EXPECT_EQ(Count(reward), before + 1);
  EXPECT_EQ(AdvEvents().size(), 1u);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdScreens, AShowPastItsTimeLimitLetsTimeRunAndALateRewardStillCounts) {
  sdk->showAnswer = FakeMediationSdk::ShowAnswer::Silent;
  // Set before the show starts, so that this show runs under it. The two steps below land on
  // either side: 29.5 seconds is within 30, and 30.5 is past it.
  ads->SetShowTimeLimitSeconds(30);
  PressPlay();
  Main();
  loading->Advance(29.5);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(helper->IsLoadingShown());
  loading->Advance(1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(helper->IsLoadingShown());
  // Read after the limit has passed, so the extra item can only come from the late callbacks.
  const int32_t before = Count(ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo));
  sdk->FromWorker([](IRewardedVideoListener& l) {
    l.OnRewardedVideoFinished(1, "reward");
    l.OnRewardedVideoClosed(true);
  });
  Main();
  EXPECT_EQ(Count(ads->GetRewardVideoRewardItem(AdPlacement::MovesPackVideo)), before + 1);
  // A single journal entry shows that running into the time limit wrote none of its own.
  EXPECT_EQ(AdvEvents().size(), 1u);
}

// ---- the poller ------------------------------------------------------------------------------

struct PolledDialog : IAdsRequestDialog {
  // One entry for each report from the poller, holding the availability it was told. The ticks
  // argument is not kept.
  std::vector<bool> told;
  bool IsAdsRequestShowing() const override { return false; }
  void SetIsAdsRequestShowing(bool) override {}
  AdPlacement AdsRequestPlacement() const override { return AdPlacement::MovesPackVideo; }
  void SetAdsRequestPlacement(AdPlacement) override {}
  void InitAdv(AdsManager*, bool) override {}
  void SetAdvAviability(bool available, int64_t) override { told.push_back(available); }
  void OnClickShowAdv() override {}
};

// The first update reports at once, however short it is. Then 2.9 seconds stays below the
// interval, and 0.2 more makes 3.1, which brings the second report.
TEST_F(AdsFixture, ThePollerReportsOnTheFirstFrameThenEveryThreeRealSeconds) {
  PolledDialog polled;
  ads->AdsChecker().RegisterAdsRequestDialog(&polled);
  ads->AdsChecker().Update(0.016);
  EXPECT_EQ(polled.told, (std::vector<bool>{true}));
  ads->AdsChecker().Update(2.9);
  EXPECT_EQ(polled.told.size(), 1u);
  ads->AdsChecker().Update(0.2);
  EXPECT_EQ(polled.told.size(), 2u);
  ads->SetSaveManager(nullptr);
  ads->AdsChecker().Update(10);
  EXPECT_EQ(polled.told.size(), 2u) << "nothing before the service has its save store";
  // The dialog was registered by pointer and is a local of this test, while the service lives on
  // until the fixture is torn down.
  ads->AdsChecker().UnregisterAdsRequestDialog(&polled);
}

// ---- the desktop SDK and our video --------------------------------------------------------------

struct ListenerLog : IRewardedVideoListener {
  std::vector<std::string> calls;
  void OnRewardedVideoLoaded(bool) override { calls.push_back("loaded"); }
  void OnRewardedVideoFailedToLoad() override { calls.push_back("failed"); }
  void OnRewardedVideoShown() override { calls.push_back("shown"); }
  void OnRewardedVideoFinished(double, const std::string&) override { calls.push_back("finished"); }
  // The flag goes into the text, so the lists below can tell a watched video from a skipped one.
  void OnRewardedVideoClosed(bool finished) override { calls.push_back(finished ? "closed finished" : "closed"); }
  // Expired and clicked leave no entry, so the exact lists in the tests say nothing about them.
  void OnRewardedVideoExpired() override {}
  void OnRewardedVideoClicked() override {}
};

class DesktopVideo : public ::testing::Test {
 protected:
  // The listener is attached before Initialize and Cache, which is why the lists in both tests
  // begin with "loaded". No screen is set here; each test chooses its own.
  void SetUp() override {
    ASSERT_NE(test_support::StartDrawnCanvas(540, 960, {0.2f, 0.2f, 0.25f, 1}), nullptr);
    view = engine::Templates::Instantiate<DesktopAdView>(ad_views::DesktopAdTemplate);
    ASSERT_NE(view, nullptr);
    sdk.SetRewardedVideoCallbacks(&listener);
    sdk.Initialize("key", platform::ads::RewardedVideo, false);
    sdk.Cache(platform::ads::RewardedVideo);
  }
  void TearDown() override {
    test_support::RestoreGameTemplates();
    engine::Engine::ResetInstance();
  }
  test_support::LogCapture log;
  test_support::ShippedLanguages languages;
  // The video lasts five seconds: 4.9 is not yet the end, and 0.2 more makes 5.1, which is.
  platform::ads::DesktopMediationSdk sdk{5};
  ListenerLog listener;
  DesktopAdView* view = nullptr;
};

TEST_F(DesktopVideo, WatchedToItsEndAndClosedTheVideoIsFinished) {
  sdk.SetScreen(view);
  sdk.Show(platform::ads::RewardedVideo, "MovesPackVideo");
  EXPECT_TRUE(view->IsPlaying());
  EXPECT_TRUE(view->skipButton->GetGameObject().ActiveSelf());
  view->Advance(4.9);
  EXPECT_FALSE(view->IsFinished());
  view->OnClickClose();
  EXPECT_TRUE(view->IsPlaying()) << "no close before the end (its button is hidden): only skip";
  view->Advance(0.2);
  EXPECT_TRUE(view->IsFinished());
  EXPECT_TRUE(view->closeButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view->skipButton->GetGameObject().ActiveSelf());
  view->OnClickClose();
  // "finished" comes before the close, and the close carries the finished flag; the early click on
  // close left no entry.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded", "shown", "finished", "closed finished"}));
  EXPECT_FALSE(sdk.IsLoaded(platform::ads::RewardedVideo)) << "a video is shown once";
}

TEST_F(DesktopVideo, ASkipClosesItUnfinishedAndWithoutAScreenAShowClosesAtOnce) {
  sdk.SetScreen(view);
  sdk.Show(platform::ads::RewardedVideo, "MovesPackVideo");
  view->Advance(2);
  view->OnClickSkip();
  EXPECT_FALSE(view->GetGameObject().ActiveSelf());
  // The first video has been used up, so another must be cached before the second show.
  sdk.Cache(platform::ads::RewardedVideo);
  sdk.SetScreen(nullptr);
  // With no screen to play on, the SDK reports shown and closed within Show itself. No time is
  // advanced, and the close counts as unfinished, so no reward could follow from it.
  sdk.Show(platform::ads::RewardedVideo, "MovesPackVideo");
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"loaded", "shown", "closed", "loaded", "shown", "closed"}));
}

}  // namespace
}  // namespace ads_test
