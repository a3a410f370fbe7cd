// The map after a win played through the real scenes: the won level's done
// clip and then the opened level's explore clip, the room slot a first win
// opens (the save's mark, the bed slot shown with the rewards, "decor_unlock",
// the star bar's progress towards the next slot). Pictures (GAME_TEST_SHOTS):
// map_after_win_explore, map_after_win_settled.

#include "level/scenario/HeadlessScenarioHud.h"
#include "pet/Room.h"
#include "RoadSupport.h"
#include "tests/support/PointerTap.h"

namespace road_test {
namespace {

class MapReturnRoad : public RoadTest {
 protected:
  bool Draws() const override { return true; }
  void SetUp() override {
    RoadTest::SetUp();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
  }

  static int64_t EventCount(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; });
  }
  static const AnalyticsBody* LastEvent(const std::string& name) {
    const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->Name == name) return &it->Body;
    return nullptr;
  }

  // The level's first playable frame, its tutorial bubbles tapped away.
  LevelGameCtrl& WaitForLevel(int64_t levelId) {
    for (int i = 0; i < 900 && !(level_scene::Current() && Ctrl().IsGameStatePlay()); ++i) {
      if (auto* tutorial = level_scene::Current() ? dynamic_cast<HeadlessScenarioHud*>(Ctrl().UIManager().ScenarioHud())
                                                  : nullptr;
          tutorial && tutorial->AllScreenClickEnabled())
        tutorial->ClickAllScreen();
      Step();
    }
    if (!level_scene::Current()) throw std::runtime_error("level " + std::to_string(levelId) + " did not load");
    EXPECT_EQ(CurrentLevel::GetInstance().LevelId, levelId);
    return Ctrl();
  }
  // The widget, the card and its play, tapped on the map.
  LevelGameCtrl& PlayFromMap(int64_t levelId) {
    map::BaseLevelWidget* widget = Widget(levelId);
    if (!widget) throw std::runtime_error("no widget for level " + std::to_string(levelId));
    Step(120);
    test_support::TapMiddle(widget->GetTransform());
    auto& card = *UI().levelCardPanel;
    for (int i = 0; i < 120 && !card.GetGameObject().ActiveInHierarchy(); ++i) Step();
    Step(30);
    test_support::TapMiddle(card.PlayButtonView->GetTransform());
    return WaitForLevel(levelId);
  }
  // A win by the bot, its goals nearly met, to the win dialog's continue.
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
    rewards_ = Parts().BuiltDialog.Rewards;
    Parts().BuiltDialog.Continue();
  }
  // The first level, started by the first quest's intro, won.
  LevelMenuUIManager& WinFirstLevel() {
    OpenMap();
    TapThroughQuestRun();
    WinWithBot(WaitForLevel(0), 100);
    return WaitForMap();
  }
  static float SlotProgress() {
    auto* bar = UI().starBarView.Get();
    return bar && bar->progressSlider ? bar->progressSlider->Value() : -1.0f;
  }

  IBuiltDialog::RewardTypeToItems rewards_;
};

TEST_F(MapReturnRoad, AWinPlaysItsDoneClipThenTheOpenedLevelsExploreClip) {
  auto& ui = WinFirstLevel();
  const auto& [done, explore] = ui.LastDoneClips();
  // Both levels are houseless ones.
  ASSERT_EQ(MapLevel(0)->Type(), LevelType::Houseless);
  ASSERT_EQ(MapLevel(1)->Type(), LevelType::Houseless);
  EXPECT_EQ(done, ui.houselessLevelDoneClip);
  EXPECT_EQ(explore, ui.houselessLevelExploreClip);
  ASSERT_NE(done, nullptr);
  ASSERT_NE(explore, nullptr);
  auto* won = Widget(0);
  auto* opened = Widget(1);
  ASSERT_NE(won, nullptr);
  ASSERT_NE(opened, nullptr);
  for (int i = 0; i < 5 && won->animator->PlaybackClip() != done; ++i) Step();
  EXPECT_EQ(won->animator->PlaybackClip(), done);
  EXPECT_FALSE(won->PassingContainerView()->GetGameObject().ActiveSelf());
  // The opened level waits for the done clip to end.
  EXPECT_NE(opened->animator->PlaybackClip(), explore);
  EXPECT_FALSE(opened->PassingContainerView()->GetGameObject().ActiveSelf());
  int frames = 0;
  for (; frames < 240 && opened->animator->PlaybackClip() != explore; ++frames) Step();
  EXPECT_EQ(opened->animator->PlaybackClip(), explore);
  EXPECT_GE(frames, static_cast<int>(done->Length() * 60) - 6);
  Step(8);
  // Pictures (GAME_TEST_SHOTS): the opened level growing in, then settled.
  Shot("map_after_win_explore");
  EXPECT_LT(opened->GetTransform().LocalScale().x, 1.2f);
  Step(60);
  Shot("map_after_win_settled");
  EXPECT_FLOAT_EQ(opened->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(MapReturnRoad, TheSecondLevelsFirstWinOpensARoomSlot) {
  WinFirstLevel();
  auto& rooms = RoomLocationsInfoHolder::GetInstance();
  ASSERT_EQ(rooms.TryFindLocationByUnlockLevelId(0), std::nullopt);
  ASSERT_EQ(rooms.TryFindLocationByUnlockLevelId(1), std::optional<std::string>{"Room1Carpet"});
  EXPECT_FALSE(SaveManager::GetInstance().NewRoomSlotsAvail());
  EXPECT_EQ(EventCount("decor_unlock"), 0);
  // Half-way from the start to the slot the second level opens.
  EXPECT_FLOAT_EQ(SlotProgress(), 0.5f);
  TapThroughQuestRun();
  // The first win's starter pack, claimed.
  for (int i = 0; i < 60 && !UI().giftDialog->GetGameObject().ActiveInHierarchy(); ++i) Step();
  if (UI().giftDialog->GetGameObject().ActiveInHierarchy()) UI().giftDialog->OnButtonClicked();
  Step(30);
  WinWithBot(PlayFromMap(1), 101);
  WaitForMap();
  EXPECT_TRUE(SaveManager::GetInstance().NewRoomSlotsAvail());
  ASSERT_TRUE(rewards_.contains(CurrentLevel::LevelRewardType::Room));
  const auto& room = rewards_.at(CurrentLevel::LevelRewardType::Room);
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room.front().DefineSubtype(), ItemSubtype{RoomObjectSlotType::Room1Bed});
  EXPECT_EQ(EventCount("decor_unlock"), 1);
  const AnalyticsBody* body = LastEvent("decor_unlock");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->at("Placement"), AnalyticsValue{std::string("Room1Carpet")});
  EXPECT_FALSE(body->contains("Decor"));
  EXPECT_FLOAT_EQ(SlotProgress(), 1.0f);
}

}  // namespace
}  // namespace road_test
