// The road through the pet scene: the map's pet widget opens it, the pet is
// fed and sent searching, its chest opened, back to the map, a level won
// from the map, and the pet scene again with the rest shortened by the stars
// that level won.

#include "devtools/LevelBot.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/StarsPanel.h"
#include "meta/menu/LoadingViews.h"
#include "pet/PetSave.h"
#include "pet/scene/PetViews.h"
#include "pet/scene/PetMapWidget.h"
#include "pet/scene/PetScene.h"
#include "tests/meta/levelmenu/RoadSupport.h"
#include "tests/support/PointerTap.h"

namespace pet_scene_test {
namespace {

using pet_scene::PetSceneLogic;

class PetRoad : public road_test::RoadTest {
 protected:
  void SetUp() override {
    clock = std::make_shared<engine::ManualWallClock>(1'800'000'000);
    engine::WallClock::SetSource(clock);
    RoadTest::SetUp();
    level_scene::SetBoardChoice(level_scene::BoardChoice::Headless);
    RoomLocationsInfoHolder::ResetInstance();
    pet_scene::Register();
  }
  void TearDown() override {
    RoadTest::TearDown();
    RoomLocationsInfoHolder::ResetInstance();
    engine::WallClock::SetSource(nullptr);
  }

  void Advance(double seconds) {
    clock->AdvanceSeconds(seconds);
    framework::TaskManager::GetInstance().Tick();
    Step();
  }
  pet_scene::PetSceneUIManager& WaitForPetScene() {
    for (int i = 0; i < 120 && !PetSceneLogic::Current(); ++i) Step();
    if (!PetSceneLogic::Current()) throw std::runtime_error("the pet scene did not come up");
    Step(40);
    return *PetSceneLogic::Current()->ui.Get();
  }
  void TapPetWidget() {
    auto* dialogs = UI().menuDialogs.Get();
    ASSERT_TRUE(dialogs && dialogs->settingsButton.Get());
    auto* hud = dialogs->settingsButton->GetTransform().Parent();
    auto* found = hud ? hud->Find("PetWidget") : nullptr;
    ASSERT_NE(found, nullptr);
    engine::GameObject* widget = &found->GetGameObject();
    ASSERT_TRUE(widget->ActiveInHierarchy()) << "the first level is won: the pet's door is open";
    test_support::TapMiddle(widget->GetTransform());
  }
  void TapWorld(pet_scene::PetSceneUIManager& ui, engine::Vector3 world) {
    const engine::Vector3 s = ui.sceneCamera->WorldToScreenPoint(world);
    engine::EventSystem::GetInstance().RaycastUI({0, 0});
    engine::Input::EnqueuePointerDown({s.x, s.y});
    Step();
    engine::Input::EnqueuePointerUp({s.x, s.y});
    Step();
  }
  void WinFromMap(int64_t levelId) {
    Step(120);
    map::BaseLevelWidget* widget = Widget(levelId);
    ASSERT_NE(widget, nullptr);
    test_support::TapMiddle(widget->GetTransform());
    auto& card = *UI().levelCardPanel;
    for (int i = 0; i < 120 && !card.GetGameObject().ActiveInHierarchy(); ++i) Step();
    Step(30);
    test_support::TapMiddle(card.PlayButtonView->GetTransform());
    for (int i = 0; i < 900 && !(level_scene::Current() && Ctrl().IsGameStatePlay()); ++i) Step();
    ASSERT_TRUE(level_scene::Current());
    engine::Random::Seed(7);
    engine::Random::LookAhead().Seed(7);
    devtools::UseBotMode(Ctrl());
    auto& goals = CurrentLevel::GetInstance().RequiredResourceManager();
    for (const auto* goal : goals.RequiredResources()) goals.DecrRequiredResource(goal->Type, goal->Remain() - 1);
    devtools::PlayBotToEnd(600);
    for (int i = 0; i < 20000 && level_scene::Current() && !Ctrl().GameStateCtrl().IsGameStateEnd(); ++i) Step();
    ASSERT_EQ(Ctrl().GameStateCtrl().Result, GameResult::Win);
    for (int i = 0; i < 600 && !Parts().BuiltDialog.Visible; ++i) Step();
    Parts().BuiltDialog.Continue();
    WaitForMap();
  }

  static pet_scene::LevelMenuPetWidget* MapPetWidget() {
    auto* dialogs = UI().menuDialogs.Get();
    auto* hud = dialogs && dialogs->settingsButton ? dialogs->settingsButton->GetTransform().Parent() : nullptr;
    auto* found = hud ? hud->Find("PetWidget") : nullptr;
    return found ? found->GetGameObject().GetComponentInChildren<pet_scene::LevelMenuPetWidget>() : nullptr;
  }
  void PressBack() {
    engine::Input::EnqueueKeyDown(engine::Input::kBackKey);
    Step();
    engine::Input::EnqueueKeyUp(engine::Input::kBackKey);
    Step(10);
  }
  static bool Open(const engine::Behaviour* view) { return view && view->GetGameObject().ActiveInHierarchy(); }

  // The settled pet of a player past the first levels, on a fresh map.
  static void SettledSave(int64_t hungryIn) {
    auto& save = SaveManager::GetInstance();
    PassFirstQuest();
    NotFirstRun();
    save.UpdateAfterFinishLevel({0, 0}, {}, 1000, 3, true);
    save.SetPetTutorialDone(true);
    save.SetPetDecorTutorialDone(true);
    save.SetPetSkinTutorialDone(true);
    save.SetPetName(std::string("Bublik"));
    auto& pet = pet_save::Record(save);
    pet.HungryStartTime = engine::WallClock::UnixSeconds() + hungryIn;
    pet.SickStartTime = engine::WallClock::UnixSeconds() + 100000;
    engine::Preferences::SetInt(pet_scene::SearchConfirmShownPrefName, 1);
    save.Save();
  }

  std::shared_ptr<engine::ManualWallClock> clock;
};

TEST_F(PetRoad, MapPetSceneSearchMapLevelAndBackWithTheRestShortened) {
  auto& save = SaveManager::GetInstance();
  PassFirstQuest();
  NotFirstRun();
  save.UpdateAfterFinishLevel({0, 0}, {}, 1000, 3, true);
  save.SetPetTutorialDone(true);
  save.SetPetDecorTutorialDone(true);
  save.SetPetSkinTutorialDone(true);
  save.SetPetName(std::string("Bublik"));
  auto& pet = pet_save::Record(save);
  pet.HungryStartTime = engine::WallClock::UnixSeconds() - 10;
  pet.SickStartTime = engine::WallClock::UnixSeconds() + 100000;
  engine::Preferences::SetInt(pet_scene::SearchConfirmShownPrefName, 1);
  save.Save();

  OpenMap();
  TapPetWidget();
  auto* ui = &WaitForPetScene();
  ASSERT_EQ(PetSceneLogic::Current()->Meta()->GetPet().State().Status(), PetState::PetStatus::Hungry);
  test_support::TapMiddle(ui->feedButton->GetTransform());
  Step(90);
  EXPECT_EQ(PetSceneLogic::Current()->Meta()->GetPet().State().Status(), PetState::PetStatus::Healthy);
  test_support::TapMiddle(ui->searchButton->GetTransform());
  Step(40);
  EXPECT_EQ(ui->ScreenMode(), pet_scene::PetSceneUIManager::Mode::Search);
  Advance(900);
  Step(40);
  ASSERT_NE(ui->Chest(), nullptr);
  TapWorld(*ui, ui->Chest()->GetTransform().Position());
  EXPECT_EQ(save.GetPetRestRemainTime(), 10800);
  Step(30);
  test_support::TapMiddle(ui->backButton->GetTransform());
  WaitForMap();

  const int32_t starsBefore = Stars();
  WinFromMap(1);
  const int32_t won = Stars() - starsBefore;
  ASSERT_GT(won, 0);
  EXPECT_EQ(save.GetPetRestRemainTime(), std::max<int64_t>(0, 10800 - int64_t{won} * 3600));

  // Back on the map the won level's stars and quest lines play out; the
  // pet's door is the same as before.
  ASSERT_NE(level_menu::CurrentCtrl(), nullptr);
  level_menu::CurrentCtrl()->GoToPetScene();
  ui = &WaitForPetScene();
  EXPECT_EQ(ui->ScreenMode(), won >= 3 ? pet_scene::PetSceneUIManager::Mode::Normal
                                       : pet_scene::PetSceneUIManager::Mode::Rest);
}

// The first visit after the first level, as a new player meets it: the name,
// then the feeding step. The bowl takes the tap through the step's blocker,
// the step moves on, and the way back stays open.
TEST_F(PetRoad, TheFirstVisitsFeedingStepTakesTheBowlAndLetsThePlayerBack) {
  auto& save = SaveManager::GetInstance();
  PassFirstQuest();
  NotFirstRun();
  save.UpdateAfterFinishLevel({0, 0}, {}, 1000, 3, true);
  save.Save();

  OpenMap();
  TapPetWidget();
  auto* ui = &WaitForPetScene();
  ASSERT_TRUE(ui->nameDialog->ActiveInHierarchy()) << "the first visit asks for the pet's name";
  engine::Transform* bowlParent = ui->feedButton->GetTransform().Parent();
  engine::Transform* ok = ui->nameDialog->GetTransform().Children().back()->Find("OkButton");
  ASSERT_NE(ok, nullptr);
  test_support::TapMiddle(*ok);
  Step(30);
  ASSERT_TRUE(ui->uiBlocker->IsBlocking()) << "the feeding step shuts the rest of the screen";
  ASSERT_FALSE(save.IsPetTutorialDone());

  // The bowl's tap is the step's: the blocker lets go and the next hint comes.
  test_support::TapMiddle(ui->feedButton->GetTransform());
  Step(90);
  EXPECT_FALSE(ui->uiBlocker->IsBlocking());
  EXPECT_TRUE(ui->hintDialog->ActiveInHierarchy());
  // The bowl went back where it was.
  EXPECT_EQ(ui->feedButton->GetTransform().Parent(), bowlParent);
  // The step's hint is tapped away, and the back button leads to the map.
  for (int i = 0; i < 3 && ui->hintDialog->ActiveInHierarchy(); ++i) {
    test_support::TapMiddle(*ui->scenarioHintDialog->frame);
    Step(30);
  }
  test_support::TapMiddle(ui->backButton->GetTransform());
  WaitForMap();
  EXPECT_TRUE(save.IsPetTutorialDone());
}

// The back key, as a new player presses it: on the first visit it takes the
// name as it stands and then leads back to the map from the feeding step;
// on a later visit (after a level) it closes the HUD's dialogs one by one
// before it leaves the scene.
TEST_F(PetRoad, TheBackKeyClosesWhatIsOpenAndThenLeadsToTheMap) {
  auto& save = SaveManager::GetInstance();
  PassFirstQuest();
  NotFirstRun();
  save.UpdateAfterFinishLevel({0, 0}, {}, 1000, 3, true);
  save.Save();

  OpenMap();
  TapPetWidget();
  auto* ui = &WaitForPetScene();
  ASSERT_TRUE(ui->nameDialog->ActiveInHierarchy());
  PressBack();
  EXPECT_FALSE(ui->nameDialog->ActiveInHierarchy()) << "the name dialog closes with the name it shows";
  EXPECT_TRUE(Player::GetInstance().GetPetName().has_value());
  Step(30);
  ASSERT_TRUE(ui->uiBlocker->IsBlocking()) << "the feeding step runs";
  PressBack();
  WaitForMap();

  WinFromMap(1);
  ASSERT_NE(level_menu::CurrentCtrl(), nullptr);
  level_menu::CurrentCtrl()->GoToPetScene();
  ui = &WaitForPetScene();
  // The HUD's counters open their dialogs, and the back key closes them.
  auto* stars = ui->CounterWidget(ItemType::Star);
  auto* crystals = ui->CounterWidget(ItemType::Crystal);
  auto* lives = ui->CounterWidget(ItemType::Life);
  ASSERT_TRUE(stars && crystals && lives);
  EXPECT_EQ(stars->CounterText(), std::to_string(Stars()));
  // The unfinished first visit starts again with the name as it was given.
  if (ui->nameDialog->ActiveInHierarchy()) PressBack();
  EXPECT_FALSE(ui->nameDialog->ActiveInHierarchy());
  ui->OnClickItemWidgetCounter(*stars);
  Step(10);
  EXPECT_TRUE(Open(ui->starsHintDialog.Get()));
  PressBack();
  EXPECT_FALSE(Open(ui->starsHintDialog.Get()));
  ui->OnClickItemWidgetCounter(*crystals);
  Step(10);
  EXPECT_TRUE(Open(ui->shopDonationView.Get())) << "the crystal counter opens the crystal shop";
  PressBack();
  EXPECT_FALSE(Open(ui->shopDonationView.Get()));
  ui->OnClickItemWidgetCounter(*lives);
  Step(10);
  EXPECT_TRUE(Open(ui->livesCircleDialog.Get()));
  PressBack();
  Step(60);  // the circle shrinks into the life bar
  EXPECT_FALSE(Open(ui->livesCircleDialog.Get()));
  EXPECT_NE(PetSceneLogic::Current(), nullptr) << "each press closed one dialog and no more";
  PressBack();
  WaitForMap();
}

// Drawn, for the pictures of the map's pet widget.
class PetRoadDrawn : public PetRoad {
 protected:
  bool Draws() const override { return true; }
};

// A search started in the pet scene goes on while the player is on the map:
// the pet's widget counts it down and shows the chest it found, and marks
// the room slot that a won level opened.
TEST_F(PetRoadDrawn, TheMapsPetWidgetFollowsTheSearchAndMarksANewSlot) {
  auto& save = SaveManager::GetInstance();
  PassFirstQuest();
  NotFirstRun();
  save.UpdateAfterFinishLevel({0, 0}, {}, 1000, 3, true);
  save.SetPetTutorialDone(true);
  save.SetPetDecorTutorialDone(true);
  save.SetPetSkinTutorialDone(true);
  save.SetPetName(std::string("Bublik"));
  auto& pet = pet_save::Record(save);
  pet.HungryStartTime = engine::WallClock::UnixSeconds() + 50000;
  pet.SickStartTime = engine::WallClock::UnixSeconds() + 100000;
  engine::Preferences::SetInt(pet_scene::SearchConfirmShownPrefName, 1);
  save.Save();

  OpenMap();
  auto* widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->SearchShown());
  EXPECT_FALSE(widget->ExclamationShown());
  TapPetWidget();
  auto* ui = &WaitForPetScene();
  test_support::TapMiddle(ui->searchButton->GetTransform());
  Step(40);
  ASSERT_EQ(ui->ScreenMode(), pet_scene::PetSceneUIManager::Mode::Search);
  test_support::TapMiddle(ui->backButton->GetTransform());
  WaitForMap();
  widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->SearchShown()) << "the search goes on on the map";
  EXPECT_FALSE(widget->SearchTimerText().empty());
  Shot("pet_map_widget_searching");
  Advance(900);
  Step(10);
  EXPECT_FALSE(widget->SearchShown());
  EXPECT_TRUE(widget->ChestShown()) << "the found chest waits on the widget";
  EXPECT_TRUE(save.GetFoundTreasureChestId().has_value());
  Shot("pet_map_widget_chest");

  // The second level opens the first room slot.
  WinFromMap(Level::DefineLevelIdByGlobalNumber(2));
  widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(save.NewRoomSlotsAvail());
  EXPECT_TRUE(widget->ExclamationShown());
}


// The map's search countdown reads in the language of the moment; a stopped
// countdown stays as it was.
TEST_F(PetRoad, TheMapsSearchCountdownFollowsTheLanguageUntilItStops) {
  SettledSave(50000);
  auto& save = SaveManager::GetInstance();
  save.SetPetSearchFinishedTime(engine::WallClock::UnixSeconds() + 90 * 60);
  auto& lang = LanguageManager::GetInstance();
  lang.SetLanguage(LanguageISOCode::en, false);
  OpenMap();
  auto* widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->SearchShown());
  EXPECT_EQ(widget->SearchTimerText(), "1h 30m");
  lang.SetLanguage(LanguageISOCode::ru, false);
  Step();
  EXPECT_EQ(widget->SearchTimerText(), "1ч 30мин") << "the unit words follow the language";
  widget->StopSearchTimer();
  lang.SetLanguage(LanguageISOCode::fr, false);
  Advance(60);
  EXPECT_EQ(widget->SearchTimerText(), "1ч 30мин");
  lang.SetLanguage(LanguageISOCode::en, false);
}

// The map draws the pet itself; its widget leads through the loading screen
// into the pet scene, whose moods are the animator's states; back on the map
// a won level, and the pet scene again, where the rest help is the map's
// next-level dialog and opens the next level's card.
TEST_F(PetRoadDrawn, TheMapsPetLoadsThePetSceneWhoseMoodsAreAnimatorStates) {
  SettledSave(-10);
  OpenMap();
  auto* widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  Step(40);
  ASSERT_NE(widget->MapPetView(), nullptr);
  EXPECT_TRUE(widget->PetShown()) << "the first pet tutorial is done: the pet stands on its widget";
  EXPECT_EQ(Player::GetInstance().GameMetaCtrl().GetPet().PetView(), widget->MapPetView());
  EXPECT_FALSE(widget->MapPetView()->Interactable());
  EXPECT_EQ(widget->MapPetView()->StateName(), pet_scene::PetView::HungryStateName)
      << "the map's pet shows the pet's mood too";
  EXPECT_GE(widget->petMirror->ShownImages(), 5) << "body, head, ears and tail are drawn";
  Shot("pet_on_the_map");

  auto* ctrl = level_menu::CurrentCtrl();
  ASSERT_NE(ctrl, nullptr);
  auto* loading = ctrl->petSceneLoadingView.Get();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->GetGameObject().ActiveSelf());
  TapPetWidget();
  Step(2);
  EXPECT_TRUE(loading && loading->GetGameObject().ActiveInHierarchy()) << "the pet scene loads behind its own screen";
  auto* ui = &WaitForPetScene();
  auto& pet = PetSceneLogic::Current()->Meta()->GetPet();
  ASSERT_EQ(pet.PetView(), ui->petView.Get()) << "the pet scene's view took over from the map's";
  EXPECT_EQ(ui->petView->StateName(), pet_scene::PetView::HungryStateName);
  test_support::TapMiddle(ui->feedButton->GetTransform());
  Step(5);
  EXPECT_EQ(ui->petView->StateName(), pet_scene::PetView::FeedingStateName);
  Step(90);
  EXPECT_EQ(ui->petView->StateName(), pet_scene::PetView::IdleStateName) << "fed: the pose follows the mood";
  test_support::TapMiddle(ui->backButton->GetTransform());
  WaitForMap();

  WinFromMap(1);
  level_menu::CurrentCtrl()->GoToPetScene();
  ui = &WaitForPetScene();
  ui->ShowRestHelp();
  Step(5);
  auto* next = ui->nextLevelDialogView.Get();
  ASSERT_NE(next, nullptr) << "the pet scene's next-level pop-up is the map's dialog";
  EXPECT_TRUE(next->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(next->IsLevelSet());
  Shot("pet_scene_next_level_dialog");
  std::function<engine::Transform*(engine::Transform&)> find = [&](engine::Transform& t) -> engine::Transform* {
    if (t.GetGameObject().Name() == "NextLevelButton") return &t;
    for (engine::Transform* child : t.Children())
      if (auto* found = find(*child)) return found;
    return nullptr;
  };
  engine::Transform* button = find(next->GetTransform());
  ASSERT_NE(button, nullptr);
  test_support::TapMiddle(*button);
  Step(30);
  EXPECT_FALSE(next->GetGameObject().ActiveInHierarchy());
  ASSERT_NE(ui->levelCardPanel.Get(), nullptr);
  EXPECT_TRUE(ui->levelCardPanel->GetGameObject().ActiveInHierarchy()) << "its button opens the next level's card";
}

// The first quest hatches the pet from its egg in the middle of the map,
// then the pet flies to its widget.
TEST_F(PetRoadDrawn, ThePetHatchesFromItsEggOnTheMapAndFliesToItsWidget) {
  SettledSave(50000);
  OpenMap();
  Step(40);
  auto* widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  bool hatched = false;
  widget->ShowPetHatching([&] { hatched = true; });
  auto* egg = widget->Egg();
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->StateName(), pet_scene::PetEggView::HatchingStateName);
  EXPECT_TRUE(widget->hatchMirror->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(widget->PetShown()) << "the pet is in the shell";
  Step(60);
  Shot("pet_egg_hatching_on_the_map");
  EXPECT_GE(widget->hatchMirror->ShownImages(), 1);
  Step(60);
  EXPECT_TRUE(hatched) << "the hatching clip's end reports";
  Step(70);
  EXPECT_EQ(widget->Egg(), nullptr) << "the risen pet leaves its shell behind";
  bool arrived = false;
  widget->ShowPetMoveToWidget([&] { arrived = true; });
  Step(60);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(widget->PetShown());
  EXPECT_FALSE(widget->hatchMirror->GetGameObject().ActiveInHierarchy());
}

// The map's room-slot progress, run again whenever the stars change, keeps
// the pet widget's mark in step with the save while the map is up.
TEST_F(PetRoad, TheMapsRoomSlotProgressUpdatesThePetWidgetsMark) {
  SettledSave(50000);
  OpenMap();
  Step(40);
  auto* widget = MapPetWidget();
  ASSERT_NE(widget, nullptr);
  ASSERT_FALSE(widget->ExclamationShown());
  SaveManager::GetInstance().SetNewRoomSlotsAvail(true);
  UI().UpdateProgressToNextRoomSlot();
  EXPECT_TRUE(widget->ExclamationShown());
  SaveManager::GetInstance().SetNewRoomSlotsAvail(false);
  UI().UpdateProgressToNextRoomSlot();
  EXPECT_FALSE(widget->ExclamationShown());
}

}  // namespace
}  // namespace pet_scene_test
