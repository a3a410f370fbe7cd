// The builders as a player meets them, through the real map and level
// scenes with the drawn HUD: level 26 opened from zone 2's map shows the
// builders' panel; after a few matches the builders order water, the
// pieces fly to the order, the complete order pays its crystals, and the
// level is won and left for the map
// (GAME_TEST_SHOTS=DIR: builders_road_order, builders_road_reward).

#include "RoadSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

#include "level/CurrentLevel.h"
#include "level/EventsOfBuildersCtrl.h"
#include "level/LeftUIBuildersPanels.h"
#include "level/LevelScene.h"
#include "level/dialogs/BuiltDialog.h"
#include "level/hud/LevelUIManager.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "tests/support/PointerTap.h"

namespace road_test {
namespace {

// Level 26, in zone 2: two orders of water, paid in crystals.
constexpr int64_t kBuildersLevel = 10015;

class BuildersRoad : public RoadTest {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }

  // Zone 1 done and zone 2 up to the builders level; the map opens on zone 2.
  static void LevelsDoneBefore(int64_t id) {
    auto& save = SaveManager::GetInstance();
    for (int64_t done = 0; done <= 11; ++done) save.UpdateAfterFinishLevel({0, done}, {}, 1000, 1, true);
    for (int64_t done = 10000; done < id; ++done) save.UpdateAfterFinishLevel({1, done}, {}, 1000, 1, true);
    save.UpdateLastZoneId(1);
    PassFirstQuest();
    StarterPackReceived();
  }

  LevelGameCtrl& PlayFromMap(int64_t levelId) {
    auto& ui = UI();
    if (ui.questDialog && ui.questDialog->GetGameObject().ActiveSelf()) ui.questDialog->HideByAnimation(false);
    Step(120);
    map::BaseLevelWidget* widget = Widget(levelId);
    if (!widget) throw std::runtime_error("no widget for level " + std::to_string(levelId));
    test_support::TapMiddle(widget->GetTransform());
    auto& card = *ui.levelCardPanel;
    for (int i = 0; i < 120 && !card.GetGameObject().ActiveInHierarchy(); ++i) Step();
    Step(30);
    if (!card.GetGameObject().ActiveInHierarchy()) throw std::runtime_error("the level card did not open");
    test_support::TapMiddle(card.PlayButtonView->GetTransform());
    for (int i = 0; i < 1800 && !(level_scene::Current() && Ctrl().IsGameStatePlay()); ++i) Step();
    if (!level_scene::Current()) throw std::runtime_error("the level did not load");
    return Ctrl();
  }
  static LevelUIManager& DrawnHud() {
    auto* hud = level_scene::Current() ? level_scene::Current()->DrawnHud : nullptr;
    if (!hud) throw std::runtime_error("the level has no drawn HUD");
    return *hud;
  }
};

TEST_F(BuildersRoad, TheBuildersOrderWaterPayInCrystalsAndTheLevelIsWon) {
  LevelsDoneBefore(kBuildersLevel);
  OpenMap();
  LevelGameCtrl& ctrl = PlayFromMap(kBuildersLevel);
  ASSERT_EQ(ctrl.Level().Id(), kBuildersLevel);
  EventsOfBuildersCtrl& builders = ctrl.BuildersEvent();
  EXPECT_TRUE(builders.IsAccumulateMatchState()) << "the first order waits for its matches";
  LeftUIHouselessView* panel = DrawnHud().BuildersPanel();
  ASSERT_NE(panel, nullptr) << "a builders level shows the builders";
  ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(DrawnHud().BuildersView(), panel);
  EXPECT_FALSE(panel->bubbleImageView->GetGameObject().ActiveSelf()) << "no order before the matches";

  engine::Random::Seed(7);
  engine::Random::LookAhead().Seed(7);
  devtools::UseBotMode(ctrl);
  // The goals out of reach while the builders work.
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  for (const auto* goal : goals.RequiredResources()) goals.IncrRequiredResource(goal->Type, 100);
  // The bot plays until the order is placed and shown.
  for (int turn = 0; turn < 12 && !builders.IsEventActive(); ++turn) devtools::PlayBotStep();
  ASSERT_TRUE(builders.IsEventActive()) << "three matches place the order";
  EXPECT_EQ(builders.Event().Data->ReqShapeType, ShapeType::Water);
  Step(90);
  EXPECT_TRUE(panel->bubbleImageView->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel->missionPanelView->GetGameObject().ActiveSelf());
  EXPECT_GT(panel->requiredResourceView->Remain(), 0);
  EXPECT_LE(panel->requiredResourceView->Remain(), 8);
  EXPECT_NE(panel->requiredResourceView->Sprite(), nullptr) << "the order shows the water's picture";
  // Water flies to the order, to the panel's picture.
  const engine::Vector3 orderAt = DrawnHud().GetOrderForBuilderPosition();
  EXPECT_NE(orderAt.x, 0.0f);
  // The panel reads at the HUD's own size: the order's picture as large as
  // it was drawn, the whole panel on the screen in its strip, clear of the
  // top panel and of the board.
  {
    auto rectOf = [](engine::Transform& t) {
      engine::Vector3 c[4];
      static_cast<engine::RectTransform&>(t).GetWorldCorners(c);
      return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                          std::abs(c[2].y - c[0].y)};
    };
    const float k = DrawnHud().Layout().Scale;
    const engine::Rect order = rectOf(panel->requiredResourceView->GetTransform());
    EXPECT_NEAR(order.height, 36 * k, 1.0f) << "the order's picture is drawn at " << order.height / (36 * k);
    const engine::Rect whole = rectOf(panel->GetTransform());
    const engine::Rect top = rectOf(*DrawnHud().Part("Top"));
    const engine::Rect board = DrawnHud().Layout().Board;
    EXPECT_GE(whole.XMin(), 0.0f);
    EXPECT_LE(whole.XMax(), ScreenSize().x);
    EXPECT_LE(whole.YMax(), top.YMin() + 0.5f) << "the panel runs into the top panel";
    EXPECT_GE(whole.YMin(), board.YMax() - 0.5f) << "the panel runs into the board";
    EXPECT_GT(whole.width, 0.9f * top.width) << "the panel keeps to a corner of its strip";
  }
  Shot("builders_road_order");

  // The bot plays on, each frame watched for the reward's showing (a turn
  // is started and then stepped frame by frame here).
  int32_t shownCount = 0;
  bool sawReward = false;
  const int32_t crystals = Player::GetInstance().GetItemCount(ItemType::Crystal);
  for (int frame = 0; frame < 40000 && !sawReward && ctrl.IsGameStatePlay(); ++frame) {
    if (ctrl.Starter().UpToAcceptInput()) devtools::PlayBotStep(1);
    else Step();
    RewardItemContainerView* reward = panel->rewardItemContainerView.Get();
    if (reward && reward->GetGameObject().ActiveInHierarchy() && reward->Count() > 0) {
      sawReward = true;
      shownCount = reward->Count();
      Shot("builders_road_reward");
    }
  }
  ASSERT_TRUE(sawReward) << "the complete order shows its reward";
  EXPECT_TRUE(shownCount == 3 || shownCount == 6) << "three or six crystal pieces: " << shownCount;
  for (int i = 0; i < 600 && !builders.IsIdleState() && !builders.IsAccumulateMatchState(); ++i) Step();
  ASSERT_TRUE(builders.IsIdleState() || builders.IsAccumulateMatchState())
      << "the reward arrives: state " << static_cast<int>(builders.State());
  Step(30);
  EXPECT_GE(Player::GetInstance().GetItemCount(ItemType::Crystal), crystals + shownCount / 3)
      << "three crystal pieces make a crystal";
  // A bot step while a turn runs is one frame.
  for (int step = 0; step < 3000 && builders.Event().Data->ReqCountShapes != 10 && ctrl.IsGameStatePlay(); ++step)
    devtools::PlayBotStep();
  EXPECT_EQ(builders.Event().Data->ReqCountShapes, 10)
      << "a turn that goes on takes up the second order: builders " << static_cast<int>(builders.State()) << ", game "
      << static_cast<int>(ctrl.GameStateCtrl().State()) << ", turning " << ctrl.Starter().IsProcess();

  // The rest of the level: its goals nearly met, the bot wins it.
  for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
  devtools::PlayBotToEnd(600);
  for (int i = 0; i < 20000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd(); ++i) Step();
  ASSERT_TRUE(level_scene::Current());
  ASSERT_EQ(Ctrl().GameStateCtrl().Result, GameResult::Win);
  EXPECT_FALSE(Ctrl().BuildersEvent().IsEventActive()) << "a won level stops the builders";
  BuiltDialog& dialog = *DrawnHud().WinDialog();
  for (int i = 0; i < 1200 && !dialog.IsContinueEnabled(); ++i) Step();
  const int finishes = dialog.Finishes();
  for (int i = 0; i < 3000 && level_scene::Current() && dialog.Finishes() == finishes; ++i) {
    if (dialog.IsContinueEnabled()) dialog.OnClickContinue();
    Step();
  }
  WaitForMap();
  EXPECT_TRUE(SaveManager::GetInstance().IsLevelDone(kBuildersLevel));
}

}  // namespace
}  // namespace road_test
