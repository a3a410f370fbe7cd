// The Facebook widgets in the real main menu, logged out and logged in, in
// each language (GAME_TEST_SHOTS: social_settings_*, social_main_menu_*):
// the settings window's, with the log-out asked first, and the main menu's.

#include <gtest/gtest.h>

#include "engine/Dispatcher.h"
#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"
#include "tests/meta/menu/MenuDialogsSupport.h"
#include "online/account/AccountManager.h"
#include "online/social/FacebookService.h"

namespace {

// Each test runs once for each language code. The tests script their own network and service and
// attach the menu's widgets to that service, so the session changes only when a test says so.
class SocialShots : public menudialogs_test::MenuDialogsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  bool Draws() const override { return true; }
  std::string Language() const override { return GetParam(); }
  std::string Name(const std::string& state) const { return "social_settings_" + state + "_" + GetParam(); }
  LogFacebookWidget& Widget() { return *Settings().logFacebookWidget; }
  // The ASSERT in here ends only this helper, not the test that called it.
  static void ExpectWholeLabel(framework::TextButtonView* button) {
    ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(button->Text().empty());
    // The fitter's ellipsis marks words that were cut, so finding none means the label is whole.
    EXPECT_EQ(button->Text().find(framework::TextBoxFitter::Ellipsis), std::string::npos) << button->Text();
    ExpectOnScreen(button->GetTransform());
    // The words keep off the capsule's round ends, in every language.
    const engine::Rect capsule = static_cast<engine::RectTransform&>(button->GetTransform()).GetRect();
    const float words = button->TargetText->PreferredWidth();
    // The space left at each side must be at least 0.4 of the height: a capsule 200 wide and 50
    // high needs 20 at each end, so its words may take up to 160.
    EXPECT_GE((capsule.width - words) / 2, 0.4f * capsule.height) << button->Text() << " fills its capsule";
  }

  platform::social::FakeSocialNetwork sdk;
  FacebookService::IAccount account;
  FacebookService facebook{sdk, account};
};

TEST_P(SocialShots, TheSettingsWidgetLoggedOutThenLoggedIn) {
  Boot();
  Dialogs().OpenSettings();
  ASSERT_NE(Settings().logFacebookWidget.Get(), nullptr);
  // Attached before InitFacebook, so the widget has no session state to show yet and must look as
  // if it is waiting.
  Settings().SetFacebookService(&facebook);
  Step(2);
  EXPECT_TRUE(BaseLogFacebookWidget::IsWaiting(Widget().logInButtonView)) << "no report yet";
  facebook.InitFacebook(nullptr);
  Step(3);
  ExpectWholeLabel(Widget().logInButtonView);
  EXPECT_FALSE(BaseLogFacebookWidget::IsWaiting(Widget().logInButtonView));
  EXPECT_FALSE(Widget().logOutButtonView->GetGameObject().ActiveSelf());
  Shot(Name("logged_out"));

  // A default result, neither cancelled nor with an error, is a successful log-in. It must be
  // queued before the click, because the network answers from this list.
  sdk.loginResults.push_back({});
  Widget().OnLogInClick();
  Step(3);
  ExpectWholeLabel(Widget().logOutButtonView);
  EXPECT_FALSE(Widget().logInButtonView->GetGameObject().ActiveSelf());
  Shot(Name("logged_in"));

  Widget().OnLogOutClick();
  Step(2);
  // The click has only opened the question, so the network must not have been asked to end the
  // session.
  EXPECT_EQ(sdk.logOuts, 0) << "asked first";
  Shot(Name("log_out_question"));
  // The service belongs to this test and not to the menu, so the window lets go of it before the
  // test ends.
  Settings().SetFacebookService(nullptr);
}

TEST_P(SocialShots, TheMainMenusWidgetLoggedOutThenLoggedIn) {
  auto& core = Boot();
  menus::UIMainMenu& ui = *core.uiMainMenu;
  ASSERT_NE(ui.logInFacebookWidget.Get(), nullptr);
  LogInFacebookWidget& widget = *ui.logInFacebookWidget;
  ASSERT_NE(ui.facebookLoginCauseText.Get(), nullptr);
  EXPECT_FALSE(ui.facebookLoginCauseText->GetText().empty());
  // The game's own account follows the desktop network, never logged in; this one is scripted.
  core.AccountManager()->RemoveFacebookObserver(&widget);
  // Added before the service starts, so nothing is replayed to the widget and it stays waiting
  // until InitFacebook reports.
  facebook.AddFacebookObserver(&widget);
  Step(2);
  EXPECT_TRUE(BaseLogFacebookWidget::IsWaiting(widget.logInButtonView)) << "no report yet";
  facebook.InitFacebook(nullptr);
  Step(3);
  ExpectWholeLabel(widget.logInButtonView);
  ExpectOnScreen(ui.facebookLoginCauseText->GetTransform());
  EXPECT_FALSE(BaseLogFacebookWidget::IsWaiting(widget.logInButtonView));
  Shot("social_main_menu_logged_out_" + GetParam());

  // The press is the main menu's Facebook button event and a log-in of the account.
  Tap(widget.logInButtonView->GetTransform());
  Step(2);
  // The tap is checked through its analytics event, as it goes to the menu's own account and
  // leaves the scripted service untouched.
  const auto body = LastBody("fb_button_event");
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(AnalyticsValueText(body->at("FBButtonEvent")), "Connect");
  EXPECT_EQ(AnalyticsValueText(body->at("FBButtonLocation")), "MainMenu");

  sdk.loginResults.push_back({});
  // The scripted service is logged in directly for the same reason; the widget hears of it as an
  // observer.
  facebook.LogInFacebook(nullptr, nullptr, nullptr);
  Step(3);
  EXPECT_FALSE(widget.logInButtonView->GetGameObject().ActiveSelf()) << "nothing to press once logged in";
  Shot("social_main_menu_logged_in_" + GetParam());
  // The widget outlives neither role by itself: it was added by hand above, so it is taken off by
  // hand as well.
  facebook.RemoveFacebookObserver(&widget);
}

TEST_P(SocialShots, TheSettingsWindowShowsTheIdTheAccountReports) {
  auto& core = Boot();
  // The first id is set before the window opens and the second change comes while it is open, so
  // both ways of getting the id are covered. The nullopt must bring back the default text at once,
  // without a frame between.
  core.AccountManager()->UpdateAccountId(std::string("7F3A21"), false);
  Dialogs().OpenSettings();
  Step(2);
  EXPECT_EQ(Settings().AccountId(), "7F3A21");
  core.AccountManager()->UpdateAccountId(std::nullopt, false);
  EXPECT_EQ(Settings().AccountId(), menus::SettingsDialog::DefaultAccountId);
}

INSTANTIATE_TEST_SUITE_P(Languages, SocialShots, ::testing::Values("en", "fr", "ru"),
                         [](const auto& info) { return info.param; });

}  // namespace
