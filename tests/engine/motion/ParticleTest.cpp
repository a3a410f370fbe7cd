/*
 * Steps particle systems and trails frame by frame and checks their counts, positions, colours and
 * random streams. It also replaces the global new and delete with versions that count heap
 * allocations while a flag is set. Two tests use this to require that stepping and drawing
 * allocate nothing: they warm up, zero the counter, set the flag, run the loop and clear the flag
 * before checking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "engine/Backend.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/TrailRenderer.h"
#include "engine/render/DrawContext.h"
#include "MotionTestSupport.h"

// Counts heap allocations while a test asks for it.
namespace {
// Both are atomic because operator new can be called from several threads. They are
// constant-initialised, so allocations made before main can already read them.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// These replacements serve the whole test program, not just this file's tests. A size of 0 is
// raised to 1 because malloc(0) may return null, while new must return a valid pointer or throw.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow form reports failure by returning null, so it can't share the throwing version's
// body.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Each form of delete has to end in free, because the replaced forms of new get their memory from
// malloc. Change them together or not at all.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
using engine::ParticleSystem;

class ParticleTest : public motiontest::MotionTest {
 protected:
  // The fixed non-zero seed makes a system emit the same particles on each run; a test that needs
  // the seed chosen at play sets it back to 0.
  ParticleSystem* NewSystem(const char* name = "effect") {
    auto* s = engine::GameObject::Create(name)->AddComponent<ParticleSystem>(500);
    s->SetRandomSeed(1234);
    return s;
  }
};

TEST_F(ParticleTest, TotalDurationIsTheLongestOfTheSystemAndItsInnerSystems) {
  auto* root = NewSystem();
  root->startDelay = 0.2f;
  root->duration = 1;
  root->startLifetime = 0.5f;
  // Delay, duration and lifetime add up: 0.2 + 1 + 0.5 = 1.7. The inner system then gives 0 + 2 +
  // 0.5 = 2.5 and takes over as the longest.
  EXPECT_FLOAT_EQ(root->TotalDuration(), 1.7f);
  auto* inner = NewSystem("inner");
  inner->startDelay = 0;
  inner->duration = 2;
  inner->startLifetime = 0.5f;
  root->AddInnerSystem(inner);
  EXPECT_FLOAT_EQ(root->TotalDuration(), 2.5f);
  // The inner total drops to 1.0 after it was added, so the root must work out its total anew on
  // each call and not store it.
  inner->duration = 0.5f;
  EXPECT_FLOAT_EQ(root->TotalDuration(), 1.7f);
  EXPECT_EQ(root->InnerSystem(0), inner);
  EXPECT_EQ(root->InnerSystem(1), nullptr);
  EXPECT_EQ(root->InnerSystem(-1), nullptr);
}

TEST_F(ParticleTest, RateAndBurstsEmitAfterTheDelayAndStopLetsParticlesFinish) {
  auto* s = NewSystem();
  s->startDelay = 0.5f;
  s->duration = 1;
  s->startLifetime = 0.5f;
  s->emissionRate = 10;
  s->bursts = {{0, 20}};
  s->Play();
  Frames(29);  // the delay
  EXPECT_EQ(s->ParticleCount(), 0);
  Frames(1);  // 0.5 s: the burst at the start of the cycle
  EXPECT_EQ(s->ParticleCount(), 20);
  Frames(15);  // 0.25 s of emission: the burst and 2 more
  EXPECT_EQ(s->ParticleCount(), 22);
  Frames(15);  // the burst has died out (lifetime 0.5); 5 from the rate live
  EXPECT_EQ(s->ParticleCount(), 5);
  // Stop ends the emission, but the system counts as playing until its last particle dies. The 31
  // frames below outlast the lifetime of 0.5 s.
  s->Stop();
  EXPECT_FALSE(s->IsEmitting());
  EXPECT_TRUE(s->IsPlaying());
  Frames(31);
  EXPECT_EQ(s->ParticleCount(), 0);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(ParticleTest, LoopingSystemBurstsEveryCycleAndClearEmpties) {
  auto* s = NewSystem();
  s->loop = true;
  s->duration = 0.5f;
  // With a lifetime of 10 s nothing dies during the test, so the count is the plain sum of the
  // bursts: 2 cycles of 3.
  s->startLifetime = 10;
  s->emissionRate = 0;
  s->bursts = {{0.1f, 3}};
  s->Play();
  Frames(60);  // cycles at 0.1, 0.6
  EXPECT_EQ(s->ParticleCount(), 6);
  EXPECT_TRUE(s->IsEmitting());
  s->Clear();
  EXPECT_EQ(s->ParticleCount(), 0);
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(ParticleTest, GravityColourOverLifetimeAndRotation) {
  auto* s = NewSystem();
  // Without speed of its own the particle moves by gravity alone, and with no emission rate the
  // one from Emit sits at index 0.
  s->startSpeed = 0;
  s->gravityModifier = 1;
  s->startLifetime = 2;
  s->emissionRate = 0;
  s->startColor = engine::Color{1, 0, 0, 1};
  s->colorOverLifetimeEnabled = true;
  s->colorOverLifetime.SetKeys({{0, engine::Color::White()}, {1, {0, 0, 0, 1}}}, {{0, 1}, {1, 0}});
  s->SetStartRotationDegrees(90);
  EXPECT_NEAR(s->startRotation, std::numbers::pi_v<float> / 2, 1e-6);
  EXPECT_NEAR(s->StartRotationDegrees(), 90.0f, 1e-4);
  s->Play();
  s->Emit(1);
  Frames(60);
  const float dt = 1.0f / 60;
  // Each step adds gravity to the velocity before moving, so after n steps the fall is g * dt^2 *
  // n(n+1)/2. For 60 steps that is about 0.508 g, against 0.5 g for the continuous formula; the
  // tolerance tells the two apart.
  EXPECT_NEAR(s->Positions()[0].y, ParticleSystem::kGravity * dt * dt * 60 * 61 / 2, 1e-3);
  // The particle is 1 s old out of 2, so the gradient stands at grey 0.5 and alpha 0.5. It
  // multiplies the start colour: red gives 1 * 0.5, green stays 0 * 0.5 = 0.
  EXPECT_NEAR(s->Colors()[0].a, 0.5f, 1e-3);
  EXPECT_NEAR(s->Colors()[0].r, 0.5f, 1e-3);
  EXPECT_EQ(s->Colors()[0].g, 0.0f);
  EXPECT_NEAR(s->Rotations()[0], std::numbers::pi_v<float> / 2, 1e-6);
}

// `drawSeed` seeds the stream of what is only drawn.
std::vector<float> RunEffect(std::uint32_t seed, std::uint64_t drawSeed) {
  // Each run starts from a new engine, so the effect of an earlier run can't be stepped along with
  // it. The cosmetic stream is seeded before Play, which is when a system with seed 0 takes its
  // seed.
  engine::Engine::ResetInstance();
  engine::Random::Cosmetic().Seed(drawSeed);
  auto* s = engine::GameObject::Create("effect")->AddComponent<ParticleSystem>(200);
  s->SetRandomSeed(seed);
  s->shapeRadius = 1;
  s->emissionRate = 30;
  s->startSpeed = 2;
  s->Play();
  engine::Engine::GetInstance().StepFrames(40);
  std::vector<float> out;
  // Folds both coordinates into one number; the weight of 7 keeps a swap of x and y from giving
  // the same sum.
  for (int i = 0; i < s->ParticleCount(); ++i) out.push_back(s->Positions()[i].x + 7 * s->Positions()[i].y);
  engine::Engine::ResetInstance();
  return out;
}

TEST_F(ParticleTest, SameSeedRepeatsAndTheCosmeticStreamSeedsTheRest) {
  // A non-zero seed decides the effect by itself, whatever the cosmetic stream holds. With seed 0
  // the result follows the cosmetic stream.
  EXPECT_EQ(RunEffect(5, 1), RunEffect(5, 2));
  EXPECT_NE(RunEffect(5, 1), RunEffect(6, 1));
  EXPECT_EQ(RunEffect(0, 9), RunEffect(0, 9));
  EXPECT_NE(RunEffect(0, 9), RunEffect(0, 10));
}

// A game plays the same drawn or headless: effects never take the game's draws.
TEST_F(ParticleTest, PlayingLeavesTheGamesRandomDrawsAlone) {
  engine::Random::Seed(4);
  const int expected = engine::Random::Range(0, 1 << 30);
  // Seeding again rewinds the game's stream, so the draw after the effect must equal the first
  // one. If the effect took even one number, the last check would see a later draw.
  engine::Random::Seed(4);
  auto* s = NewSystem();
  s->SetRandomSeed(0);  // seeded at play
  s->emissionRate = 30;
  s->Play();
  Frames(10);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
}

TEST_F(ParticleTest, StepsAllocateNothingAfterCreation) {
  auto* s = NewSystem();
  s->loop = true;
  s->emissionRate = 400;
  s->startLifetime = 1;
  s->bursts = {{0, 50}};
  s->colorOverLifetimeEnabled = true;
  s->colorOverLifetime.SetKeys({{0, engine::Color::White()}}, {{0, 1}, {1, 0}});
  s->Play();
  Frames(2);
  // Everything that may allocate for its own sake, such as the test macros, stays outside the span
  // in which counting is true.
  allocations = 0;
  counting = true;
  for (int i = 0; i < 10'000; ++i) ParticleSystem::StepAll(1.0 / 60, 1.0 / 60);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  // Guards against an empty success: 400 a second with a lifetime of 1 s must keep hundreds of
  // particles alive, or the loop has measured nothing.
  EXPECT_GT(s->ParticleCount(), 300);
}

TEST_F(ParticleTest, DrawingParticlesAndTrailsAllocatesNothing) {
  std::string error;
  ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, 64, 64, true), error)) << error;
  engine::RenderDevice& device = *E().GetBackend()->Device();
  auto* s = NewSystem();
  s->loop = true;
  s->emissionRate = 600;
  s->startLifetime = 0.5f;
  auto* renderer = s->GetGameObject().AddComponent<engine::ParticleSystemRenderer>();
  auto& flyer = NewTransform("flyer");
  auto* trail = flyer.GetGameObject().AddComponent<engine::TrailRenderer>(64);
  trail->minVertexDistance = 0;
  s->Play();
  Frames(60);
  engine::DrawContext context(device, {});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      // The trail's object walks through 50 positions and jumps back to the first, so points keep
      // being added and dropped throughout.
      flyer.SetPosition({static_cast<float>(i % 50), 0, 0});
      ParticleSystem::StepAll(1.0 / 60, 1.0 / 60);
      engine::TrailRenderer::StepAll(1.0 / 60, 1.0 / 60);
      renderer->Draw(context);
      trail->Draw(context);
      device.Flush();
    }
  };
  frames(60);  // the device's own buffers grow to the frame's size
  allocations = 0;
  counting = true;
  frames(1'000);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_GT(renderer->QuadCount(), 200);
  EXPECT_EQ(trail->QuadCount(), 29) << "a quad between each two of its 30 points (0.5 s)";
}

TEST_F(ParticleTest, RendererKeepsSortingAndColours) {
  auto* go = engine::GameObject::Create("effect");
  auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
  r->SetSortingLayerID(3);
  r->SetSortingOrder(-2);
  r->SetNamedColor("_TintColor", {0, 1, 0, 1});
  EXPECT_EQ(r->SortingLayerID(), 3);
  EXPECT_EQ(r->SortingOrder(), -2);
  EXPECT_EQ(r->NamedColor("_TintColor"), (engine::Color{0, 1, 0, 1}));
  // A colour name that was not set reads as white.
  EXPECT_EQ(r->NamedColor("_Other"), engine::Color::White());
}

TEST_F(ParticleTest, TrailFollowsItsObjectAndForgetsOldPoints) {
  auto& t = NewTransform("flyer");
  auto* trail = t.GetGameObject().AddComponent<engine::TrailRenderer>(64);
  trail->time = 0.25f;
  trail->startWidth = 1;
  trail->endWidth = 0;
  trail->minVertexDistance = 0.1f;
  engine::Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
  Frames(30);
  // One point a frame (1/6 unit apart), none older than 0.25 s.
  EXPECT_EQ(trail->PointCount(), 15);
  // Point 0 is the newest. After 0.5 s of a linear move of 10 units in 1 s the object is at 5.
  EXPECT_NEAR(trail->Point(0).x, 5.0f, 1e-3);
  EXPECT_NEAR(trail->WidthAt(0), 1.0f, 1e-4);
  // Point 14 is the oldest, close to the 0.25 s limit, so its width has shrunk nearly to the end
  // width of 0.
  EXPECT_LT(trail->WidthAt(14), 0.1f);
  EXPECT_LT(trail->ColorAt(14).a, trail->ColorAt(0).a);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
  // The move still has half a second to run, so the trail stays empty because emitting is off and
  // not because the object stands still.
  trail->emitting = false;
  Frames(5);
  EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
