/*
 * Cell and markup checks shared by the section readers; a cell outside the grid ends in a content
 * error that carries the part id and the section's tag.
 */
#include "content/level_sections/SectionXml.h"

#include <sstream>

#include <fmt/format.h>

#include "board/GridUtils.h"

namespace content::level_sections {

bool IsBlockedCell(const Grid::GridData& gridData, int32_t row, int32_t column) {
  if (!gridData.RowToBlockedColumns) return false;
  const auto* columns = gridData.RowToBlockedColumns->TryGet(row);
  return columns && columns->contains(column);
}

namespace detail {

// The children are printed raw and searched as plain text, so a hit in an attribute value or
// inside a longer name counts too. The node's own tag is not searched.
bool InnerXmlContains(pugi::xml_node node, std::string_view name) {
  std::ostringstream out;
  for (pugi::xml_node child : node.children()) child.print(out, "", pugi::format_raw);
  return out.str().find(name) != std::string::npos;
}

void CheckInsideGrid(int64_t partId, const char* sectionTag, const Grid::GridData& grid, int32_t row, int32_t column,
                     std::string_view what) {
  if (GridUtils::IsValidPosition(row, column, grid.Rows, grid.Columns)) return;
  throw ParseZoneLevelPartException(
      fmt::format("{} on row '{}' column '{}' is outside the grid of {} rows and {} columns!", what, row, column,
                  grid.Rows, grid.Columns),
      partId, sectionTag);
}

void CheckInsideGrid(int64_t partId, const char* sectionTag, const Grid::GridData& grid, int32_t row, int32_t column,
                     std::string_view kind, std::string_view name, std::string_view rest) {
  if (GridUtils::IsValidPosition(row, column, grid.Rows, grid.Columns)) return;
  // Reached only for a cell outside the grid, so the overload called here checks again and throws.
  CheckInsideGrid(partId, sectionTag, grid, row, column, fmt::format("{} '{}'{}", kind, name, rest));
}

}  // namespace detail
}  // namespace content::level_sections
