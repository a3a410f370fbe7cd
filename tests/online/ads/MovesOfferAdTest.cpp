// The level's moves offer over the process's ads service and its desktop
// SDK, in the real level scene: the offer's ad, our dialog, the desktop video
// played to its end, the moves granted and journalled and the play resumed;
// a skip turns the offer into a purchase. Pictures (GAME_TEST_SHOTS):
// ads_moves_offer_*, ads_offer_dialog_*, ads_desktop_playing_*,
// ads_desktop_watched_* in en, fr, ru.

#include <gtest/gtest.h>

#include "engine/Dispatcher.h"
#include "level/dialogs/ShopConfirmFailDialogMoves.h"
#include "level/hud/LevelUIManager.h"
#include "online/journal/InventoryEventManager.h"
#include "platform/ads/MediationSdk.h"
#include "shop/ShopManager.h"
#include "tests/support/DrawnScene.h"

namespace {

class MovesOfferAd : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }

  void TearDown() override {
    AdsManager::GetInstance().SetSaveManager(nullptr);
    drawn_scene::DrawnSceneTest::TearDown();
  }

  // The level out of moves with the offer up; the ads service wired as the
  // main menu's first run wires it.
  ShopConfirmFailDialogMoves& OutOfMoves(LanguageISOCode language) {
    journal.SetSaveManager(&SaveManager::GetInstance());
    Player::GetInstance().SetInventoryEventManager(&journal);
    AdsManager::GetInstance().SetSaveManager(&SaveManager::GetInstance());
    // The shop's bundles: the offer sells (and the video pays) a moves pack.
    auto& shop = ShopManager::GetInstance();
    shop.SetSaveManager(&SaveManager::GetInstance());
    shop.SetPlayer(&Player::GetInstance());
    shop.InitializeData();
    LanguageManager::GetInstance().SetLanguage(language, false);
    Load(0, 5, drawn_scene::Speed::Normal);
    Step(30);
    Hud().ShowFailDialog(FailReason::EndedMoves);
    Step(40);
    return *Hud().MovesOffer();
  }
  LevelUIManager& Hud() { return *Parts().DrawnHud; }
  // Presses the offer's continue, then the ad dialog's play.
  DesktopAdView& StartVideo(ShopConfirmFailDialogMoves& offer) {
    offer.OnClickContinueFailDialog(FailReason::EndedMoves);
    Step(5);
    EXPECT_TRUE(Hud().AdOfferDialog()->GetGameObject().ActiveInHierarchy());
    Hud().AdOfferDialog()->OnClickPlay();
    Step(2);
    DesktopAdView& video = *Hud().DesktopAd();
    EXPECT_TRUE(video.IsPlaying());
    return video;
  }
  int AdvGrants() {
    int n = 0;
    for (const auto& e : journal.Events())
      if (e.Type == InventoryEventType::GrantAdv && e.Data && e.Data->Data == InventoryEventPayload{AdPlacement::MovesPackVideo})
        ++n;
    return n;
  }
  static bool RecordedForAds() {
    for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents())
      if (e.Name == "moves_bought") {
        auto it = e.Body.find("ForAds");
        return it != e.Body.end() && it->second == AnalyticsValue{true};
      }
    return false;
  }

  online::InventoryEventManager journal;
};

TEST_F(MovesOfferAd, TheRewardedVideoPlaysTheDesktopAdGrantsItsMovesAndJournalsThem) {
  ShopConfirmFailDialogMoves& offer = OutOfMoves(LanguageISOCode::en);
  ASSERT_NE(AdsManager::GetInstance().DesktopSdk(), nullptr) << "the shipped settings name the desktop SDK";
  const int32_t movesBefore = Ctrl().GetAvailableMovesCount();
  ASSERT_TRUE(offer.IsAdsRequestShowing()) << "the first offer is the video";
  DesktopAdView& video = StartVideo(offer);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "game time stands still under the show";
  // Closing early is a skip; the test waits for the end instead.
  Step(60 * 6);
  ASSERT_TRUE(video.IsFinished());
  EXPECT_EQ(AdvGrants(), 0);
  video.OnClickClose();
  Step(3);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(AdvGrants(), 1);
  Step(60 * 2);  // the offer's panel goes, then the moves are used
  EXPECT_FALSE(offer.GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(RecordedForAds());
  EXPECT_TRUE(Ctrl().IsGameStatePlay()) << "play resumes with the moves";
  EXPECT_EQ(Ctrl().GetAvailableMovesCount(), movesBefore + 5);
}

TEST_F(MovesOfferAd, ASkippedVideoGrantsNothingAndTheOfferBecomesAPurchase) {
  ShopConfirmFailDialogMoves& offer = OutOfMoves(LanguageISOCode::en);
  ASSERT_TRUE(offer.IsAdsRequestShowing());
  DesktopAdView& video = StartVideo(offer);
  Step(60);
  video.OnClickSkip();
  Step(3);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(AdvGrants(), 0);
  EXPECT_TRUE(offer.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(offer.IsAdsRequestShowing());
}

class MovesOfferAdShots : public MovesOfferAd, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  bool Draws() const override { return true; }
  std::string Lang() const { return framework::EnumToString(GetParam()); }
};

TEST_P(MovesOfferAdShots, TheOfferTheDialogAndTheVideo) {
  ShopConfirmFailDialogMoves& offer = OutOfMoves(GetParam());
  ASSERT_TRUE(offer.IsAdsRequestShowing());
  Shot("ads_moves_offer_" + Lang());
  offer.OnClickContinueFailDialog(FailReason::EndedMoves);
  Step(5);
  Shot("ads_offer_dialog_" + Lang());
  Hud().AdOfferDialog()->OnClickPlay();
  Step(60 * 2);
  EXPECT_TRUE(Hud().DesktopAd()->IsPlaying());
  Shot("ads_desktop_playing_" + Lang());
  Step(60 * 4);
  EXPECT_TRUE(Hud().DesktopAd()->IsFinished());
  Shot("ads_desktop_watched_" + Lang());
  Hud().DesktopAd()->OnClickClose();
  Step(3);
}

INSTANTIATE_TEST_SUITE_P(Languages, MovesOfferAdShots,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace

namespace {

// The level started on its own, as `game --scene level` starts it: nothing
// wired the shop, the journal or the ads' save before the scene.
class MovesOfferAdAlone : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  engine::Vector2 ScreenSize() const override { return {540, 960}; }
  void TearDown() override {
    AdsManager::GetInstance().SetSaveManager(nullptr);
    online::InventoryEventManager::ResetInstance();
    drawn_scene::DrawnSceneTest::TearDown();
  }
};

TEST_F(MovesOfferAdAlone, TheVideoStillGrantsThePricedPackAndTheProcessJournalRecordsIt) {
  Load(0, 5, drawn_scene::Speed::Normal);
  Step(30);
  auto& hud = *Parts().DrawnHud;
  hud.ShowFailDialog(FailReason::EndedMoves);
  Step(40);
  ShopConfirmFailDialogMoves& offer = *hud.MovesOffer();
  ASSERT_TRUE(ShopManager::GetInstance().IsInstantiated()) << "the offer's pack needs the shop's bundles";
  ASSERT_TRUE(offer.IsAdsRequestShowing());
  const int32_t movesBefore = Ctrl().GetAvailableMovesCount();
  offer.OnClickContinueFailDialog(FailReason::EndedMoves);
  Step(5);
  hud.AdOfferDialog()->OnClickPlay();
  Step(60 * 6);
  ASSERT_TRUE(hud.DesktopAd()->IsFinished());
  hud.DesktopAd()->OnClickClose();
  Step(60 * 2);
  int grants = 0;
  for (const auto& e : online::InventoryEventManager::GetInstance().Events())
    if (e.Type == InventoryEventType::GrantAdv) ++grants;
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(Ctrl().GetAvailableMovesCount(), movesBefore + 5);
}

}  // namespace
