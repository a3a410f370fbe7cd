// Each level card tutorial on its shipped level, opened from the map: the
// level offers the bundle the tutorial lends, the finger taps that bundle,
// moves to play once it is chosen, and play starts the level with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "level/hints/HintFingerCtrl.h"
#include "level/scenario/UIBlocker.h"
#include "meta/levelmenu/LevelCardDisplayerHelper.h"
#include "meta/levelmenu/LevelCardPanel.h"
#include "tests/meta/levelmenu/RoadSupport.h"

namespace {

using level_menu::LevelCardDisplayerHelper;
using S = SuperBundleType;

// Runs each card tutorial from the map to the started level, one table row per run. The
// parameterised test opens the level card, picks the lent bundle and presses play, checking the
// finger and blocker on the way. A separate test compares the table with the tutorials the game
// declares, so a new one without a row fails.
struct CardCase {
  const char* Name;
  int64_t LevelId;
  S Bundle;
  int64_t LevelNumber;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.Name; }

class ShippedCardTutorial : public road_test::RoadTest, public ::testing::WithParamInterface<CardCase> {
 protected:
  int32_t Bundles(S type) {
    return Player::GetInstance().Inventory().SuperBundleMngr().GetItemCountWTemporaty(ItemSubtype{type});
  }
};

TEST_P(ShippedCardTutorial, RunsOnItsLevelFromTheMap) {
  const CardCase& c = GetParam();
  auto& ui = OpenMap();
  ASSERT_NE(ui.TutorialPresenter(), nullptr);
  auto level = ZoneLevel(c.LevelId);
  ASSERT_TRUE(level->Data()->AvailableSuperBundleTypes.contains(c.Bundle)) << "the level offers the bundle";
  EXPECT_EQ(level->Number(), c.LevelNumber);
  // Starting from zero shows that the single bundle counted after the card opens is the lent one.
  ASSERT_EQ(Bundles(c.Bundle), 0);

  ui.ShowLevelCard(level, false);
  Step(40);
  auto& card = *ui.levelCardPanel;
  ASSERT_TRUE(card.GetGameObject().ActiveInHierarchy());
  auto& displayer = ui.TutorialPresenter()->Displayer();
  EXPECT_EQ(Bundles(c.Bundle), 1) << "one bundle lent";
  EXPECT_TRUE(displayer.Blocker()->IsBlocking());
  EXPECT_TRUE(displayer.Finger()->IsTapping());

  auto* widget = card.GetSuperBundleWidgetRectTransformView(c.Bundle);
  ASSERT_NE(widget, nullptr);
  card.superBundlePanel->OnClickItemWidget(*widget);
  Step(20);
  EXPECT_EQ(card.superBundlePanel->SelectedSuperBundles(), std::vector<S>{c.Bundle});
  EXPECT_TRUE(displayer.Finger()->IsTapping()) << "the finger moves on to play";

  card.OnClickPlay();
  // Behind the level's story screen.
  for (int i = 0; i < 900 && engine::SceneManager::ActiveSceneName() != level_scene::kSceneName; ++i) Step();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), level_scene::kSceneName) << "play starts the level";
  EXPECT_EQ(CurrentLevel::GetInstance().LevelId, c.LevelId);
}

// The id and the number shown to the player are separate values: id 7 is level 8, while id 10004
// is level 15.
constexpr CardCase kCards[]{{"ScotchXFireworkOnLevel8", 7, S::ScotchXFirework, 8},
                            {"PropellerXPropellerOnLevel15", 10004, S::PropellerXPropeller, 15},
                            {"RailsXPropellerOnLevel19", 10008, S::RailsXPropeller, 19}};

INSTANTIATE_TEST_SUITE_P(
    Cards, ShippedCardTutorial,
    ::testing::ValuesIn(kCards),
    [](const auto& info) { return std::string(info.param.Name); });

// Every card tutorial there is has its case above.
TEST(ShippedCardTutorials, TheTableCoversEveryCardTutorial) {
  for (const auto& tutorial : LevelCardDisplayerHelper::CardTutorials) {
    // Both fields must match, so a row with the right level but another bundle does not count as
    // cover.
    const bool found = std::any_of(std::begin(kCards), std::end(kCards), [&](const CardCase& c) {
      return c.LevelId == tutorial.LevelId && c.Bundle == tutorial.BundleType;
    });
    EXPECT_TRUE(found) << "level id " << tutorial.LevelId;
  }
}

}  // namespace
