/*
 * Answers which group a blocker belongs to and which piece shape stands for it, from constant
 * tables built on first use and shared by all callers. The shape-to-effect table is derived from
 * the effect-to-shape one, so a new pair is entered once and lookups both ways follow it. The
 * group table stands apart and must cover every effect type, because DefineGroup throws on a gap
 * while the other lookups report a miss quietly.
 */
#include "board/CellEffectUtils.h"

#include <stdexcept>
#include <string>

using CET = CellEffectType;

const framework::OrderedMap<CellEffectType, CellEffectGroup>& CellEffectUtils::GroupByType() {
  static const framework::OrderedMap<CellEffectType, CellEffectGroup> table = {
      {CET::Monster, CellEffectGroup::Shape},       {CET::Dynamite, CellEffectGroup::Shape},
      {CET::Guided, CellEffectGroup::Shape},        {CET::Snowman, CellEffectGroup::Shape},
      {CET::SnowmanStrong, CellEffectGroup::Shape}, {CET::Disabled, CellEffectGroup::Shape},
      {CET::NonMixShape, CellEffectGroup::Shape},   {CET::Ice, CellEffectGroup::Backbone},
      {CET::Pinned, CellEffectGroup::Backbone},     {CET::BoosterBlocker, CellEffectGroup::Backbone},
      {CET::Plate, CellEffectGroup::Backbone},      {CET::Cloud, CellEffectGroup::Backbone},
      {CET::NonMixCell, CellEffectGroup::Backbone},
  };
  return table;
}

// Disabled, NonMixShape, Pinned, BoosterBlocker and NonMixCell have no row, so TryDefineShapeType
// returns false for them.
const framework::OrderedMap<CellEffectType, ShapeType>& CellEffectUtils::ShapeTypeByType() {
  static const framework::OrderedMap<CellEffectType, ShapeType> table = {
      {CET::Monster, ShapeType::Monster}, {CET::Dynamite, ShapeType::Dynamite},
      {CET::Guided, ShapeType::Guided},   {CET::Snowman, ShapeType::Snowman},
      {CET::SnowmanStrong, ShapeType::SnowmanStrong}, {CET::Ice, ShapeType::Ice},
      {CET::Plate, ShapeType::Plate},     {CET::Cloud, ShapeType::Cloud},
  };
  return table;
}

const framework::OrderedMap<ShapeType, CellEffectType>& CellEffectUtils::TypeByShapeType() {
  static const auto table = [] {
    framework::OrderedMap<ShapeType, CellEffectType> m;
    // No two rows share a shape type, so turning them round loses nothing; keep it so when adding
    // one.
    for (const auto& [type, shape] : ShapeTypeByType()) m.emplace(shape, type);
    return m;
  }();
  return table;
}

const framework::OrderedMap<ShapeType, std::vector<CellEffectType>>& CellEffectUtils::ExtendTypesByShapeType() {
  static const framework::OrderedMap<ShapeType, std::vector<CellEffectType>> table = {
      {ShapeType::Guided, {CET::NonMixShape}},
      {ShapeType::Monster, {CET::NonMixShape}},
  };
  return table;
}

CellEffectGroup CellEffectUtils::DefineGroup(CellEffectType type) {
  if (const CellEffectGroup* g = GroupByType().TryGet(type)) return *g;
  throw std::out_of_range("The given key '" + framework::EnumToString(type) + "' was not present in the dictionary.");
}

bool CellEffectUtils::TryDefineShapeType(CellEffectType type, ShapeType& shapeType) {
  if (const ShapeType* s = ShapeTypeByType().TryGet(type)) {
    shapeType = *s;
    return true;
  }
  shapeType = ShapeType::Undefined;
  return false;
}

bool CellEffectUtils::TryDefineType(ShapeType shapeType, CellEffectType& type) {
  if (const CellEffectType* t = TypeByShapeType().TryGet(shapeType)) {
    type = *t;
    return true;
  }
  // Zero is also the value of Monster, so on a miss only the returned false tells the caller that
  // nothing was found.
  type = static_cast<CellEffectType>(0);
  return false;
}

bool CellEffectUtils::IsEffect(ShapeType shapeType) { return TypeByShapeType().contains(shapeType); }

void CellEffectUtils::TryAddExtendCellEffectTemplatesTo(ShapeType shapeType, TemplateMap& templates) {
  // Guided, for example, gains a NonMixShape template; a shape type without a row leaves the map
  // as it was.
  const auto* extra = ExtendTypesByShapeType().TryGet(shapeType);
  if (!extra) return;
  for (CellEffectType type : *extra) {
    templates.insert_or_assign(type, CellEffectTemplate(type));
  }
}
