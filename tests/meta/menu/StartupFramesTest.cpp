// The road from the first scene to the main menu takes a handful of frames:
// the loading screen does not hold a scene that is ready behind a second of
// real time (in a window that second was most of the start-up).

#include <gtest/gtest.h>

#include "MenuDialogsSupport.h"

namespace menudialogs_test {
namespace {

TEST_F(MenuDialogsTest, TheMainMenuStartsWithinAFewFramesOfTheFirstScene) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(menus::FirstSceneName));
  int frames = 0;
  while (!menus::CoreMainMenu::Current() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_NE(menus::CoreMainMenu::Current(), nullptr);
  // A second of the headless clock is 60 frames.
  EXPECT_LE(frames, 10);
}

}  // namespace
}  // namespace menudialogs_test
