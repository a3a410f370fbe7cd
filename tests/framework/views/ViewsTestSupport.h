#pragma once
// View tests: a fresh headless engine on its fixed 1/60 s clock that draws
// into a small off-screen picture (one world unit = 10 pixels, origin at the
// bottom-left corner), a manual wall clock for pool time stamps, the view
// templates registered, and the frames written as PNG files into the folder
// GAME_TEST_SHOTS names, when it is set.

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/views/ViewTemplates.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace viewtest {

inline const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1},
    kWhite{1, 1, 1, 1};

inline bool Near(engine::Color a, engine::Color b, float eps = 0.04f) {
  return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps;
}
inline bool NearV(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) { return engine::Approximately(a, b, eps); }

inline std::shared_ptr<engine::AnimationClip> Clip(float length, bool loop = false) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "clip";
  clip->length = length;
  clip->loop = loop;
  return clip;
}

class ViewsTest : public enginetest::EngineTest {
 protected:
  static constexpr int kWidth = 200, kHeight = 200;
  static constexpr float kPixelsPerUnit = 10;

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, true), error))
        << error;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({kWidth / 2.0f / kPixelsPerUnit, kHeight / 2.0f / kPixelsPerUnit, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kHeight / 2.0f / kPixelsPerUnit);
    camera->SetBackgroundColor({0.12f, 0.12f, 0.16f, 1});
  }
  void TearDown() override {
    test_support::RestoreGameTemplates();
    EngineTest::TearDown();
  }

  // Seconds of game time, frame by frame.
  void Seconds(double s) { E().StepSeconds(s); }

  // A screen-space canvas over the whole picture (canvas units = pixels).
  engine::Transform& CanvasRoot() {
    if (!canvasGo_) {
      canvasGo_ = engine::RectTransform::CreateObject("Canvas");
      canvasGo_->AddComponent<engine::Canvas>();
    }
    return canvasGo_->GetTransform();
  }
  // Places a UI object by its bottom-left corner, in pixels.
  static void Place(engine::GameObject& go, float x, float y, engine::Vector2 size = {60, 60}) {
    auto& rt = static_cast<engine::RectTransform&>(go.GetTransform());
    rt.SetSizeDelta(size);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({x, y});
  }

  engine::RenderDevice& Device() { return *E().GetBackend()->Device(); }
  engine::Color Pixel(int x, int y) { return Device().ReadPixel(x, y); }
  // A world point's pixel (bottom-left origin).
  engine::Color WorldPixel(float x, float y) {
    return Pixel(static_cast<int>(x * kPixelsPerUnit), static_cast<int>(y * kPixelsPerUnit));
  }

  // Writes the last frame as <name>.png into $GAME_TEST_SHOTS (if set).
  void Shot(const std::string& name) { test_support::WriteShot(Device(), name); }

  engine::Camera* camera = nullptr;
  test_support::ScopedWallClock wallClock{1'700'000'000};

 private:
  engine::GameObject* canvasGo_ = nullptr;
};

// A behaviour with no hooks, to host routines.
class Host : public engine::Behaviour {};

}  // namespace viewtest
