/*
 * Turns the board's pixel margins and its row and column counts into cell sizes, scales and
 * positions, and from these works out where the ports along the edges go. Measure comes first,
 * since PortPlaces reads the cell step, extents and centring shift from its result. Both work from
 * their arguments alone and keep no state between calls. Names starting with local hold values
 * divided by the board's scale.
 */
#include "board_view/GridViewLayout.h"

#include <algorithm>

namespace board_view {

GridViewLayout GridViewLayout::Measure(const GridViewLayoutInput& in, const GridViewPart& part) {
  GridViewLayout l;
  const engine::Vector3 s = in.LocalScale;
  const float p = in.PixelsPerUnit;
  // Pixels become units through p and then take the board's scale. GridPanPixel holds left,
  // bottom, right and top in x, y, z and w.
  const float left = s.x * in.GridPanPixel.x / p;
  const float bottom = s.y * in.GridPanPixel.y / p;
  const float right = s.x * in.GridPanPixel.z / p;
  const float top = s.y * in.GridPanPixel.w / p;
  const float dx = s.x * in.CellDistancePixel.x / p;
  const float dy = s.y * in.CellDistancePixel.y / p;
  const float W = in.BackdropSize.x;
  const float H = in.BackdropSize.y;
  const auto rows = static_cast<float>(part.Rows);
  const auto columns = static_cast<float>(part.Columns);

  l.cellsRect = {left, bottom, W - left - right, H - bottom - top};
  // There is one gap fewer than there are cells: a width of 9.8 with 8 columns and gaps of 0.2
  // gives (9.8 - 1.4) / 8 = 1.05. Rows and Columns must not be 0.
  l.cellSize = {(l.cellsRect.width - dx * (columns - 1)) / columns, (l.cellsRect.height - dy * (rows - 1)) / rows};
  l.cellExtents = l.cellSize * 0.5f;
  const float m = std::min(l.cellSize.x, l.cellSize.y);
  l.cellScale = {m / s.x, m / s.y, m / s.z};
  l.shapeContainerScale = {in.ShapeScale.x / l.cellScale.x, in.ShapeScale.y / l.cellScale.y,
                           in.ShapeScale.z / l.cellScale.z};
  l.additionContainerScale = {1 / l.cellScale.x, 1 / l.cellScale.y, 1 / l.cellScale.z};
  l.localCellOffset = {(l.cellSize.x + dx) / s.x, (l.cellSize.y + dy) / s.y};
  l.CellOffset = {s.x * l.localCellOffset.x, s.y * l.localCellOffset.y, 0};
  const auto startColumn = static_cast<float>(part.StartAvailableColumn);
  const auto startRow = static_cast<float>(part.StartAvailableRow);
  // Moves the available cells to the middle of the full grid. With 9 columns, available 0 to 6
  // gives 1 step right, and 2 to 8 gives 1 - 2 = -1, a step left.
  l.localCellsCenteringOffset = {
      l.localCellOffset.x * (columns + startColumn - static_cast<float>(part.EndAvailableColumn) - 1) * 0.5f -
          l.localCellOffset.x * startColumn,
      l.localCellOffset.y * (rows + startRow - static_cast<float>(part.EndAvailableRow) - 1) * 0.5f -
          l.localCellOffset.y * startRow};
  l.localZeroCellPosition = {(left + l.cellExtents.x) / s.x + l.localCellsCenteringOffset.x,
                             (bottom + l.cellExtents.y) / s.y + l.localCellsCenteringOffset.y};
  l.localCenterPosition = {(l.cellsRect.x + l.cellsRect.width / 2) / s.x, (l.cellsRect.y + l.cellsRect.height / 2) / s.y};
  return l;
}

std::vector<PortPlace> PortPlaces(const GridViewLayoutInput& in, const GridViewPart& part, const GridViewLayout& layout,
                                  const PortsInput& ports) {
  using framework::Direction;
  const engine::Vector3 s = in.LocalScale;
  const float q = ports.PortPixelsPerUnit;
  const float e = ports.PortExtentY;
  const float lx = ports.LeftRightPanPixel.x / q, ly = ports.LeftRightPanPixel.y / q, rz = ports.LeftRightPanPixel.z / q;
  const float tx = ports.TopBottomPanPixel.x / q, by = ports.TopBottomPanPixel.y / q;
  const engine::Vector2 c = layout.localCellsCenteringOffset;
  const engine::Vector2 o = layout.localCellOffset;
  const float W = in.BackdropSize.x, H = in.BackdropSize.y;
  std::vector<PortPlace> out;
  for (int i = part.StartAvailableRow; i <= part.EndAvailableRow; ++i) {
    const float y = c.y + ly + layout.cellExtents.y / s.y + o.y * static_cast<float>(i);
    out.push_back({o.x * static_cast<float>(part.StartAvailableColumn) + c.x + lx - e, y, Direction::Right});
    // Measured back from the backdrop's right edge, less a step for each unavailable column there.
    // The direction points into the board, as for the other three sides.
    out.push_back({e + W / s.x + c.x - o.x * static_cast<float>(part.Columns - part.EndAvailableColumn - 1) - rz, y,
                   Direction::Left});
  }
  for (int j = part.StartAvailableColumn; j <= part.EndAvailableColumn; ++j) {
    const float x = c.x + layout.cellExtents.x / s.x + o.x * static_cast<float>(j);
    out.push_back({x, o.y * static_cast<float>(part.StartAvailableRow) + c.y + by - e, Direction::Top});
    out.push_back({x, e + H / s.y + c.y - o.y * static_cast<float>(part.Rows - part.EndAvailableRow - 1) - tx,
                   Direction::Bottom});
  }
  return out;
}

}  // namespace board_view
