#pragma once
// The board model of a level part. For now it carries the level content's
// description of a part's board; the board itself joins it later.

#include <cstdint>
#include <optional>

#include "board/CellEffectType.h"
#include "board/Cell.h"
#include "board/GravityDirect.h"
#include "framework/collections/OrderedMap.h"

class Grid {
 public:
  using ColumnSet = framework::OrderedSet<int32_t>;
  using RowToColumns = framework::OrderedMap<int32_t, ColumnSet>;
  using GravityToCells = framework::OrderedMap<GravityDirect, RowToColumns>;
  using ColumnToTemplate = framework::OrderedMap<int32_t, CellEffectTemplate>;
  using RowToColumnTemplates = framework::OrderedMap<int32_t, ColumnToTemplate>;
  using CellEffectMap = framework::OrderedMap<CellEffectType, RowToColumnTemplates>;
  using ShapeEffectMap = framework::OrderedMap<CellEffectType, CellEffectTemplate>;

  // One part's board as level content describes it. The five tables are
  // absent until a reader fills them (and again after Clear); the board reads
  // every table in insertion order.
  struct GridData {
    GravityDirect DefaultGravity = GravityDirect::Bottom;
    Cell::RouteBase::RoteType DefaultRoute = Cell::RouteBase::RoteType::Forward;
    int32_t Rows = 0;
    int32_t Columns = 0;
    // The smallest rectangle holding every available cell.
    int32_t StartAvailableRow = 0;
    int32_t EndAvailableRow = 0;
    int32_t StartAvailableColumn = 0;
    int32_t EndAvailableColumn = 0;
    int32_t AvailableCellCount = 0;
    std::optional<GravityToCells> SpawnCells;
    std::optional<GravityToCells> StopCells;
    std::optional<RowToColumns> RowToBlockedColumns;
    // Effect type -> row -> column -> template; Backbone effects only.
    std::optional<CellEffectMap> CellEffects;
    // Templates the part gives to the pieces it generates.
    std::optional<ShapeEffectMap> DefaultShapeEffects;

    // Drops the five tables; the sizes stay.
    void Clear();
  };
};
