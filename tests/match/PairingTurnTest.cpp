// Every pairing of two specials, swapped by the bot at the centre, on two
// edges and in a corner of a board without ready lines, with ice and pins
// about, under each of the four gravities, played through the whole turn: the
// wedding, the pairing's collapse with all its stages, the refill and the
// cascade, by the level scene. Each turn must end within the frames the
// durations table allows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PairingBoard.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/BoardDurations.h"
#include "board_view/PairingTimings.h"
#include "board_view/PieceTemplates.h"
#include "tests/support/SceneBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace scene_test;
using namespace turns_test;

enum class Place { Centre, BottomEdge, RightEdge, Corner };
const char* PlaceName(Place p) {
  switch (p) {
    case Place::Centre: return "Centre";
    case Place::BottomEdge: return "BottomEdge";
    case Place::RightEdge: return "RightEdge";
    case Place::Corner: return "Corner";
  }
  return "?";
}

struct PairingCase {
  ShapeType first;    // lands on the partner's cell, which the wedding empties
  ShapeType second;   // lands on the cell that keeps the pairing piece
  ShapeType pairing;  // what the wedding table makes of the two
  Place place;
  GravityDirect gravity;
};

std::string CaseName(const ::testing::TestParamInfo<PairingCase>& info) {
  return std::string(framework::EnumToString(info.param.pairing)) + "_" + PlaceName(info.param.place) + "_" +
         framework::EnumToString(info.param.gravity);
}

constexpr int32_t kRows = 9;
constexpr int32_t kColumns = 9;
// Ice and pins away from the pairing cells: the refills slide round them.
const std::vector<std::string> kIceAndPins{".........", ".I.....P.", "...Q.....", ".....I...", ".........",
                                           "..I...P..", "......H..", ".P.......", "........."};

// The most a pairing's turn of `passes` passes may take, in frames at the
// speed in force, from the durations both board views answer: the bot's
// press and the wedding; the slowest pairing animation, its sweep along a
// whole line, the slowest picture of a hit piece and the slowest special a
// hit sets off; then for every pass the collapse of its matches and a refill
// in which a piece travels the whole board, along it and across it.
int TurnFrameBound(int passes) {
  using namespace board_view::pairing_timings;
  const auto& a = framework::AnimationManager::Instance();
  const board_view::BoardDurations d(a);
  const int rockets = board_view::PieceTemplates::PairingRocketCount;
  auto end = [](auto stages) { return stages.delay + stages.duration; };
  const float start = board_view::BoardDurations::HighlightHitCell() + d.WedShapes() + a.WeddingSpawnSuperDelay() +
                      a.WeddingAfterSpawnDelay();
  const float pairing =
      std::max({end(ScotchCross(a)), end(RailsCross(a)), ScotchRails(a).back(), ScotchFirework(a, rockets).back(),
                end(RailsFirework(a, rockets)), RailsPropeller(a, true).back(), end(FireworkFirework(a)),
                end(PropellerPropeller(a, true)), end(PropellerFirework(a, true))});
  const float sweep = static_cast<float>(std::max(kRows, kColumns)) * board_view::ShapeByRailsDuration;
  const float hitPicture = std::max({board_view::ShapeByScotchDuration, board_view::ShapeByPropellerFireworkDuration,
                                     d.ShapeBlowUp()});
  const float child = std::max({end(d.Scotch()), end(d.Rails(true)), end(d.Rails(false)),
                                d.FireworkTimeline(board_view::FireworkRockets), end(d.Propeller(true))});
  const float refill = static_cast<float>(kRows + kColumns + 1) * a.UnitMoveDuration() + d.FallBounce();
  const float pass = a.BlowUpMatchDelay() + d.PreCollapse() + d.ShapeBlowUp() + refill;
  const float seconds = start + pairing + sweep + hitPicture + child + static_cast<float>(passes) * pass;
  // A pass also hands on a frame or two between its routines.
  return static_cast<int>(std::ceil(seconds * 60.0f)) + 2 * passes;
}

// The cell that keeps the pairing and the partner cell beside it.
std::pair<GridPosition, GridPosition> CellsOf(Place place) {
  switch (place) {
    case Place::Centre: return {{4, 4}, {4, 5}};
    case Place::BottomEdge: return {{0, 4}, {1, 4}};
    case Place::RightEdge: return {{4, 8}, {4, 7}};
    case Place::Corner: return {{8, 8}, {8, 7}};
  }
  return {};
}

// Plays one swap of two specials on the quiet board.
class PairingTurnBase : public SceneBoardTest {
 protected:
  // Plays the quiet board with the two specials (and any others) on it,
  // swaps them by the bot, partner first, and steps frames until the turn has
  // ended; answers the frames it took.
  int PlaySwap(ShapeType first, ShapeType second, GridPosition keep, GridPosition partner,
               std::vector<std::pair<GridPosition, ShapeType>> others = {},
               GravityDirect gravity = GravityDirect::Bottom, const std::vector<std::string>& blockers = {}) {
    others.emplace_back(partner, first);
    others.emplace_back(keep, second);
    BoardLevel board;
    board.Pieces = QuietBoardWith(kRows, kColumns, others);
    board.Blockers = blockers;
    board.Gravity = gravity;
    PlayLevel(std::move(board));
    framework::AnimationManager::Instance().SetAnimationSpeed(framework::AnimationManager::AnimationSpeed::Normal,
                                                              false);
    EXPECT_FALSE(board_test::HasReadyLine(ctrl->Model()));
    level->GridHelper().AddCollapseObserver(stamps);
    BotSwap(partner, keep);
    // A turn that has not ended after as many passes as the board has cells has hung.
    const int cap = TurnFrameBound(kRows * kColumns);
    const int frames = RunTurn(cap);
    EXPECT_LE(frames, TurnFrameBound(stamps.passes)) << "over " << stamps.passes << " passes";
    return frames;
  }

  // Every cell holds a piece with its picture, and no line is left.
  void ExpectRefilled() {
    int pieces = 0;
    for (int32_t r = 0; r < kRows; ++r)
      for (int32_t col = 0; col < kColumns; ++col) {
        auto& cell = At(r, col);
        EXPECT_FALSE(cell.IsEmpty()) << cell.Position().ToString();
        EXPECT_TRUE(cell.ContainsShapeView()) << cell.Position().ToString();
        ++pieces;
      }
    EXPECT_EQ(view->LiveShapeViews(), pieces);
    EXPECT_FALSE(board_test::HasReadyLine(ctrl->Model()));
  }

  StampingCollapseObserver stamps;
};

class PairingTurn : public PairingTurnBase, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(PairingTurn, CollapsesToCompletionWithinTheFrameBound) {
  const auto& c = GetParam();
  const auto [keep, partner] = CellsOf(c.place);
  PlaySwap(c.first, c.second, keep, partner, {}, c.gravity, kIceAndPins);
  EXPECT_EQ(Moves(), 9);
  EXPECT_GE(stamps.matchesCollapsed, 1);
  // The pairing itself went, and so did what it hit.
  const auto* pairing = stamps.Of(keep);
  ASSERT_NE(pairing, nullptr);
  EXPECT_FALSE(pairing->root.has_value());
  EXPECT_FALSE(stamps.From(c.pairing).empty());
  ExpectRefilled();
  EXPECT_FALSE(ShapeUtils::IsWedding(At(keep.Row, keep.Column).ShapeType()));
}

std::vector<PairingCase> AllPairings() {
  using ST = ShapeType;
  const struct {
    ST first, second, pairing;
  } pairs[] = {
      {ST::ScotchH, ST::ScotchV, ST::ScotchHScotchV},
      {ST::RailsH, ST::RailsV, ST::RailsHRailsV},        {ST::ScotchH, ST::RailsH, ST::ScotchHRailsH},
      {ST::RailsV, ST::ScotchH, ST::ScotchHRailsV},      {ST::ScotchV, ST::RailsH, ST::ScotchVRailsH},
      {ST::ScotchV, ST::RailsV, ST::ScotchVRailsV},      {ST::ScotchH, ST::Firework, ST::ScotchHFirework},
      {ST::Firework, ST::ScotchV, ST::ScotchVFirework},  {ST::ScotchH, ST::Propeller, ST::ScotchHPropeller},
      {ST::Propeller, ST::ScotchV, ST::ScotchVPropeller}, {ST::RailsH, ST::Firework, ST::RailsHFirework},
      {ST::Firework, ST::RailsV, ST::RailsVFirework},    {ST::RailsH, ST::Propeller, ST::RailsHPropeller},
      {ST::Propeller, ST::RailsV, ST::RailsVPropeller},  {ST::Firework, ST::Firework, ST::FireworkFirework},
      {ST::Propeller, ST::Propeller, ST::PropellerPropeller}, {ST::Propeller, ST::Firework, ST::PropellerFirework},
  };
  std::vector<PairingCase> out;
  for (const auto& p : pairs)
    for (auto place : {Place::Centre, Place::BottomEdge, Place::RightEdge, Place::Corner})
      for (auto gravity : {GravityDirect::Bottom, GravityDirect::Top, GravityDirect::Left, GravityDirect::Right})
        out.push_back({p.first, p.second, p.pairing, place, gravity});
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllPairings, PairingTurn, ::testing::ValuesIn(AllPairings()), CaseName);

// A pairing at the centre whose hits hold another special.
struct ChainCase {
  ShapeType first, second, pairing;
  GridPosition child;
  ShapeType childType;
};

std::string ChainName(const ::testing::TestParamInfo<ChainCase>& info) {
  const auto& c = info.param;
  return std::string(framework::EnumToString(c.pairing)) + "_Sets" + framework::EnumToString(c.childType) + "OffAt" +
         std::to_string(c.child.Row) + "_" + std::to_string(c.child.Column);
}

class PairingChainTurn : public PairingTurnBase, public ::testing::WithParamInterface<ChainCase> {};

// The child's own routine starts with the pairing as its root, the match
// waits for it, its counter reaches zero and the turn ends.
TEST_P(PairingChainTurn, StartsTheSpecialsItHitsAndEnds) {
  const auto& c = GetParam();
  PlaySwap(c.first, c.second, {4, 4}, {4, 5}, {{c.child, c.childType}});
  const auto* child = stamps.Of(c.child);
  ASSERT_NE(child, nullptr) << "the child special never went";
  EXPECT_EQ(child->root, c.pairing);
  EXPECT_GE(stamps.matchesCollapsed, 1);
  EXPECT_GE(stamps.matchEnd, child->time);
  ExpectRefilled();
}

using ST = ShapeType;
const ChainCase kChains[] = {
    {ST::ScotchH, ST::ScotchV, ST::ScotchHScotchV, {1, 4}, ST::Firework},
    {ST::ScotchH, ST::ScotchV, ST::ScotchHScotchV, {4, 0}, ST::RailsV},
    {ST::RailsH, ST::RailsV, ST::RailsHRailsV, {5, 0}, ST::Firework},
    {ST::ScotchH, ST::RailsH, ST::ScotchHRailsH, {4, 0}, ST::Firework},
    {ST::ScotchH, ST::RailsH, ST::ScotchHRailsH, {3, 7}, ST::ScotchV},
    {ST::ScotchV, ST::RailsV, ST::ScotchVRailsV, {7, 4}, ST::Propeller},
    {ST::ScotchH, ST::Firework, ST::ScotchHFirework, {2, 4}, ST::ScotchV},
    {ST::ScotchH, ST::Firework, ST::ScotchHFirework, {4, 8}, ST::Firework},
    {ST::ScotchH, ST::Propeller, ST::ScotchHPropeller, {3, 4}, ST::Firework},
    {ST::RailsH, ST::Firework, ST::RailsHFirework, {4, 2}, ST::ScotchV},
    {ST::RailsH, ST::Firework, ST::RailsHFirework, {5, 8}, ST::Firework},
    {ST::RailsH, ST::Propeller, ST::RailsHPropeller, {5, 4}, ST::Firework},
    {ST::RailsH, ST::Propeller, ST::RailsHPropeller, {3, 0}, ST::ScotchH},
    {ST::Firework, ST::Firework, ST::FireworkFirework, {6, 3}, ST::Propeller},
    {ST::Propeller, ST::Propeller, ST::PropellerPropeller, {4, 3}, ST::ScotchH},
    {ST::Propeller, ST::Firework, ST::PropellerFirework, {4, 2}, ST::Firework},
};

INSTANTIATE_TEST_SUITE_P(Chains, PairingChainTurn, ::testing::ValuesIn(kChains), ChainName);

}  // namespace
