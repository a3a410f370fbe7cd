// The spawn fortune: streak steps on the part's chances, the refill limit of
// one turn, the stack cells and the win sequence's total miss.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board/GridCtrl.h"
#include "match/FortuneCtrl.h"
#include "match/GridMovesGenerator.h"
#include "MatchBoard.h"

namespace {

using match_test::MatchTest;

// The first three numbers are the hit chances: general, required match and required collect. The
// last three are the miss chances.
std::shared_ptr<const FortuneData> Part() { return std::make_shared<FortuneData>(0.5f, 0.2f, 0.3f, 0.3f, 0.5f, 0.5f); }
// A run of 3 equal results starts the steps, each worth 0.1, and every further result adds one: a
// run of n gives n - 2 steps.
std::shared_ptr<const GlobalFortuneData> Global(int32_t refillMax = 2) {
  return std::make_shared<GlobalFortuneData>(3, 0.1f, 3, 0.1f, refillMax);
}

TEST(FortuneStreak, WinsLowerTheHitChancesOneStepAtATime) {
  FortuneCtrl fortune;
  // The newest result is last and only the closing run counts. Four wins give two steps; the fail
  // before them plays no part.
  const std::vector<bool> history{false, true, true, true, true};
  fortune.InitPartData(&history, Global(), Part());
  const auto& d = *fortune.FortuneData();
  EXPECT_FLOAT_EQ(d.HitRequiredMatchChance, 0.0f);  // 0.2 -> 0.1 -> 0
  // The required match chance takes both steps before any other hit chance is touched, so the rest
  // keep the part's values.
  EXPECT_FLOAT_EQ(d.HitRequiredCollectChance, 0.3f);
  EXPECT_FLOAT_EQ(d.HitChance, 0.5f);
  EXPECT_FLOAT_EQ(d.MissChance, 0.3f);
  EXPECT_EQ(Part()->HitRequiredMatchChance, 0.2f) << "the part's record is never written";
}

TEST(FortuneStreak, FailsLowerTheMissChancesAndAShortRunDoesNothing) {
  FortuneCtrl fortune;
  const std::vector<bool> fails(5, false);
  fortune.InitPartData(&fails, Global(), Part());
  // Five fails give 5 - 2 = 3 steps, so 0.5 falls to 0.2. The tolerance allows for rounding over
  // repeated float steps.
  EXPECT_NEAR(fortune.FortuneData()->MissRequiredCollectChance, 0.2f, 1e-6);  // three steps
  EXPECT_FLOAT_EQ(fortune.FortuneData()->MissNotRequiredCollectChance, 0.5f);

  // The closing run is a single fail, below the 3 that start the steps. Equality with the part
  // also shows that a new call drops the steps of the call before.
  const std::vector<bool> shortRun{true, false};
  fortune.InitPartData(&shortRun, Global(), Part());
  EXPECT_EQ(*fortune.FortuneData(), *Part());
  const std::vector<bool> empty;
  fortune.InitPartData(&empty, Global(), Part());
  EXPECT_EQ(*fortune.FortuneData(), *Part());
}

TEST(FortuneStreak, StepsStopWhenNothingCanChange) {
  FortuneCtrl fortune;
  const std::vector<bool> wins(20, true);
  fortune.InitPartData(&wins, Global(), std::make_shared<FortuneData>(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(*fortune.FortuneData(), FortuneData(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)) << "no chances: history ignored";
  // Here a run of 1 is enough and a step is worth a whole chance. The hit chances stop at 0 and
  // the miss chances at 1, however many of the 20 wins remain.
  auto global = std::make_shared<GlobalFortuneData>(1, 1.0f, 1, 1.0f, 2);
  fortune.InitPartData(&wins, global, Part());
  EXPECT_EQ(*fortune.FortuneData(), FortuneData(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
}

TEST(FortuneStreak, LastSequence) {
  // An empty history also answers false, so only the count of 0 tells it from a run of fails.
  EXPECT_EQ(FortuneCtrl::DefineLastSequence({}), std::make_pair(false, 0));
  EXPECT_EQ(FortuneCtrl::DefineLastSequence({true, false, false}), std::make_pair(false, 2));
  EXPECT_EQ(FortuneCtrl::DefineLastSequence({true}), std::make_pair(true, 1));
}

class FortuneRefill : public MatchTest {
 protected:
  VGrid& Virtual() { return ctrl->GridMovesGenerator().VirtualGrid(); }
  FortuneCtrl& Fortune() { return ctrl->ShapeGenerator().FortuneCtrl; }
  // A refill without spawned cells fills nothing but still counts toward the turn's limit.
  void EmptyRefill() { Fortune().Refill(ctrl->ShapeGenerator(), Virtual(), {}); }
};

TEST_F(FortuneRefill, ALongCascadeUsesTheDefaultsOnlyUntilTheTurnEnds) {
  Board({"TDS", "DST", "STD"});
  const std::vector<bool> wins(5, true);
  Fortune().InitPartData(&wins, Global(2), Part());
  // Kept to compare records by pointer: the next turn must bring back this very record, not an
  // equal one.
  const auto own = Fortune().FortuneData();
  // The count is tested before it grows, so these three refills see 0, 1 and 2, none above the
  // limit of 2.
  for (int refill = 1; refill <= 3; ++refill) {
    EmptyRefill();
    EXPECT_EQ(Fortune().FortuneData(), own) << "refill " << refill;
  }
  EmptyRefill();  // the 4th refill of the turn: count 3 > 2
  EXPECT_EQ(Fortune().FortuneData(), FortuneData::DefaultData());
  EmptyRefill();
  EXPECT_EQ(Fortune().FortuneData(), FortuneData::DefaultData());
  // The end of the turn clears the refill count, so the next refill starts from 0 again.
  Fortune().OnTurnMatchesProcessed();
  EXPECT_EQ(Fortune().FortuneData(), own) << "the streak-adjusted chances come back in the next turn";
  EmptyRefill();
  EXPECT_EQ(Fortune().FortuneData(), own);
}

TEST_F(FortuneRefill, TheWinSequenceKeepsTheTotalMissPastTheRefillLimit) {
  Board({"TDS", "DST", "STD"});
  Fortune().InitPartData(nullptr, Global(2), Part());
  Fortune().InitFinishWinSupers();
  // Six refills are well past the limit of 2, where an ordinary turn would have changed to the
  // defaults.
  for (int refill = 0; refill < 6; ++refill) EmptyRefill();
  EXPECT_EQ(Fortune().FortuneData(), FortuneData::TotalMissData());
  Fortune().OnTurnMatchesProcessed();
  EXPECT_EQ(Fortune().FortuneData(), FortuneData::TotalMissData());
}

TEST_F(FortuneRefill, StackEntriesServeTheFirstCellsInGravityOrder) {
  // Only the top row is empty, so exactly five cells spawn, more than the two stack entries can
  // serve.
  Board({"_____", "TDSWO", "DSWOT"});
  auto& generator = ctrl->ShapeGenerator();
  generator.PushToStackForGrid(ShapeType::Lego, false, {-1});
  generator.PushToStackForGrid(ShapeType::Batten, false, {-1});
  // The moves must be made first: they yield the spawned cells that the refill then fills.
  ctrl->GridMovesGenerator().MakeMoves();
  const auto& spawned = ctrl->GridMovesGenerator().GetSpawnVirtualCellCtrls();
  ASSERT_EQ(spawned.size(), 5u);
  Fortune().Refill(generator, Virtual(), spawned);
  EXPECT_EQ(spawned[0]->FortuneType(), TemptFortuneType::Stack);
  EXPECT_EQ(spawned[1]->FortuneType(), TemptFortuneType::Stack);
  // Which entry comes first is the stack's own order.
  const std::set<ShapeType> fromStack{spawned[0]->ShapeType(), spawned[1]->ShapeType()};
  EXPECT_EQ(fromStack, (std::set<ShapeType>{ShapeType::Lego, ShapeType::Batten}));
  for (std::size_t i = 2; i < spawned.size(); ++i) {
    // Once the stack is used up, the remaining cells must still end with a real piece type.
    EXPECT_NE(spawned[i]->FortuneType(), TemptFortuneType::Stack);
    EXPECT_NE(spawned[i]->ShapeType(), ShapeType::Generic);
    EXPECT_NE(spawned[i]->ShapeType(), ShapeType::Undefined);
  }
}

// A hit looks for a type that lines up; a type the spawn table gives no
// chance is never among the candidates, however well it would line up.
TEST_F(FortuneRefill, AHitTakesNoTypeWithoutAChance) {
  for (const float timberChance : {1.0f, 0.0f}) {
    int timbers = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      FreshView();
      // Only a timber at (0,0) completes a line; the column below it holds two different pieces.
      Board({"_TT", "DSW", "SWD"});
      ctrl->ShapeGenerator().CurrentShapesGenerateData[ShapeType::Timber] = timberChance;
      // Seeded after the board is built, so random numbers drawn while building cannot shift those
      // of the refill.
      engine::Random::Seed(seed);
      Fortune().InitPartData(nullptr, nullptr, FortuneData::TotalHitData());
      ctrl->GridMovesGenerator().MakeMoves();
      const auto& spawned = ctrl->GridMovesGenerator().GetSpawnVirtualCellCtrls();
      ASSERT_EQ(spawned.size(), 1u);
      Fortune().Refill(ctrl->ShapeGenerator(), Virtual(), spawned);
      // The cell is marked as a hit even when timber has no chance and no line can form: the mark
      // tells what was drawn, not what came of it.
      EXPECT_EQ(spawned[0]->FortuneType(), TemptFortuneType::Hit);
      if (spawned[0]->ShapeType() == ShapeType::Timber) ++timbers;
    }
    if (timberChance > 0.0f) EXPECT_EQ(timbers, 20) << "the line of three is the hit";
    else EXPECT_EQ(timbers, 0);
  }
}

TEST_F(FortuneRefill, TotalMissMakesNoMatchOverAThousandSeeds) {
  const char letters[] = {'T', 'D', 'S', 'W', 'O'};
  // The boards have a generator of their own with a fixed seed, so every run tests the same
  // thousand boards.
  std::mt19937 boards(11);
  int misses = 0;
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    std::vector<std::string> rows(5, std::string(5, 'T'));
    // Rows cycle through the five letters so the board itself has no line.
    const int shift = static_cast<int>(boards() % 5);
    // Neighbours in a row are one letter apart and in a column two, so no two touching cells
    // match. With shift 0 the first rows are TDSWO and SWOTD.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) rows[r][c] = letters[(r * 2 + c + shift) % 5];
    // The same cell may be drawn twice, so a board has between one and six holes.
    for (int holes = 0; holes < 6; ++holes) rows[boards() % 5][boards() % 5] = '_';
    FreshView();
    Board(rows);
    engine::Random::Seed(seed);
    Fortune().InitPartData(nullptr, Global(2), Part());
    Fortune().InitFinishWinSupers();
    ctrl->GridMovesGenerator().MakeMoves();
    const auto& spawned = ctrl->GridMovesGenerator().GetSpawnVirtualCellCtrls();
    Fortune().Refill(ctrl->ShapeGenerator(), Virtual(), spawned);
    // A separate finder checks the filled virtual grid, so the result does not rest on the marks
    // the refill itself set.
    CellsMatchCtrl finder;
    finder.Init(&Virtual(), nullptr);
    CellsMatchCtrl::Matches matches;
    std::vector<ICellCtrl*> cells(spawned.begin(), spawned.end());
    finder.TakeMatchesTo(matches, false, cells);
    // A match that contains an Antibonus piece is the one kind allowed here.
    for (const auto& m : matches) ASSERT_TRUE(m->ContainsSpecial(ShapeGroup::Antibonus)) << "seed " << seed;
    for (auto* cell : spawned) {
      ASSERT_NE(cell->ShapeType(), ShapeType::Generic) << "seed " << seed;
      if (cell->FortuneType() == TemptFortuneType::Miss) ++misses;
    }
  }
  // More than one miss per board on average shows that the miss path really ran and the absence of
  // matches was not mere luck.
  EXPECT_GT(misses, 1000);
}

}  // namespace
