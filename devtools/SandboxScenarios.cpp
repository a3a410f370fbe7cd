// The sandbox's seven scenario buttons: each pairing already combined into
// one piece at its centre cell; the board view plays the pairing and the
// waves blow up the plain pieces round it.

#include <algorithm>
#include <array>
#include <initializer_list>

#include "board/GridCtrl.h"
#include "board_view/DrawnGridView.h"
#include "board/RailsEffectData.h"
#include "devtools/SandboxLogic.h"

namespace devtools {

namespace {

using Direction = framework::Direction;

// The ends are grid cells. In the tables below the rotation follows the travel: 180 towards column
// 0, 0 towards column 7, -90 towards row 7 and 90 towards row 0.
struct TailSpec {
  GridPosition from, to;
  float rotation;
};

using Positions = std::vector<GridPosition>;

// Keeps the order and any repeats of the positions. A position outside the grid throws from
// Cell(), so a bad table fails before its routine starts.
std::vector<ICellCtrl*> Cells(const DummyLevelLogic& logic, const Positions& positions) {
  std::vector<ICellCtrl*> out;
  for (const auto& p : positions) out.push_back(&logic.Cell(p.Row, p.Column));
  return out;
}

// Repeats are not removed. The lists built with it must name each cell once, because a wave throws
// when two of its cells share a position.
Positions Concat(std::initializer_list<Positions> parts) {
  Positions out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A column's cells at the given rows.
Positions Column(int32_t column, std::initializer_list<int32_t> rows) {
  Positions out;
  for (int32_t r : rows) out.push_back({r, column});
  return out;
}

// The first list, then the cells of the second it does not hold.
std::vector<ICellCtrl*> United(std::vector<ICellCtrl*> first, const std::vector<ICellCtrl*>& second) {
  // Cells are compared by address. Repeats inside the second list are dropped too, while those
  // already in the first stay.
  for (ICellCtrl* cell : second)
    if (std::find(first.begin(), first.end(), cell) == first.end()) first.push_back(cell);
  return first;
}

// Without a drawn view the column serves as x and the row as y, so the effect data can still be
// built.
engine::Vector3 ViewPoint(const DummyLevelLogic& logic, GridPosition p) {
  const ICellCtrl& cell = logic.Cell(p.Row, p.Column);
  if (auto* view = logic.BoardView()) return view->CellView(cell).AsView().Position();
  return {static_cast<float>(p.Column), static_cast<float>(p.Row), 0};
}

// Tails TopAndLeft, TopAndRight, BottomAndLeft, BottomAndRight.
RailsEffectData Tails(const DummyLevelLogic& logic, GridPosition centre, bool horizontal,
                      const std::array<TailSpec, 4>& tails) {
  RailsEffectData data;
  data.InitPosition = centre;
  data.Horizontal = horizontal;
  data.tailEffectsData.emplace();
  const Direction directions[] = {Direction::TopAndLeft, Direction::TopAndRight, Direction::BottomAndLeft,
                                  Direction::BottomAndRight};
  // The tail tables depend on the order of directions: for horizontal rails the first two tails
  // lie on the row above the centre's index and the last two on the row below it. For vertical
  // rails the first two run towards row 7 and the last two towards row 0. Each tail is stored
  // twice, as view points by direction and as grid cells in Tails.
  for (std::size_t i = 0; i < tails.size(); ++i) {
    const TailSpec& t = tails[i];
    (*data.tailEffectsData)[directions[i]] =
        RailsEffectData::TailEffectData(ViewPoint(logic, t.from), ViewPoint(logic, t.to), t.rotation);
    data.Tails.push_back({t.from, t.to});
  }
  return data;
}

// A row (column) of the 8 x 8 grid without one cell.
Positions RowExcept(int32_t row, int32_t column) {
  Positions out;
  // The width is fixed at 8, so a sandbox with fewer columns would make Cell() throw when the list
  // is resolved.
  for (int32_t c = 0; c < 8; ++c)
    if (c != column) out.push_back({row, c});
  return out;
}
Positions ColumnExcept(int32_t column, int32_t row) {
  Positions out;
  for (int32_t r = 0; r < 8; ++r)
    if (r != row) out.push_back({r, column});
  return out;
}

}  // namespace

engine::Routine DummyLevelLogic::Wave(ICellCtrl& centre, std::vector<ICellCtrl*> cells, float maxDuration) {
  // Only creates the routine; the caller must start it. The callback passes no sound, so a wave of
  // many cells does not play one per cell. It captures this, so the component must live as long as
  // the wave.
  return CollapseSpecialChildren(
      centre, std::move(cells), {GridNeighbor::CrossNeighborTypes.begin(), GridNeighbor::CrossNeighborTypes.end()},
      [this](ICellCtrl& cell) { return BlowUpShapeByRailsSimultaneous(cell, {}); }, maxDuration);
}

namespace {

// A wait that comes out at zero or below ends at the next frame. One await
// only: Clang 14's optimiser crashes on a routine awaiting two kinds of wait
// in two branches.
engine::Routine WaitAtLeastAFrame(float seconds) { co_await engine::WaitForSeconds(seconds > 0 ? seconds : 0.0f); }

// Checks the handle until the started routine has ended, which includes the wave's closing wait
// for its last fade.
engine::Routine RunToEnd(engine::RoutineHandle handle) {
  co_await engine::WaitUntil([handle] { return !handle.IsRunning(); });
}

}  // namespace

// The lists are read by index: 1 is the first wave, 2 the second, and 0 is not used here. Both
// delays count from the start, so the gap between the waves is their difference: 0.3 and 0.5 mean
// a wait of 0.3, then 0.2 more.
engine::Routine DummyLevelLogic::CollapseScotchRails(ICellCtrl& cell, RailsEffectData railsEffectData,
                                                     ICellCtrl& firstScotchTarget, ICellCtrl& secondScotchTarget,
                                                     CellLists lists) {
  const auto delays = view_ ? view_->BlowUpScotchRails(cell, railsEffectData, firstScotchTarget, secondScotchTarget)
                            : std::vector<float>{0, 0};
  co_await WaitAtLeastAFrame(delays[0]);
  co_await engine::NextFrame{};
  // Started without being awaited, so the first wave may still be running when the second begins.
  // Its minimum length is the gap between them.
  StartRoutine(Wave(cell, lists[1], delays[1] - delays[0]));
  co_await WaitAtLeastAFrame(delays[1] - delays[0]);
  // Awaited to its end, so a caller that watches this routine sees it finish no earlier than the
  // last fade of this wave.
  co_await RunToEnd(StartRoutine(Wave(cell, lists[2], 0)));
}

engine::Routine DummyLevelLogic::CollapseRailsRails(ICellCtrl& cell, RailsEffectData railsEffectDataH,
                                                    RailsEffectData railsEffectDataV, CellLists lists) {
  float delay = 0, duration = 0;
  // The view fills delay through its reference. Without a view it stays 0 and the wave starts
  // after the two short frame waits.
  if (view_) view_->BlowUpRailsRails(cell, railsEffectDataH, railsEffectDataV, delay, duration);
  co_await WaitAtLeastAFrame(delay);
  co_await engine::NextFrame{};
  co_await RunToEnd(StartRoutine(Wave(cell, United(lists[0], lists[1]), 0)));
}

// Expects five lists: 0 and 1 are already merged into propellerNeighbors by the caller, 2 holds
// the rails' lines, 3 the profit cell and 4 the cells round it. List 3 must not be empty, since
// its first cell is read unconditionally.
engine::Routine DummyLevelLogic::CollapseRailsPropeller(ICellCtrl& cell, RailsEffectData railsEffectData,
                                                        std::vector<ICellCtrl*> propellerNeighbors, CellLists lists) {
  // The neighbour map: each cross neighbour that the first waves take.
  NeighborCellMap neighborToCellCtrl;
  for (auto d : GridNeighbor::CrossNeighborTypes) {
    const GridPosition p = GridNeighbor::GetNeighborPosition(cell.Position(), d);
    for (ICellCtrl* c : propellerNeighbors)
      if (c->Position() == p) neighborToCellCtrl[d] = c;
  }
  ICellCtrl& profit = *lists[3].front();
  const auto delays = view_ ? view_->BlowUpRailsPropeller(cell, railsEffectData, neighborToCellCtrl, profit)
                            : std::vector<float>{0, 0, 0, 0};
  co_await WaitAtLeastAFrame(delays[0]);
  co_await engine::NextFrame{};
  // All four delays count from the start and each wave takes a difference as its minimum length.
  // With 0.1, 0.3, 0.7 and 1.0, this wave lasts at least 0.6, the second starts 0.2 later and
  // lasts at least 0.4, and the third lasts at least 0.3. Frame waits come on top.
  StartRoutine(Wave(cell, propellerNeighbors, delays[2] - delays[0]));
  co_await WaitAtLeastAFrame(delays[1] - delays[0]);
  StartRoutine(Wave(cell, lists[2], delays[2] - delays[1]));
  co_await WaitAtLeastAFrame(delays[2] - delays[1]);
  // The wave still spreads from the rails' centre, not from the profit cell. Cells its passes do
  // not reach go one by one in list order, with the profit cell first.
  co_await RunToEnd(StartRoutine(Wave(cell, United(lists[3], lists[4]), delays[3] - delays[2])));
}

// ---- the buttons

namespace {

// The two targets are the ends of the row or column through the centre that scotchLine covers.
struct ScotchRailsData {
  const char* name;
  GridPosition centre, firstTarget, secondTarget;
  bool horizontalRails;
  std::array<TailSpec, 4> tails;
  Positions scotchLine, railsLines;
};

struct RailsPropellerData {
  const char* name;
  GridPosition centre;
  bool horizontal;
  std::array<TailSpec, 4> tails;
  Positions cross, railsLines;
  GridPosition profit;
  Positions profitCross;
};

engine::RoutineHandle StartScenario(DummyLevelLogic& logic, const ScotchRailsData& d) {
  auto tails = Tails(logic, d.centre, d.horizontalRails, d.tails);
  // The empty first list keeps the indices that CollapseScotchRails reads. The routine gets its
  // own tails and lists, because d is a temporary that is gone once the button's method returns.
  DummyLevelLogic::CellLists lists{{}, Cells(logic, d.scotchLine), Cells(logic, d.railsLines)};
  return logic.StartRoutine(
      d.name, logic.CollapseScotchRails(logic.Cell(d.centre.Row, d.centre.Column), std::move(tails),
                                        logic.Cell(d.firstTarget.Row, d.firstTarget.Column),
                                        logic.Cell(d.secondTarget.Row, d.secondTarget.Column), std::move(lists)));
}

engine::RoutineHandle StartScenario(DummyLevelLogic& logic, const RailsPropellerData& d) {
  auto tails = Tails(logic, d.centre, d.horizontal, d.tails);
  DummyLevelLogic::CellLists lists{{}, Cells(logic, d.cross), Cells(logic, d.railsLines), Cells(logic, {d.profit}),
                                   Cells(logic, d.profitCross)};
  // Merged in a statement of its own because lists is moved in the call below, where the order of
  // evaluating arguments is not fixed.
  auto neighbours = United(lists[0], lists[1]);
  return logic.StartRoutine(d.name, logic.CollapseRailsPropeller(logic.Cell(d.centre.Row, d.centre.Column),
                                                                 std::move(tails), std::move(neighbours),
                                                                 std::move(lists)));
}

}  // namespace

// The first wave takes the 7 other cells of row 1. The second takes 16: the two cells beside the
// centre, (0, 1) and (2, 1), then the rest of rows 2 and 0.
engine::RoutineHandle DummyLevelLogic::CollapseScotchHRailsH() {
  return StartScenario(*this, {"CollapseScotchHRailsH", {1, 1}, {1, 0}, {1, 7}, true,
                       {{{{2, 1}, {2, 0}, 180}, {{2, 1}, {2, 7}, 0}, {{0, 1}, {0, 0}, 180}, {{0, 1}, {0, 7}, 0}}},
                       RowExcept(1, 1), Concat({{{0, 1}, {2, 1}}, RowExcept(2, 1), RowExcept(0, 1)})});
}

// (1, 3) and (1, 5) are in both waves: they lie on row 1 and also start the rails' columns. That
// is allowed, as each wave keeps its own set, and a cell already emptied has nothing to fade.
// Within the second wave they must appear once, so ColumnExcept leaves them out.
engine::RoutineHandle DummyLevelLogic::CollapseScotchHRailsV() {
  return StartScenario(*this, {"CollapseScotchHRailsV", {1, 4}, {1, 0}, {1, 7}, false,
                       {{{{1, 3}, {7, 3}, -90}, {{1, 5}, {7, 5}, -90}, {{1, 3}, {0, 3}, 90}, {{1, 5}, {0, 5}, 90}}},
                       RowExcept(1, 4),
                       Concat({{{2, 4}, {1, 5}, {0, 4}, {1, 3}}, ColumnExcept(3, 1), ColumnExcept(5, 1)})});
}

// The same layout turned: column 3 goes first, then rows 4 and 2 with the four cross neighbours.
// (4, 3) and (2, 3) are in both waves.
engine::RoutineHandle DummyLevelLogic::CollapseScotchVRailsH() {
  return StartScenario(*this, {"CollapseScotchVRailsH", {3, 3}, {7, 3}, {0, 3}, true,
                       {{{{4, 3}, {4, 0}, 180}, {{4, 3}, {4, 7}, 0}, {{2, 3}, {2, 0}, 180}, {{2, 3}, {2, 7}, 0}}},
                       ColumnExcept(3, 3),
                       Concat({{{4, 3}, {3, 4}, {2, 3}, {3, 2}}, RowExcept(4, 3), RowExcept(2, 3)})});
}

// Rails on columns 7 and 5 need a neighbour on each side of the centre, so column 6 is the last
// one this vertical pairing could use.
engine::RoutineHandle DummyLevelLogic::CollapseScotchVRailsV() {
  return StartScenario(*this, {"CollapseScotchVRailsV", {3, 6}, {7, 6}, {0, 6}, false,
                       {{{{3, 5}, {7, 5}, -90}, {{3, 7}, {7, 7}, -90}, {{3, 5}, {0, 5}, 90}, {{3, 7}, {0, 7}, 90}}},
                       ColumnExcept(6, 3), Concat({{{3, 5}, {3, 7}}, ColumnExcept(7, 3), ColumnExcept(5, 3)})});
}

engine::RoutineHandle DummyLevelLogic::CollapseRailsHRailsV() {
  const GridPosition centre{4, 1};
  auto tailsH = Tails(*this, centre, true,
                      {{{{5, 1}, {5, 0}, 180}, {{5, 1}, {5, 7}, 0}, {{3, 1}, {3, 0}, 180}, {{3, 1}, {3, 7}, 0}}});
  auto tailsV = Tails(*this, centre, false,
                      {{{{4, 0}, {7, 0}, -90}, {{4, 2}, {7, 2}, -90}, {{4, 0}, {0, 0}, 90}, {{4, 2}, {0, 2}, 90}}});
  // The four cross neighbours of the centre are in no list.
  CellLists lists{{},
                  Cells(*this, Concat({RowExcept(5, 1), RowExcept(3, 1), Column(2, {0, 1, 2, 6, 7}),
                                       Column(0, {0, 1, 2, 6, 7})}))};
  return StartRoutine("CollapseRailsHRailsV", CollapseRailsRails(Cell(centre.Row, centre.Column), std::move(tailsH),
                                                                 std::move(tailsV), std::move(lists)));
}

// The three waves share no cell: 4 cross neighbours, 14 cells of rows 7 and 5, then 5 round and
// including (2, 5).
engine::RoutineHandle DummyLevelLogic::CollapseRailsHPropeller() {
  return StartScenario(*this, {"CollapseRailsHPropeller", {6, 3}, true,
                       {{{{7, 3}, {7, 0}, 180}, {{7, 3}, {7, 7}, 0}, {{5, 3}, {5, 0}, 180}, {{5, 3}, {5, 7}, 0}}},
                       {{7, 3}, {6, 4}, {5, 3}, {6, 2}}, Concat({RowExcept(7, 3), RowExcept(5, 3)}), {2, 5},
                       {{3, 5}, {2, 6}, {1, 5}, {2, 4}}});
}

// With the centre on row 6, the two tails towards row 7 are one cell long and the two towards row
// 0 are six.
engine::RoutineHandle DummyLevelLogic::CollapseRailsVPropeller() {
  return StartScenario(*this, {"CollapseRailsVPropeller", {6, 6}, false,
                       {{{{6, 5}, {7, 5}, -90}, {{6, 7}, {7, 7}, -90}, {{6, 5}, {0, 5}, 90}, {{6, 7}, {0, 7}, 90}}},
                       {{7, 6}, {6, 7}, {5, 6}, {6, 5}}, Concat({ColumnExcept(7, 6), ColumnExcept(5, 6)}), {2, 2},
                       {{3, 2}, {2, 3}, {1, 2}, {2, 1}}});
}

}  // namespace devtools
