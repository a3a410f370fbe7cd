// The finger's loops: real time (they move at time scale 0), the swap's
// trail kept, swapped or freed, the tap's scale and sorting layer.

#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Renderers.h"
#include "framework/pools/ObjectPools.h"
#include "framework/views/PooledViews.h"
#include "level/hints/HintFingerCtrl.h"

namespace {

using engine::Vector3;

// Steps a single finger object through its swap and tap loops frame by frame and checks scale,
// alpha, position and sorting layer at chosen moments. The fixture builds the finger by hand,
// giving it a renderer, an initial scale and a layer of its own, and leaves it inactive so that
// showing it is up to the loops. Trails come from a pool in the fixture, and their IsFree state
// tells whether the finger still holds them. Frame counts assume 60 frames per second, so the sums
// in the tests mirror the phases of a loop.
class HintFingerTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Finger");
    go->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerID(kOwnLayer);
    finger_ = go->AddComponent<HintFingerCtrl>();
    finger_->spriteRenderer = renderer;
    // Must match the transform's scale set above: the tests expect swap and tap sizes as multiples
    // of this 0.5.
    finger_->InitialLocalScale = {0.5f, 0.5f, 1};
    finger_->InitialSortingLayerID = kOwnLayer;
    go->SetActive(false);
  }
  void TearDown() override {
    // The time scale is global, so a test that stopped time has to give it back before the next
    // one runs.
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
  }
  framework::PooledView* Trail() {
    return trails_.Pop();
  }
  static constexpr int kOwnLayer = 5;
  HintFingerCtrl* finger_ = nullptr;
  framework::DynamicObjectPool<framework::PooledView> trails_{[] {
    return engine::GameObject::Create("Trail")->AddComponent<framework::PooledView>();
  }};
};

TEST_F(HintFingerTest, SwapLoopRunsAtTimeScaleZeroAndComesRoundAgain) {
  engine::Time::SetTimeScale(0);
  const Vector3 from{0, 0, 0}, to{2, 0, 0};
  finger_->SwapCells(from, to, 1.75f, 0.4f, nullptr);
  // The scale factor multiplies the initial scale, 0.5 * 1.75 = 0.875, and applies at once, while
  // the finger is still transparent.
  EXPECT_FLOAT_EQ(finger_->GetTransform().LocalScale().x, 0.5f * 1.75f);
  EXPECT_FLOAT_EQ(finger_->ColorAlpha(), 0);
  // Halfway through the slide: 0.15 wait + 0.15 fade + 0.1 hold + 0.2 of 0.4.
  Frames(36 + 1);
  EXPECT_TRUE(finger_->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(finger_->ColorAlpha(), 1);
  // The slide covers 2 units in 24 frames, about 0.083 a frame on average, so the tolerance leaves
  // room for the one extra frame.
  EXPECT_NEAR(finger_->GetTransform().Position().x, 1.0f, 0.1f);
  // After the fade-out and the pause the loop starts over from `from`.
  Frames(12 + 6 + 12 + 6);
  EXPECT_TRUE(finger_->IsSwapping());
  // 73 frames have run in all, 7 into the second round of 66, which is still inside its opening
  // wait of 9 frames.
  EXPECT_NEAR(finger_->GetTransform().Position().x, 0.0f, 1e-4f);
  finger_->Kill();
  EXPECT_FALSE(finger_->IsSwapping());
  EXPECT_FALSE(finger_->GetGameObject().ActiveSelf());
}

// Each round hides the finger at its end, so each must show it again: a
// finger seen only on the first round is gone before the player looks.
TEST_F(HintFingerTest, SwapLoopShowsTheFingerOnEveryRound) {
  const Vector3 from{0, 0, 0}, to{2, 0, 0};
  finger_->SwapCells(from, to, 1.75f, 0.4f, nullptr);
  // One round: 0.15 + 0.15 + 0.1 + 0.4 + 0.1 + 0.2 s = 66 frames.
  constexpr int kRound = 66;
  for (int round = 0; round < 4; ++round) {
    int shownFrames = 0;
    for (int i = 0; i < kRound; ++i) {
      Frames(1);
      if (finger_->GetGameObject().ActiveSelf() && finger_->ColorAlpha() > 0.5f) ++shownFrames;
    }
    // The hold and the slide alone take 0.1 + 0.4 s, 30 frames at full alpha; the brighter halves
    // of the two fades add a few more as slack.
    EXPECT_GE(shownFrames, 30) << "round " << round;
  }
}

TEST_F(HintFingerTest, TapPulsesAtTimeScaleZeroFromTheResetScaleEachTime) {
  engine::Time::SetTimeScale(0);
  finger_->Tap(Vector3{1, 1, 0}, 1.2f);
  const float start = 0.5f * 1.2f;
  Frames(9 + 30 + 1);
  // The pulse peaks at one and a half times its start, 0.6 * 1.5 = 0.9.
  EXPECT_NEAR(finger_->GetTransform().LocalScale().x, start * 1.5f, 1e-3f) << "grown in real time";
  finger_->Tap(Vector3{1, 1, 0}, 1.2f);
  // If the tap scaled the current size instead, the second one would start from the grown 0.9 and
  // the finger would swell with every tap.
  EXPECT_FLOAT_EQ(finger_->GetTransform().LocalScale().x, start) << "a second tap starts from the reset scale";
  Frames(9 + 30 + 6 + 30 + 9);
  EXPECT_NEAR(finger_->GetTransform().LocalScale().x, start, 0.05f) << "ping-pong shrinks back";
  EXPECT_TRUE(finger_->IsTapping());
}

TEST_F(HintFingerTest, TapInALayerKeepsItWhilePulsingAndAPlainTapRestoresTheOwnLayer) {
  finger_->Tap(42, Vector3{}, 1.2f);
  Frames(30);
  // Checked in the middle of the pulse, since the layer has to hold while the loop runs and not
  // just at its start.
  EXPECT_EQ(finger_->SortingLayerID(), 42);
  finger_->Tap(Vector3{}, 1.2f);
  EXPECT_EQ(finger_->SortingLayerID(), kOwnLayer);
}

TEST_F(HintFingerTest, SwapsKeepTheSameTrailSwapADifferentOneAndFreeItWithoutOne) {
  framework::PooledView* first = Trail();
  finger_->SwapCells({}, {1, 0, 0}, 1, 0.3f, first);
  EXPECT_EQ(first->GetTransform().Parent(), &finger_->GetTransform());
  finger_->SwapCells({}, {1, 0, 0}, 1, 0.3f, first);
  // Passing the trail already held must not send it back to the pool, or it could be handed out
  // again while the finger still drags it.
  EXPECT_FALSE(first->IsFree());
  EXPECT_EQ(finger_->Trail(), first);
  framework::PooledView* second = Trail();
  finger_->SwapCells({}, {1, 0, 0}, 1, 0.3f, second);
  EXPECT_TRUE(first->IsFree());
  EXPECT_EQ(finger_->Trail(), second);
  finger_->SwapCells({}, {1, 0, 0}, 1, 0.3f, nullptr);
  EXPECT_TRUE(second->IsFree());
  EXPECT_EQ(finger_->Trail(), nullptr);
}

TEST_F(HintFingerTest, LoopsAreIndependentAndKillOnAnIdleFingerOnlyHidesIt) {
  finger_->Kill();
  EXPECT_FALSE(finger_->GetGameObject().ActiveSelf());
  finger_->SwapCells({}, {1, 0, 0}, 1, 0.3f, nullptr);
  finger_->Tap(Vector3{}, 1);
  EXPECT_TRUE(finger_->IsSwapping());
  EXPECT_TRUE(finger_->IsTapping());
  // Ends both loops but does not hide the finger, which is where it differs from Kill.
  finger_->DestroyTweens();
  EXPECT_FALSE(finger_->IsSwapping() || finger_->IsTapping());
  EXPECT_TRUE(finger_->GetGameObject().ActiveSelf()) << "DestroyTweens leaves the finger as it is";
}

}  // namespace
