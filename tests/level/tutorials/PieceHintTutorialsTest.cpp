// The piece and gravity hints on their shipped levels: what each lights,
// where its bubble points, that the rest of the board refuses the pointer
// while it is open, and that the tap gives the level back.

#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/LevelBot.h"
#include "level/tutorials/PieceHintTutorials.h"
#include "TutorialsSupport.h"

namespace {

using tutorials_test::TutorialSceneTest;
using TP = LanguageManager::TextPlace;
namespace lvl = tutorials_test;

// Opens each piece or gravity hint on its level and checks what it lights, where it points and
// what it blocks while open. Most tests end in ExpectTapGivesTheLevelBack, which closes the hint
// with one tap and then plays a bot turn, so checks on the open hint must come before it. Two
// parameterised fixtures built on this class run the same body over several levels, one for hints
// that point at a piece and one for hints on the moves counter. The monster test goes further and
// plays on until a second hint opens.
class PieceHintTutorials : public TutorialSceneTest {
 protected:
  // The hint's tap closes it: board, items and idle hint come back.
  void ExpectTapGivesTheLevelBack() {
    // A failed ASSERT here leaves only this helper, not the test that called it, so the caller's
    // later lines still run.
    ASSERT_TRUE(TheHud().AllScreenClickEnabled());
    TheHud().ClickAllScreen();
    EXPECT_FALSE(HintOpen());
    EXPECT_FALSE(TheHud().AllScreenClickEnabled());
    EXPECT_TRUE(ItemsEnabled());
    EXPECT_TRUE(Ctrl().HintMatchEnabled());
    EXPECT_TRUE(TheHud().Lifted.empty());
    EXPECT_EQ(TappableCells().size(), AvailableCells()) << "every cell takes the pointer again";
    // And the level plays on.
    devtools::UseBotMode(Ctrl());
    const int before = Ctrl().TurnsProcessed();
    EXPECT_EQ(devtools::PlayBotStep(), devtools::BotStep::Played);
    EXPECT_GT(Ctrl().TurnsProcessed(), before);
  }
};

TEST_F(PieceHintTutorials, TheConeHintLightsItsColumnAndOnlyTheConeTakesThePointer) {
  Play(lvl::ConeLevel);
  Tutorial<tutorials::ConeTutorial>();
  // The lit cell expected below is fixed at (7, 6), so a level whose cone has moved stops the test
  // here with a clear message.
  ASSERT_EQ(At(7, 6).ShapeType(), ShapeType::Guided) << "the level puts its cone at (7, 6)";
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), TP::T_CONE_HINT);
  EXPECT_FALSE(TheHud().Hint->Data.adjust);
  EXPECT_EQ(TheHud().Hint->Data.cursor, HintCursor::Right) << "a middle row's cursor";
  EXPECT_EQ(TappableCells(), (std::vector<GridPosition>{{7, 6}}));
  // The cone itself still takes the pointer, unlike the moves counter hints, where this flag is
  // set and no cell is tappable.
  EXPECT_FALSE(TheHud().AllScreenClickOverOverlay);
  EXPECT_FALSE(ItemsEnabled());
  EXPECT_FALSE(Ctrl().HintMatchEnabled());
  // The finger keeps swapping down the column, turn after turn of its loop.
  ASSERT_TRUE(FingerSwapping());
  Step(600);
  EXPECT_TRUE(FingerSwapping());
  EXPECT_TRUE(HintOpen());
  // A swap elsewhere is refused.
  const int before = Ctrl().TurnsProcessed();
  EXPECT_FALSE(PointerSwap({2, 2}, {2, 3}));
  // Gives a wrongly accepted swap time to be processed; without these steps the turn count could
  // match simply because nothing had run yet.
  Step(30);
  EXPECT_EQ(Ctrl().TurnsProcessed(), before);
  ExpectTapGivesTheLevelBack();
  EXPECT_FALSE(FingerSwapping());
}

// Name becomes the end of the generated test's name, so it must be unique within the suite and use
// only letters, digits and underscores.
struct FoundPieceCase {
  const char* Name;
  int64_t Level;
  ShapeType Piece;
  TP Text;
};

class FoundPieceHints : public PieceHintTutorials, public ::testing::WithParamInterface<FoundPieceCase> {};

TEST_P(FoundPieceHints, PointAtTheFirstSuchPieceInRowOrder) {
  const auto& c = GetParam();
  Play(c.Level);
  // Row -1 means that nothing has been found yet. Once a piece is stored the row is no longer
  // negative, so later matches do not replace it: with pieces visited at (2, 3) and then (6, 1),
  // (2, 3) stays.
  GridPosition first{-1, -1};
  Ctrl().GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) {
    if (first.Row < 0 && cell.ShapeType() == c.Piece) first = cell.Position();
  });
  // Stops before At is asked for the cell (-1, -1).
  ASSERT_GE(first.Row, 0) << "the level shows no such piece";
  int count = 0;
  Ctrl().GridCtrl().Model().ForEachCell([&](ICellCtrl& cell) { count += cell.ShapeType() == c.Piece; });
  EXPECT_GE(count, 1);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), c.Text);
  EXPECT_EQ(TappableCells(), (std::vector<GridPosition>{first}));
  // The expected point is worked out from the grid view for the found cell, so it follows the
  // board's layout and needs no fixed coordinates.
  const engine::Vector3 at = Ctrl().Refs().GridView->CellPosition(At(first.Row, first.Column));
  EXPECT_FLOAT_EQ(TheHud().Hint->Data.position.x, at.x);
  EXPECT_FLOAT_EQ(TheHud().Hint->Data.position.y, at.y);
  EXPECT_TRUE(TheHud().Hint->Data.adjust);
  ExpectTapGivesTheLevelBack();
}

// The lambda names each case, giving for example
// Levels/FoundPieceHints.PointAtTheFirstSuchPieceInRowOrder/Snowman.
INSTANTIATE_TEST_SUITE_P(
    Levels, FoundPieceHints,
    ::testing::Values(FoundPieceCase{"Snowman", lvl::SnowmanLevel, ShapeType::Snowman, TP::T_SNOWMAN_HINT},
                      FoundPieceCase{"StrongSnowman", lvl::SnowmanStrongLevel, ShapeType::SnowmanStrong,
                                     TP::T_SNOWMAN_STRONG_HINT},
                      FoundPieceCase{"Monster", lvl::MonsterLevel, ShapeType::Monster, TP::T_MONSTER}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PieceHintTutorials, ASnowmanLevelWithoutASnowmanShowsNothing) {
  // Turns each snowman of the level's first part into timber, leaving the tutorial no piece to
  // point at. The loops bind by reference because a copy would leave the level data unchanged.
  Play(lvl::SnowmanLevel, [](Level& level) {
    for (auto& [row, columns] : *level.Data()->PartDataList.front().RowToColumnToShapeSpawnData)
      for (auto& [column, spawn] : columns)
        if (spawn.Type == ShapeType::Snowman) spawn.Type = ShapeType::Timber;
  });
  // With nothing to point at, the tutorial must not dim or block anything either, or the player
  // would face a locked board with no hint to tap.
  EXPECT_FALSE(HintOpen());
  EXPECT_FALSE(TheHud().AllScreenClickEnabled());
  EXPECT_TRUE(ItemsEnabled());
}

// Holds no piece type, since these hints point at the moves counter and not at a cell.
struct MovesHintCase {
  const char* Name;
  int64_t Level;
  TP Text;
};

class MovesCounterHints : public PieceHintTutorials, public ::testing::WithParamInterface<MovesHintCase> {};

TEST_P(MovesCounterHints, LiftTheMovesCounterAndCatchTheTapOverTheDimming) {
  Play(GetParam().Level);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), GetParam().Text);
  EXPECT_EQ(TheHud().Hint->Data.cursor, HintCursor::LeftTop);
  EXPECT_FALSE(TheHud().Hint->Data.adjust);
  EXPECT_EQ(TheHud().Lifted.count(ScenarioHudPart::MovesCounter), 1u);
  // With no cell tappable, this tap is the only way on, so it has to be caught above the dimming.
  EXPECT_TRUE(TheHud().AllScreenClickOverOverlay);
  EXPECT_TRUE(TappableCells().empty()) << "the whole board waits for the tap";
  EXPECT_FALSE(PointerSwap({2, 2}, {2, 3}));
  ExpectTapGivesTheLevelBack();
}

INSTANTIATE_TEST_SUITE_P(Levels, MovesCounterHints,
                         ::testing::Values(MovesHintCase{"Gravity", lvl::GravityLevel, TP::T_GRAVITY_HINT},
                                           MovesHintCase{"VariableGravity", lvl::VarGravityLevel,
                                                         TP::T_VAR_GRAVITY_HINT}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PieceHintTutorials, TheMonsterHintReportsItsStepAndTheNetHintOpensOnceForACapturedCell) {
  Play(lvl::MonsterLevel);
  auto& tutorial = Tutorial<tutorials::MonsterSuperBundleTutorial>();
  EXPECT_EQ(TutorialEvents("tutorial_shown"), (std::vector<std::string>{"MonsterHint"}));
  EXPECT_EQ(Value("completed"), 0);
  // The first hint has to be closed here, because the loop below stops at any open hint and would
  // otherwise not play a single turn.
  TheHud().ClickAllScreen();
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"MonsterHint"}));
  EXPECT_FALSE(HintOpen());

  // The monster takes cells as the turns go by; the first taken cell gets
  // the second bubble.
  devtools::UseBotMode(Ctrl());
  // Extra moves keep the level from running out while the bot waits for a capture.
  Ctrl().AddAvailableMoves(30);
  for (int turn = 0; turn < 30 && !HintOpen(); ++turn) devtools::PlayBotStep();
  ASSERT_TRUE(HintOpen()) << "no cell was captured in 30 turns";
  EXPECT_EQ(HintText(), TP::T_MONSTER_NET);
  EXPECT_EQ(Value("completed"), 1);
  EXPECT_EQ(TutorialEvents("tutorial_shown"), (std::vector<std::string>{"MonsterHint", "MonsterNetHint"}));
  // Which cell is taken depends on the bot's turns, so the test asks the tutorial for it. This is
  // done while the hint is open, before the tap below.
  const ICellCtrl& captured = tutorial.FindCapturedByMonster();
  EXPECT_EQ(TappableCells(), (std::vector<GridPosition>{captured.Position()}));
  TheHud().ClickAllScreen();
  EXPECT_EQ(TutorialEvents("tutorial_done"), (std::vector<std::string>{"MonsterHint", "MonsterNetHint"}));

  // Once an attempt: later captures show nothing.
  for (int turn = 0; turn < 5; ++turn) devtools::PlayBotStep();
  EXPECT_FALSE(HintOpen());
  EXPECT_EQ(TutorialEvents("tutorial_shown").size(), 2u);
}

}  // namespace
