// The Facebook half's shares: the title data's templates read into the
// table, the share data each pattern makes (a pattern that fails keeps the
// default), the template's debug text, and the game clock while the social
// SDK hides the game.

#include <gtest/gtest.h>

#include "engine/Dispatcher.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "online/social/FacebookService.h"
#include "tests/support/TestSupport.h"

namespace {

using menus::ShareType;

// Runs the service over a scriptable network and a plain IAccount with its default answers, as
// share templates and the clock need nothing from the account.
class ShareTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dispatcher, the resource root and the time scale belong to the process, so each test
    // starts with an empty queue and the test assets, and TearDown puts the root and the scale
    // back.
    engine::Dispatcher::ResetInstance();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GAME_TEST_ASSETS_DIR);
  }
  void TearDown() override {
    // Queued callbacks run here, while sdk, account and facebook still exist; the members are
    // destroyed only after TearDown.
    engine::Dispatcher::GetInstance().RunPending();
    engine::Time::SetTimeScale(1.0f);
    engine::Resources::SetRoot(previousRoot_);
  }

  test_support::LogCapture log;
  // facebook is built from sdk and account, so it must be declared after them; it is then also
  // destroyed before them.
  platform::social::FakeSocialNetwork sdk;
  FacebookService::IAccount account;
  FacebookService facebook{sdk, account};

 private:
  std::filesystem::path previousRoot_;
};

// Number 0 and the name "Test" mean the same type, so the third entry replaces the first as a
// whole: the title becomes "second" and the earlier Enabled true is gone.
TEST_F(ShareTemplatesTest, ReadsTypesByNumberOrNameAndALaterDuplicateWins) {
  facebook.InitFacebookShareDatas(R"([{"Type":0,"ContentTitle":"first","Enabled":true},
                                      {"Type":"Stairway","PhotoURL":"https://example.com/p.png"},
                                      {"Type":"Test","ContentTitle":"second","Enabled":false}])");
  const FBShareTemplate* test = facebook.GetFacebookShareTemplate(ShareType::Test);
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->ContentTitle, "second");
  EXPECT_FALSE(facebook.IsFacebookShareLinkEnabled(ShareType::Test));
  const FBShareTemplate* stairway = facebook.GetFacebookShareTemplate(ShareType::Stairway);
  ASSERT_NE(stairway, nullptr);
  EXPECT_FALSE(stairway->ContentURL.has_value());
  EXPECT_FALSE(stairway->Enabled) << "absent means off";
}

class BrokenTemplatesTest : public ShareTemplatesTest, public ::testing::WithParamInterface<const char*> {};

// A good table is loaded first, so the null afterwards proves that a failed load also drops the
// templates held before it.
TEST_P(BrokenTemplatesTest, ABrokenTableLeavesNoTemplatesAndIsLogged) {
  facebook.InitFacebookShareDatas(R"([{"Type":1,"Enabled":true}])");
  ASSERT_TRUE(facebook.IsFacebookShareLinkEnabled(ShareType::Stairway));
  facebook.InitFacebookShareDatas(GetParam());
  EXPECT_EQ(facebook.GetFacebookShareTemplate(ShareType::Stairway), nullptr);
  EXPECT_NE(log.Text().find("AccountManager InitFacebookShareDatas: exception!"), std::string::npos) << log.Text();
  // This line comes from the lookup just above that returned null, so it has to be checked after
  // that call.
  EXPECT_NE(log.Text().find("AccountManager GetFacebookShareTemplate: no share template"), std::string::npos);
}

// In turn: unreadable text, an object where an array is needed, an unknown type number, an unknown
// type name, an entry with no type, and a title that is not text.
INSTANTIATE_TEST_SUITE_P(Tables, BrokenTemplatesTest,
                         ::testing::Values("not json", R"({"Type":1})", R"([{"Type":7}])", R"([{"Type":"Up"}])",
                                           R"([{"Enabled":true}])", R"([{"Type":1,"ContentTitle":5}])"));

// One template entry, the arguments for its {0} and {1}, the share data expected from them, and
// whether a failure must be logged.
struct PatternCase {
  const char* name;
  const char* templateJson;
  std::vector<std::string> args;
  std::string url;
  std::string title;
  std::string description;
  std::optional<std::string> photo;
  bool logged;
};

class SharePatternTest : public ShareTemplatesTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(SharePatternTest, EachPatternPresentIsFormattedAndAFailureKeepsWhatWasBuilt) {
  const PatternCase& c = GetParam();
  // The row holds a single entry, so the brackets make it the array the reader needs. Its Type
  // must be 1, since the share is asked for as Stairway.
  facebook.InitFacebookShareDatas(std::string("[") + c.templateJson + "]");
  const FBShareData data = facebook.GenerateFacebookShareData(ShareType::Stairway, c.args);
  EXPECT_EQ(data.ContentURL, c.url);
  EXPECT_EQ(data.ContentTitle, c.title);
  EXPECT_EQ(data.ContentDescription, c.description);
  EXPECT_EQ(data.PhotoURL, c.photo);
  // Compared both ways: a row that should succeed also fails here if the exception line appears.
  EXPECT_EQ(log.Text().find("GenerateFacebookShareData: exception!") != std::string::npos, c.logged) << log.Text();
}

const std::string kSite = "https://www.example.com";  // the shipped Config/web_site

// Building stops at the first failure. In NotAnAddress the link becomes "level 1", which is
// refused, so the site's link stays and title "T" is never reached. In MissingArgument {1} has no
// value, but the link built before it is kept. In BadPhoto the title is kept and only the photo
// stays absent.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SharePatternTest,
    ::testing::Values(
        PatternCase{"Everything", R"({"Type":1,"ContentURL":"https://x.org/l/{0}","ContentTitle":"Level {0}",
                                       "ContentDescription":"{1} stars","PhotoURL":"https://x.org/{0}.png"})",
                    {"7", "3"}, "https://x.org/l/7", "Level 7", "3 stars", "https://x.org/7.png", false},
        PatternCase{"NoPatterns", R"({"Type":1})", {}, kSite, "", "", std::nullopt, false},
        PatternCase{"NotAnAddress", R"({"Type":1,"ContentURL":"level {0}","ContentTitle":"T"})", {"1"}, kSite, "", "",
                    std::nullopt, true},
        PatternCase{"MissingArgument", R"({"Type":1,"ContentURL":"https://x.org","ContentTitle":"{1}"})", {"1"},
                    "https://x.org", "", "", std::nullopt, true},
        PatternCase{"BadPhoto", R"({"Type":1,"ContentTitle":"T","PhotoURL":"no address"})", {}, kSite, "T", "",
                    std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No table is read here at all, so the argument "1" has no pattern to fill.
TEST_F(ShareTemplatesTest, NoTemplateGivesTheDefaultShare) {
  const FBShareData data = facebook.GenerateFacebookShareData(ShareType::Test, {"1"});
  EXPECT_EQ(data.ContentURL, kSite);
  EXPECT_TRUE(data.ContentTitle.empty());
  EXPECT_FALSE(data.PhotoURL.has_value());
}

TEST_F(ShareTemplatesTest, TheTemplatesDebugTextNamesEveryField) {
  FBShareTemplate t;
  t.Type = ShareType::Stairway;
  t.ContentURL = "u";
  t.ContentTitle = "t";
  t.Enabled = true;
  const std::string text = t.ToString();
  EXPECT_EQ(text.rfind("FBShareTemplate{", 0), 0u) << text;
  const std::string fields = " Type=Stairway ContentURL=u ContentTitle=t ContentDescription= PhotoURL= Enabled=True}";
  // Without this guard a text shorter than the expected ending would make the unsigned subtraction
  // wrap round and substr throw. Only the start and the end of the text are compared; what stands
  // between them is left free.
  ASSERT_GT(text.size(), fields.size());
  EXPECT_EQ(text.substr(text.size() - fields.size()), fields) << text;
}

TEST_F(ShareTemplatesTest, TheGameClockStopsWhileTheSocialSdkHidesTheGame) {
  facebook.InitFacebook(nullptr);
  // InitFacebook installs the handler; calling an empty one would throw, so the test stops here if
  // it is not set. The handler's argument says whether the game is visible: false stops the clock,
  // true restarts it.
  ASSERT_TRUE(sdk.hideAppHandler);
  sdk.hideAppHandler(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  sdk.hideAppHandler(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
