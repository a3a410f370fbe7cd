/*
 * Resets the engine singleton before and after each test and hands the test a behaviour to work
 * through, with frames stepped on request.
 */
#pragma once
// A fresh headless engine on its 1/60 s virtual clock, and a host object.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace fwtest {

class HostBehaviour : public engine::Behaviour {};

class EngineTest : public ::testing::Test {
 protected:
  // An override must call this first: hostObject and host are null until it has run.
  void SetUp() override {
    engine::Engine::ResetInstance();
    engine::Time::SetTimeScale(1.0f);
    hostObject = engine::GameObject::Create("host");
    host = hostObject->AddComponent<HostBehaviour>();
  }
  void TearDown() override {
    // Keeps a scale set by the test from carrying over.
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::ResetInstance();
  }
  engine::Engine& Eng() { return engine::Engine::GetInstance(); }
  void Step(int frames = 1) { Eng().StepFrames(frames); }

  engine::GameObject* hostObject = nullptr;
  HostBehaviour* host = nullptr;
};

}  // namespace fwtest
