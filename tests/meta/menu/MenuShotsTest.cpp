// Pictures of the start-up screens in each language (GAME_TEST_SHOTS), with
// the checks that their texts fit and nothing leaves the screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "MenuSupport.h"

namespace menus_test {
namespace {

class MenuShotsTest : public MenuTest, public ::testing::WithParamInterface<std::string> {
 protected:
  bool Draws() const override { return true; }
  std::string Language() const override { return GetParam(); }
  std::string Name(const std::string& screen) const { return "menus_" + screen + "_" + GetParam(); }

  // Its whole text shown (no ellipsis).
  static void ExpectWhole(const engine::Text* text) {
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->GetText().empty());
    EXPECT_EQ(text->GetText().find(framework::TextBoxFitter::Ellipsis), std::string::npos) << text->GetText();
  }
};

TEST_P(MenuShotsTest, MainMenuAndPrivacyWindow) {
  menus::CoreMainMenu& menu = Boot();
  auto& policy = *menu.privatePolicyView;
  ExpectWhole(policy.messageText.Get());
  for (auto* button : {policy.termsOfUseText.Get(), policy.privacyPolicyText.Get(), policy.acceptText.Get()}) {
    ExpectWhole(button->TargetText.Get());
    ExpectOnScreen(button->GetTransform());
  }
  Shot(Name("privacy"));
  Tap(policy.acceptText->GetTransform());
  Step(2);
  auto& play = *menu.uiMainMenu->GetMainPanel()->playButtonView;
  ExpectWhole(play.TargetText.Get());
  ExpectOnScreen(play.GetTransform());
  Shot(Name("main_menu"));
}

TEST_P(MenuShotsTest, LoadingScreens) {
  // The first scene's screen while the main menu loads.
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::FirstSceneName));
  Step(3);
  Shot(Name("loading"));

  // The cross-loading screen on the way to the map.
  engine::Preferences::SetInt(menus::PrivacyAcceptedKey, 1);
  engine::SceneManager::RegisterScene(menus::LevelMenuSceneName, [] {});
  for (int i = 0; i < 600 && !menus::CoreMainMenu::Current(); ++i) Step();
  ASSERT_NE(menus::CoreMainMenu::Current(), nullptr);
  Step(2);
  menus::CoreMainMenu::Current()->OnPlayClicked();
  Step(3);
  Shot(Name("cross_loading"));

  // The reset cover while the scene it reloads loads.
  engine::SceneManager::RegisterScene("map", [] {});
  for (int i = 0; i < 120; ++i) engine::SceneManager::AddPreloadStep("map", [] {});
  menus::CoreReset::SetResetSceneName("map");
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::ResetSceneName));
  Step(3);
  Shot(Name("reset"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuShotsTest, ::testing::Values("en", "fr", "ru"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace menus_test
