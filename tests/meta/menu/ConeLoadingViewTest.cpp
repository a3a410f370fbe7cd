// The cone screen: never done before its push-off and light-cone clips,
// lean blinks at least 3 seconds apart, the cone filled with the progress.

#include <gtest/gtest.h>

#include <string>

#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "MenuSupport.h"

namespace menus_test {
namespace {

// A clip of `length` seconds that counts its plays through its event.
framework::ClipPtr CountingClip(const std::string& name, float length) {
  return engine::AnimationClip::Parse(
      "{\"name\":\"" + name + "\",\"length\":" + std::to_string(length) + ",\"loop\":false,\"curves\":[]," +
          "\"events\":[{\"time\":0.05,\"function\":\"" + name + "\",\"string\":\"\",\"float\":0,\"int\":0}]}",
      name);
}

class ClipCounter final : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& e) override {
    heard.push_back({e.function, engine::Time::FrameCount()});
    return true;
  }
  struct Heard {
    std::string name;
    int64_t frame;
  };
  std::vector<Heard> heard;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& h : heard) n += h.name == name;
    return n;
  }
};

class ConeTest : public MenuTest {
 protected:
  void Build(int preloadSteps) {
    engine::SceneManager::RegisterScene("cone", [this] {
      auto* go = engine::RectTransform::CreateObject("Cone", menus::BuildMenuCanvas("Canvas", 0));
      cone = go->AddComponent<menus::ConeLoadingView>();
      cone->animator = go->AddComponent<engine::Animator>();
      counter = go->AddComponent<ClipCounter>();
      auto* fill = engine::RectTransform::CreateObject("Fill", &go->GetTransform());
      cone->fullConeView = fill->AddComponent<engine::Image>();
      cone->leanBlinkingClip = CountingClip("lean", 0.5f);
      cone->pushOffClip = CountingClip("push", 0.5f);
      cone->lightConeClip = CountingClip("light", 0.5f);
      cone->Init(&data, nullptr, nullptr);
    });
    engine::SceneManager::RegisterScene("target", [this] { ++targetBuilds; });
    for (int i = 0; i < preloadSteps; ++i) engine::SceneManager::AddPreloadStep("target", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("cone"));
    Step();
  }

  CommonData data;
  engine::Ref<menus::ConeLoadingView> cone;
  engine::Ref<ClipCounter> counter;
  int targetBuilds = 0;
};

TEST_F(ConeTest, AFastLoadStillWaitsForThePushOffAndTheLightCone) {
  Build(0);
  ASSERT_TRUE(cone->LoadScene("target"));
  std::vector<ClipCounter::Heard> heard;
  for (int i = 0; i < 600 && targetBuilds == 0; ++i) {
    if (counter.Get()) heard = counter->heard;
    Step();
  }
  ASSERT_EQ(targetBuilds, 1);
  // The first look finds the load not begun: one lean blink, then the
  // push-off, and the light cone only once the whole push-off has played.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].name, "lean");
  EXPECT_EQ(heard[1].name, "push");
  EXPECT_EQ(heard[2].name, "light");
  EXPECT_GE(heard[1].frame - heard[0].frame, 30);
  EXPECT_GE(heard[2].frame - heard[1].frame, 30);
}

TEST_F(ConeTest, LeanBlinksComeAtLeastThreeSecondsApartWhileTheLoadIsYoung) {
  // 600 frames to 0.9: below 0.4 for about 4.4 s.
  Build(600);
  ASSERT_TRUE(cone->LoadScene("target"));
  Step(2);
  EXPECT_LT(cone->fullConeView->FillAmount(), 0.4f);
  for (int i = 0; i < 1200 && targetBuilds == 0; ++i) {
    if (cone.Get() && cone->PushOffDone()) break;
    Step();
  }
  ASSERT_TRUE(cone.Get());
  std::vector<int64_t> blinks;
  for (const auto& h : counter->heard)
    if (h.name == "lean") blinks.push_back(h.frame);
  ASSERT_EQ(blinks.size(), 2u);
  EXPECT_GE(blinks[1] - blinks[0], 180);
  EXPECT_EQ(counter->Count("push"), 1);
  EXPECT_GE(cone->fullConeView->FillAmount(), 0.4f);
}

}  // namespace
}  // namespace menus_test
