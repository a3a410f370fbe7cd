#pragma once
// The HUD widget tests: a fresh headless engine on its 1/60 s clock drawing
// into a 360 × 640 portrait picture, a screen-space canvas in pixels with a
// camera whose world unit is one pixel (so the goals' trails line up), the
// view and HUD templates registered, the shipped texts, and the frames
// written as PNG files into $GAME_TEST_SHOTS when it is set.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/engine/EngineTestSupport.h"
#include "content/localisation/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/AnimationManager.h"
#include "framework/views/ViewTemplates.h"
#include "level/hud/HudWidgetTemplates.h"
#include "framework/services/CommonData.h"
#include "tests/support/LanguageTestSupport.h"
#include "tests/support/ShotSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/GameTemplates.h"

namespace hudtest {

class Names : public LanguageManager::INamesProvider {
 public:
  std::optional<std::string> GetPetName() override { return "Rex"; }
  std::optional<std::string> GetPlayerName() override { return "Ann"; }
};

class HudTest : public enginetest::EngineTest {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(E().SetBackend(std::make_unique<engine::HeadlessBackend>(1.0 / 60, kWidth, kHeight, true), error))
        << error;
    framework::AnimationManager::ResetInstance();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->GetTransform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(kHeight / 2.0f);
    camera_->SetBackgroundColor({0.16f, 0.2f, 0.3f, 1});
    canvas_ = engine::RectTransform::CreateObject("HudCanvas");
    canvas_->AddComponent<engine::Canvas>();
    LanguageManager::GetInstance().SetNamesProvider(&names_);
    common_.LanguageManager = &LanguageManager::GetInstance();
    Frames(1);  // the canvas lays itself over the screen
  }
  void TearDown() override {
    test_support::RestoreGameTemplates();
    framework::AnimationManager::ResetInstance();
    EngineTest::TearDown();
  }

  engine::Transform& Canvas() { return canvas_->GetTransform(); }
  engine::Canvas& RootCanvas() { return *canvas_->GetComponent<engine::Canvas>(); }
  // Places a UI rectangle with its centre `at` pixels from the bottom-left corner.
  static void Place(engine::Component& c, engine::Vector2 at) {
    auto& rt = static_cast<engine::RectTransform&>(c.GetTransform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition(at);
  }
  // A widget just built, placed `at`; a failed build fails the test here.
  template <typename T>
  static T& Placed(T* made, engine::Vector2 at) {
    if (!made) throw std::runtime_error("the widget's template did not build");
    Place(*made, at);
    return *made;
  }
  LanguageManager& Language(LanguageISOCode code) {
    auto& lang = LanguageManager::GetInstance();
    lang.SetLanguage(code, false);
    return lang;
  }
  void Seconds(double s) { E().StepSeconds(s); }
  engine::RenderDevice& Device() { return *E().GetBackend()->Device(); }
  void Shot(const std::string& name) { test_support::WriteShot(Device(), name); }

  test_support::ShippedLanguages languages_;
  Names names_;
  CommonData common_;
  engine::Camera* camera_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
};

inline const LanguageISOCode kLanguages[] = {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru};

}  // namespace hudtest
