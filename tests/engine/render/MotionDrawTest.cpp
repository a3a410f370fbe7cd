// Particles, trails, clips and tweens seen in the pixels of off-screen
// frames (set GAME_TEST_SHOTS=DIR to keep the frames as PNG files).

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/TrailRenderer.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
using namespace engine;
using namespace rendertest;

// Each test builds a small scene on the off-screen picture from DrawTest, steps a number of
// frames, then checks single pixels against colours worked out from the scene. The camera maps one
// world unit to one pixel, so positions double as pixel coordinates. Frames advance by 1/60 s,
// which turns tween, clip and trail times into frame counts. Tweens are reached through static
// calls, so they are reset before the test body and again before the engine is torn down.
class MotionDrawTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    Tweens::Reset();
  }
  void TearDown() override {
    Tweens::Reset();
    DrawTest::TearDown();
  }
  // Looser than Near, so red that is partly blended with black still counts, while the blue
  // backdrop does not.
  bool Reddish(Color c) { return c.r > 0.3f && c.g < 0.2f && c.b < 0.2f; }
  // Particles that stay where they are born, around (50, 50), for 5 s.
  ParticleSystem* StillParticles(const char* name, float size, Color color) {
    // The system is returned set up but not started; a test finishes its settings and then calls
    // Play. The fixed seed makes the birth places repeat from run to run.
    auto* go = GameObject::Create(name);
    go->GetTransform().SetPosition({50, 50, 0});
    auto* system = go->AddComponent<ParticleSystem>(100);
    system->startSpeed = 0;
    system->startSize = size;
    system->startLifetime = 5;
    system->emissionRate = 0;
    system->startColor = color;
    system->SetRandomSeed(7);
    return system;
  }
};

TEST_F(MotionDrawTest, ParticleBurstDrawsInItsColourInsideItsAreaAndSortsByOrder) {
  auto* backdrop = SpriteAt(kBlue, {50, 50}, 40, 40);
  backdrop->SetSortingOrder(1);
  auto* system = StillParticles("burst", 6, kRed);
  system->shapeRadius = 10;
  system->bursts = {{0, 40}};
  auto* renderer = system->GetGameObject().AddComponent<ParticleSystemRenderer>();
  renderer->SetSortingOrder(2);
  system->Play();
  Frames(3);
  Save("particle_burst.png");
  ASSERT_EQ(system->ParticleCount(), 40);

  for (int i = 0; i < system->ParticleCount(); ++i) {
    // The particles have no speed and one colour, so the pixel under each centre must be red even
    // where they overlap.
    const Vector2 p = system->Positions()[i].XY();
    EXPECT_TRUE(Near(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), kRed)) << "particle " << i;
  }
  // Nothing red beyond the shape's radius and half a particle.
  int redOutside = 0, redInside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!Reddish(Pixel(x, y))) continue;
      // The half is added to measure from the pixel's centre. A 6-unit square born on the rim
      // reaches half its diagonal further out, 3 * 1.414 = 4.24, so red may extend to 14.24.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - 50, static_cast<float>(y) + 0.5f - 50);
      (d > 10 + 3 * std::sqrt(2.0f) ? redOutside : redInside)++;
    }
  EXPECT_EQ(redOutside, 0);
  EXPECT_GT(redInside, 100);
  // 18 units below the centre is past the burst's 14.24 but still on the backdrop, which reaches
  // down to y = 32 - 2 = 30.
  EXPECT_TRUE(Near(Pixel(50, 32), kBlue)) << "the backdrop around the burst";

  renderer->SetSortingOrder(0);
  // ReadPixel sees the last drawn picture, so the new order shows only after another frame.
  Frames(1);
  Save("particle_burst_below.png");
  const Vector2 p = system->Positions()[0].XY();
  EXPECT_TRUE(Near(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), kBlue)) << "below the backdrop now";
}

TEST_F(MotionDrawTest, ParticleColourIsMultipliedByTheMaterialColour) {
  auto* system = StillParticles("tinted", 10, {1, 1, 0, 1});
  // Channel by channel, yellow (1, 1, 0) times cyan (0, 1, 1) leaves green (0, 1, 0).
  system->GetGameObject().AddComponent<ParticleSystemRenderer>()->SetMaterialColor({0, 1, 1, 1});
  system->Play();
  system->Emit(1);
  EXPECT_TRUE(Near(PixelAfterFrame(50, 50), kGreen));
}

TEST_F(MotionDrawTest, TrailDrawsBehindAMovingObject) {
  auto* flyer = SpriteAt(kGreen, {20, 50}, 6, 6);
  auto* trail = flyer->GetGameObject().AddComponent<TrailRenderer>(64);
  trail->time = 0.5f;
  trail->startWidth = 6;
  trail->endWidth = 2;
  trail->colorGradient = Gradient{kRed, kRed};
  trail->minVertexDistance = 0.5f;
  // Below the flyer, so that the sprite covers the trail's head at x = 50.
  trail->SetSortingOrder(-1);
  Tweens::Move(flyer->GetTransform(), {80, 50, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(31);  // halfway: the object at x = 50
  Save("trail.png");
  // 60 units in one second is one unit a frame, so 1.5 allows a frame and a half of drift. The
  // pixel checks below depend on this position, hence the assert.
  ASSERT_NEAR(flyer->GetTransform().Position().x, 50, 1.5f);
  EXPECT_TRUE(Near(Pixel(50, 50), kGreen)) << "the object over its own trail";
  // The sprite covers x = 47 to 53, so these three columns show the trail alone.
  for (int x : {30, 38, 44}) EXPECT_TRUE(Reddish(Pixel(x, 50))) << "behind, at x = " << x;
  EXPECT_TRUE(Near(Pixel(60, 50), kBlack)) << "nothing ahead";
  // Even at its widest, 6, the trail reaches only y = 53.
  EXPECT_TRUE(Near(Pixel(40, 56), kBlack)) << "nothing beside";
  EXPECT_TRUE(Near(Pixel(15, 50), kBlack)) << "points older than its time are gone";
}

TEST_F(MotionDrawTest, ClipFadingASpriteHalvesItsPixelsAtMidTime) {
  auto* sprite = SpriteAt(kRed, {50, 50}, 20, 20);
  auto clip = AnimationClip::Parse(R"({"name": "fade", "length": 1, "curves": [
      {"path": "", "component": "SpriteRenderer", "property": "color.a", "keys": [[0, 1], [1, 0]]}]})",
                                   "fade.json");
  sprite->GetGameObject().AddComponent<Animator>()->PlayClip(clip);
  Frames(1);
  // Kept now because the following frames redraw the picture.
  const float start = Pixel(50, 50).r;
  Frames(30);
  Save("clip_fade.png");
  EXPECT_NEAR(start, 1.0f, 0.04f);
  // Red 1 at alpha 0.5 over black gives 0.5; the tolerance covers about two frames of the fade.
  EXPECT_NEAR(Pixel(50, 50).r, 0.5f, 0.04f) << "half the alpha over black";
  EXPECT_NEAR(sprite->GetColor().r, 1.0f, 1e-6f) << "only the alpha is animated";
}

TEST_F(MotionDrawTest, TweenColorToOnAnImageReachesItsColour) {
  auto* canvasGo = RectTransform::CreateObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* imageGo = RectTransform::CreateObject("image", &canvasGo->GetTransform());
  auto& rt = static_cast<RectTransform&>(imageGo->GetTransform());
  // Anchors at opposite corners with a zero size delta stretch the image over the whole canvas, so
  // (50, 50) lies on it.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  auto* image = imageGo->AddComponent<Image>();
  image->SetColor(kRed);
  Tweens::ColorTo(*image, kGreen, 0.25f);
  const Color first = PixelAfterFrame(50, 50);
  EXPECT_TRUE(first.r > 0.8f && first.g < 0.2f) << Str(first);
  // The tween lasts 0.25 * 60 = 15 frames. This reads frame 9, and no ease was chosen, so the
  // check only asks for some of both colours.
  Frames(8);
  const Color mid = Pixel(50, 50);
  EXPECT_TRUE(mid.r > 0.1f && mid.g > 0.1f) << Str(mid);
  // Frame 19 in all, past the end of the tween.
  Frames(10);
  Save("image_color_to.png");
  EXPECT_TRUE(Near(Pixel(50, 50), kGreen));
}

}  // namespace
