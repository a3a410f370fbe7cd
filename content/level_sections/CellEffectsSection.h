#pragma once
// The cell-effect section of a level part: the blockers placed on cells
// (Backbone effects, one template per cell) and the default template of the
// guided pieces (the only Shape effect a part may name).
//
//   <grid_data><cell_effects>
//     <effect type="Ice"><row index="2"><column index="3" state="HalfBroken"/></row></effect>
//     <effect type="Guided"><collapse_cells><row index="0" columns="3,4"/></collapse_cells></effect>
//   </cell_effects></grid_data>
//
// The grid's blocked cells must be read first.

#include <pugixml.hpp>

#include <cstdint>

#include "board/Grid.h"
#include "content/level_sections/ParseErrors.h"
#include "content/level_sections/SectionTags.h"

namespace content::level_sections {

// Replaces both effect maps of `gridData` and reads them from `partNode`.
// Content errors (unknown or unhandled effect type, an effect on a blocked
// cell or outside the grid, a duplicate cell or row, an ice or pin state that
// names no state) throw
// ParseZoneLevelPartException; anything else malformed throws
// content::XmlReadError.
void FillEffects(int64_t partId, pugi::xml_node partNode, Grid::GridData& gridData);

// Both effect maps become new empty maps.
void FillEffectsDefault(Grid::GridData& gridData);

}  // namespace content::level_sections
