#pragma once
// The part-table sections of a level part: fortune data, shape generation
// chances, pre-placed ("setting") shapes, buried ("digged") objects and the
// spawn limits per shape group ("pop" data). Each has a reader and a default.
//
// Readers throw ParseZoneLevelPartException for the content errors they find
// (the full level reader's guard lets it through) and content::XmlReadError,
// std::invalid_argument or std::out_of_range for anything else malformed (the
// guard logs it and runs the section's default).

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "board/Grid.h"
#include "content/level_sections/ParseErrors.h"
#include "content/level_sections/SectionTags.h"
#include "content/level_sections/PartTables.h"
#include "match/FortuneData.h"

namespace content::level_sections {

// <fortune_data><hit chance=".." hit_required_match_chance=".." hit_required_collect_chance=".."/>
//               <miss chance=".." miss_required_collect_chance=".." miss_not_required_collect_chance=".."/>
// Present: the part gets a record of its own. Absent: the part keeps its record.
void FillPartFortuneData(int64_t partId, pugi::xml_node partNode, std::shared_ptr<const FortuneData>& fortune);
// The part's record becomes the shared default.
void FillPartFortuneDataDefault(std::shared_ptr<const FortuneData>& fortune);

// <shapes_generate_data><shape type="Timber" chance="0.2"/>...  Absent or empty fails.
void FillPartShapesGenerateData(int64_t partId, pugi::xml_node partNode, std::optional<ShapesGenerateMap>& chances);
// Timber, Dirt, Sand, Water, Stone and Lego at 0.167 each.
void FillPartShapesGenerateDataDefault(std::optional<ShapesGenerateMap>& chances);
ShapesGenerateMap DefaultShapesGenerateData();

// <setting_shapes><generic_shape id="3">Timber,Sand</generic_shape>
//                 <row index="0"><column index="2" shape="G3" non_mix="true"/></row>...
void FillPartSettingShapes(int64_t partId, pugi::xml_node partNode, const Grid::GridData& grid,
                           GenericIdToShapeTypesMap& genericIdToShapeSpawnTypes,
                           RowToColumnToShapeSpawnDataMap& rowToColumnToShapeSpawnData);
void FillPartSettingShapesDefault(GenericIdToShapeTypesMap& genericIdToShapeSpawnTypes,
                                  RowToColumnToShapeSpawnDataMap& rowToColumnToShapeSpawnData);

// Reads a reward collection element (optional `points`, a run of `reward`).
using RewardsCollectionParser = std::function<std::shared_ptr<KWRewardCollection>(pugi::xml_node rewardsNode)>;

// <digged_objects><object type="Chest"><first_coordinate row=".." column=".."/>
//                 <second_coordinate row=".." column=".."/><rewards>...</rewards></object>...
// Any child name is an object. With objects read, every free cell of the grid
// without a Cloud gets one. Absent: the list keeps its value.
void FillPartDiggedObjects(int64_t partId, pugi::xml_node partNode, Grid::GridData& grid,
                           std::optional<DiggedSpawnDataList>& diggedSpawnDatas,
                           const RewardsCollectionParser& parseRewards);
void FillPartDiggedObjectsDefault(std::optional<DiggedSpawnDataList>& diggedSpawnDatas);

// <group_to_group_popup_data><group type="Antibonus" max_total_count="3" spawn_axes="2,3">
//   <shape type="Monster" max_count="2" steps_period="3" chance="0.5" .../></group>...
// Spawn axes are checked against the grid's spawn cells, so those are read first.
void FillPartPopupData(int64_t partId, pugi::xml_node partNode, const Grid::GridData& grid,
                       GroupToGroupPopDataMap& groupToGroupPopData);
void FillPartPopupDataDefault(GroupToGroupPopDataMap& groupToGroupPopData);

}  // namespace content::level_sections
