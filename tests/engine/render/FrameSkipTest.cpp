// A window skips the frames that repeat the picture on show, and draws
// every frame in which something changed, or after the window was exposed
// or resized; what shows is the same as drawing every frame.

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/App.h"
#include "engine/SdlBackend.h"
#include "engine/Time.h"
#include "engine/motion/Tween.h"
#include "engine/render/DrawSystem.h"

namespace {
using namespace engine;
using namespace rendertest;

class FrameSkipTest : public enginetest::EngineTest {
 public:
  static constexpr int kWidth = 64, kHeight = 48;
  void SetUp() override {
    EngineTest::SetUp();
    SdlBackend::Options options;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    if (!E().SetBackend(std::make_unique<SdlBackend>(options), error)) GTEST_SKIP() << "no video driver here: " << error;
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(kHeight / 2.0f);
    camera->SetBackgroundColor(kBlack);
    sprite = GameObject::Create("sprite");
    sprite->GetTransform().SetPosition({20, 20, 0});
    renderer = sprite->AddComponent<SpriteRenderer>(SolidSprite(kRed));
  }
  RenderDevice& Device() { return *E().GetBackend()->Device(); }
  // Steps one frame: whether it was drawn.
  bool Drawn() {
    Frames(1);
    return !Device().FrameSkipped();
  }
  GameObject* sprite = nullptr;
  SpriteRenderer* renderer = nullptr;
};

TEST_F(FrameSkipTest, AFrameThatRepeatsTheLastIsNotDrawn) {
  EXPECT_TRUE(Drawn()) << "the first frame";
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(Drawn());
  EXPECT_TRUE(Near(Device().ReadPixel(20, 20), kRed)) << "the picture on show stays";
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

struct ChangeCase {
  const char* name;
  std::function<void(FrameSkipTest&)> change;
};
class FrameSkipChangeTest : public FrameSkipTest, public ::testing::WithParamInterface<ChangeCase> {};

// Whatever changes what the frame shows gets the frame drawn, the next
// one repeating it skipped.
TEST_P(FrameSkipChangeTest, AFrameWithAChangeIsDrawnAndShowsIt) {
  Frames(2);
  GetParam().change(*this);
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Drawn());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameSkipChangeTest,
    ::testing::Values(
        ChangeCase{"Moved", [](FrameSkipTest& t) { t.sprite->GetTransform().SetPosition({21, 20, 0}); }},
        ChangeCase{"Tinted", [](FrameSkipTest& t) { t.renderer->SetColor({1, 0, 0, 0.5f}); }},
        // Same size and place, another picture.
        ChangeCase{"NewPicture", [](FrameSkipTest& t) { t.renderer->SetSprite(SolidSprite(kRed)); }},
        ChangeCase{"Hidden", [](FrameSkipTest& t) { t.sprite->SetActive(false); }},
        ChangeCase{"Background", [](FrameSkipTest&) { Camera::Main()->SetBackgroundColor(kBlue); }},
        ChangeCase{"Exposed", [](FrameSkipTest&) { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
        ChangeCase{"Resized", [](FrameSkipTest&) { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FrameSkipTest, EveryFrameOfATweenIsDrawnAndTheRestAfterItSkipped) {
  Frames(2);
  Tweens::Move(sprite->GetTransform(), {40, 20, 0}, 0.1f);
  int moved = 0;
  for (int i = 0; i < 120 && sprite->GetTransform().Position().x < 40; ++i) {
    const float before = sprite->GetTransform().Position().x;
    const bool drawn = Drawn();
    if (sprite->GetTransform().Position().x == before) continue;
    ++moved;
    EXPECT_TRUE(drawn) << "frame " << i;
  }
  ASSERT_EQ(sprite->GetTransform().Position().x, 40);
  EXPECT_GE(moved, 2);
  EXPECT_FALSE(Drawn());
  EXPECT_TRUE(Near(Device().ReadPixel(40, 20), kRed));
  EXPECT_TRUE(Near(Device().ReadPixel(20, 20), kBlack));
}

// A device drawing every frame and one skipping repeats, over the same
// scene changing now and then: the same picture after every frame.
TEST_F(FrameSkipTest, ThePictureIsTheSameAsDrawingEveryFrame) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(software, nullptr) << SDL_GetError();
  {
    auto every = RenderDevice::Wrap(software);
    for (int frame = 0; frame < 12; ++frame) {
      if (frame % 4 == 2) sprite->GetTransform().SetPosition({20.0f + static_cast<float>(frame), 20, 0});
      if (frame == 7) renderer->SetColor({0, 1, 0, 0.5f});
      Frames(1);
      DrawSystem::DrawFrame(*every);
      for (const auto& [x, y] : {std::pair{20, 20}, std::pair{26, 20}, std::pair{31, 22}, std::pair{5, 5}})
        EXPECT_EQ(Str(Device().ReadPixel(x, y)), Str(every->ReadPixel(x, y)))
            << "frame " << frame << " at " << x << ", " << y;
    }
  }
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(target);
}

// A picture whose texture goes while the frame still holds its draws is
// drawn before it goes.
TEST_F(FrameSkipTest, ATextureGoingWhileItsFrameIsHeldIsDrawnFirst) {
  Frames(2);
  sprite->SetActive(false);
  RenderDevice& device = Device();
  device.BeginFrame(kBlack);
  {
    auto texture = Texture::Solid(10, 10, kGreen);
    const Vertex2D corners[4] = {{{0, 0}, Color::White(), {0, 1}},
                                 {{0, 10}, Color::White(), {0, 0}},
                                 {{10, 10}, Color::White(), {1, 0}},
                                 {{10, 0}, Color::White(), {1, 1}}};
    device.AddQuad(texture.get(), corners);
  }
  device.EndFrame();
  EXPECT_FALSE(device.FrameSkipped());
  EXPECT_TRUE(Near(device.ReadPixel(5, 5), kGreen));
}

// Drawn in software (as with no GPU), the game's own picture is what the
// window shows: its surface holds the drawn frame, follows a change, and
// keeps the picture through a skipped frame.
class SoftwareWindowTest : public FrameSkipTest {
 public:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    FrameSkipTest::SetUp();
  }
  void TearDown() override {
    FrameSkipTest::TearDown();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
  // A pixel of the window surface, bottom-left origin.
  Color Shown(int x, int y) {
    SDL_Surface* shown = SDL_GetWindowSurface(static_cast<SdlBackend*>(E().GetBackend())->Window());
    if (!shown) return Color::Clear();
    const auto* row = static_cast<const Uint8*>(shown->pixels) + (shown->h - 1 - y) * shown->pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], shown->format, &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
  }
};

TEST_F(SoftwareWindowTest, TheWindowShowsTheGamesOwnPicture) {
  auto* window = static_cast<SdlBackend*>(E().GetBackend());
  EXPECT_EQ(window->Renderer(), nullptr);
  ASSERT_TRUE(Device().IsOffscreen());
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(Near(Shown(20, 20), kRed));
  EXPECT_TRUE(Near(Shown(40, 40), kBlack));
  sprite->GetTransform().SetPosition({40, 40, 0});
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(Near(Shown(40, 40), kRed));
  EXPECT_TRUE(Near(Shown(20, 20), kBlack));
  EXPECT_FALSE(Drawn());
  EXPECT_TRUE(Near(Shown(40, 40), kRed)) << "a skipped frame leaves the picture on show";
  for (int y : {0, 10, 30, kHeight - 1})
    for (int x : {0, 25, kWidth - 1}) EXPECT_EQ(Str(Shown(x, y)), Str(Device().ReadPixel(x, y))) << x << ", " << y;
}

TEST_F(FrameSkipTest, TheWindowKeepsToTheTargetFrameRate) {
  App::SetTargetFrameRate(20);
  Frames(1);
  const float start = Time::UnscaledTime();
  // The first frame sets the pace; the next three wait for their slots.
  Frames(4);
  App::SetTargetFrameRate(-1);
  // Sleeps last at least as long as asked.
  EXPECT_GE(Time::UnscaledTime() - start, 3 / 20.0f - 0.005f);
}

}  // namespace
