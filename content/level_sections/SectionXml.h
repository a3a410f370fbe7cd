#pragma once
// Helpers shared by the level part sections.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/Grid.h"
#include "content/XmlRead.h"
#include "content/level_sections/ParseErrors.h"
#include "content/level_sections/SectionTags.h"
#include "framework/utilities/Enum.h"

namespace content::level_sections {

// True when the grid's blocked-cell map lists the cell.
bool IsBlockedCell(const Grid::GridData& gridData, int32_t row, int32_t column);

namespace detail {

// A member name or a member's number; anything else is an ordinary read error
// naming the element and attribute.
template <framework::NamedEnum E>
E ReadEnumAttr(pugi::xml_node node, const char* attribute) {
  std::string text = xml::ReadText(node, attribute);
  if (auto v = framework::TryParseEnumValue<E>(text)) return *v;
  xml::Fail(node, attribute, "'" + text + "' is no " + std::string(framework::EnumTypeName<E>()) + " member");
}

// Whether the markup inside `node` mentions `name` anywhere (used to spot a
// section written at the wrong place).
bool InnerXmlContains(pugi::xml_node node, std::string_view name);

// Throws the section's content error when a cell lies outside the grid.
void CheckInsideGrid(int64_t partId, const char* sectionTag, const Grid::GridData& grid, int32_t row, int32_t column,
                     std::string_view what);
// The same with the cell named "<kind> '<name>'<rest>": the text is only made
// for an error, not for every cell a section reads.
void CheckInsideGrid(int64_t partId, const char* sectionTag, const Grid::GridData& grid, int32_t row, int32_t column,
                     std::string_view kind, std::string_view name, std::string_view rest = {});

}  // namespace detail
}  // namespace content::level_sections
