#pragma once
// Writes a drawn frame for a person to look at, as <name>.png into the
// folder $GAME_TEST_SHOTS names; nothing when it is not set.

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderDevice.h"

namespace test_support {

inline void WriteShot(engine::RenderDevice& device, const std::string& name) {
  const char* dir = std::getenv("GAME_TEST_SHOTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  SDL_Surface* s = device.Capture();
  std::string error;
  EXPECT_TRUE(engine::RenderDevice::SavePng(s, std::filesystem::path(dir) / (name + ".png"), error)) << error;
  SDL_FreeSurface(s);
}

}  // namespace test_support
