/*
 * Reads the cell effects of one level part into the grid's two maps. FillEffects empties both,
 * then sends each effect element by its type: a shape effect becomes one default template, the
 * others one template per cell, keyed by type, row and column. Both paths check a cell against the
 * grid and its blocked cells, so these must be read before. FillPartDiggedObjects adds clouds to
 * the same CellEffects map and has to run later, since FillEffects would throw them away. An error
 * part way leaves the entries read so far in the maps.
 */
#include "content/level_sections/CellEffectsSection.h"

#include <string>

#include <fmt/format.h>

#include "board/CellEffectUtils.h"
#include "board/GridPosition.h"
#include "content/XmlRead.h"
#include "content/level_sections/ParseErrors.h"
#include "content/level_sections/SectionXml.h"
#include "framework/collections/OrderedMap.h"

namespace content::level_sections {

namespace {

[[noreturn]] void Raise(int64_t partId, const std::string& text) {
  throw ParseZoneLevelPartException(text, partId, kEffectsTag);
}

CellEffectType ReadEffectType(int64_t partId, pugi::xml_node effect) {
  const std::string text = xml::ReadText(effect, "type");
  CellEffectType type{};
  if (framework::TryParseEnum(text, type)) return type;
  // A number that no member has is malformed content rather than an unknown name.
  if (xml::ParseInt64(text)) xml::Fail(effect, "type", "'" + text + "' is no CellEffectType member");
  Raise(partId, "Unknown effect type '" + text + "' in cell_effects!");
}

// Turns the rows into one text, in file order, each cell followed by a bar: row 0 with columns 3,4
// gives the cells (0, 3) and (0, 4) and two bars, the last at the very end. Without rows the text
// is empty.
std::string ReadCollapseCells(int64_t partId, pugi::xml_node collapseCells, const Grid::GridData& grid,
                              const std::string& name) {
  std::string text;
  framework::OrderedSet<int32_t> rowsSeen;
  for (pugi::xml_node row : collapseCells.children("row")) {
    const int32_t r = xml::ReadInt(row, "index");
    // Unlike the rows of cell effects, a row given twice is an error even when its columns differ.
    if (!rowsSeen.insert(r))
      Raise(partId, fmt::format("Dublicate row '{}' in 'collapse_cells' of shape effect '{}'!", r, name));
    framework::OrderedSet<int32_t> columnsSeen;
    for (int32_t c : xml::ParseIntList(row, "columns")) {
      // Bounds come first, so the blocked-cell lookup sees only indices inside the grid.
      detail::CheckInsideGrid(partId, kEffectsTag, grid, r, c, "Shape effect", name, " 'collapse_cells' cell");
      if (IsBlockedCell(grid, r, c))
        Raise(partId, "Attempt to add shape effect '" + name + "' '" + "collapse_cells" +
                          "' to unavailable cell on row '" + std::to_string(r) + "' column '" + std::to_string(c) +
                          "'!");
      if (!columnsSeen.insert(c))
        Raise(partId, fmt::format("Dublicate column '{}' in row '{}' in 'collapse_cells' of shape effect '{}'!", c,
                                  r, name));
      text += GridPosition::ToParseString(r, c);
      text += "|";
    }
  }
  return text;
}

void ReadShapeEffect(int64_t partId, pugi::xml_node effect, CellEffectType type, const Grid::GridData& grid,
                     Grid::ShapeEffectMap& defaults) {
  const std::string name = framework::EnumToString(type);
  if (type != CellEffectType::Guided) Raise(partId, "Attempt to add unhandled shape effect '" + name + "'!");
  CellEffectTemplate templ(type);
  if (pugi::xml_node collapseCells = effect.child("collapse_cells"))
    templ.Parameters.insert_or_assign("collapse_cells", ReadCollapseCells(partId, collapseCells, grid, name));
  // A later Guided element replaces the earlier one whole, collapse cells included.
  defaults.insert_or_assign(type, std::move(templ));
}

// The board parses an ice's or a pin's "state" when it builds the blocker;
// a wrong name is caught here, while the level is read.
void CheckState(int64_t partId, CellEffectType type, const CellEffectTemplate& templ, int32_t r, int32_t c) {
  const std::string* state = templ.Parameters.TryGet("state");
  // A missing state passes. Types other than Ice and Pinned leave known at true, so their state
  // text is not checked.
  if (!state) return;
  bool known = true;
  if (type == CellEffectType::Ice) known = framework::TryParseEnumValue<IceState>(*state).has_value();
  if (type == CellEffectType::Pinned) known = framework::TryParseEnumValue<PinnedState>(*state).has_value();
  if (!known)
    Raise(partId, fmt::format("Unknown state '{}' of cell effect '{}' on row '{}' column '{}'!", *state,
                              framework::EnumToString(type), r, c));
}

// How many children named `name` the node has.
std::size_t CountChildren(pugi::xml_node node, const char* name) {
  std::size_t n = 0;
  for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name)) ++n;
  return n;
}

void ReadBackboneEffect(int64_t partId, pugi::xml_node effect, CellEffectType type, const Grid::GridData& grid,
                        Grid::RowToColumnTemplates& rows) {
  const std::string name = framework::EnumToString(type);
  for (pugi::xml_node row : effect.children("row")) {
    const int32_t r = xml::ReadInt(row, "index");
    // A row given twice, in one element or in two of the same type, merges;
    // only a cell given twice is an error. The row is made with its first
    // cell; no other row is added while this element's cells are read.
    Grid::ColumnToTemplate* columns = nullptr;
    for (pugi::xml_node column : row.children("column")) {
      const int32_t c = xml::ReadInt(column, "index");
      detail::CheckInsideGrid(partId, kEffectsTag, grid, r, c, "Cell effect", name);
      if (IsBlockedCell(grid, r, c))
        Raise(partId, "Attempt to add cell effect '" + name + "' to unavailable cell on row '" + std::to_string(r) +
                          "' column '" + std::to_string(c) + "'!");
      CellEffectTemplate templ(type);
      // Sized first: a table of text pairs that grows copies its entries.
      std::size_t attributes = 0;
      for (pugi::xml_attribute attr = column.first_attribute(); attr; attr = attr.next_attribute()) ++attributes;
      templ.Parameters.reserve(attributes);
      // Attributes go in as plain text under their own names. Apart from the index read above,
      // only a state has its value checked.
      for (pugi::xml_attribute attr : column.attributes()) {
        if (std::string_view(attr.name()) == "column") continue;
        templ.Parameters.insert_or_assign(attr.name(), attr.value());
      }
      // Must come before the template is moved into the map below.
      CheckState(partId, type, templ, r, c);
      if (!columns) {
        columns = &rows[r];
        // Room for the cells already there plus all of this element's: 3 cells from an earlier row
        // element and 4 here reserve 7.
        columns->reserve(columns->size() + CountChildren(row, "column"));
      }
      // try_emplace refuses a taken column, also one filled by an earlier element of this type.
      // The map belongs to one type, so Ice and Pinned may share a cell.
      if (!columns->try_emplace(c, std::move(templ)).second)
        Raise(partId, "Dublicate column '" + std::to_string(c) + "' in row '" + std::to_string(r) + "' in effect '" +
                          name + "'!");
    }
  }
}

}  // namespace

void FillEffects(int64_t partId, pugi::xml_node partNode, Grid::GridData& gridData) {
  gridData.CellEffects.emplace();
  gridData.DefaultShapeEffects.emplace();
  pugi::xml_node cellEffects = xml::ChildAt(partNode, {"grid_data", "cell_effects"});
  // A part without the section ends with both maps present but empty, as after FillEffectsDefault.
  if (!cellEffects) return;
  for (pugi::xml_node effect : cellEffects.children("effect")) {
    const CellEffectType type = ReadEffectType(partId, effect);
    if (CellEffectUtils::IsShape(type)) {
      ReadShapeEffect(partId, effect, type, gridData, *gridData.DefaultShapeEffects);
    } else {
      // An effect without cells still leaves its type in the map.
      ReadBackboneEffect(partId, effect, type, gridData, (*gridData.CellEffects)[type]);
    }
  }
}

void FillEffectsDefault(Grid::GridData& gridData) {
  gridData.CellEffects.emplace();
  gridData.DefaultShapeEffects.emplace();
}

}  // namespace content::level_sections
