// The boost tutorials on their shipped levels: the add-moves boost on zone
// 0's third level, the dynamite and get-resources boosts on the two king
// levels; each hands its boost out, takes only its own button and target,
// and gives back what the player did not use.

#include <algorithm>

#include "items/BoostsManager.h"
#include "items/Item.h"
#include "level/tutorials/BoostTutorials.h"
#include "TutorialSupport.h"

namespace {

using tutorials_test::TutorialTest;
using Place = LanguageManager::TextPlace;
using BoostType = item_subtypes::BoostType;

class BoostTutorialTest : public TutorialTest {
 protected:
  // With the handed-out (temporary) ones.
  static int32_t Count(BoostType type) {
    return Player::GetInstance().Inventory().BoostsMng().GetItemCountWTemporaty(ItemSubtype{type});
  }
  bool Allowed(BoostType type) {
    auto it = HeadlessHud().BoostAllowed.find(type);
    return it == HeadlessHud().BoostAllowed.end() || it->second;
  }
};

TEST_F(BoostTutorialTest, AddMovesIsHandedOutTappedAndDone) {
  Open(2, [this] { return HintShows(Place::T_MOLLY_HINT); });
  auto& tutorial = Tutorial<BoostAddMovesTutorial>();
  LevelGameCtrl& ctrl = Ctrl();
  EXPECT_EQ(Count(BoostType::AddMoves), 1);
  EXPECT_FALSE(Allowed(BoostType::GetResources));
  EXPECT_FALSE(Allowed(BoostType::Dynamite));
  EXPECT_TRUE(HeadlessHud().Lifted.contains(ScenarioHudPart::Boosts));
  EXPECT_TRUE(HeadlessHud().HintFinger()->IsTapping());
  EXPECT_TRUE(Tappable().empty());
  tutorial.OnBoostStartUsing(BoostType::Dynamite);
  EXPECT_EQ(Value("completed"), 0) << "another boost does not close it";

  const int32_t moves = ctrl.GetAvailableMovesCount();
  ctrl.OnClickItemWidgetBoost(BoostType::AddMoves);
  // Its pieces are put on the board first.
  for (int i = 0; i < 600 && Value("completed") == 0; ++i) Step();
  EXPECT_EQ(Value("completed"), 1);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_TRUE(Allowed(BoostType::GetResources));
  EXPECT_TRUE(Allowed(BoostType::Dynamite));
  EXPECT_TRUE(HeadlessHud().Lifted.empty());
  EXPECT_EQ(Tappable().size(), EveryCell().size());
  Step(600);
  EXPECT_GT(ctrl.GetAvailableMovesCount(), moves) << "the boost gave its moves";
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"done:BoostAddMovesTutorial"}));
  tutorial.OnBoostStartUsing(BoostType::AddMoves);
  EXPECT_EQ(TutorialEvents().size(), 1u) << "done once";
}

TEST_F(BoostTutorialTest, LeavingBeforeTheAddMovesBoostWasUsedTakesItBack) {
  Open(2, [this] { return HintShows(Place::T_MOLLY_HINT); });
  ASSERT_EQ(Count(BoostType::AddMoves), 1);
  Ctrl().GoToLevelMenu();
  EXPECT_EQ(Count(BoostType::AddMoves), 0);
}

// The two boosts that wait for a target, as a table.
struct TargetCase {
  const char* Name;
  int64_t LevelId;
  BoostType Boost;
  Place ButtonText, TargetText;
  HintCursor TargetCursor;
  const char* Analytics;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.Name; }

class BoostTargetTutorialTest : public BoostTutorialTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BoostTargetTutorialTest, TheButtonThenTheTargetThenTheBoostsTurnClosesIt) {
  const TargetCase& c = GetParam();
  Open(c.LevelId, [&] { return HintShows(c.ButtonText); });
  auto& tutorial = Tutorial<BoostTargetTutorial>();
  LevelGameCtrl& ctrl = Ctrl();
  EXPECT_EQ(tutorial.Boost(), c.Boost);
  EXPECT_EQ(Count(c.Boost), 1);
  for (BoostType other : {BoostType::GetResources, BoostType::AddMoves, BoostType::Dynamite})
    EXPECT_EQ(Allowed(other), other == c.Boost);
  EXPECT_EQ(HeadlessHud().Hint->Data.cursor, HintCursor::RightTop);
  EXPECT_TRUE(HeadlessHud().HintFinger()->IsTapping());
  EXPECT_TRUE(Tappable().empty());
  EXPECT_FALSE(ctrl.HintMatchEnabled());
  tutorial.OnTurnMatchesProcessing(TurnStarter::TurnMode::Swap);
  EXPECT_EQ(Value("completed"), 0) << "another turn mode does not close it";

  ctrl.OnClickItemWidgetBoost(c.Boost);
  ASSERT_TRUE(StepUntilHint(c.TargetText, 600));
  EXPECT_EQ(HeadlessHud().Hint->Data.cursor, c.TargetCursor);
  EXPECT_EQ(HeadlessHud().Hint->Data.characterType, HintCharacterType::None);
  EXPECT_FALSE(HeadlessHud().HintFinger()->IsTapping());
  int available = 0;
  ctrl.GridCtrl().Model().ForEachCell([&available](ICellCtrl& cell) { available += cell.IsAvailable() ? 1 : 0; });
  EXPECT_EQ(static_cast<int>(Tappable().size()), available);
  // A touch the armed boost cannot act on keeps it armed.
  EXPECT_FALSE(Drag({{-3, -3}}, 30));
  EXPECT_EQ(ctrl.Starter().Recognizer->Mode, *BoostsManager::BoostTypeToTurnMode(c.Boost));
  EXPECT_FALSE(ctrl.BoosterCanBeCancelled(ItemType::Boost, ItemSubtype{c.Boost}));

  ASSERT_TRUE(Tap(BoostDynamiteTutorial::Target));
  EXPECT_EQ(Value("completed"), 1);
  EXPECT_FALSE(HeadlessHud().HintVisible);
  EXPECT_EQ(Tappable().size(), EveryCell().size());
  EXPECT_EQ(Count(c.Boost), 0) << "the handed-out boost was spent";
  EXPECT_TRUE(ctrl.BoosterCanBeCancelled(ItemType::Boost, ItemSubtype{c.Boost}));
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{std::string("shown:") + c.Analytics,
                                                        std::string("done:") + c.Analytics}));
  // The level goes on.
  for (int i = 0; i < 120 && !ctrl.IsGameStatePlay(); ++i) Step();
  EXPECT_TRUE(PlayBotTurn());
}

TEST_P(BoostTargetTutorialTest, LeavingTakesBackTheHandedOutBoostWhetherUsedOrNot) {
  const TargetCase& c = GetParam();
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(c.Boost, 2));
  Open(c.LevelId, [&] { return HintShows(c.ButtonText); });
  EXPECT_EQ(Count(c.Boost), 3);
  Ctrl().GoToLevelMenu();
  EXPECT_EQ(Count(c.Boost), 2) << "the player's own boosts stay";
}

// Done, the tutorial hands the level back whole, once its turn and what
// that set off are over: every boost button is allowed again and the boosts
// and tools are enabled, in the same level.
TEST_P(BoostTargetTutorialTest, AfterItTheOtherBoostsAreUsableAgainInTheSameLevel) {
  const TargetCase& c = GetParam();
  const BoostType other = c.Boost == BoostType::Dynamite ? BoostType::GetResources : BoostType::Dynamite;
  Player::GetInstance().SetItem(ItemUtils::GenerateItem(c.Boost, 1));
  Open(c.LevelId, [&] { return HintShows(c.ButtonText); });
  LevelGameCtrl& ctrl = Ctrl();
  ASSERT_FALSE(Allowed(other));
  ctrl.OnClickItemWidgetBoost(c.Boost);
  ASSERT_TRUE(StepUntilHint(c.TargetText, 600));
  ASSERT_TRUE(Tap(BoostDynamiteTutorial::Target));
  ASSERT_EQ(Value("completed"), 1);
  // The boost's turn and whatever it sets off (the dynamite's ice break) over.
  for (int i = 0, settled = 0; i < 2000 && settled < 120; ++i) {
    Step();
    settled = ctrl.IsGameStatePlay() && ctrl.Starter().UpToAcceptInput() ? settled + 1 : 0;
  }
  ASSERT_TRUE(ctrl.IsGameStatePlay() && ctrl.Starter().UpToAcceptInput());

  for (BoostType type : {BoostType::GetResources, BoostType::AddMoves, BoostType::Dynamite})
    EXPECT_TRUE(Allowed(type)) << framework::EnumToString(type);
  auto& inventory = Player::GetInstance().Inventory();
  EXPECT_TRUE(inventory.BoostsMng().IsAllItemsEnabled());
  EXPECT_TRUE(inventory.ToolsMng().IsAllItemsEnabled());
  EXPECT_TRUE(HeadlessHud().Lifted.empty());

  // The king level lists only the boost its tutorial hands out; the
  // player's own one of that kind arms and goes off like any other.
  const auto& listed = ctrl.Data().BoostTypes;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), other), 0);
  ASSERT_EQ(Count(c.Boost), 1);
  ctrl.ActivateItem(ItemSubtype{c.Boost});
  Step(30);
  EXPECT_TRUE(HeadlessHud().CantActivate.empty());
  ASSERT_EQ(ctrl.Starter().Recognizer->Mode, *BoostsManager::BoostTypeToTurnMode(c.Boost));
  ASSERT_TRUE(Tap(BoostDynamiteTutorial::Target));
  EXPECT_EQ(Count(c.Boost), 0) << "the player's boost was spent";
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, BoostTargetTutorialTest,
    ::testing::Values(TargetCase{"Dynamite", 10, BoostType::Dynamite, Place::T_JOE_BOOST_SELECT,
                                 Place::T_JOE_SHAPE_SELECT, HintCursor::Top, "BoostDynamiteTutorial"},
                      TargetCase{"GetResources", 11, BoostType::GetResources, Place::T_BILL_BOOST_SELECT,
                                 Place::T_BILL_SHAPE_SELECT, HintCursor::RightTop, "BoostGetResourcesTutorial"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
