// The road between the map and the board: three zone 0 levels played from
// the map by pointer taps (widget, card, play), won by the seeded bot, and
// the map again with the return handled; the save checked after each.

#include "RoadSupport.h"
#include "level/scenario/HeadlessScenarioHud.h"
#include "support/PointerTap.h"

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
    for (int i = 0; i < 600 && !(level_scene::Current() && Ctrl().IsGameStatePlay()); ++i) {
      // The player taps through a tutorial's bubble that waits for a tap (the first level's goal).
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

TEST_F(RoadThroughMap, ThreeLevelsFromTheMapAndBack) {
  OpenMap();
  for (int64_t id = 0; id < 3; ++id) {
    SCOPED_TRACE("level " + std::to_string(id));
    EXPECT_EQ(UI().Zones()->NextLevel()->Id(), id);
    const int32_t starsBefore = Stars();
    LevelGameCtrl& ctrl = PlayFromMap(id);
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
    // The return was handled: its quest step, the stars on their way, the
    // record cleared and the next level open on the map.
    EXPECT_EQ(ui.EndedQuestSteps(), (std::vector{level_menu::QuestStepKind::LevelDone}));
    EXPECT_EQ(ui.StarsInFlight(), saved->Stages);
    EXPECT_EQ(CurrentLevel::GetInstance().Level, nullptr);
    const auto& levels = ui.Zones()->CurrentLevels();
    EXPECT_TRUE(levels.at(id)->IsDone());
    EXPECT_FALSE(levels.at(id + 1)->IsLockedByDone());
    for (int i = 0; i < 600 && ui.StarsInFlight() > 0; ++i) Step();
    EXPECT_EQ(StarCounterText(), std::to_string(Stars()));
    // The card and the start, as analytics saw them: one of each a level.
    for (const char* name : {"level_card_open", "play_button_clicked", "load_level"})
      EXPECT_EQ(EventCount(name), id + 1) << name;
  }
}

}  // namespace
}  // namespace road_test
