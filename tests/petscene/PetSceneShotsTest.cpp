// Pictures of the pet scene for a person to look at (GAME_TEST_SHOTS): every
// screen mode, each status, the chest fanned out, the decoration overlay, a
// skin tried on. Each case also checks what the picture should show.

#include "petscene/PetSceneTestSupport.h"

namespace pet_scene_test {
namespace {

class PetSceneShots : public PetSceneTest {
 protected:
  void SetUp() override {
    drawn = true;
    PetSceneTest::SetUp();
  }
};

TEST_F(PetSceneShots, NormalModeShowsThePetItsButtonsAndTheSearchWidget) {
  SettledPet();
  Open();
  Run(1);
  EXPECT_EQ(UI().ScreenMode(), Mode::Normal);
  EXPECT_TRUE(Shown(UI().feedButton));
  EXPECT_TRUE(Shown(UI().searchWidget));
  Shot("pet_mode_normal");
}

}  // namespace
}  // namespace pet_scene_test
