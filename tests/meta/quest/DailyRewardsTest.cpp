// The daily reward's day rules at the UTC midnights, the week of rewards it
// picks, what it grants and saves, and the starter pack.

#include <gtest/gtest.h>

#include "PlayerSupport.h"
#include "content/ContentError.h"
#include "content/XmlUtilities.h"
#include "meta/daily/DailyRewards.h"

namespace quest_test {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// Monday 2025-06-16 00:00 UTC.
constexpr int64_t kMondayMidnight = kMonday - 12 * kHour;

// Day d gives d crystals, so in the tests below a crystal count also tells which day's reward it
// is.
std::string Table(int days) {
  std::string xml = "<rewards>";
  for (int d = 1; d <= days; ++d)
    xml += "<reward day=\"" + std::to_string(d) + "\"><item type=\"Crystal\" count=\"" + std::to_string(d) +
           "\"/></reward>";
  return xml + "</rewards>";
}

// Stands in for the real windows: it records what it is asked to show and keeps the gift callbacks
// without calling them. A test can therefore decide whether the dialog was shown, claimed, claimed
// twice or closed. A second gift dialog replaces the callbacks of the first.
class Windows : public DailyRewards::IDisplayer {
 public:
  std::vector<DailyRewards::DailyRewardInfo> shown;
  std::vector<std::vector<Item>> gifts;
  std::function<void()> onShown, onClaim;
  void ShowDailyRewardWindow(const DailyRewards::DailyRewardInfo& info) override { shown.push_back(info); }
  void ShowGiftDialog(const std::vector<Item>& g, std::function<void()> s, std::function<void()> c) override {
    gifts.push_back(g);
    onShown = std::move(s);
    onClaim = std::move(c);
  }
};

class DailyTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Make();
  }
  // Builds the rules on the current player and save, so a test has to call it again after
  // Restart() before using daily. The windows object stays the same, and its recorded dialogs add
  // up across calls.
  void Make() {
    daily = std::make_unique<DailyRewards>(*player, *save, windows);
    daily->SetTables(Table(7), "<items><item type=\"Crystal\" count=\"20\"/><item type=\"Boost\" "
                               "subtype=\"AddMoves\" count=\"2\"/></items>");
  }
  void Done(int64_t levelId) { save->PutCurrentLevel({0, levelId}, {}, 100, 3, true); }
  // Sets the login data directly, without a visit. The time is stored in 32 bits, which the dates
  // used here fit.
  void LastLogin(int64_t when, int32_t consecutive, int32_t total) {
    player->LoginData().Set(static_cast<int32_t>(when), consecutive, total);
  }
  // Today's crystals and the earlier days' crystals of the shown week.
  static std::pair<int32_t, std::vector<int32_t>> Days(const DailyRewards::DailyRewardInfo& info) {
    // Takes only the first item of each day, so each day shown must have at least one; Table()
    // gives exactly one.
    std::vector<int32_t> before;
    for (const auto& day : info.PreviousRewards) before.push_back(day.front().Count);
    return {info.Rewards.front().Count, before};
  }
  Windows windows;
  // Declared after windows so that it is destroyed before the displayer it was given.
  std::unique_ptr<DailyRewards> daily;
};

// One visit, starting from a streak of 3 and a total of 10. A continued streak gives 4, a broken
// one starts again at 1, and both raise the total to 11; a visit with nothing due leaves 3 and 10.
struct Visit {
  const char* name;
  int64_t last;  // seconds after Monday 00:00 UTC
  int64_t now;
  bool due;
  int32_t consecutive;  // after the visit (from 3 before)
  int32_t total;        // after the visit (from 10 before)
};

class DailyVisits : public DailyTest, public ::testing::WithParamInterface<Visit> {};

TEST_P(DailyVisits, ContinueBreakOrWaitByTheUtcMidnights) {
  const auto& v = GetParam();
  // Without this level no reward is due, and the cases would test the level gate instead of the
  // midnights.
  Done(DailyRewards::DailyRewardLevelId);
  LastLogin(kMondayMidnight + v.last, 3, 10);
  clock->SetUnixSeconds(kMondayMidnight + v.now);
  EXPECT_EQ(daily->TryGiveDailyReward(), v.due);
  EXPECT_EQ(windows.shown.size(), v.due ? 1u : 0u);
  EXPECT_EQ(player->LoginData().ConsecutiveLoginDays(), v.consecutive);
  EXPECT_EQ(player->LoginData().TotalLoginDays(), v.total);
  // The last login moves to the current time even when no reward was due, so the next visit is
  // measured from this one.
  EXPECT_EQ(player->LoginData().LastLoginTime(), kMondayMidnight + v.now);
}

// The two midnights after the last visit decide, not the hours passed. Strictly between them the
// streak continues: 20 minutes across one midnight is enough, and so is Monday 08:00 to the last
// second of Tuesday. After the second one it breaks. Both midnights themselves count as waiting,
// hence the cases at exactly kDay and 2 * kDay.
INSTANTIATE_TEST_SUITE_P(
    Daily, DailyVisits,
    ::testing::Values(Visit{"Monday2350ToTuesday0010Continues", 23 * kHour + 50 * 60, kDay + 10 * 60, true, 4, 11},
                      Visit{"Monday2350ToWednesday0010Breaks", 23 * kHour + 50 * 60, 2 * kDay + 10 * 60, true, 1, 11},
                      Visit{"TuesdayLateStillContinues", 8 * kHour, 2 * kDay - 1, true, 4, 11},
                      Visit{"SameDayWaits", 10 * 60, 23 * kHour, false, 3, 10},
                      Visit{"ExactlyAtTheNextMidnightWaits", 12 * kHour, kDay, false, 3, 10},
                      Visit{"ExactlyAtTheSecondMidnightWaits", 12 * kHour, 2 * kDay, false, 3, 10},
                      Visit{"AWeekAwayBreaks", 12 * kHour, 9 * kDay, true, 1, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, NothingBeforeTheSixthLevelAndTheLastVisitStaysPut) {
  Done(4);
  // This visit is old enough for a reward, so only the missing level can hold it back. In that
  // case the last login time is left alone too.
  LastLogin(kMondayMidnight - kDay, 2, 2);
  EXPECT_FALSE(daily->TryGiveDailyReward());
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_EQ(player->LoginData().LastLoginTime(), kMondayMidnight - kDay);
}

// The next day is the streak plus one, and the earlier days go back to the start of its own week.
// Streak 2 gives day 3 with days 1 and 2 before it; in a table of 14, streak 8 gives day 9 with
// only day 8 before it, as the second week starts at 8.
TEST_F(DailyTest, TheWeekShowsItsEarlierDaysAndStartsAgainPastTheTable) {
  LastLogin(0, 2, 2);
  EXPECT_EQ(Days(daily->CalcDailyRewardInfo()), (std::pair<int32_t, std::vector<int32_t>>{3, {1, 2}}));
  LastLogin(0, 7, 7);
  EXPECT_EQ(Days(daily->CalcDailyRewardInfo()), (std::pair<int32_t, std::vector<int32_t>>{1, {}}))
      << "day 8 of a seven-day table is day 1";
  // Calculating the reward also writes the login data: going past the table resets the streak
  // itself, not just the day shown.
  EXPECT_EQ(player->LoginData().ConsecutiveLoginDays(), 1);
  daily->SetTables(Table(14), "");
  LastLogin(0, 8, 8);
  EXPECT_EQ(Days(daily->CalcDailyRewardInfo()), (std::pair<int32_t, std::vector<int32_t>>{9, {8}}));
  LastLogin(0, 13, 13);
  EXPECT_EQ(Days(daily->CalcDailyRewardInfo()), (std::pair<int32_t, std::vector<int32_t>>{14, {8, 9, 10, 11, 12, 13}}));
}

// The table has days 1 and 3 only. Streak 1 asks for day 2, which is missing, so the last reward
// in the table is given, while the days before still show day 1.
TEST_F(DailyTest, ADayTheTableLacksGetsItsLastReward) {
  daily->SetTables("<rewards><reward day=\"1\"><item type=\"Crystal\" count=\"1\"/></reward>"
                   "<reward day=\"3\"><item type=\"Crystal\" count=\"3\"/></reward></rewards>",
                   "");
  LastLogin(0, 1, 1);
  EXPECT_EQ(Days(daily->CalcDailyRewardInfo()), (std::pair<int32_t, std::vector<int32_t>>{3, {1}}));
}

// The reward goes in two steps. TryGiveDailyReward() updates the login data in memory and shows
// the window; GiveRewardAndUpdateLoginData() grants the items and writes the save. A player who
// quits between the two loses nothing, since the save still holds the old visit.
TEST_F(DailyTest, OpeningTodaysRewardGrantsItAndSavesTheLoginRecord) {
  Done(DailyRewards::DailyRewardLevelId);
  LastLogin(kMonday - kDay, 1, 5);
  const auto savedBefore = *Record().PlayerLoginData;
  ASSERT_TRUE(daily->TryGiveDailyReward());
  EXPECT_EQ(*Record().PlayerLoginData, savedBefore) << "nothing saved before the chest opens";
  const int32_t before = Count(ItemType::Crystal);
  daily->GiveRewardAndUpdateLoginData(windows.shown.front().Rewards);
  // The last visit was a day ago with a streak of 1, so this is day 2, which gives 2 crystals.
  EXPECT_EQ(Count(ItemType::Crystal), before + 2);
  daily->OnDailyRewardDialogOk();
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"daily_reward_dialog_shown", "daily_reward_dialog_pressed"}));
  const auto& shown = AnalyticsHelper::GetInstance().RecordedEvents().front().Body;
  EXPECT_EQ(std::get<int64_t>(shown.at("Consecutive")), 2);
  EXPECT_EQ(std::get<int64_t>(shown.at("Total")), 6);
  // The restart reads the login data from the save, so the checks below show what was written and
  // not what is in memory.
  Restart();
  EXPECT_EQ(player->LoginData().ConsecutiveLoginDays(), 2);
  EXPECT_EQ(player->LoginData().TotalLoginDays(), 6);
  EXPECT_EQ(player->LoginData().LastLoginTime(), kMonday);
}

TEST_F(DailyTest, PreviousRewardsAreReadFromTheDailyRewardsFile) {
  // Made without SetTables(), unlike daily, so its rewards come from the shipped file.
  DailyRewards shipped(*player, *save, windows);
  const auto items = shipped.GetPreviousRewards(3);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], Item(ItemType::Crystal, std::nullopt, 5));
  EXPECT_EQ(items[1].Type, ItemType::Boost);
  // Day 1 has no days before it, so the list is empty.
  EXPECT_EQ(daily->GetPreviousRewards(1), std::vector<Item>{});
}

// The shipped days must run from 1 to 7 without a gap, each with an item. The reader refuses a day
// that is not a number, an unknown item type and an unknown subtype with a ContentError instead of
// skipping the entry.
TEST_F(DailyTest, TheShippedTablesRead) {
  const auto days = DailyRewards::ReadDailyRewards(*XmlUtilities::ReadXMLResourceContent("daily_rewards"));
  ASSERT_EQ(days.size(), 7u);
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(days[i].Day, static_cast<int32_t>(i) + 1);
    EXPECT_FALSE(days[i].Items.empty());
  }
  EXPECT_FALSE(DailyRewards::ReadStarterPack(*XmlUtilities::ReadXMLResourceContent("starter_pack")).empty());
  EXPECT_THROW(DailyRewards::ReadDailyRewards("<rewards><reward day=\"x\"/></rewards>"), content::ContentError);
  EXPECT_THROW(DailyRewards::ReadDailyRewards("<rewards><reward day=\"1\"><item type=\"Gold\" count=\"1\"/>"
                                              "</reward></rewards>"),
               content::ContentError);
  EXPECT_THROW(DailyRewards::ReadStarterPack("<items><item type=\"Boost\" subtype=\"Nope\" count=\"1\"/></items>"),
               content::ContentError);
}

// Showing the pack does not count as receiving it; only the claim does. The test closes the first
// dialog unclaimed, restarts and gets the offer again, then claims it and finds no third offer
// after the next restart.
TEST_F(DailyTest, TheStarterPackIsReceivedWithItsGrantOnlyOnce) {
  daily->TryGiveStarterPackToPlayer();
  EXPECT_TRUE(windows.gifts.empty()) << "the first level is not done";
  Done(0);
  daily->TryGiveStarterPackToPlayer();
  ASSERT_EQ(windows.gifts.size(), 1u);
  EXPECT_EQ(windows.gifts[0].size(), 2u);
  windows.onShown();
  // Closed before claiming: the pack is still to come.
  Restart();
  Make();
  Done(0);
  daily->TryGiveStarterPackToPlayer();
  ASSERT_EQ(windows.gifts.size(), 2u);
  const int32_t crystals = Count(ItemType::Crystal);
  windows.onClaim();
  // A second claim from the same dialog must not grant again, so 20 crystals are added and not 40.
  windows.onClaim();
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 20) << "granted once";
  Restart();
  EXPECT_TRUE(Record().SStarterPackData->StartingPackRecieved);
  EXPECT_EQ(Count(ItemType::Crystal), crystals + 20);
  Make();
  daily->TryGiveStarterPackToPlayer();
  EXPECT_EQ(windows.gifts.size(), 2u);
  // The second dialog's onShown is never called here, so a single shown event is right, and the
  // repeated claim sends no second pressed event.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"start_bundle_dialog_shown", "start_bundle_dialog_pressed"}));
}

}  // namespace
}  // namespace quest_test
