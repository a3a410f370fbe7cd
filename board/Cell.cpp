/*
 * Keeps a cell and its piece linked, combines the effects of both, and pairs the raising of an
 * unavailable cell's block flags with their lowering.
 */
#include "board/Cell.h"

#include "framework/services/DebugUtilities.h"
#include "framework/utilities/Enum.h"

// The incoming piece must not be null. The piece handed back still points to this cell until its
// next holder changes that.
std::unique_ptr<Shape> Cell::ExchangeShape(std::unique_ptr<::Shape> shape) {
  shape->Cell = this;
  std::swap(shape_, shape);
  return shape;
}

bool Cell::IsMixable() const {
  if (effectStack_.Contains(CellEffectType::NonMixCell)) return false;
  return shape_->IsMixable();
}

bool Cell::AnyEffectStackContains(CellEffectType type) const {
  return effectStack_.Contains(type) || shape_->EffectStack().Contains(type);
}

void Cell::Init(int32_t row, int32_t column, bool isAvailable) {
  position_.Set(row, column);
  shape_->Empty();
  IsAvailable = isAvailable;
  if (!isAvailable) {
    moveBlock_.SetValue(true);
    matchBlock_.SetValue(true);
    swapBlock_.SetValue(true);
    // Remembers that the flags were raised here, so ClearUnavailableBlocks lowers them once and
    // does nothing on other cells.
    unavailableBlocked_ = true;
  }
  HaveSpawn = false;
}

void Cell::ClearUnavailableBlocks() {
  if (!unavailableBlocked_) return;
  moveBlock_.SetValue(false);
  matchBlock_.SetValue(false);
  swapBlock_.SetValue(false);
  unavailableBlocked_ = false;
}

std::string Cell::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " Position=" + position_.ToString();
  sb += " Shape=" + shape_->ToString();
  sb += std::string(" IsAvailable=") + (IsAvailable ? "True" : "False");
  sb += " Gravity=" + std::string(framework::EnumToString(Gravity));
  sb += "}";
  return sb;
}
