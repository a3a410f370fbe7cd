#pragma once
// A level part that may turn its gravity every way.

#include <memory>
#include <optional>

#include "content/LevelData.h"
#include "content/XMLZonesLoader.h"

namespace test_support {

// The shipped parts list spawn and stop cells for their own gravity only,
// and name no gravity controller (the level reader refuses a level that
// names one without the cells). The bot plays them under one all the same,
// so it gives them the level reader's defaults for the directions they lack.
inline LevelData::PartData WithEveryGravity(const LevelData::PartData& partData) {
  LevelData::PartData part = partData;
  auto grid = std::make_shared<Grid::GridData>(*partData.GridData);
  LevelData::PartData defaults = part;
  defaults.GridData = std::make_shared<Grid::GridData>(*grid);
  XMLZonesLoader::FillPartSpawnCellsDefault(defaults);
  XMLZonesLoader::FillPartStopCellsDefault(defaults);
  auto complete = [](std::optional<Grid::GravityToCells>& table, const std::optional<Grid::GravityToCells>& from) {
    if (!table) table = Grid::GravityToCells{};
    for (const auto& [gravity, cells] : *from)
      if (!table->contains(gravity)) table->insert_or_assign(gravity, cells);
  };
  complete(grid->SpawnCells, defaults.GridData->SpawnCells);
  complete(grid->StopCells, defaults.GridData->StopCells);
  part.GridData = grid;
  return part;
}

}  // namespace test_support
