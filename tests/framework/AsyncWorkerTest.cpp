/*
 * Runs AsyncWorker on real threads and checks when a run counts as done and which result or error
 * it leaves. Where timing matters, the action waits at a gate that the test opens, so the state
 * during the run can be checked without guessing at delays. Waits for an end are limited to 2 s,
 * so a hang becomes a failure. The exit tests run in child processes and look for the action's
 * words on stderr.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "framework/services/AsyncWorker.h"
#include "tests/support/TestClock.h"

using framework::AsyncWorker;
using namespace std::chrono_literals;

TEST(AsyncWorkerTest, DoneBeforeStartNotDoneWhileRunningDoneAfter) {
  AsyncWorker worker;
  EXPECT_TRUE(worker.IsDone());
  std::promise<void> release;
  // A shared future can be copied into the action, while a plain one can only be moved.
  auto gate = release.get_future().share();
  std::atomic<int> result{0};
  worker.Start([gate, &result](int a, int b) {
    gate.wait();
    result = a + b;
  }, 2, 5);
  EXPECT_FALSE(worker.IsDone());
  release.set_value();
  ASSERT_TRUE(worker.WaitUntilDone(2000ms));
  EXPECT_EQ(result.load(), 7);
  EXPECT_EQ(worker.Error(), nullptr);
}

TEST(AsyncWorkerTest, FailingActionStillEndsWithItsError) {
  fwtest::LogCapture log;
  AsyncWorker worker;
  worker.Start([] { throw std::runtime_error("no network"); });
  ASSERT_TRUE(worker.WaitUntilDone(2000ms));
  EXPECT_TRUE(worker.IsDone());
  ASSERT_TRUE(worker.ErrorMessage().has_value());
  EXPECT_EQ(*worker.ErrorMessage(), "no network");
  EXPECT_THROW(std::rethrow_exception(worker.Error()), std::runtime_error);
}

TEST(AsyncWorkerTest, AbortMarksDoneAtOnceAndDropsTheLateEnd) {
  fwtest::LogCapture log;
  AsyncWorker worker;
  std::promise<void> release;
  auto gate = release.get_future().share();
  std::promise<void> finished;
  auto finishedFuture = finished.get_future();
  std::atomic<bool> sawStop{false};
  worker.Start([gate, &sawStop, &finished](std::stop_token token) {
    gate.wait();
    sawStop = token.stop_requested();
    // The flag is stored before this signal, so the test may read it once the future is ready. The
    // throw comes after the signal, which is why the test sleeps briefly before it looks for an
    // error.
    finished.set_value();
    throw std::runtime_error("late failure");
  });
  // Called while the action is still held at the gate, so the stop request is in place before the
  // action reads its token.
  worker.Abort();
  EXPECT_TRUE(worker.IsDone());
  release.set_value();
  ASSERT_EQ(finishedFuture.wait_for(2000ms), std::future_status::ready);
  std::this_thread::sleep_for(5ms);  // let the forgotten thread finish its bookkeeping
  EXPECT_TRUE(sawStop.load()) << "the action is asked to stop, not killed";
  EXPECT_TRUE(worker.IsDone());
  EXPECT_FALSE(worker.ErrorMessage().has_value()) << "the aborted run's error is dropped";
}

TEST(AsyncWorkerTest, RestartForgetsTheFirstRun) {
  AsyncWorker worker;
  std::promise<void> release;
  auto gate = release.get_future().share();
  std::promise<void> firstDone;
  auto firstDoneFuture = firstDone.get_future();
  worker.Start([gate, &firstDone] {
    gate.wait();
    firstDone.set_value();
  });
  std::promise<void> release2;
  auto gate2 = release2.get_future().share();
  // Replaces a run that is still blocked. Its gate opens first, so the old run ends while the new
  // one is certainly still going.
  worker.Start([gate2] { gate2.wait(); });
  release.set_value();
  ASSERT_EQ(firstDoneFuture.wait_for(2000ms), std::future_status::ready);
  std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(worker.IsDone()) << "the first run's end does not end the second";
  release2.set_value();
  EXPECT_TRUE(worker.WaitUntilDone(2000ms));
}

// Threads still running when the process exits are asked to stop and joined,
// not left to run on into the teardown: the action's last words are heard.
TEST(AsyncWorkerDeathTest, RunningThreadsAreStoppedAndJoinedAtExit) {
  // This style starts the test program afresh for the child and does not just fork, which matters
  // where other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto untilStopped = [](const char* words) {
    return [words](std::stop_token token) {
      while (!token.stop_requested()) std::this_thread::yield();
      std::this_thread::sleep_for(50ms);  // well past the exit of an unjoined process
      std::fputs(words, stderr);
    };
  };
  // The inner block destroys the worker before the exit, so the thread has to be joined without
  // its owner. The second case exits with the worker still alive.
  EXPECT_EXIT(
      {
        {
          AsyncWorker forgotten;
          forgotten.Start(untilStopped("forgotten run ended\n"));
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "forgotten run ended");
  EXPECT_EXIT(
      {
        static AsyncWorker* const alive = new AsyncWorker();  // never destroyed
        alive->Start(untilStopped("live run ended\n"));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "live run ended");
}
