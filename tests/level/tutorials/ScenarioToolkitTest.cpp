// The toolkit's pieces no shipped tutorial calls, on the drawn board and HUD:
// the dimming lifted into the board's topmost layer and back, and a tool
// made ready for a step.

#include <gtest/gtest.h>

#include "board_view/BoardOverlays.h"
#include "board_view/DrawnGridView.h"
#include "items/Player.h"
#include "level/hud/LevelUIManager.h"
#include "level/scenario/LevelScenarioHud.h"
#include "tests/support/DrawnScene.h"
#include "TutorialsSupport.h"

namespace {

namespace lvl = tutorials_test;

// Calls scenario helpers directly on a drawn level and checks their effect on the scene and the
// player's tools. The overrides keep tutorials on and ask for drawing and an automatic HUD, which
// Overlay relies on when it reaches the dimming through the drawn HUD.
class ScenarioToolkit : public drawn_scene::DrawnSceneTest {
 protected:
  bool KeepsTutorials() const override { return true; }
  bool Draws() const override { return true; }
  level_scene::HudChoice Hud() const override { return level_scene::HudChoice::Automatic; }
  AbstractScenario& Scenario() { return Ctrl().Scenario(); }
  ShadowOverlayCtrl& Overlay() { return *Parts().DrawnHud->TutorialPresenter().ShadowOverlay(); }
};

TEST_F(ScenarioToolkit, TheDimmingGoesIntoTheBoardsTopLayerUnderItsPartsAndBack) {
  Load(lvl::CarpetLevel, 7, drawn_scene::Speed::BotSuperfast);
  Step(10);
  ShadowOverlayCtrl& overlay = Overlay();
  // Kept so that the end of the test can prove an exact return to the starting layer and order.
  const int layer = overlay.SortingLayerID(), order = overlay.SortingOrder();
  // If the dimming already lay in the top layer, the move checked below would prove nothing.
  ASSERT_NE(layer, Board().OverBoardPeakLayerID);
  Scenario().HighlightUI();
  EXPECT_EQ(overlay.SortingLayerID(), Board().OverBoardPeakLayerID);
  // An order of -1 puts the dimming beneath whatever has order 0 or more in the same layer.
  EXPECT_EQ(overlay.SortingOrder(), -1);
  Scenario().UnhiglightUI();
  EXPECT_EQ(overlay.SortingLayerID(), layer);
  EXPECT_EQ(overlay.SortingOrder(), order);
}

TEST_F(ScenarioToolkit, APreparedToolIsAmongThePlayersChosenTools) {
  Load(lvl::CarpetLevel, 7, drawn_scene::Speed::BotSuperfast);
  auto& tools = Player::GetInstance().Inventory().ToolsMng();
  const auto tool = item_subtypes::ToolType::Feather;
  ASSERT_FALSE(tools.ChosenToolTypes().contains(tool));
  Scenario().PrepareToolWidget(tool);
  EXPECT_TRUE(tools.ChosenToolTypes().contains(tool));
  Scenario().PrepareToolWidget(tool);
  EXPECT_EQ(tools.ChosenToolTypes().size(), 1u) << "once, however often it is prepared";
}

}  // namespace
