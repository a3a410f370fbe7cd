#pragma once
// Small helpers for the section tests: inline XML parts and grids.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "board/Grid.h"

namespace section_test {

// Holds a parsed document and hands out its <part> element.
struct PartXml {
  explicit PartXml(const std::string& text) {
    auto result = doc.load_string(text.c_str());
    EXPECT_TRUE(result) << result.description() << "\n" << text;
  }
  pugi::xml_node Part() const { return doc.document_element(); }
  pugi::xml_document doc;
};

// A grid of the given size with its blocked cells listed as (row, column).
inline Grid::GridData MakeGrid(int rows, int columns, std::initializer_list<std::pair<int, int>> blocked = {}) {
  Grid::GridData g;
  g.Rows = rows;
  g.Columns = columns;
  g.RowToBlockedColumns.emplace();
  for (auto [r, c] : blocked) (*g.RowToBlockedColumns)[r].insert(c);
  g.AvailableCellCount = rows * columns - static_cast<int>(blocked.size());
  return g;
}

}  // namespace section_test
