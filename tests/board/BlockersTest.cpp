// The blocker manager's dispatch and queues, and each blocker's rules as one
// scripted case on a small board.

#include <gtest/gtest.h>

#include "BoardText.h"
#include "board/effects/GuidedCtrl.h"
#include "board/effects/IceCtrl.h"
#include "board/effects/MonsterCtrl.h"
#include "board/effects/PlateCtrl.h"
#include "board/effects/SnowmanCtrl.h"
#include "items/BoostsManager.h"

namespace {

using namespace board_test;
using NT = GridNeighbor::NeighborType;

// Builds small boards from text, plays matches and turns on them by hand, and checks how each
// blocker changes, spreads, captures or goes. The text lists the top row first, while coordinates
// are (row, column) with row 0 at the bottom; a second text lays effects over the pieces. A hit on
// a blocker frees its cell at once, but the manager drops the controller only when the next
// collapse is handled, so many tests follow UnBlock with a Collapse elsewhere. Turns are ended
// separately, because monsters, snowmen and pins act then and not during a match.
class Blockers : public BoardTest {
 protected:
  CellEffectManager& Effects() { return ctrl->CellEffectManager(); }
  template <typename T>
  T& Only(CellEffectType type) {
    // The count is checked because the first element is then taken as the only one. A test with
    // several blockers of a type has to reach them through their cells or the set itself.
    auto& set = Effects().GetCtrls(type);
    EXPECT_EQ(set.size(), 1u);
    return *dynamic_cast<T*>(*set.begin());
  }
  // Collapses a match of these cells the way the collapse engine does:
  // pieces off the board, then the board controller hears the collapse.
  void Collapse(const std::vector<std::pair<int, int>>& cells, bool removePieces = true) {
    std::vector<ICellCtrl*> list;
    for (auto [r, c] : cells) list.push_back(&At(r, c));
    auto match = MatchOf(list);
    // With removePieces false no piece leaves the board, yet the controllers still hear a
    // collapse. Tests use this to have queued removals carried out, or borders worked out again,
    // without opening holes.
    if (removePieces)
      for (auto* cell : list)
        if (!cell->IsMatchBlocked()) {
          // A match-blocked cell, such as an iced one, keeps its piece even when it is listed in
          // the match.
          view->DetachShape(*cell, false, true);
          ctrl->RemoveShape(*cell);
        }
    ctrl->OnMatchCollapsed(*match);
    matches_.push_back(std::move(match));
  }
  // The order matters: monsters turn and grab in OnStep, while snowmen freeze in
  // OnTurnMatchesProcessed. Passing false stands for a turn in another mode, such as a boost,
  // which neither of them counts.
  void EndTurn(bool defaultMode = true) {
    ctrl->OnStep(defaultMode);
    ctrl->OnTurnMatchesProcessed(defaultMode);
  }
  // Keeps each match alive until the fixture goes, so a controller that still refers to one after
  // Collapse returns does not dangle.
  std::vector<std::unique_ptr<CellsMatch>> matches_;
};

TEST_F(Blockers, ManagerDispatchesByTypeThenRegistration) {
  Build({"...", "...", "..."}, {"L.I", "C..", ".IL"});
  std::vector<CellEffectType> order;
  for (auto* c : Effects().GetAllCtrls()) order.push_back(c->Type());
  // The ice at (2,2) and the ice at (0,1) come out together although a cloud lies between them on
  // the board: the list is grouped by type, not by position.
  EXPECT_EQ(order, (std::vector{CellEffectType::Ice, CellEffectType::Ice, CellEffectType::Plate,
                                CellEffectType::Plate, CellEffectType::Cloud}));
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::Monster).empty());
  EXPECT_EQ(observer.applied.size(), 0u) << "content blockers are not reported as new";
}

TEST_F(Blockers, IdsAreReusedAndABadTemplateLeavesNothingBehind) {
  Build({"...", "..."}, {"I..", "..."});
  auto& ice = Only<IceCtrl>(CellEffectType::Ice);
  const int firstId = ice.Id();
  ice.UnBlock();
  // UnBlock only condemns the ice; this collapse unregisters it and so frees its id for the check
  // at the end.
  Collapse({{0, 2}}, false);
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::Ice).empty());
  CellEffectTemplate bad(CellEffectType::Ice);
  bad.Parameters["state"] = "Melted";
  // The unknown state has to be refused before anything is registered or put on the cell.
  // Otherwise a half-made ice would stay on the stack and hold the id that the next one is
  // expected to get.
  EXPECT_THROW(Effects().InstantiateCtrl(0, 0, bad), std::invalid_argument);
  EXPECT_TRUE(At(0, 0).EffectStack().Empty());
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::Ice).empty());
  Effects().InstantiateCtrl(0, 1, CellEffectTemplate(CellEffectType::Ice));
  EXPECT_EQ((*Effects().GetCtrls(CellEffectType::Ice).begin())->Id(), firstId) << "the lowest free id again";
}

TEST_F(Blockers, IceWearsOneLevelPerMatchAndBreaksUnderABlast) {
  Build({".....", ".....", "....."}, {".....", "..I..", "....."});
  auto& ice = Only<IceCtrl>(CellEffectType::Ice);
  EXPECT_TRUE(ice.IsFullState());
  EXPECT_TRUE(At(1, 2).IsMoveBlocked() && At(1, 2).IsMatchBlocked() && At(1, 2).IsSwapBlocked());
  // Five cells on three sides of the ice: one level only.
  Collapse({{0, 2}, {1, 1}, {1, 3}, {2, 2}, {2, 1}});
  EXPECT_EQ(ice.State(), IceState::HalfBroken);
  EXPECT_EQ(ice.IceBlockType(), IceBlockType::DecBlock);
  // Strengthened back by an ice effect: one increase, shown as stronger.
  Effects().TryApplyEffect(CellEffectType::Ice, nullptr, &At(1, 2).Model(), {});
  EXPECT_EQ(ice.State(), IceState::NotBroken);
  EXPECT_EQ(ice.IceBlockType(), IceBlockType::IncBlock);
  // Read before the next collapse, since the board controller clears these counts once it has
  // handled one.
  EXPECT_EQ(Effects().TypeToIncreasedCtrlCount()[CellEffectType::Ice], 1);
  // A blast breaks it whatever its strength; one removal, no damage.
  ice.UnBlock();
  // The cell is free straight after the blast, while the controller stays registered. Code that
  // walks the registered ices can therefore still meet one that no longer blocks.
  EXPECT_FALSE(At(1, 2).IsBlocked());
  EXPECT_EQ(Effects().GetCtrls(CellEffectType::Ice).size(), 1u) << "registered until the next collapse";
  Collapse({{0, 0}});
  EXPECT_EQ(observer.removed[CellEffectType::Ice], 1);
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::Ice).empty());
  EXPECT_TRUE(sound.Played().size() > 0);
}

TEST_F(Blockers, HalfBrokenIceBreaksAtTheNextMatchBeside) {
  Build({"...", "...", "..."}, {"...", ".H.", "..."});
  Collapse({{0, 1}});
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::Ice).empty());
  EXPECT_EQ(observer.removed[CellEffectType::Ice], 1);
}

// What one hit beside an ice reports, as the blockers read it during the
// collapse (the board controller clears the counts after it): full ice is
// damaged, half ice breaks, and the breaking hit is a removal, not damage too.
struct IceHitCase {
  const char* name;
  const char* ice;
  int damaged;
  int removed;
};
class IceHit : public Blockers, public ::testing::WithParamInterface<IceHitCase> {};

TEST_P(IceHit, IsReportedAsDamageOrAsRemovalNotBoth) {
  Build({"...", "...", "..."}, {"...", GetParam().ice, "..."});
  auto match = MatchOf({&At(0, 1)});
  // The steps of Collapse are written out here with the manager called directly, because going
  // through the board controller would leave the counts cleared before they could be read.
  view->DetachShape(At(0, 1), false, true);
  ctrl->RemoveShape(At(0, 1));
  Effects().OnMatchCollapsed(*match);
  auto count = [](CellEffectCounts& counts) {
    // A type that was not hit may have no entry at all, so a null result counts as zero.
    const auto* n = counts.TryGet(CellEffectType::Ice);
    return n ? *n : 0;
  };
  EXPECT_EQ(count(Effects().TypeToDamagedCtrlCount()), GetParam().damaged);
  EXPECT_EQ(count(Effects().TypeToRemovedCtrlCount()), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(States, IceHit,
                         ::testing::Values(IceHitCase{"Full", ".I.", 1, 0}, IceHitCase{"HalfBroken", ".H.", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Blockers, PinsHoldPiecesButLetThemMatch) {
  Build({"...", "...", "..."}, {"...", "P.Q", "..."});
  auto& left = At(1, 0);
  EXPECT_TRUE(left.IsMoveBlocked() && left.IsSwapBlocked());
  EXPECT_FALSE(left.IsMatchBlocked());
  // One match covers both pins: P at (1,0) goes with its piece, while Q at (1,2) loses its piece
  // and remains.
  Collapse({{1, 0}, {1, 1}, {1, 2}});
  EXPECT_FALSE(At(1, 0).IsMoveBlocked()) << "the removable pin went with its match";
  EXPECT_EQ(observer.removed[CellEffectType::Pinned], 1);
  auto& permanent = Only<PinnedCtrl>(CellEffectType::Pinned);
  EXPECT_TRUE(permanent.IsPinned) << "the permanent pin stays";
  // A direct unblock is what ends a permanent pin. As with ice, its removal is reported at the
  // following collapse, which brings the total from 1 to 2.
  permanent.UnBlock();
  Collapse({{2, 0}});
  EXPECT_FALSE(At(1, 2).IsMoveBlocked());
  EXPECT_EQ(observer.removed[CellEffectType::Pinned], 2);
}

// A permanent pin whose piece went in a match holds no empty cell: the
// refill fills it, and the pin takes the new piece at the end of the turn.
TEST_F(Blockers, PermanentPinLetsTheRefillFillItsCellAndHoldsTheNewPiece) {
  Build({"...", "...", "..."}, {"...", "..Q", "..."});
  auto& pin = Only<PinnedCtrl>(CellEffectType::Pinned);
  auto& cell = At(1, 2);
  ASSERT_TRUE(cell.IsCaptured());
  Collapse({{1, 0}, {1, 1}, {1, 2}});
  EXPECT_TRUE(cell.IsEmpty());
  EXPECT_FALSE(cell.IsCaptured()) << "an empty cell is not held";
  EXPECT_FALSE(cell.IsMoveBlocked() || cell.IsSwapBlocked());
  // The pin and its hold are separate: IsPinned says that the pin is still in force, IsCapturing
  // whether there is a piece under it. If an empty cell stayed held, its move block would keep the
  // refill out and leave a hole.
  EXPECT_TRUE(pin.IsPinned);
  EndTurn();
  EXPECT_FALSE(pin.IsCapturing()) << "still nothing to hold";
  Collapse({{0, 0}}, false);  // the manager carries out its queues
  ASSERT_EQ(Effects().GetCtrls(CellEffectType::Pinned).size(), 1u) << "the permanent pin stays";
  Run(ctrl->Refill());
  EXPECT_TRUE(ctrl->Model().EmptyCells().empty()) << "the refill filled the pinned cell";
  // The hold is taken at the end of the turn, after the refill. Until then the new piece is free,
  // so code that runs between the two must not count on the pin blocking it.
  EndTurn();
  EXPECT_TRUE(cell.IsCaptured() && cell.IsMoveBlocked() && cell.IsSwapBlocked()) << "the new piece is held";
  EXPECT_FALSE(cell.IsMatchBlocked());
  EXPECT_EQ(observer.removed[CellEffectType::Pinned], 0);
}

TEST_F(Blockers, PlatesSpreadOverTheirMatchAndDrawBorders) {
  Build({"....", "....", "...."}, {"....", "LI..", "...."});
  // The plate at (1,0) makes the whole match spread plates. The ice at (1,1) is listed in the
  // match too, but it shields its cell, so only (1,2) gets one.
  Collapse({{1, 0}, {1, 1}, {1, 2}});
  EXPECT_EQ(observer.applied[CellEffectType::Plate], 1) << "only the third cell: the second is iced";
  EXPECT_TRUE(At(1, 2).EffectStack().Contains(CellEffectType::Plate));
  EXPECT_FALSE(At(1, 1).EffectStack().Contains(CellEffectType::Plate));

  Effects().InstantiateCtrl(2, 0, CellEffectTemplate(CellEffectType::Plate));
  Effects().InstantiateCtrl(2, 1, CellEffectTemplate(CellEffectType::Plate));
  // A match elsewhere makes the covers work out their borders again, now with the two added
  // plates. It holds no plated cell, so it spreads nothing itself.
  Collapse({{0, 3}}, false);
  const auto* state = view->CoverState(At(1, 0), "Plate", (*At(1, 0).EffectStack().Get(CellEffectType::Plate).begin())->Id());
  ASSERT_NE(state, nullptr);
  // True means that the neighbour on that side has the same cover, not that an edge is drawn
  // there: (2,0) above is plated, and (1,1) to the right has only ice.
  EXPECT_TRUE(state->BordersState.at(NT::Top));
  EXPECT_FALSE(state->BordersState.at(NT::Right));
  // Top covered, Left off the board: inner corner solid, outer not drawn.
  EXPECT_EQ(state->CornersState.at(NT::TopAndLeft).InnerCorner, PlateCornerType::Solid);
  EXPECT_EQ(state->CornersState.at(NT::TopAndLeft).OuterCorner, PlateCornerType::Disabled);
  EXPECT_EQ(state->CornersState.at(NT::BottomAndRight).InnerCorner, PlateCornerType::Rounded);
  // (2,1): left and below? Left is (2,0) plated, Bottom (1,1) not, diagonal (1,0) plated.
  const auto& top = *view->CoverState(At(2, 1), "Plate", (*At(2, 1).EffectStack().Get(CellEffectType::Plate).begin())->Id());
  EXPECT_EQ(top.CornersState.at(NT::BottomAndLeft).OuterCorner, PlateCornerType::Disabled);
}

TEST_F(Blockers, PlateCornersWithBothSidesAndDiagonal) {
  Build({"...", "...", "..."}, {"LL.", "LL.", "..."});
  Collapse({{0, 2}}, false);
  auto cornerOf = [&](int r, int c, NT corner) {
    auto id = (*At(r, c).EffectStack().Get(CellEffectType::Plate).begin())->Id();
    return view->CoverState(At(r, c), "Plate", id)->CornersState.at(corner);
  };
  // For (1,1) the plates at (2,1), (1,0) and the diagonal (2,0) close the square, so both corners
  // are solid. At the opposite corner neither side is plated: the inner corner is rounded and the
  // outer one is not drawn.
  EXPECT_EQ(cornerOf(1, 1, NT::TopAndLeft).OuterCorner, PlateCornerType::Solid);
  EXPECT_EQ(cornerOf(1, 1, NT::TopAndLeft).InnerCorner, PlateCornerType::Solid);
  EXPECT_EQ(cornerOf(1, 1, NT::BottomAndRight).OuterCorner, PlateCornerType::Disabled);
  EXPECT_EQ(cornerOf(1, 1, NT::BottomAndRight).InnerCorner, PlateCornerType::Rounded);
}

// Every cover works its sheet out again after every match; it must follow
// each neighbour that goes, and stay as it is through matches elsewhere.
TEST_F(Blockers, ACloudsSheetFollowsItsNeighboursOverSeveralMatches) {
  Build({"....", "....", "...."}, {"....", "CCC.", "...."});
  const auto& middle = At(1, 1);
  const auto id = (*middle.EffectStack().Get(CellEffectType::Cloud).begin())->Id();
  // Looks the state up again at each call, so every check sees the sheet as it is after the latest
  // match.
  auto sheet = [&] { return *view->CoverState(middle, "Cloud", id); };
  EXPECT_TRUE(sheet().BordersState.at(NT::Left));
  EXPECT_TRUE(sheet().BordersState.at(NT::Right));

  Collapse({{1, 0}});
  EXPECT_FALSE(sheet().BordersState.at(NT::Left)) << "the left cloud has gone";
  EXPECT_TRUE(sheet().BordersState.at(NT::Right));
  EXPECT_EQ(sheet().CornersState.at(NT::TopAndLeft).InnerCorner, PlateCornerType::Rounded);
  // Only the corner on the side that changed becomes rounded. This one still has the cloud at
  // (1,2) beside it and stays solid.
  EXPECT_EQ(sheet().CornersState.at(NT::TopAndRight).InnerCorner, PlateCornerType::Solid);

  Collapse({{0, 3}}, false);
  EXPECT_FALSE(sheet().BordersState.at(NT::Left));
  EXPECT_TRUE(sheet().BordersState.at(NT::Right));

  Collapse({{1, 2}});
  EXPECT_FALSE(sheet().BordersState.at(NT::Right)) << "the right cloud has gone";
  EXPECT_EQ(sheet().CornersState.at(NT::TopAndRight).InnerCorner, PlateCornerType::Rounded);
}

TEST_F(Blockers, CloudsGoAndTheDugObjectUnlocksWithTheLastOne) {
  auto p = PartFromText({"....", "....", "...."}, {"....", "CC..", "...."});
  content::DiggedSpawnData dug;
  dug.Type = ShapeType::Chest;
  // The object spans the square from (0,0) to (1,1), and the clouds cover just its upper two
  // cells.
  dug.FirstCoordinate = {0, 0};
  dug.SecondCoordinate = {1, 1};
  p.DiggedSpawnDatas = content::DiggedSpawnDataList{dug};
  Build(std::move(p));
  ASSERT_EQ(ctrl->DiggedCtrls().size(), 1u);
  EXPECT_EQ(view->DiggedShown(), 1);
  Collapse({{1, 0}});
  EXPECT_FALSE(ctrl->DiggedCtrls()[0]->IsUnlocked) << "one cloud is left";
  // These cells belong to the object and one of them lies right under the last cloud, but a cloud
  // goes only with a match on its own cell, so nothing unlocks.
  Collapse({{0, 0}, {0, 1}});
  EXPECT_FALSE(ctrl->DiggedCtrls()[0]->IsUnlocked);
  Collapse({{1, 1}});
  EXPECT_TRUE(ctrl->DiggedCtrls()[0]->IsUnlocked);
  EXPECT_EQ(observer.diggedUnlocked, 1);
  EXPECT_EQ(observer.removed[CellEffectType::Cloud], 2);
}

TEST_F(Blockers, SnowmanFreezesEveryDefaultTurnUnlessIceWasHit) {
  Build({".....", ".....", "..X..", ".....", "....."});
  auto& snowman = Only<SnowmanCtrl>(CellEffectType::Snowman);
  EXPECT_TRUE(At(2, 2).IsMoveBlocked() && At(2, 2).IsMatchBlocked() && At(2, 2).IsSwapBlocked());
  EndTurn(false);
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::Ice).empty()) << "a boost turn does not count";
  EndTurn();
  ASSERT_EQ(Effects().GetCtrls(CellEffectType::Ice).size(), 1u);
  auto& ice = *dynamic_cast<IceCtrl*>(*Effects().GetCtrls(CellEffectType::Ice).begin());
  EXPECT_EQ(ice.State(), IceState::HalfBroken);
  EXPECT_TRUE(GridNeighbor::IsNeighbors(ice.Owner()->Position(), {2, 2})) << "ring 1 first";
  EXPECT_EQ(observer.applied[CellEffectType::Ice], 1);
  // A match that wears the ice makes the snowman skip the turn.
  auto icePos = ice.Owner()->Position();
  // The frozen cell is not fixed, so the match is placed relative to it and kept off the snowman.
  // For ice at (2,3) the left neighbour would be the snowman's own cell (2,2), so the one above,
  // (3,3), is taken; for ice at (1,2) the left one, (1,1), will do.
  auto beside = GridNeighbor::GetNeighborPosition(icePos, icePos.Row == 2 ? NT::Top : NT::Left);
  if (beside == GridPosition(2, 2) || !ctrl->Model().IsValidPosition(beside))
    beside = GridNeighbor::GetNeighborPosition(icePos, icePos.Column == 2 ? NT::Right : NT::Bottom);
  // The ice is already half broken, so this one step breaks it. The collapse that follows lets the
  // manager remove it and gives the snowman its cooldown.
  ice.DecBlock();
  Collapse({{beside.Row, beside.Column}});
  // A cooldown of 1 pays for one default turn: the next EndTurn lays no ice, and the one after
  // that freezes a cell again.
  EXPECT_EQ(snowman.OnIceDestroyCooldown(), 1);
  EndTurn();
  EXPECT_EQ(Effects().GetCtrls(CellEffectType::Ice).size(), 0u) << "skipped; the broken ice went";
  EndTurn();
  EXPECT_EQ(Effects().GetCtrls(CellEffectType::Ice).size(), 1u);
}

TEST_F(Blockers, SnowmanLooksFurtherOutWhenTheRingIsFrozen) {
  Build({".....", ".....", "..Z..", ".....", "....."}, {".....", ".III.", ".I.I.", ".III.", "....."});
  auto& snowman = Only<SnowmanStrongCtrl>(CellEffectType::SnowmanStrong);
  // Ring 2 is the outline of a 5 by 5 square around the snowman: 25 cells less the inner 9 leaves
  // 16.
  EXPECT_EQ(snowman.FindNeighborPositionsForFreezing(2).size(), 16u);
  EndTurn();
  std::vector<IceCtrl*> ring2;
  // Leaves out the eight ices of the first ring, which count as neighbours diagonally too, so what
  // remains is the one laid this turn.
  for (auto* c : Effects().GetCtrls(CellEffectType::Ice))
    if (!GridNeighbor::IsNeighbors(c->Owner()->Position(), {2, 2})) ring2.push_back(dynamic_cast<IceCtrl*>(c));
  ASSERT_EQ(ring2.size(), 1u);
  EXPECT_EQ(ring2[0]->State(), IceState::NotBroken) << "the strong snowman lays full ice";
}

// The countdown above never melts a snowman; matches beside it do, one for
// each match however many of its pieces touch it.
TEST_F(Blockers, MatchesBesideMeltASnowmanAndAStrongOneTakesTwo) {
  Build({".....", ".....", ".XZ..", ".....", "....."});
  // One match lies under both snowmen, with (1,1) below the plain one and (1,2) below the strong
  // one. Each takes a single hit, which melts the first and leaves the second with one to go.
  Collapse({{1, 1}, {1, 2}});
  EXPECT_EQ(At(2, 1).ShapeType(), ShapeType::Empty) << "melted by the match below it";
  EXPECT_EQ(observer.removed[CellEffectType::Snowman], 1);
  EXPECT_EQ(At(2, 2).ShapeType(), ShapeType::SnowmanStrong) << "one of its two hits";
  EXPECT_EQ(Only<SnowmanStrongCtrl>(CellEffectType::SnowmanStrong).HitsToMelt(), 1);
  Collapse({{3, 2}});
  EXPECT_EQ(At(2, 2).ShapeType(), ShapeType::Empty);
  EXPECT_EQ(observer.removed[CellEffectType::SnowmanStrong], 1);
  EXPECT_TRUE(Effects().GetCtrls(CellEffectType::SnowmanStrong).empty());
}

TEST_F(Blockers, MonsterTurnsAndGrabs) {
  Build({"...", "M..", "..."});
  auto& monster = Only<MonsterCtrl>(CellEffectType::Monster);
  EXPECT_TRUE(At(1, 0).IsSwapBlocked());
  EXPECT_FALSE(At(1, 0).IsMixable());
  EndTurn();
  // Each default turn moves the monster on by one side, here Left, Bottom, then Right. Left is off
  // the board for column 0, so that turn is spent without a grab.
  EXPECT_EQ(monster.Neighbor(), NT::Left);
  EXPECT_FALSE(monster.IsCapturing()) << "nothing left of the left edge";
  EndTurn();
  EXPECT_EQ(monster.Neighbor(), NT::Bottom);
  auto& below = At(0, 0);
  EXPECT_TRUE(below.IsCapturedBy(CellEffectType::Monster));
  EXPECT_TRUE(below.IsMoveBlocked() && below.IsMatchBlocked() && below.IsSwapBlocked());
  EXPECT_EQ(&below.ShapeLastBlockMonsterCtrl(), &monster);
  engine::Engine::GetInstance().StepFrames(30);
  EXPECT_TRUE(view->CellView(below).ContainsTopSpriteView("Monster", monster.Id())) << "grip shown after its delay";
  EndTurn(false);
  EXPECT_EQ(monster.Neighbor(), NT::Bottom) << "other modes do not turn it";
  // Turning lets go of the old piece before or as the next is taken, so the blocks and the grip on
  // (0,0) must both be gone while (1,1) is held.
  EndTurn();
  EXPECT_FALSE(below.IsCaptured());
  EXPECT_FALSE(view->CellView(below).ContainsTopSpriteView("Monster", monster.Id()));
  EXPECT_TRUE(At(1, 1).IsCapturedBy(CellEffectType::Monster));
}

TEST_F(Blockers, IcedMonsterNeitherTurnsNorGrabsAlsoAtTheEndOfTheTurn) {
  Build({"...", "M..", "..."}, {"...", "I..", "..."});
  auto& monster = Only<MonsterCtrl>(CellEffectType::Monster);
  for (int i = 0; i < 3; ++i) EndTurn();
  // Turns spent under ice are not counted, so the monster does not jump ahead once it is free: its
  // first turn after the thaw faces Left, as on a fresh board.
  EXPECT_EQ(monster.StepsCount(), 0);
  EXPECT_FALSE(monster.IsCapturing());
  ctrl->Model().ForEachCell([](ICellCtrl& c) { EXPECT_FALSE(c.IsCapturedBy(CellEffectType::Monster)); });
  Only<IceCtrl>(CellEffectType::Ice).UnBlock();
  Collapse({{2, 2}}, false);
  EndTurn();
  EXPECT_EQ(monster.Neighbor(), NT::Left) << "it goes on with the side it would have faced";
}

TEST_F(Blockers, DisabledMonsterStopsAndReleases) {
  Build({"...", ".M.", "..."});
  auto& monster = Only<MonsterCtrl>(CellEffectType::Monster);
  EndTurn();
  ASSERT_TRUE(monster.IsCapturing());
  ctrl->AddEffect(CellEffectType::Disabled, At(1, 1));
  // The unblock drops the captive at (1,0). With the effect in place the following turn takes no
  // new one, where an active monster would have gone on to grab from its next side.
  monster.UnBlock();
  EndTurn();
  EXPECT_FALSE(monster.IsCapturing());
  EXPECT_FALSE(At(1, 0).IsCaptured());
}

TEST_F(Blockers, TwoMonstersOnOnePiece) {
  Build({".M.", "...", "..."});
  EndTurn();  // the first monster faces Left
  ShapeSpawnData second;
  second.Type = ShapeType::Monster;
  second.Position = {1, 2};
  ctrl->PutShape(second);
  EndTurn();  // the first faces Bottom, the new one Left: both hold the middle piece
  auto& middle = At(1, 1);
  ASSERT_EQ(middle.ShapeBlockCtrls().size(), 2u);
  // Blocks are counters, not flags: each monster adds one to the piece. When one lets go the count
  // falls from 2 to 1 and the piece stays blocked; a plain flag would have freed it too early.
  EXPECT_EQ(middle.Shape().MoveBlock().Count(), 2);
  EXPECT_EQ(middle.Shape().MatchBlock().Count(), 2);
  auto& last = middle.ShapeLastBlockMonsterCtrl();
  EXPECT_EQ(last.Owner()->Position(), GridPosition(1, 2)) << "the last in the capture list";
  last.UnBlock();
  EXPECT_TRUE(middle.IsMoveBlocked() && middle.IsMatchBlocked() && middle.IsSwapBlocked());
  EXPECT_EQ(middle.Shape().SwapBlock().Count(), 1);
}

TEST_F(Blockers, DynamiteFlagsAreLoweredForAShiftAndRaisedAfter) {
  Build({"...", ".Y.", "..."});
  auto& cell = At(1, 1);
  EXPECT_TRUE(cell.IsMatchBlocked() && cell.IsSwapBlocked());
  EXPECT_FALSE(cell.IsMoveBlocked());
  framework::OrderedSet<GridPosition> moving{{1, 1}};
  // The returned list names the blockers whose flags were lowered, and the same list has to be
  // handed back after the shift. Counts of exactly 1 afterwards show that each flag was raised
  // once, not added twice.
  auto list = Effects().OnRefillShiftStarted(moving);
  EXPECT_FALSE(cell.IsMatchBlocked() || cell.IsSwapBlocked());
  Effects().OnRefillShiftCompleted(list);
  EXPECT_EQ(cell.Shape().MatchBlock().Count(), 1);
  EXPECT_EQ(cell.Shape().SwapBlock().Count(), 1);
}

TEST_F(Blockers, GuidedReleasedOnItsTargetOnly) {
  auto p = PartFromText({"...", "G..", "..."});
  Build(std::move(p));
  auto& guided = Only<GuidedCtrl>(CellEffectType::Guided);
  EXPECT_FALSE(guided.IsUnblocked());
  EXPECT_TRUE(At(1, 0).IsMatchBlocked());
  EXPECT_EQ(view->GuidedTargetInitCount(), 1);
  // With no targets named, the goal is the line where pieces come to rest, which on this board is
  // the three cells of row 0.
  EXPECT_EQ(view->GuidedTargets().size(), 3u) << "the stop line of the default gravity";
  // The piece below leaves; the refill brings the guided piece onto the stop line.
  view->DetachShape(At(0, 0), false, true);
  ctrl->RemoveShape(At(0, 0));
  Run(ctrl->Refill());
  EXPECT_EQ(At(0, 0).ShapeType(), ShapeType::Guided);
  EXPECT_TRUE(guided.IsUnblocked());
  EXPECT_FALSE(At(0, 0).IsMatchBlocked());
  EXPECT_TRUE(ctrl->Model().UpdateCellCtrls.contains(&At(0, 0)));
}

TEST_F(Blockers, GuidedOnASpawnAndStopCellIsReleased) {
  Build({"G.."});
  // On a one-row board the piece starts on the stop line, so it has to be released while the board
  // is built, without waiting for a refill.
  EXPECT_TRUE(Only<GuidedCtrl>(CellEffectType::Guided).IsUnblocked());
  EXPECT_FALSE(At(0, 0).IsMatchBlocked());
}

TEST_F(Blockers, GuidedWithNamedTargets) {
  auto p = PartFromText({"...", "...", "..."});
  ShapeSpawnData g;
  g.Type = ShapeType::Guided;
  // Targets are separated by a bar and coordinates by a semicolon. The x is not a number, so that
  // entry is dropped and the valid one is kept.
  g.AddCellEffectTemplate(CellEffectType::Guided, framework::OrderedMap<std::string, std::string>{
                                                      {"collapse_cells", "(2;2)|(x;1)"}});
  (*p.RowToColumnToShapeSpawnData)[2][2] = g;
  Build(std::move(p));
  auto& guided = Only<GuidedCtrl>(CellEffectType::Guided);
  EXPECT_EQ(guided.CollapsePositions().size(), 1u) << "the malformed one is skipped";
  // The piece stands on its named target (2,2) from the start. That is the top row, off the
  // default stop line, so the release comes from the name and not from gravity.
  EXPECT_TRUE(guided.IsUnblocked());
}

TEST_F(Blockers, BoosterImmunity) {
  Build({"...", "G..", "..."}, {"...", "..B", "..."});
  auto& guidedCell = At(1, 0);
  // Kept in variables because the immunity checks take a pointer: null stands for a tool, which
  // has no boost type.
  const int dynamite = static_cast<int>(BoostsManager::BoostType::Dynamite);
  const int getResources = static_cast<int>(BoostsManager::BoostType::GetResources);
  EXPECT_TRUE(guidedCell.ShapeEffectStack().IsOwnerImmunityToBooster(nullptr)) << "tools";
  EXPECT_TRUE(guidedCell.ShapeEffectStack().IsOwnerImmunityToBooster(&getResources));
  EXPECT_FALSE(guidedCell.ShapeEffectStack().IsOwnerImmunityToBooster(&dynamite));
  // This immunity belongs to the cell and covers the dynamite boost too, whereas the guided piece
  // carries its own and is immune to some boosts only.
  EXPECT_TRUE(At(1, 2).EffectStack().IsOwnerImmunityToBooster(&dynamite));
  EXPECT_TRUE(At(1, 2).EffectStack().IsOwnerImmunityToBooster(nullptr));
  EXPECT_FALSE(ctrl->ContainsEffect(CellEffectType::BoosterBlocker, true));
  EXPECT_TRUE(ctrl->ContainsEffect(CellEffectType::BoosterBlocker, false));
  // A super blast spares a plain piece's own blockers, not a super's.
  EXPECT_TRUE(guidedCell.ShapeEffectStack().IsOwnerImmunityTo(ShapeType::Firework));
}

}  // namespace

namespace {

using namespace board_test;

class BlockerSounds : public BoardTest {};

// A monster that lets go because its captive was blasted sounds the release;
// one that turns to its next side lets go silently.
TEST_F(BlockerSounds, MonsterReleaseSoundsOnlyWhenBlasted) {
  Build({"...", ".M.", "..."});
  auto& monster = *dynamic_cast<MonsterCtrl*>(*ctrl->CellEffectManager().GetCtrls(CellEffectType::Monster).begin());
  // Counts over everything played since the start, so the later check for 1 also proves that the
  // silent turn added nothing.
  auto unblocks = [&] {
    return std::count(sound.Played().begin(), sound.Played().end(), framework::TypeAudio::UNBLOCK_SOUND);
  };
  ctrl->OnStep(true);
  // Gives the delayed grip time to appear, so that the turn after it has a shown grip to take away
  // silently.
  engine::Engine::GetInstance().StepFrames(30);
  ctrl->OnStep(true);  // turns to the next side: the old grip goes silently
  EXPECT_EQ(unblocks(), 0);
  engine::Engine::GetInstance().StepFrames(30);
  monster.UnBlock();  // a blast
  EXPECT_EQ(unblocks(), 1);
}

TEST_F(BlockerSounds, SnowmanWithNothingToFreezeRestartsItsCountdown) {
  Build({"X"});
  auto& snowman = *dynamic_cast<SnowmanCtrl*>(*ctrl->CellEffectManager().GetCtrls(CellEffectType::Snowman).begin());
  EXPECT_TRUE(snowman.GetTargetCellsForFreezing().empty());
  ctrl->OnTurnMatchesProcessed(true);
  EXPECT_TRUE(ctrl->CellEffectManager().GetCtrls(CellEffectType::Ice).empty());
  // Finding no cell to freeze must still start a new period; the countdown does not stay run out
  // until a target turns up.
  EXPECT_EQ(snowman.StepsToFreeze(), SnowmanCtrl::DefaultFreezingPeriod);
}

}  // namespace
