#pragma once
// A request to put one piece on the board: its type, its cell, whether a pop
// controller counts it, and the piece-bound blockers that come with it.

#include <cstdint>
#include <optional>

#include "board/CellEffectType.h"
#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"

class ShapeSpawnData {
 public:
  using TemplateMap = framework::OrderedMap<CellEffectType, CellEffectTemplate>;

  ShapeType Type = ShapeType::Undefined;  // Generic in a setting shape that names a generic id
  int32_t GenericTypeId = -1;             // -1 when none
  GridPosition Position = GridPosition::Invalid;
  bool IsShapeFromPopCtrl = false;
  TemplateMap CellEffectTypeToTemplate;

  // The shared null request, never filled; compare by address.
  static const ShapeSpawnData Null;

  bool IsEmpty() const { return Type == ShapeType::Empty; }

  // Back to an unused request; the generic id is kept.
  void Reset();
  // Stores a new template of that type (with the parameters when given),
  // replacing one of the same type.
  void AddCellEffectTemplate(CellEffectType type,
                             std::optional<framework::OrderedMap<std::string, std::string>> parameters = std::nullopt);
};
