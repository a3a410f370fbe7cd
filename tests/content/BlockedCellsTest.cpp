// The blocked-cell section: available cells and the bounds of the board.

#include <gtest/gtest.h>

#include "content/XMLZonesLoader.h"

namespace {

// Runs XMLZonesLoader::FillBlockedCells on small parts parsed from strings and checks what it
// leaves in the grid: the number of free cells, the bounds and the map of blocked columns. The
// tests set Rows and Columns before the call, since the XML they pass gives no board size. Two
// tests pass no part data; the error test passes a part with an id, which must turn up in the
// exception.
struct BoundsCase {
  const char* name;
  const char* rows;  // the <row .../> elements
  // Bounds are zero-based and inclusive, so a free 9x9 board spans 0 to 8. They shrink from the
  // edges only: blocking row 0 and cell (4,4) leaves 81 - 9 - 1 = 71 cells and moves startRow to
  // 1, while a full row 4 costs 9 cells and moves no bound.
  int32_t available, startRow, endRow, startColumn, endColumn;
};

TEST(BlockedCells, AvailableCellsAndBounds) {
  const BoundsCase cases[] = {
      {"none", "", 81, 0, 8, 0, 8},
      {"bottom row and a middle cell", R"(<row index="0" columns="0,1,2,3,4,5,6,7,8"/><row index="4" columns="4"/>)", 71,
       1, 8, 0, 8},
      {"right column in every row",
       R"(<row index="0" columns="8"/><row index="1" columns="8"/><row index="2" columns="8"/><row index="3" columns="8"/>)"
       R"(<row index="4" columns="8"/><row index="5" columns="8"/><row index="6" columns="8"/><row index="7" columns="8"/>)"
       R"(<row index="8" columns="8"/>)",
       72, 0, 8, 0, 7},
      {"a full row in the middle", R"(<row index="4" columns="0,1,2,3,4,5,6,7,8"/>)", 72, 0, 8, 0, 8},
      {"top two rows", R"(<row index="8" columns="0,1,2,3,4,5,6,7,8"/><row index="7" columns=" 0, 1,2,3,4,5,6,7,8 "/>)", 63,
       0, 6, 0, 8},
      {"a column given twice in a row", R"(<row index="3" columns="2,2"/>)", 80, 0, 8, 0, 8},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    const std::string text = std::string("<part id=\"1\"><grid_data><blocked_cells>") + c.rows +
                             "</blocked_cells></grid_data></part>";
    ASSERT_TRUE(doc.load_string(text.c_str())) << c.name;
    Grid::GridData grid;
    grid.Rows = 9;
    grid.Columns = 9;
    XMLZonesLoader::FillBlockedCells(nullptr, doc.child("part"), grid);
    EXPECT_EQ(grid.AvailableCellCount, c.available) << c.name;
    EXPECT_EQ(grid.StartAvailableRow, c.startRow) << c.name;
    EXPECT_EQ(grid.EndAvailableRow, c.endRow) << c.name;
    EXPECT_EQ(grid.StartAvailableColumn, c.startColumn) << c.name;
    EXPECT_EQ(grid.EndAvailableColumn, c.endColumn) << c.name;
  }
}

TEST(BlockedCells, APartWithoutBlockedCellsGetsAnEmptyMapAndTheWholeGrid) {
  pugi::xml_document doc;
  doc.load_string("<part id=\"1\"><grid_data/></part>");
  Grid::GridData grid;
  grid.Rows = 4;
  grid.Columns = 5;
  XMLZonesLoader::FillBlockedCells(nullptr, doc.child("part"), grid);
  // Must be an ASSERT: the next line dereferences the map.
  ASSERT_TRUE(grid.RowToBlockedColumns);
  EXPECT_TRUE(grid.RowToBlockedColumns->empty());
  EXPECT_EQ(grid.AvailableCellCount, 20);
  EXPECT_FALSE(XMLZonesLoader::IsBlockedCell(grid, 0, 0));
}

TEST(BlockedCells, ErrorsNameThePartAndTheCell) {
  // Part ids are padded to nine digits in the message. A repeated row index is an error, unlike a
  // repeated column within one row, which is counted once.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<row index="-1" columns="0"/>)", "Part[000000007] Cell row[-1]column[0] of <blocked_cells> is outside"},
      {R"(<row index="1" columns="0"/><row index="1" columns="2"/>)",
       "Part[000000007] Row index '1' is listed twice in <blocked_cells>!"},
  };
  for (const auto& [rows, expected] : cases) {
    pugi::xml_document doc;
    const std::string text = std::string("<part id=\"7\"><grid_data><blocked_cells>") + rows +
                             "</blocked_cells></grid_data></part>";
    doc.load_string(text.c_str());
    Grid::GridData grid;
    grid.Rows = 3;
    grid.Columns = 3;
    LevelData::PartData part;
    part.Id = 7;
    try {
      XMLZonesLoader::FillBlockedCells(&part, doc.child("part"), grid);
      ADD_FAILURE() << rows;
    } catch (const content::ParseZoneLevelPartException& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      EXPECT_EQ(e.PartId(), 7);
    }
  }
}

}  // namespace
