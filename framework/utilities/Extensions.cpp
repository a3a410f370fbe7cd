/*
 * Maps gravity directions to their opposites and to grid neighbours, and recognises the null cell.
 * The mappings are plain switches whose default also catches values outside the enum.
 */
#include "framework/utilities/Extensions.h"

namespace framework::Extensions {

using NeighborType = GridNeighbor::NeighborType;

GravityDirect GetReverse(GravityDirect direct) {
  switch (direct) {
    case GravityDirect::Top: return GravityDirect::Bottom;
    case GravityDirect::Left: return GravityDirect::Right;
    case GravityDirect::Right: return GravityDirect::Left;
    case GravityDirect::Bottom: return GravityDirect::Top;
    default: return GravityDirect::Undefined;
  }
}

NeighborType GetNeighbor(GravityDirect direct) {
  switch (direct) {
    case GravityDirect::Top: return NeighborType::Top;
    case GravityDirect::Left: return NeighborType::Left;
    case GravityDirect::Right: return NeighborType::Right;
    case GravityDirect::Bottom: return NeighborType::Bottom;
    default: return NeighborType::Not;
  }
}

// Gives the same result as GetNeighbor(GetReverse(direct)): Top becomes Bottom either way, and
// Undefined ends as Not.
NeighborType GetReverseNeighbor(GravityDirect direct) {
  switch (direct) {
    case GravityDirect::Top: return NeighborType::Bottom;
    case GravityDirect::Left: return NeighborType::Right;
    case GravityDirect::Right: return NeighborType::Left;
    case GravityDirect::Bottom: return NeighborType::Top;
    default: return NeighborType::Not;
  }
}

bool IsNull(const ICellCtrl* cellCtrl) {
  // Compares addresses, not contents, so another cell that merely looks empty is not null. The
  // cast makes both sides ICellCtrl pointers before they are compared.
  return cellCtrl == nullptr || cellCtrl == static_cast<const ICellCtrl*>(&CellCtrl::Null);
}

}  // namespace framework::Extensions
