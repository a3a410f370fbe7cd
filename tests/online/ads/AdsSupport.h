#pragma once
// The ads service over the fake mediation SDK with the real player, save and
// journal; a displayer that records what the service asked of the scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Dispatcher.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "items/Player.h"
#include "online/ads/AdsManager.h"
#include "online/journal/InventoryEventManager.h"
#include "platform/ads/FakeMediationSdk.h"
#include "save/SaveClock.h"
#include "save/SaveManager.h"
#include "tests/support/SceneProcess.h"
#include "tests/support/TestSupport.h"

namespace ads_test {

// A valid application key of the tests; the shipped one is a setting.
inline constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
inline constexpr int64_t kNow = 1'750'000'000;
inline constexpr int64_t kMinute = AdsManager::TicksPerMinute;

class RecordingDisplayer : public AdsManager::IDisplayer {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> events;  // "name" or "name:result"
  std::function<void()> play, prePlay;
  std::vector<std::function<void()>> complete, notComplete;

  void ShowAdRequest(AdPlacement, std::function<void()>) override { calls.push_back("ShowAdRequest"); }
  void ShowAdDialog(AdData& ad, std::function<void()> playAction, std::function<void()> prePlayAction,
                    std::function<void()>) override {
    calls.push_back("ShowAdDialog " + framework::EnumToString(ad.Placement));
    play = std::move(playAction);
    prePlay = std::move(prePlayAction);
  }
  void ShowAdLoading() override { calls.push_back("ShowAdLoading"); }
  void HideAdLoading() override { calls.push_back("HideAdLoading"); }
  // As the scene's helper does: the cooldown counts from the show's start.
  void OnAdShowing(const AdData& ad) override {
    calls.push_back("OnAdShowing");
    SaveManager::GetInstance().UpdateLastShowAdPlacementTicks(ad.Placement, save_clock::NowLocalTicks());
  }
  void OnAdShowed(const AdData& ad) override { calls.push_back("OnAdShowed " + framework::EnumToString(ad.ShowResult)); }
  void AddOnNotCompleteAction(std::function<void()> a) override { notComplete.push_back(std::move(a)); }
  void AddOnCompleteAction(std::function<void()> a) override { complete.push_back(std::move(a)); }
  void DispatchAdAction(std::function<void()> a) override { a(); }
  void EnqueueAdEvent(const std::string& name, const AdData&, std::optional<std::string> result,
                      AnalyticsBody) override {
    events.push_back(result ? name + ":" + *result : name);
  }
  // The player pressed play on the offer.
  void Play() {
    if (prePlay) prePlay();
    if (play) play();
  }
};

// Public: the table cases of the tests arrange it from outside.
class AdsFixture : public ::testing::Test {
 public:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
    engine::App::SetDataFolder(folder.Path());
    engine::Dispatcher::ResetInstance();
    engine::Time::SetTimeScale(1);
    scene_process::ResetManagers();
    journal.SetSaveManager(&SaveManager::GetInstance());
    scene_process::StartPlayer(&journal);
    MakeService();
  }
  void TearDown() override {
    ads.reset();
    scene_process::ResetManagers();
    engine::App::ResetDataFolder();
    engine::Resources::SetRoot(previousRoot_);
    engine::Time::SetTimeScale(1);
  }

  // A new service over a new fake SDK, `placements` active as a scene would set them.
  void MakeService(std::vector<AdPlacement> placements = {AdPlacement::MovesPackVideo}) {
    sdk = std::make_shared<platform::ads::FakeMediationSdk>();
    BuildService(std::move(placements));
  }
  // A new service over the SDK as scripted now.
  void BuildService(std::vector<AdPlacement> placements = {AdPlacement::MovesPackVideo}) {
    ads = std::make_unique<AdsManager>(sdk, kKey);
    ads->SetSaveManager(&SaveManager::GetInstance());
    ads->SetPlayer(&Player::GetInstance());
    ads->Initialize();
    StartScene(std::move(placements));
  }
  void StartScene(std::vector<AdPlacement> placements) {
    ads->EnsureInitialize();
    ads->ResetActiveLoadPlacements();
    for (AdPlacement p : placements) ads->AddActiveLoadPlacements(p);
    ads->EnsureActiveAdManager();
    ads->OnDisplayerSceneInited(&displayer);
  }
  // What the SDK's threads handed over runs.
  static int Main() { return engine::Dispatcher::GetInstance().RunPending(); }
  static int32_t Count(const Item& item) { return Player::GetInstance().GetItemCount(item.DefineSubtype()); }
  std::vector<InventoryEvent> AdvEvents() {
    std::vector<InventoryEvent> out;
    for (const auto& e : journal.Events())
      if (e.Type == InventoryEventType::GrantAdv) out.push_back(e);
    return out;
  }
  // An offer accepted and played through to the SDK.
  void OfferAndPlay(AdPlacement placement = AdPlacement::MovesPackVideo) {
    ads->ShowAdRequest(placement, nullptr);
    displayer.Play();
  }

  test_support::LogCapture log;
  test_support::TempFolder folder{"ads_test"};
  test_support::ScopedWallClock clock{kNow};
  online::InventoryEventManager journal;
  std::shared_ptr<platform::ads::FakeMediationSdk> sdk;
  std::unique_ptr<AdsManager> ads;
  RecordingDisplayer displayer;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace ads_test
