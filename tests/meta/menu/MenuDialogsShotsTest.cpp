// Pictures of the menu dialogs in each language (GAME_TEST_SHOTS), with the
// checks that their texts are whole and their buttons on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "MenuDialogsSupport.h"
#include "engine/World.h"
#include "items/Player.h"
#include "meta/menu/dialogs/EmotionEditor.h"
#include "meta/menu/dialogs/ShareFacebookDialog.h"
#include "meta/rate/RateDialogBuilder.h"

namespace menudialogs_test {
namespace {

// Puts the menu's dialogs on a headless screen in each of three languages, checks that the shown
// texts are whole, and writes pictures named after the screen and the language. The test parameter
// is the language code: the base fixtures ask Language() for it while they set up, before a test
// body runs. Most cases boot to the main menu, open or build one dialog, step two frames, check it
// and take the picture. The emotion editor loads its own scene instead of booting, and is skipped
// where that scene is not registered.
class MenuDialogsShotsTest : public MenuDialogsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  bool Draws() const override { return true; }
  // The fixtures turn the code into a stored language number: "ru" gives 0, "fr" gives 2 and
  // anything else 1. A new code in the suite's values needs its own number there, or it runs as 1.
  std::string Language() const override { return GetParam(); }
  std::string Name(const std::string& screen) const { return "menudialogs_" + screen + "_" + GetParam(); }

  // Every text under `root` that is shown is whole (no ellipsis) and not empty.
  static void ExpectWholeTexts(engine::Behaviour& root) {
    const std::vector<engine::Text*> texts = root.GetGameObject().GetComponentsInChildren<engine::Text>();
    // Without this a root holding no texts would pass, since the loop would check nothing.
    EXPECT_FALSE(texts.empty());
    for (engine::Text* text : texts) {
      if (!text->GetGameObject().ActiveInHierarchy()) continue;
      // Skipped by its exact object name, shown or not; the NameDialog case checks the placeholder
      // itself.
      if (text->GetGameObject().Name() == "Placeholder") continue;
      EXPECT_FALSE(text->GetText().empty()) << text->GetGameObject().Name();
      // The search covers the whole string, so a translation that itself holds the ellipsis mark
      // fails too.
      EXPECT_EQ(text->GetText().find(framework::TextBoxFitter::Ellipsis), std::string::npos) << text->GetText();
      ExpectOnScreen(text->GetTransform());
    }
  }
};

TEST_P(MenuDialogsShotsTest, TheMainMenuWithItsSettingsButton) {
  Boot();
  ExpectOnScreen(Dialogs().settingsButton->GetTransform());
  Shot(Name("main_menu"));
}

TEST_P(MenuDialogsShotsTest, Settings) {
  Boot();
  Dialogs().OpenSettings();
  Step(2);
  ExpectWholeTexts(Settings());
  Shot(Name("settings"));
}

TEST_P(MenuDialogsShotsTest, NameDialog) {
  Boot();
  Dialogs().OpenSettings();
  Settings().OnClickNameChangeButton();
  Step(2);
  ExpectWholeTexts(*Dialogs().nameInputDialog);
  Shot(Name("name"));
  // Emptied, the field shows its placeholder.
  Dialogs().nameInputDialog->ClearInputField();
  Step(2);
  EXPECT_TRUE(Dialogs().nameInputDialog->inputField->placeholder->GetGameObject().ActiveInHierarchy());
  Shot(Name("name_empty"));
}

TEST_P(MenuDialogsShotsTest, About) {
  Boot();
  Dialogs().OpenSettings();
  Dialogs().OpenAbout();
  Step(2);
  Shot(Name("about"));
  // At the fixture's 1/60 second a frame, 360 frames are six seconds of scrolling.
  // ExpectWholeTexts is left out of this case because it wants each shown text inside the screen.
  Step(60 * 6);
  Shot(Name("about_scrolled"));
}

TEST_P(MenuDialogsShotsTest, WhatsNew) {
  Boot();
  Dialogs().OpenWhatsNew();
  Step(2);
  ExpectWholeTexts(*Dialogs().whatsNewDialog);
  Shot(Name("whats_new"));
}

TEST_P(MenuDialogsShotsTest, RateDialogVariants) {
  menus::CoreMainMenu& menu = Boot();
  // The map names the player before it asks (the prompt greets them).
  Player::GetInstance().EnsureName(LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::USER_DEFAULT_NAME, true));
  for (auto type : framework::EnumValues<RateAppDialog::RateDialogType>()) {
    auto* dialog = rate::BuildRateAppDialog(&menu.uiMainMenu->GetTransform(), type);
    // No host and no internet checker are given: the dialog is shown directly and no answer is
    // tapped.
    dialog->Init(type, nullptr, menu.GetCommonData(), nullptr);
    dialog->Show(true);
    if (type == RateAppDialog::RateDialogType::Molly) {
      dialog->stars[0]->Hightlight();
      dialog->stars[1]->Hightlight();
    }
    Step(2);
    ExpectWholeTexts(*dialog);
    Shot(Name("rate_" + framework::EnumToString(type)));
    // Removed, with a frame stepped, before the next type is built under the same parent, so that
    // the pictures do not overlap.
    engine::Destroy(&dialog->GetGameObject());
    Step();
  }
}

TEST_P(MenuDialogsShotsTest, EmotionEditor) {
  // A developer scene: release builds do not register it.
  if (!engine::SceneManager::HasScene(menus::EmotionEditorSceneName)) GTEST_SKIP() << "no emotion editor in this build";
  // Both choices are stored before the scene loads, so they are in place whenever the editor reads
  // them.
  engine::Preferences::SetString(menus::EmotionEditorUIManager::CharacterKey, "Stephen");
  engine::Preferences::SetString(menus::EmotionEditorUIManager::EmotionKey, "Pos2|Reg3@m|Neg1");
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::EmotionEditorSceneName));
  Step(3);
  menus::EmotionEditorUIManager* ui = nullptr;
  for (engine::GameObject* root : engine::World::Current().RootObjects())
    if (!ui) ui = root->GetComponentInChildren<menus::EmotionEditorUIManager>();
  ASSERT_NE(ui, nullptr);
  ui->OnClickApply();
  Step(2);
  ExpectWholeTexts(*ui);
  Shot(Name("emotion_editor"));
}

TEST_P(MenuDialogsShotsTest, ShareDialog) {
  menus::CoreMainMenu& menu = Boot();
  auto* dialog = menus::BuildShareFacebookDialog(&menu.uiMainMenu->GetTransform());
  dialog->Init(menu.GetCommonData(), &Player::GetInstance());
  dialog->Change(engine::Resources::LoadSprite("Sprites/Menus/main_menu_background"), {menus::ShareType::Stairway, {}},
                 Item(ItemType::Crystal, std::nullopt, 25));
  dialog->Show();
  Step(2);
  ExpectWholeTexts(*dialog);
  Shot(Name("share"));
}

// The code itself becomes the test's suffix, so it may hold only letters, digits and underscores;
// "pt-BR" would be refused.
INSTANTIATE_TEST_SUITE_P(Languages, MenuDialogsShotsTest, ::testing::Values("en", "fr", "ru"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace menudialogs_test
