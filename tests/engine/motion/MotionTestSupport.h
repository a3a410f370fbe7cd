#pragma once
// The motion tests' fixture: a fresh headless engine (from the engine tests)
// with no tween left over from an earlier test.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"
#include "engine/motion/Tween.h"

namespace motiontest {

class MotionTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Tweens::Reset();
  }
  void TearDown() override {
    engine::Tweens::Reset();
    EngineTest::TearDown();
  }
  // Frames on a clock of `step` seconds.
  void UseStep(double step) {
    engine::Time::SetMaximumDeltaTime(1);
    E().SetClock(std::make_unique<engine::VirtualClock>(step));
  }
  engine::Transform& NewTransform(const std::string& name = "Moved") {
    return engine::GameObject::Create(name)->GetTransform();
  }
};

// A component with a colour, as sprites and texts have.
class Tinted : public engine::Behaviour {
 public:
  engine::Color GetColor() const { return color_; }
  void SetColor(engine::Color c) { color_ = c; }

 private:
  engine::Color color_ = engine::Color::White();
};

// A component with an alpha of its own, as canvas groups have.
class Faded : public engine::Behaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1;
};

}  // namespace motiontest
