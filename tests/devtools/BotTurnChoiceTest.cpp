// The bot's order of turns and its choice by bot level.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "devtools/BotTurnChoice.h"
#include "engine/Random.h"

namespace {

using devtools::BotLevel;
using devtools::BotTurnComparerByOnlyResource;
using Turn = devtools::TurnInspector::Turn;

// Builds a turn on the same two cells each time and lets `set` change the fields a case is about.
// The rest keep their defaults, so a comparison can turn only on what the case names.
Turn Make(const std::function<void(Turn&)>& set) {
  Turn turn({{0, 0}, {0, 1}});
  set(turn);
  return turn;
}

// `better` and `worse` fill the two turns to compare; with `tie` set they are just two sides that
// have to come out equal.
struct OrderCase {
  const char* name;
  std::function<void(Turn&)> better, worse;
  bool tie = false;
};

class TurnOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TurnOrder, DecidesByTheFirstRuleThatTellsThemApart) {
  const auto& c = GetParam();
  const Turn x = Make(c.better), y = Make(c.worse);
  // Compared both ways round, so a rule that looks at one side alone is caught: the sign has to
  // flip, and a tie has to stay 0.
  if (c.tie) {
    EXPECT_EQ(BotTurnComparerByOnlyResource(x, y), 0);
    EXPECT_EQ(BotTurnComparerByOnlyResource(y, x), 0);
  } else {
    EXPECT_GT(BotTurnComparerByOnlyResource(x, y), 0);
    EXPECT_LT(BotTurnComparerByOnlyResource(y, x), 0);
  }
}

// Keeps flag and count in step: Goals(0) leaves the flag false. `n` is copied into the lambda,
// which outlives the call.
auto Goals(int n) {
  return [n](Turn& t) {
    t.IsCollectResource = n > 0;
    t.CollectedResources = n;
  };
}

// The rules in order are gul, goal pieces, plates, ice, then the longest match. The worse side
// often gets the longer match, to show that a later rule has no say once an earlier one has
// decided. Equal goal pieces end in a tie, 5 against 3 in match length or not, while a plate flag
// with no plates affected passes the decision on to ice.
INSTANTIATE_TEST_SUITE_P(
    Rules, TurnOrder,
    ::testing::Values(
        OrderCase{"GulBeatsGoalPieces", [](Turn& t) { t.IsGulProfit = true; },
                  [](Turn& t) { Goals(5)(t); t.LongestMatch = 5; }},
        OrderCase{"MoreGoalPiecesBeatALongerMatch", [](Turn& t) { Goals(4)(t); t.LongestMatch = 3; },
                  [](Turn& t) { Goals(3)(t); t.LongestMatch = 5; }},
        OrderCase{"EqualGoalPiecesTieWhateverTheMatch", [](Turn& t) { Goals(3)(t); t.LongestMatch = 5; },
                  [](Turn& t) { Goals(3)(t); t.LongestMatch = 3; }, true},
        OrderCase{"GoalPiecesBeatPlates", Goals(1),
                  [](Turn& t) { t.IsPlaceTargetPlate = true; t.AffectedPlates = 3; }},
        OrderCase{"MorePlatesWin", [](Turn& t) { t.IsPlaceTargetPlate = true; t.AffectedPlates = 2; },
                  [](Turn& t) { t.IsPlaceTargetPlate = true; t.AffectedPlates = 1; t.LongestMatch = 5; }},
        OrderCase{"SomePlatesBeatNone", [](Turn& t) { t.IsPlaceTargetPlate = true; t.AffectedPlates = 1; },
                  [](Turn& t) { t.LongestMatch = 5; }},
        OrderCase{"NoPlatesEitherWayGoesOnToIce",
                  [](Turn& t) { t.IsPlaceTargetPlate = true; t.IsCrushTargetIce = true; t.CrushedIce = 2; },
                  [](Turn& t) { t.IsCrushTargetIce = true; t.CrushedIce = 1; t.LongestMatch = 5; }},
        OrderCase{"PlatesBeatIce", [](Turn& t) { t.IsPlaceTargetPlate = true; t.AffectedPlates = 1; },
                  [](Turn& t) { t.IsCrushTargetIce = true; t.CrushedIce = 4; }},
        OrderCase{"SomeIceBeatsNone", [](Turn& t) { t.IsCrushTargetIce = true; t.CrushedIce = 1; },
                  [](Turn& t) { t.IsCrushTargetIce = true; t.LongestMatch = 5; }},
        OrderCase{"LongerMatchLast", [](Turn& t) { t.LongestMatch = 4; }, [](Turn& t) { t.LongestMatch = 3; }},
        OrderCase{"NothingToTellApart", [](Turn& t) { t.LongestMatch = 3; }, [](Turn& t) { t.LongestMatch = 3; },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sort puts the worst turn first and the best last, the order in which SelectTurn's last index
// means the best turn.
TEST(TurnSort, EndsWithTheBestTurn) {
  std::vector<Turn> turns{Make([](Turn& t) { t.LongestMatch = 5; }), Make([](Turn& t) { t.IsGulProfit = true; }),
                          Make(Goals(2)), Make([](Turn& t) { t.LongestMatch = 3; })};
  devtools::SortTurns(turns);
  EXPECT_TRUE(turns.back().IsGulProfit);
  EXPECT_TRUE(turns[2].IsCollectResource);
  EXPECT_EQ(turns[1].LongestMatch, 5);
  EXPECT_EQ(turns[0].LongestMatch, 3);
}

// SelectTurn sees only the number of turns and answers an index, so 7 turns give 6.
TEST(TurnChoice, SmartAlwaysPlaysTheLast) {
  engine::RandomStream random(3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(devtools::SelectTurn(7, BotLevel::Smart, random), 6u);
}

// Normal does not play the best turn each time; with a single turn its other draws have to land on
// index 0 too.
TEST(TurnChoice, NormalWithOneTurnPlaysIt) {
  engine::RandomStream random(3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(devtools::SelectTurn(1, BotLevel::Normal, random), 0u);
}

TEST(TurnChoice, DumbDrawsAmongAllAndNormalMostlyTheBest) {
  // The seed is fixed, so the counts below come out the same on each run.
  engine::RandomStream random(11);
  std::set<std::size_t> dumb;
  int normalBest = 0;
  constexpr int kDraws = 900;
  for (int i = 0; i < kDraws; ++i) {
    const auto d = devtools::SelectTurn(4, BotLevel::Dumb, random);
    ASSERT_LT(d, 4u);
    dumb.insert(d);
    const auto n = devtools::SelectTurn(4, BotLevel::Normal, random);
    ASSERT_LT(n, 4u);
    // Index 3 is the best of four turns, since the best is sorted last.
    if (n == 3) ++normalBest;
  }
  // A set holds each index once, so a size of 4 means each of the four turns was drawn.
  EXPECT_EQ(dumb.size(), 4u);
  // 5/9 plus a quarter of 4/9: two thirds; far from Dumb's quarter and Smart's all.
  EXPECT_GT(normalBest, kDraws * 55 / 100);
  // In numbers, 600 of the 900 draws are expected and 495 to 702 are let through, while Dumb would
  // give about 225 and Smart 900.
  EXPECT_LT(normalBest, kDraws * 78 / 100);
}

}  // namespace
