// The drawn HUD's roles beside drawing: the shop's displayer (king levels
// keep the shop waiting, open dialogs block the board), the message dialog,
// the boost-fail caption with its input block, the replay card's two ways
// out, and the scene's internet check.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "items/Item.h"
#include "engine/ui/RectTransform.h"
#include "match/BaseRecognizer.h"
#include "framework/dialogs/MessageDialog.h"
#include "level/hud/LevelUIManager.h"
#include "items/AnalyticsHelper.h"
#include "online/InternetChecker.h"
#include "tests/support/DrawnScene.h"
#include "meta/levelmenu/LevelCardPanel.h"

namespace {

// Fixture for the HUD's roles beside drawing. Hud() asks for the Automatic choice, and the tests
// then call the HUD's own methods and watch their effect on Starter().UpToAcceptInput(), on
// Parts().Road's load counts or on the dialogs.
class LevelHudRoles : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  // Dereferences the pointer unchecked, so a level has to be loaded first. The pointer is read on
  // every call, so after a Restart and a Load the result follows what Parts() holds then; a
  // reference kept from before would not.
  LevelUIManager& TheHud() { return *Parts().DrawnHud; }

  // Tries ids 0 to 39 in order and returns the first king level's. A runtime_error from ZoneLevel
  // counts as the end of the zone: if id 7 throws, 8 to 39 are not tried. With no king level found
  // the result is -1, which the caller has to check before loading.
  int64_t KingLevelId() {
    for (int64_t id = 0; id < 40; ++id) {
      try {
        if (ZoneLevel(id)->Data()->Type == LevelType::King) return id;
      } catch (const std::runtime_error&) {
        break;
      }
    }
    return -1;
  }
};

TEST_F(LevelHudRoles, OnlyAKingLevelKeepsTheShopWaiting) {
  Load(0, 3);
  ASSERT_NE(Parts().DrawnHud, nullptr);
  EXPECT_TRUE(TheHud().CanProcessShopOperation());
  const int64_t king = KingLevelId();
  ASSERT_GE(king, 0) << "zone 0 has no king level";
  Restart(drawn_scene::BoardChoice::Drawn);
  Load(king, 3);
  EXPECT_FALSE(TheHud().CanProcessShopOperation());
}

TEST_F(LevelHudRoles, AnOpenMessageBlocksTheBoardUntilItCloses) {
  auto& ctrl = Load(0, 3);
  Step(60);
  // The board must accept input before the dialog opens, or the refusal expected below could come
  // from a start that is still running.
  ASSERT_TRUE(ctrl.Starter().UpToAcceptInput());
  bool ok = false;
  TheHud().ShowMessageDialog("hello", [&] { ok = true; }, false);
  Step();
  ASSERT_TRUE(TheHud().MessageDialog()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(ctrl.Starter().UpToAcceptInput());
  TheHud().MessageDialog()->OnClickOk();
  Step();
  EXPECT_TRUE(ok);
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
}

TEST_F(LevelHudRoles, ARefusedBoostShowsItsCaptionAndBlocksInputForTwoSeconds) {
  auto& ctrl = Load(0, 3);
  Step(60);
  TheHud().ShowCantActivateBoost(item_subtypes::BoostType::Dynamite);
  Step();
  EXPECT_TRUE(TheHud().BoosterFailShown());
  EXPECT_FALSE(ctrl.Starter().UpToAcceptInput());
  EXPECT_FALSE(TheHud().MixButtonInteractable());
  Step(60);  // one second
  EXPECT_TRUE(TheHud().BoosterFailShown());
  EXPECT_FALSE(ctrl.Starter().UpToAcceptInput());
  // With the steps above this makes 1 + 60 + 75 = 136 frames, about 2.27 s at 60 a second. The
  // caption has to be up at frame 61 and gone by frame 136, so two seconds (120 frames) fits with
  // 16 frames to spare, and a much longer block fails.
  Step(75);
  EXPECT_FALSE(TheHud().BoosterFailShown());
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  EXPECT_TRUE(TheHud().MixButtonInteractable());
}

TEST_F(LevelHudRoles, ClosingTheReplayCardLeavesForTheMap) {
  auto& ctrl = Load(0, 3);
  Step(10);
  TheHud().ShowLevelCard(ctrl.Level(), true);
  level_menu::LevelCardPanel* card = TheHud().LevelCard();
  ASSERT_NE(card, nullptr);
  Step(30);
  ASSERT_TRUE(card->GetGameObject().ActiveSelf());
  EXPECT_TRUE(card->Replay());
  ASSERT_NE(card->Level(), nullptr);
  EXPECT_EQ(card->Level()->Id(), ctrl.Level().Id());
  card->OnClickClose();
  Step(60);
  // The two counts tell the card's ways out apart: closing has to give one load of the map and no
  // restart.
  EXPECT_EQ(Parts().Road.LevelMenuLoads, 1);
  EXPECT_EQ(Parts().Road.ResetLoads, 0);
}

// With a life the card's play restarts the level; with none it offers lives.
TEST_F(LevelHudRoles, TheReplayCardPlaysAgainOnlyWithALife) {
  // The life comes first, then none. The second pass expects ResetLoads to be 0 although the first
  // ended on 1, so the counts have to start afresh with each Load.
  for (const int32_t lives : {1, 0}) {
    SCOPED_TRACE(lives);
    auto& ctrl = Load(0, 3);
    Step(10);
    Player::GetInstance().SetItem(ItemUtils::GenerateItem(ItemType::Life, lives));
    TheHud().ShowLevelCard(ctrl.Level(), true);
    level_menu::LevelCardPanel* card = TheHud().LevelCard();
    ASSERT_NE(card, nullptr);
    Step(30);
    card->OnClickPlay();
    Step(10);
    EXPECT_EQ(Parts().Road.LevelMenuLoads, 0) << "playing again does not also leave for the map";
    EXPECT_EQ(Parts().Road.ResetLoads, lives > 0 ? 1 : 0);
    ASSERT_NE(TheHud().LivesDialog(), nullptr);
    EXPECT_EQ(TheHud().LivesDialog()->GetGameObject().ActiveInHierarchy(), lives == 0);
    // The flag is static and outlives the level, so it is cleared here to keep one pass's restart
    // from marking the next pass or a later test.
    LevelGameCtrl::IsResetRun = false;
  }
}

TEST_F(LevelHudRoles, TheInternetCheckAnswersOnceAndNeverInsideTheCall) {
  Load(0, 3);
  auto* checker = Parts().DrawnHud->GetGameObject().GetComponent<InternetChecker>();
  ASSERT_NE(checker, nullptr);
  int now = 0, later = 0;
  // A yes adds 1 and a no adds 100, so one number holds both the answer and how often it came: 1
  // is a single yes, 2 a yes given twice, 100 a single no.
  checker->CheckInternet([&](bool reachable) { now += reachable ? 1 : 100; }, true);
  checker->CheckInternet([&](bool reachable) { later += reachable ? 1 : 100; }, false);
  // Checked before any frame is stepped: a callback run inside CheckInternet would already have
  // changed the number.
  EXPECT_EQ(now, 0);
  Step(2);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(later, 0);
  // The check made with false still has no answer after 2 frames. These 302 more, a little over
  // five seconds at 60 a second, have to bring it.
  Step(60 * 5 + 2);
  EXPECT_EQ(later, 1);
  // Replaced after both earlier checks have answered, so the refusing probe cannot reach them. The
  // weights below are swapped to match: a single no now gives 1.
  InternetChecker::SetProbe([] { return false; });
  int refused = 0;
  checker->CheckInternet([&](bool reachable) { refused += reachable ? 100 : 1; }, true);
  Step(2);
  // The probe is set through a static call and would outlast this test, so an empty one is put
  // back before the result is checked.
  InternetChecker::SetProbe({});
  EXPECT_EQ(refused, 1);
}

}  // namespace

namespace {

class LevelHudShopRoads : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
};

// A boost button's counter opens that boost's packs; the crystal bar's plus
// opens the shop screen. Either blocks the board while it is open.
TEST_F(LevelHudShopRoads, TheBoostCounterAndTheCrystalPlusOpenTheShop) {
  int64_t levelId = 0;
  while (levelId < 12 && ZoneLevel(levelId)->Data()->BoostTypes.empty()) ++levelId;
  ASSERT_LT(levelId, 12) << "no zone 0 level offers a boost";
  auto& ctrl = Load(levelId, 3);
  Step(60);
  LevelUIManager& hud = *Parts().DrawnHud;
  const auto type = ZoneLevel(levelId)->Data()->BoostTypes.front();
  LevelBoostWidget* widget = hud.BoostWidget(type);
  ASSERT_NE(widget, nullptr);
  // Cleared after the level has loaded and just before the click, because the list compared below
  // must hold exactly the two events of this one showing.
  AnalyticsHelper::GetInstance().ClearRecorded();
  hud.OnClickItemWidgetCounter(*widget);
  Step(5);
  ASSERT_NE(hud.BoostPacksDialog(), nullptr);
  EXPECT_TRUE(hud.BoostPacksDialog()->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(ctrl.Starter().UpToAcceptInput());
  hud.HideShopConfirmDialog(*hud.BoostPacksDialog());
  Step(30);
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
  // The packs dialog tells the level it was shown and closed, naming the boost.
  std::vector<std::string> packEvents;
  // Events with other names are passed over, while those with the prefix are kept in the order
  // recorded, so a repeated event or a close before the show fails the comparison.
  for (const auto& e : AnalyticsHelper::GetInstance().RecordedEvents()) {
    if (!e.Name.starts_with("boosters_shop_dialog_")) continue;
    packEvents.push_back(e.Name);
    const auto* kind = e.Body.TryGet("ItemType");
    ASSERT_NE(kind, nullptr) << e.Name;
    // get_if gives null when the body holds another kind of value, so a boost name sent as a plain
    // string fails here.
    const auto* value = std::get_if<AnalyticsEnumValue>(kind);
    ASSERT_NE(value, nullptr) << e.Name;
    EXPECT_EQ(value->Name, framework::EnumToString(type));
  }
  EXPECT_EQ(packEvents, (std::vector<std::string>{"boosters_shop_dialog_shown", "boosters_shop_dialog_closed"}));

  ASSERT_NE(hud.ShopScreen(), nullptr);
  hud.ShowShopDonationDialog(false);
  Step(5);
  EXPECT_TRUE(hud.ShopScreen()->IsShown());
  EXPECT_FALSE(ctrl.Starter().UpToAcceptInput());
  hud.HideShopDonationDialog();
  Step(30);
  EXPECT_TRUE(ctrl.Starter().UpToAcceptInput());
}

}  // namespace

namespace {

class LevelHudPlay : public drawn_scene::DrawnSceneTest {
 protected:
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
};

// The pause button stops game time and the dialog's continue starts it again.
TEST_F(LevelHudPlay, PauseStopsGameTimeAndContinueStartsIt) {
  auto& ctrl = Load(0, 3);
  Step(30);
  ctrl.OnClickPause();
  Step(2);
  // Compared exactly: game time has to stand still, not just run slowly. Step goes on stepping
  // frames at scale 0, which lets the continue below take effect.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Parts().DrawnHud->PauseDialog()->GetGameObject().ActiveInHierarchy());
  Parts().DrawnHud->OnClickContinuePauseDialog();
  Step(2);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A click on a held boost's button arms that boost's recognizer.
TEST_F(LevelHudPlay, ABoostButtonArmsItsRecognizer) {
  // Looks for a level that names this very boost, not just any. If none does, levelId ends on 12
  // and the assert below stops the test before the Load.
  int64_t levelId = 0;
  for (; levelId < 12; ++levelId) {
    const auto& boosts = ZoneLevel(levelId)->Data()->BoostTypes;
    if (std::find(boosts.begin(), boosts.end(), item_subtypes::BoostType::Dynamite) != boosts.end()) break;
  }
  ASSERT_LT(levelId, 12) << "no zone 0 level offers the dynamite";
  // Given before the Load, so the boost is already held when the level and its button are set up.
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(item_subtypes::BoostType::Dynamite, 1));
  auto& ctrl = Load(levelId, 3);
  Step(60);
  LevelBoostWidget* button = Parts().DrawnHud->BoostWidget(item_subtypes::BoostType::Dynamite);
  ASSERT_NE(button, nullptr);
  Parts().DrawnHud->OnClickItemWidget(*button);
  Step(3);
  EXPECT_EQ(ctrl.Starter().Recognizer->Mode, TurnStarter::TurnMode::BoostDynamite);
}

// A boost button plays its tap clip on the press and, once the boost is
// armed, its use clip while the boost works; disarmed, it stops.
TEST_F(LevelHudPlay, ABoostButtonPlaysItsTapAndThenItsUseClip) {
  int64_t levelId = 0;
  for (; levelId < 12; ++levelId) {
    const auto& boosts = ZoneLevel(levelId)->Data()->BoostTypes;
    if (std::find(boosts.begin(), boosts.end(), item_subtypes::BoostType::Dynamite) != boosts.end()) break;
  }
  ASSERT_LT(levelId, 12) << "no zone 0 level offers the dynamite";
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(item_subtypes::BoostType::Dynamite, 1));
  Load(levelId, 3);
  Step(60);
  LevelBoostWidget* button = Parts().DrawnHud->BoostWidget(item_subtypes::BoostType::Dynamite);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->animator, nullptr);
  // The press is sent apart from the click, so the tap clip is seen before anything arms the
  // boost.
  Parts().DrawnHud->OnPointerDownItemWidget(*button);
  Step();
  EXPECT_EQ(button->animator->PlaybackClip(), button->TapClip);
  Parts().DrawnHud->OnClickItemWidget(*button);
  bool used = false;
  // The use clip may start some frames after the click, so up to 120 frames are watched and the
  // loop ends at the first one that shows it.
  for (int i = 0; i < 120 && !used; ++i) {
    Step();
    used = button->animator->PlaybackClip() == button->UseClip;
  }
  EXPECT_TRUE(used) << "the armed boost's button never played its use clip";
  Parts().DrawnHud->SetBoostActivation(item_subtypes::BoostType::Dynamite, false);
  Step();
  EXPECT_FALSE(button->animator->IsPlaying());
}

// An ad asked for shows the scene's offer; closing it runs neither list,
// which wait for the next show.
TEST_F(LevelHudPlay, AnAdAskedForShowsTheOfferAndAClosedOfferKeepsTheActions) {
  Load(0, 3);
  Step(10);
  LevelUIManager& hud = *Parts().DrawnHud;
  int notCompleted = 0, completed = 0;
  // One action goes on each list. The counts of 1 at the end show that closing the offer kept
  // them, where the zero counters alone would also fit lists that had been emptied.
  hud.AddOnNotCompleteAction([&] { ++notCompleted; });
  hud.AddOnCompleteAction([&] { ++completed; });
  hud.ShowAdRequest(AdPlacement::MovesPackVideo, nullptr);
  ASSERT_NE(hud.AdOfferDialog(), nullptr);
  ASSERT_TRUE(hud.AdOfferDialog()->GetGameObject().ActiveSelf());
  hud.AdOfferDialog()->OnClickClose();
  Step(2);
  EXPECT_EQ(notCompleted, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(hud.AdsHelper()->CompleteActionCount(), 1u);
  EXPECT_EQ(hud.AdsHelper()->NotCompleteActionCount(), 1u);
}

}  // namespace

namespace {

// Unlike the tests that call a button's handler directly, this one sends pointer events to the
// place where the button is laid out, and the fixture asks for drawing.
class LevelHudTaps : public drawn_scene::DrawnSceneTest {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
};

// A tap on the pause dialog's continue button, over the board, closes the
// dialog and picks no piece under it.
TEST_F(LevelHudTaps, ATapThatClosesADialogDoesNotReachTheBoard) {
  auto& ctrl = Load(0, 3);
  Step(30);
  ctrl.OnClickPause();
  Step(5);
  engine::GameObject* button = Parts().DrawnHud->PauseDialog()->GetGameObject().FindChild("FramePanel/BackPanel/ContinueButton");
  ASSERT_NE(button, nullptr);
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(button->GetTransform()).GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre: (100, 200)
  // and (300, 260) give (200, 230).
  const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // Without a point query the board could not find a cell under the tap, and the last check would
  // pass without proving anything.
  ASSERT_NE(Parts().Starter->PointQuery, nullptr);
  // Down and up in one frame, as a quick tap arrives.
  engine::Input::EnqueuePointerDown(at);
  engine::Input::EnqueuePointerUp(at);
  Step(3);
  // Shows that the tap did land on the button. A tap that missed everything would also leave the
  // recognizer at Reset.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the continue button was not pressed";
  // The cast gives null when another recognizer is armed, so the state is read from the swap
  // recognizer or the test stops.
  auto* swap = dynamic_cast<SwapRecognizer*>(ctrl.Starter().Recognizer);
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->State(), SwapRecognizer::ClickState::Reset) << "the tap reached the board";
}

}  // namespace
