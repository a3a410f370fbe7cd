// Pictures of the map's return (with GAME_TEST_SHOTS=DIR): the won stars on
// their way to the counter, the map after the win with the next level open,
// and the card of that level in each language.

#include "RoadSupport.h"

namespace road_test {
namespace {

class RoadShots : public RoadTest {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(RoadShots, AWinsReturnOnTheMap) {
  NotFirstRun();
  LeaveLevelDone(0, 3);
  auto& ui = OpenMap();
  ASSERT_EQ(ui.StarsInFlight(), 3);
  // Lit, then half-way along their arcs.
  Step(12);
  Shot("road_stars_lit");
  for (int i = 0; i < 120 && ui.StarsInFlight() == 3; ++i) Step();
  Step(4);
  EXPECT_GT(ui.StarsInFlight(), 0);
  Shot("road_star_flight");
  for (int i = 0; i < 600 && ui.StarsInFlight() > 0; ++i) Step();
  Step(60);
  EXPECT_EQ(ui.StarsInFlight(), 0);
  EXPECT_FALSE(ui.Zones()->CurrentLevels().at(1)->IsLockedByDone());
  Shot("road_map_after_win");
  for (LanguageISOCode lang : {LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru}) {
    LanguageManager::GetInstance().SetLanguage(lang, false);
    ui.OnClickPlayNextLevel();
    Step(40);
    EXPECT_TRUE(ui.levelCardPanel->GetGameObject().ActiveInHierarchy());
    Shot("road_next_level_card_" + framework::EnumToString(lang));
    ui.levelCardPanel->OnClickClose();
    Step(40);
  }
}

}  // namespace
}  // namespace road_test
