// Idle animation scheduling on the fixed clock: repeats, skipped overlapping
// runs, stop requests, idling by chance, clip weights, and the animator
// speed on slow frame rates.

#include <gtest/gtest.h>

#include <memory>

#include "Fw2TestSupport.h"
#include "engine/Random.h"
#include "framework/players/AnimationPlayers.h"

namespace {

using framework::AnimationClipRef;
using framework::RandomAnimationPlayer;
using framework::SingleAnimationPlayer;

// Each call makes a new clip, so clips can be told apart by pointer, as the weight lookup and the
// playback check do.
AnimationClipRef ClipOf(float length, const char* name = "clip") {
  auto c = std::make_shared<engine::AnimationClip>();
  c->name = name;
  c->length = length;
  return c;
}

class PlayersTest : public fw2test::Fw2Test {
 protected:
  // Fills in the player before the step that runs its Start. The object it makes holds the player,
  // so the returned reference is valid only while that object lives.
  RandomAnimationPlayer& Random(float clipLength, bool repeating, float rate) {
    auto* go = engine::GameObject::Create("monster");
    animator = go->AddComponent<engine::Animator>();
    auto* p = go->AddComponent<RandomAnimationPlayer>();
    p->Clips = {ClipOf(clipLength)};
    p->Repeating = repeating;
    p->RepeatRate = rate;
    // Counts clip runs. Idle runs do not reach it, as ChanceZeroOnlyIdles shows.
    p->PreAction = [this] { ++runs; };
    Step();  // Start
    return *p;
  }
  engine::Animator* animator = nullptr;
  int runs = 0;
};

TEST_F(PlayersTest, RepeatingPlayerRunsEveryRate) {
  auto& p = Random(0.5f, true, 1.0f);
  p.StartPlay();
  StepSeconds(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(p.IsPlaying());
  StepSeconds(0.6);
  EXPECT_FALSE(p.IsPlaying()) << "the clip ended";
  // The steps add up to 0.1 + 0.6 + 2.4 = 3.1 s, just past the fourth start, so rounding in the
  // clock cannot move a run across the check.
  StepSeconds(2.4);
  EXPECT_EQ(runs, 4) << "runs at 0, 1, 2 and 3 s";
}

TEST_F(PlayersTest, AClipLongerThanTheRateSkipsTheOverlappingRun) {
  auto& p = Random(1.5f, true, 1.0f);
  p.StartPlay();
  // Starts fall due at 0, 1 and 2 s. The first clip lasts until 1.5 s, so the one at 1 s is
  // dropped, and 2.9 s ends before the next is due.
  StepSeconds(2.9);
  EXPECT_EQ(runs, 2) << "the run at 1 s found the first still playing";
}

TEST_F(PlayersTest, StopRequestLetsTheClipFinish) {
  auto& p = Random(0.5f, true, 1.0f);
  p.StartPlay();
  StepSeconds(0.2);
  p.StopPlay(false);
  EXPECT_TRUE(p.IsStopRequested());
  // Brings the time to 0.7 s, past the clip's end at 0.5 s. The 2 s after that cover the starts
  // that would have been due at 1 and 2 s.
  StepSeconds(0.5);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_FALSE(p.IsScheduled());
  StepSeconds(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(PlayersTest, ForcedStopEndsAtOnce) {
  auto& p = Random(0.5f, true, 1.0f);
  p.StartPlay();
  StepSeconds(0.2);
  p.StopPlay(true);
  // Checked without a step in between: a forced stop must take effect inside the call.
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_FALSE(p.IsScheduled());
  StepSeconds(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(PlayersTest, StartPlayWhilePlayingChangesNothingAndBetweenRunsRestarts) {
  auto& p = Random(0.5f, true, 1.0f);
  p.StartPlay();
  StepSeconds(0.2);
  p.StopPlay(false);
  p.StartPlay();
  EXPECT_TRUE(p.IsStopRequested()) << "playing and scheduled: no change";
  StepSeconds(0.5);
  // The time is 0.7 s. The second run must come at once and not wait for the old schedule's 1 s,
  // so the count is 2 by 0.8 s. The new start also clears the stop request.
  p.StartPlay();  // nothing plays now: a new schedule from now
  StepSeconds(0.1);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(p.IsStopRequested());
}

TEST_F(PlayersTest, ChanceZeroOnlyIdles) {
  auto& p = Random(0.5f, true, 1.0f);
  p.PlayNextAnimationChance = 0;
  p.IdleTime = 0.3f;
  // A fixed seed makes the random draws the same on every run.
  engine::Random::Seed(3);
  p.StartPlay();
  StepSeconds(0.1);
  EXPECT_TRUE(p.IsPlaying()) << "idling counts as a run";
  StepSeconds(0.3);
  EXPECT_FALSE(p.IsPlaying());
  StepSeconds(3);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(animator->HasPlayback());
}

TEST_F(PlayersTest, ShortChanceListsWeighTheRestOne) {
  auto* go = engine::GameObject::Create("weighted");
  go->AddComponent<engine::Animator>();
  auto* p = go->AddComponent<RandomAnimationPlayer>();
  auto a = ClipOf(0.1f, "a"), b = ClipOf(0.1f, "b"), c = ClipOf(0.1f, "c");
  p->Clips = {a, b, c};
  p->UseClipChances = true;
  p->ClipChances = {5};
  Step();
  // Three entries mean that each clip has one, so the lookups below do not dereference end().
  ASSERT_EQ(p->ClipToChance().size(), 3u);
  EXPECT_FLOAT_EQ(p->ClipToChance().find(a)->second, 5);
  EXPECT_FLOAT_EQ(p->ClipToChance().find(c)->second, 1);
}

TEST_F(PlayersTest, SinglePlayerPlaysItsClipOnce) {
  auto* go = engine::GameObject::Create("hint");
  auto* anim = go->AddComponent<engine::Animator>();
  auto* p = go->AddComponent<SingleAnimationPlayer>();
  p->Clip = ClipOf(0.4f);
  p->Autoplay = true;
  Step(3);
  EXPECT_EQ(anim->PlaybackClip(), p->Clip);
  EXPECT_TRUE(p->IsPlaying());
  StepSeconds(0.5);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_FALSE(p->IsScheduled()) << "a single run ends its schedule";
}

TEST_F(PlayersTest, SpeedAdjusterFollowsTheFrameRate) {
  // Keeps the cap on the frame time well above the longest frame used here, 1/30 s, so the
  // adjuster sees the true rate.
  engine::Time::SetMaximumDeltaTime(1);
  auto* go = engine::GameObject::Create("slow");
  auto* anim = go->AddComponent<engine::Animator>();
  auto* adj = go->AddComponent<framework::AnimationSpeedAdjuster>();
  adj->animator = anim;
  // The expected speed is the rate divided by 60 and held at 1: 45 / 60 = 0.75, while 120 gives 1
  // and not 2.
  for (auto [rate, speed] : {std::pair{45.0, 0.75f}, {30.0, 0.5f}, {60.0, 1.0f}, {120.0, 1.0f}}) {
    engine::Engine::GetInstance().SetClock(std::make_unique<engine::VirtualClock>(1.0 / rate));
    Step(2);
    EXPECT_NEAR(anim->Speed(), speed, 1e-4) << rate;
  }
}

}  // namespace
