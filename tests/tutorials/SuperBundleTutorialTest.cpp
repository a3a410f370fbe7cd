// The super-bundle tutorial on zone 0's eighth level: the special pieces a
// chosen super bundle puts on the board are shown once per level record.

#include "items/Item.h"
#include "level/tutorials/SuperBundleTutorial.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;
using Place = LanguageManager::TextPlace;

class SuperBundleTutorialTest : public TutorialTest {
 protected:
  // The chosen bundle is first put into the player's inventory, and the condition given to Open is
  // that the step's hint shows, so the tests start with the hint up.
  void OpenWithBundle() {
    Player::GetInstance().SetItem(ItemUtils::GenerateItem(SuperBundleType::ScotchXFirework, 2));
    Open(7, [this] { return HintShows(Place::T_SUPER_HINT_SIMPLE); },
         std::vector<SuperBundleType>{SuperBundleType::ScotchXFirework});
  }
};

TEST_F(SuperBundleTutorialTest, TheBundlesPiecesAreShownAndTheNextTurnClosesTheStep) {
  OpenWithBundle();
  auto& tutorial = Tutorial<SuperBundleTutorial>();
  // The tutorial's own kind differs from the ScotchXFirework bundle the level was opened with, so
  // this also proves that the step doesn't depend on the kind chosen.
  EXPECT_EQ(tutorial.BundleType(), SuperBundleType::PropellerXPropeller);
  ASSERT_EQ(Value("super"), 1) << "another kind of bundle shows the step as well";
  ICellCtrl& super = tutorial.FindFirstSuper();
  // FindFirstSuper answers a reference, so a search that finds nothing is told by the address of
  // the shared CellCtrl::Null.
  ASSERT_NE(&super, &CellCtrl::Null);
  const auto tappable = Tappable();
  EXPECT_NE(std::find(tappable.begin(), tappable.end(), super.Position()), tappable.end());
  // At most 5: the piece itself and one cell on each of its four sides.
  EXPECT_LE(tappable.size(), 5u) << "the piece and its free neighbours";
  EXPECT_TRUE(HeadlessHud().Hint->Data.adjust);
  EXPECT_FALSE(Player::GetInstance().Inventory().BoostsMng().IsAllItemsEnabled());

  ASSERT_TRUE(PlayBotTurn());
  // The stored value is 1 while the step shows and 2 once it is closed.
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
  // No condition is passed, since no hint is expected; the 600 steps below give a wrongly shown
  // one time to appear.
  Open(7, {}, std::vector<SuperBundleType>{SuperBundleType::ScotchXFirework});
  Step(600);
  EXPECT_EQ(Value("super"), 2);
  EXPECT_FALSE(HeadlessHud().HintVisible);
}

TEST_F(SuperBundleTutorialTest, LeavingTakesBackTheTemporaryBundlesOfItsOwnKind) {
  Player& player = Player::GetInstance();
  player.AddTemporaryItem(ItemType::SuperBundle, ItemSubtype{SuperBundleType::PropellerXPropeller}, 1);
  OpenWithBundle();
  auto& bundles = player.Inventory().SuperBundleMngr();
  // Still 1 after opening, so the drop to 0 below comes from leaving the level.
  ASSERT_EQ(bundles.GetItemCountWTemporaty(ItemSubtype{SuperBundleType::PropellerXPropeller}), 1);
  Ctrl().GoToLevelMenu();
  EXPECT_EQ(bundles.GetItemCountWTemporaty(ItemSubtype{SuperBundleType::PropellerXPropeller}), 0);
}

}  // namespace
