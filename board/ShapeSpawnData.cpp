/*
 * Resets spawn requests and attaches effect templates to them.
 */
#include "board/ShapeSpawnData.h"

#include <utility>

// Built during static initialization, so other files' static initializers must not rely on it.
const ShapeSpawnData ShapeSpawnData::Null = [] {
  ShapeSpawnData d;
  d.Reset();
  return d;
}();

void ShapeSpawnData::Reset() {
  Type = ShapeType::Undefined;
  IsShapeFromPopCtrl = false;
  Position = GridPosition::Invalid;
  CellEffectTypeToTemplate.clear();
}

void ShapeSpawnData::AddCellEffectTemplate(CellEffectType type,
                                           std::optional<framework::OrderedMap<std::string, std::string>> parameters) {
  CellEffectTemplate t(type);
  // Without parameters the template keeps its constructor's.
  if (parameters) t.Parameters = std::move(*parameters);
  CellEffectTypeToTemplate.insert_or_assign(type, std::move(t));
}
