// The five tools as turns of the level scene: taken from the player's
// inventory through the level, tapped over fixture boards.

#include <gtest/gtest.h>

#include "ItemTurnBoard.h"
#include "board/effects/IceCtrl.h"
#include "board/effects/MonsterCtrl.h"
#include "match/ToolRecognizers.h"

namespace {

using namespace turns_test;
using scene_test::OffBoard;
using scene_test::Over;
using ToolType = ToolsManager::ToolType;

// No line of three anywhere. Dynamite at (3,2), a firework at (3,3), a
// monster at (2,1), a hole at (2,0).
const std::vector<std::string> kBoard{"TDYF",
                                      "#MDT",
                                      "DSTS",
                                      "TTSD"};

class ToolTurn : public ItemTurnTest {
 protected:
  void Play(const std::vector<std::string>& blockers = {}, std::vector<std::string> board = kBoard) {
    SceneBoardTest::Play(std::move(board), 10, blockers);
    TouchAll();
  }
  // The tool used from the inventory; the level arms its recognizer.
  BaseToolRecognizer& Arm(ToolType type) {
    UseItem(type);
    EXPECT_EQ(starter->Recognizer, &Tool(type)) << "armed";
    return Tool(type);
  }
  BaseToolRecognizer& Tool(ToolType type) { return *starter->ToolTypeToRecognizer.at(type); }
  // The level's own test of whether the tool may be used on this board.
  bool Usable(ToolType type) { return level->CanExecuteBoosterRecognizer(TurnStarter::TurnMode::Tool, type); }
  void ExpectOneItemUsed(ToolType type) { ExpectUsedOnce(type); }
};

// ---- cancel

struct CancelCase {
  const char* name;
  ToolType tool;
  engine::Vector2 at;
};

class ToolCancel : public ToolTurn, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ToolCancel, APressOffTheUsableBoardBeforeAnyTapCancelsUnspent) {
  Play();
  Arm(GetParam().tool);
  ExpectTapCancelsUnspent(GetParam().tool, GetParam().at);
}

const CancelCase kCancelCases[] = {
    {"CollectOffBoard", ToolType::Collect, OffBoard},
    {"FeatherOffBoard", ToolType::Feather, OffBoard},
    {"MagicWandOffBoard", ToolType::MagicWand, OffBoard},
    {"NetOffBoard", ToolType::Net, OffBoard},
    {"DynamiteStickOffBoard", ToolType::DynamiteStick, OffBoard},
    {"FeatherOnAHole", ToolType::Feather, Over({2, 0})},
};
INSTANTIATE_TEST_SUITE_P(Places, ToolCancel, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTurn, ARefusingTutorialKeepsTheToolArmed) {
  Play();
  recorder->AllowCancel = false;
  Arm(ToolType::Feather);
  Step();
  Tap(OffBoard);
  EXPECT_EQ(Cancels(), 0);
  EXPECT_EQ(starter->Recognizer, &Tool(ToolType::Feather));
}

// ---- cell tests

struct CellCase {
  const char* name;
  ToolType tool;
  GridPosition cell;
  bool suitable;
};

class ToolCell : public ToolTurn, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ToolCell, AcceptsOnlyItsCells) {
  // Ice on the plain piece (1,0), a pin on the plain piece (1,1).
  Play({"....",
        "....",
        "IP..",
        "...."});
  auto& tool = Tool(GetParam().tool);
  tool.Init(ToolsManager::GetToolItem(GetParam().tool));
  EXPECT_EQ(tool.IsSuitableHit(At(GetParam().cell.Row, GetParam().cell.Column)), GetParam().suitable);
}

const CellCase kCellCases[] = {
    {"FeatherPlain", ToolType::Feather, {0, 0}, true},
    {"FeatherPinned", ToolType::Feather, {1, 1}, true},
    {"FeatherIced", ToolType::Feather, {1, 0}, false},
    {"FeatherDynamite", ToolType::Feather, {3, 2}, false},
    {"FeatherMonster", ToolType::Feather, {2, 1}, false},
    {"FeatherSpecial", ToolType::Feather, {3, 3}, false},
    {"FeatherHole", ToolType::Feather, {2, 0}, false},
    {"CollectPlain", ToolType::Collect, {0, 0}, true},
    {"CollectPinned", ToolType::Collect, {1, 1}, false},
    {"CollectSpecial", ToolType::Collect, {3, 3}, false},
    {"CollectMonster", ToolType::Collect, {2, 1}, false},
    {"NetPlain", ToolType::Net, {0, 0}, false},
    {"NetDynamite", ToolType::Net, {3, 2}, true},
    {"NetMonster", ToolType::Net, {2, 1}, true},
    {"StickPlain", ToolType::DynamiteStick, {0, 0}, false},
    {"StickIced", ToolType::DynamiteStick, {1, 0}, true},
    {"StickPinned", ToolType::DynamiteStick, {1, 1}, true},
    {"StickMonster", ToolType::DynamiteStick, {2, 1}, true},
    {"WandPlain", ToolType::MagicWand, {0, 0}, true},
    {"WandIced", ToolType::MagicWand, {1, 0}, false},
};
INSTANTIATE_TEST_SUITE_P(Cells, ToolCell, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- feather

TEST_F(ToolTurn, FeatherTurnsThePieceIntoGulOnlyWhenTheFingerIsLifted) {
  Play();
  Arm(ToolType::Feather);
  Step();
  Press(Over({0, 0}));
  Step(30);
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Hits) << "held: the tool waits";
  EXPECT_EQ(At(0, 0).ShapeType(), ShapeType::Timber);
  ExpectOneItemUsed(ToolType::Feather);
  EXPECT_EQ(recorder->ToolHits, (std::vector<GridPosition>{{0, 0}}));
  Release(Over({0, 0}));
  RunTurn();
  EXPECT_EQ(At(0, 0).ShapeType(), ShapeType::Gul);
  EXPECT_EQ(TurnsEnded(), 1);
  EXPECT_EQ(Cancels(), 0);
  ExpectNoMoveSpentAndBackToSwap();
}

// ---- magic wand

TEST_F(ToolTurn, MagicWandTurnsTheSecondPieceIntoTheFirstsTypeForOneItem) {
  Play();
  auto& wand = Arm(ToolType::MagicWand);
  Step();
  Tap(Over({0, 0}));
  EXPECT_TRUE(ItemsUsed().empty()) << "nothing is spent before the wand can act";
  EXPECT_EQ(Held(ToolType::MagicWand), 1);
  EXPECT_TRUE(wand.CanBeCancelled());
  Tap(Over({0, 1}));  // the same type: refused
  EXPECT_EQ(wand.Hits().size(), 1u);
  // (0,2) becomes a Timber: three in row 0, which the refill collapses.
  Tap(Over({0, 2}));
  ExpectOneItemUsed(ToolType::MagicWand);
  EXPECT_FALSE(wand.CanBeCancelled());
  EXPECT_EQ(recorder->ToolHits, (std::vector<GridPosition>{{0, 0}, {0, 2}}));
  RunTurn();
  EXPECT_GE(recorder->ShapesCollapsed, 3);
  ExpectOneItemUsed(ToolType::MagicWand);
  ExpectNoMoveSpentAndBackToSwap();
}

// Until its second tap the wand can still be cancelled, unspent and unchanged.
TEST_F(ToolTurn, MagicWandCanBeCancelledAfterItsFirstTap) {
  Play();
  const auto before = Picture();
  Arm(ToolType::MagicWand);
  Step();
  Tap(Over({0, 0}));
  Tap(OffBoard);
  EXPECT_EQ(Cancels(), 1);
  EXPECT_TRUE(ItemsUsed().empty());
  EXPECT_EQ(Held(ToolType::MagicWand), 1);
  EXPECT_EQ(Picture(), before);
  ExpectNoMoveSpentAndBackToSwap();
}

// A board that offers no second cell: the wand is not usable, so the level
// refuses to arm it; armed all the same, a first tap is refused rather than
// left waiting, and a press off the board still cancels.
TEST_F(ToolTurn, MagicWandWithoutAPairIsUnusableAndNeverWaits) {
  Play({}, {"TTYT",
            "#MTT",
            "TTYT",
            "TTFT"});
  EXPECT_FALSE(Usable(ToolType::MagicWand));
  UseItem(ToolType::MagicWand);
  EXPECT_EQ(Hud().CantActivate, std::vector<ItemSubtype>{ToolType::MagicWand});
  EXPECT_EQ(starter->Recognizer->Mode, TurnStarter::TurnMode::Swap);
  starter->SetToolMode(ToolsManager::GetToolItem(ToolType::MagicWand));
  auto& wand = Tool(ToolType::MagicWand);
  Step();
  EXPECT_TRUE(view->Marks.empty());
  Tap(Over({0, 0}));
  EXPECT_TRUE(wand.Hits().empty());
  Tap(OffBoard);
  EXPECT_EQ(Cancels(), 1);
  EXPECT_TRUE(ItemsUsed().empty());
  EXPECT_EQ(Held(ToolType::MagicWand), 1);
}

TEST_F(ToolTurn, AOneFrameTapRunsTheTurn) {
  Play();
  Arm(ToolType::Feather);
  Step();
  engine::Input::EnqueuePointerDown(Over({0, 0}));
  engine::Input::EnqueuePointerUp(Over({0, 0}));
  Step();
  EXPECT_EQ(starter->State, TurnStarter::TurnState::Process);
  RunTurn();
  EXPECT_EQ(At(0, 0).ShapeType(), ShapeType::Gul);
}

// ---- collect

TEST_F(ToolTurn, CollectTakesThePieceAsABoostMatch) {
  Play();
  auto& tool = Arm(ToolType::Collect);
  Step();
  Tap(Over({1, 2}));
  const auto made = FirstMatchOf(tool);
  EXPECT_EQ(made.Type, CellsMatchType::Boost);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{1, 2}}));
  RunTurn();
  ExpectOneItemUsed(ToolType::Collect);
  ExpectNoMoveSpentAndBackToSwap();
}

// ---- net

TEST_F(ToolTurn, NetDisablesAMonsterAndReleasesWhatItHolds) {
  Play();
  // Two turns: the monster faces the hole, then grabs the piece below it.
  for (int i = 0; i < 2; ++i) {
    ctrl->OnStep(true);
    ctrl->OnTurnMatchesProcessed(true);
  }
  auto& monster = *static_cast<MonsterCtrl*>(At(2, 1).ShapeEffectStack().Get(CellEffectType::Monster).front());
  ASSERT_TRUE(monster.IsCapturing());
  Arm(ToolType::Net);
  Step();
  Tap(Over({2, 1}));
  RunTurn();
  EXPECT_TRUE(At(2, 1).AnyEffectStackContains(CellEffectType::Disabled));
  EXPECT_FALSE(monster.IsCapturing());
  ExpectOneItemUsed(ToolType::Net);
  ExpectNoMoveSpentAndBackToSwap();
  // A disabled piece is refused the next time.
  EXPECT_FALSE(Tool(ToolType::Net).IsSuitableHit(At(2, 1)));
}

TEST_F(ToolTurn, NetIsUnusableWithoutDynamiteOrMonsters) {
  Play({}, {"TDSW",
            "#TDS",
            "DSTW",
            "TTSD"});
  EXPECT_FALSE(Usable(ToolType::Net));
  EXPECT_TRUE(Usable(ToolType::Feather));
}

// ---- dynamite stick

TEST_F(ToolTurn, DynamiteStickOnAnIcedPieceBreaksTheIceAndCollapsesNothing) {
  Play({"....",
        "....",
        "I...",
        "...."});
  const auto before = Picture();
  auto& stick = Arm(ToolType::DynamiteStick);
  Step();
  Tap(Over({1, 0}));
  EXPECT_EQ(FirstMatchOf(stick).Count, 0u);  // the turn ends without one
  EXPECT_FALSE(At(1, 0).AnyEffectStackContains(CellEffectType::Ice));
  EXPECT_TRUE(ctrl->GetEffects(CellEffectType::Ice).empty());
  EXPECT_EQ(recorder->ShapesCollapsed, 0);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(recorder->MatchesProcessing, 1);
  EXPECT_EQ(recorder->MatchesProcessed, 1);
  ExpectOneItemUsed(ToolType::DynamiteStick);
  ExpectNoMoveSpentAndBackToSwap();
}

TEST_F(ToolTurn, DynamiteStickOnAMonsterCollapsesIt) {
  Play();
  auto& stick = Arm(ToolType::DynamiteStick);
  Step();
  Tap(Over({2, 1}));
  const auto made = FirstMatchOf(stick);
  EXPECT_EQ(made.Type, CellsMatchType::Boost);
  EXPECT_EQ(made.Cells, (std::vector<GridPosition>{{2, 1}}));
  RunTurn();
  // Heard once, from the level processing the match: the stick's own
  // no-match hooks stay silent.
  EXPECT_EQ(recorder->MatchesProcessing, 1);
  EXPECT_EQ(recorder->MatchesProcessed, 1);
  ExpectNoMoveSpentAndBackToSwap();
}

}  // namespace
