// The board-effect timings at every speed, the tween container, arc moves
// with their start delays, counter texts and pulses, and sprite fades.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fw2TestSupport.h"
#include "engine/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Text.h"
#include "framework/animation/AnimationManager.h"
#include "framework/tweens/TweenContainer.h"

namespace {

using framework::AnimationManager;
using framework::TweenContainer;
using Speed = AnimationManager::AnimationSpeed;
using Dir = AnimationManager::ChangeViewMoveDirection;
using engine::TextAnchor;
using engine::Vector3;

struct Timing {
  const char* name;
  float (AnimationManager::*get)() const;
  float base;
};

#define T(n, b) Timing{#n, &AnimationManager::n, b}
const Timing kTimings[] = {
    T(LevelToolCounterChangeDelay, 0.1f), T(GestureMoveDuration, 0.2f), T(GestureMoveForShuffleMaxDuration, 0.5f),
    T(UnitMoveDuration, 0.1f), T(UnitMoveToEndPointDuration, 0.12f), T(ShowMonsterBlockDelay, 0.4f),
    T(PreCollapseDuration, 0.2f), T(MoveToEndPointMinDelay, 0.01f), T(MoveToEndPointFlyBlowUpEffectDelay, 0.1f),
    T(MoveToEndPointFlyBlowUpStartEffectDelay, 14.0f / 60), T(MoveToEndPointFlyFinishEffectDelay, 2.0f / 60),
    T(MoveToEndPointGulFlyStartEffectDelay, 0.1f), T(MoveToEndPointCrystalFlyStartEffectDelay, 0.1f),
    T(BlowUpMatchDelay, 0.35f), T(BlowUpSuperInMatchChainDelay, 0.5f), T(BlowUpMinDelay, 0.01f),
    T(BlowUpEffectDelay, 1.0f / 6), T(DynamiteExplosionAfterStartDelay, 0.25f),
    T(SpecialChildExplosionAfterStartDelay, 0.07f), T(OpacityChangeShowBuildingFrameDelay, 0.08f),
    T(OpacityMoveFloorsInBuildingPanel, 1.0f), T(UnitConvertUnusedMovesDuration, 0.4f),
    T(DelayBetweenAnimationAndShuffle, 1.0f), T(LaserMovingTime, 0.75f), T(MonsterConvertEffectDelay, 0.3f),
    T(MonsterConvertSoundDelay, 23.0f / 60), T(FireworkRocketFlyingDefaultDuration, 0.5f),
    T(FireworkRocketLaunchInterval, 0.08f), T(FireworkFireworkRocketLaunchInterval, 0.06f),
    T(PropellerGatheringDelay, 0.8f), T(PropPropSecondGatheringDelay, 0.12f),
    T(PropellerFlyingToLastChildDuration, 0.5f), T(ScotchActivationExpandDuration, 0.6f),
    T(ScotchActivationReduceDuration, 0.4f), T(ScotchAfterActivationDelay, -0.1f),
    T(FreezeWaveDelayCoefficient, 0.08f), T(ScotchGatheringDelay, 0.17f), T(RailsGatheringDelay, 1.0f / 60),
    T(WeddingShapesShiftDuration, 0.2f), T(WeddingShapesFadeDuration, 0.05f), T(WeddingSpawnSuperDelay, 0.16f),
    T(WeddingAfterSpawnDelay, 0.2f), T(PropellerFireworkExplosionEffectDelay, 0.33f),
    T(PropellerFireworkExplosionEffectSoundDelay, 40.0f / 60), T(PropellerFireworkRocketDelay1, 0.4f),
    T(PropellerFireworkRocketDelay2, 0.5f), T(PropellerFireworkRocketDelay3, 0.6f),
    T(PropellerFireworkRocketEffectSoundDelay, 25.0f / 60), T(PropellerFireworkRocketFlyingToCellDuration, 1.2f),
    T(PropellerFireworkGatheringDelay, 41.0f / 60), T(RailsPropellerRailsDelay, 0.1f),
    T(RailsPropellerProfitCellGatherDelay, 0.5f), T(RailsPropellerAfterProfitCellGatherDelay, 0.4f)};
#undef T

class TimingTable : public fw2test::Fw2Test, public ::testing::WithParamInterface<Speed> {
 protected:
  void SetUp() override {
    Fw2Test::SetUp();
    AnimationManager::ResetInstance();
  }
  void TearDown() override {
    AnimationManager::ResetInstance();
    Fw2Test::TearDown();
  }
};

TEST_P(TimingTable, EveryTimingIsItsBaseOverTheSpeed) {
  auto& a = AnimationManager::Instance();
  a.SetAnimationSpeed(Speed::Fast, false);  // from another speed: recomputed from the bases
  a.SetAnimationSpeed(GetParam(), false);
  const float s = static_cast<float>(static_cast<int>(GetParam()));
  ASSERT_EQ(std::size(kTimings), 53u);
  for (const Timing& t : kTimings) EXPECT_FLOAT_EQ((a.*t.get)(), t.base / s) << t.name;
  EXPECT_FLOAT_EQ(a.AnimationSpeedMod(), s);
  EXPECT_FLOAT_EQ(a.ExplosionAnimSpeedMod(), s);
  EXPECT_FLOAT_EQ(a.MoveToEndPointOverlapCoefficient(), 0.6f);
  EXPECT_FLOAT_EQ(a.BlowUpOverlapCoefficient(), 0.6f);
  EXPECT_LT(a.ScotchAfterActivationDelay(), 0.0f);
  EXPECT_FALSE(engine::Preferences::HasKey(AnimationManager::AnimationSpeedKey));
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimingTable, ::testing::Values(Speed::Normal, Speed::Fast, Speed::BotSuperfast),
                         [](const auto& info) { return framework::EnumToString(info.param); });

// ---- tween container

class TweensTest : public fw2test::Fw2Test {
 protected:
  engine::Transform& NewTransform(Vector3 at = {}) {
    auto& t = engine::GameObject::Create("moved")->GetTransform();
    t.SetPosition(at);
    return t;
  }
};

TEST_F(TweensTest, ContainerRecordsRemovesAndDisposesByTag) {
  TweenContainer c;
  auto& t = NewTransform();
  auto a = engine::Tweens::Move(t, {1, 0, 0}, 1);
  auto b = engine::Tweens::Move(t, {2, 0, 0}, 1);
  auto d = engine::Tweens::Move(t, {3, 0, 0}, 1);
  c.AddTween(engine::Tween(), std::nullopt);
  EXPECT_EQ(c.TagCount(), 0u) << "a null tween is ignored";
  c.AddTween(a, std::nullopt);
  c.AddTween(b, std::string("x"));
  c.AddTween(d, std::string("x"));
  EXPECT_EQ(c.Count(TweenContainer::TagDefault), 1u);
  c.RemoveTween(a, std::nullopt);
  EXPECT_FALSE(a.IsActive()) << "removing destroys it";
  EXPECT_EQ(c.Count(TweenContainer::TagDefault), 0u) << "the tag's list stays";
  c.Dispose(std::string("never"));
  EXPECT_TRUE(b.IsActive());
  c.Dispose(std::string("x"));
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(d.IsActive());
  EXPECT_FALSE(c.Count("x").has_value());
  auto e = engine::Tweens::Move(t, {1, 1, 0}, 1);
  c.AddTween(e, std::string("y"));
  c.Dispose(std::nullopt);
  EXPECT_FALSE(e.IsActive());
  EXPECT_EQ(c.TagCount(), 0u);
}

// ---- arcs

struct FakeView {
  engine::Transform* transform;
  engine::Transform* Transform() const { return transform; }
};

TEST(ArcDelays, HalvingOverlapDownToTheMinimum) {
  const auto d = AnimationManager::ArcStartDelays(6, 1.0f, 0.0f, 0.6f, 0.1f);
  const float expected[] = {0, 0.6f, 0.9f, 1.05f, 1.15f, 1.25f};
  ASSERT_EQ(d.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(d[static_cast<std::size_t>(i)], expected[i], 1e-5) << i;
  const auto shifted = AnimationManager::ArcStartDelays(2, 2.0f, 0.5f, 0.6f, 0.1f);
  EXPECT_NEAR(shifted[1], 0.5f + 1.2f, 1e-5);
}

TEST(ArcControl, SideFollowsTheSignOfTheAngle) {
  const auto up = AnimationManager::ArcControlPoint({0, 0, 0}, {2, 0, 0}, 45);
  EXPECT_NEAR(up.x, 1, 1e-5);
  EXPECT_NEAR(up.y, 1, 1e-5);
  const auto down = AnimationManager::ArcControlPoint({0, 0, 0}, {2, 0, 0}, -45);
  EXPECT_NEAR(down.y, -1, 1e-5);
  const auto right = AnimationManager::ArcControlPoint({0, -2, 0}, {0, 3, 0}, 45);
  EXPECT_GT(right.x, 0) << "vertical line: positive angles bend to the right";
  EXPECT_EQ(right.z, 0);
}

TEST_F(TweensTest, MoveViewsAlongArcStartsInTurnAndReportsTheEnd) {
  TweenContainer c;
  std::vector<FakeView> store{{&NewTransform()}, {&NewTransform()}, {&NewTransform()}};
  std::vector<FakeView*> views{&store[0], &store[1], &store[2]};
  std::vector<int> begun, done;
  int allDone = 0;
  const float total = AnimationManager::MoveViewsAlongArc<FakeView>(
      &c, views, [](int i) { return Vector3{static_cast<float>(i + 1), 5, 0}; }, 1.0f, 0.0f, 0.6f, 0.1f, 30,
      engine::Ease::Linear, false, [&](FakeView* v) { begun.push_back(static_cast<int>(v - store.data())); },
      [&](FakeView* v) { done.push_back(static_cast<int>(v - store.data())); }, [&] { ++allDone; }, std::nullopt);
  EXPECT_NEAR(total, 1.9f, 1e-5);
  StepSeconds(0.7);
  EXPECT_EQ(begun, (std::vector<int>{0, 1}));
  StepSeconds(1.3);
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(allDone, 1);
  EXPECT_EQ(store[2].transform->Position(), (Vector3{3, 5, 0}));
  EXPECT_EQ(c.Count(TweenContainer::TagDefault), 0u) << "each move leaves the container when it ends";
}

TEST_F(TweensTest, EmptyAndZeroLengthMovesStillReport) {
  int allDone = 0;
  EXPECT_EQ(AnimationManager::MoveViewsAlongArc<FakeView>(nullptr, {}, {}, 1, 0, 0.6f, 0.1f, 30, engine::Ease::Linear,
                                                           false, {}, {}, [&] { ++allDone; }, std::nullopt),
            0.0f);
  EXPECT_EQ(allDone, 1);
  TweenContainer c;
  FakeView still{&NewTransform({4, 4, 0})};
  std::vector<FakeView*> views{&still};
  int begun = 0;
  const float total = AnimationManager::MoveViewsAlongArc<FakeView>(
      &c, views, [](int) { return Vector3{4, 4, 0}; }, 1.0f, 0.5f, 0.6f, 0.1f, 30, engine::Ease::Linear, false,
      [&](FakeView*) { ++begun; }, {}, [&] { ++allDone; }, std::nullopt);
  EXPECT_NEAR(total, 1.5f, 1e-5);
  StepSeconds(0.6);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(allDone, 2) << "the all-done action runs although nothing moved";
  int now = 0;
  AnimationManager::MoveViewAlongArc<FakeView>(&c, &still, {4, 4, 0}, 0.0f, 0.0f, 30, engine::Ease::Linear, false,
                                               {}, [&](FakeView*) { ++now; }, std::nullopt);
  EXPECT_EQ(now, 1) << "no delay: at once";
}

TEST_F(TweensTest, DynamicArcBendsByWhereTheViewStarts) {
  auto& a = AnimationManager::Instance();
  FakeView low{&NewTransform({0, -2, 0})};
  FakeView high{&NewTransform({0, 3, 0})};
  const float d = a.MoveViewAlongDynamicArc<FakeView>(nullptr, &low, {0, 3, 0}, 0, 45, engine::Ease::Linear, false);
  EXPECT_NEAR(d, 5 * 0.12f, 1e-5);
  a.MoveViewAlongDynamicArc<FakeView>(nullptr, &high, {0, -2, 0}, 0, 45, engine::Ease::Linear, false);
  StepSeconds(0.3);
  EXPECT_LT(low.transform->Position().x, 0) << "negated angle from below";
  EXPECT_GT(high.transform->Position().x, 0) << "the given angle from above";
  AnimationManager::ResetInstance();
}

// ---- counters

struct CounterCase {
  const char* name;
  int64_t value;
  TextAnchor anchor;
  int symbols;
  const char* text;
};

class CounterText : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterText, Prepare) {
  const auto& c = GetParam();
  EXPECT_EQ(AnimationManager::PrepareCounterText(c.value, c.anchor, c.symbols, 3), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CounterText,
    ::testing::Values(CounterCase{"FiveDigitsInFull", 12345, TextAnchor::UpperCenter, 6, "12345"},
                      CounterCase{"Thousands", 123456, TextAnchor::UpperCenter, 6, "123K"},
                      CounterCase{"MillionsWithADecimal", 1500000, TextAnchor::UpperCenter, 6, "1.5M"},
                      CounterCase{"WholeMillions", 25000000, TextAnchor::UpperCenter, 6, "25M"},
                      CounterCase{"FourDigitsAtFive", 9999, TextAnchor::UpperCenter, 5, "9999"},
                      CounterCase{"TwelveThousandAtFive", 12000, TextAnchor::UpperCenter, 5, "12K"},
                      CounterCase{"HundredFiftyThousandAtFive", 150000, TextAnchor::UpperCenter, 5, "150K"},
                      CounterCase{"TwelveThousandAtFour", 12345, TextAnchor::UpperCenter, 4, "12K"},
                      CounterCase{"OneAndAHalfThousandAtFour", 1500, TextAnchor::UpperCenter, 4, "1.5K"},
                      CounterCase{"Billions", 3200000000LL, TextAnchor::UpperCenter, 4, "3.2B"},
                      CounterCase{"PaddedLeft", 7, TextAnchor::MiddleLeft, 4, "  7"},
                      CounterCase{"PaddedRight", 7, TextAnchor::MiddleRight, 4, "7  "},
                      CounterCase{"LongTextNotPadded", 1234, TextAnchor::LowerLeft, 6, "1234"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeCount, TargetsAndTexts) {
  const Vector3 p{2, 10, 1};
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget(p, 5, Dir::DefineByChangeSign).y, 11);
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget(p, -3, Dir::DefineByChangeSign).y, 8.5f);
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget(p, 0, Dir::DefineByChangeSign).y, 8.5f);
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget(p, -3, Dir::Up).y, 11);
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget(p, 5, Dir::Down).y, 8.5f);
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget({2, -10, 1}, 5, Dir::Up).y, -9) << "up below the origin too";
  EXPECT_FLOAT_EQ(AnimationManager::ChangeCountTarget({2, -10, 1}, 5, Dir::Down).y, -11.5f);
  EXPECT_EQ(AnimationManager::ChangeCountText(5), "+5");
  EXPECT_EQ(AnimationManager::ChangeCountText(-3), "-3");
  EXPECT_EQ(AnimationManager::ChangeCountText(0), "0");
}

TEST_F(TweensTest, CounterPulse) {
  auto* text = engine::GameObject::Create("counter")->AddComponent<engine::Text>();
  text->SetAlignment(TextAnchor::UpperCenter);
  engine::Tween pulse;
  AnimationManager::UpdateCounter(text, 4, 42, 0, 1.0f, pulse);
  EXPECT_EQ(text->GetText(), "42");
  EXPECT_FALSE(pulse.IsActive()) << "no change, no pulse";
  AnimationManager::UpdateCounter(text, 4, 50, 8, 1.0f, pulse);
  const engine::Tween first = pulse;
  EXPECT_TRUE(first.IsActive());
  engine::Time::SetTimeScale(0);  // the pulse runs on real time
  StepSeconds(0.3);
  EXPECT_NEAR(text->GetTransform().LocalScale().x, 1.25f, 1e-3);
  StepSeconds(0.1);
  EXPECT_EQ(text->GetText(), "50") << "set when the shrink begins";
  AnimationManager::UpdateCounter(text, 4, 60, 10, 1.0f, pulse);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(pulse.IsActive());
  StepSeconds(1.1);
  EXPECT_EQ(text->GetText(), "60");
  EXPECT_NEAR(text->GetTransform().LocalScale().x, 1.0f, 1e-4);
}

TEST_F(TweensTest, FadeToGivenAlphas) {
  TweenContainer c;
  auto* a = engine::GameObject::Create("a")->AddComponent<engine::SpriteRenderer>();
  auto* b = engine::GameObject::Create("b")->AddComponent<engine::SpriteRenderer>();
  const std::vector<float> ends{0.25f, 0.75f};
  AnimationManager::Fade(c, std::string("fade"), 0.5f, {a, b}, 0.0f, std::nullopt, &ends);
  EXPECT_FLOAT_EQ(a->GetColor().a, 0);
  EXPECT_EQ(c.Count("fade"), 2u);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(a->GetColor().a, 0.25f);
  EXPECT_FLOAT_EQ(b->GetColor().a, 0.75f);
  EXPECT_EQ(c.Count("fade"), 0u);
  const std::vector<float> wrongCount{0.5f};
  AnimationManager::Fade(c, std::nullopt, 0.5f, {a, b}, std::nullopt, std::nullopt, &wrongCount);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(a->GetColor().a, 0.25f) << "end alphas of the wrong count are not used";
  AnimationManager::Fade(c, std::nullopt, 0.5f, {a, b}, std::nullopt, 1.0f, nullptr);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(b->GetColor().a, 1.0f);
}

}  // namespace
