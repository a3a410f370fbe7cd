/*
 * Answers questions about a piece from its type, its own effect stack, its cell and the
 * controllers that captured it.
 */
#include "board/Shape.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/IBlockCtrl.h"
#include "board/ShapeUtils.h"
#include "framework/services/DebugUtilities.h"
#include "framework/utilities/Enum.h"

GridPosition Shape::Position() const { return Cell ? Cell->Position() : GridPosition::Invalid; }

// Looked up on first use and cached; SetType clears the cache, so the group cannot lag behind the
// type.
ShapeGroup Shape::Group() const {
  if (group_ == ShapeGroup::Undefined) group_ = ShapeUtils::DefineGroup(type_);
  return group_;
}

bool Shape::IsCapturedBy(CellEffectType effectType) const {
  return std::any_of(BlockCtrls.begin(), BlockCtrls.end(),
                     [&](const IBlockCtrl* c) { return c->EffectCtrl().Type() == effectType; });
}

bool Shape::IsMixable() const {
  if (effectStack_.Contains(CellEffectType::NonMixShape)) return false;
  return type_ != ShapeType::Empty;
}

bool Shape::AnyEffectStackContains(CellEffectType type) const {
  if (Cell && Cell->EffectStack().Contains(type)) return true;
  return effectStack_.Contains(type);
}

// The type turns Empty before the effect stack is told, so blockers that look at the piece then
// see it already empty.
void Shape::OnRemove() {
  SetType(ShapeType::Empty);
  effectStack_.OnRemoveOwner();
}

std::string Shape::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " Type=" + std::string(framework::EnumToString(type_));
  sb += " Group=" + std::string(framework::EnumToString(Group()));
  sb += "}";
  return sb;
}
