// The map's hint tour with hints switched on: the start dialog, then each
// place's bubble, walked with Next to the end of the tour; the map's waiting
// quests go on once it is over.
// Pictures (GAME_TEST_SHOTS=DIR): map_tour_start_<lang>, map_tour_<place>_<lang>.

#include <gtest/gtest.h>

#include "level/hints/HintDialog.h"
#include "level/hints/HintManager.h"
#include "level/hints/StartHintDialog.h"
#include "tests/meta/levelmenu/RoadSupport.h"

namespace {

using Place = LanguageManager::HintPlace;
using Arena = HintManager::HintArena;

class MapHintTour : public road_test::RoadTest, public ::testing::WithParamInterface<LanguageISOCode> {
 protected:
  bool Draws() const override { return true; }
  std::string Lang() const { return framework::EnumToString(GetParam()); }
};

TEST_P(MapHintTour, WalksFromTheStartDialogThroughEveryBubbleToTheEnd) {
  LanguageManager::GetInstance().SetLanguage(GetParam(), false);
  HintManager::GetInstance().SetEnabled(true, true);
  auto& ui = OpenMap();
  StartHintDialog* start = ui.tourStartHintDialog.Get();
  HintDialog* bubble = ui.tourHintDialog.Get();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(ui.StartDialog(), start);
  EXPECT_EQ(ui.Dialog(), bubble);
  for (int i = 0; i < 300 && !start->GetGameObject().ActiveInHierarchy(); ++i) Step();
  ASSERT_TRUE(start->GetGameObject().ActiveInHierarchy()) << "the tour opens with its start dialog";
  Step(40);
  Shot("map_tour_start_" + Lang());
  start->OnClickNext();
  Step(5);

  std::vector<Place> shown;
  for (int guard = 0; guard < 10 && bubble->GetGameObject().ActiveInHierarchy(); ++guard) {
    const Place place = bubble->HintPlace();
    shown.push_back(place);
    EXPECT_FALSE(bubble->Layout().Back.width <= 0) << framework::EnumToString(place);
    Step(10);
    Shot("map_tour_" + framework::EnumToString(place) + "_" + Lang());
    bubble->OnClickNext();
    Step(5);
  }
  EXPECT_EQ(shown, (std::vector<Place>{Place::LEVEL_TOKEN, Place::LIVES, Place::CRYSTALS, Place::INVENTORY,
                                       Place::HOME}));
  EXPECT_FALSE(HintManager::GetInstance().IsNextHintValid(Arena::LEVEL_MENU)) << "the tour is over";
  EXPECT_FALSE(bubble->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(HintManager::GetInstance().IsEnabled()) << "the toggle was left on";
}

INSTANTIATE_TEST_SUITE_P(Languages, MapHintTour,
                         ::testing::Values(LanguageISOCode::en, LanguageISOCode::fr, LanguageISOCode::ru),
                         [](const auto& info) { return framework::EnumToString(info.param); });

}  // namespace
