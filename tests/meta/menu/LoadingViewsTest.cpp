// The loading screens: activation held back until the progress check after
// 0.9, the device kept awake meanwhile, the reset scene's reload and the
// reset cover's fades.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/motion/Animator.h"
#include "framework/services/AppSettings.h"
#include "MenuSupport.h"

namespace menus_test {
namespace {

using menus::LoadingView;

class LoadingViewTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The scene with the screen, and a target whose load takes 100 frames to 0.9.
    engine::SceneManager::RegisterScene("screen", [this] {
      view = menus::BuildLoadingView(menus::BuildMenuCanvas("Canvas", 0));
      view->Init(&data, nullptr, nullptr);
    });
    // The builder runs when the scene is activated, not while it loads, so targetBuilds turning 1
    // marks the end of the wait.
    engine::SceneManager::RegisterScene("target", [this] { ++targetBuilds; });
    for (int i = 0; i < kPreloadSteps; ++i) engine::SceneManager::AddPreloadStep("target", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("screen"));
    Step();
  }
  // The sleep timeout is static state that outlives a test, so it is reset here and a value such
  // as 30 does not reach the next one.
  void TearDown() override {
    framework::AppSettings::Reset();
    MenuTest::TearDown();
  }

  static constexpr int kPreloadSteps = 100;
  // The view gets this record by pointer in Init. As a fixture member it outlives the test body.
  CommonData data;
  // The reference can become empty once the target replaces the screen, so the frame loop asks
  // Get() before calling through it.
  engine::Ref<LoadingView> view;
  int targetBuilds = 0;
};

TEST_F(LoadingViewTest, ActivationWaitsForTheCheckAfterNinetyPercentAndTheDeviceStaysAwake) {
  framework::AppSettings::SetSleepTimeout(30);
  ASSERT_TRUE(view->LoadScene("target"));
  EXPECT_EQ(framework::AppSettings::SleepTimeout(), framework::AppSettings::NeverSleep);
  int frame = 0, heldFrame = -1;
  // The load is shared, so its progress can be read without going through the view again.
  std::shared_ptr<engine::AsyncSceneLoad> load;
  while (targetBuilds == 0 && frame < 400) {
    Step();
    ++frame;
    if (!load && view.Get()) load = view->CurrentLoad();
    // The timeout is checked only before the target is built, because activation is followed by
    // its return to 30.
    if (targetBuilds == 0) {
      EXPECT_EQ(framework::AppSettings::SleepTimeout(), framework::AppSettings::NeverSleep);
      if (heldFrame < 0 && load && load->Progress() >= LoadingView::ProgressLimit) heldFrame = frame;
    }
  }
  ASSERT_EQ(targetBuilds, 1);
  // 0.9 comes after about 1.7 s; the checks come once a second, so the
  // scene waits for the one at 2 s, then the post-load frame.
  EXPECT_GT(heldFrame, 60);
  // At 60 frames a second this puts 0.9 between the checks at 1 s and 2 s. Changing kPreloadSteps
  // moves it and can break these bounds.
  EXPECT_LT(heldFrame, 120);
  EXPECT_GT(frame, 120);
  // Four frames of slack after the check at frame 120 cover the post-load frame and the
  // activation.
  EXPECT_LE(frame, 124);
  EXPECT_EQ(framework::AppSettings::SleepTimeout(), 30);
}

TEST_F(LoadingViewTest, AnUnknownSceneIsRefusedAndNothingChanges) {
  framework::AppSettings::SetSleepTimeout(30);
  test_support::LogCapture log;
  EXPECT_FALSE(view->LoadScene("no_such_scene"));
  // A load begun in spite of the refusal would get these frames to show itself.
  Step(5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "screen");
  EXPECT_EQ(framework::AppSettings::SleepTimeout(), 30);
  EXPECT_TRUE(log.Contains("no_such_scene"));
}

TEST_F(LoadingViewTest, TheFirstScenesRecordNeedsOnlyItsSleepManager) {
  // A record with nothing but its own sleep-timeout manager carries a load.
  ASSERT_EQ(data.SaveManager, nullptr);
  // The limit of 400 frames is well above the roughly 124 a load needs, so a stuck load fails the
  // test instead of hanging it.
  ASSERT_TRUE(view->LoadScene("target"));
  for (int i = 0; i < 400 && targetBuilds == 0; ++i) Step();
  EXPECT_EQ(targetBuilds, 1);
}

struct ResetCase {
  const char* name;
  std::string sceneName;
  std::string expected;
};

// Googletest finds this by its name and prints the case's label on a failure instead of its raw
// bytes.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetSceneTest : public MenuTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetSceneTest, TheResetSceneReloadsTheNamedScene) {
  int builds = 0;
  engine::SceneManager::RegisterScene("map", [&builds] { ++builds; });
  test_support::LogCapture log;
  // The name is set through a static call, so it must be in place before the reset scene is
  // loaded.
  menus::CoreReset::SetResetSceneName(GetParam().sceneName);
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::ResetSceneName));
  for (int i = 0; i < 120 && engine::SceneManager::ActiveSceneName() != GetParam().expected; ++i) Step();
  // The loop stops at the first match. Two more frames show that the scene stays active and that
  // the map is not built a second time.
  Step(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GetParam().expected);
  if (GetParam().expected == "map") {
    EXPECT_EQ(builds, 1);
  }
}

// Only a registered scene other than the reset scene is reloaded. An empty name, an unknown one
// and "reset" all end in the main menu.
INSTANTIATE_TEST_SUITE_P(Names, ResetSceneTest,
                         ::testing::Values(ResetCase{"Named", "map", "map"},
                                           ResetCase{"Empty", "", menus::MainMenuSceneName},
                                           ResetCase{"Unknown", "gone", menus::MainMenuSceneName},
                                           ResetCase{"ItselfAgain", "reset", menus::MainMenuSceneName}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AFadeInStartedDuringAFadeOutCancelsItAndRunsItsActionAfterTheClip) {
  menus::ResetLoadingView* cover = nullptr;
  engine::SceneManager::RegisterScene("cover", [&cover] {
    cover = menus::BuildResetLoadingView(menus::BuildMenuCanvas("Canvas", 0));
  });
  ASSERT_TRUE(engine::SceneManager::LoadScene("cover"));
  Step();
  ASSERT_NE(cover, nullptr);
  cover->ShowFadeOut();
  // Ten frames put the fade-out under way, so the fade-in has something to cancel.
  Step(10);
  bool covered = false;
  cover->ShowFadeIn([&covered] { covered = true; });
  // The cast drops a part frame, so the action is checked two frames either side of the end. A
  // clip of 0.5 s would give 30 frames, with checks after 28 and 32.
  const int frames = static_cast<int>(cover->fadeInClip->Length() * 60);
  Step(frames - 2);
  EXPECT_FALSE(covered);
  Step(4);
  EXPECT_TRUE(covered);
  // The cancelled fade-out never hid the cover.
  Step(60);
  EXPECT_TRUE(cover->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace menus_test
