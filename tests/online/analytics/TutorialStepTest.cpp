// The tutorial funnel of service B: which event is which step, never
// backwards, closed for good by the start of the fourth level.

#include "AnalyticsTestSupport.h"
#include "online/analytics/KWAnalyticsDataToMetricsTutorialStepConverter.h"

namespace analytics_test {
namespace {

// Both results are negative so that they can't be mistaken for a step; the steps expected in this
// table run from 1 to 55. kDone is also a value that can be stored as the last step, and then it
// marks the funnel as closed.
constexpr int32_t kNotAStep = -3;
constexpr int32_t kDone = -2;

// The name is made up from the number, "T25" for 25, so a case can match a step by the number
// alone.
AnalyticsValue Tutorial(int64_t value) { return AnalyticsEnumValue{"TutorialType", "T" + std::to_string(value), value}; }
AnalyticsValue End(int64_t value) { return AnalyticsEnumValue{"LevelResultType", value == 0 ? "FirstWin" : "Win", value}; }

// The body is created even when no pairs are given. A case such as missing_body_value therefore
// tests a missing key, not a missing body.
AnalyticsEventData Event(const char* name, std::initializer_list<std::pair<const char*, AnalyticsValue>> body = {}) {
  AnalyticsEventData e;
  e.EventName = name;
  e.Body.emplace();
  for (const auto& [key, value] : body) e.Body->insert_or_assign(key, value);
  return e;
}

// Sets up a converter that reads the last step from the test's save. SetLast and Last reach the
// same stored value, so a test can place the player anywhere in the funnel before it converts an
// event.
class TutorialStepTest : public HubTest {
 protected:
  TutorialStepTest() {
    converter.SetSaveManager(save.get());
    // Zero lies below every step in the table, so the funnel starts fully open.
    SetLast(0);
  }
  void SetLast(int32_t step) { save->SaveData()->SPlayerAnalyticsData->SMetricsLastTutorialStep->LastTutorialStep = step; }
  int32_t Last() const { return save->SaveData()->SPlayerAnalyticsData->SMetricsLastTutorialStep->LastTutorialStep; }
  online::KWAnalyticsDataToMetricsTutorialStepConverter converter{kNotAStep, kDone};
};

struct StepCase {
  const char* label;
  AnalyticsEventData event;
  int32_t step;
};

class StepTable : public TutorialStepTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, AnOpenFunnelGivesTheEventsStep) { EXPECT_EQ(converter.Convert(GetParam().event), GetParam().step); }

// The values have to match in type as well as in number: level 1 as a 64-bit value gives step 9,
// the same level as a 32-bit value gives none. For a level's end the result counts too, as a first
// win of level 1 is step 14 and a repeated win is no step.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepTable,
    ::testing::Values(StepCase{"launch", Event("launch_first_time"), 1},
                      StepCase{"policy", Event("policy_show"), 2},
                      StepCase{"load_level_1", Event("load_level", {{"LevelNumber", I64(1)}}), 9},
                      StepCase{"load_level_4", Event("load_level", {{"LevelNumber", I64(4)}}), 55},
                      StepCase{"load_level_5", Event("load_level", {{"LevelNumber", I64(5)}}), kNotAStep},
                      StepCase{"level_number_of_another_type", Event("load_level", {{"LevelNumber", I32(1)}}), kNotAStep},
                      StepCase{"match_tutorial", Event("tutorial_shown", {{"TutorialName", Tutorial(1)}}), 11},
                      StepCase{"ice_hint_shown", Event("tutorial_shown", {{"TutorialName", Tutorial(25)}}), 43},
                      StepCase{"other_tutorial", Event("tutorial_shown", {{"TutorialName", Tutorial(5)}}), kNotAStep},
                      StepCase{"crystal_hint_done", Event("tutorial_done", {{"TutorialName", Tutorial(26)}}), 47},
                      StepCase{"first_win", Event("level_ended", {{"EndType", End(0)}, {"LevelNumber", I64(1)}}), 14},
                      StepCase{"replayed_win", Event("level_ended", {{"EndType", End(1)}, {"LevelNumber", I64(1)}}), kNotAStep},
                      StepCase{"first_quest_resumed", Event("dialog_resumed", {{"QuestId", I32(0)}}), 21},
                      StepCase{"later_quest_resumed", Event("dialog_resumed", {{"QuestId", I32(3)}}), kNotAStep},
                      StepCase{"superbundle_level_2", Event("superbundle_selected", {{"LevelNumber", I64(2)}}), 26},
                      StepCase{"play_level_4", Event("play_button_clicked", {{"LevelNumber", I64(4)}}), 54},
                      StepCase{"level_4_started", Event("level_started", {{"LevelNumber", I64(4)}}), kDone},
                      StepCase{"unknown_event", Event("zone_open"), kNotAStep},
                      StepCase{"missing_body_value", Event("win_dialog_shown"), kNotAStep}),
    [](const auto& info) { return std::string(info.param.label); });

// Convert compares with the saved step but doesn't save its own result. That is why load_level
// still gives 28 after field_rendered has given 29: the save holds 28 throughout, and an equal
// step is allowed.
TEST_F(TutorialStepTest, StepsNeverGoBackwardsButTheSameStepRepeats) {
  SetLast(28);
  EXPECT_EQ(converter.Convert(Event("field_rendered", {{"LevelNumber", I64(1)}})), kNotAStep);
  EXPECT_EQ(converter.Convert(Event("field_rendered", {{"LevelNumber", I64(2)}})), 29);
  EXPECT_EQ(converter.Convert(Event("load_level", {{"LevelNumber", I64(2)}})), 28);
  EXPECT_EQ(converter.Convert(Event("load_level", {{"LevelNumber", I64(2)}})), 28);
}

TEST_F(TutorialStepTest, TheStartOfLevelFourClosesTheFunnelWhateverTheLastStep) {
  SetLast(55);
  // kDone is -2 and so lower than 55, yet it is returned: closing the funnel is exempt from the
  // rule against going backwards.
  EXPECT_EQ(converter.Convert(Event("level_started", {{"LevelNumber", I64(4)}})), kDone);
  SetLast(kDone);
  EXPECT_EQ(converter.Convert(Event("level_started", {{"LevelNumber", I64(4)}})), kNotAStep);
  // Once closed, even the very first step is refused.
  EXPECT_EQ(converter.Convert(Event("launch_first_time")), kNotAStep);
}

TEST_F(TutorialStepTest, ServiceBReportsTheStepsAndTheSaveKeepsTheLast) {
  StartAll();
  metrics->calls.clear();
  // Returns the step numbers reported since the previous call and then empties the list, so the
  // checks below don't see each other's steps. 13 is the length of "TutorialStep" plus the space.
  auto steps = [&] {
    std::vector<std::string> out;
    for (const auto& c : metrics->calls)
      if (c.starts_with("TutorialStep")) out.push_back(c.substr(13));
    metrics->calls.clear();
    return out;
  };
  hub->EnqueueWriteEvent("launch_first_time", {});
  EXPECT_EQ(steps(), (std::vector<std::string>{"-1", "1"}));
  AnalyticsBody quest;
  quest.insert_or_assign("QuestId", I32(0));
  hub->EnqueueWriteEvent("dialog_resumed", quest);
  // One event can report several steps. The event's own step, 21, comes last and is the one saved,
  // which is why 22 is still accepted from the next event.
  EXPECT_EQ(steps(), (std::vector<std::string>{"22", "23", "21"}));
  EXPECT_EQ(Last(), 21);
  hub->EnqueueWriteEvent("start_bundle_dialog_shown", {});
  EXPECT_EQ(steps(), (std::vector<std::string>{"22"}));

  // A second manager on the same folder reads the step back, which shows that 22 reached the file
  // and not just the memory of the first one.
  SaveManager reread(folder.Path(), content, SaveCipherSettings::Default());
  reread.Load();
  EXPECT_EQ(reread.SaveData()->SPlayerAnalyticsData->SMetricsLastTutorialStep->LastTutorialStep, 22);
}

}  // namespace
}  // namespace analytics_test
