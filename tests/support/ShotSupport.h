#pragma once
// Writes a drawn frame for a person to look at, as <name>.png into the
// folder $GAME_TEST_SHOTS names (nothing when it is not set), and first
// checks what the frame shows, so that a picture test asserts something
// whether or not its picture is written: every text on screen shows whole
// and every button lies inside its canvas.

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "TextFitSupport.h"

namespace test_support {

inline std::string PathOf(const engine::GameObject& go) {
  std::string path = go.Name();
  for (engine::Transform* t = go.GetTransform().Parent(); t; t = t->Parent()) path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// The on-screen box of a rectangle, as its world corners span it.
inline engine::Rect WorldBox(engine::RectTransform& rect) {
  engine::Vector3 c[4];
  rect.GetWorldCorners(c);
  const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {left, bottom, right - left, top - bottom};
}

// Every active text shows whole; every active button of a root canvas lies
// inside that canvas when it covers the screen (half a unit of slack for
// rounding), but for those in a scrolled or clipped list, which may lie past
// its edge.
inline void ExpectFrameShowsWhole(const std::string& shot) {
  WholeTextCheck texts;
  for (engine::GameObject* root : engine::World::Current().RootObjects()) {
    if (!root->ActiveInHierarchy() || !root->GetComponent<engine::Canvas>()) continue;
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(&root->GetTransform());
    if (!canvasRect) continue;
    const engine::Rect screen = WorldBox(*canvasRect);
    // Only a canvas laid over the whole screen tells where the screen's edges are.
    const bool coversScreen = std::fabs(canvasRect->GetRect().width - static_cast<float>(engine::Screen::Width())) < 1 &&
                              std::fabs(canvasRect->GetRect().height - static_cast<float>(engine::Screen::Height())) < 1;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
      if (!text->Enabled() || VisibleText(text->GetText()).empty() || text->GetColor().a <= 0.0f) continue;
      const std::string why = texts.WhyNot(*text, /*asDrawn=*/true);
      EXPECT_TRUE(why.empty()) << shot << ": text " << PathOf(text->GetGameObject()) << " \"" << text->GetText()
                               << "\" does not show whole: " << why;
    }
    if (!coversScreen) continue;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
      auto* rect = dynamic_cast<engine::RectTransform*>(&button->GetTransform());
      if (!rect || !button->Enabled() || button->GetComponentInParent<engine::ScrollRect>() ||
          button->GetComponentInParent<engine::RectMask2D>())
        continue;
      const engine::Rect box = WorldBox(*rect);
      const bool inside = box.x >= screen.x - 0.5f && box.y >= screen.y - 0.5f &&
                          box.x + box.width <= screen.x + screen.width + 0.5f &&
                          box.y + box.height <= screen.y + screen.height + 0.5f;
      EXPECT_TRUE(inside) << shot << ": button " << PathOf(button->GetGameObject()) << " at (" << box.x << ", "
                          << box.y << ") " << box.width << "x" << box.height << " lies outside its canvas "
                          << screen.width << "x" << screen.height;
    }
  }
}

inline void WriteShot(engine::RenderDevice& device, const std::string& name) {
  ExpectFrameShowsWhole(name);
  const char* dir = std::getenv("GAME_TEST_SHOTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  SDL_Surface* s = device.Capture();
  std::string error;
  EXPECT_TRUE(engine::RenderDevice::SavePng(s, std::filesystem::path(dir) / (name + ".png"), error)) << error;
  SDL_FreeSurface(s);
}

}  // namespace test_support
