// Lives and life slots: regeneration on a moved wall clock, catch-up after
// time away, slot clamps, the notification delay and the change log.

#include <gtest/gtest.h>

#include "ItemsTestSupport.h"

namespace {

using Type = InventoryEventType;
using framework::Task;
using items_test::kNow;

class Lives : public items_test::PlayerFixture {
 protected:
  // Left empty so that no player exists before the test has filled the save; Start creates it. The
  // inherited TearDown copes with a test that never does, as resetting an empty pointer does
  // nothing.
  void SetUp() override {}
  // A player over a save holding these lives, slots and regeneration start.
  void Start(int32_t lives, int32_t slots, int32_t regenStart) {
    auto& record = items_test::Record(*env->save);
    record.Lives = lives;
    record.MaxLives = slots;
    record.RegenTimeStart = regenStart;
    // Written before the player starts, so later reads of the file show these values even if the
    // player itself saves nothing.
    env->save->Save();
    MakePlayer();
  }
  LifeCtrl& life() { return player->LifeCtrl(); }
  int32_t TaskDue() const { return tasks->HasTask(Task::TaskType::LIFE_REGEN) ? tasks->GetTaskTime(Task::TaskType::LIFE_REGEN) : -1; }
  int32_t Consume(int32_t count) {
    std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Life, count)};
    player->ConsumeLevelItems(1, items);
    // The call rewrites the item's count, so this is the number of lives really taken.
    return items[0].Count;
  }
};

// One stretch of time away. `secondsAgo` is how long before kNow the saved period began, and a
// negative value puts the start in the future.
struct CatchUp {
  const char* name;
  int32_t lives, slots, secondsAgo;
  int32_t livesAfter;
  int32_t taskDue;       // -1: no task
  int32_t notification;  // -1: none
};

class RegenCatchUp : public Lives, public ::testing::WithParamInterface<CatchUp> {};

// With 2000 seconds gone and a period of 1800, one life returns and 200 seconds carry over, so the
// task is due in 1600. The notification waits until the slots are full: from 2 to 4 lives takes
// 1600 + 1800 = 3400. A start in the future counts as now, giving a full 1800.
TEST_P(RegenCatchUp, CountsWholePeriodsFromTheSavedStart) {
  const auto& c = GetParam();
  // The record keeps the start as int32_t; kNow fits, also with the 100 seconds added by the
  // future case.
  Start(c.lives, c.slots, static_cast<int32_t>(kNow) - c.secondsAgo);
  EXPECT_EQ(life().GetLives(), c.livesAfter);
  EXPECT_EQ(TaskDue(), c.taskDue);
  if (c.notification < 0) {
    EXPECT_TRUE(plugins.delays.empty());
  } else {
    ASSERT_FALSE(plugins.delays.empty());
    EXPECT_EQ(plugins.delays.back(), c.notification);
  }
  if (c.taskDue >= 0) {
    // The start moves forward by whole periods only, so start plus one period is always the moment
    // the task is due.
    EXPECT_EQ(items_test::Record(*env->save).RegenTimeStart + LifeCtrl::LifeRegenTime, kNow + c.taskDue);
  }
  const bool regained = c.livesAfter > c.lives;
  // However many lives a catch-up returns, it is journaled as one event: ten hours fill all eight
  // slots with a single grant.
  EXPECT_EQ(journal->Types(), regained ? std::vector<Type>{Type::GrantRegenLife} : std::vector<Type>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegenCatchUp,
    ::testing::Values(CatchUp{"TwoPeriodsFillTheSlots", 2, 4, 4000, 4, -1, -1},
                      CatchUp{"OnePeriodAndARest", 1, 4, 2000, 2, 1600, 3400},
                      CatchUp{"StartInTheFuture", 3, 4, -100, 3, 1800, 1800},
                      CatchUp{"HoursAwayLoseTheSurplus", 0, 8, 10 * 3600, 8, -1, -1},
                      CatchUp{"HalfAPeriod", 5, 8, 900, 5, 900, 4500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lives, TheUnchangedStartOfAFullSaveStays) {
  Start(2, 4, static_cast<int32_t>(kNow) - 4000);
  // With the slots full no period is running, so the old start is not moved forward.
  EXPECT_EQ(items_test::Record(*env->save).RegenTimeStart, kNow - 4000);
}

TEST_F(Lives, AConsumptionStartsAPeriodAndIsWritten) {
  Start(8, 8, 0);
  EXPECT_EQ(Consume(1), 1);
  EXPECT_EQ(TaskDue(), 1800);
  EXPECT_EQ(plugins.delays, std::vector<int32_t>{1800});
  EXPECT_EQ(env->FilePlayer().Lives, 7);
  EXPECT_EQ(env->FilePlayer().RegenTimeStart, kNow);
}

// One life is lacking from five, so the delay is a single period. A target above the slot count
// would give a longer delay.
TEST_F(Lives, TheNotificationTargetIsAtMostTheSlots) {
  Start(5, 5, 0);
  Consume(1);
  EXPECT_EQ(plugins.delays, std::vector<int32_t>{1800});
}

TEST_F(Lives, TheTickRegeneratesOneLifePerPeriod) {
  Start(4, 4, 0);
  Consume(2);
  // Drops the consumption's event, so the final check sees the regeneration grants only.
  journal->entries.clear();
  env->clock->AdvanceSeconds(1799);
  tasks->Tick();
  EXPECT_EQ(life().GetLives(), 2);
  env->clock->AdvanceSeconds(1);
  tasks->Tick();
  EXPECT_EQ(life().GetLives(), 3);
  EXPECT_EQ(TaskDue(), 1800);
  env->clock->AdvanceSeconds(1800);
  tasks->Tick();
  EXPECT_EQ(life().GetLives(), 4);
  EXPECT_EQ(TaskDue(), -1);
  EXPECT_EQ(journal->Types(), (std::vector<Type>{Type::GrantRegenLife, Type::GrantRegenLife}));
}

TEST_F(Lives, AResumeAfterHoursCatchesUp) {
  Start(6, 6, 0);
  Consume(6);
  EXPECT_EQ(life().GetLives(), 0);
  // Pausing removes the task. On resuming, the lives are worked out from the saved start and the
  // wall clock: 10900 seconds hold six periods of 1800, enough to fill all six slots.
  tasks->OnApplicationPause(true);
  EXPECT_EQ(TaskDue(), -1);
  env->clock->AdvanceSeconds(3 * 3600 + 100);  // six periods and a bit
  tasks->OnApplicationPause(false);
  EXPECT_EQ(life().GetLives(), 6);
  EXPECT_EQ(TaskDue(), -1);
  // A short pause keeps the running period's rest.
  Consume(1);
  tasks->OnApplicationPause(true);
  env->clock->AdvanceSeconds(600);
  tasks->OnApplicationPause(false);
  EXPECT_EQ(life().GetLives(), 5);
  EXPECT_EQ(TaskDue(), 1200);
}

// The results show the limits: 7 + 3 adds only 1, so 8 is the maximum, and 5 - 2 takes only 1, so
// 4 is the minimum. ChangeMaxLives returns the change made after clamping.
TEST_F(Lives, SlotClamps) {
  Start(7, 7, 0);
  EXPECT_EQ(life().ChangeMaxLives(+3, false), 1);
  EXPECT_FALSE(life().CanAdmitItem(ItemType::LifeSlot, 1));
  EXPECT_EQ(life().AddItem(ItemType::LifeSlot, 1, false), 0);
  life().SetItem(ItemType::LifeSlot, 5, false);
  EXPECT_EQ(life().GetMaxLives(), 5);
  EXPECT_EQ(life().ChangeMaxLives(-2, false), -1);
  EXPECT_EQ(life().ChangeMaxLives(-1, false), 0);
  EXPECT_EQ(life().GetMaxLives(), 4);
  EXPECT_THROW(life().GetItemCount(ItemType::Crystal), framework::ArgumentException);
}

// Going from 6 to 4 slots leaves two lives without a slot. They are consumed as an event of their
// own, which is journaled before the slot consumption that caused it.
TEST_F(Lives, FewerSlotsTakeLivesThroughTheJournal) {
  Start(6, 6, 0);
  std::vector<Item> slots{ItemUtils::GenerateItem(ItemType::LifeSlot, 2)};
  ASSERT_TRUE(player->ConsumeItem(slots));
  EXPECT_EQ(journal->Types(), (std::vector<Type>{Type::ConsumeLife, Type::ConsumeOther}));
  EXPECT_EQ(journal->entries[0].Items, (std::vector<Item>{Item(ItemType::Life, std::nullopt, 2)}));
  EXPECT_EQ(life().GetLives(), 4);
  EXPECT_EQ(env->FilePlayer().Lives, 4);
  EXPECT_EQ(env->FilePlayer().MaxLives, 4);
}

TEST_F(Lives, AGrantBeyondTheFreeSlotsFillsThem) {
  Start(2, 4, static_cast<int32_t>(kNow));
  std::vector<Item> items{ItemUtils::GenerateItem(ItemType::Life, 3)};
  ASSERT_TRUE(player->GrantDailyRewardItems(items));
  // The caller's item is cut to what was added, 2 of 3, and the grant still counts as a success.
  // With no slot free, the grant below returns false.
  EXPECT_EQ(items[0].Count, 2);
  EXPECT_EQ(life().GetLives(), 4);
  EXPECT_TRUE(env->log.Contains("3 granted with 2 of 4 slots free; 2 added"));
  env->log.Clear();
  EXPECT_FALSE(player->GrantLevelWinLifeItem(1));
  EXPECT_TRUE(env->log.Contains("0 of 4 slots free"));
}

TEST_F(Lives, ChangesAreWrittenWhenAsked) {
  Start(4, 4, 0);
  life().ChangeLives(-1, false);
  EXPECT_EQ(env->FilePlayer().Lives, 4);
  life().ChangeLives(-1, true);
  // Saving writes the whole current count, including the earlier unsaved change, so the file goes
  // from 4 straight to 2.
  EXPECT_EQ(env->FilePlayer().Lives, 2);
}

TEST_F(Lives, ObserversAndTheChangeLog) {
  Start(4, 4, 0);
  struct Observer : LifeCtrl::IObserver {
    void OnChangeLifeRegenRemainSeconds(int32_t s) override { calls.push_back("regen " + std::to_string(s)); }
    void OnChangeLifeCount(LifeCtrl& c, int32_t d) override {
      calls.push_back("lives " + std::to_string(c.GetLives()) + " " + std::to_string(d));
    }
    void OnChangeLifeSlotCount(LifeCtrl& c, int32_t d) override {
      calls.push_back("slots " + std::to_string(c.GetMaxLives()) + " " + std::to_string(d));
    }
    std::vector<std::string> calls;
  } observer;
  life().AddObserver(&observer);
  Consume(2);
  // The first three calls come from registration, which reports the current state with a change of
  // 0. On consumption the regeneration time is reported before the new count.
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"regen 0", "lives 4 0", "slots 4 0", "regen 1800", "lives 2 -2"}));
  player->GrantRegenLifeItem(1);
  ASSERT_EQ(life().GetChangeLivesLogQueue().size(), 1u);
  EXPECT_EQ(life().GetChangeLivesLogQueue().front().Count, 3);
  // Consuming 2 and regaining 1 are merged into one entry with the net change of -1 and the latest
  // count of 3.
  EXPECT_EQ(life().GetChangeLivesLogQueue().front().Change, -1);
  life().SetChangeLivesLogEnabled(false);
  // Switching the log off also discards what it has collected.
  EXPECT_TRUE(life().GetChangeLivesLogQueue().empty());
  EXPECT_EQ(life().GetItemWidgetSpriteState(ItemType::LifeSlot).Normal->Name, "life_slot");
}

}  // namespace
