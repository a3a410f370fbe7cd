// The scenario registry: its names, the fallback to "default", a tutorial
// that gives way once its level is won, the scenario values' checks and the
// tutorial steps' analytics with the time since scene start.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HintsSupport.h"
#include "content/Level.h"
#include "content/LevelData.h"
#include "engine/WallClock.h"
#include "level/CurrentLevel.h"
#include "level/scenario/LevelCardScenario.h"
#include "level/scenario/ScenarioManager.h"
#include "items/AnalyticsHelper.h"
#include "save/SaveManager.h"

namespace {

using hintstest::HintsTest;

// Checks that the registry hands out the right scenario for a level, that a scenario compares
// stored values correctly and that tutorial events carry the right time. The fixture rebuilds the
// save manager and the scenario registry for every test, because both are singletons and would
// carry records and registrations from one test to the next. Picking depends on both: the name is
// looked up in the registry, and the save data then decides whether a tutorial still applies. The
// value checks use a bare DefaultScenario on a hand-made level and leave the registry out.
class ScenarioRegistryTest : public HintsTest {
 protected:
  void SetUp() override {
    HintsTest::SetUp();
    SaveManager::ResetInstance();
    ScenarioManager::ResetInstance();
    SaveManager::GetInstance().Load();
    // The registry gets the save manager only after both were reset and the save was loaded, since
    // an earlier pointer would refer to the instance that ResetInstance drops. TearDown goes the
    // other way: the registry, which holds the pointer, goes before the save manager.
    ScenarioManager::GetInstance().SetSaveManager(&SaveManager::GetInstance());
  }
  void TearDown() override {
    ScenarioManager::ResetInstance();
    SaveManager::ResetInstance();
    HintsTest::TearDown();
  }
  // Writes a won level straight into the save data. The `true` asks for the zone record to be
  // created if it is absent, the optional level map is filled in on first use, and
  // insert_or_assign replaces an earlier record of the same level instead of keeping it.
  static void MarkDone(int64_t zoneId, int64_t levelId) {
    auto* zone = SaveManager::GetInstance().GetSaveZoneData(zoneId, true);
    if (!zone->LevelIdToSLevelData) zone->LevelIdToSLevelData.emplace();
    auto level = SaveData::SaveLevelData::New(levelId);
    level.IsDone = true;
    zone->LevelIdToSLevelData->insert_or_assign(levelId, level);
  }
  ScenarioManager& Registry() { return ScenarioManager::GetInstance(); }
};

TEST_F(ScenarioRegistryTest, HoldsDefaultAndTheEighteenTutorialsInOrder) {
  std::vector<std::string> expected{"default"};
  for (const auto& name : ScenarioManager::TutorialNames()) expected.push_back(name);
  EXPECT_EQ(Registry().Names(), expected);
  // One default plus eighteen tutorials makes 19. As "default" takes index 0, expected[6] is the
  // sixth tutorial name, so inserting or reordering tutorials before it breaks this check.
  EXPECT_EQ(expected.size(), 19u);
  EXPECT_EQ(expected[6], "pinned_tutorial");
  EXPECT_EQ(expected.back(), "snowman_strong_tutorial");
  EXPECT_FALSE(Registry().Find("default")->IsTutorial());
  for (const auto& name : ScenarioManager::TutorialNames()) EXPECT_TRUE(Registry().Find(name)->IsTutorial()) << name;
}

struct PickCase {
  const char* name;
  std::optional<std::string> scenario;
  bool levelDone;
  bool expectDefault;
};

class ScenarioPickTest : public ScenarioRegistryTest, public ::testing::WithParamInterface<PickCase> {};

// The comparisons are on shared pointers, so the registry must return the very object it holds and
// not an equal copy. "plain_script" is registered for every case but used by one: it is no
// tutorial, so a won level does not push it aside, while "match_tutorial" on the same won level
// gives way to the default.
TEST_P(ScenarioPickTest, PicksTheNamedScenarioOrFallsBackToDefault) {
  const PickCase& c = GetParam();
  Registry().Register("plain_script", std::make_shared<ScenarioManager::DefaultScenario>());
  if (c.levelDone) MarkDone(0, 3);
  auto picked = Registry().GetScenario(0, 3, c.scenario);
  ASSERT_TRUE(picked);
  // The scenario name is dereferenced only in the else branch, so a case with nullopt must set
  // expectDefault.
  if (c.expectDefault)
    EXPECT_EQ(picked, Registry().Find("default"));
  else
    EXPECT_EQ(picked, Registry().Find(*c.scenario));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScenarioPickTest,
    ::testing::Values(PickCase{"NoName", std::nullopt, false, true}, PickCase{"UnknownName", "no_such", false, true},
                      PickCase{"TutorialNotWon", "match_tutorial", false, false},
                      PickCase{"TutorialWon", "match_tutorial", true, true},
                      PickCase{"NonTutorialOnAWonLevel", "plain_script", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking for a scenario has a side effect on the save: zone 7 has no record before GetScenario and
// has one afterwards. The new record holds no won level, so the tutorial is still picked.
TEST_F(ScenarioRegistryTest, AZoneWithoutASaveRecordGetsTheTutorialAndAnEmptyRecord) {
  auto* save = SaveManager::GetInstance().SaveData();
  ASSERT_TRUE(save);
  EXPECT_EQ(SaveManager::GetInstance().GetSaveZoneData(7, false), nullptr);
  EXPECT_EQ(Registry().GetScenario(7, 70003, std::string("shift_tutorial")), Registry().Find("shift_tutorial"));
  EXPECT_NE(SaveManager::GetInstance().GetSaveZoneData(7, false), nullptr);
}

TEST_F(ScenarioRegistryTest, NullLevelCardScenarioAnswersNoAndDoesNothing) {
  EXPECT_FALSE(level_menu::NullLevelCardScenario::Instance().IsTutorial());
  EXPECT_FALSE(level_menu::NullLevelCardScenario::Instance().IsSelectSuperBundleDefaultRequired());
}

struct CheckCase {
  const char* name;
  AbstractScenario::CheckType check;
  int32_t stored;  // below 0: never set
  int32_t given;
  bool result;
};

class ScenarioValueCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The given value is the left operand: with 2 stored, Greater holds for 3 and fails for 1, and
// Lesser holds for 1. A value that was never set compares as 0.
TEST_P(ScenarioValueCheckTest, ComparesTheGivenValueWithTheStoredOne) {
  const CheckCase& c = GetParam();
  Level level(0, std::make_shared<LevelData>(), false, false, false, 0, 0);
  ScenarioManager::DefaultScenario scenario;
  ScenarioLinkCtrl link;
  // The link keeps a plain pointer to the level, so the level is declared before the scenario and
  // outlives it.
  link.Level = &level;
  scenario.SetLinkCtrl(link);
  if (c.stored >= 0) scenario.ScenarioValueSet("step", c.stored);
  EXPECT_EQ(scenario.ScenarioValueCheck("step", c.given, c.check), c.result);
}

using Check = AbstractScenario::CheckType;
INSTANTIATE_TEST_SUITE_P(Checks, ScenarioValueCheckTest,
                         ::testing::Values(CheckCase{"UnsetEqualsZero", Check::Equal, -1, 0, true},
                                           CheckCase{"NotEqual", Check::NotEqual, 2, 2, false},
                                           CheckCase{"GreaterGivenLarger", Check::Greater, 2, 3, true},
                                           CheckCase{"GreaterGivenSmaller", Check::Greater, 2, 1, false},
                                           CheckCase{"Lesser", Check::Lesser, 2, 1, true},
                                           CheckCase{"LEqualOnEqual", Check::LEqual, 2, 2, true},
                                           CheckCase{"GEqualGivenSmaller", Check::GEqual, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The error is caught by hand because the message is checked as well as the type. FAIL returns
// from the test, so a call that does not throw cannot pass silently.
TEST(ScenarioValueCheckErrors, ACheckOutsideTheEnumRaises) {
  ScenarioManager::DefaultScenario scenario;
  try {
    scenario.ScenarioValueCheck("step", 0, static_cast<AbstractScenario::CheckType>(9));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unhandled check type 9");
  }
}

// The time runs from the scene start and not from the moment the step was shown: 60 seconds before
// the start event plus 30 after it give 90. The start event carries no time at all.
TEST_F(ScenarioRegistryTest, TutorialDoneReportsTheSecondsSinceSceneStartWhateverTheStep) {
  auto clock = std::make_shared<engine::ManualWallClock>();
  // The manual clock has to be in place before OnLevelSceneStarted, which marks the moment the
  // time is counted from.
  engine::WallClock::SetSource(clock);
  AnalyticsHelper::ResetInstance();
  TutorialScenario tutorial("match_tutorial");
  tutorial.OnLevelSceneStarted();
  clock->AdvanceSeconds(60);
  tutorial.LogTutorialStarted(AbstractScenario::TutorialType::MatchTutorial);
  clock->AdvanceSeconds(30);
  tutorial.LogTutorialFinished(AbstractScenario::TutorialType::MatchTutorial);
  // The manual clock is detached before the first ASSERT, because a failing ASSERT leaves the test
  // at once and would keep the clock installed for the tests that follow.
  engine::WallClock::SetSource(nullptr);
  const auto& events = AnalyticsHelper::GetInstance().RecordedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Name, "tutorial_shown");
  EXPECT_EQ(events[0].Body.TryGet("TutorialTimeSpent"), nullptr);
  EXPECT_EQ(events[1].Name, "tutorial_done");
  const auto* spent = events[1].Body.TryGet("TutorialTimeSpent");
  ASSERT_TRUE(spent);
  EXPECT_DOUBLE_EQ(std::get<double>(*spent), 90.0);
  const auto* name = events[1].Body.TryGet("TutorialName");
  ASSERT_TRUE(name);
  EXPECT_EQ(std::get<AnalyticsEnumValue>(*name).Name, "MatchTutorial");
  AnalyticsHelper::ResetInstance();
}

}  // namespace
