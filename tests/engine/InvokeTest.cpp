/*
 * Checks the calls a behaviour can schedule by name: one-shot and repeating ones, cancelling, and
 * what inactivity, frozen time and destruction do to them. The tests queue a lambda that counts
 * into a local, step simulated frames and then compare the count. The expected numbers work out at
 * 60 frames to a second of scaled time.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Host;

class InvokeTest : public EngineTest {
 protected:
  Host* h = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    h = GameObject::Create("wobble")->AddComponent<Host>();
  }
};

TEST_F(InvokeTest, DelayedCallRunsOnceAfterScaledDelay) {
  int calls = 0;
  h->Invoke("ProcessIdleCheck", [&] { ++calls; }, 0.5f);
  EXPECT_TRUE(h->IsInvoking("ProcessIdleCheck"));
  EXPECT_TRUE(h->IsInvoking());
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h->IsInvoking("ProcessIdleCheck"));
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(InvokeTest, RepeatingCallKeepsItsRateUntilCancelled) {
  int calls = 0;
  // With no delay and a rate of 1 s the calls land on frames 1, 61, 121 and 181, hence 2 after 61
  // frames and 4 after 181.
  h->InvokeRepeating("Tick", [&] { ++calls; }, 0, 1.0f);
  Frames(1);
  EXPECT_EQ(calls, 1);  // first call at once
  Frames(60);
  EXPECT_EQ(calls, 2);
  Frames(120);
  EXPECT_EQ(calls, 4);
  h->CancelInvoke("Tick");
  EXPECT_FALSE(h->IsInvoking("Tick"));
  Frames(120);
  EXPECT_EQ(calls, 4);
}

TEST_F(InvokeTest, CancelByNameLeavesOthers) {
  int a = 0, b = 0;
  h->Invoke("a", [&] { ++a; }, 0.1f);
  h->Invoke("b", [&] { ++b; }, 0.1f);
  h->CancelInvoke("a");
  EXPECT_FALSE(h->IsInvoking("a"));
  EXPECT_TRUE(h->IsInvoking("b"));
  Frames(10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  h->Invoke("c", [&] { ++a; }, 0.1f);
  h->CancelInvoke();
  EXPECT_FALSE(h->IsInvoking());
  Frames(10);
  EXPECT_EQ(a, 0);
}

TEST_F(InvokeTest, RunFallingDueWhileInactiveIsSkipped) {
  int calls = 0;
  h->InvokeRepeating("Tick", [&] { ++calls; }, 0.5f, 0.5f);
  h->GetGameObject().SetActive(false);
  // Covers the run due at frame 30, which is dropped and not made up later; the one call after
  // reactivation is the run due at frame 60.
  Frames(31);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h->IsInvoking("Tick"));  // the schedule goes on
  h->GetGameObject().SetActive(true);
  Frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(InvokeTest, FrozenTimeHoldsInvokes) {
  int calls = 0;
  h->Invoke("x", [&] { ++calls; }, 0.1f);
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(InvokeTest, DestroyCancelsAndBadRatesAreRefused) {
  int calls = 0;
  // A rate of 0 would never move the due time forward, so nothing is scheduled.
  h->InvokeRepeating("bad", [&] { ++calls; }, 0, 0);
  EXPECT_FALSE(h->IsInvoking("bad"));
  EXPECT_TRUE(sink_->Contains("rate"));
  h->Invoke("later", [&] { ++calls; }, 0.5f);
  Destroy(&h->GetGameObject());
  Frames(60);
  EXPECT_EQ(calls, 0);
}
