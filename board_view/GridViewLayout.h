#pragma once
// The board's geometry: the cell grid measured inside the backdrop, the
// centre of the cell area and the places of the port arrows. Local positions
// are in the board's own space, origin at the backdrop's lower-left corner,
// rows upwards and columns to the right.

#include <vector>

#include "engine/Math.h"
#include "framework/views/View.h"

namespace board_view {

// Four pixel margins: x left, y bottom, z right, w top.
struct PanPixel {
  float x = 0, y = 0, z = 0, w = 0;
};

// The designer's numbers and the backdrop the cells are measured in.
struct GridViewLayoutInput {
  PanPixel GridPanPixel{};                   // margins of the cell area in backdrop pixels
  engine::Vector2 CellDistancePixel{0, 0};   // gaps between columns, between rows
  engine::Vector3 ShapeScale{1, 1, 1};       // a piece relative to one cell
  engine::Vector3 LocalScale{1, 1, 1};       // the board's own local scale
  float PixelsPerUnit = 100;                 // of the backdrop sprite
  engine::Vector2 BackdropSize{1, 1};        // world units
};

// The numbers of a board part: its grid and its block of available cells.
struct GridViewPart {
  int Rows = 0;
  int Columns = 0;
  int StartAvailableRow = 0;
  int EndAvailableRow = 0;
  int StartAvailableColumn = 0;
  int EndAvailableColumn = 0;
};

struct GridViewLayout {
  engine::Rect cellsRect{};  // world-size units from the backdrop's lower-left corner
  engine::Vector2 cellSize{};
  engine::Vector2 cellExtents{};
  engine::Vector3 cellScale{1, 1, 1};
  engine::Vector3 shapeContainerScale{1, 1, 1};
  engine::Vector3 additionContainerScale{1, 1, 1};
  engine::Vector2 localCellsCenteringOffset{};
  engine::Vector2 localZeroCellPosition{};
  engine::Vector2 localCenterPosition{};
  engine::Vector2 localCellOffset{};
  engine::Vector3 CellOffset{};  // step between cell centres in the board's parent space

  static GridViewLayout Measure(const GridViewLayoutInput& in, const GridViewPart& part);
  engine::Vector2 LocalCellPosition(int row, int column) const {
    return {localZeroCellPosition.x + static_cast<float>(column) * localCellOffset.x,
            localZeroCellPosition.y + static_cast<float>(row) * localCellOffset.y};
  }
};

// Port arrows: the pixel insets of the designer and the port sprite.
struct PortsInput {
  engine::Vector3 LeftRightPanPixel{0, 0, 0};  // left inset, vertical offset of row ports, right inset
  engine::Vector2 TopBottomPanPixel{0, 0};     // top inset, bottom inset
  float PortPixelsPerUnit = 100;
  float PortExtentY = 0;  // half height of the port sprite's bounds
};

struct PortPlace {
  float x = 0;
  float y = 0;
  framework::Direction direction = framework::Direction::Undefined;
};

// Two ports per available row (left edge pointing right, right edge pointing
// left), then two per available column (bottom pointing up, top pointing down).
std::vector<PortPlace> PortPlaces(const GridViewLayoutInput& in, const GridViewPart& part, const GridViewLayout& layout,
                                  const PortsInput& ports);

}  // namespace board_view
