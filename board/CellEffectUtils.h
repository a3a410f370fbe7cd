#pragma once
// Static tables over cell effect types: groups and the shape types that stand
// for effects.

#include <vector>

#include "board/CellEffectType.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"

class CellEffectUtils {
 public:
  using TemplateMap = framework::OrderedMap<CellEffectType, CellEffectTemplate>;

  static const framework::OrderedMap<CellEffectType, CellEffectGroup>& GroupByType();
  static const framework::OrderedMap<CellEffectType, ShapeType>& ShapeTypeByType();
  static const framework::OrderedMap<ShapeType, CellEffectType>& TypeByShapeType();
  // Pieces of these shape types always carry the listed extra effects too.
  static const framework::OrderedMap<ShapeType, std::vector<CellEffectType>>& ExtendTypesByShapeType();

  // A value that is no member throws std::out_of_range.
  static CellEffectGroup DefineGroup(CellEffectType type);
  static bool IsShape(CellEffectGroup group) { return group == CellEffectGroup::Shape; }
  static bool IsBackbone(CellEffectGroup group) { return group == CellEffectGroup::Backbone; }
  static bool IsShape(CellEffectType type) { return IsShape(DefineGroup(type)); }
  static bool IsBackbone(CellEffectType type) { return IsBackbone(DefineGroup(type)); }

  static bool TryDefineShapeType(CellEffectType type, ShapeType& shapeType);
  static bool TryDefineType(ShapeType shapeType, CellEffectType& type);
  static bool IsEffect(ShapeType shapeType);

  // Stores a parameterless template for each extra effect of the shape type,
  // replacing one of that type already in the map.
  static void TryAddExtendCellEffectTemplatesTo(ShapeType shapeType, TemplateMap& templates);
};
