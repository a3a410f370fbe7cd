// A level's end as the player sees it, through the real map and level
// scenes with the drawn HUD: a player whose chest event runs opens its
// finish level from the map, wins it with the bot, taps through the win
// dialog (its reward pictures, counts and the name on the score mark), opens
// the chest's rewards and is back on the map with the event finished.

#include "RoadSupport.h"

#include <algorithm>

#include "framework/tasks/TaskManager.h"
#include "level/CurrentLevel.h"
#include "level/LevelScene.h"
#include "level/dialogs/BuiltDialog.h"
#include "level/dialogs/RewardChestOpener.h"
#include "level/dialogs/RewardDialogChests.h"
#include "level/hud/LevelUIManager.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "meta/chest/IngameEventsHolder.h"
#include "tests/support/PointerTap.h"
#include "tests/support/TestSupport.h"

namespace road_test {
namespace {

// Chest 0 of chests_info: offered after level id 2, won at level id 4.
constexpr int32_t kChest = 0;
constexpr int64_t kFinishLevel = 4;

class LevelEndRoad : public RoadTest {
 protected:
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }

  static int64_t EventCount(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; });
  }
  static IngameEventsHolder& Events() { return Player::GetInstance().IngameEvents(); }

  // Levels before the finish level done, the first quest passed and the
  // chest event running.
  static void PlayerInTheChestEvent(int64_t doneBefore = kFinishLevel) {
    auto& save = SaveManager::GetInstance();
    for (int64_t id = 0; id < doneBefore; ++id) save.UpdateAfterFinishLevel({0, id}, {}, 1000, 1, true);
    PassFirstQuest();
    StarterPackReceived();
    auto& chests = ChestsManager::GetInstance();
    chests.SetTaskManager(&framework::TaskManager::GetInstance());
    chests.SetSaveManager(&SaveManager::GetInstance());
    chests.LoadData();
    chests.StartChestEvent(Player::GetInstance(), kChest);
  }

  // From the map: the finish level's widget, its card's play, the level in play.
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

  // The bot's game, its goals nearly met, to the drawn win dialog.
  BuiltDialog& WinWithBot(LevelGameCtrl& ctrl, uint64_t seed) {
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    devtools::UseBotMode(ctrl);
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
    devtools::PlayBotToEnd(600);
    for (int i = 0; i < 20000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd(); ++i) Step();
    if (!level_scene::Current() || Ctrl().GameStateCtrl().Result != GameResult::Win)
      throw std::runtime_error("the bot did not win");
    BuiltDialog& dialog = *DrawnHud().WinDialog();
    for (int i = 0; i < 1200 && !dialog.IsContinueEnabled(); ++i) Step();
    return dialog;
  }
  static LevelUIManager& DrawnHud() {
    auto* hud = level_scene::Current() ? level_scene::Current()->DrawnHud : nullptr;
    if (!hud) throw std::runtime_error("the level has no drawn HUD");
    return *hud;
  }
  // Continue tapped page after page until the dialog lets the level go on.
  static void ContinueThrough(BuiltDialog& dialog) {
    const int finishes = dialog.Finishes();
    for (int i = 0; i < 3000 && level_scene::Current() && dialog.Finishes() == finishes; ++i) {
      if (dialog.IsContinueEnabled()) dialog.OnClickContinue();
      Step();
    }
  }
};

TEST_F(LevelEndRoad, TheChestsFinishLevelWonShowsTheRewardsAndOpensTheChest) {
  test_support::LogCapture log;
  PlayerInTheChestEvent();
  OpenMap();
  auto& ctrl = PlayFromMap(kFinishLevel);
  ASSERT_EQ(ctrl.Level().Id(), kFinishLevel);
  BuiltDialog& dialog = WinWithBot(ctrl, 7);
  ASSERT_TRUE(dialog.IsContinueEnabled());

  // The rewards of the first win, each with its item's picture and count.
  const auto& views = dialog.rewardsContainer->RewardTypeToRewardViews();
  int shown = 0;
  for (const auto& [type, list] : views) {
    for (BuiltDialogRewardView* view : list) {
      ++shown;
      SCOPED_TRACE(view->ShownItem().ToString());
      ASSERT_NE(view->Icon(), nullptr);
      EXPECT_NE(view->Icon()->GetSprite(), nullptr);
      if (view->ShownItem().Count > 1) {
        EXPECT_EQ(view->CounterText->GetText(), std::to_string(view->ShownItem().Count));
      }
    }
  }
  EXPECT_GT(shown, 0);
  ASSERT_FALSE(Player::GetInstance().Name().empty());
  EXPECT_EQ(dialog.markPlayerNameText->GetText(), Player::GetInstance().Name());
  Shot("level_end_win_dialog");
  EXPECT_FALSE(log.Contains("No object template")) << log.Text();

  const int32_t starsWon = CurrentLevel::GetInstance().CollectedStages;
  const int32_t crystals = Player::GetInstance().GetItemCount(ItemType::Crystal);
  // A crystal of the reward flies to the crystal bar.
  engine::Ref<BuiltDialogRewardView> crystal;
  auto findCrystal = [&] {
    for (const auto& [type, list] : dialog.rewardsContainer->RewardTypeToRewardViews())
      for (BuiltDialogRewardView* view : list)
        if (view->ShownItem().Type == ItemType::Crystal) crystal = view;
  };
  // The pages follow the score bar; this level's first win opens a room
  // slot, whose page comes last, so the crystal's page is gone by now.
  findCrystal();
  bool slotShown = false;
  for (const auto& [type, items] : CurrentLevel::GetInstance().RewardTypeToRewards)
    slotShown = slotShown || (type == CurrentLevel::LevelRewardType::Room && !items.empty());
  const auto bar = DrawnHud().RewardTargetPosition(ILevelUIManager::RewardTarget::CrystalBar);
  ContinueThrough(dialog);
  ASSERT_TRUE(bar.has_value());
  if (BuiltDialogRewardView* flown = crystal.Get()) {
    const engine::Vector3 at = flown->Transform()->Position();
    EXPECT_NEAR(at.x, bar->x, 1.0f);
    EXPECT_NEAR(at.y, bar->y, 1.0f);
  } else if (!slotShown) {
    std::string kinds;
    for (const auto& [type, list] : views)
      for (BuiltDialogRewardView* view : list) kinds += view->ShownItem().ToString() + "; ";
    ADD_FAILURE() << "the first win shows no crystal among " << kinds;
  }

  // The event is finished as won, before any map: the chest's rewards granted once and shown.
  ASSERT_TRUE(level_scene::Current());
  EXPECT_FALSE(Events().IsEventActive(IngameEventType::Chest));
  EXPECT_TRUE(ChestsManager::GetInstance().IsChestCollected(2));
  EXPECT_GE(starsWon, 1);
  RewardDialogChests& chest = *DrawnHud().ChestDialog();
  ASSERT_TRUE(chest.GetGameObject().ActiveInHierarchy());
  const std::vector<Item> items = chest.RewardItems();
  ASSERT_FALSE(items.empty());
  int32_t chestCrystals = 0;
  for (const Item& item : items)
    if (item.Type == ItemType::Crystal) chestCrystals += item.Count;
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Crystal), crystals + chestCrystals);
  EXPECT_EQ(EventCount("event_chest_reward_shown"), 1);
  EXPECT_EQ(EventCount("event_chest_rewarded"), 0);
  EXPECT_EQ(EventCount("event_chest_failed"), 0);

  // OK opens every chest with its item's view, then the map comes.
  Step(90);
  chest.OnClickOk();
  Step(10);
  const auto& opened = DrawnHud().ChestOpener()->ItemViews();
  EXPECT_EQ(opened.size(), items.size());
  EXPECT_TRUE(std::all_of(opened.begin(), opened.end(), [](const auto* view) { return view != nullptr; }));
  Shot("level_end_chest_dialog");
  WaitForMap();
  EXPECT_EQ(EventCount("event_chest_rewarded"), 1);
  EXPECT_EQ(EventCount("event_chest_reward_shown"), 1);
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Crystal), crystals + chestCrystals);
  EXPECT_FALSE(Events().IsEventActive(IngameEventType::Chest));
  EXPECT_FALSE(log.Contains("No object template")) << log.Text();
}

// A won level before the finish level: its new stars count for the event,
// which goes on, and the map comes at once.
TEST_F(LevelEndRoad, AWinBeforeTheFinishLevelAddsItsStarsToTheRunningChest) {
  // Level id 3 not yet done: its first win earns new stars.
  PlayerInTheChestEvent(3);
  OpenMap();
  auto& ctrl = PlayFromMap(3);
  ASSERT_EQ(ctrl.Level().Id(), 3);
  BuiltDialog& dialog = WinWithBot(ctrl, 11);
  const int32_t starsWon = CurrentLevel::GetInstance().CollectedStages;
  EXPECT_GE(starsWon, 1);
  ContinueThrough(dialog);
  WaitForMap();
  ASSERT_TRUE(Events().IsEventActive(IngameEventType::Chest));
  EXPECT_EQ(Events().GetEventState(IngameEventType::Chest).CollectedStages, starsWon);
  EXPECT_EQ(EventCount("event_chest_reward_shown"), 0);
  EXPECT_FALSE(ChestsManager::GetInstance().IsChestCollected(2));
}

// The fail took the last life: the replay card's play offers lives instead
// of restarting a level that could not take one.
TEST_F(LevelEndRoad, TheReplayCardWithNoLifeLeftOffersLivesInsteadOfPlaying) {
  PlayerInTheChestEvent();
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(ItemType::Life, 1));
  OpenMap();
  auto& ctrl = PlayFromMap(kFinishLevel);
  devtools::UseBotMode(ctrl);
  auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
  goals.IncrRequiredResource(goals.RequiredResources().front()->Type, 100000);
  devtools::PlayBotToEnd(600);
  ShopConfirmFailDialogMoves* offer = DrawnHud().MovesOffer();
  ASSERT_NE(offer, nullptr);
  for (int i = 0; i < 600 && !offer->GetGameObject().ActiveInHierarchy(); ++i) Step();
  ASSERT_TRUE(offer->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(Player::GetInstance().GetItemCount(ItemType::Life), 0);
  EXPECT_EQ(EventCount("add_moves_dialog_shown"), 1);
  Step(60);
  engine::GameObject* exit = offer->GetGameObject().FindChild("FailDialogMoves/ExitButton");
  ASSERT_NE(exit, nullptr);
  Shot("level_end_offer");
  test_support::TapMiddle(exit->GetTransform());
  level_menu::LevelCardPanel* card = DrawnHud().LevelCard();
  ASSERT_NE(card, nullptr);
  for (int i = 0; i < 600 && !card->GetGameObject().ActiveInHierarchy(); ++i) Step();
  ASSERT_TRUE(card->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(card->Replay());
  Step(60);
  Shot("level_end_replay_card");
  test_support::TapMiddle(card->PlayButtonView->GetTransform());
  Step(60);
  ASSERT_NE(DrawnHud().LivesDialog(), nullptr);
  EXPECT_TRUE(DrawnHud().LivesDialog()->GetGameObject().ActiveInHierarchy());
  Shot("level_end_replay_lives");
  // No restart began: the same level scene, and the card can still be played.
  ASSERT_TRUE(level_scene::Current());
  EXPECT_EQ(&Ctrl(), &ctrl);
  EXPECT_FALSE(LevelGameCtrl::IsResetRun);
}

}  // namespace
}  // namespace road_test
