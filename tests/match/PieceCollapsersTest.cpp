// Matches of monsters, crystals, boxes and gul pieces on fixture boards, played
// by the level scene: where each piece goes, in the match's source order, and
// which sounds it makes.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;
using CT = CollapseType;
using RT = RequiredResourceManager::RequiredType;
using framework::TypeAudio;

// What every collapsed record became, in collapse order.
class KindObserver final : public ICollapseObserver {
 public:
  void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override {}
  void OnShapesCollapsing(const StructuredCollapseDatas&) override {}
  // The fields are copied here, as the piece collapses, so a test can still read them once the run
  // is over and the cell has been emptied or refilled.
  void OnShapeCollapsing(std::optional<ShapeType>, const CollapseData& d) override {
    records.push_back({d.Position(), d.ShapeType, d.Type, d.IsUnblock()});
  }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override {}
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override {}

  struct Record {
    GridPosition position;
    ShapeType shape;
    CT kind;
    // True together with kind Undefined for a hit that took only the blocker: the piece under the
    // ice is reported but not removed.
    bool unblock;
  };
  std::vector<Record> records;

  // Keeps collapse order, so comparing the result with a vector checks which piece got which fate
  // and not just how many did.
  std::vector<CT> KindsOf(ShapeType shape) const {
    std::vector<CT> kinds;
    for (const auto& r : records)
      if (r.shape == shape) kinds.push_back(r.kind);
    return kinds;
  }
};

class PieceCollapsers : public SceneBoardTest {
 protected:
  // The level over the board; the goals come beside the default one, which
  // is out of reach, so meeting them does not end the level.
  void Play(std::vector<std::string> pieces, const std::vector<LevelData::RequiredResourceData>& goals = {},
            const std::vector<std::string>& blockers = {}, int32_t moves = 10) {
    BoardLevel board;
    board.Pieces = std::move(pieces);
    board.Blockers = blockers;
    board.Moves = moves;
    // Appended, so the level's default goal stays in the list and remains unmet.
    board.Goals.insert(board.Goals.end(), goals.begin(), goals.end());
    PlayLevel(std::move(board));
    // Registered only after PlayLevel, which sets up the level used here; nothing that happens
    // before this point is recorded.
    level->GridHelper().AddCollapseObserver(kinds);
  }
  // One match of the given cells collapsed on its own (no refill).
  void Collapse(const std::vector<ICellCtrl*>& cells, CellsMatchType type = CellsMatchType::Rule) {
    // The match is built by hand instead of being asked of the match finder, so a test may
    // collapse a pair or a single cell. CollapseMatch gets it by reference, so it has to outlive
    // the Run.
    auto match = std::make_unique<CellsMatch>(type);
    match->DefineTypeAndGroup(cells);
    match->AddMatchCellCtrls(cells);
    Run(level->GridHelper().CollapseMatch(*match, TurnProcessData{}));
  }
  std::vector<ICellCtrl*> Row(int32_t row, int32_t from, int32_t count) {
    std::vector<ICellCtrl*> cells;
    for (int32_t c = from; c < from + count; ++c) cells.push_back(Cell(row, c));
    return cells;
  }
  // The count runs over the manager's whole log and nothing in this fixture clears it, so a test
  // that collapses twice must check the first sounds before the second collapse.
  static int Played(TypeAudio type) {
    const auto& played = framework::SoundManager::GetInstance()->Played();
    return static_cast<int>(std::count(played.begin(), played.end(), type));
  }

  KindObserver kinds;
};

TEST_F(PieceCollapsers, EachPieceHasItsOwnCollapserAndEveryOtherTheDefault) {
  Play({"DSDW",
        "SDSW",
        "TTDT"});
  const auto& table = level->GridHelper().TypeToCollapser();
  // Timber stands for the plain pieces; its entry is the shared default that the others are
  // compared with by pointer.
  const auto* fallback = table.at(ShapeType::Timber);
  EXPECT_TRUE(fallback->IsDefault);
  for (auto type : {ShapeType::Crystal, ShapeType::Gul, ShapeType::Box, ShapeType::Monster}) {
    EXPECT_FALSE(table.at(type)->IsDefault) << framework::EnumToString(type);
    EXPECT_NE(table.at(type), fallback);
  }
  EXPECT_NE(table.at(ShapeType::Crystal), table.at(ShapeType::Box));
  EXPECT_EQ(table.at(ShapeType::Dirt), fallback);
  // A special also gets the default in this table, as its entry is the very same object as
  // Timber's.
  EXPECT_EQ(table.at(ShapeType::Firework), fallback);
}

// Crystal matches: goals first, then whole triples of the rest to the bar.
struct CrystalCase {
  const char* name;
  int32_t count;
  int32_t goal;  // 0: no crystal goal
  // One entry per matched cell, from left to right, so its length has to equal count.
  std::vector<CT> kinds;
};

class CrystalMatch : public PieceCollapsers, public ::testing::WithParamInterface<CrystalCase> {};

TEST_P(CrystalMatch, FillsGoalsThenPaysWholeTriples) {
  const auto& c = GetParam();
  std::vector<LevelData::RequiredResourceData> goals;
  if (c.goal > 0) goals.push_back({ShapeType::Crystal, c.goal, RT::Constant});
  // The top row holds the board's one move.
  Play({"TTDTS",
        "KKKKK",
        "TDSWT"},
       goals);
  // Board strings run from the top row down, so row 1 is the crystal row. With a count below five
  // the crystals further right are not in the match and must not show up in the records.
  Collapse(Row(1, 0, c.count));
  EXPECT_EQ(kinds.KindsOf(ShapeType::Crystal), c.kinds);
  // Runs over all records, not only crystals, so a hit on any cell outside the match would fail
  // here too.
  for (std::size_t i = 0; i < kinds.records.size(); ++i) {
    EXPECT_EQ(kinds.records[i].position, GridPosition(1, static_cast<int32_t>(i))) << "source order";
  }
  // Four or five in a row leave the special they earned in one of the cells.
  for (int32_t col = 0; col < c.count; ++col) EXPECT_NE(At(1, col).ShapeType(), ShapeType::Crystal) << col;
  if (c.goal > 0) {
    // Holds because no case sets a goal above its count; the tightest is three of three.
    EXPECT_EQ(Goals().GetRequiredResource(ShapeType::Crystal).HaveCount, c.goal);
  }
  // Crystals flying to the bar and to the goal share the move sound, the rest break.
  // FiveWithoutGoal gives three moves and two breaks, FourTwoToTheGoal two and two.
  const auto flown = std::count(c.kinds.begin(), c.kinds.end(), CT::ToCrystals) +
                     std::count(c.kinds.begin(), c.kinds.end(), CT::RequiredResource);
  EXPECT_EQ(Played(TypeAudio::COLLAPSE_CRYSTAL_MOVE_SOUND), flown);
  EXPECT_EQ(Played(TypeAudio::COLLAPSE_CRYSTAL_SOUND),
            static_cast<int>(std::count(c.kinds.begin(), c.kinds.end(), CT::BlowUp)));
}

// What the goal leaves over is paid in threes and the remainder blows up: 5 - 0 leaves 5, so three
// are paid and two break; 4 - 1 leaves 3, all paid; 4 - 2 leaves 2, too few for a triple, so both
// break.
const CrystalCase kCrystalCases[] = {
    {"FiveWithoutGoal", 5, 0, {CT::ToCrystals, CT::ToCrystals, CT::ToCrystals, CT::BlowUp, CT::BlowUp}},
    {"FourFirstFillsTheGoal", 4, 1, {CT::RequiredResource, CT::ToCrystals, CT::ToCrystals, CT::ToCrystals}},
    {"ThreeAllToTheGoal", 3, 3, {CT::RequiredResource, CT::RequiredResource, CT::RequiredResource}},
    {"FourTwoToTheGoal", 4, 2, {CT::RequiredResource, CT::RequiredResource, CT::BlowUp, CT::BlowUp}},
};
INSTANTIATE_TEST_SUITE_P(Cases, CrystalMatch, ::testing::ValuesIn(kCrystalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceCollapsers, ASwappedCrystalTriplePaysThreeThroughATurn) {
  Play({"DSDW",
        "SDSW",
        "KKDK"});
  // The crystal at column 3 trades places with the D at column 2, which makes KKK over columns 0
  // to 2.
  SwapAndRun({0, 2}, {0, 3});
  const std::vector<CT> three(3, CT::ToCrystals);
  // Only a lower bound, since the turn goes on to refill the board and pieces that fall in may
  // collapse and be recorded as well.
  ASSERT_GE(kinds.records.size(), 3u);
  EXPECT_EQ(kinds.KindsOf(ShapeType::Crystal), three);
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty()) << "the board refilled";
}

// A tapped scotch sweeps its row: the free crystals make a triple for the
// bar, the iced one stays where it is with its ice taken off.
TEST_F(PieceCollapsers, AScotchPaysTheFreeCrystalsAndLeavesTheIcedOne) {
  Play({"DSDWSDS",
        "SDSWDSD",
        "hKDKSKK"},
       {},
       {".......",
        ".......",
        ".I....."});
  // Swapping a cell with itself is how the tap on the scotch in the corner is played.
  BotSwap({0, 0}, {0, 0});
  RunTurn();
  std::vector<std::pair<GridPosition, CT>> crystals;
  for (const auto& r : kinds.records)
    if (r.shape == ShapeType::Crystal) crystals.emplace_back(r.position, r.kind);
  // The iced crystal is reported in its place in the sweep but does not count towards the triple:
  // the three free ones at columns 3, 5 and 6 make it up alone.
  const std::vector<std::pair<GridPosition, CT>> expected{{{0, 1}, CT::Undefined},
                                                          {{0, 3}, CT::ToCrystals},
                                                          {{0, 5}, CT::ToCrystals},
                                                          {{0, 6}, CT::ToCrystals}};
  EXPECT_EQ(crystals, expected);
  EXPECT_EQ(At(0, 1).ShapeType(), ShapeType::Crystal) << "the iced crystal stays";
  EXPECT_EQ(Played(TypeAudio::COLLAPSE_CRYSTAL_MOVE_SOUND), 3);
}

TEST_F(PieceCollapsers, ThreeBoxesAreARewardAndFewerBlowUp) {
  Play({"xxDx",
        "SDSW",
        "TDxx"});
  SwapAndRun({2, 2}, {2, 3});
  EXPECT_EQ(kinds.KindsOf(ShapeType::Box), std::vector<CT>(3, CT::BoxReward));
  // Boxes going to the reward use the crystals' move sound.
  EXPECT_EQ(Played(TypeAudio::COLLAPSE_CRYSTAL_MOVE_SOUND), 3);
  // A forced match of two boxes (a boost's) blows them up.
  kinds.records.clear();
  // The turn emptied only the top row, so the refill should have left the bottom pair in place;
  // the forced match below relies on that.
  ASSERT_EQ(At(0, 2).ShapeType(), ShapeType::Box);
  Collapse({Cell(0, 2), Cell(0, 3)}, CellsMatchType::Boost);
  EXPECT_EQ(kinds.KindsOf(ShapeType::Box), std::vector<CT>(2, CT::BlowUp));
  EXPECT_TRUE(At(0, 2).IsEmpty() && At(0, 3).IsEmpty());
}

TEST_F(PieceCollapsers, GulPiecesFillTheirGoalThenAlwaysPayMoves) {
  // The swap spends the one move: with no move left, a gul of a gul match
  // still pays its move.
  Play({"DSDW",
        "SDSW",
        "UUDU"},
       {{ShapeType::Gul, 1, RT::Constant}}, {}, 1);
  SwapAndRun({0, 2}, {0, 3});
  // Unlike crystals, gul pieces need no triple: the first fills the goal of one and the two left
  // over are still paid.
  EXPECT_EQ(kinds.KindsOf(ShapeType::Gul), (std::vector<CT>{CT::RequiredResource, CT::ToMoves, CT::ToMoves}));
  // The sound is the same for the piece that goes to the goal and for those that pay moves.
  EXPECT_EQ(Played(TypeAudio::COLLAPSE_GUL_SOUND), 3);
  EXPECT_EQ(Goals().GetRequiredResource(ShapeType::Gul).HaveCount, 1);
}

TEST_F(PieceCollapsers, MonstersBlowUpWithTheBombSoundAndGoToTheirGoal) {
  Play({"TTDT",
        "MMMT",
        "TDSW"},
       {{ShapeType::Monster, 1, RT::Constant}});
  Collapse(Row(1, 0, 3));
  EXPECT_EQ(kinds.KindsOf(ShapeType::Monster), (std::vector<CT>{CT::RequiredResource, CT::BlowUp, CT::BlowUp}));
  // The monster taken by the goal makes no bomb sound, so three monsters give two.
  EXPECT_EQ(Played(TypeAudio::BOMB_SOUND), 2);
  for (int32_t c = 0; c < 3; ++c) EXPECT_TRUE(At(1, c).IsEmpty());
  EXPECT_EQ(Goals().GetRequiredResource(ShapeType::Monster).HaveCount, 1);
}

TEST_F(PieceCollapsers, AnIcedMonsterStaysAndOnlyItsIceIsHit) {
  Play({"TDS",
        "DTT",
        "MMT",
        "TDS"},
       {},
       {"...",
        "...",
        "I..",
        "..."});
  // Makes sure the blocker string really landed on the monster's cell; otherwise the checks below
  // would be testing a free monster.
  ASSERT_TRUE(At(1, 0).EffectStack().Contains(CellEffectType::Ice));
  Collapse(Row(1, 0, 2));
  ASSERT_EQ(kinds.records.size(), 2u);
  // The iced monster still gets a record, in source order, but with no fate of its own.
  EXPECT_EQ(kinds.records[0].kind, CT::Undefined);
  EXPECT_TRUE(kinds.records[0].unblock);
  EXPECT_EQ(kinds.records[1].kind, CT::BlowUp);
  EXPECT_EQ(At(1, 0).ShapeType(), ShapeType::Monster) << "the monster stays";
  EXPECT_TRUE(At(1, 1).IsEmpty());
  EXPECT_EQ(Played(TypeAudio::BOMB_SOUND), 1);
}

TEST_F(PieceCollapsers, AMonsterRemovedByAnItemEffectVanishesSilently) {
  Play({"TTDT",
        "MTWS",
        "TDSW"});
  const int before = view->LiveShapeViews();
  // The Effect match type is what silences the bomb; the kind is BlowUp just as in a rule match.
  Collapse({Cell(1, 0)}, CellsMatchType::Effect);
  ASSERT_EQ(kinds.records.size(), 1u);
  EXPECT_EQ(kinds.records[0].kind, CT::BlowUp);
  EXPECT_TRUE(At(1, 0).IsEmpty());
  // The exact difference can be checked because Collapse does not refill, so no new piece's view
  // makes up for the lost one.
  EXPECT_EQ(view->LiveShapeViews(), before - 1) << "its picture went with it";
  EXPECT_EQ(Played(TypeAudio::BOMB_SOUND), 0);
  EXPECT_EQ(Played(TypeAudio::COLLAPSE_SPECIAL_SOUND), 0);
}

}  // namespace
