#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/tasks/TaskManager.h"
#include "framework/utilities/UtilitiesRoutines.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestClock.h"

using framework::DuplicateTaskReaction;
using framework::SoundManagerTask;
using framework::TaskManager;
using TT = framework::Task::TaskType;

namespace {
class TickTest : public fwtest::EngineTest {
 protected:
  void SetUp() override {
    fwtest::EngineTest::SetUp();
    TaskManager::ResetInstance();
  }
  void TearDown() override {
    TaskManager::ResetInstance();
    fwtest::EngineTest::TearDown();
  }
  // Real time passes for both the frame loop and the wall clock.
  void Pass(double seconds) {
    clock->AdvanceSeconds(seconds);
    Eng().StepSeconds(seconds);
  }
  fwtest::ScopedManualClock clock;
};

struct Observer : TaskManager::IApplPauseObserver {
  void OnPauseStateChanged(bool pause) override { states.push_back(pause); }
  void OnTimeSpentInPauseMode(int32_t time) override { spent.push_back(time); }
  std::vector<bool> states;
  std::vector<int32_t> spent;
};
}  // namespace

TEST_F(TickTest, FirstTickAtOnceThenOncePerRealSecondEvenWithTimeFrozen) {
  auto& tm = TaskManager::GetInstance();
  int now = 0, later = 0;
  tm.ScheduleTask(std::make_shared<SoundManagerTask>(TT::GENERIC, [&] { ++now; }, 0), DuplicateTaskReaction::EXCEPTION);
  tm.ScheduleTask(std::make_shared<SoundManagerTask>(TT::SOUND_MANAGER_TRIM_POOLS, [&] { ++later; }, 3),
                  DuplicateTaskReaction::EXCEPTION);
  EXPECT_FALSE(tm.IsTicks());
  tm.StartTickTasks();
  EXPECT_TRUE(tm.IsTicks());
  EXPECT_EQ(now, 1) << "the first tick runs inside StartTickTasks";
  framework::Utilities::FreezeTime();
  Pass(2.0);
  EXPECT_EQ(later, 0);
  Pass(1.1);
  EXPECT_EQ(later, 1) << "real time ticks while game time is frozen";
}

TEST_F(TickTest, KeepsTickingAfterARunThrows) {
  fwtest::LogCapture log;
  auto& tm = TaskManager::GetInstance();
  tm.StartTickTasks();
  int after = 0;
  tm.ScheduleTask(std::make_shared<SoundManagerTask>(TT::GENERIC, [] { throw std::runtime_error("bad task"); }, 0),
                  DuplicateTaskReaction::EXCEPTION);
  Pass(1.1);
  EXPECT_TRUE(log.Contains("bad task"));
  tm.ScheduleTask(std::make_shared<SoundManagerTask>(TT::GENERIC, [&] { ++after; }, 1), DuplicateTaskReaction::EXCEPTION);
  Pass(2.1);
  EXPECT_EQ(after, 1);
}

TEST_F(TickTest, RestartingDoesNotDoubleTheTick) {
  auto& tm = TaskManager::GetInstance();
  int runs = 0;
  std::function<void()> again;
  again = [&] {
    ++runs;
    tm.ScheduleTask(std::make_shared<SoundManagerTask>(TT::GENERIC, again, 0), DuplicateTaskReaction::EXCEPTION);
  };
  tm.ScheduleTask(std::make_shared<SoundManagerTask>(TT::GENERIC, again, 0), DuplicateTaskReaction::EXCEPTION);
  tm.StartTickTasks();
  tm.StartTickTasks();
  EXPECT_EQ(runs, 2) << "each start ticks at once";
  Pass(3.05);
  EXPECT_EQ(runs, 5) << "one tick per second, not two";
}

TEST_F(TickTest, EnginePauseReachesObserversWithPausedTime) {
  auto& tm = TaskManager::GetInstance();
  tm.AttachToEngine();
  Observer o;
  tm.AddPauseObserver(&o);
  Eng().SetPaused(true);
  clock->AdvanceSeconds(600);
  Eng().SetPaused(false);
  EXPECT_EQ(o.states, (std::vector<bool>{true, false}));
  EXPECT_EQ(o.spent, (std::vector<int32_t>{600}));
}
