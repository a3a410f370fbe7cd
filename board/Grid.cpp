#include "board/Grid.h"

void Grid::GridData::Clear() {
  SpawnCells.reset();
  StopCells.reset();
  RowToBlockedColumns.reset();
  CellEffects.reset();
  DefaultShapeEffects.reset();
}
