// The single specials going off, played by the level scene: what they hit,
// the sounds and timings of their sweeps, chains of specials running side by
// side, and a match that never waits for a special that cannot run.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PairingBoard.h"
#include "board/CellEffectStack.h"
#include "board/CellEffects.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/BoardDurations.h"
#include "engine/Time.h"
#include "match/AreaCollapsers.h"
#include "match/LineCollapsers.h"
#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;
using namespace turns_test;
using ST = ShapeType;
using Speed = framework::AnimationManager::AnimationSpeed;

using match_test::Plain;

// Stamps the scaled time and the root type of every record the observers hear of.
class StampingObserver final : public ICollapseObserver {
 public:
  struct Stamp {
    GridPosition position;
    std::optional<ShapeType> root;
    ShapeType type;
    double time;
  };
  void OnMatchCollapsing(const CellsMatch&, const TurnProcessData&) override {}
  void OnShapesCollapsing(const StructuredCollapseDatas&) override { ++shapesCollapsing; }
  void OnShapeCollapsing(std::optional<ShapeType> root, const CollapseData& data) override {
    stamps.push_back({data.Position(), root, data.ShapeType, engine::Time::ScaledTimeAsDouble()});
  }
  void OnShapesCollapsed(const StructuredCollapseDatas&) override {
    ++shapesCollapsed;
    collapsedTimes.push_back(engine::Time::ScaledTimeAsDouble());
  }
  void OnMatchCollapsed(const CellsMatch&, const TurnProcessData&) override { ++matchesCollapsed; }

  // The first stamp of a position.
  const Stamp* At(GridPosition p) const {
    for (const auto& s : stamps)
      if (s.position == p) return &s;
    return nullptr;
  }
  std::vector<Stamp> stamps;
  std::vector<double> collapsedTimes;
  int shapesCollapsing = 0;
  int shapesCollapsed = 0;
  int matchesCollapsed = 0;
};

class SpecialCollapse : public SceneBoardTest {
 protected:
  // Plays the board with the specials on it (each one a move the level finds
  // at its start) at the given speed, with the stamping observer.
  void Play(std::vector<std::string> pieces, const std::vector<std::pair<GridPosition, ShapeType>>& specials,
            const std::vector<std::string>& blockers = {}, Speed speed = Speed::Normal) {
    BoardLevel board;
    board.Pieces = Placed(std::move(pieces), specials);
    board.Blockers = blockers;
    PlayLevel(std::move(board));
    framework::AnimationManager::Instance().SetAnimationSpeed(speed, false);
    level->GridHelper().AddCollapseObserver(stamps);
    view->SpecialLog.clear();
  }

  // A forced match over the cells (the specials among them go off as sources).
  std::unique_ptr<CellsMatch> ForcedMatch(std::vector<ICellCtrl*> cells) {
    CellsMatchCtrl::Matches matches;
    level->MatchCtrl().GenerateMatchTo(matches, CellsMatchType::Effect, cells);
    return std::move(matches.front());
  }

  // Collapses the match to its end; answers the frames it took.
  int Collapse(CellsMatch& match, int maxFrames = 2000) {
    return Run(level->GridHelper().CollapseMatch(match, TurnProcessData{}), maxFrames);
  }

  // The sounds the level played.
  static const std::vector<framework::TypeAudio>& Sounds() { return framework::SoundManager::GetInstance()->Played(); }
  static int Count(framework::TypeAudio type) {
    return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), type));
  }

  std::set<GridPosition> EmptyCells() {
    std::set<GridPosition> out;
    auto& grid = ctrl->Model();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
      for (int32_t c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Get(r, c)->IsEmpty()) out.insert({r, c});
    return out;
  }

  // Every cell the match names: its sources, its specials and their hit cells.
  static std::set<GridPosition> NamedCells(const CellsMatch& match) {
    std::set<GridPosition> out;
    for (const auto* c : match.Sources()) out.insert(c->Position());
    auto addSpecial = [&](const ICellCtrl* special) {
      out.insert(special->Position());
      for (const auto& list : *match.GetAllSpecialChildren(special))
        for (const auto* c : list)
          if (!c->IsUndefined()) out.insert(c->Position());
    };
    for (const auto* s : match.SourceSpecials()) addSpecial(s);
    for (const auto* s : match.ChildSpecials()) addSpecial(s);
    return out;
  }

  StampingObserver stamps;
};

std::string SpeedName(const ::testing::TestParamInfo<Speed>& info) {
  return std::string(framework::EnumToString(info.param));
}

// ---- each single special at the centre, an edge and a corner ----------------------

struct PlaceCase {
  std::string name;
  ST type;
  GridPosition at;
};

class SpecialAtPlace : public SpecialCollapse, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SpecialAtPlace, CollapsesWhatItHitsAndEnds) {
  const auto& c = GetParam();
  Play(Plain(7, 7), {{c.at, c.type}});
  // A dynamite goes off with a run beside it; the others as a forced match of their own cell.
  std::vector<ICellCtrl*> cells{Cell(c.at.Row, c.at.Column)};
  if (c.type == ST::Dynamite) cells = {Cell(c.at.Row, c.at.Column == 6 ? 5 : c.at.Column + 1)};
  auto match = ForcedMatch(cells);
  ASSERT_TRUE(match->ContainsSpecials()) << match->ToString();
  const auto named = NamedCells(*match);
  const int frames = Collapse(*match, 600);
  // A single special's whole collapse fits in two and a half seconds at speed 1.
  EXPECT_LT(frames, 150) << "frames at 60 per second";
  EXPECT_EQ(EmptyCells(), named);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
  EXPECT_EQ(view->LiveShapeViews(), 49 - static_cast<int>(named.size())) << "every blown piece's view is freed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpecialAtPlace,
    ::testing::Values(PlaceCase{"ScotchHCentre", ST::ScotchH, {3, 3}}, PlaceCase{"ScotchHEdge", ST::ScotchH, {0, 3}},
                      PlaceCase{"ScotchHCorner", ST::ScotchH, {6, 6}},
                      PlaceCase{"ScotchVCentre", ST::ScotchV, {3, 3}}, PlaceCase{"ScotchVEdge", ST::ScotchV, {3, 0}},
                      PlaceCase{"ScotchVCorner", ST::ScotchV, {0, 0}},
                      PlaceCase{"RailsHCentre", ST::RailsH, {3, 3}}, PlaceCase{"RailsHEdge", ST::RailsH, {6, 3}},
                      PlaceCase{"RailsHCorner", ST::RailsH, {0, 6}},
                      PlaceCase{"RailsVCentre", ST::RailsV, {3, 3}}, PlaceCase{"RailsVEdge", ST::RailsV, {3, 6}},
                      PlaceCase{"RailsVCorner", ST::RailsV, {6, 0}},
                      PlaceCase{"FireworkCentre", ST::Firework, {3, 3}},
                      PlaceCase{"FireworkEdge", ST::Firework, {0, 3}},
                      PlaceCase{"FireworkCorner", ST::Firework, {6, 6}},
                      PlaceCase{"PropellerCentre", ST::Propeller, {3, 3}},
                      PlaceCase{"PropellerEdge", ST::Propeller, {3, 6}},
                      PlaceCase{"PropellerCorner", ST::Propeller, {0, 0}},
                      PlaceCase{"DynamiteCentre", ST::Dynamite, {3, 3}},
                      PlaceCase{"DynamiteEdge", ST::Dynamite, {0, 3}},
                      PlaceCase{"DynamiteCorner", ST::Dynamite, {6, 6}}),
    [](const auto& info) { return info.param.name; });

// ---- when the first hits come, at speed 1 and fast -----------------------------------

struct DelayCase {
  ST type;
  framework::AnimationManager::AnimationSpeed speed;
  // The activation's delay in seconds at that speed.
  float (*delay)(const framework::AnimationManager&);
};

std::string DelayName(const ::testing::TestParamInfo<DelayCase>& info) {
  return std::string(framework::EnumToString(info.param.type)) + "_" +
         std::string(framework::EnumToString(info.param.speed));
}

class ActivationDelay : public SpecialCollapse, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ActivationDelay, FirstHitsComeAfterIt) {
  const auto& c = GetParam();
  Play(Plain(5, 5), {{{2, 2}, c.type}}, {}, c.speed);
  auto match = ForcedMatch({Cell(2, c.type == ST::Dynamite ? 3 : 2)});
  Collapse(*match);
  const ShapeType root = c.type;
  const auto special = std::find_if(stamps.stamps.begin(), stamps.stamps.end(),
                                    [](const auto& s) { return s.position == GridPosition{2, 2}; });
  const auto child = std::find_if(stamps.stamps.begin(), stamps.stamps.end(),
                                  [root](const auto& s) { return s.root == root; });
  ASSERT_TRUE(special != stamps.stamps.end() && child != stamps.stamps.end());
  const double frame = engine::Time::DeltaTime() + 1e-4;
  EXPECT_NEAR(child->time - special->time, c.delay(framework::AnimationManager::Instance()), frame);
}

float ScotchDelay(const framework::AnimationManager& a) { return a.ScotchGatheringDelay(); }
float RailsDelay(const framework::AnimationManager& a) { return board_view::BoardDurations(a).Rails(true).delay; }
float FireworkDelay(const framework::AnimationManager& a) {
  return board_view::BoardDurations(a).Firework(board_view::FireworkRockets);
}
float PropellerDelay(const framework::AnimationManager& a) { return a.PropellerGatheringDelay(); }
float DynamiteDelay(const framework::AnimationManager& a) { return a.DynamiteExplosionAfterStartDelay(); }

INSTANTIATE_TEST_SUITE_P(Table, ActivationDelay,
                         ::testing::Values(DelayCase{ST::ScotchH, Speed::Normal, ScotchDelay},
                                           DelayCase{ST::ScotchV, Speed::Fast, ScotchDelay},
                                           DelayCase{ST::RailsH, Speed::Normal, RailsDelay},
                                           DelayCase{ST::RailsH, Speed::Fast, RailsDelay},
                                           DelayCase{ST::Firework, Speed::Normal, FireworkDelay},
                                           DelayCase{ST::Firework, Speed::Fast, FireworkDelay},
                                           DelayCase{ST::Propeller, Speed::Normal, PropellerDelay},
                                           DelayCase{ST::Propeller, Speed::Fast, PropellerDelay},
                                           DelayCase{ST::Dynamite, Speed::Normal, DynamiteDelay},
                                           DelayCase{ST::Dynamite, Speed::Fast, DynamiteDelay}),
                         DelayName);

// ---- line specials ------------------------------------------------------------------

class SpecialAtSpeed : public SpecialCollapse, public ::testing::WithParamInterface<Speed> {};

TEST_P(SpecialAtSpeed, ScotchRowGoesOffInOneFrameAfterTheGathering) {
  Play(Plain(3, 9), {{{1, 4}, ST::ScotchH}}, {}, GetParam());
  auto match = ForcedMatch({Cell(1, 4)});
  Collapse(*match);
  ASSERT_EQ(stamps.stamps.size(), 9u);
  EXPECT_EQ(stamps.stamps[0].position, (GridPosition{1, 4}));
  const double gathering = stamps.stamps[1].time - stamps.stamps[0].time;
  const double frame = engine::Time::DeltaTime() + 1e-4;
  EXPECT_NEAR(gathering, framework::AnimationManager::Instance().ScotchGatheringDelay(), frame);
  for (std::size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(stamps.stamps[i].time, stamps.stamps[1].time) << "no pause without child specials";
    EXPECT_EQ(stamps.stamps[i].root, ST::ScotchH);
  }
  const auto& log = view->SpecialLog;
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.rfind("ByScotch", 0) == 0; }), 8);
  EXPECT_NE(std::find(log.begin(), log.end(), "Scotch (1;4) roll (1;8) tail (1;0)"), log.end());
  // Only the scotch's own sound: swept pieces are silent.
  EXPECT_EQ(Count(framework::TypeAudio::SCOTCH_RAILS_SOUND), 1);
  EXPECT_EQ(Sounds().size(), 1u);
}

TEST_P(SpecialAtSpeed, ScotchPausesAfterAChildSpecialByIndexNotBySpeed) {
  // The vertical scotch is reached by the second step.
  Play(Plain(3, 9), {{{1, 4}, ST::ScotchH}, {{1, 6}, ST::ScotchV}}, {}, GetParam());
  auto match = ForcedMatch({Cell(1, 4)});
  ASSERT_EQ(match->ChildSpecials().size(), 1u);
  Collapse(*match);
  const double frame = engine::Time::DeltaTime() + 1e-4;
  const auto* step1 = stamps.At({1, 5});
  const auto* step2 = stamps.At({1, 2});
  const auto* step3 = stamps.At({1, 7});
  ASSERT_TRUE(step1 && step2 && step3);
  EXPECT_EQ(step1->time, step2->time);
  EXPECT_NEAR(step3->time - step2->time, 0.0331, frame);
  // The child special went off too, with the scotch as its root.
  const auto* child = stamps.At({1, 6});
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->root, ST::ScotchH);
  EXPECT_EQ(child->type, ST::ScotchV);
  EXPECT_TRUE(At(0, 6).IsEmpty() && At(2, 6).IsEmpty()) << "the vertical scotch's column";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpecialAtSpeed, ::testing::Values(Speed::Normal, Speed::Fast), SpeedName);

TEST_F(SpecialCollapse, RailsSweepsTheRowsBesideItAndLeavesTheCellsNextToIt) {
  Play(Plain(5, 7), {{{2, 3}, ST::RailsH}});
  auto match = ForcedMatch({Cell(2, 3)});
  Collapse(*match);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(At(3, c).IsEmpty(), c != 3) << "row above, column " << c;
    EXPECT_EQ(At(1, c).IsEmpty(), c != 3) << "row below, column " << c;
    EXPECT_EQ(At(2, c).IsEmpty(), c == 3) << "own row, column " << c;
  }
  // Both rows go column by column outward: the two cells of a column together.
  EXPECT_EQ(stamps.At({3, 4})->time, stamps.At({1, 4})->time);
  EXPECT_EQ(stamps.At({3, 2})->time, stamps.At({1, 2})->time);
  const auto& log = view->SpecialLog;
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.rfind("ByRails", 0) == 0; }), 12);
  EXPECT_NE(std::find(log.begin(), log.end(), "Rails (2;3) tails 2"), log.end());
}

struct IndexCase {
  int32_t index;
  float delay;
};

TEST(ScotchDelayByIndex, FollowsTheCurveAndNeverGoesBelowZero) {
  ScotchHCollapser scotch;
  const IndexCase table[] = {{1, 0.04881f}, {2, 0.0331f},  {3, 0.0281f},  {4, 0.03048f}, {5, 0.0369f},
                             {6, 0.04405f}, {7, 0.04857f}, {8, 0.04714f}, {9, 0.03643f}, {10, 0.0131f}};
  for (const auto& c : table) EXPECT_NEAR(scotch.CalculateChildCollapseDelayByIndex(c.index), c.delay, 2e-5f) << c.index;
  for (int32_t index : {11, 12, 20, 1000, 1 << 20, INT32_MAX})
    EXPECT_EQ(scotch.CalculateChildCollapseDelayByIndex(index), 0.0f) << index;
  for (int32_t index : {0, -1, -50, INT32_MIN}) EXPECT_GE(scotch.CalculateChildCollapseDelayByIndex(index), 0.0f) << index;
}

// ---- firework, propeller, dynamite ----------------------------------------------------

TEST_F(SpecialCollapse, FireworkEndsWithItsChildrenNotWithItsRockets) {
  Play(Plain(5, 5), {{{2, 2}, ST::Firework}});
  auto match = ForcedMatch({Cell(2, 2)});
  Collapse(*match);
  auto& anim = framework::AnimationManager::Instance();
  const double rockets = board_view::BoardDurations(anim).Firework(board_view::FireworkRockets);
  const double frame = engine::Time::DeltaTime() + 1e-4;
  // The children go after the rockets' delay and the sweep ends one blow-up after its last step.
  const double start = stamps.stamps.front().time;
  const double firstChild = stamps.stamps[1].time;
  EXPECT_NEAR(firstChild - start, rockets, frame);
  EXPECT_EQ(stamps.stamps.size(), 9u);
  EXPECT_EQ(Count(framework::TypeAudio::FIREWORK_ROCKET_SOUND), 1);
  EXPECT_EQ(Count(framework::TypeAudio::BOMB_SOUND), 1);
}

TEST_F(SpecialCollapse, PropellerInACornerGathersTwoAndBlowsItsProfitCell) {
  Play(Plain(5, 5), {{{0, 0}, ST::Propeller}});
  auto match = ForcedMatch({Cell(0, 0)});
  const auto& lists = *match->GetAllSpecialChildren(Cell(0, 0));
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[1].size(), 1u);
  const GridPosition profit = lists[1][0]->Position();
  Collapse(*match);
  EXPECT_TRUE(At(profit.Row, profit.Column).IsEmpty());
  const auto& log = view->SpecialLog;
  EXPECT_NE(std::find(log.begin(), log.end(), "Propeller (0;0) gathers 2 to " + profit.ToString()), log.end());
  EXPECT_EQ(Count(framework::TypeAudio::PROPELLER_SOUND), 1);
  // The profit cell goes after both neighbours: the second stage.
  EXPECT_GT(stamps.At(profit)->time, stamps.At({0, 1})->time);
}

TEST_F(SpecialCollapse, PropellerBreaksTheIceOfANeighbourAndLeavesItsPiece) {
  Play(Plain(5, 5), {{{0, 0}, ST::Propeller}}, {".....", ".....", ".....", "I....", "....."});
  ASSERT_TRUE(At(1, 0).EffectStack().Contains(CellEffectType::Ice));
  const ShapeType under = At(1, 0).ShapeType();
  auto match = ForcedMatch({Cell(0, 0)});
  Collapse(*match);
  EXPECT_EQ(At(1, 0).ShapeType(), under);
  EXPECT_NE(std::find(view->SpecialLog.begin(), view->SpecialLog.end(),
                      "Propeller (0;0) gathers 2 to " + match->GetAllSpecialChildren(Cell(0, 0))->at(1)[0]->Position().ToString()),
            view->SpecialLog.end());
}

TEST_F(SpecialCollapse, DynamiteBlowsItsNeighboursOneByOneClockwise) {
  Play(Plain(5, 5), {{{2, 2}, ST::Dynamite}}, {".....", ".....", ".....", "...I.", "....."});
  const ShapeType iced = At(1, 3).ShapeType();
  auto match = ForcedMatch({Cell(2, 3)});  // the run beside it sets it off
  ASSERT_EQ(match->SourceSpecials().size(), 1u);
  Collapse(*match);
  std::vector<GridPosition> order;
  double last = -1;
  for (const auto& s : stamps.stamps)
    if (s.root == ST::Dynamite) {
      order.push_back(s.position);
      EXPECT_GT(s.time, last) << "one after another";
      last = s.time;
    }
  // (2;3) went with the run, so it is a null cell in the dynamite's list.
  const std::vector<GridPosition> clockwise{{3, 1}, {3, 2}, {3, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}};
  EXPECT_EQ(order, clockwise);
  EXPECT_EQ(At(1, 3).ShapeType(), iced) << "the ice breaks, the piece stays";
  EXPECT_FALSE(At(1, 3).EffectStack().Contains(CellEffectType::Ice));
  EXPECT_EQ(Count(framework::TypeAudio::BOMB_BIG_SOUND), 1);
  const auto& log = view->SpecialLog;
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.rfind("Miniboom", 0) == 0; }), 7);
}

// ---- chains and the counter -------------------------------------------------------------

TEST_F(SpecialCollapse, ChainedSpecialsRunSideBySideAndTheMatchEnds) {
  // The firework hits the scotch, the scotch the vertical one, that one the propeller.
  Play(Plain(7, 7),
       {{{3, 3}, ST::Firework}, {{4, 4}, ST::ScotchH}, {{4, 0}, ST::ScotchV}, {{0, 0}, ST::Propeller}});
  auto match = ForcedMatch({Cell(3, 3)});
  ASSERT_EQ(match->ChildSpecials().size(), 3u);
  const auto named = NamedCells(*match);
  Collapse(*match, 1000);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
  for (const auto& p : named) EXPECT_TRUE(At(p.Row, p.Column).IsEmpty()) << p.ToString();
  EXPECT_EQ(stamps.At({4, 4})->root, ST::Firework);
  EXPECT_EQ(stamps.At({4, 0})->root, ST::ScotchH);
  EXPECT_EQ(stamps.At({0, 0})->root, ST::ScotchV);
  // The child scotch started while the firework was still running: no
  // special had finished yet.
  ASSERT_FALSE(stamps.collapsedTimes.empty());
  EXPECT_LT(stamps.At({4, 4})->time, stamps.collapsedTimes.front());
  EXPECT_EQ(stamps.shapesCollapsing, 4) << "once per special";
  EXPECT_EQ(stamps.shapesCollapsed, 4);
}

TEST_F(SpecialCollapse, ChildSpecialLeftUndefinedStillLowersTheCounter) {
  // The propeller is the scotch's child, never reached.
  Play(Plain(5, 5), {{{2, 2}, ST::Firework}, {{3, 2}, ST::ScotchH}, {{3, 0}, ST::Propeller}});
  auto match = ForcedMatch({Cell(2, 2)});
  ASSERT_EQ(match->ChildSpecials().size(), 2u);
  // Something else took the scotch away before the firework got to it.
  ctrl->RemoveShape(At(3, 2));
  Collapse(*match, 600);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
  EXPECT_EQ(At(3, 0).ShapeType(), ST::Propeller) << "the scotch never ran, so neither did its child";
}

// A hat on the piece: the disabled effect.
class HatCtrl final : public ShapeCtrl {};

TEST_F(SpecialCollapse, DisabledDynamiteReleasesTheSpecialsItCounted) {
  Play(Plain(5, 5), {{{2, 2}, ST::Dynamite}, {{3, 3}, ST::Firework}});
  auto match = ForcedMatch({Cell(2, 3)});
  ASSERT_EQ(match->ChildSpecials().size(), 1u);
  HatCtrl hat;
  hat.BaseCellEffectCtrl::Init(1, CellEffectType::Disabled, &At(2, 2).Shape(), &ctrl->CellEffectManager(), nullptr,
                               nullptr);
  At(2, 2).ShapeEffectStack().Push(&hat);
  Collapse(*match, 600);
  At(2, 2).ShapeEffectStack().Remove(&hat);
  EXPECT_EQ(stamps.matchesCollapsed, 1);
  EXPECT_EQ(At(3, 3).ShapeType(), ST::Firework) << "a disabled dynamite hits nothing";
  EXPECT_EQ(At(1, 1).IsEmpty(), false);
}

// Two specials of one pass crossing a pinned cell both make a record of its
// pin. The first releases it, the pin is taken off the board when a match of
// the pass ends, and the second record must not touch it any more.
TEST_F(SpecialCollapse, SecondRecordOfAReleasedPinLeavesItAlone) {
  // The firework in the corner is the board's move; nothing here touches it.
  Play(Plain(3, 3), {{{2, 2}, ST::Firework}}, {"...", ".P.", "..."});
  auto& generator = level->GridHelper().CollapseDataGenerator();
  auto& collapser = *level->GridHelper().TypeToCollapser().at(At(1, 1).ShapeType());
  CollapseData first(ST::ScotchH, Cell(1, 1)), second(ST::ScotchV, Cell(1, 1));
  generator.GenerateSuperTo(first);
  generator.GenerateSuperTo(second);
  ASSERT_TRUE(first.IsUnblock() && second.IsUnblock());
  float duration = 0.0f, delay = 0.0f;
  auto collapse = [&](CollapseData& record) {
    collapser.CollapseShape(CellsMatchType::Effect, ST::ScotchH, record, [] { return 0.0f; }, true, duration, 1,
                            delay);
  };
  // The board's effects hear the end of a match, and count what they remove
  // (the board controller hands the count to the level and starts again).
  auto& effects = ctrl->CellEffectManager();
  auto pinsRemoved = [&effects] {
    const auto* count = effects.TypeToRemovedCtrlCount().TryGet(CellEffectType::Pinned);
    return count ? *count : 0;
  };
  const int32_t before = pinsRemoved();
  collapse(first);
  EXPECT_FALSE(At(1, 1).IsCaptured());
  auto other = ForcedMatch({Cell(0, 0)});
  effects.OnMatchCollapsed(*other);
  ASSERT_TRUE(ctrl->GetEffects(CellEffectType::Pinned).empty()) << "the released pin is gone";
  collapse(second);
  effects.OnMatchCollapsed(*other);
  EXPECT_FALSE(second.IsUnblock());
  EXPECT_EQ(pinsRemoved() - before, 1);
}

}  // namespace
