// The shuffle of the mix button and the hint's pulse.

#include <gtest/gtest.h>

#include "BotTurn.h"
#include "LevelHarness.h"
#include "match/MatchBoard.h"

namespace {

using namespace turns_test;

class ShuffleAndHint : public match_test::MatchTest {
 protected:
  void StepSeconds(float seconds) {
    const double end = engine::Time::ScaledTimeAsDouble() + seconds;
    while (engine::Time::ScaledTimeAsDouble() < end) engine::Engine::GetInstance().StepFrames(1);
  }
  float AlphaOf(ICellCtrl* cell) const {
    auto it = view->Alphas.find(cell);
    return it == view->Alphas.end() ? 1.0f : it->second;
  }
};

engine::Routine NoCheck() { co_return; }

// Every exchange is refused when it would line up three, so a board without
// a ready line keeps none, and the pieces are the same ones moved about.
TEST_F(ShuffleAndHint, ShuffleLeavesNoReadyLineOverAThousandSeeds) {
  framework::AnimationManager::Instance().SetAnimationSpeed(
      framework::AnimationManager::AnimationSpeed::BotSuperfast, false);
  const std::vector<std::string> board{"TDSWT", "SWTDS", "DTSWD", "WSDTW", "TDWST"};
  int changed = 0;
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    engine::Random::Seed(seed);
    Board(board);
    ASSERT_FALSE(board_test::HasReadyLine(ctrl->Model()));
    LevelHarness level(*ctrl, sound, 10);
    std::map<ShapeType, int> before;
    ctrl->Model().ForEachCell([&](ICellCtrl& c) { ++before[c.ShapeType()]; });
    Run(level.Helper().ShuffleShapes(NoCheck));
    ASSERT_FALSE(board_test::HasReadyLine(ctrl->Model())) << "seed " << seed;
    std::map<ShapeType, int> after;
    ctrl->Model().ForEachCell([&](ICellCtrl& c) { ++after[c.ShapeType()]; });
    ASSERT_EQ(after, before);
    if (Picture() != board) ++changed;
  }
  EXPECT_GT(changed, 900);
}

// Cells marked not to be mixed and pieces marked so keep their place through
// every shuffle, while the pieces about them are mixed.
TEST_F(ShuffleAndHint, ShuffleLeavesEveryNoMixCellAndPieceInPlace) {
  framework::AnimationManager::Instance().SetAnimationSpeed(
      framework::AnimationManager::AnimationSpeed::BotSuperfast, false);
  const std::vector<std::string> board{"TDSWT", "SWTDS", "DTSWD", "WSDTW", "TDWST"};
  const std::vector<std::string> noMixCells{".N...", ".....", "...N.", ".....", "N...."};
  const std::vector<GridPosition> noMixPieces{{3, 3}, {1, 1}, {2, 0}};
  auto part = board_test::PartFromText(board, noMixCells);
  for (const auto& p : noMixPieces)
    (*part.RowToColumnToShapeSpawnData)[p.Row][p.Column].AddCellEffectTemplate(CellEffectType::NonMixShape);
  std::vector<GridPosition> marked = noMixPieces;
  marked.insert(marked.end(), {{4, 1}, {2, 3}, {0, 0}});
  int mixed = 0;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    engine::Random::Seed(seed);
    Build(part);
    LevelHarness level(*ctrl, sound, 10);
    std::vector<std::pair<ICellCtrl*, const Shape*>> kept;
    for (const auto& p : marked) kept.emplace_back(Cell(p.Row, p.Column), &At(p.Row, p.Column).Shape());
    Run(level.Helper().ShuffleShapes(NoCheck));
    for (const auto& [cell, shape] : kept)
      ASSERT_EQ(&cell->Shape(), shape) << cell->Position().ToString() << " seed " << seed;
    if (Picture() != board) ++mixed;
  }
  EXPECT_GT(mixed, 90) << "the other pieces are mixed";
}

// A board on which no move can ever come: the bot presses the mix button
// again after every shuffle that left none, up to the level's limit.
TEST_F(ShuffleAndHint, BotShufflesUpToTheLevelsLimitWhenNoMoveCanCome) {
  framework::AnimationManager::Instance().SetAnimationSpeed(
      framework::AnimationManager::AnimationSpeed::BotSuperfast, false);
  Board({"TD", "DT"});
  LevelHarness level(*ctrl, sound, 10);
  double start = engine::Time::ScaledTimeAsDouble();
  ASSERT_TRUE(Shuffle(level, 1000));
  const double one = engine::Time::ScaledTimeAsDouble() - start;
  start = engine::Time::ScaledTimeAsDouble();
  EXPECT_EQ(PlayBotTurn(level, 1000), BotTurnResult::NoMove);
  const double frame = 1.0 / 60.0;
  EXPECT_NEAR(engine::Time::ScaledTimeAsDouble() - start, one * GameStateCtrl::MaxFailedAttemptsToMakeAMatch,
              frame * GameStateCtrl::MaxFailedAttemptsToMakeAMatch);
  EXPECT_EQ(level.Moves, 10);
}

TEST_F(ShuffleAndHint, HintPulsesTwoSecondsAfterEnablingAndStopsResetThePieces) {
  Board({"TDS", "DST"});
  GridHelper::HintMatch hint(*host, *view);
  hint.HintMatchCellCtrls = std::vector<ICellCtrl*>{Cell(0, 0), Cell(0, 1)};
  hint.SetEnabled(true);
  StepSeconds(1.9f);
  EXPECT_FLOAT_EQ(AlphaOf(Cell(0, 0)), 1.0f);
  StepSeconds(0.3f);
  EXPECT_LT(AlphaOf(Cell(0, 0)), 1.0f);
  hint.SetEnabled(false);  // mid-pulse: the pulse plays on until the loop wakes
  StepSeconds(2.1f);
  EXPECT_FLOAT_EQ(AlphaOf(Cell(0, 0)), 1.0f);
  EXPECT_FALSE(hint.Running());
}

// A loop that ended for want of cells forgets itself: the next start runs at
// once, with no stop operation in between.
TEST_F(ShuffleAndHint, HintComesBackAfterALoopWithoutCells) {
  Board({"TDS", "DST"});
  GridHelper::HintMatch hint(*host, *view);
  hint.SetEnabled(true);
  StepSeconds(2.2f);
  EXPECT_FALSE(hint.Running());
  hint.HintMatchCellCtrls = std::vector<ICellCtrl*>{Cell(1, 2)};
  hint.SetEnabled(true);
  StepSeconds(2.2f);
  EXPECT_LT(AlphaOf(Cell(1, 2)), 1.0f);
}

}  // namespace
