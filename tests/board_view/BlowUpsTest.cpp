// The plain blow-up of a matched piece: how long it lasts in both views, its
// steps on the drawn board (swell, burst and sound, then the picture goes),
// the colours of the burst by piece kind, and the burst effect's systems.

#include <string>
#include <vector>

#include "BoardViewTestSupport.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/CellView.h"
#include "engine/Templates.h"

namespace {

using boardviewtest::BoardViewTest;
using boardviewtest::Nine;
using Speed = framework::AnimationManager::AnimationSpeed;

// Added to waits so that they end just past an event and not on its very edge.
constexpr float kFrame = 1.0f / 60;

framework::AnimationManager& Anim() { return framework::AnimationManager::Instance(); }

// Takes channels from 0 to 255 and gives an opaque colour from 0 to 1.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

::testing::AssertionResult SameRgb(engine::Color a, engine::Color b) {
  // One and a half steps of an 8-bit channel: a rounding difference of one step passes, two steps
  // fail. Alpha is not compared.
  constexpr float eps = 1.5f / 255;
  if (std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                       << ", " << b.b << ")";
}

class BlowUpTest : public BoardViewTest {
 protected:
  // The one burst effect out of its pool, or none.
  framework::PooledParticleSystemView* TakenBurst() {
    framework::PooledParticleSystemView* found = nullptr;
    int taken = 0;
    drawn->shapeBlowUpEffectViewPool->ForEachTookObject([&](framework::PooledParticleSystemView* e) {
      found = e;
      ++taken;
    });
    EXPECT_LE(taken, 1);
    return found;
  }
  // Counts calls of the sound callback, to show that it comes once and not early.
  int sounds = 0;
};

// ---- how long

TEST_F(BlowUpTest, BothViewsWaitTheBlowUpClipAtEverySpeed) {
  for (Speed speed : {Speed::Normal, Speed::Fast, Speed::BotSuperfast}) {
    SCOPED_TRACE(framework::EnumToString(speed));
    // Lets go of the last round's boards before their views are replaced.
    ctrls.clear();
    auto& drawnBoard = BuildDrawn(Nine());
    headless = std::make_unique<HeadlessGridView>(host);
    auto& headlessBoard = Build(*headless, board_test::PartFromText(Nine()));
    Anim().SetAnimationSpeed(speed, false);
    // The enum's number is the speed factor itself, so the clip's length divided by it is the
    // expected wait.
    const float expected = board_view::ShapeBlowUpClip / static_cast<float>(static_cast<int>(speed));
    EXPECT_FLOAT_EQ(drawn->BlowUpShapeSimultaneous(*drawnBoard.Model().Get(3, 3), {}), expected);
    EXPECT_FLOAT_EQ(headless->BlowUpShapeSimultaneous(*headlessBoard.Model().Get(3, 3), {}), expected);
    EXPECT_FLOAT_EQ(drawn->ShapeBlowUpDuration(), expected);
    // The manager is shared by the whole program, so the next round's boards would otherwise be
    // built at this round's speed.
    Anim().SetAnimationSpeed(Speed::Normal, false);
  }
}

// ---- the drawn steps

TEST_F(BlowUpTest, ThePieceSwellsThenBurstsWithItsSoundAndLeavesWhenTheClipEnds) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& cell = *g.Model().Get(4, 4);
  auto& cellView = dynamic_cast<CellView&>(drawn->CellView(cell));
  auto* picture = cellView.ShapeSpriteView();
  ASSERT_NE(picture, nullptr);
  // Read before the blow-up, since the clip changes the scale and the swell is measured against
  // this value.
  const float scale = picture->LocalScale().x;

  const float d = drawn->BlowUpShapeSimultaneous(cell, [this] { ++sounds; });
  const float burstAt = Anim().BlowUpEffectDelay();
  // Burst and sound must fall inside the clip; the wait of d - burstAt further down would be
  // negative otherwise.
  ASSERT_LT(burstAt, d);
  auto* burst = TakenBurst();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(cellView.EffectViewCount(), 0);

  Seconds(0.1);  // the clip's widest point
  EXPECT_GT(picture->LocalScale().x, scale * 1.1f);
  EXPECT_EQ(sounds, 0);
  EXPECT_FALSE(burst->ParticleSystem()->IsPlaying());

  // A tenth has already passed, so this lands one frame after burstAt, the first moment at which
  // the sound is certain to have come.
  Seconds(burstAt - 0.1 + kFrame);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(cellView.EffectViewCount(), 1);
  EXPECT_TRUE(burst->ParticleSystem()->IsPlaying());
  EXPECT_EQ(cellView.ShapeSpriteView(), picture);  // still shown while it shrinks
  EXPECT_TRUE(engine::Approximately(burst->Position(), picture->Position(), 1e-3f));

  // Brings the clock to d plus one frame, just past the clip's end.
  Seconds(d - burstAt);
  EXPECT_EQ(cellView.ShapeSpriteView(), nullptr);
  EXPECT_TRUE(picture->IsFree());
  // The burst began before the clip ended, so waiting its full length from here is enough for it
  // to be back in the pool.
  Seconds(burst->Duration());
  EXPECT_EQ(TakenBurst(), nullptr);
  EXPECT_EQ(cellView.EffectViewCount(), 0);
  EXPECT_EQ(sounds, 1);
}

// A new piece that lands in the cell before the blow-up has ended may get
// the very picture that blew up, back from the pool: it stays.
TEST_F(BlowUpTest, APictureTakenAgainBeforeTheEndIsNotTakenAway) {
  auto& g = BuildDrawn(Nine());
  ICellCtrl& cell = *g.Model().Get(4, 4);
  auto* blown = drawn->CellView(cell).ShapeSpriteView();
  const float d = drawn->BlowUpShapeSimultaneous(cell, {});
  // Halfway through the clip, while its ending step is still to come.
  Seconds(d / 2);
  drawn->SpawnShape(cell, 0, 0);
  auto* fresh = drawn->CellView(cell).ShapeSpriteView();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh, blown) << "the pool is full: the only free picture is the one that blew up";
  // Runs half a clip past the old blow-up's end. If that ending removed whatever picture it had
  // started with, the new piece would vanish here.
  Seconds(d);
  EXPECT_EQ(drawn->CellView(cell).ShapeSpriteView(), fresh);
  EXPECT_FALSE(fresh->IsFree());
}

// ---- colours

struct ColorCase {
  ShapeType type;
  engine::Color start;     // the root system's start colour
  engine::Color inner0End;  // where the first inner system's gradient ends
  engine::Color inner1End;  // and the second's
};

// Sand and stone kinds share both inner end colours, so only the start colour, yellow or white,
// tells them apart. Green and blue kinds share the sky end but differ in the other two.
const engine::Color kWhiteStart = Rgb(255, 192, 178), kYellowStart = Rgb(255, 255, 0), kBlueStart = Rgb(86, 206, 255),
                    kGreenStart = Rgb(66, 255, 0);
const engine::Color kOrange = Rgb(255, 174, 0), kDeepOrange = Rgb(255, 153, 0), kLime = Rgb(93, 255, 0),
                    kDeepBlue = Rgb(0, 55, 255), kSky = Rgb(0, 223, 255);

const ColorCase kColorCases[] = {
    {ShapeType::Timber, kGreenStart, kLime, kSky},           {ShapeType::Dirt, kGreenStart, kLime, kSky},
    {ShapeType::Sand, kYellowStart, kOrange, kDeepOrange},   {ShapeType::Brick, kYellowStart, kOrange, kDeepOrange},
    {ShapeType::Water, kBlueStart, kDeepBlue, kSky},         {ShapeType::Lego, kBlueStart, kDeepBlue, kSky},
    {ShapeType::Stone, kWhiteStart, kOrange, kDeepOrange},   {ShapeType::Bamboo, kWhiteStart, kOrange, kDeepOrange},
    {ShapeType::Crystal, kWhiteStart, kOrange, kDeepOrange}, {ShapeType::Gul, kWhiteStart, kOrange, kDeepOrange},
    {ShapeType::Iron, kWhiteStart, kOrange, kDeepOrange},
};

class BlowUpColorTest : public BlowUpTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(BlowUpColorTest, TheBurstAndItsInnerSystemsTakeTheKindsColours) {
  const ColorCase& c = GetParam();
  auto& g = BuildDrawn(Nine(), {}, GravityDirect::Bottom);
  ICellCtrl& cell = *g.Model().Get(4, 4);
  // The type goes in before the spawn, so that the new picture and the colours of the burst both
  // follow this kind and not the piece the board was built with.
  cell.SetShapeType(c.type);
  drawn->SpawnShape(cell, 0, 0);
  drawn->BlowUpShapeSimultaneous(cell, {});
  auto* burst = TakenBurst();
  ASSERT_NE(burst, nullptr);
  // Must stop the test on failure, because both entries are indexed right below.
  ASSERT_EQ(burst->InnerParticleSystemViewList.size(), 2u);
  engine::ParticleSystem& root = *burst->ParticleSystem();
  engine::ParticleSystem& inner0 = *burst->InnerParticleSystemViewList[0]->ParticleSystem();
  engine::ParticleSystem& inner1 = *burst->InnerParticleSystemViewList[1]->ParticleSystem();
  EXPECT_TRUE(SameRgb(root.startColor.ConstantColor(), c.start));
  // Evaluating at 1 gives the colour at the very end of a spark's life.
  EXPECT_TRUE(SameRgb(inner0.colorOverLifetime.Evaluate(1), c.inner0End));
  EXPECT_TRUE(SameRgb(inner1.colorOverLifetime.Evaluate(1), c.inner1End));
  // What is drawn: a live spark is the start colour times the set's
  // gradient at some point of its life.
  Seconds(Anim().BlowUpEffectDelay() + 0.05);
  ASSERT_GT(root.ParticleCount(), 0);
  ASSERT_GT(inner0.ParticleCount(), 0);
  ASSERT_GT(inner1.ParticleCount(), 0);
  const engine::Color spark = root.Colors()[0];
  // The spark's age is unknown, so 101 points of the gradient from 0 to 1 are tried and one match
  // is enough. With a green start of (66, 255, 0), for example, a gradient value of half grey
  // would give about (33, 128, 0).
  bool matches = false;
  for (int i = 0; i <= 100 && !matches; ++i) {
    const engine::Color g = root.colorOverLifetime.Evaluate(static_cast<float>(i) / 100);
    matches = SameRgb(spark, {c.start.r * g.r, c.start.g * g.g, c.start.b * g.b, 1});
  }
  EXPECT_TRUE(matches) << spark.r << ", " << spark.g << ", " << spark.b;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BlowUpColorTest, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return framework::EnumToString(info.param.type); });

// ---- the effect's systems

TEST_F(BlowUpTest, TheBurstTemplateIsARootSystemWithTwoInnerSystemsPlayedAsOne) {
  engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Grid/Effects/ShapeBlowUp");
  ASSERT_NE(go, nullptr);
  auto* effect = go->GetComponent<framework::PooledParticleSystemView>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->InnerParticleSystemViewList.size(), 2u);
  engine::ParticleSystem& root = *effect->ParticleSystem();
  ASSERT_EQ(root.InnerSystemCount(), 2);
  // The latest moment a root spark can still be alive: the wait, the time of emission, then one
  // full life. The effect's duration must be the longest of this and the inner systems' own, so if
  // the root ended at 0.6 and an inner system at 0.8, it would be 0.8.
  float longest = root.startDelay + root.duration + root.startLifetime;
  for (int i = 0; i < 2; ++i) {
    auto* inner = effect->InnerParticleSystemViewList[static_cast<std::size_t>(i)];
    // The inner systems must be the same objects in the view's list and in the root system, and
    // sit under the root's transform, so that playing or moving the root takes them along.
    EXPECT_EQ(root.InnerSystem(i), inner->ParticleSystem());
    EXPECT_NE(inner->ParticleSystem(), &root);
    EXPECT_EQ(inner->GetTransform().Parent(), &go->GetTransform());
    longest = std::max(longest, inner->Duration());
  }
  EXPECT_FLOAT_EQ(effect->Duration(), longest);
  // The board's layer reaches every system.
  effect->SetSortingLayerID(77);
  for (auto* inner : effect->InnerParticleSystemViewList) EXPECT_EQ(inner->SortingLayerID(), 77);
  effect->Play();
  Seconds(2 * kFrame);
  EXPECT_GT(root.ParticleCount(), 0);
  for (auto* inner : effect->InnerParticleSystemViewList) EXPECT_GT(inner->ParticleSystem()->ParticleCount(), 0);
  // Waiting the reported duration has to be enough for the last spark to die, or a pool relying on
  // it would take the effect back too early.
  Seconds(effect->Duration());
  EXPECT_FALSE(root.IsAlive());
}

// ---- the laser from the moves counter

class LaserTest : public BlowUpTest {
 protected:
  // Unlike the burst lookup, this does not check that only one is out; it gives the last one
  // found, or null.
  framework::PooledParticleSystemView* TakenLaser() {
    framework::PooledParticleSystemView* found = nullptr;
    drawn->laserEffectViewPool->ForEachTookObject([&](framework::PooledParticleSystemView* e) { found = e; });
    return found;
  }
};

TEST_F(LaserTest, FliesTintedAndSizedToItsTargetAndBurstsWhiteThereWhenAsked) {
  for (bool blowUp : {false, true}) {
    SCOPED_TRACE(blowUp ? "with burst" : "without burst");
    ctrls.clear();
    BuildDrawn(Nine());
    auto* counter = engine::GameObject::Create("moves")->AddComponent<framework::CanvasView>();
    // Well above the target cell, so the flight goes down and its progress can be read from y
    // alone.
    counter->SetPosition({1, 10, 0});
    drawn->movesCounterUI = counter;
    drawn->LoadFinishWin();  // the level's win loads the laser
    const engine::Vector3 target = drawn->CellWorldPosition({4, 4});
    const engine::Color tint{0.2f, 0.9f, 0.4f, 1};

    const float d = drawn->MoveLaserFromMovesTo(target, tint, 1.5f, blowUp);
    EXPECT_FLOAT_EQ(d, Anim().LaserMovingTime());
    auto* laser = TakenLaser();
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(engine::Approximately(laser->Position(), {1, 10, 0}, 1e-4f));
    EXPECT_TRUE(SameRgb(laser->MaterialMainColor(), tint));
    // The size argument multiplies the scale the effect had at first, not the one left from an
    // earlier flight.
    EXPECT_FLOAT_EQ(laser->LocalScale().x, laser->InitialLocalScale.x * 1.5f);
    EXPECT_TRUE(laser->ParticleSystem()->IsEmitting());
    Seconds(d / 2);
    // Still above the target at half time: the laser travels and does not jump there.
    EXPECT_GT(laser->Position().y, target.y);
    Seconds(d / 2 + kFrame);
    EXPECT_TRUE(engine::Approximately(laser->Position(), target, 1e-3f));
    // On arrival it stops making new sparks but stays out of its pool while the old ones fade,
    // which is why the last wait includes its duration.
    EXPECT_FALSE(laser->ParticleSystem()->IsEmitting());
    auto* burst = TakenBurst();
    if (!blowUp) {
      EXPECT_EQ(burst, nullptr);
    } else {
      ASSERT_NE(burst, nullptr);
      EXPECT_TRUE(engine::Approximately(burst->Position(), target, 1e-3f));
      // The burst keeps the white start colour even though the laser was tinted green: the tint is
      // for the laser alone.
      EXPECT_TRUE(SameRgb(burst->ParticleSystem()->startColor.ConstantColor(), kWhiteStart));
    }
    // Without a burst there is nothing more to wait for, so its share is zero; with one, the sum
    // covers both effects.
    Seconds(laser->Duration() + (burst ? burst->Duration() : 0));
    EXPECT_EQ(TakenLaser(), nullptr);
    EXPECT_EQ(TakenBurst(), nullptr);
  }
}

// ---- a picture of it

class BlowUpShotTest : public BlowUpTest {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(BlowUpShotTest, ARowOfKindsBurstsInTheirColours) {
  auto& g = BuildDrawn(Nine());
  // One kind per column, with all four start colours among them, so a wrong colour stands out
  // beside its neighbours.
  const ShapeType kinds[] = {ShapeType::Timber, ShapeType::Sand,   ShapeType::Water,
                             ShapeType::Stone,  ShapeType::Brick,  ShapeType::Lego,
                             ShapeType::Dirt,   ShapeType::Bamboo, ShapeType::Crystal};
  for (int c = 0; c < 9; ++c) {
    ICellCtrl& cell = *g.Model().Get(4, c);
    cell.SetShapeType(kinds[c]);
    drawn->SpawnShape(cell, 0, 0);
  }
  // Lets the new pieces settle before they are blown up together, so the row bursts in step.
  Seconds(0.5);
  for (int c = 0; c < 9; ++c) drawn->BlowUpShapeSimultaneous(*g.Model().Get(4, c), {});
  // The first picture shows the bursts 0.08 seconds old, the second 0.18, when the colours have
  // moved along their gradients.
  Seconds(Anim().BlowUpEffectDelay() + 0.08);
  Shot("blow_up_row");
  Seconds(0.1);
  Shot("blow_up_row_late");
}

TEST_F(BlowUpShotTest, TheLaserFliesFromTheMovesCounter) {
  BuildDrawn(Nine());
  // Loading the effect and setting the counter may come in either order, but both must be done
  // before the laser is sent off.
  drawn->LoadFinishWin();
  auto* counter = engine::GameObject::Create("moves")->AddComponent<framework::CanvasView>();
  counter->SetPosition({1, 9.8f, 0});
  drawn->movesCounterUI = counter;
  const float d = drawn->MoveLaserFromMovesTo(drawn->CellWorldPosition({2, 6}), {1, 0, 0, 1}, 2.0f, true);
  Seconds(d / 2);
  Shot("laser_flight");
  // A tenth of a second past the arrival, so the burst has had time to spread before the picture
  // is taken.
  Seconds(d / 2 + 0.1);
  Shot("laser_burst");
}

}  // namespace
