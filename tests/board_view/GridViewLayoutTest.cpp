// The board's geometry: cells measured in the backdrop, the block of
// available cells centred, and the port arrows around it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board_view/GridViewLayout.h"

namespace {
using board_view::GridViewLayout;
using board_view::GridViewLayoutInput;
using board_view::GridViewPart;

struct MeasureCase {
  const char* name;
  // In order: rows, columns, first and last available row, first and last available column.
  // Indices start at 0 and the last ones are inclusive, so {9, 9, 0, 8, 2, 6} leaves five columns
  // available.
  GridViewPart part;
  float backdropW, backdropH;
  float scale;
  // Expected: cell size, local cell step, position of cell (0, 0), centring shift.
  float cellW, cellH, stepX, stepY, zeroX, zeroY, shiftX, shiftY;
};

// Backdrop at 100 px a unit, margins 20 px all round, gaps 10 px.
GridViewLayoutInput Input(const MeasureCase& c) {
  // Margins and gaps are in pixels and become 0.2 and 0.1 units, while the backdrop size is given
  // in units already.
  GridViewLayoutInput in;
  in.GridPanPixel = {20, 20, 20, 20};
  in.CellDistancePixel = {10, 10};
  in.ShapeScale = {0.9f, 0.9f, 1};
  in.LocalScale = {c.scale, c.scale, 1};
  in.PixelsPerUnit = 100;
  in.BackdropSize = {c.backdropW, c.backdropH};
  return in;
}

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MeasureTable : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTable, CellsStepsAndCentring) {
  const MeasureCase& c = GetParam();
  const GridViewLayout l = GridViewLayout::Measure(Input(c), c.part);
  constexpr float eps = 1e-4f;
  EXPECT_NEAR(l.cellSize.x, c.cellW, eps);
  EXPECT_NEAR(l.cellSize.y, c.cellH, eps);
  EXPECT_NEAR(l.localCellOffset.x, c.stepX, eps);
  EXPECT_NEAR(l.localCellOffset.y, c.stepY, eps);
  EXPECT_NEAR(l.localCellsCenteringOffset.x, c.shiftX, eps);
  EXPECT_NEAR(l.localCellsCenteringOffset.y, c.shiftY, eps);
  EXPECT_NEAR(l.localZeroCellPosition.x, c.zeroX, eps);
  EXPECT_NEAR(l.localZeroCellPosition.y, c.zeroY, eps);
  // The collider is square with the smaller side; the addition container undoes it.
  const float m = std::min(l.cellSize.x, l.cellSize.y);
  // cellScale is local, so the board's scale is multiplied back in. In NonSquare7x5 a cell is 1.04
  // by 1.0 and both axes get 1.0.
  EXPECT_NEAR(l.cellScale.x * c.scale, m, eps);
  EXPECT_NEAR(l.cellScale.y * c.scale, m, eps);
  EXPECT_NEAR(l.additionContainerScale.x * l.cellScale.x, 1, eps);
  // The shape container cancels the cell's scale and leaves ShapeScale, so a piece keeps its 0.9
  // whatever the size of the cell.
  EXPECT_NEAR(l.shapeContainerScale.x * l.cellScale.x, 0.9f, eps);
  // CellOffset is the step with the board's scale applied: in Scaled2 the local step 1.0778
  // becomes 2.1556.
  EXPECT_NEAR(l.CellOffset.x, c.scale * c.stepX, eps);
  // The middle of the full grid is the middle of the cell area.
  const float midX = l.localZeroCellPosition.x - l.localCellsCenteringOffset.x +
                     l.localCellOffset.x * static_cast<float>(c.part.Columns - 1) / 2;
  EXPECT_NEAR(midX, l.localCenterPosition.x, eps);
}

// 9 x 9 over 10 units: (10 - 0.4 - 8 × 0.1) / 9 = 0.97777 per cell.
const float k9 = (10.0f - 0.4f - 0.8f) / 9;
// 5 columns over 6 units: (6 - 0.4 - 0.4) / 5 = 1.04; 7 rows over 8 units: (8 - 0.4 - 0.6) / 7 = 1.
INSTANTIATE_TEST_SUITE_P(
    BoardSizes, MeasureTable,
    ::testing::Values(
        MeasureCase{"Full9x9", {9, 9, 0, 8, 0, 8}, 10, 10, 1, k9, k9, k9 + 0.1f, k9 + 0.1f, 0.2f + k9 / 2,
                    0.2f + k9 / 2, 0, 0},
        // Available columns 2..6 of 9: the shift is offset × (9 + 2 - 6 - 1) / 2 - 2 × offset = 0.
        MeasureCase{"Columns2To6Of9", {9, 9, 0, 8, 2, 6}, 10, 10, 1, k9, k9, k9 + 0.1f, k9 + 0.1f, 0.2f + k9 / 2,
                    0.2f + k9 / 2, 0, 0},
        // Available columns 0..4 of 9 move right by two steps.
        MeasureCase{"Columns0To4Of9", {9, 9, 0, 8, 0, 4}, 10, 10, 1, k9, k9, k9 + 0.1f, k9 + 0.1f,
                    0.2f + k9 / 2 + 2 * (k9 + 0.1f), 0.2f + k9 / 2, 2 * (k9 + 0.1f), 0},
        // Rows 3..8 of 9 move down by one and a half steps.
        MeasureCase{"Rows3To8Of9", {9, 9, 3, 8, 0, 8}, 10, 10, 1, k9, k9, k9 + 0.1f, k9 + 0.1f, 0.2f + k9 / 2,
                    0.2f + k9 / 2 - 1.5f * (k9 + 0.1f), 0, -1.5f * (k9 + 0.1f)},
        MeasureCase{"NonSquare7x5", {7, 5, 0, 6, 0, 4}, 6, 8, 1, 1.04f, 1.0f, 1.14f, 1.1f, 0.2f + 0.52f, 0.7f, 0, 0},
        // A board scaled by 2 keeps its local numbers over a backdrop twice as large.
        MeasureCase{"Scaled2", {9, 9, 0, 8, 0, 8}, 20, 20, 2, 2 * k9, 2 * k9, k9 + 0.1f, k9 + 0.1f, 0.2f + k9 / 2,
                    0.2f + k9 / 2, 0, 0}),
    [](const ::testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

struct PortCase {
  const char* name;
  GridViewPart part;
  // Two for each available row and two for each available column: Columns2To6Of9 has 9 rows and 5
  // columns, so 2 × (9 + 5) = 28.
  int expectedPorts;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortsTable : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortsTable, TwoPortsPerAvailableRowAndColumnOnTheEdges) {
  const PortCase& c = GetParam();
  // Only the inputs matter here: a 10 by 10 backdrop at scale 1. The zeros stand in the expected
  // fields, which Input does not read.
  MeasureCase m{"", c.part, 10, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const GridViewLayoutInput in = Input(m);
  const GridViewLayout l = GridViewLayout::Measure(in, c.part);
  board_view::PortsInput ports;
  ports.PortPixelsPerUnit = 100;
  ports.PortExtentY = 0.25f;
  // At 100 px a unit these are 0.1, 0.05 and 0.2, then 0.3 and 0.4. All differ, so a pan applied
  // to the wrong side shows up in the checks below.
  ports.LeftRightPanPixel = {10, 5, 20};
  ports.TopBottomPanPixel = {30, 40};
  const auto places = board_view::PortPlaces(in, c.part, l, ports);
  // An assert and not an expect, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(static_cast<int>(places.size()), c.expectedPorts);
  using framework::Direction;
  const int rows = c.part.EndAvailableRow - c.part.StartAvailableRow + 1;
  const auto& cx = l.localCellsCenteringOffset;
  for (int i = 0; i < rows; ++i) {
    // Row ports come first, as left and right pairs from the lowest available row up; the column
    // pairs follow. Arrows point into the board, so the left port faces right.
    const auto& left = places[static_cast<std::size_t>(2 * i)];
    const auto& right = places[static_cast<std::size_t>(2 * i + 1)];
    EXPECT_EQ(left.direction, Direction::Right);
    EXPECT_EQ(right.direction, Direction::Left);
    const float y = cx.y + 0.05f + l.cellExtents.y + l.localCellOffset.y * static_cast<float>(c.part.StartAvailableRow + i);
    EXPECT_NEAR(left.y, y, 1e-4f);
    // The arrow sits outside the first available column, pushed out by its extent of 0.25. For
    // Columns2To6Of9 that is 2 × 1.0778 + 0.1 - 0.25 = 2.0056.
    EXPECT_NEAR(left.x, l.localCellOffset.x * static_cast<float>(c.part.StartAvailableColumn) + cx.x + 0.1f - 0.25f,
                1e-4f);
    // Measured back from the right edge of the backdrop, past the unavailable columns. With column
    // 6 the last of 9, two steps come off: 10.25 - 2.1556 - 0.2 = 7.8944.
    EXPECT_NEAR(right.x,
                0.25f + 10 + cx.x - l.localCellOffset.x * static_cast<float>(c.part.Columns - c.part.EndAvailableColumn - 1) - 0.2f,
                1e-4f);
  }
  // The first column pair starts after two places for each row, so with nine rows it is at 18 and
  // 19. Further column pairs are covered by the count alone.
  const auto& bottom = places[static_cast<std::size_t>(2 * rows)];
  const auto& top = places[static_cast<std::size_t>(2 * rows + 1)];
  EXPECT_EQ(bottom.direction, Direction::Top);
  EXPECT_EQ(top.direction, Direction::Bottom);
  // In Rows1To3Of7x5 the step is 1.3857 and the block also shifts up by one step, so the bottom
  // port lies at 1.3857 + 1.3857 + 0.4 - 0.25 = 2.9214.
  EXPECT_NEAR(bottom.y, l.localCellOffset.y * static_cast<float>(c.part.StartAvailableRow) + cx.y + 0.4f - 0.25f, 1e-4f);
  EXPECT_NEAR(top.y, 0.25f + 10 + cx.y - l.localCellOffset.y * static_cast<float>(c.part.Rows - c.part.EndAvailableRow - 1) - 0.3f,
              1e-4f);
  // Both ports of a pair belong to the same column, so they must share their x.
  EXPECT_NEAR(bottom.x, top.x, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(BoardSizes, PortsTable,
                         ::testing::Values(PortCase{"Full9x9", {9, 9, 0, 8, 0, 8}, 36},
                                           PortCase{"Columns2To6Of9", {9, 9, 0, 8, 2, 6}, 28},
                                           PortCase{"Rows1To3Of7x5", {7, 5, 1, 3, 0, 4}, 16},
                                           PortCase{"OneCell", {1, 1, 0, 0, 0, 0}, 4}),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

}  // namespace
