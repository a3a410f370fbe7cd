// The shuffle of the mix button and the hint's pulse, on the level scene.

#include <gtest/gtest.h>

#include <map>

#include "devtools/LevelBot.h"
#include "MatchBoard.h"
#include "tests/support/SceneBoard.h"

namespace {

using namespace scene_test;

// No ready line; one move: (0,3) with (1,3) lines up three Timbers in row 0.
const std::vector<std::string> kMixed{"TDSWT",
                                      "SWTDS",
                                      "DTSWD",
                                      "WSDTW",
                                      "TDTST"};

class ShuffleAndHint : public SceneBoardTest {
 protected:
  void StepSeconds(float seconds) {
    const double end = engine::Time::ScaledTimeAsDouble() + seconds;
    while (engine::Time::ScaledTimeAsDouble() < end) Step();
  }
  float AlphaOf(ICellCtrl* cell) const {
    auto it = view->Alphas.find(cell);
    return it == view->Alphas.end() ? 1.0f : it->second;
  }
  std::map<ShapeType, int> Kinds() {
    std::map<ShapeType, int> kinds;
    ctrl->Model().ForEachCell([&](ICellCtrl& c) { ++kinds[c.ShapeType()]; });
    return kinds;
  }
  // The grid helper's shuffle, without the level's move planting.
  void Shuffle() { Run(level->GridHelper().ShuffleShapes(NoCheck)); }
  // The level's own hint, taken from the level: its start enabled it.
  GridHelper::HintMatch& Hint() {
    level->SetHintMatchEnabled(false);
    StepSeconds(2.5f);  // a pulse under way plays on until the loop wakes
    auto& hint = level->HintMatch();
    EXPECT_FALSE(hint.Running());
    return hint;
  }

  static engine::Routine NoCheck() { co_return; }
};

// Every exchange is refused when it would line up three, so a board without
// a ready line keeps none, and the pieces are the same ones moved about.
TEST_F(ShuffleAndHint, ShuffleLeavesNoReadyLineOverAThousandSeeds) {
  Play(kMixed);
  ASSERT_FALSE(board_test::HasReadyLine(ctrl->Model()));
  const auto kinds = Kinds();
  int changed = 0;
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    engine::Random::Seed(seed);
    const auto before = Picture();
    Shuffle();
    ASSERT_FALSE(board_test::HasReadyLine(ctrl->Model())) << "seed " << seed;
    ASSERT_EQ(Kinds(), kinds);
    if (Picture() != before) ++changed;
  }
  EXPECT_GT(changed, 900);
}

// Cells marked not to be mixed and pieces marked so keep their place through
// every shuffle, while the pieces about them are mixed.
TEST_F(ShuffleAndHint, ShuffleLeavesEveryNoMixCellAndPieceInPlace) {
  const std::vector<GridPosition> noMixPieces{{3, 3}, {1, 1}, {2, 0}};
  BoardLevel board;
  board.Pieces = kMixed;
  board.Blockers = {".N...", ".....", "...N.", ".....", "N...."};
  board.ChangePart = [&](LevelData::PartData& part) {
    for (const auto& p : noMixPieces)
      (*part.RowToColumnToShapeSpawnData)[p.Row][p.Column].AddCellEffectTemplate(CellEffectType::NonMixShape);
  };
  PlayLevel(board);
  std::vector<GridPosition> marked = noMixPieces;
  marked.insert(marked.end(), {{4, 1}, {2, 3}, {0, 0}});
  int mixed = 0;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    engine::Random::Seed(seed);
    const auto before = Picture();
    std::vector<std::pair<ICellCtrl*, const Shape*>> kept;
    for (const auto& p : marked) kept.emplace_back(Cell(p.Row, p.Column), &At(p.Row, p.Column).Shape());
    Shuffle();
    for (const auto& [cell, shape] : kept)
      ASSERT_EQ(&cell->Shape(), shape) << cell->Position().ToString() << " seed " << seed;
    if (Picture() != before) ++mixed;
  }
  EXPECT_GT(mixed, 90) << "the other pieces are mixed";
}

// A board on which no move can ever come: the bot presses the mix button
// again after every shuffle that left none, until the level gives up with
// the no-matches dialog; each press is one whole shuffle and no move is spent.
TEST_F(ShuffleAndHint, BotShufflesUpToTheLevelsLimitWhenNoMoveCanCome) {
  Play({"TD", "DT"});
  devtools::UseBotMode(*level);
  double start = engine::Time::ScaledTimeAsDouble();
  ASSERT_EQ(devtools::PlayBotStep(), devtools::BotStep::Shuffled);
  const double one = engine::Time::ScaledTimeAsDouble() - start;
  int shuffles = 1;
  while (!Hud().FailDialog && shuffles < 2 * GameStateCtrl::MaxFailedAttemptsToMakeAMatch) {
    ASSERT_EQ(devtools::PlayBotStep(), devtools::BotStep::Shuffled);
    ++shuffles;
  }
  EXPECT_EQ(shuffles, GameStateCtrl::MaxFailedAttemptsToMakeAMatch);
  EXPECT_EQ(Hud().FailDialog, std::optional<FailReason>(FailReason::EndedMatches));
  const double all = engine::Time::ScaledTimeAsDouble() - start;
  const double frame = 1.0 / 60.0;
  EXPECT_NEAR(all, one * GameStateCtrl::MaxFailedAttemptsToMakeAMatch,
              frame * GameStateCtrl::MaxFailedAttemptsToMakeAMatch);
  EXPECT_EQ(Moves(), 10);
}

TEST_F(ShuffleAndHint, HintPulsesTwoSecondsAfterEnablingAndStopsResetThePieces) {
  Play(kMixed);
  auto& hint = Hint();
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
  Play(kMixed);
  auto& hint = Hint();
  hint.HintMatchCellCtrls.reset();
  hint.SetEnabled(true);
  StepSeconds(2.2f);
  EXPECT_FALSE(hint.Running());
  hint.HintMatchCellCtrls = std::vector<ICellCtrl*>{Cell(1, 2)};
  hint.SetEnabled(true);
  StepSeconds(2.2f);
  EXPECT_LT(AlphaOf(Cell(1, 2)), 1.0f);
}

}  // namespace
