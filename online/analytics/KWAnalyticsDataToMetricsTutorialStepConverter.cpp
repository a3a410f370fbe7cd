/*
 * Maps an analytics event to a numbered funnel step through a static table from event name to a
 * row, which holds a rule and up to six (key, step) pairs. Convert reads the last step from the
 * save, asks Candidate for the step the event stands for and then decides whether it may be
 * reported. The save is only read here, so the same step passes again until the stored one grows.
 * A missing body, key or value type that fits gives the not-a-step value, not a failure.
 */
#include "online/analytics/KWAnalyticsDataToMetricsTutorialStepConverter.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "save/SaveManager.h"

namespace online {

namespace {

enum class Rule {
  Fixed,         // the step whatever the body
  ByLevel,       // by "LevelNumber"
  LevelStarted,  // by "LevelNumber"; level 4 closes the funnel
  ByTutorial,    // by "TutorialName"
  LevelEnded,    // first wins only, by "LevelNumber"
  FirstQuest,    // only for "QuestId" 0
};

struct Row {
  Rule rule = Rule::Fixed;
  int32_t step = 0;
  // (key, step) pairs for the rules that look a value up.
  std::array<std::pair<int64_t, int32_t>, 6> table{};
  // How many leading pairs are real. The rest are zero-filled, so a scan past size would give key
  // 0 the step 0.
  std::size_t size = 0;
};

Row Fixed(int32_t step) { return Row{Rule::Fixed, step, {}, 0}; }

// A list may hold at most six pairs, as the array's index is not checked; tutorial_shown already
// uses all six, so a longer list needs a larger table.
Row Levels(Rule rule, std::initializer_list<std::pair<int64_t, int32_t>> pairs) {
  Row row{rule, 0, {}, 0};
  for (const auto& pair : pairs) row.table[row.size++] = pair;
  return row;
}

// The tutorial types that make steps: MatchTutorial 1, PurposePanelTutorial 2,
// SuperBundleSelection 22, MonsterHint 23, MonsterNetHint 24, IceHint 25, CrystalHint 26.
const std::unordered_map<std::string_view, Row>& Table() {
  // Built on the first call and shared by all converters. The string_view keys point at literals,
  // which live as long as the program; a key made from a temporary string would dangle.
  static const std::unordered_map<std::string_view, Row> table{
      {"launch_first_time", Fixed(1)},
      {"policy_show", Fixed(2)},
      {"policy_accepted", Fixed(3)},
      {"session_start", Fixed(4)},
      {"main_menu_play_clicked", Fixed(5)},
      {"intro_shown", Fixed(6)},
      {"intro_completed", Fixed(7)},
      {"intro_dialogs_shown", Fixed(8)},
      {"load_level", Levels(Rule::ByLevel, {{1, 9}, {2, 28}, {3, 41}, {4, 55}})},
      {"field_rendered", Levels(Rule::ByLevel, {{1, 10}, {2, 29}, {3, 42}, {4, 56}})},
      {"tutorial_shown", Levels(Rule::ByTutorial, {{1, 11}, {22, 25}, {23, 30}, {24, 32}, {25, 43}, {26, 46}})},
      {"level_started", Levels(Rule::LevelStarted, {{1, 12}, {2, 31}, {3, 44}})},
      {"tutorial_done", Levels(Rule::ByTutorial, {{2, 13}, {25, 45}, {26, 47}})},
      {"level_ended", Levels(Rule::LevelEnded, {{1, 14}, {2, 33}, {3, 48}})},
      {"win_dialog_shown", Levels(Rule::ByLevel, {{1, 15}, {2, 34}, {3, 49}})},
      {"win_dialog_tapped", Levels(Rule::ByLevel, {{1, 16}, {2, 35}, {3, 50}})},
      {"unload_level", Levels(Rule::ByLevel, {{1, 17}, {2, 36}, {3, 51}})},
      {"done_dialogs_shown", Levels(Rule::FirstQuest, {{0, 18}})},
      {"name_shown", Fixed(19)},
      {"name_entered", Fixed(20)},
      {"dialog_resumed", Levels(Rule::FirstQuest, {{0, 21}})},
      {"start_bundle_dialog_shown", Fixed(22)},
      {"start_bundle_dialog_pressed", Fixed(23)},
      {"level_card_open", Levels(Rule::ByLevel, {{2, 24}, {3, 39}, {4, 53}})},
      {"superbundle_selected", Levels(Rule::ByLevel, {{2, 26}})},
      {"play_button_clicked", Levels(Rule::ByLevel, {{2, 27}, {3, 40}, {4, 54}})},
      {"daily_reward_dialog_shown", Fixed(37)},
      {"daily_reward_dialog_pressed", Fixed(38)},
  };
  return table;
}

// The pointer leads into the event's own body, so it is valid only as long as that body is.
const AnalyticsValue* Find(const AnalyticsEventData& eventData, const char* key) {
  if (!eventData.Body) return nullptr;
  auto found = eventData.Body->find(key);
  return found == eventData.Body->end() ? nullptr : &found->second;
}

// Only the type the senders use counts: a value of another type gives no step.
std::optional<int64_t> Int64Of(const AnalyticsEventData& eventData, const char* key) {
  const auto* value = Find(eventData, key);
  if (!value) return std::nullopt;
  if (const auto* v = std::get_if<int64_t>(value)) return *v;
  return std::nullopt;
}

// Widened to 64 bits so that Lookup has one key type. A QuestId sent as int64_t gives no value
// here, and so no step.
std::optional<int64_t> Int32Of(const AnalyticsEventData& eventData, const char* key) {
  const auto* value = Find(eventData, key);
  if (!value) return std::nullopt;
  if (const auto* v = std::get_if<int32_t>(value)) return *v;
  return std::nullopt;
}

std::optional<int64_t> EnumOf(const AnalyticsEventData& eventData, const char* key) {
  const auto* value = Find(eventData, key);
  if (!value) return std::nullopt;
  if (const auto* v = std::get_if<AnalyticsEnumValue>(value)) return v->Value;
  return std::nullopt;
}

std::optional<int32_t> Lookup(const Row& row, std::optional<int64_t> key) {
  if (!key) return std::nullopt;
  for (std::size_t i = 0; i < row.size; ++i)
    if (row.table[i].first == *key) return row.table[i].second;
  return std::nullopt;
}

}  // namespace

// Without a stored step the answer is 0, which holds back no step of the table, as they start at
// 1.
int32_t KWAnalyticsDataToMetricsTutorialStepConverter::LastTutorialStep() const {
  if (!saveManager_) return 0;
  const auto* data = saveManager_->SaveData();
  if (!data || !data->SPlayerAnalyticsData || !data->SPlayerAnalyticsData->SMetricsLastTutorialStep) return 0;
  return data->SPlayerAnalyticsData->SMetricsLastTutorialStep->LastTutorialStep;
}

int32_t KWAnalyticsDataToMetricsTutorialStepConverter::Candidate(const AnalyticsEventData& eventData) const {
  if (!eventData.EventName) return notATutorialStepValue_;
  const auto& table = Table();
  auto found = table.find(*eventData.EventName);
  if (found == table.end()) return notATutorialStepValue_;
  const Row& row = found->second;
  std::optional<int32_t> step;
  switch (row.rule) {
    case Rule::Fixed:
      step = row.step;
      break;
    case Rule::ByLevel:
      step = Lookup(row, Int64Of(eventData, "LevelNumber"));
      break;
    case Rule::LevelStarted: {
      const auto level = Int64Of(eventData, "LevelNumber");
      // An absent level compares unequal to 4 and goes on to Lookup, which gives no step for it.
      step = level == 4 ? std::optional<int32_t>(tutorialDoneValue_) : Lookup(row, level);
      break;
    }
    case Rule::ByTutorial:
      step = Lookup(row, EnumOf(eventData, "TutorialName"));
      break;
    case Rule::LevelEnded:
      // FirstWin is 0: a replayed level's win is no step.
      if (EnumOf(eventData, "EndType") == 0) step = Lookup(row, Int64Of(eventData, "LevelNumber"));
      break;
    case Rule::FirstQuest:
      step = Lookup(row, Int32Of(eventData, "QuestId"));
      break;
  }
  return step.value_or(notATutorialStepValue_);
}

// The done value passes whatever its size, while other steps must not be below the last. With 31
// stored, level 2's field_rendered (29) is dropped, its level_started (31) passes again and its
// level_ended with a first win (33) passes; once the done value is stored, nothing does.
int32_t KWAnalyticsDataToMetricsTutorialStepConverter::Convert(const AnalyticsEventData& eventData) {
  const int32_t last = LastTutorialStep();
  if (last == tutorialDoneValue_) return notATutorialStepValue_;
  const int32_t candidate = Candidate(eventData);
  if (candidate == notATutorialStepValue_) return notATutorialStepValue_;
  if (candidate == tutorialDoneValue_) return candidate;
  return candidate >= last ? candidate : notATutorialStepValue_;
}

}  // namespace online
