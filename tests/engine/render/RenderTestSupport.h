#pragma once
// Drawing tests: a fresh engine on a headless backend that draws into a
// small off-screen picture, a camera that maps one world unit to one pixel
// with the origin at the bottom-left corner, and pictures made in code.

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"

namespace rendertest {

inline const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

inline bool Near(engine::Color a, engine::Color b, float eps = 0.03f) {
  return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps;
}

inline std::string Str(engine::Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// A picture of `w` × `h` in `fill`, with rectangles (x, y from the top-left) painted over.
struct Paint {
  int x, y, w, h;
  engine::Color color;
};
inline std::shared_ptr<engine::Texture> Picture(int w, int h, engine::Color fill, std::initializer_list<Paint> paints = {}) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto b = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, b(fill.r), b(fill.g), b(fill.b), b(fill.a)));
  for (const Paint& p : paints) {
    SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, b(p.color.r), b(p.color.g), b(p.color.b), b(p.color.a)));
  }
  return engine::Texture::FromSurface(s, "test picture");
}

// One world unit per pixel: sprites made with pixelsPerUnit 1.
inline std::shared_ptr<engine::Sprite> SolidSprite(engine::Color c, int w = 10, int h = 10) {
  return engine::Sprite::FromTexture(engine::Texture::Solid(w, h, c), 1);
}

class DrawTest : public enginetest::EngineTest {
 protected:
  static constexpr int kWidth = 100, kHeight = 100;
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, true), error))
        << error;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kHeight / 2.0f);
    camera->SetBackgroundColor(kBlack);
  }
  engine::RenderDevice& Device() { return *E().GetBackend()->Device(); }
  // Draws one frame and reads a pixel (bottom-left origin).
  engine::Color PixelAfterFrame(int x, int y) {
    Frames(1);
    return Device().ReadPixel(x, y);
  }
  engine::Color Pixel(int x, int y) { return Device().ReadPixel(x, y); }
  engine::SpriteRenderer* SpriteAt(engine::Color c, engine::Vector2 at, int w = 10, int h = 10,
                                   engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create("sprite", parent);
    go->GetTransform().SetPosition({at.x, at.y, 0});
    return go->AddComponent<engine::SpriteRenderer>(SolidSprite(c, w, h));
  }
  // Writes the current frame for a person to look at: into the folder
  // GAME_TEST_SHOTS names, else the test's temporary folder.
  void Save(const std::string& name) {
    const char* shots = std::getenv("GAME_TEST_SHOTS");
    std::string dir = ::testing::TempDir();
    if (shots && *shots) {
      std::error_code ec;
      std::filesystem::create_directories(shots, ec);
      dir = std::string(shots) + "/";
    }
    SDL_Surface* s = Device().Capture();
    std::string error;
    engine::RenderDevice::SavePng(s, dir + name, error);
    SDL_FreeSurface(s);
  }
  engine::Camera* camera = nullptr;
};

}  // namespace rendertest
