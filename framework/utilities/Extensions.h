#pragma once
// Small predicates and mappings over shared enumerations and cell controllers.

#include <memory>

#include "board/Cell.h"
#include "board/GravityDirect.h"
#include "board/GridNeighbor.h"
#include "board/ICellCtrl.h"
#include "framework/utilities/LevelType.h"

namespace framework::Extensions {

constexpr bool IsVertical(GravityDirect dir) { return dir == GravityDirect::Top || dir == GravityDirect::Bottom; }
constexpr bool IsUndefined(GravityDirect dir) { return dir == GravityDirect::Undefined; }
constexpr bool IsUndefined(Cell::RouteBase::RoteType type) { return type == Cell::RouteBase::RoteType::Undefined; }

// The opposite direction; Undefined (or anything else) stays Undefined.
GravityDirect GetReverse(GravityDirect direct);
// The neighbour on the same side; Not for anything but the four directions.
GridNeighbor::NeighborType GetNeighbor(GravityDirect direct);
// The neighbour on the opposite side; Not for anything but the four directions.
GridNeighbor::NeighborType GetReverseNeighbor(GravityDirect direct);

constexpr bool IsHouseless(LevelType type) { return type == LevelType::Houseless; }
constexpr bool IsPlot(LevelType type) { return type == LevelType::Plot; }
constexpr bool IsHouse(LevelType type) { return type == LevelType::House; }
constexpr bool IsKing(LevelType type) { return type == LevelType::King; }
constexpr bool IsBuilding(LevelType type) { return type == LevelType::House || type == LevelType::King; }

// No cell: a missing reference or the shared null cell (by identity).
bool IsNull(const ICellCtrl* cellCtrl);
inline bool IsNull(const std::shared_ptr<ICellCtrl>& cellCtrl) { return IsNull(cellCtrl.get()); }
inline bool IsNull(const ICellCtrl& cellCtrl) { return IsNull(&cellCtrl); }

}  // namespace framework::Extensions
