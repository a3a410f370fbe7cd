// The super-bundle tutorials on their levels (zone 0's eighth, zone 1's
// nineteenth): the special pieces a chosen super bundle puts on the board
// are shown once per level record.

#include "items/Item.h"
#include "level/tutorials/SuperBundleTutorial.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;
using Place = LanguageManager::TextPlace;

// Opens levels with a super bundle and follows the value kept under "super", which reads 1 while
// the step is shown and 2 once it is closed. The step is closed either by a bot turn or by a tap
// on the whole screen, and the value must survive a return to the menu. The parameterised fixture
// repeats the check with each level's own bundle. The last two tests lend temporary bundles before
// opening a level and expect them gone after leaving it.
class SuperBundleTutorialTest : public TutorialTest {
 protected:
  void OpenWithBundle() {
    // Two are given, and the restart test opens the level with this bundle a second time without
    // giving more.
    Player::GetInstance().SetItem(ItemUtils::GenerateItem(SuperBundleType::ScotchXFirework, 2));
    Open(7, [this] { return HintShows(Place::T_SUPER_HINT_SIMPLE); },
         std::vector<SuperBundleType>{SuperBundleType::ScotchXFirework});
  }
};

TEST_F(SuperBundleTutorialTest, TheBundlesPiecesAreShownAndTheNextTurnClosesTheStep) {
  OpenWithBundle();
  auto& tutorial = Tutorial<SuperBundleTutorial>();
  EXPECT_EQ(tutorial.BundleType(), SuperBundleType::PropellerXPropeller);
  ASSERT_EQ(Value("super"), 1) << "another kind of bundle shows the step as well";
  // FindFirstSuper returns a reference, so "none found" is the shared CellCtrl::Null object and is
  // told apart by address.
  ICellCtrl& super = tutorial.FindFirstSuper();
  ASSERT_NE(&super, &CellCtrl::Null);
  const auto tappable = Tappable();
  EXPECT_NE(std::find(tappable.begin(), tappable.end(), super.Position()), tappable.end());
  // One piece and its four side neighbours make 5; a piece in a corner has two neighbours, which
  // makes 3, hence an upper bound and not an equality.
  EXPECT_LE(tappable.size(), 5u) << "the piece and its free neighbours";
  EXPECT_TRUE(HeadlessHud().Hint->Data.adjust);
  EXPECT_FALSE(Player::GetInstance().Inventory().BoostsMng().IsAllItemsEnabled());

  ASSERT_TRUE(PlayBotTurn());
  EXPECT_EQ(Value("super"), 2);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_FALSE(HeadlessHud().AllScreenClickEnabled());
  EXPECT_TRUE(TutorialEvents().empty()) << "no analytics for this step";
}

TEST_F(SuperBundleTutorialTest, ARestartOfTheSameLevelRecordDoesNotShowItAgain) {
  OpenWithBundle();
  HeadlessHud().ClickAllScreen();
  ASSERT_EQ(Value("super"), 2);
  Ctrl().GoToLevelMenu();
  // No condition to wait for is passed, because the hint is expected to stay away. The 600 steps
  // below give it time to appear; without them the last check would prove little.
  Open(7, {}, std::vector<SuperBundleType>{SuperBundleType::ScotchXFirework});
  Step(600);
  EXPECT_EQ(Value("super"), 2);
  EXPECT_FALSE(HeadlessHud().HintVisible);
}

// Chosen is put in the inventory and used to open the level, while Taught is what the tutorial
// must report as its BundleType(). They differ on level id 7 and agree on 10008, so both
// situations are covered.
struct BundleCase {
  const char* Name;
  int64_t LevelId;
  SuperBundleType Chosen;
  SuperBundleType Taught;
};

class SuperBundleLevels : public SuperBundleTutorialTest, public ::testing::WithParamInterface<BundleCase> {};

// The step on the level's own board: only the piece and its neighbours take
// the pointer, the next turn closes it, and the level plays on.
TEST_P(SuperBundleLevels, TheChosenBundlesPiecesAreShownThenTheLevelGoesOn) {
  const BundleCase& c = GetParam();
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(c.Chosen, 1));
  Open(c.LevelId, [this] { return HintShows(Place::T_SUPER_HINT_SIMPLE); }, std::vector<SuperBundleType>{c.Chosen});
  auto& tutorial = Tutorial<SuperBundleTutorial>();
  EXPECT_EQ(tutorial.BundleType(), c.Taught);
  ASSERT_EQ(Value("super"), 1);
  const GridPosition super = tutorial.FindFirstSuper().Position();
  const auto tappable = Tappable();
  EXPECT_NE(std::find(tappable.begin(), tappable.end(), super), tappable.end());
  EXPECT_LE(tappable.size(), 5u);
  // Looks for one horizontal pair with both cells outside the opening, tries it and stops. If (2,
  // 3) is tappable, (2, 2) is passed over too, because its right neighbour would take the pointer.
  // A cell in column 7 is passed over since its neighbour would be in column 8.
  for (const GridPosition& cell : EveryCell()) {
    if (std::find(tappable.begin(), tappable.end(), cell) != tappable.end()) continue;
    const GridPosition right{cell.Row, cell.Column + 1};
    if (std::find(tappable.begin(), tappable.end(), right) != tappable.end() || cell.Column + 1 >= 8) continue;
    EXPECT_FALSE(Swap(cell, right, 60)) << "a dimmed cell refuses the pointer";
    break;
  }
  ASSERT_TRUE(PlayBotTurn());
  EXPECT_EQ(Value("super"), 2);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_EQ(Tappable().size(), EveryCell().size()) << "the whole board is back";
  ASSERT_TRUE(PlayBotTurn()) << "the level goes on";
}

// The names use the player's level numbers, not ids: ids start at 0, so id 7 is level 8, and zone
// 1 carries on zone 0's numbering, so 10008 is level 19.
INSTANTIATE_TEST_SUITE_P(Shipped, SuperBundleLevels,
                         ::testing::Values(BundleCase{"PropellersOnLevel8", 7, SuperBundleType::ScotchXFirework,
                                                      SuperBundleType::PropellerXPropeller},
                                           BundleCase{"RailsOnLevel19", 10008, SuperBundleType::RailsXPropeller,
                                                      SuperBundleType::RailsXPropeller}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SuperBundleTutorialTest, LeavingTheRailsLevelTakesBackTheLentRailsBundles) {
  Player& player = Player::GetInstance();
  player.AddTemporaryItem(ItemType::SuperBundle, ItemSubtype{SuperBundleType::RailsXPropeller}, 1);
  Open(10008);
  auto& bundles = player.Inventory().SuperBundleMngr();
  // Shows that the lent bundle was still there during the level, so that the 0 below is the effect
  // of leaving.
  ASSERT_EQ(bundles.GetItemCountWTemporaty(ItemSubtype{SuperBundleType::RailsXPropeller}), 1);
  Ctrl().GoToLevelMenu();
  EXPECT_EQ(bundles.GetItemCountWTemporaty(ItemSubtype{SuperBundleType::RailsXPropeller}), 0);
}

TEST_F(SuperBundleTutorialTest, LeavingTakesBackTheTemporaryBundlesOfItsOwnKind) {
  Player& player = Player::GetInstance();
  // The lent kind is the one this level's tutorial teaches, not the ScotchXFirework that
  // OpenWithBundle chooses, so the two counts stay apart.
  player.AddTemporaryItem(ItemType::SuperBundle, ItemSubtype{SuperBundleType::PropellerXPropeller}, 1);
  OpenWithBundle();
  auto& bundles = player.Inventory().SuperBundleMngr();
  ASSERT_EQ(bundles.GetItemCountWTemporaty(ItemSubtype{SuperBundleType::PropellerXPropeller}), 1);
  Ctrl().GoToLevelMenu();
  EXPECT_EQ(bundles.GetItemCountWTemporaty(ItemSubtype{SuperBundleType::PropellerXPropeller}), 0);
}

}  // namespace
