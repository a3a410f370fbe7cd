#pragma once
// A fresh headless engine on its 1/60 s virtual clock, preferences in a
// temporary data folder, a manual wall clock and a host behaviour.

#include <gtest/gtest.h>

#include <memory>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/motion/Tween.h"
#include "tests/support/TestSupport.h"

namespace fw2test {

class HostBehaviour : public engine::Behaviour {};

class Fw2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::Tweens::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::App::SetDataFolder(folder.Path());
    engine::Preferences::ResetInstance();
    hostObject = engine::GameObject::Create("host");
    host = hostObject->AddComponent<HostBehaviour>();
  }
  void TearDown() override {
    engine::Tweens::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::ResetInstance();
    engine::Preferences::ResetInstance();
    engine::App::ResetDataFolder();
  }
  void Step(int frames = 1) { engine::Engine::GetInstance().StepFrames(frames); }
  // Frames until `seconds` of the 1/60 s clock have passed.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  test_support::TempFolder folder{"fw2"};
  test_support::ScopedWallClock wallClock{1'700'000'000};
  engine::GameObject* hostObject = nullptr;
  HostBehaviour* host = nullptr;
};

}  // namespace fw2test
