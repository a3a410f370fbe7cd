// The rate dialog's attempts and answers, the 11-minute rule, the three
// layouts and the rate places table with its damaged forms.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "engine/WallClock.h"
#include "items/Player.h"
#include "MenuDialogsSupport.h"
#include "meta/rate/IRateAppDialogHost.h"
#include "meta/rate/RateDialogBuilder.h"
#include "online/InternetChecker.h"

namespace menudialogs_test {
namespace {

using DialogType = RateAppDialog::RateDialogType;
using Value = RateAppDialog::RateValue;

// The second at which the manual clock starts. It must fit an int32_t, because show times are kept
// as integer preferences: 1,800,000,000 is below 2,147,483,647, with room for the offsets used
// here.
constexpr int64_t kStart = 1'800'000'000;

// The map's side of the dialog, as a test sees it.
class RecordingHost : public IRateAppDialogHost {
 public:
  struct Event {
    std::string name;
    AnalyticsBody body;
  };
  // The body is built at once from the type and the rating, so a test can look at the fields as
  // they stood when the event was sent.
  void EnqueRateDialogEvent(const std::string& eventName, DialogType type, Value rate) override {
    events.push_back({eventName, RateDialogEventBody(type, rate)});
  }
  // Nothing is displayed. The OK action is kept for the test to run by hand, which lets it look at
  // the state between the message and its OK.
  void ShowMessageDialog(LanguageManager::TextPlace place, std::function<void()> onOk, bool choice) override {
    messages.push_back(place);
    messageChoice = choice;
    messageOk = std::move(onOk);
  }
  // Counts ended attempts, including one that ended without the dialog ever being seen, as happens
  // with no internet.
  void OnRateAppDialogShowed() override { ++attemptsEnded; }

  long Count(const std::string& name) const {
    return std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; });
  }
  // Searches from the newest event back. An empty result means either no such event or one without
  // a Rate field, so a test that expects it should check Count as well.
  std::optional<std::string> LastRate(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return it->body.contains("Rate") ? std::optional(std::get<std::string>(it->body.at("Rate")))
                                                             : std::nullopt;
    return std::nullopt;
  }

  std::vector<Event> events;
  std::vector<LanguageManager::TextPlace> messages;
  bool messageChoice = false;
  // Empty until a message has been asked for; calling it before then throws
  // std::bad_function_call.
  std::function<void()> messageOk;
  int attemptsEnded = 0;
};

// Drives one dialog through fake surroundings: a clock that moves when told, a switchable internet
// probe and a recording host. A test calls Build first, starts an attempt from a dialog or a
// level, taps an answer, then reads the host, the callback counters, the recorded addresses and
// the preferences.
class RateDialogTest : public MenuDialogsTest {
 protected:
  void SetUp() override {
    MenuDialogsTest::SetUp();
    clock_ = std::make_shared<engine::ManualWallClock>(kStart);
    engine::WallClock::SetSource(clock_);
    // The probe reads the field at each call, so SetOnline also takes effect while a dialog is
    // already open.
    InternetChecker::SetProbe([this] { return online_; });
  }
  void TearDown() override {
    // The probe captures this fixture and is process-wide, so it must be removed before the
    // fixture is destroyed.
    InternetChecker::SetProbe({});
    engine::WallClock::SetSource(nullptr);
    MenuDialogsTest::TearDown();
  }

  // Boots the menu and leaves the dialog hidden, so that whatever shows it later is the attempt
  // under test. The dialog belongs to the booted scene: the returned reference must not be used
  // after RestartDevice.
  RateAppDialog& Build(DialogType type = DialogType::Default) {
    menus::CoreMainMenu& menu = Boot();
    auto* checkerObject = engine::GameObject::Create("InternetChecker");
    checker_ = checkerObject->AddComponent<InternetChecker>();
    dialog_ = rate::BuildRateAppDialog(&menu.uiMainMenu->GetTransform(), type);
    dialog_->Init(type, &host, menu.GetCommonData(), checker_);
    dialog_->Hide();
    return *dialog_;
  }

  // Tells whether the dialog is visible, which differs from IsShowing: after an answer without
  // internet it is hidden while its attempt is still open.
  bool ShownNow() const { return dialog_->GetGameObject().ActiveInHierarchy(); }
  // Returns whether an attempt was started, not whether the dialog appeared: without internet it
  // is true although nothing is shown. The two frames let the result settle before the caller
  // checks it.
  bool FromDialog() {
    const bool started = dialog_->TryShowFromDialog(Player::GetInstance(), [this] { ++good; }, [this] { ++bad; },
                                                    [this] { ++cancelled; });
    Step(2);
    return started;
  }
  // Goes through a pointer tap in the middle of the button instead of calling its handler, so the
  // button must be visible and reachable. The name must be a child of Panel, as the result is used
  // unchecked.
  void TapButton(const std::string& name) {
    Tap(dialog_->GetGameObject().FindChild("Panel/" + name)->GetTransform());
    Step(2);
  }
  void AdvanceSeconds(int64_t s) { clock_->AdvanceSeconds(static_cast<double>(s)); }
  void SetOnline(bool online) { online_ = online; }

  RecordingHost host;
  int good = 0, bad = 0, cancelled = 0;

 private:
  std::shared_ptr<engine::ManualWallClock> clock_;
  bool online_ = true;
  InternetChecker* checker_ = nullptr;
  RateAppDialog* dialog_ = nullptr;
};

TEST_F(RateDialogTest, FiveStarsOpenTheStorePageOnceAndNeverAskAgain) {
  RateAppDialog& dialog = Build();
  EXPECT_FALSE(ShownNow());
  ASSERT_TRUE(FromDialog());
  EXPECT_TRUE(ShownNow());
  EXPECT_TRUE(dialog.IsShowing());
  EXPECT_EQ(host.Count("rate_dialog_shown"), 1);
  EXPECT_EQ(host.LastRate("rate_dialog_shown"), std::nullopt) << "not rated yet: no Rate field";

  TapButton("GoodRatingButton");
  EXPECT_FALSE(ShownNow());
  ASSERT_EQ(platform::RecordedUrls().size(), 1u);
  EXPECT_EQ(platform::RecordedUrls()[0], "https://play.google.com/store/apps/details?id=com.example.builders");
  EXPECT_EQ(engine::Preferences::GetInt(RateAppDialog::AlreadyRatedKey), 1);
  EXPECT_EQ(good, 1);
  EXPECT_EQ(host.attemptsEnded, 1);
  EXPECT_FALSE(dialog.IsShowing());
  EXPECT_EQ(host.LastRate("rate_dialog_rated"), "FiveStars");

  // Never again, whatever the time and wherever from.
  AdvanceSeconds(100'000);
  // The 100,000 seconds are far beyond the 660 that end a postponement, so waiting time cannot be
  // the reason for this refusal.
  EXPECT_FALSE(RateAppDialog::IsRateAvailable());
  EXPECT_FALSE(FromDialog());
  // Level 4 is a listed rate place, so the level is not what keeps the dialog away either.
  dialog.TryShowFromLevel(Player::GetInstance(), 4);
  Step(2);
  EXPECT_FALSE(ShownNow());
  EXPECT_EQ(host.Count("rate_dialog_shown"), 1);
  // It outlives the process.
  RestartDevice();
  EXPECT_TRUE(engine::Preferences::HasKey(RateAppDialog::AlreadyRatedKey));
}

TEST_F(RateDialogTest, ALowRatingOpensTheFeedbackFormAndWaitsElevenMinutes) {
  RateAppDialog& dialog = Build();
  ASSERT_TRUE(FromDialog());
  TapButton("BadRatingButton");
  ASSERT_EQ(platform::RecordedUrls().size(), 1u);
  EXPECT_EQ(platform::RecordedUrls()[0], "https://www.example.com/feedback");
  // The manual clock does not move with frames, so the stored time is exactly the start.
  EXPECT_EQ(engine::Preferences::GetInt(RateAppDialog::LastShowTimeKey), kStart);
  EXPECT_FALSE(engine::Preferences::HasKey(RateAppDialog::AlreadyRatedKey));
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(host.LastRate("rate_dialog_rated"), "OneToFourStars");

  // 659 seconds are 10 whole minutes, which is not enough; the one second added below makes 660,
  // which is 11.
  AdvanceSeconds(659);
  EXPECT_FALSE(RateAppDialog::CheckTime());
  EXPECT_FALSE(FromDialog());
  AdvanceSeconds(1);
  EXPECT_TRUE(RateAppDialog::CheckTime());
  ASSERT_TRUE(FromDialog());
  // The next showing in this scene reports the rating given before.
  EXPECT_EQ(host.LastRate("rate_dialog_shown"), "OneToFourStars");
  EXPECT_TRUE(dialog.IsShowing());
}

TEST_F(RateDialogTest, LaterWaitsLikeALowRatingButOpensNothing) {
  Build();
  ASSERT_TRUE(FromDialog());
  TapButton("LaterButton");
  EXPECT_FALSE(ShownNow());
  EXPECT_TRUE(platform::RecordedUrls().empty());
  EXPECT_EQ(cancelled, 1);
  // Postponing runs neither the good nor the bad callback, just the cancel one.
  EXPECT_EQ(good + bad, 0);
  EXPECT_EQ(host.Count("rate_dialog_later"), 1);
  EXPECT_EQ(host.Count("rate_dialog_rated"), 0);
  EXPECT_EQ(host.attemptsEnded, 1);
  AdvanceSeconds(659);
  EXPECT_FALSE(FromDialog());
  AdvanceSeconds(1);
  EXPECT_TRUE(FromDialog());
}

struct TimeCase {
  const char* label;
  // Counted back from kStart; a negative value puts the stored time in the future.
  std::optional<int64_t> secondsAgo;  // none: never postponed
  bool available;
};

class RateTimeRuleTest : public RateDialogTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(RateTimeRuleTest, WholeMinutesMustExceedTen) {
  // With no value the key stays absent, the state of a player who has never postponed. CheckTime
  // is static and reads preferences and clock, so no menu is booted here.
  if (GetParam().secondsAgo)
    engine::Preferences::SetInt(RateAppDialog::LastShowTimeKey, static_cast<int32_t>(kStart - *GetParam().secondsAgo));
  EXPECT_EQ(RateAppDialog::CheckTime(), GetParam().available);
}

// The seconds are cut to whole minutes, which must be more than 10: 600 and 659 both give 10 and
// are refused, 660 gives 11 and passes. A time 120 seconds ahead gives -2 and is refused, so a
// clock set back keeps the dialog waiting.
INSTANTIATE_TEST_SUITE_P(
    Times, RateTimeRuleTest,
    ::testing::Values(TimeCase{"Never", std::nullopt, true}, TimeCase{"Now", 0, false},
                      TimeCase{"TenMinutes", 600, false}, TimeCase{"TenMinutes59", 659, false},
                      TimeCase{"ElevenMinutes", 660, true}, TimeCase{"ADay", 86'400, true},
                      TimeCase{"InTheFuture", -120, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RateDialogTest, OnlyListedLevelsAskFromTheLevelRoad) {
  RateAppDialog& dialog = Build();
  // Level 3 is no rate place; 4 is.
  dialog.TryShowFromLevel(Player::GetInstance(), 3);
  Step(2);
  EXPECT_FALSE(dialog.IsShowing());
  EXPECT_FALSE(ShownNow());
  // An unlisted level starts no attempt, so the host is not told that one ended.
  EXPECT_EQ(host.attemptsEnded, 0);
  dialog.TryShowFromLevel(Player::GetInstance(), 4);
  // The attempt is open as soon as the call returns; visibility is checked two frames later.
  EXPECT_TRUE(dialog.IsShowing());
  Step(2);
  EXPECT_TRUE(ShownNow());
  EXPECT_EQ(host.Count("rate_dialog_shown"), 1);
  // The callbacks of a dialog's attempt stay for later attempts of the visit.
  TapButton("LaterButton");
  // The level road passes no callbacks and none were given before, so nothing is counted yet.
  EXPECT_EQ(cancelled, 0);
  AdvanceSeconds(700);
  ASSERT_TRUE(FromDialog());
  TapButton("LaterButton");
  AdvanceSeconds(700);
  dialog.TryShowFromLevel(Player::GetInstance(), 8);
  Step(2);
  TapButton("LaterButton");
  // The attempt from a dialog counted one and left its callbacks in place; the later attempt from
  // level 8 ran the same cancel callback and made it two.
  EXPECT_EQ(cancelled, 2);
}

TEST_F(RateDialogTest, WithoutInternetTheAttemptEndsAtOnce) {
  RateAppDialog& dialog = Build();
  SetOnline(false);
  // True although nothing appears: the attempt began, found no internet and ended within the call,
  // which the host hears once.
  ASSERT_TRUE(FromDialog());
  EXPECT_FALSE(ShownNow());
  EXPECT_FALSE(dialog.IsShowing());
  EXPECT_EQ(host.attemptsEnded, 1);
  EXPECT_EQ(host.Count("rate_dialog_shown"), 0);
}

TEST_F(RateDialogTest, AnAnswerWithoutInternetTellsThePlayerAndWritesNothing) {
  RateAppDialog& dialog = Build();
  ASSERT_TRUE(FromDialog());
  // The connection goes after the dialog is open, so the check made at the answer is the one
  // tested.
  SetOnline(false);
  TapButton("GoodRatingButton");
  EXPECT_FALSE(ShownNow());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], LanguageManager::TextPlace::NO_INTERNET);
  EXPECT_TRUE(host.messageChoice);
  EXPECT_TRUE(platform::RecordedUrls().empty());
  // Neither the rated mark nor the postponing time is written, so this lost answer does not hold
  // back a later attempt. The rating event is still sent.
  EXPECT_FALSE(engine::Preferences::HasKey(RateAppDialog::AlreadyRatedKey));
  EXPECT_FALSE(engine::Preferences::HasKey(RateAppDialog::LastShowTimeKey));
  EXPECT_EQ(host.LastRate("rate_dialog_rated"), "FiveStars");
  // The attempt ends with the message's OK.
  EXPECT_TRUE(dialog.IsShowing());
  EXPECT_EQ(host.attemptsEnded, 0);
  host.messageOk();
  EXPECT_FALSE(dialog.IsShowing());
  EXPECT_EQ(host.attemptsEnded, 1);
}

TEST_F(RateDialogTest, ADisabledDialogNeverAsks) {
  RateAppDialog& dialog = Build();
  dialog.Disabled = true;
  EXPECT_FALSE(FromDialog());
  dialog.TryShowFromLevel(Player::GetInstance(), 4);
  Step(2);
  EXPECT_FALSE(ShownNow());
  // Unlike a missing connection, a disabled dialog refuses before an attempt begins, so there is
  // no end to report.
  EXPECT_EQ(host.attemptsEnded, 0);
}

struct StarCase {
  DialogType type;
  // Counted from 1, so star 4 is stars[3].
  int star;
  Value expected;
};

class RateStarsTest : public RateDialogTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RateStarsTest, TheStarsUpToTheTappedOneLightAndTheAnswerFollows) {
  RateAppDialog& dialog = Build(GetParam().type);
  ASSERT_TRUE(FromDialog());
  const int star = GetParam().star;
  Tap(dialog.stars[static_cast<std::size_t>(star - 1)]->GetTransform());
  // Tapping star 4 lights indexes 0 to 3 and leaves 4 dark.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog.stars[static_cast<std::size_t>(i)]->IsHighlighted(), i < star) << i;
  // A second tap while the answer goes is ignored.
  Tap(dialog.stars[0]->GetTransform());
  // Had the second tap counted, the first star alone would be lit. The cases with 4 and 5 stars
  // can tell this apart; with 1 star both taps hit the same one.
  EXPECT_TRUE(dialog.stars[static_cast<std::size_t>(star - 1)]->IsHighlighted());
  // 40 frames are two thirds of a second, time for the delayed answer to go out and the dialog to
  // close.
  Step(40);
  EXPECT_FALSE(ShownNow());
  EXPECT_EQ(dialog.Rate(), GetParam().expected);
  // Exactly one event, one address and one ended attempt: the ignored tap must not send a second
  // answer.
  EXPECT_EQ(host.Count("rate_dialog_rated"), 1);
  EXPECT_EQ(platform::RecordedUrls().size(), 1u);
  EXPECT_EQ(host.attemptsEnded, 1);
}

// 4 and 5 stars sit on either side of the line between the two ratings. Layout and star make the
// test's name, such as CloudsStar4.
INSTANTIATE_TEST_SUITE_P(Stars, RateStarsTest,
                         ::testing::Values(StarCase{DialogType::Clouds, 5, Value::FiveStars},
                                           StarCase{DialogType::Clouds, 4, Value::OneToFourStars},
                                           StarCase{DialogType::Molly, 1, Value::OneToFourStars},
                                           StarCase{DialogType::Molly, 5, Value::FiveStars}),
                         [](const auto& info) {
                           return framework::EnumToString(info.param.type) + "Star" + std::to_string(info.param.star);
                         });

// ---- the rate places table ----------------------------------------------------------------------

TEST(RatePlacesTable, ShippedFileListsLevelsAndDialogsApart) {
  // Id 4 appears under both types and must land in both sets, while the repeated level 8 is
  // accepted and kept once.
  const auto table = RatePlacesCtrl::Parse(
      "<rate_places><rate_place id='4' type='Level'/><rate_place id='4' type='Dialog'/>"
      "<rate_place id='8' type='Level'/><rate_place id='8' type='Level'/></rate_places>");
  EXPECT_EQ(table.LevelPlaces(), (std::set<int64_t>{4, 8}));
  EXPECT_EQ(table.DialogPlaces(), (std::set<int64_t>{4}));
}

struct DamageCase {
  const char* label;
  std::string text;
  // Looked for as a part of the error's message, so it need not be the whole text.
  std::string mentions;  // what the error names
};

class RatePlacesDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RatePlacesDamageTest, RaisesAContentErrorNamingTheFileAndTheEntry) {
  try {
    RatePlacesCtrl::Parse(GetParam().text);
    // FAIL records the failure and returns without throwing, so the handler below does not catch
    // it. An exception of another type leaves the test and is reported by gtest as a failure.
    FAIL() << "no error";
  } catch (const content::ContentError& e) {
    EXPECT_EQ(e.File(), "rate_places");
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// Put ahead of a damaged entry, it shows that entries are counted from 1 and that the error points
// at the bad one: entry 2.
const char* kOneGood = "<rate_place id='4' type='Level'/>";
// An id must be a number to its last character, so "4x" is not read as 4, and 99999999999 is
// refused although it would fit 64 bits. Type names are matched with their case, and a number does
// not stand for one.
INSTANTIATE_TEST_SUITE_P(
    Damage, RatePlacesDamageTest,
    ::testing::Values(
        DamageCase{"NoId", std::string("<rate_places>") + kOneGood + "<rate_place type='Level'/></rate_places>", "entry 2"},
        DamageCase{"BadNumber", std::string("<rate_places>") + kOneGood + "<rate_place id='4x' type='Level'/></rate_places>",
                   "entry 2 (id=\"4x\""},
        DamageCase{"TooBig", "<rate_places><rate_place id='99999999999' type='Level'/></rate_places>", "entry 1"},
        DamageCase{"LowerCaseType", "<rate_places><rate_place id='4' type='level'/></rate_places>", "'level'"},
        DamageCase{"NumberForType", "<rate_places><rate_place id='4' type='0'/></rate_places>", "entry 1"},
        DamageCase{"NoType", "<rate_places><rate_place id='4'/></rate_places>", "entry 1"},
        DamageCase{"NotXml", "<rate_places><rate_place id='4'", "not readable XML"},
        DamageCase{"NoRoot", "<places/>", "<rate_places>"}),
    [](const auto& info) { return std::string(info.param.label); });

// A damaged table must not stop the game at the main menu's set-up.
class DamagedRatePlacesTest : public MenuDialogsTest {
 protected:
  // The overlay folder holds just the damaged table and becomes the main root, with the real
  // assets added behind it, so everything else still loads. The earlier extra roots are saved
  // before any change.
  void SetUp() override {
    MenuDialogsTest::SetUp();
    std::ofstream(overlay_.Path() / "rate_places.xml") << "<rate_places><rate_place id='4' type='Levle'/></rate_places>";
    previousExtras_ = engine::Resources::ExtraRoots();
    engine::Resources::SetRoot(overlay_.Path());
    engine::Resources::AddRoot(GAME_TEST_ASSETS_DIR);
  }
  // Puts the extra roots back in their old order. The main root is restored by the base TearDown,
  // which saved it before this set-up replaced it.
  void TearDown() override {
    engine::Resources::ClearExtraRoots();
    for (const auto& root : previousExtras_) engine::Resources::AddRoot(root);
    MenuDialogsTest::TearDown();
  }

 private:
  test_support::TempFolder overlay_{"rate_places"};
  std::vector<std::filesystem::path> previousExtras_;
};

TEST_F(DamagedRatePlacesTest, TheMainMenuReportsItAndStartsWithoutRatePlaces) {
  // Must exist before Boot, since the damage is reported while the main menu is being set up.
  test_support::LogCapture log;
  menus::CoreMainMenu& menu = Boot();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menus::MainMenuSceneName);
  EXPECT_TRUE(log.Contains("rate_places")) << log.Text();
  EXPECT_TRUE(log.Contains("entry 1 (id=\"4\" type=\"Levle\")")) << log.Text();
  // The failed load leaves an empty table that can be asked again without throwing.
  EXPECT_TRUE(RatePlacesCtrl::GetI().LevelPlaces().empty());
  // The dialog still answers from other dialogs; no level asks.
  auto* checker = engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
  auto* dialog = rate::BuildRateAppDialog(&menu.uiMainMenu->GetTransform(), DialogType::Default);
  RecordingHost host;
  dialog->Init(DialogType::Default, &host, menu.GetCommonData(), checker);
  dialog->Hide();
  dialog->TryShowFromLevel(Player::GetInstance(), 4);
  EXPECT_FALSE(dialog->IsShowing());
  // Attempts from a dialog do not depend on the level list, so this one starts even with an empty
  // table; the three callbacks may be left empty.
  EXPECT_TRUE(dialog->TryShowFromDialog(Player::GetInstance(), {}, {}, {}));
}

// Uses no fixture, so it swaps the root and resets the instance itself. The reset before forces a
// real load from the empty folder, and the one after makes later tests load afresh from the
// restored root.
TEST(RatePlacesFirstUse, AMissingFileRaisesFromTheFirstUse) {
  const auto previous = engine::Resources::Root();
  test_support::TempFolder empty{"no_rate_places"};
  engine::Resources::SetRoot(empty.Path());
  RatePlacesCtrl::ResetInstance();
  // A direct first use lets the error through, whereas the main menu's set-up logs it and goes on.
  // EXPECT_THROW does not leave the test on failure, so the root is put back either way.
  EXPECT_THROW(RatePlacesCtrl::GetI(), content::ContentError);
  engine::Resources::SetRoot(previous);
  RatePlacesCtrl::ResetInstance();
}

}  // namespace
}  // namespace menudialogs_test
