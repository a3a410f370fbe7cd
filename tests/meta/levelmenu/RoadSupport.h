#pragma once
// The map scene and the level scene together over the shipped content: the
// map opened, a level widget pressed, the card's play, the bot's game to
// its end and the way back to the map; a level record as a level leaves it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/LevelBot.h"
#include "items/ItemSave.h"
#include "items/Player.h"
#include "meta/levelmenu/LevelMenuCtrl.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "meta/levelmenu/LevelMenuUI.h"
#include "meta/menu/dialogs/MenuDialogs.h"
#include "meta/menu/MainMenu.h"
#include "meta/intro/IntroVideos.h"
#include "engine/motion/Animator.h"
#include "meta/quest/QuestManager.h"
#include "meta/quest/QuestViews.h"
#include "meta/story/StoryLoadingView.h"
#include "online/KWPlugins.h"
#include "tests/support/DrawnScene.h"

namespace road_test {

using level_menu::LevelMenuCtrl;
using level_menu::LevelMenuUIManager;

class RoadTest : public drawn_scene::DrawnSceneTest {
 protected:
  void SetUp() override {
    DrawnSceneTest::SetUp();
    LevelMenuCtrl::ResetProcessFlags();
    KWPlugins::ResetInstance();
    level_menu::Register();
  }
  void TearDown() override {
    DrawnSceneTest::TearDown();
    LevelMenuCtrl::ResetProcessFlags();
    KWPlugins::ResetInstance();
  }

  // Loads the map; answers its UI once the scene has started.
  LevelMenuUIManager& OpenMap() {
    EXPECT_TRUE(engine::SceneManager::LoadScene(menus::LevelMenuSceneName));
    // The map on screen, if any, goes first.
    Step();
    return WaitForMap();
  }
  LevelMenuUIManager& WaitForMap() {
    for (int i = 0; i < 600 && !(level_menu::CurrentCtrl() && level_menu::CurrentCtrl()->IsReadyForBot); ++i) Step();
    if (!level_menu::CurrentUI()) throw std::runtime_error("the map did not come up");
    return *level_menu::CurrentUI();
  }
  static LevelMenuUIManager& UI() { return *level_menu::CurrentUI(); }

  static map::BaseLevelWidget* Widget(int64_t levelId) {
    auto* view = UI().zoneMapCtrl->GetZoneMapView();
    return view ? view->GetLevelWidget(levelId) : nullptr;
  }

  // The level as zone 0 has it now, from the shown map.
  static std::shared_ptr<Level> MapLevel(int64_t levelId) { return UI().Zones()->GetLevel(levelId); }

  // The record as a level leaves it for the map: done (for the first time)
  // with `stars` stars, and the save written as the level writes it.
  void LeaveLevelDone(int64_t levelId, int32_t stars, bool firstTime = true) {
    auto level = ZoneLevel(levelId);
    auto& save = SaveManager::GetInstance();
    save.UpdateAfterFinishLevel({level->ZoneId(), level->Id()}, {}, 1000, stars, true);
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    current.Level = level;
    current.LevelId = level->Id();
    current.IsDone = true;
    current.IsDoneFirstTime = firstTime;
    current.CollectedStages = stars;
    current.Stages = stars;
    Player::GetInstance().GrantInitializeItem(ItemType::Star, stars);
  }
  void LeaveLevelFailed(int64_t levelId) {
    auto& current = CurrentLevel::GetInstance();
    current.Clear();
    current.Level = ZoneLevel(levelId);
    current.LevelId = levelId;
    current.IsDone = false;
  }
  // The save past the first quest (its done lines shown), so that a return
  // from the first level is no quest's done level.
  static void PassFirstQuest() {
    SaveManager::GetInstance().UpdateSaveQuestData(QuestManager::GetInstance().QuestDataVersion(), 0, true, true,
                                                   true);
  }
  // Steps until the map's zone intro has started, then skips it.
  void SkipZoneIntro() {
    auto* ctrl = level_menu::CurrentCtrl();
    auto* player = ctrl ? ctrl->introPlayerView.Get() : nullptr;
    if (!player) return;
    for (int i = 0; i < 120 && !player->IsPlaying(); ++i) Step();
    player->Skip();
  }
  // The name dialog a quest line opened, answered with `name`; false when
  // it is not up.
  static bool AnswerNameDialog(const std::string& name) {
    auto* dialogs = UI().menuDialogs.Get();
    auto* dialog = dialogs ? dialogs->nameInputDialog.Get() : nullptr;
    if (!dialog || !dialog->GetGameObject().ActiveInHierarchy()) return false;
    dialog->inputField->SetText(name);
    dialog->OnClickOk();
    return true;
  }
  // Frames until the quest dialog has finished its change of line or has
  // gone (its animator runs on game time).
  static void SettleQuestDialog() {
    for (int i = 0; i < 120 && level_menu::CurrentUI(); ++i) {
      auto* dialog = UI().questDialog.Get();
      if (!dialog || !dialog->GetGameObject().ActiveSelf()) return;
      if (dialog->TakesTaps() && dialog->animator &&
          dialog->animator->IsInState(framework::AppearDisappearStateMachine::AppearIdleStateName))
        return;
      Step();
    }
  }
  // The quest lines on screen tapped through to the run's end, the name
  // dialog answered on the way; stops when the map goes.
  static void TapThroughQuestRun(const std::string& name = "Mira") {
    for (int i = 0; i < 16 && level_menu::CurrentUI() &&
                    engine::SceneManager::ActiveSceneName() == menus::LevelMenuSceneName;
         ++i) {
      SettleQuestDialog();
      if (!level_menu::CurrentUI()) break;
      auto* dialog = UI().questDialog.Get();
      if (dialog && dialog->GetGameObject().ActiveSelf()) dialog->OnClickNext();
      else if (!AnswerNameDialog(name)) break;
    }
    SettleQuestDialog();
  }
  // The save of a player who had the starter pack long ago.
  static void StarterPackReceived() {
    auto& pack = item_save::PlayerRecord(SaveManager::GetInstance()).SStarterPackData;
    if (!pack) pack = ::SaveData::SaveStarterPackData{};
    pack->StartingPackRecieved = true;
  }
  // The process has shown the map before: this start is a return.
  static void NotFirstRun() { LevelMenuCtrl::IsFirstRun = false; }

  static int32_t Stars() { return Player::GetInstance().StarCtrl().Count(); }
  static std::string StarCounterText() {
    auto* widget = UI().CounterWidget(ItemType::Star);
    return widget ? widget->CounterText() : "";
  }
};

}  // namespace road_test
