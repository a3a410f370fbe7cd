/*
 * Reads five sections of a level part: fortune chances, shape generation chances, pre-placed
 * shapes, buried objects and pop limits. Each reader builds its result in locals and hands it over
 * at the end, so a failed read leaves no half-read table; the matching default function gives the
 * fallback. Placements are checked against the grid, so its blocked cells must be there first, its
 * spawn cells before the pop data, and its cell effects before the buried objects, which add
 * clouds to them. ParseZoneLevelPartException marks faults that must fail the level, while read
 * errors leave room for a section's default.
 */
#include "content/level_sections/PartTableSections.h"

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "board/CellEffectType.h"
#include "board/GridUtils.h"
#include "content/XmlRead.h"
#include "content/level_sections/ParseErrors.h"
#include "content/level_sections/SectionXml.h"
#include "framework/collections/OrderedMap.h"

namespace content::level_sections {

using detail::ReadEnumAttr;

namespace {

// The section element, or an empty node when the part has none. A section
// nested at the wrong place is a content error.
pugi::xml_node FindSection(int64_t partId, pugi::xml_node partNode, const char* name, const char* tag) {
  // A direct child wins at once. Only without one is the rest of the part searched, so a misplaced
  // section is reported instead of passing for an absent one.
  if (pugi::xml_node section = partNode.child(name)) return section;
  if (detail::InnerXmlContains(partNode, name))
    throw ParseZoneLevelPartException(fmt::format("Wrong location of <{}>!", name), partId, tag);
  return {};
}

}  // namespace

// ---- fortune data -------------------------------------------------------------

void FillPartFortuneData(int64_t partId, pugi::xml_node partNode, std::shared_ptr<const FortuneData>& fortune) {
  pugi::xml_node section = FindSection(partId, partNode, "fortune_data", kFortuneDataTag);
  if (!section) return;
  pugi::xml_node hit = xml::Child(section, "hit");
  pugi::xml_node miss = xml::Child(section, "miss");
  auto data = std::make_shared<FortuneData>();
  data->HitChance = xml::ReadChance(hit, "chance");
  data->HitRequiredMatchChance = xml::ReadChance(hit, "hit_required_match_chance");
  data->HitRequiredCollectChance = xml::ReadChance(hit, "hit_required_collect_chance");
  data->MissChance = xml::ReadChance(miss, "chance");
  data->MissRequiredCollectChance = xml::ReadChance(miss, "miss_required_collect_chance");
  data->MissNotRequiredCollectChance = xml::ReadChance(miss, "miss_not_required_collect_chance");
  fortune = std::move(data);
}

void FillPartFortuneDataDefault(std::shared_ptr<const FortuneData>& fortune) { fortune = FortuneData::DefaultData(); }

// ---- shape generation chances -----------------------------------------------------

ShapesGenerateMap DefaultShapesGenerateData() {
  ShapesGenerateMap m;
  // Six shapes at 0.167 add up to 1.002. The reader below accepts a total above 0, so the chances
  // need not sum to 1.
  for (ShapeType t : {ShapeType::Timber, ShapeType::Dirt, ShapeType::Sand, ShapeType::Water, ShapeType::Stone,
                      ShapeType::Lego})
    m.emplace(t, 0.167f);
  return m;
}

void FillPartShapesGenerateData(int64_t partId, pugi::xml_node partNode, std::optional<ShapesGenerateMap>& chances) {
  pugi::xml_node section = xml::Child(partNode, "shapes_generate_data");
  ShapesGenerateMap m;
  float total = 0;
  for (pugi::xml_node shape : xml::SiblingRun(section, "shape", true)) {
    const ShapeType type = ReadEnumAttr<ShapeType>(shape, "type");
    const float chance = xml::ReadChance(shape, "chance");
    // A shape listed twice raises the part error, so the level fails instead of getting the
    // default chances.
    if (m.contains(type))
      throw ParseZoneLevelPartException(
          "Dublicate shape '" + framework::EnumToString(type) + "' in <shapes_generate_data>!", partId,
          kShapesGenerateDataTag);
    m.emplace(type, chance);
    total += chance;
  }
  // Zero for a single shape is fine: 0 and 0.2 pass, 0 and 0 fail.
  if (total <= 0) xml::FailElement(section, "every chance is 0, so no piece could be made");
  chances = std::move(m);
}

void FillPartShapesGenerateDataDefault(std::optional<ShapesGenerateMap>& chances) {
  chances = DefaultShapesGenerateData();
}

// ---- setting shapes -------------------------------------------------------------------

namespace {

// Splits the element's text at commas, keeping order and repeats. For "Dirt,Sand" the first comma
// is at 4, so the piece is Dirt and five characters are dropped; then find gives npos, substr
// takes the whole rest, Sand, and the loop ends once it is stored. Spaces are not trimmed here.
std::vector<ShapeType> ReadGenericShapeTypes(pugi::xml_node generic) {
  const std::string text = generic.child_value();
  std::vector<ShapeType> types;
  std::string_view rest = text;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    auto type = framework::TryParseEnumValue<ShapeType>(piece);
    if (!type) xml::FailElement(generic, fmt::format("'{}' in '{}' is no ShapeType member", piece, text));
    types.push_back(*type);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return types;
}

// The shape of a column: a ShapeType name, or "G" and a generic id.
void ReadColumnShape(int64_t partId, pugi::xml_node column, const GenericIdToShapeTypesMap& generics,
                     ShapeSpawnData& spawn) {
  const std::string text = xml::ReadText(column, "shape");
  // Names are tried before ids, so a shape name holding a G is not cut up below.
  if (auto type = framework::TryParseEnumValue<ShapeType>(text)) {
    spawn.Type = *type;
    spawn.GenericTypeId = -1;
    return;
  }
  std::string idText;
  for (char ch : text)
    if (ch != 'G') idText += ch;
  // G12 becomes 12, which must be the id of a generic_shape element in the same section.
  auto id = xml::ParseInt32(idText);
  if (!id) xml::Fail(column, "shape", "'" + text + "' is neither a ShapeType member nor a generic id");
  if (!generics.contains(*id))
    throw ParseZoneLevelPartException("No id [" + std::to_string(*id) + "] in <generic_shape>!", partId,
                                      kSettingShapesTag);
  spawn.Type = ShapeType::Generic;
  spawn.GenericTypeId = *id;
}

}  // namespace

void FillPartSettingShapes(int64_t partId, pugi::xml_node partNode, const Grid::GridData& grid,
                           GenericIdToShapeTypesMap& genericIdToShapeSpawnTypes,
                           RowToColumnToShapeSpawnDataMap& rowToColumnToShapeSpawnData) {
  // Both outputs are emptied first, so they are empty when the section is absent and also when a
  // read fails later.
  genericIdToShapeSpawnTypes = {};
  rowToColumnToShapeSpawnData = {};
  pugi::xml_node section = FindSection(partId, partNode, "setting_shapes", kSettingShapesTag);
  if (!section) return;

  GenericIdToShapeTypesMap generics;
  // The generic lists are read before the rows, wherever they stand in the section, since a column
  // may name one of them.
  for (pugi::xml_node generic : section.children("generic_shape")) {
    const int32_t id = xml::ReadInt(generic, "id");
    if (generics.contains(id))
      throw ParseZoneLevelPartException("Same id [" + std::to_string(id) + "] in <generic_shape>!", partId,
                                        kSettingShapesTag);
    generics.emplace(id, ReadGenericShapeTypes(generic));
  }

  RowToColumnToShapeSpawnDataMap rows;
  for (pugi::xml_node row : xml::SiblingRun(section, "row", false)) {
    const int32_t r = xml::ReadInt(row, "index");
    // Not a content error of its own: the section falls back to its default.
    if (rows.contains(r)) xml::Fail(row, "index", fmt::format("row {} is given twice in <setting_shapes>", r));
    ColumnToShapeSpawnData columns;
    for (pugi::xml_node column : xml::SiblingRun(row, "column", false)) {
      const int32_t c = xml::ReadInt(column, "index");
      detail::CheckInsideGrid(partId, kSettingShapesTag, grid, r, c, "Setting shape");
      // A blocked cell is a read error, like the repeated row, whereas a cell outside the grid
      // raises the part error just above.
      if (IsBlockedCell(grid, r, c))
        xml::Fail(column, "index", fmt::format("a pre-placed shape on the blocked cell row {} column {}", r, c));
      ShapeSpawnData spawn;
      ReadColumnShape(partId, column, generics, spawn);
      // A flag counts only when present and true, so a false one is the same as leaving it out.
      // Both flags may be set, and then the shape carries both templates.
      if (xml::Has(column, "non_mix") && xml::ReadBool(column, "non_mix"))
        spawn.AddCellEffectTemplate(CellEffectType::NonMixCell);
      if (xml::Has(column, "non_mix_shape") && xml::ReadBool(column, "non_mix_shape"))
        spawn.AddCellEffectTemplate(CellEffectType::NonMixShape);
      // A column given again in its row replaces the earlier entry.
      columns.insert_or_assign(c, std::move(spawn));
    }
    // A row without columns still gets its entry, with an empty map.
    rows.emplace(r, std::move(columns));
  }
  genericIdToShapeSpawnTypes = std::move(generics);
  rowToColumnToShapeSpawnData = std::move(rows);
}

void FillPartSettingShapesDefault(GenericIdToShapeTypesMap& genericIdToShapeSpawnTypes,
                                  RowToColumnToShapeSpawnDataMap& rowToColumnToShapeSpawnData) {
  genericIdToShapeSpawnTypes = {};
  rowToColumnToShapeSpawnData = {};
}

// ---- digged objects ---------------------------------------------------------------------

namespace {

// Buried objects cover the whole board with clouds; keeps the grid sane before looping over it.
constexpr int64_t kMaxGridCells = 1'000'000;

// Reads one corner, which must itself be a playing cell. The cells between the corners are left to
// CheckBuriedRectangle.
GridPosition ReadCoordinate(int64_t partId, pugi::xml_node object, const char* name, const Grid::GridData& grid) {
  pugi::xml_node node = xml::Child(object, name);
  GridPosition p(xml::ReadInt(node, "row"), xml::ReadInt(node, "column"));
  detail::CheckInsideGrid(partId, kDiggedObjectsTag, grid, p.Row, p.Column,
                          fmt::format("Digged object <{}> '{}'", object.name(), name));
  if (IsBlockedCell(grid, p.Row, p.Column))
    xml::FailElement(node, fmt::format("a buried object's corner on the blocked cell row {} column {}", p.Row, p.Column));
  return p;
}

// The rectangle runs from its smallest row and column to its largest, lies on
// playing cells only, and shares no cell with an object before it.
void CheckBuriedRectangle(int64_t partId, pugi::xml_node object, const Grid::GridData& grid, const DiggedSpawnData& d,
                          const DiggedSpawnDataList& before) {
  const GridPosition& low = d.FirstCoordinate;
  const GridPosition& high = d.SecondCoordinate;
  // Tested before the loops: with swapped corners they would visit no cell and let the rectangle
  // through unchecked.
  if (low.Row > high.Row || low.Column > high.Column)
    xml::FailElement(xml::Child(object, "second_coordinate"),
                     fmt::format("the second corner row {} column {} lies below or left of the first, row {} column {}",
                                 high.Row, high.Column, low.Row, low.Column));
  for (int32_t r = low.Row; r <= high.Row; ++r)
    for (int32_t c = low.Column; c <= high.Column; ++c)
      if (IsBlockedCell(grid, r, c))
        xml::FailElement(object, fmt::format("a buried {} over the blocked cell row {} column {}",
                                             framework::EnumToString(d.Type), r, c));
  for (const DiggedSpawnData& other : before) {
    // Being apart on one axis is enough. Both ends are inclusive, so rectangles may touch: rows 0
    // to 1 against 2 to 3 are apart, as 1 < 2. Rows 0 to 2 against 2 to 3 share row 2, so then the
    // columns must be apart.
    const bool apart = high.Row < other.FirstCoordinate.Row || other.SecondCoordinate.Row < low.Row ||
                       high.Column < other.FirstCoordinate.Column || other.SecondCoordinate.Column < low.Column;
    if (!apart)
      throw ParseZoneLevelPartException(
          fmt::format("Buried {} at row[{}]column[{}] overlaps the buried {} at row[{}]column[{}] in <digged_objects>!",
                      framework::EnumToString(d.Type), low.Row, low.Column, framework::EnumToString(other.Type),
                      other.FirstCoordinate.Row, other.FirstCoordinate.Column),
          partId, kDiggedObjectsTag);
  }
}

void CoverWithClouds(Grid::GridData& grid) {
  // The product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, too much for int32_t, and is
  // refused here. Exactly 1,000,000 cells still pass.
  if (grid.Rows < 0 || grid.Columns < 0 || int64_t{grid.Rows} * grid.Columns > kMaxGridCells)
    throw XmlReadError(fmt::format("grid of {} x {} cells cannot be covered with clouds", grid.Rows, grid.Columns));
  if (!grid.CellEffects) grid.CellEffects.emplace();
  Grid::RowToColumnTemplates& clouds = (*grid.CellEffects)[CellEffectType::Cloud];
  for (int32_t r = 0; r < grid.Rows; ++r) {
    // Creates the row's entry even when all its cells are blocked and no cloud follows.
    Grid::ColumnToTemplate& columns = clouds[r];
    for (int32_t c = 0; c < grid.Columns; ++c) {
      // A cell that already has a cloud from the part's cell effects keeps that template with its
      // parameters; blocked cells get none.
      if (IsBlockedCell(grid, r, c) || columns.contains(c)) continue;
      columns.emplace(c, CellEffectTemplate(CellEffectType::Cloud));
    }
  }
}

}  // namespace

void FillPartDiggedObjects(int64_t partId, pugi::xml_node partNode, Grid::GridData& grid,
                           std::optional<DiggedSpawnDataList>& diggedSpawnDatas,
                           const RewardsCollectionParser& parseRewards) {
  pugi::xml_node section = FindSection(partId, partNode, "digged_objects", kDiggedObjectsTag);
  // Without the section neither the grid nor the list changes, so no clouds are added.
  if (!section) return;
  DiggedSpawnDataList objects;
  for (pugi::xml_node object : section.children()) {
    // pugixml's children() also yields text and comment nodes. An element's name is not checked
    // and only shows up in messages; its type attribute decides what is buried.
    if (object.type() != pugi::node_element) continue;
    DiggedSpawnData d;
    d.Type = ReadEnumAttr<ShapeType>(object, "type");
    d.FirstCoordinate = ReadCoordinate(partId, object, "first_coordinate", grid);
    d.SecondCoordinate = ReadCoordinate(partId, object, "second_coordinate", grid);
    CheckBuriedRectangle(partId, object, grid, d, objects);
    // Only a chest reads rewards, so a caller without a reader can still load other buried
    // objects.
    if (d.Type == ShapeType::Chest) {
      pugi::xml_node rewards = xml::Child(object, "rewards");
      if (!parseRewards) xml::FailElement(rewards, "no reader for reward collections");
      d.RewardCollection = parseRewards(rewards);
    }
    objects.push_back(std::move(d));
  }
  // Runs after all objects have passed, so a bad one leaves the grid without new clouds. A section
  // with no objects still covers the board.
  CoverWithClouds(grid);
  diggedSpawnDatas = std::move(objects);
}

void FillPartDiggedObjectsDefault(std::optional<DiggedSpawnDataList>& diggedSpawnDatas) { diggedSpawnDatas.reset(); }

// ---- pop data ------------------------------------------------------------------------------

namespace {

// An axis must be a spawn line of every gravity direction that has spawn cells:
// a row for Left and Right, a column for Top and Bottom.
bool IsSpawnAxis(const Grid::GridData& grid, int32_t axis) {
  // With no spawn cells at all nothing is tested, so they must be read before the pop data.
  // Otherwise the axis has to fit each direction in use: with Top cells at row 0, columns 2 and 3,
  // and Left cells at row 2, column 0, axis 2 passes both, but axis 3 fails because row 3 has no
  // Left cells.
  if (!grid.SpawnCells) return true;
  for (const auto& [gravity, rows] : *grid.SpawnCells) {
    bool any = false;
    for (const auto& [row, columns] : rows) any = any || !columns.empty();
    if (!any) continue;
    bool found = false;
    switch (gravity) {
      case GravityDirect::Left:
      case GravityDirect::Right:
        if (const auto* columns = rows.TryGet(axis)) found = !columns->empty();
        break;
      case GravityDirect::Top:
      case GravityDirect::Bottom:
        for (const auto& [row, columns] : rows) found = found || columns.contains(axis);
        break;
      default: found = true; break;
    }
    if (!found) return false;
  }
  return true;
}

TypePopData ReadTypePop(pugi::xml_node shape) {
  TypePopData d;
  d.Type = ReadEnumAttr<ShapeType>(shape, "type");
  d.MaxCount = xml::ReadInt(shape, "max_count");
  // -1 stands for a limit the file leaves out; max_count, steps_period and chance get no such
  // fallback here.
  d.MaxCountInSession = xml::ReadOptInt(shape, "max_count_in_session").value_or(-1);
  d.MaxLootCount = xml::ReadOptInt(shape, "max_loot_count").value_or(-1);
  d.MaxGlobalLootCount = xml::ReadOptInt(shape, "max_global_loot_count").value_or(-1);
  d.StepIsRefill = xml::Has(shape, "step_is_refill") && xml::ReadBool(shape, "step_is_refill");
  d.StepsPeriod = xml::ReadInt(shape, "steps_period");
  d.Chance = xml::ReadChance(shape, "chance");
  return d;
}

}  // namespace

void FillPartPopupData(int64_t partId, pugi::xml_node partNode, const Grid::GridData& grid,
                       GroupToGroupPopDataMap& groupToGroupPopData) {
  groupToGroupPopData = {};
  pugi::xml_node section = FindSection(partId, partNode, "group_to_group_popup_data", kPopupDataTag);
  if (!section) return;
  GroupToGroupPopDataMap groups;
  for (pugi::xml_node groupNode : xml::SiblingRun(section, "group", true)) {
    const ShapeGroup groupType = ReadEnumAttr<ShapeGroup>(groupNode, "type");
    GroupPopData group;
    group.MaxTotalCount = xml::ReadInt(groupNode, "max_total_count");
    if (xml::Has(groupNode, "spawn_axes")) {
      for (int32_t axis : xml::ParseIntList(groupNode, "spawn_axes")) {
        if (!IsSpawnAxis(grid, axis))
          throw ParseZoneLevelPartException("Setting pop group[" + framework::EnumToString(groupType) +
                                                "] spawn axis[" + std::to_string(axis) +
                                                "] on not spawn_cells in <group_to_group_popup_data>!",
                                            partId, kPopupDataTag);
        group.SpawnAxes.push_back(axis);
      }
    }
    for (pugi::xml_node shape : xml::SiblingRun(groupNode, "shape", true)) {
      TypePopData pop = ReadTypePop(shape);
      // Repeats are looked for inside one group only; the same shape type may stand in two groups.
      if (group.TypeToTypePopData.contains(pop.Type))
        xml::Fail(shape, "type", "shape type " + framework::EnumToString(pop.Type) + " given twice in its group");
      // Moving pop leaves pop.Type readable, as moving an enum copies it, so the key stays right.
      group.TypeToTypePopData.emplace(pop.Type, std::move(pop));
    }
    if (groups.contains(groupType))
      xml::Fail(groupNode, "type", "group " + framework::EnumToString(groupType) + " given twice");
    groups.emplace(groupType, std::move(group));
  }
  groupToGroupPopData = std::move(groups);
}

void FillPartPopupDataDefault(GroupToGroupPopDataMap& groupToGroupPopData) { groupToGroupPopData = {}; }

}  // namespace content::level_sections
