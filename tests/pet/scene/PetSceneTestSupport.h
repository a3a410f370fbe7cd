#pragma once
// The drawn pet scene over the shipped content, on a manual wall clock: a
// save with the levels and tutorials a case needs, taps on the scene's
// buttons and on points of the room, and the clock moved with the
// scheduler's tick.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Level.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "meta/levelmenu/LevelMenuScene.h"
#include "pet/PetSave.h"
#include "pet/Room.h"
#include "pet/scene/PetScene.h"
#include "save/SaveManager.h"
#include "tests/support/DrawnScene.h"
#include "tests/support/PointerTap.h"

namespace pet_scene_test {

using pet_scene::PetSceneLogic;
using pet_scene::PetSceneUIManager;
using Mode = PetSceneUIManager::Mode;
using Status = PetState::PetStatus;

class PetSceneTest : public drawn_scene::DrawnSceneTest {
 protected:
  bool Draws() const override { return drawn; }

  void SetUp() override {
    clock = std::make_shared<engine::ManualWallClock>(1'800'000'000);
    engine::WallClock::SetSource(clock);
    DrawnSceneTest::SetUp();
    RoomLocationsInfoHolder::ResetInstance();
    pet_scene::Register();
    level_menu::Register();
  }
  void TearDown() override {
    DrawnSceneTest::TearDown();
    RoomLocationsInfoHolder::ResetInstance();
    engine::WallClock::SetSource(nullptr);
  }

  static SaveManager& Save() { return SaveManager::GetInstance(); }
  static int64_t Now() { return engine::WallClock::UnixSeconds(); }
  // Marks the level of that number (1 is the first) won in the save.
  static void MarkLevelDone(int64_t number) {
    const int64_t id = Level::DefineLevelIdByGlobalNumber(number);
    Save().UpdateAfterFinishLevel({id / 10000, id}, {}, 100, 1, true);
  }
  // Tutorials done, a fed pet with a name, the first levels won: the scene
  // opens with nothing to teach.
  static void SettledPet(int doneLevels = 5) {
    for (int64_t n = 1; n <= doneLevels; ++n) MarkLevelDone(n);
    Save().SetPetTutorialDone(true);
    Save().SetPetDecorTutorialDone(true);
    Save().SetPetSkinTutorialDone(true);
    Save().SetPetName(std::string("Bublik"));
    auto& pet = pet_save::Record(Save());
    pet.HungryStartTime = Now() + 97200;
    pet.SickStartTime = Now() + 108000;
    Save().Save();
  }
  // The player has seen the search explanation once.
  static void SearchExplained() { engine::Preferences::SetInt(pet_scene::SearchConfirmShownPrefName, 1); }

  PetSceneUIManager& Open() {
    EXPECT_TRUE(engine::SceneManager::LoadScene(pet_scene::SceneName));
    Step(3);
    if (!PetSceneLogic::Current() || !PetSceneLogic::Current()->ui) throw std::runtime_error("the pet scene did not load");
    return UI();
  }
  static PetSceneUIManager& UI() { return *PetSceneLogic::Current()->ui.Get(); }
  static PetSceneCtrl& Ctrl() { return *PetSceneLogic::Current()->Ctrl(); }
  static GameMetaCtrl& Meta() { return *PetSceneLogic::Current()->Meta(); }
  static pet_scene::PetView& View() { return *UI().petView.Get(); }

  // Moves the wall clock on and lets the scheduler run what fell due.
  void Advance(double seconds) {
    clock->AdvanceSeconds(seconds);
    framework::TaskManager::GetInstance().Tick();
    Step();
  }
  // Steps frames for that many seconds of game time.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }

  static void Tap(const engine::Ref<engine::GameObject>& go) {
    ASSERT_TRUE(go.Get()) << "no such control";
    test_support::TapMiddle(go->GetTransform());
  }
  // A press and release at a world point of the room.
  void TapWorld(engine::Vector3 world) { Press(ScreenOf(world), ScreenOf(world)); }
  void Press(engine::Vector2 down, engine::Vector2 up, int heldFrames = 1) {
    engine::EventSystem::GetInstance().RaycastUI({0, 0});
    engine::Input::EnqueuePointerDown(down);
    Step();
    if (down.x != up.x || down.y != up.y) {
      engine::Input::EnqueuePointerMove(up);
      Step();
    }
    Step(heldFrames - 1 > 0 ? heldFrames - 1 : 0);
    engine::Input::EnqueuePointerUp(up);
    Step();
  }
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 s = UI().sceneCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->ActiveInHierarchy(); }

  std::shared_ptr<engine::ManualWallClock> clock;
  bool drawn = false;
};

}  // namespace pet_scene_test
