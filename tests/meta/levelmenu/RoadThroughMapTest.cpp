// The road between the map and the board on a fresh save: the first quest's
// intro on the map asks the player's name and starts the first level, the next two are played from the
// map by pointer taps (widget, card, play); each is won by the seeded bot
// behind the level's story screen, and on the map again the quest dialogs
// of the return are tapped through; the save checked after each.

#include "RoadSupport.h"
#include "level/scenario/HeadlessScenarioHud.h"
#include "meta/story/StoryLoadingView.h"
#include "meta/daily/DailyDialogs.h"
#include "meta/menu/dialogs/TextInputField.h"
#include "tests/support/PointerTap.h"

namespace road_test {
namespace {

// Drawn: the pointer finds the map's widgets where the frame shows them.
class RoadThroughMap : public RoadTest {
 protected:
  bool Draws() const override { return true; }
  // The board plays headless: the drawn frames are the map's.
  void SetUp() override {
    RoadTest::SetUp();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
  }

  static int64_t EventCount(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; });
  }

  // The quest dialog on screen tapped line by line until it closes; the
  // lines shown, by id.
  std::vector<int32_t> TapThroughQuestDialog() {
    std::vector<int32_t> shown;
    for (int i = 0; i < 16 && level_menu::CurrentUI(); ++i) {
      SettleQuestDialog();
      if (!level_menu::CurrentUI()) break;
      auto* dialog = UI().questDialog.Get();
      if (!dialog || !dialog->GetGameObject().ActiveInHierarchy()) {
        // A line asked the player's name: typed in, and OK pressed.
        auto* name = UI().menuDialogs->nameInputDialog.Get();
        if (!name || !name->GetGameObject().ActiveInHierarchy()) break;
        name->inputField->SetText("Mira");
        Step(2);
        test_support::TapMiddle(name->okButtonText->GetTransform());
        Step(2);
        if (name->GetGameObject().ActiveInHierarchy()) break;
        continue;
      }
      shown.push_back(dialog->DialogDatas().at(static_cast<std::size_t>(dialog->CurrentIdx())).Id);
      Step(2);
      test_support::TapMiddle(dialog->nextDialogButton->GetTransform());
      Step(2);
    }
    return shown;
  }
  static std::vector<int32_t> Lines(const std::vector<QuestDialogData>& lines) {
    std::vector<int32_t> ids;
    for (const auto& line : lines) ids.push_back(line.Id);
    return ids;
  }
  // The level's story on screen, then its first playable frame.
  LevelGameCtrl& WaitForLevel(int64_t levelId) {
    bool storySeen = false;
    for (int i = 0; i < 900 && !(level_scene::Current() && Ctrl().IsGameStatePlay()); ++i) {
      if (auto* ctrl = level_menu::CurrentCtrl(); ctrl && ctrl->storyLoadingView)
        storySeen = storySeen || ctrl->storyLoadingView->GetGameObject().ActiveInHierarchy();
      // The player taps through a tutorial's bubble that waits for a tap (the first level's goal).
      if (auto* tutorial = level_scene::Current() ? dynamic_cast<HeadlessScenarioHud*>(Ctrl().UIManager().ScenarioHud())
                                                  : nullptr;
          tutorial && tutorial->AllScreenClickEnabled())
        tutorial->ClickAllScreen();
      Step();
    }
    if (!level_scene::Current()) throw std::runtime_error("level " + std::to_string(levelId) + " did not load");
    EXPECT_TRUE(storySeen) << "level " << levelId;
    EXPECT_EQ(CurrentLevel::GetInstance().LevelId, levelId);
    return Ctrl();
  }

  // From the map on screen to the level's first playable frame.
  LevelGameCtrl& PlayFromMap(int64_t levelId) {
    map::BaseLevelWidget* widget = Widget(levelId);
    if (!widget) throw std::runtime_error("no widget for level " + std::to_string(levelId));
    // The map settles first (its scroll and the guide's walk).
    Step(120);
    test_support::TapMiddle(widget->GetTransform());
    auto& card = *UI().levelCardPanel;
    for (int i = 0; i < 120 && !card.GetGameObject().ActiveInHierarchy(); ++i) Step();
    Step(30);
    EXPECT_TRUE(card.GetGameObject().ActiveInHierarchy()) << "level " << levelId;
    EXPECT_EQ(card.Level() ? card.Level()->Id() : -1, levelId);
    EXPECT_TRUE(card.IsPlayButtonInteractable());
    test_support::TapMiddle(card.PlayButtonView->GetTransform());
    return WaitForLevel(levelId);
  }

  // The bot's game, its goals nearly met so that it is a win, to the win
  // dialog's continue.
  void WinWithBot(LevelGameCtrl& ctrl, uint64_t seed) {
    engine::Random::Seed(seed);
    engine::Random::LookAhead().Seed(seed);
    devtools::UseBotMode(ctrl);
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
    devtools::PlayBotToEnd(600);
    for (int i = 0; i < 20000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd(); ++i) Step();
    ASSERT_TRUE(level_scene::Current());
    ASSERT_EQ(Ctrl().GameStateCtrl().Result, GameResult::Win);
    for (int i = 0; i < 600 && !Parts().BuiltDialog.Visible; ++i) Step();
    ASSERT_TRUE(Parts().BuiltDialog.Visible);
    Parts().BuiltDialog.Continue();
  }
};

TEST_F(RoadThroughMap, TheFirstZonesQuestsRunFromTheFirstLevelOnTheMap) {
  auto& quests = QuestManager::GetInstance();
  OpenMap();
  // The first quest's intro: its last line starts the first level.
  EXPECT_EQ(TapThroughQuestDialog(), Lines(quests.GetQuestData(0).IntroDialogDatas));
  EXPECT_TRUE(SaveManager::GetInstance().IsQuestIntroShowed(0));
  // Its first line asked the player's name.
  EXPECT_EQ(Player::GetInstance().Name(), "Mira");
  for (int64_t id = 0; id < 3; ++id) {
    SCOPED_TRACE("level " + std::to_string(id));
    const int32_t starsBefore = Stars();
    LevelGameCtrl& ctrl = id == 0 ? WaitForLevel(0) : PlayFromMap(id);
    WinWithBot(ctrl, 100 + static_cast<uint64_t>(id));
    auto& ui = WaitForMap();
    // The save after the win: the level done with its stars, the next one to play.
    auto& save = SaveManager::GetInstance();
    EXPECT_TRUE(save.IsLevelDone(id));
    const auto* saved = save.GetSaveLevelData(int64_t{0}, id, false);
    ASSERT_NE(saved, nullptr);
    EXPECT_GE(saved->Stages, 1);
    EXPECT_GE(Stars(), starsBefore + saved->Stages);
    EXPECT_EQ(save.GetLastExploredNonKingLevelId(0), id + 1);
    EXPECT_EQ(ui.StarsInFlight(), saved->Stages);
    EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);
    const auto& levels = ui.Zones()->CurrentLevels();
    EXPECT_TRUE(levels.at(id)->IsDone());
    EXPECT_FALSE(levels.at(id + 1)->IsLockedByDone());
    // The quest step of the return, tapped through on the map.
    const std::vector<int32_t> lines = TapThroughQuestDialog();
    if (id == 0) {
      // The first quest is done: its done lines, and the chain moves on.
      EXPECT_EQ(lines, Lines(quests.GetQuestData(0).DoneDialogDatas));
      EXPECT_TRUE(save.IsQuestDone(0));
      EXPECT_EQ(quests.CurrentQuest().Data.Id, 1);
      EXPECT_EQ(ui.EndedQuestSteps(), (std::vector{QuestManager::CompletedTask::DoneEventShowed}));
      // The first win brings the starter pack: claimed with the pointer.
      auto& gift = *ui.giftDialog;
      ASSERT_TRUE(gift.GetGameObject().ActiveInHierarchy());
      const int32_t crystals = Player::GetInstance().GetItemCount(ItemType::Crystal);
      Step(2);
      test_support::TapMiddle(gift.claimButton->GetTransform());
      Step(2);
      EXPECT_FALSE(gift.GetGameObject().ActiveInHierarchy());
      EXPECT_GT(Player::GetInstance().GetItemCount(ItemType::Crystal), crystals);
    } else if (id == 1) {
      // The second level triggers the next quest: its intro.
      EXPECT_EQ(lines, Lines(quests.GetQuestData(1).IntroDialogDatas));
      EXPECT_TRUE(save.IsQuestIntroShowed(1));
      EXPECT_EQ(ui.EndedQuestSteps(), (std::vector{QuestManager::CompletedTask::IntroDialogsShowed}));
    } else {
      // Nothing for the quests: the step ends at once.
      EXPECT_TRUE(lines.empty());
      EXPECT_FALSE(save.IsQuestDone(1));
      EXPECT_EQ(ui.EndedQuestSteps(), (std::vector{QuestManager::CompletedTask::LevelDone}));
    }
    for (int i = 0; i < 600 && ui.StarsInFlight() > 0; ++i) Step();
    EXPECT_EQ(StarCounterText(), std::to_string(Stars()));
    // The card and the start, as analytics saw them: the first level came from its quest.
    EXPECT_EQ(EventCount("level_card_open"), id);
    EXPECT_EQ(EventCount("play_button_clicked"), id);
    EXPECT_EQ(EventCount("load_level"), id + 1);
  }
}

// The star counter after the first win counts the stars won and the stars the
// level gives for each new one; the win dialog shows the latter as its reward.
TEST_F(RoadThroughMap, TheFirstWinsStageRewardStarsAreShownInTheWinDialog) {
  OpenMap();
  TapThroughQuestDialog();
  const int32_t before = Stars();
  WinWithBot(WaitForLevel(0), 100);
  const auto shown = Parts().BuiltDialog.Rewards;
  auto& ui = WaitForMap();
  const auto* saved = SaveManager::GetInstance().GetSaveLevelData(int64_t{0}, 0, false);
  ASSERT_NE(saved, nullptr);
  ASSERT_GE(saved->Stages, 1);
  int32_t rewardStars = 0;
  for (const auto& [type, items] : shown)
    for (const Item& item : items)
      if (item.Type == ItemType::Star) rewardStars += item.Count;
  // The first level gives one star for each star reached.
  EXPECT_EQ(rewardStars, saved->Stages);
  EXPECT_EQ(Stars(), before + saved->Stages + rewardStars);
  // The map flies in the stars won; the reward stars are on the counter already.
  EXPECT_EQ(ui.StarsInFlight(), saved->Stages);
  EXPECT_EQ(StarCounterText(), std::to_string(before + rewardStars));
  for (int i = 0; i < 600 && ui.StarsInFlight() > 0; ++i) Step();
  EXPECT_EQ(StarCounterText(), std::to_string(Stars()));
}

}  // namespace
}  // namespace road_test
