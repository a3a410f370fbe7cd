// The match engine's board questions on a 9x9 board with specials: finding
// every possible move (against a plain brute force that swaps every
// neighbouring pair and scans the board for a line of three), one match-finder
// pass after a swap, and one refill simulation after a 3-match.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "board/GridCtrl.h"
#include "board/ShapeUtils.h"
#include "board_view/HeadlessGridView.h"
#include "content/XMLZonesLoader.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"
#include "level/CurrentLevel.h"
#include "match/CellsMatchCtrl.h"

namespace {

using Clock = std::chrono::steady_clock;

LevelData::PartData NineByNine() {
  LevelData::PartData part;
  part.Id = 1;
  auto grid = std::make_shared<Grid::GridData>();
  grid->Rows = 9;
  grid->Columns = 9;
  grid->RowToBlockedColumns = Grid::RowToColumns{};
  grid->AvailableCellCount = 81;
  grid->EndAvailableRow = 8;
  grid->EndAvailableColumn = 8;
  part.GridData = grid;
  XMLZonesLoader::FillPartSpawnCellsDefault(part);
  XMLZonesLoader::FillPartStopCellsDefault(part);
  part.ShapesGenerateData = content::ShapesGenerateMap{
      {ShapeType::Timber, 1.0f}, {ShapeType::Dirt, 1.0f}, {ShapeType::Sand, 1.0f}, {ShapeType::Water, 1.0f},
      {ShapeType::Stone, 1.0f}};
  return part;
}

// A filled board with four specials and the level's match finder.
struct Board {
  Board() : part(NineByNine()), ctrl(view) {
    engine::Random::Seed(3);
    CurrentLevel::ResetInstance();
    ctrl.BuildPart(1, part, framework::AnimationManager::Instance(), nullptr, ShapeTypeSet{}, nullptr, nullptr);
    auto& grid = ctrl.Model();
    grid.PutShape(1, 1, ShapeType::Firework);
    grid.PutShape(4, 6, ShapeType::ScotchH);
    grid.PutShape(7, 3, ShapeType::Propeller);
    grid.PutShape(6, 7, ShapeType::RailsV);
    ctrl.ClearUpdateCellCtrls();
    finder.Init(&grid, nullptr);
  }
  LevelData::PartData part;
  HeadlessGridView view;
  GridCtrl ctrl;
  CellsMatchCtrl finder;
};

Board& TheBoard() {
  static Board board;
  return board;
}


// The baseline: swap every neighbouring pair of swapable pieces and scan the
// whole board for a line of three, counting the moves.
bool LineOfThreeAnywhere(const Grid& grid) {
  const int rows = grid.RowCount(), columns = grid.ColumnCount();
  auto type = [&](int r, int c) { return grid.Get(r, c)->ShapeType(); };
  auto plain = [&](int r, int c) {
    auto* cell = grid.Get(r, c);
    return cell->IsMatchable() && !ShapeUtils::IsSuper(cell->ShapeType());
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (!plain(r, c)) continue;
      const auto t = type(r, c);
      if (c + 2 < columns && type(r, c + 1) == t && type(r, c + 2) == t && plain(r, c + 1) && plain(r, c + 2))
        return true;
      if (r + 2 < rows && type(r + 1, c) == t && type(r + 2, c) == t && plain(r + 1, c) && plain(r + 2, c))
        return true;
    }
  return false;
}

int BruteForceMoves(const Grid& grid) {
  int moves = 0;
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      auto* a = grid.Get(r, c);
      if (!a->IsSwapable() || a->IsEmpty()) continue;
      for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        auto* b = grid.TryGet(r + dr, c + dc);
        if (b->IsUndefined() || !b->IsSwapable() || b->IsEmpty() || b->ShapeType() == a->ShapeType()) continue;
        const auto ta = a->ShapeType(), tb = b->ShapeType();
        a->SetShapeType(tb);
        b->SetShapeType(ta);
        moves += LineOfThreeAnywhere(grid) ? 1 : 0;
        a->SetShapeType(ta);
        b->SetShapeType(tb);
      }
    }
  return moves;
}

void BM_BruteForcePossibleMoves(benchmark::State& state) {
  auto& board = TheBoard();
  int moves = 0;
  for (auto _ : state) benchmark::DoNotOptimize(moves = BruteForceMoves(board.ctrl.Model()));
  state.counters["moves"] = moves;
}
BENCHMARK(BM_BruteForcePossibleMoves)->Unit(benchmark::kMicrosecond);

// The templates, with the brute force timed beside them in the same run.
void BM_FindPossibleMatch(benchmark::State& state) {
  auto& board = TheBoard();
  double total = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(board.finder.FindPossibleMatch());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  const int rounds = 200;
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(BruteForceMoves(board.ctrl.Model()));
  const double brute = std::chrono::duration<double>(Clock::now() - start).count() / rounds;
  state.counters["brute_force_x"] = brute / (total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FindPossibleMatch)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One pass of the finder on the two cells of a swap that makes a 3-match.
void BM_MatchFinderAfterSwap(benchmark::State& state) {
  auto& board = TheBoard();
  auto& grid = board.ctrl.Model();
  engine::Random::LookAhead().Seed(5);
  const auto move = board.finder.FindPossibleMatch();
  if (move.size() != 3) {
    state.SkipWithError("the board offers no plain move");
    return;
  }
  // The third piece goes into the cell beside the pair: find that cell again.
  CellsMatchCtrl::Matches matches;
  ICellCtrl* target = nullptr;
  for (auto d : GridNeighbor::CrossNeighborTypes) {
    auto* n = grid.TryGetNeighbor(move[2]->Position(), d);
    if (n->IsUndefined()) continue;
    grid.SwapShapes(*move[2], *n);
    std::vector<ICellCtrl*> cells{n, move[2]};
    board.finder.TakeMatchesTo(matches, true, cells);
    grid.SwapShapes(*move[2], *n);
    if (!matches.empty()) {
      target = n;
      break;
    }
  }
  if (!target) {
    state.SkipWithError("no swap made the move");
    return;
  }
  grid.SwapShapes(*move[2], *target);
  std::vector<ICellCtrl*> cells{target, move[2]};
  std::size_t removed = 0;
  for (auto _ : state) {
    board.finder.TakeMatchesTo(matches, true, cells);
    removed = matches.empty() ? 0 : static_cast<std::size_t>(matches[0]->CellCtrlsCount());
    benchmark::DoNotOptimize(removed);
  }
  grid.SwapShapes(*move[2], *target);
  grid.UpdateCellCtrls.clear();
  state.counters["removed"] = static_cast<double>(removed);
}
BENCHMARK(BM_MatchFinderAfterSwap)->Unit(benchmark::kMicrosecond);

// The fall simulation after the three pieces of a row were taken off.
void BM_RefillSimulationAfter3Match(benchmark::State& state) {
  auto& board = TheBoard();
  auto& grid = board.ctrl.Model();
  auto& generator = board.ctrl.GridMovesGenerator();
  std::vector<ShapeType> kept;
  for (int c = 3; c < 6; ++c) kept.push_back(grid.Get(4, c)->ShapeType());
  for (int c = 3; c < 6; ++c) grid.RemoveShape(*grid.Get(4, c));
  for (auto _ : state) {
    generator.MakeMoves();
    benchmark::DoNotOptimize(generator.FramesCommandQueue().size());
  }
  state.counters["frames"] = static_cast<double>(generator.FramesCommandQueue().size());
  for (int c = 3; c < 6; ++c) grid.PutShape(4, c, kept[static_cast<std::size_t>(c - 3)]);
  grid.UpdateCellCtrls.clear();
}
BENCHMARK(BM_RefillSimulationAfter3Match)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
