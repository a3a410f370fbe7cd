/*
 * Checks the task scheduler, which holds at most one pending task of each type and runs the due
 * ones on Tick. Probe tasks write their names into a shared list, so a test reads off which tasks
 * ran and in what order, while a manual clock decides what is due. The cases cover duplicates,
 * tasks held back by a provider, exceptions, pause reports and times beyond 32 bits. The most
 * delicate ones change the scheduler from inside a running task, where the order of collecting,
 * removing and running matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/tasks/TaskManager.h"
#include "framework/utilities/Errors.h"
#include "tests/support/TestClock.h"

using framework::DuplicateTaskReaction;
using framework::Task;
using framework::TaskManager;
using TT = Task::TaskType;

namespace {

// A task that records its runs and can do something when it runs.
class ProbeTask : public Task {
 public:
  // The log is borrowed and has to outlive the task; Make passes the fixture's own list.
  ProbeTask(TT type, int32_t delay, std::vector<std::string>* log, std::string name,
            std::function<void()> onRun = {})
      : Task(delay), type_(type), log_(log), name_(std::move(name)), onRun_(std::move(onRun)) {}
  bool Run() override {
    // Written before the callback, so a run that throws is recorded too.
    log_->push_back(name_);
    if (onRun_) onRun_();
    return true;
  }
  TT GetTaskType() const override { return type_; }

 private:
  TT type_;
  std::vector<std::string>* log_;
  std::string name_;
  std::function<void()> onRun_;
};

// Holds back EVENT_CHEST_FAIL alone, and only while held is true. When throwFor names a type, the
// question about that type throws, and this is tested first.
class HoldBack : public TaskManager::ITaskDataProvider {
 public:
  bool IsTaskDelayed(const Task& task) override {
    if (throwFor && task.GetTaskType() == *throwFor) throw std::runtime_error("provider broke");
    return held && task.GetTaskType() == TT::EVENT_CHEST_FAIL;
  }
  bool held = true;
  std::optional<TT> throwFor;
};

// Keeps state changes and paused seconds in separate lists, since a resume can change the first
// without adding to the second.
class Observer : public TaskManager::IApplPauseObserver {
 public:
  void OnPauseStateChanged(bool pause) override { states.push_back(pause); }
  void OnTimeSpentInPauseMode(int32_t time) override { spent.push_back(time); }
  std::vector<bool> states;
  std::vector<int32_t> spent;
};

class TaskManagerTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the manager and its tasks go while the clock and the
  // runs list they use still exist.
  void TearDown() override { TaskManager::ResetInstance(); }

  std::shared_ptr<ProbeTask> Make(TT type, int32_t delay, std::string name, std::function<void()> onRun = {}) {
    return std::make_shared<ProbeTask>(type, delay, &runs, std::move(name), std::move(onRun));
  }
  void Advance(int seconds) { clock->AdvanceSeconds(seconds); }

  fwtest::ScopedManualClock clock{1'700'000'000};
  // The comma expression drops an old instance before fetching a new one, so each test starts with
  // an empty scheduler. It stands after the clock so that the manager is created on manual time.
  TaskManager& tm = (TaskManager::ResetInstance(), TaskManager::GetInstance());
  std::vector<std::string> runs;
};

}  // namespace

TEST_F(TaskManagerTest, TaskTypesHaveTheirNames) {
  EXPECT_EQ(framework::EnumCount<TT>(), 25u);
  // The names matter beyond debugging: the duplicate error checked below contains one.
  EXPECT_EQ(framework::EnumToString(TT::PET_RESTING), "PET_RESTING");
  EXPECT_EQ(static_cast<int>(framework::ParseEnum<TT>("SHOP_MANAGER_INTERNET_CHECK")), 22);
}

TEST_F(TaskManagerTest, RunsWhenDue) {
  // A delay of 0 does not run inside ScheduleTask; the task waits for the next Tick.
  tm.ScheduleTask(Make(TT::GENERIC, 0, "now"), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 5, "later"), DuplicateTaskReaction::EXCEPTION);
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"now"}));
  EXPECT_FALSE(tm.HasTask(TT::GENERIC));
  for (int i = 0; i < 4; ++i) {
    Advance(1);
    tm.Tick();
  }
  EXPECT_EQ(runs.size(), 1u) << "4 seconds in, not yet due";
  // The fifth second makes now equal to the due time, and that is enough: due means at or past the
  // time, not after it.
  Advance(1);
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"now", "later"}));
  EXPECT_FALSE(tm.HasTask(TT::LIFE_REGEN));
}

TEST_F(TaskManagerTest, DuplicateReactions) {
  auto first = Make(TT::LIFE_REGEN, 0, "first");
  tm.ScheduleTask(first, DuplicateTaskReaction::EXCEPTION);
  auto ignored = Make(TT::LIFE_REGEN, 0, "ignored");
  tm.ScheduleTask(ignored, DuplicateTaskReaction::IGNORE);
  EXPECT_EQ(tm.GetTask(TT::LIFE_REGEN), first);
  EXPECT_EQ(ignored->GetTaskManager(), nullptr) << "an ignored task gets no scheduler";
  try {
    // The throw leaves the table as it was, so the first task is still the pending one.
    tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "x"), DuplicateTaskReaction::EXCEPTION);
    FAIL();
  } catch (const framework::TaskScheduleException& e) {
    EXPECT_STREQ(e.what(), "Task with type LIFE_REGEN already scheduled.");
  }
  EXPECT_EQ(tm.GetTask(TT::LIFE_REGEN), first);
  auto second = Make(TT::LIFE_REGEN, 0, "second");
  tm.ScheduleTask(second, DuplicateTaskReaction::REPLACE);
  EXPECT_EQ(second->GetTaskManager(), &tm);
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"second"})) << "the replaced task never runs";
}

TEST_F(TaskManagerTest, ProviderHoldsBackAndTimesGoNegative) {
  HoldBack provider;
  tm.SetTaskDataProvider(&provider);
  tm.ScheduleTask(Make(TT::EVENT_CHEST_FAIL, 30, "chest"), DuplicateTaskReaction::EXCEPTION);
  EXPECT_EQ(tm.GetTaskTime(TT::EVENT_CHEST_FAIL), 30);
  EXPECT_EQ(tm.GetTaskRemainTime(TT::EVENT_CHEST_FAIL), 30);
  Advance(40);
  tm.Tick();
  EXPECT_TRUE(runs.empty());
  // The task time is the due time minus now, 30 - 40 = -10, so it shows how late a held task is.
  // The remaining time stops at 0.
  EXPECT_EQ(tm.GetTaskTime(TT::EVENT_CHEST_FAIL), -10);
  EXPECT_EQ(tm.GetTaskRemainTime(TT::EVENT_CHEST_FAIL), 0);
  EXPECT_EQ(tm.GetTaskTime(TT::GENERIC), 0) << "nothing pending";
  tm.ResetTaskDataProvider();
  // The held task stayed pending all along, so the first tick without the provider runs it at
  // once.
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"chest"}));
}

TEST_F(TaskManagerTest, TaskRescheduledFromItsRunIsPendingAgain) {
  // The lambda captures the variable that holds it by reference, so again must live as long as the
  // tasks do. EXCEPTION does not throw here, because a task leaves the table before its own run.
  std::function<void()> again = [&] { tm.ScheduleTask(Make(TT::PET_STATE_UPDATE, 2, "pet", again), DuplicateTaskReaction::EXCEPTION); };
  tm.ScheduleTask(Make(TT::PET_STATE_UPDATE, 0, "pet", again), DuplicateTaskReaction::EXCEPTION);
  tm.Tick();
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_TRUE(tm.HasTask(TT::PET_STATE_UPDATE));
  EXPECT_EQ(tm.GetTaskTime(TT::PET_STATE_UPDATE), 2);
  Advance(2);
  tm.Tick();
  EXPECT_EQ(runs.size(), 2u);
}

// A run that schedules the kind of a task collected after it in the same
// tick: the new task must survive the tick, whatever the duplicate rule.
class ScheduledDuringTick : public TaskManagerTest,
                            public ::testing::WithParamInterface<DuplicateTaskReaction> {};

TEST_P(ScheduledDuringTick, IsNeverLost) {
  auto reaction = GetParam();
  // Both old tasks are due, so the tick collects both before "a" runs. When "a" then schedules
  // LIFE_REGEN, "b-old" is no longer pending, and none of the three reactions has a duplicate to
  // act on.
  tm.ScheduleTask(Make(TT::GENERIC, 0, "a",
                       [&] { tm.ScheduleTask(Make(TT::LIFE_REGEN, 10, "b-new"), reaction); }),
                  DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "b-old"), DuplicateTaskReaction::EXCEPTION);
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "b-old"}));
  // Clearing the table by type after the run of "b-old" would remove "b-new" as well; this check
  // guards against that.
  ASSERT_TRUE(tm.HasTask(TT::LIFE_REGEN));
  EXPECT_EQ(tm.GetTaskTime(TT::LIFE_REGEN), 10);
  Advance(10);
  tm.Tick();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back(), "b-new");
}

INSTANTIATE_TEST_SUITE_P(Reactions, ScheduledDuringTick,
                         ::testing::Values(DuplicateTaskReaction::IGNORE, DuplicateTaskReaction::REPLACE,
                                           DuplicateTaskReaction::EXCEPTION),
                         [](const ::testing::TestParamInfo<DuplicateTaskReaction>& info) {
                           // The names become part of the test names, for which GoogleTest accepts
                           // no spaces or punctuation.
                           switch (info.param) {
                             case DuplicateTaskReaction::IGNORE: return std::string("Ignore");
                             case DuplicateTaskReaction::REPLACE: return std::string("Replace");
                             case DuplicateTaskReaction::EXCEPTION: return std::string("Exception");
                           }
                           return std::string("Unknown");
                         });

TEST_F(TaskManagerTest, ThrowingRunIsLoggedAndTheOthersStillRun) {
  fwtest::LogCapture log;
  tm.ScheduleTask(Make(TT::GENERIC, 0, "a"), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "boom", [] { throw std::runtime_error("kaput"); }),
                  DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::PET_RESTING, 0, "c"), DuplicateTaskReaction::EXCEPTION);
  EXPECT_NO_THROW(tm.Tick());
  // "boom" is in the list although it failed, and "c" after it shows that the exception did not
  // end the tick.
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "boom", "c"}));
  EXPECT_FALSE(tm.HasTask(TT::LIFE_REGEN)) << "the failed task is gone";
  EXPECT_TRUE(log.Contains("kaput"));
  // The scheduler keeps working.
  tm.ScheduleTask(Make(TT::GENERIC, 1, "d"), DuplicateTaskReaction::EXCEPTION);
  Advance(1);
  tm.Tick();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back(), "d");
}

TEST_F(TaskManagerTest, ThrowingReadyTestSkipsOnlyThatTask) {
  fwtest::LogCapture log;
  HoldBack provider;
  // Turns the holding back off, so the provider's throw is its sole effect in this test.
  provider.held = false;
  provider.throwFor = TT::LIFE_REGEN;
  tm.SetTaskDataProvider(&provider);
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "bad"), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::GENERIC, 0, "good"), DuplicateTaskReaction::EXCEPTION);
  EXPECT_NO_THROW(tm.Tick());
  EXPECT_EQ(runs, (std::vector<std::string>{"good"}));
  // Here the question failed and not the run, so the task is still owed. A task whose Run throws
  // is dropped instead.
  EXPECT_TRUE(tm.HasTask(TT::LIFE_REGEN)) << "kept for the next tick";
  EXPECT_TRUE(log.Contains("provider broke"));
  provider.throwFor.reset();
  tm.Tick();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back(), "bad");
}

TEST_F(TaskManagerTest, CancelResetAndOrder) {
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "1"), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::GENERIC, 0, "2"), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::PET_RESTING, 0, "3"), DuplicateTaskReaction::EXCEPTION);
  EXPECT_TRUE(tm.CancelTask(TT::GENERIC));
  // A second cancel finds nothing pending and says so with false.
  EXPECT_FALSE(tm.CancelTask(TT::GENERIC));
  tm.ScheduleTask(Make(TT::REGISTER_FOR_PUSH, 0, "4"), DuplicateTaskReaction::EXCEPTION);
  EXPECT_EQ(tm.PendingTaskTypes(), (std::vector<TT>{TT::LIFE_REGEN, TT::REGISTER_FOR_PUSH, TT::PET_RESTING}))
      << "a kind added after a removal takes the freed place";
  tm.Tick();
  // Tasks run in table order, not in the order they were scheduled: "4" came last but took the
  // place of the cancelled "2".
  EXPECT_EQ(runs, (std::vector<std::string>{"1", "4", "3"}));
  Observer o;
  tm.AddPauseObserver(&o);
  tm.ScheduleTask(Make(TT::GENERIC, 0, "x"), DuplicateTaskReaction::EXCEPTION);
  tm.Reset();
  EXPECT_FALSE(tm.HasTask(TT::GENERIC));
  tm.OnApplicationPause(true);
  EXPECT_TRUE(o.states.empty()) << "observers are gone after Reset";
}

TEST_F(TaskManagerTest, PauseObserversGetThePausedTime) {
  Observer a, b;
  tm.AddPauseObserver(&a);
  tm.AddPauseObserver(&b);
  tm.AddPauseObserver(&a);  // told twice
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 60, "life"), DuplicateTaskReaction::EXCEPTION);
  tm.OnApplicationPause(true);
  EXPECT_TRUE(tm.IsPaused());
  // Cancelled while paused. The 600 s that follow go well past its 60 s delay, so the last tick
  // would run it if it were still pending.
  tm.CancelTask(TT::LIFE_REGEN);
  Advance(600);
  tm.OnApplicationPause(false);
  tm.OnApplicationPause(false);  // a second resume reports nothing more
  // The observer is registered twice, so each of the three calls reports to it twice: two true and
  // four false.
  EXPECT_EQ(a.states, (std::vector<bool>{true, true, false, false, false, false}));
  // Only the first resume ends a pause, so the 600 s come once for each registration and the
  // second resume adds nothing.
  EXPECT_EQ(a.spent, (std::vector<int32_t>{600, 600}));
  EXPECT_EQ(b.spent, (std::vector<int32_t>{600}));
  // Takes away one registration; the next pause adds one entry to the six, not two.
  tm.RemovePauseObserver(&a);
  tm.OnApplicationPause(true);
  EXPECT_EQ(a.states.size(), 7u) << "one of the two registrations removed";
  tm.Tick();
  EXPECT_TRUE(runs.empty()) << "cancelled during the pause for good";
}

TEST_F(TaskManagerTest, LastSaveTime) {
  // The value before a first save is -1, which lies before the current time, so the current time
  // is returned below.
  EXPECT_EQ(tm.LastSaveTime(), -1);
  int32_t now = TaskManager::CurrentTimestamp();
  EXPECT_EQ(tm.GetCurrenTimeOrLastSaveTime(), now);
  // The later of the two times wins: a save stamped an hour ahead is returned as it is, while one
  // 5 s old gives way to the current time.
  tm.UpdateLastSaveTime(now + 3600);
  EXPECT_EQ(tm.GetCurrenTimeOrLastSaveTime(), now + 3600);
  tm.UpdateLastSaveTime(now - 5);
  EXPECT_EQ(tm.GetCurrenTimeOrLastSaveTime(), now);
}

TEST_F(TaskManagerTest, FarOffDelaysAreHeldAtTheLimitNotWrapped) {
  tm.ScheduleTask(Make(TT::GENERIC, INT32_MAX, "never"), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::LIFE_REGEN, INT32_MIN, "overdue"), DuplicateTaskReaction::EXCEPTION);
  // The sum is 1,700,000,000 + 2,147,483,647 = 3,847,483,647, which does not fit in 32 bits.
  // Wrapped, it would turn negative and the task would run at once.
  EXPECT_EQ(tm.GetTask(TT::GENERIC)->GetTime(), TaskManager::CurrentTimestamp() + INT32_MAX);
  EXPECT_EQ(tm.GetTaskTime(TT::GENERIC), INT32_MAX);
  // The due time is 1,700,000,000 - 2,147,483,648 = -447,483,648. The difference to now is exactly
  // INT32_MIN, the lowest value the result can hold.
  EXPECT_EQ(tm.GetTaskTime(TT::LIFE_REGEN), INT32_MIN) << "held at the limit";
  EXPECT_EQ(tm.GetTaskRemainTime(TT::LIFE_REGEN), 0);
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"overdue"})) << "a far-off task does not fall due now";
  EXPECT_TRUE(tm.HasTask(TT::GENERIC));
}

// Seconds past January 2038 do not wrap: the task runs when it is due, and
// the pause, the last save time and the date helpers keep the full count.
TEST_F(TaskManagerTest, TimesCrossing2038KeepTheirOrder) {
  // Ten seconds below the 32-bit limit, so the 100 s delay ends 90 s above it and the pause of 11
  // s crosses it.
  clock->SetUnixSeconds(INT32_MAX - 10);
  Observer observer;
  tm.AddPauseObserver(&observer);
  tm.ScheduleTask(Make(TT::GENERIC, 100, "due"), DuplicateTaskReaction::EXCEPTION);
  // The braces make the constant 64 bits wide before the addition, which would overflow in int.
  EXPECT_EQ(tm.GetTask(TT::GENERIC)->GetTime(), int64_t{INT32_MAX} + 90);
  EXPECT_EQ(tm.GetTaskTime(TT::GENERIC), 100);
  tm.OnApplicationPause(true);
  Advance(11);
  tm.OnApplicationPause(false);
  EXPECT_EQ(observer.spent, (std::vector<int32_t>{11}));
  tm.Tick();
  EXPECT_TRUE(runs.empty()) << "not due for another 89 s";
  EXPECT_EQ(tm.GetTaskRemainTime(TT::GENERIC), 89);
  // Stops one second short of the due time, so the next second is the one that must bring the run.
  Advance(88);
  tm.Tick();
  EXPECT_TRUE(runs.empty());
  Advance(1);
  tm.Tick();
  EXPECT_EQ(runs, (std::vector<std::string>{"due"}));

  // The clock has moved 11 + 88 + 1 = 100 s from its start at 10 below the limit, which gives 90
  // above it.
  EXPECT_EQ(tm.GetCurrenTimeOrLastSaveTime(), int64_t{INT32_MAX} + 90);
  tm.UpdateLastSaveTime(int64_t{INT32_MAX} + 500);
  EXPECT_EQ(tm.GetCurrenTimeOrLastSaveTime(), int64_t{INT32_MAX} + 500);
  EXPECT_EQ(TaskManager::CalcTimestampSeconds(TaskManager::UtcNow()), int64_t{INT32_MAX} + 90);
}

TEST_F(TaskManagerTest, UnscheduledTaskCannotAskForDelay) {
  auto t = Make(TT::GENERIC, 0, "t");
  // The question goes through the task's manager, and a task gets one only when it is scheduled.
  EXPECT_THROW(t->IsDelayed(), framework::NullReferenceException);
}

TEST(TaskTime, CurrentTimestampKeepsTimesPast2038) {
  fwtest::ScopedManualClock clock(4'102'444'800);  // 2100-01-01
  EXPECT_EQ(TaskManager::CurrentTimestamp(), 4'102'444'800LL);
}

TEST(TaskTime, UnixTimeHelpers) {
  fwtest::ScopedManualClock clock(1'600'000'000);
  // A tick is 100 ns, so 7,654,321 ticks are 0.7654321 s past the whole second.
  clock->SetTicks(1'600'000'000LL * 10'000'000 + 7'654'321);
  EXPECT_EQ(TaskManager::CurrentTimestamp(), 1'600'000'000);
  // Doubles of this size lie 2 apart, hence the tolerance of 2.
  EXPECT_NEAR(static_cast<double>(TaskManager::CurrentTimestampTicks()),
              static_cast<double>(1'600'000'000LL * 10'000'000 + 7'654'321), 2);
  auto now = TaskManager::UtcNow();
  EXPECT_EQ(TaskManager::CalcTimestampSeconds(now), 1'600'000'000);
  // The 765.4321 ms are cut down to 765, just as the seconds are cut and not rounded.
  EXPECT_EQ(TaskManager::CalcTimestampMillis(now), 1'600'000'000'765LL);
  EXPECT_EQ(TaskManager::CalcTimestampSeconds(TaskManager::FromTimestamp(12345)), 12345);
}

TEST(TaskTime, Iso8601WeekOfYear) {
  using namespace std::chrono;
  struct Case {
    year_month_day day;
    int week;
  };
  // An ISO week belongs to the year that holds its Thursday. 31 December 2018 is a Monday whose
  // Thursday is 3 January 2019, so it is week 1; 3 January 2021 is a Sunday that still closes week
  // 53 of 2020.
  const Case cases[] = {
      {2018y / December / 31, 1}, {2021y / January / 3, 53}, {2021y / January / 4, 1},
      {2020y / December / 31, 53}, {2019y / June / 15, 24},  {2015y / December / 31, 53},
      {2016y / January / 1, 53},  {2026y / December / 27, 52},
  };
  for (const auto& c : cases) {
    // Adds 13 hours, so the helper has to ignore the time of day.
    TaskManager::DateTime t = sys_days(c.day) + hours(13);
    EXPECT_EQ(TaskManager::GetIso8601WeekOfYear(t), c.week) << static_cast<int>(c.day.year()) << "-"
                                                             << static_cast<unsigned>(c.day.month()) << "-"
                                                             << static_cast<unsigned>(c.day.day());
  }
}

// Tasks that schedule their own kind again keep the table's order tick after
// tick (each leaves its place just before its own run and the new one takes it).
TEST_F(TaskManagerTest, RescheduledTasksKeepTheirOrderOverTicks) {
  const TT kinds[] = {TT::GENERIC, TT::LIFE_REGEN, TT::PET_RESTING, TT::PET_STATE_UPDATE};
  const std::string names[] = {"a", "b", "c", "d"};
  // Each task calls schedule through a reference when it runs, so the function must outlive the
  // ticks below.
  std::function<void(int)> schedule = [&](int i) {
    tm.ScheduleTask(Make(kinds[i], 1, names[i], [&schedule, i] { schedule(i); }), DuplicateTaskReaction::EXCEPTION);
  };
  for (int i = 0; i < 4; ++i) schedule(i);
  for (int tick = 0; tick < 4; ++tick) {
    SCOPED_TRACE(tick);
    // Emptied for each round, so the check sees the order of this tick alone.
    runs.clear();
    Advance(1);
    tm.Tick();
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(tm.PendingTaskTypes(), (std::vector<TT>{kinds[0], kinds[1], kinds[2], kinds[3]}));
  }
}

// While a tick runs, a task collected for it no longer counts as pending.
TEST_F(TaskManagerTest, TaskAboutToRunIsNotPendingForEarlierRuns) {
  // Both start as true, so the checks below also fail if the callback never runs.
  bool seen = true;
  bool cancelled = true;
  tm.ScheduleTask(Make(TT::GENERIC, 0, "a",
                       [&] {
                         seen = tm.HasTask(TT::LIFE_REGEN);
                         cancelled = tm.CancelTask(TT::LIFE_REGEN);
                       }),
                  DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "b"), DuplicateTaskReaction::EXCEPTION);
  tm.Tick();
  EXPECT_FALSE(seen);
  EXPECT_FALSE(cancelled);
  // Since the cancel found nothing to remove, the collected task runs all the same.
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "b"}));
}

// A reset asked from inside a run waits for the end of the tick.
TEST_F(TaskManagerTest, ResetInstanceFromARunWaitsForTheEndOfTheTick) {
  tm.ScheduleTask(Make(TT::GENERIC, 0, "a", [] { TaskManager::ResetInstance(); }), DuplicateTaskReaction::EXCEPTION);
  // Looks at the old manager after the reset was asked for. "old" means that its far-off task is
  // still there, so the reset has not yet happened; the task's own name "b" is logged before it.
  tm.ScheduleTask(Make(TT::LIFE_REGEN, 0, "b", [&] { runs.push_back(tm.HasTask(TT::PET_RESTING) ? "old" : "new"); }),
                  DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(Make(TT::PET_RESTING, 100, "later"), DuplicateTaskReaction::EXCEPTION);
  tm.Tick();  // `tm` is gone after this
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "b", "old"}));
  // GetInstance has to be called anew, since it makes another manager once the old one is gone.
  EXPECT_FALSE(TaskManager::GetInstance().HasTask(TT::PET_RESTING)) << "a fresh manager";
}
