// The level menu's link to the account service: the choose-save dialog it
// shows for the service, the player's answer going back to it, and the
// scene reset the service asks for.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "framework/views/ViewTemplates.h"
#include "online/save/AccountMenuLink.h"
#include "save/SaveCipherSettings.h"
#include "tests/support/DrawnCanvas.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/NoZones.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace {

using online::AccountManager;
using online::AccountMenuLink;

// Drives AccountMenuLink on a drawn canvas with a hand-wired AccountManager and a save in a
// temporary folder. Each test gives the choose-save dialog two saves with different crystals,
// clicks an answer or removes the link, and then reads the local save. The two reset callbacks
// merely count, so no scene is reloaded and the same save can be checked afterwards. SetUp has to
// load the save and set the link's fields before its first Step, after which the dialog must
// exist.
class MenuLink : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = test_support::StartDrawnCanvas(360, 640, {0.25f, 0.4f, 0.55f, 1});
    ASSERT_NE(canvas_, nullptr);
    save.Load();
    account.SetSaveManager(&save);
    engine::GameObject* go = engine::GameObject::Create("AccountLink");
    link = go->AddComponent<AccountMenuLink>();
    link->account = &account;
    link->dialogParent = &canvas_->GetTransform();
    link->goToReset = [this] { ++resets; };
    link->requestReset = [this] { ++coreResets; };
    Step();
    ASSERT_NE(link->Dialog(), nullptr);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the engine's objects, which
    // hold pointers to account and callbacks capturing this, are reset while those are still
    // alive.
    engine::Engine::ResetInstance();
    test_support::RestoreGameTemplates();
  }
  static void Step() { engine::Engine::GetInstance().StepSeconds(1.0 / 60); }
  // Works on a copy: the keep test relies on the local save still holding 12 crystals after
  // Save(345) was built from it.
  SaveData Save(int32_t crystals) {
    SaveData data = *save.SaveData();
    data.SPlayerData->Crystals = crystals;
    return data;
  }

  test_support::ShippedLanguages languages;
  test_support::LogCapture log;
  test_support::TempFolder folder{"menu_link"};
  SaveManager save{folder.Path(), std::make_shared<test_support::NoZones>(), SaveCipherSettings::Default()};
  // Declared after save and therefore destroyed before it, as it is given a pointer to that save.
  AccountManager account{"device-link"};
  AccountMenuLink* link = nullptr;
  engine::GameObject* canvas_ = nullptr;
  int resets = 0, coreResets = 0;
};

TEST_F(MenuLink, TheDialogShowsBothSavesAndTheCloudChoiceInstallsItThroughTheReset) {
  EXPECT_FALSE(link->IsChooseSaveDialogActive());
  save.SaveData()->SPlayerData->Crystals = 12;
  // The amounts differ, 12 here and 345 in the cloud, so the final 345 can only have come from the
  // cloud save.
  link->ShowChooseSaveDialog(false, {}, Save(345), false, *save.SaveData());
  Step();
  EXPECT_TRUE(link->IsChooseSaveDialogActive());
  test_support::ShotOfEngine("account_menu_link_choose_save");
  link->Dialog()->OnClickTheirs();
  // No Step lies between the click and this check: the dialog closes and the save is installed
  // within the click itself.
  EXPECT_FALSE(link->IsChooseSaveDialogActive());
  EXPECT_EQ(resets, 1) << "the installed save is taken up by a reset of the map";
  EXPECT_EQ(save.SaveData()->SPlayerData->Crystals, 345);
}

TEST_F(MenuLink, KeepingTheLocalSaveLeavesItAndAsksNoReset) {
  save.SaveData()->SPlayerData->Crystals = 12;
  link->ShowChooseSaveDialog(true, {}, Save(345), false, *save.SaveData());
  Step();
  link->Dialog()->OnClickOurs();
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(save.SaveData()->SPlayerData->Crystals, 12);
}

TEST_F(MenuLink, WithoutTheSceneUITheInstallWaitsAndTheControllerTakesItUp) {
  // From here on link points at a destroyed object, so the rest of the test goes through account
  // alone.
  engine::Destroy(&link->GetGameObject());
  Step();
  // The map is being rebuilt: only its controller registers first.
  account.TryChooseSave(true, {}, Save(77), false);
  // With nothing registered to perform the reset, the choice is held as a request instead of being
  // lost.
  EXPECT_TRUE(account.HasApplySaveRequest());
  struct Core : AccountManager::IDisplayerCore {
    int resets = 0;
    void RequestReset() override { ++resets; }
  } core;
  account.OnDisplayerCoreAwaked(&core);
  // Registering the core is enough to deliver the waiting reset, without a frame in between; the
  // fixture's own counter stays at 0 because the link is gone.
  EXPECT_EQ(core.resets, 1);
  EXPECT_EQ(resets, 0);
  EXPECT_FALSE(account.HasApplySaveRequest());
  EXPECT_EQ(save.SaveData()->SPlayerData->Crystals, 77);
}

}  // namespace
