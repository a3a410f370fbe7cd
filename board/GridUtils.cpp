/*
 * Counts the cells under a shape type's blocker by mapping the type to its effect type and adding
 * up the columns listed for each row.
 */
#include "board/GridUtils.h"

#include "board/CellEffectUtils.h"

int32_t GridUtils::DefineEffectCount(ShapeType shapeType, const Grid::CellEffectMap& cellEffects) {
  CellEffectType type{};
  if (!CellEffectUtils::TryDefineType(shapeType, type)) return 0;
  const auto* rows = cellEffects.TryGet(type);
  if (!rows) return 0;
  int32_t count = 0;
  // Rows listing 3 and 2 columns give 5.
  for (const auto& [row, columns] : *rows) count += static_cast<int32_t>(columns.size());
  return count;
}

int32_t GridUtils::DefineEffectCount(ShapeType shapeType, const std::optional<Grid::CellEffectMap>& cellEffects) {
  return cellEffects ? DefineEffectCount(shapeType, *cellEffects) : 0;
}
