#pragma once
// A fresh headless engine drawing a portrait screen (drawn only when
// $GAME_TEST_SHOTS is set), its main camera and a screen-space canvas of the
// screen's size, for screens tested on their own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ShotSupport.h"

namespace test_support {

// The canvas object; none (and a test failure) when the engine cannot start.
inline engine::GameObject* StartDrawnCanvas(int width, int height, engine::Color background) {
  engine::Engine::ResetInstance();
  std::string error;
  const bool draw = std::getenv("GAME_TEST_SHOTS") != nullptr;
  if (!engine::Engine::GetInstance().SetBackend(
          std::make_unique<engine::HeadlessBackend>(1.0 / 60, width, height, draw), error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->AddComponent<engine::Camera>()->SetBackgroundColor(background);
  auto* canvas = engine::RectTransform::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  static_cast<engine::RectTransform&>(canvas->GetTransform()).SetSizeDelta({float(width), float(height)});
  return canvas;
}

// The frame as drawn now, as <name>.png in $GAME_TEST_SHOTS.
inline void ShotOfEngine(const std::string& name) {
  if (auto* device = engine::Engine::GetInstance().GetBackend()->Device())
    WriteShot(*device, name);
  else
    ExpectFrameShowsWhole(name);
}

}  // namespace test_support
