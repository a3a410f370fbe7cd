// Building a 9x9 level board from its level data and filling it, and a refill
// after 20 pieces were taken off, each beside the floor of any implementation:
// copying the same grid's cells once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "board/GridCtrl.h"
#include "board_view/HeadlessGridView.h"
#include "content/XMLZonesLoader.h"
#include "engine/Random.h"
#include "framework/animation/AnimationManager.h"
#include "level/CurrentLevel.h"
#include "match/VGrid.h"

namespace {

using Clock = std::chrono::steady_clock;

// A 9x9 part as a level file gives it: two holes, a row of ice, five resources.
LevelData::PartData NineByNine() {
  LevelData::PartData part;
  part.Id = 1;
  auto grid = std::make_shared<Grid::GridData>();
  grid->Rows = 9;
  grid->Columns = 9;
  // The map has to be assigned before the lines below reach through it, as it starts out unset.
  // The cell effects further down follow the same pattern.
  grid->RowToBlockedColumns = Grid::RowToColumns{};
  (*grid->RowToBlockedColumns)[4].insert(0);
  (*grid->RowToBlockedColumns)[4].insert(8);
  // 9 x 9 is 81 cells, less the two holes in row 4. The count is not derived from the holes, so it
  // must change with them.
  grid->AvailableCellCount = 79;
  // Rows and columns count from 0 and the end is inclusive, so nine rows end at 8.
  grid->EndAvailableRow = 8;
  grid->EndAvailableColumn = 8;
  grid->CellEffects = Grid::CellEffectMap{};
  for (int c = 0; c < 9; ++c) (*grid->CellEffects)[CellEffectType::Ice][2][c] = CellEffectTemplate(CellEffectType::Ice);
  part.GridData = grid;
  XMLZonesLoader::FillPartSpawnCellsDefault(part);
  XMLZonesLoader::FillPartStopCellsDefault(part);
  part.ShapesGenerateData = content::ShapesGenerateMap{
      {ShapeType::Timber, 1.0f}, {ShapeType::Dirt, 1.0f}, {ShapeType::Sand, 1.0f}, {ShapeType::Water, 1.0f},
      {ShapeType::Stone, 1.0f}};
  return part;
}

struct Board {
  explicit Board(const LevelData::PartData& part) : ctrl(view) {
    ctrl.BuildPart(1, part, framework::AnimationManager::Instance(), nullptr, ShapeTypeSet{}, nullptr, nullptr);
  }
  // Declared before ctrl because members are built in this order and ctrl's constructor takes the
  // view; on the way out ctrl goes first.
  HeadlessGridView view;
  GridCtrl ctrl;
};

// Takes 20 free pieces off the board, spread over its rows and columns.
void RemoveTwenty(Board& board) {
  auto& ctrl = board.ctrl;
  int removed = 0;
  for (int r = 8; r >= 0 && removed < 20; --r)
    for (int c = 0; c < 9 && removed < 20; ++c) {
      // Within a column the nine values of r give nine different rows, as 7 and 9 share no factor,
      // so no cell comes up twice. At r = 8 columns 0, 1, 2 and 3 give rows 2, 5, 8 and 2.
      auto* cell = ctrl.Model().Get((r * 7 + c * 3) % 9, c);
      // Holes, empty cells and blocked cells do not count towards the 20, so a board short of free
      // pieces loses fewer.
      if (!cell->IsAvailable() || cell->IsEmpty() || cell->IsBlocked()) continue;
      // The view is told first, while the cell still holds its piece.
      board.view.DetachShape(*cell, false, true);
      ctrl.RemoveShape(*cell);
      ++removed;
    }
}

// The floor: one copy of every cell of the grid into the refill simulation's copy.
double CopyCellsSeconds(const Grid& grid) {
  VGrid copy;
  copy.Init(grid);
  // One copy is too short to time by itself, so the clock is read around many and the mean is
  // returned, in seconds.
  const int rounds = 20000;
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    copy.Fill(grid);
    benchmark::DoNotOptimize(copy);
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

void BM_CopyGridCells(benchmark::State& state) {
  auto part = NineByNine();
  Board board(part);
  VGrid copy;
  copy.Init(board.ctrl.Model());
  for (auto _ : state) {
    copy.Fill(board.ctrl.Model());
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyGridCells)->Unit(benchmark::kMicrosecond);

void BM_BuildAndFill9x9(benchmark::State& state) {
  auto part = NineByNine();
  // A fixed seed, so that each run of the program draws the same sequence of pieces.
  engine::Random::Seed(1);
  double floor = 0;
  {
    // The block ends this board's life before the timed loop builds its own.
    Board board(part);
    floor = CopyCellsSeconds(board.ctrl.Model());
  }
  double total = 0;
  for (auto _ : state) {
    CurrentLevel::ResetInstance();
    auto start = Clock::now();
    Board board(part);
    benchmark::DoNotOptimize(board.ctrl.Model().EmptyCells().size());
    // Read before the closing brace destroys the board, so tearing it down is not timed. Neither
    // is the reset above, which comes before the clock starts.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  // Mean seconds per build over seconds per copy: 300 us against a floor of 2 us would show as
  // 150.
  state.counters["x_copy_cells"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_BuildAndFill9x9)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RefillAfterRemoving20(benchmark::State& state) {
  auto part = NineByNine();
  engine::Random::Seed(2);
  Board board(part);
  auto& ctrl = board.ctrl;
  const double floor = CopyCellsSeconds(ctrl.Model());
  double total = 0;
  for (auto _ : state) {
    // Kept outside the clock: each round opens the gaps again, and only filling them is measured.
    RemoveTwenty(board);
    auto start = Clock::now();
    ctrl.PrepareRefill();
    float duration = 0;
    while (ctrl.PlayRefillFrame(duration)) benchmark::DoNotOptimize(duration);
    ctrl.FinishRefill();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
    // Also outside the timed span, and done before the next round takes pieces off.
    ctrl.ClearUpdateCellCtrls();
  }
  state.counters["x_copy_cells"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_RefillAfterRemoving20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The refill's parts on their own: the fall simulation alone.
void BM_RefillSimulationOnly(benchmark::State& state) {
  auto part = NineByNine();
  engine::Random::Seed(2);
  Board board(part);
  auto& ctrl = board.ctrl;
  // Done once before the loop. The rounds call only MakeMoves and never play its frames onto the
  // board, unlike the full refill above.
  RemoveTwenty(board);
  for (auto _ : state) {
    ctrl.GridMovesGenerator().MakeMoves();
    benchmark::DoNotOptimize(ctrl.GridMovesGenerator().FramesCommandQueue().size());
  }
  state.counters["frames"] = static_cast<double>(ctrl.GridMovesGenerator().FramesCommandQueue().size());
}
BENCHMARK(BM_RefillSimulationOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
