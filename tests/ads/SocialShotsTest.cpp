// The settings window's Facebook widget in the real main menu, logged out
// and logged in, in each language (GAME_TEST_SHOTS: social_settings_*), with
// the log-out asked first.

#include <gtest/gtest.h>

#include "engine/Dispatcher.h"
#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "menudialogs/MenuDialogsSupport.h"
#include "online/social/FacebookService.h"

namespace {

// Drives the real settings window through one Facebook session and takes a picture at each stage,
// once per language. The fake network and the service live in the fixture, and the test hands the
// service to the window before the first report arrives. From then on the widget follows the
// service: waiting, logged out, logged in, then the log-out question.
class SocialShots : public menudialogs_test::MenuDialogsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  bool Draws() const override { return true; }
  std::string Language() const override { return GetParam(); }
  std::string Name(const std::string& state) const { return "social_settings_" + state + "_" + GetParam(); }
  LogFacebookWidget& Widget() { return *Settings().logFacebookWidget; }
  // ASSERT_TRUE leaves only this helper, so the text of an inactive button is not examined, but
  // the calling test goes on.
  static void ExpectWholeLabel(framework::TextButtonView* button) {
    ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(button->Text().empty());
    EXPECT_EQ(button->Text().find(framework::TextBoxFitter::Ellipsis), std::string::npos) << button->Text();
    ExpectOnScreen(button->GetTransform());
  }

  // Declared before the service, which is built from both and has to be destroyed first.
  platform::social::FakeSocialNetwork sdk;
  FacebookService::IAccount account;
  FacebookService facebook{sdk, account};
};

TEST_P(SocialShots, TheSettingsWidgetLoggedOutThenLoggedIn) {
  Boot();
  Dialogs().OpenSettings();
  ASSERT_NE(Settings().logFacebookWidget.Get(), nullptr);
  Settings().SetFacebookService(&facebook);
  Step(2);
  EXPECT_TRUE(BaseLogFacebookWidget::IsWaiting(Widget().logInButtonView)) << "no report yet";
  facebook.InitFacebook(nullptr);
  Step(3);
  ExpectWholeLabel(Widget().logInButtonView);
  EXPECT_FALSE(BaseLogFacebookWidget::IsWaiting(Widget().logInButtonView));
  EXPECT_FALSE(Widget().logOutButtonView->GetGameObject().ActiveSelf());
  Shot(Name("logged_out"));

  sdk.loginResults.push_back({});
  Widget().OnLogInClick();
  Step(3);
  ExpectWholeLabel(Widget().logOutButtonView);
  EXPECT_FALSE(Widget().logInButtonView->GetGameObject().ActiveSelf());
  Shot(Name("logged_in"));

  Widget().OnLogOutClick();
  Step(2);
  EXPECT_EQ(sdk.logOuts, 0) << "asked first";
  Shot(Name("log_out_question"));
  // The service dies with this fixture, ahead of the base fixture's members, so the window lets go
  // of it here.
  Settings().SetFacebookService(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, SocialShots, ::testing::Values("en", "fr", "ru"),
                         [](const auto& info) { return info.param; });

}  // namespace
