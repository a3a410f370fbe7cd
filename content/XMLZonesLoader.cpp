/*
 * Reads zone folders and their level XML into ZoneData and LevelData, in two stages. LoadZone
 * reads Zone_Info, then the header of each listed level with its grids, blocked cells, effects and
 * goals, and last the optional king-level boxes. LoadLevelData later completes one level with its
 * cells, shapes and score thresholds; it pairs the file's parts with those of the header by
 * position, so the header has to be loaded first. Errors pass through RethrowInPart and
 * RethrowInFile, which add the part id and the file name, while TryFillPartAction can replace a
 * failed section with defaults.
 */
#include "content/XMLZonesLoader.h"

#include <limits>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "content/ContentLog.h"

#include <array>
#include <cctype>

#include "board/GridUtils.h"
#include "content/Level.h"
#include "content/LevelServices.h"
#include "content/StepsCtrlRegistry.h"
#include "content/XmlRead.h"
#include "content/XmlUtilities.h"
#include "content/ZoneDataManager.h"
#include "content/level_sections/CellEffectsSection.h"
#include "content/level_sections/PartTableSections.h"

namespace xml = content::xml;
namespace sections = content::level_sections;
using content::ContentError;

namespace {

// Section names for errors and the log, not XML element names; SectionElement maps each to its
// element, such as SpawnCells to spawn_cells.
constexpr const char* kBlockedCellsTag = "BlockedCells";
constexpr const char* kSpawnCellsTag = "SpawnCells";
constexpr const char* kStopCellsTag = "StopCells";

// Gives an error raised while reading `file` the file's name, keeping the
// type of the section errors.
[[noreturn]] void RethrowInFile(const std::string& file) {
  // The bare throw raises again the exception that the caller's catch block is handling, just to
  // sort it by type. This function must therefore be called from inside a catch block; elsewhere
  // the throw would end the program through std::terminate. An error that already names a file
  // goes on unchanged, and the handler for ParseZoneLevelPartException stands before the one for
  // ContentError so that a section error keeps its type.
  try {
    throw;
  } catch (const content::ParseZoneLevelPartException& e) {
    if (!e.File().empty()) throw;
    throw e.WithFile(file);
  } catch (const ContentError& e) {
    if (!e.File().empty()) throw;
    throw ContentError(file, e.Detail());
  } catch (const std::exception& e) {
    throw ContentError(file, e.what());
  }
}

// Ordinary failures while reading one part get the part's id in front.
[[noreturn]] void RethrowInPart(int64_t partId) {
  // Like RethrowInFile, this may be called only from a catch block. A ContentError goes on
  // unchanged, while a std::invalid_argument, for example, becomes a ContentError with the part id
  // in its text and no file name, which RethrowInFile fills in further up.
  try {
    throw;
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& e) {
    throw ContentError({}, content::ParseZoneLevelPartException::FormatMessage(partId, e.what()));
  }
}

bool IsBuilding(LevelType type) { return type == LevelType::House || type == LevelType::King; }

void CheckInsideGrid(int64_t partId, const char* tag, const char* element, const Grid::GridData& grid, int32_t row,
                     int32_t column) {
  // The type of the exception matters: TryFillPartAction passes a ParseZoneLevelPartException on
  // and so refuses the level, where another exception would be covered by the section's defaults.
  if (GridUtils::IsValidPosition(row, column, grid.Rows, grid.Columns)) return;
  throw content::ParseZoneLevelPartException(
      fmt::format("Cell row[{}]column[{}] of <{}> is outside the {}x{} grid!", row, column, element, grid.Rows,
                  grid.Columns),
      partId, tag);
}

// Reads the spawn or stop cells: gravity runs, each with its rows.
void FillGravityCells(LevelData::PartData& part, pugi::xml_node partNode, const char* element, const char* tag,
                      std::optional<Grid::GravityToCells>& target) {
  // The grid's size and blocked cells must be known before this runs, since each listed cell is
  // tested against both. FillPart therefore handles the blocked cells first.
  const Grid::GridData& grid = *part.GridData;
  // Starting from an empty table means that a repeated read replaces the old cells instead of
  // adding to them.
  target = Grid::GravityToCells{};
  auto gridNode = partNode.child("grid_data");
  auto cells = gridNode.child(element);
  if (!cells) xml::FailElement(gridNode ? gridNode : partNode, fmt::format("element <{}> is missing", element));
  for (auto gravity : xml::SiblingRun(cells, "gravity", true)) {
    auto direction = xml::ReadEnum<GravityDirect>(gravity, "value");
    for (auto row : xml::SiblingRun(gravity, "row", true)) {
      int32_t r = xml::ReadInt(row, "index");
      auto columns = xml::ParseIntList(row, "columns");
      // The entry for a gravity is made while reading a row, not for the gravity element itself.
      // Rows given again for the same gravity merge into one set of columns.
      auto& rows = (*target)[direction];
      auto& set = rows[r];
      for (int32_t c : columns) {
        CheckInsideGrid(part.Id, tag, element, grid, r, c);
        if (XMLZonesLoader::IsBlockedCell(grid, r, c)) {
          throw content::ParseZoneLevelPartException(
              fmt::format("Setting <{}> on blocked cell! row[{}]column[{}]", element, r, c), part.Id, tag);
        }
        set.insert(c);
      }
    }
  }
}

// One pass over the grid for one gravity: which way the lines lie and from which end they are
// tried. With Rows true, a grid of 9 rows and 7 columns has 9 lines of 7 cells, and Descending
// starts at row 8.
struct LineScan {
  GravityDirect Direction;
  bool Rows;        // lines are rows (else columns)
  bool Descending;  // scanned from the last line down
};

// Gives each scanned gravity the open cells of the first line, in scan order, that has any. On a
// 3x3 grid whose row 2 is fully blocked, a descending row scan tries row 2, finds nothing, then
// takes the open cells of row 1 and stops. The table entry is made before the scan, so the gravity
// has one even on a grid without open cells.
void FillGravityCellsDefault(const Grid::GridData& grid, std::optional<Grid::GravityToCells>& target,
                             const std::array<LineScan, 4>& scans) {
  target = Grid::GravityToCells{};
  for (const auto& scan : scans) {
    auto& map = (*target)[scan.Direction];
    const int32_t lines = scan.Rows ? grid.Rows : grid.Columns;
    const int32_t cells = scan.Rows ? grid.Columns : grid.Rows;
    for (int32_t k = 0; k < lines; ++k) {
      const int32_t line = scan.Descending ? lines - 1 - k : k;
      bool any = false;
      for (int32_t j = 0; j < cells; ++j) {
        const int32_t r = scan.Rows ? line : j;
        const int32_t c = scan.Rows ? j : line;
        if (!XMLZonesLoader::IsBlockedCell(grid, r, c)) any = true;
        XMLZonesLoader::CheckedBlockAdd(map, grid, r, c);
      }
      if (any) break;
    }
  }
}

std::string ToLower(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// "level" followed by at least five digits; the id they spell.
std::optional<int64_t> LevelIdOfFileName(const std::string& name) {
  // Ten characters are the shortest form, as in level00007, which gives 7; level120003 gives
  // 120003. The digits are checked first, so ParseInt64 never sees a sign or a blank.
  if (name.size() < 10 || name.compare(0, 5, "level") != 0) return std::nullopt;
  for (std::size_t i = 5; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  return xml::ParseInt64(std::string_view(name).substr(5));
}

}  // namespace

// ---- exceptions ----------------------------------------------------------------

XMLZonesLoader::ParseZoneLevelException::ParseZoneLevelException(const std::string& text, const LevelData& level,
                                                                  std::string file)
    : ContentError(std::move(file), FormatMessage(text, level)) {}

std::string XMLZonesLoader::ParseZoneLevelException::FormatMessage(const std::string& text, const LevelData& level) {
  // The number stays 0 when the id cannot be converted, so a failed conversion does not hide the
  // error being reported. Id 7 without a number reads Level[00007][0], followed by the text.
  int64_t number = 0;
  try {
    number = Level::DefineGlobalLevelNumberById(level.Id);
  } catch (const std::exception&) {
    // The number is only decoration of the message.
  }
  return fmt::format("Level[{:05}][{}] {}", level.Id, number, text);
}

// ---- paths and text --------------------------------------------------------------

std::string XMLZonesLoader::ZoneDirectory(int64_t zoneId) const {
  return ResourcesDirectoryName() + "/zone" + std::to_string(zoneId);
}

// Pads the id with zeros to five digits and lets longer ids grow: 7 gives level00007, 120003 gives
// level120003. LevelIdOfFileName reads the same form back.
std::string XMLZonesLoader::LevelFileName(int64_t levelId) { return fmt::format("level{:05}", levelId); }

std::optional<std::string> XMLZonesLoader::GetResourceTextContent(const std::string& pathToFile) {
  return XmlUtilities::ReadXMLResourceContent(pathToFile);
}

std::optional<std::string> XMLZonesLoader::GetFileTextContent(const std::string& pathToFile) {
  return XmlUtilities::ReadXMLFileContent(pathToFile);
}

pugi::xml_document XMLZonesLoader::ReadDocument(const std::string& path) {
  // A missing file is an error here. Callers that allow one to be missing, like the read of
  // KingLevelRewards, call GetTextContent themselves and then ParseDocument.
  auto text = GetTextContent(path);
  if (!text) throw ContentError(path, "the file is missing");
  return ParseDocument(path, *text);
}

pugi::xml_document XMLZonesLoader::ParseDocument(const std::string& path, const std::string& text) {
  pugi::xml_document doc;
  try {
    xml::Parse(doc, text);
  } catch (const std::exception& e) {
    throw ContentError(path, std::string("malformed XML: ") + e.what());
  }
  return doc;
}

// ---- zone file and level headers ----------------------------------------------------

std::shared_ptr<ZoneData> XMLZonesLoader::LoadZone(int64_t zoneId) {
  // Cleared first, so that after a call the text belongs to that call: empty after success, the
  // message after a failure. Callers have to test the returned pointer, since a failed load is
  // logged and not thrown to them.
  lastLoadError_.clear();
  try {
    return LoadZoneFromDirectory(ZoneDirectory(zoneId), zoneId);
  } catch (const std::exception& e) {
    lastLoadError_ = e.what();
    content::Log()->error("Load ZoneData ERROR!\n{}", e.what());
    return nullptr;
  }
}

std::shared_ptr<ZoneData> XMLZonesLoader::LoadZoneFromDirectory(const std::string& zoneDirectory,
                                                                 std::optional<int64_t> expectedId) {
  const std::string infoPath = zoneDirectory + "/Zone_Info";
  auto doc = ReadDocument(infoPath);
  std::shared_ptr<ZoneData> zone;
  std::vector<std::string> names;
  try {
    for (auto file : xml::SelectAll(doc, "/zone_data/files/file")) names.push_back(xml::ReadText(file, "name"));
    zone = ParseZoneData(doc);
  } catch (...) {
    RethrowInFile(infoPath);
  }
  // Level ids are zone id x 10000 + index; keep that product in range.
  constexpr int64_t kMaxZoneId = 1'000'000'000'000;
  // At the limit the product is 10^16, far below the int64_t maximum of about 9.2 x 10^18.
  if (zone->Id < 0 || zone->Id > kMaxZoneId) {
    throw ContentError(infoPath, fmt::format("<zone_data/id> {} is no zone id (0 to {})", zone->Id, kMaxZoneId));
  }
  // A zone held under another id would send the chain walks round in circles.
  if (expectedId && zone->Id != *expectedId) {
    throw ContentError(infoPath, fmt::format("<zone_data/id> {} is not the id of its folder zone{}", zone->Id,
                                             *expectedId));
  }
  // One chain that starts at zone 0: the numbers are counted along it.
  if ((zone->Id == 0) != (zone->PreviosId == -1)) {
    throw ContentError(infoPath, zone->Id == 0 ? fmt::format("<zone_data/prev_id> {}: zone 0 starts the zone chain "
                                                             "and has no previous zone (-1)",
                                                             zone->PreviosId)
                                               : fmt::format("<zone_data/prev_id> -1: only zone 0 starts the zone "
                                                             "chain, zone {} needs its previous zone",
                                                             zone->Id));
  }
  if (zone->NextId == zone->Id || zone->PreviosId == zone->Id) {
    throw ContentError(infoPath, fmt::format("<zone_data> zone {} names itself as its next or previous zone", zone->Id));
  }
  zone->LevelsData.emplace();
  bool first = true;
  for (const auto& name : names) {
    const std::string levelPath = zoneDirectory + "/" + name;
    auto fileId = LevelIdOfFileName(name);
    if (!fileId) {
      throw ContentError(infoPath, fmt::format("<zone_data/files/file> name '{}' is not \"level\" and five digits", name));
    }
    // Local indices 0, 1, 2 ... in file order: the level counts of the number
    // conversions are taken from the list.
    const int64_t expectedLevelId = zone->Id * 10000 + static_cast<int64_t>(zone->LevelsData->size());
    // The expected index is the number of levels accepted so far, so a gap, a swap or a repeated
    // name fails at once. In zone 3 the list has to read level30000, level30001, level30002; if
    // level30002 stands second, 30002 is compared with 30001 and refused.
    if (*fileId != expectedLevelId) {
      throw ContentError(infoPath, fmt::format("<zone_data/files/file> name '{}' stands where {} must be listed: a "
                                               "zone lists its levels in order from {}",
                                               name, LevelFileName(expectedLevelId), LevelFileName(zone->Id * 10000)));
    }
    auto header = LoadLevelHeader(levelPath);
    if (header->Id != *fileId) {
      throw ContentError(levelPath, fmt::format("<level_data/id> {} does not match the file name {}", header->Id, name));
    }
    if (Level::DefineZoneIdById(header->Id) != zone->Id) {
      throw ContentError(levelPath,
                         fmt::format("<level_data/id> {} is no level of zone {}", header->Id, zone->Id));
    }
    if (first || header->Id < zone->FirstLevelId) zone->FirstLevelId = header->Id;
    if (first || header->Id > zone->LastLevelId) zone->LastLevelId = header->Id;
    first = false;
    zone->LevelsData->push_back(std::move(header));
  }
  if (!zone->LevelsData->empty()) {
    const int64_t last = zone->LastNonKingLevelId;
    if (last < zone->FirstLevelId || last > zone->LastLevelId) {
      throw ContentError(infoPath, fmt::format("<zone_data/last_level_id> {} is none of the zone's levels {} to {}",
                                               last, zone->FirstLevelId, zone->LastLevelId));
    }
    // Levels after the last non-king level are numbered as king levels.
    for (const auto& header : *zone->LevelsData) {
      const bool afterLast = header->Id > last;
      // The two sides have to agree: a level is of type King exactly when its id is above the last
      // non-king id. With last at 30004, a House level 30005 and a King level 30002 are both
      // refused.
      if (afterLast == (header->Type == LevelType::King)) continue;
      throw ContentError(zoneDirectory + "/" + LevelFileName(header->Id),
                         afterLast ? fmt::format("<level_data/type> {} comes after the zone's last non-king level {} "
                                                 "and must be King",
                                                 framework::EnumToString(header->Type), last)
                                   : fmt::format("<level_data/type> a King level must come after the zone's last "
                                                 "non-king level {}",
                                                 last));
    }
  }
  const std::string boxesPath = zoneDirectory + "/KingLevelRewards";
  // The box file is optional: without it BoxRewards stays as ZoneData created it. A file that is
  // there but malformed still fails the whole zone.
  if (auto text = GetTextContent(boxesPath)) {
    auto boxes = ParseDocument(boxesPath, *text);
    xml::FileScope scope(boxesPath);
    try {
      FillBoxRewards(boxes, *zone);
    } catch (...) {
      RethrowInFile(boxesPath);
    }
  }
  return zone;
}

std::shared_ptr<ZoneData> XMLZonesLoader::ParseZoneData(const pugi::xml_document& doc) {
  auto zone = std::make_shared<ZoneData>();
  auto root = doc.document_element();
  if (std::string_view(root.name()) != "zone_data") xml::FailElement(root, "the root element must be <zone_data>");
  zone->Id = xml::ReadInt64(xml::Child(root, "id"), "value");
  zone->MapPrefabName = xml::ReadText(xml::Child(root, "map_prefab_name"), "value");
  zone->MapGuideType = xml::ReadEnum<ZoneMapGuideType>(xml::Child(root, "map_guide_type"), "value");
  zone->MapTransitGuideType = xml::ReadEnum<ZoneMapGuideType>(xml::Child(root, "map_transit_guide_type"), "value");
  zone->NextId = xml::ReadInt64(xml::Child(root, "next_id"), "value");
  zone->PreviosId = xml::ReadInt64(xml::Child(root, "prev_id"), "value");
  zone->LastNonKingLevelId = xml::ReadInt64(xml::Child(root, "last_level_id"), "value");
  // AvailableResources is created even when no shape is listed, so the zone then holds an empty
  // list; LevelNumberToStorySpritesheetInfo below stays unset without entries.
  zone->AvailableResources.emplace();
  for (auto shape : xml::SelectAll(doc, "/zone_data/available_resources/shape"))
    zone->AvailableResources->push_back(xml::ReadEnum<ShapeType>(shape, "type"));
  auto sheets = xml::SelectAll(doc, "/zone_data/level_numbers_to_spritesheets/level_number_to_spritesheet");
  if (!sheets.empty()) zone->LevelNumberToStorySpritesheetInfo.emplace();
  for (auto sheet : sheets) {
    int64_t number = xml::ReadInt64(sheet, "number");
    StoryManager::StorySpritesheetInfo info;
    info.CardSpriteSheetName = xml::ReadText(sheet, "card_sheet_name");
    info.WinSpriteSheetName = xml::ReadText(sheet, "win_sheet_name");
    if (!zone->LevelNumberToStorySpritesheetInfo->try_emplace(number, info).second)
      xml::Fail(sheet, "number", fmt::format("level number {} is listed twice", number));
  }
  return zone;
}

// Reads the part of a level that the zone keeps for all its levels: id, type, flags, and parts
// with their grids and goals. Spawn and stop cells, shapes and score thresholds are left to
// LoadLevelData.
std::shared_ptr<LevelData> XMLZonesLoader::LoadLevelHeader(const std::string& filePath) {
  auto text = GetTextContent(filePath);
  if (!text) throw ContentError(filePath, "the level file that Zone_Info lists is missing");
  pugi::xml_document doc;
  try {
    xml::Parse(doc, *text);
  } catch (const std::exception& e) {
    throw ParseZoneLevelPartException("Exception! " + std::string(e.what()) + " ('" + filePath + "')",
                                      ParseZoneLevelPartException::NoPart, {}, filePath);
  }
  auto level = std::make_shared<LevelData>();
  xml::FileScope scope(filePath);
  try {
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "level_data") xml::FailElement(root, "the root element must be <level_data>");
    level->Id = xml::ReadInt64(xml::Child(root, "id"), "value");
    level->Type = xml::ReadEnum<LevelType>(xml::Child(root, "type"), "value");
    if (const auto* chests = content::ChestSource()) {
      if (auto chestId = chests->GetChestIdByLevelId(level->Id)) level->ChestId = *chestId;
    }
    // Only the presence of these two elements counts; a value attribute on them is not read.
    if (root.child("is_dummy")) level->IsDummy = true;
    if (root.child("is_difficult")) level->IsDifficult = true;
    if (auto n = root.child("building_file_name")) level->BuildingFileName = xml::ReadText(n, "value");
    if (auto n = root.child("king_need_progress_count_sc")) level->KingNeedProgressCount = xml::ReadInt(n, "value");
    if (auto n = root.child("steps_controller")) {
      std::string name = xml::ReadText(n, "name");
      // StepCtrlByName throws for a name outside the fixed table, and the catch turns that into an
      // error at the name attribute. A known name without a factory gives null, and the level is
      // kept.
      try {
        level->StepsCtrl = StepCtrlByName(name);
      } catch (const std::exception& e) {
        xml::Fail(n, "name", e.what());
      }
    }
    // A dummy level has no parts, bundles, scenario, boosts or shifts read, so its PartDataList
    // stays empty and the code below must allow for that.
    if (!level->IsDummy) {
      ParsePartsBlock(*level, doc);
      ParseSuperBundles(*level, doc);
      auto scenario = root.child("scenario");
      level->ScenarioName = scenario ? xml::ReadText(scenario, "name") : std::string("default");
      if (auto n = root.child("boost_datas")) ParseBoostData(*level, n);
      if (auto n = root.child("shift_datas")) ParseShiftData(*level, n);
    }
    if (auto n = root.child("king_required_resource")) {
      // This runs after the parts block because it takes the first part, whose id serves only for
      // error texts. The pointer leads into PartDataList and is used at once, before anything can
      // be added to the list and move its elements.
      const PartData* firstPart = level->PartDataList.empty() ? nullptr : &level->PartDataList.front();
      level->KingReqiuredResourceData = ParseRequiredResourceData(n, firstPart);
    }
    if (level->Type == LevelType::King && !level->KingReqiuredResourceData) {
      xml::FailElement(root, "a king level needs <king_required_resource>");
    }
  } catch (...) {
    RethrowInFile(filePath);
  }
  return level;
}

void XMLZonesLoader::ParsePartsBlock(LevelData& level, const pugi::xml_document& doc) {
  for (auto part : xml::ChildrenAt(doc, {"level_data", "parts", "part"})) ParsePart(level, part);
}

void XMLZonesLoader::ParsePart(LevelData& level, pugi::xml_node partNode) {
  PartData part;
  // Until the id has been read, an error is reported with NoPart.
  part.Id = ParseZoneLevelPartException::NoPart;
  try {
    part.Id = xml::ReadInt64(partNode, "id");
    for (const auto& other : level.PartDataList) {
      if (other.Id == part.Id) xml::Fail(partNode, "id", fmt::format("part id {} is used twice", part.Id));
    }
    auto grid = std::make_shared<Grid::GridData>();
    auto gridNode = xml::Child(partNode, "grid_data");
    grid->Rows = xml::ReadInt(xml::Child(gridNode, "rows"), "value");
    grid->Columns = xml::ReadInt(xml::Child(gridNode, "columns"), "value");
    // With both sides between 1 and 100, Rows * Columns is at most 10,000, so the int32_t cell
    // count cannot overflow.
    if (grid->Rows < 1 || grid->Columns < 1 || grid->Rows > 100 || grid->Columns > 100) {
      throw ParseZoneLevelPartException(
          fmt::format("A grid of {} rows and {} columns is no board!", grid->Rows, grid->Columns), part.Id);
    }
    if (auto n = gridNode.child("default_route")) grid->DefaultRoute = xml::ReadEnum<Cell::RouteBase::RoteType>(n, "value");
    if (auto n = gridNode.child("default_gravity")) grid->DefaultGravity = xml::ReadEnum<GravityDirect>(n, "value");
    // The order matters from here on: the blocked cells give AvailableCellCount, the effects give
    // CellEffects, and the goals below compute their numbers from both. The grid joins the part
    // only at the end, so these calls get it as a separate argument.
    FillBlockedCells(&part, partNode, *grid);
    sections::FillEffects(part.Id, partNode, *grid);
    if (auto required = partNode.child("required_resources")) {
      using RequiredType = RequiredResourceManager::RequiredType;
      for (auto node : xml::SiblingRun(required, "required_resource", true)) {
        auto data = ParseRequiredResourceData(node, &part);
        for (const auto& other : part.ReqiuredResourceDatas)
          if (other.Type == data.Type)
            xml::Fail(node, "type", fmt::format("the goal {} is given twice", framework::EnumToString(data.Type)));
        const int32_t count = GridUtils::DefineEffectCount(data.Type, grid->CellEffects);
        if (data.RequiredType == RequiredType::Variable) {
          // Buried objects bring their clouds with the full load.
          const bool cloudsToCome = data.Type == ShapeType::Cloud && partNode.child("digged_objects");
          // A count of zero is accepted for clouds only when the part has digged_objects; the goal
          // then starts at 0 here.
          if (count == 0 && !cloudsToCome)
            xml::Fail(node, "count_type",
                      fmt::format("a Variable goal counts the part's {} cells, and the part has none",
                                  framework::EnumToString(data.Type)));
          data.Required = count;
        } else if (data.RequiredType == RequiredType::Filling) {
          // A Filling goal asks for the cells not yet covered. On a 9x9 grid with 6 blocked cells
          // AvailableCellCount is 75; with 12 cells already of the wanted type, Required becomes
          // 63. With all 75 covered it would be 0, and the goal is refused.
          data.Required = grid->AvailableCellCount - count;
          if (data.Required <= 0)
            xml::Fail(node, "count_type",
                      fmt::format("a Filling goal of {} cells makes no sense: every cell is {} already",
                                  data.Required, framework::EnumToString(data.Type)));
        }
        part.ReqiuredResourceDatas.push_back(data);
      }
    }
    if (auto events = partNode.child("builders_events")) part.EventsBuildersData = ParseBuildersEvents(events);
    if (auto n = partNode.child("available_steps")) {
      if (n.next_sibling("available_steps")) xml::FailElement(n.next_sibling("available_steps"), "a second <available_steps>");
      part.AvailableSteps = xml::ReadInt(n, "value");
      // 0 moves is a part played on time alone; without a time it could never be played.
      const bool onTime = static_cast<bool>(partNode.child("available_time_span"));
      // So 20 is accepted alone, 0 only next to available_time_span, and -1 is refused in both
      // cases.
      if (part.AvailableSteps < 0 || (part.AvailableSteps == 0 && !onTime))
        xml::Fail(n, "value", fmt::format("{} moves make no sense", part.AvailableSteps));
    }
    if (auto n = partNode.child("available_time_span")) {
      part.AvailableTimeSpan = ParseTimeSpan(n, "value");
      if (part.AvailableTimeSpan.count() < 0) xml::Fail(n, "value", "a negative time span makes no sense");
    }
    // A misspelt moves element would leave a board that can never end.
    if (level.Type != LevelType::King && !partNode.child("available_steps") && !partNode.child("available_time_span"))
      xml::FailElement(partNode, "has neither <available_steps> nor <available_time_span>");
    // A part without moves is timed: a zero time span could never run.
    if ((level.Type == LevelType::King || part.AvailableSteps <= 0) && part.AvailableTimeSpan.count() == 0)
      xml::FailElement(partNode, "has no moves and a time span of zero");
    part.GridData = std::move(grid);
  } catch (...) {
    RethrowInPart(part.Id);
  }
  // Reached only without an error, since RethrowInPart does not return; a part that failed never
  // enters the list.
  level.PartDataList.push_back(std::move(part));
}

void XMLZonesLoader::ParseSuperBundles(LevelData& levelData, const pugi::xml_document& doc) {
  if (!xml::ChildAt(doc, {"level_data", "available_super_bundles"})) return;
  for (auto bundle : xml::ChildrenAt(doc, {"level_data", "available_super_bundles", "bundle"}))
    levelData.AvailableSuperBundleTypes.insert(xml::ReadEnum<SuperBundleType>(bundle, "type"));
}

void XMLZonesLoader::ParseBoostData(LevelData& levelData, pugi::xml_node boostDatasNode) {
  levelData.BoostTypes.clear();
  for (auto n : xml::SiblingRun(boostDatasNode, "boost_data", true))
    levelData.BoostTypes.push_back(xml::ReadEnum<BoostsManager::BoostType>(n, "type"));
}

void XMLZonesLoader::ParseShiftData(LevelData& levelData, pugi::xml_node shiftDatasNode) {
  levelData.ShiftDatas.clear();
  for (auto n : xml::SiblingRun(shiftDatasNode, "shift_data", false)) {
    LevelData::ShiftData data;
    data.TurnMode = xml::ReadEnum<TurnStarter::TurnMode>(n, "turn_mode");
    data.CollectType = xml::ReadEnum<ShiftCtrl::ShiftCollectType>(n, "collect_type");
    data.CollectForActivate = xml::ReadInt(n, "collect_for_activate");
    levelData.ShiftDatas.push_back(data);
  }
}

// Used both for the goals of a part and for king_required_resource. The part argument serves only
// to name the part in an error and may be null.
LevelData::RequiredResourceData XMLZonesLoader::ParseRequiredResourceData(pugi::xml_node recResNode,
                                                                          const PartData* part) {
  LevelData::RequiredResourceData data;
  data.Type = xml::ReadEnum<ShapeType>(recResNode, "type");
  const bool hasValue = xml::Has(recResNode, "value");
  const bool hasCountType = xml::Has(recResNode, "count_type");
  if (!hasValue && !hasCountType) {
    throw ParseZoneLevelPartException("In node 'required_resource' NOT set 'value' nor 'count_type' attribute!",
                                      part ? part->Id : ParseZoneLevelPartException::NoPart);
  }
  // Both attributes may be given together. For a goal inside a part, ParsePart then overwrites
  // Required when the type is Variable or Filling, so the written value has effect there only for
  // other types.
  if (hasValue) data.Required = xml::ReadInt(recResNode, "value");
  if (hasCountType) data.RequiredType = xml::ReadEnum<RequiredResourceManager::RequiredType>(recResNode, "count_type");
  // A counted goal takes its number from the board; a constant one must ask for something.
  const bool constant = data.RequiredType == RequiredResourceManager::RequiredType::Constant;
  if (data.Required < 0 || (constant && data.Required == 0))
    xml::Fail(recResNode, "value", fmt::format("a goal of {} makes no sense", data.Required));
  return data;
}

std::vector<EventsOfBuildersCtrl::EventData> XMLZonesLoader::ParseBuildersEvents(pugi::xml_node buildersEventsNode) {
  using EventData = EventsOfBuildersCtrl::EventData;
  std::vector<EventData> events;
  for (auto ev : xml::SiblingRun(buildersEventsNode, "builders_event", true)) {
    EventData data;
    data.ReqShapeType = xml::ReadEnum<ShapeType>(ev, "shape");
    data.ReqCountShapes = xml::ReadIntAtLeast(ev, "required_count", 1);
    data.CountMatchForActivation = xml::ReadIntAtLeast(ev, "match_for_activation", 1);
    for (auto rw : xml::SiblingRun(ev, "reward", true)) {
      auto info = std::make_shared<EventData::RewardInfo>();
      info->RewardType = xml::ReadEnum<ItemType>(rw, "type");
      // The reward type has to be read before this, since the subtype is resolved against it. An
      // empty subtype counts as none.
      if (xml::Has(rw, "subtype") && !xml::ReadText(rw, "subtype").empty()) {
        try {
          info->SubRewardType = ItemUtils::DefineItemSubtype(info->RewardType, xml::ReadText(rw, "subtype"));
        } catch (const std::exception& e) {
          xml::Fail(rw, "subtype", e.what());
        }
      }
      const float chance = xml::ReadOptChance(rw, "chance").value_or(1.0f);
      info->CountReward = xml::Has(rw, "count") ? xml::ReadIntAtLeast(rw, "count", 1) : 1;
      for (auto attr : rw.attributes()) {
        const std::string name = attr.name();
        const std::string lower = ToLower(name);
        // The four names handled above are skipped in any letter case; other attributes become
        // free parameters under their names as written.
        if (lower == "type" || lower == "subtype" || lower == "count" || lower == "chance") continue;
        const std::string value = attr.value();
        EventData::RewardParam param;
        // The order of the tests decides the type: 5 becomes an integer, 0.5 is not one and
        // becomes a float, and a word such as red stays a string. Testing for a float first would
        // turn 5 into a float too.
        if (auto i = xml::ParseInt32(value)) param = EventData::IntRewardParam{*i};
        else if (auto f = xml::ParseFloat(value)) param = EventData::FloatRewardParam{*f};
        else param = EventData::StringRewardParam{value};
        info->Parameters.insert_or_assign(name, param);
      }
      data.RewardData.insert_or_assign(info, chance);
    }
    events.push_back(std::move(data));
  }
  return events;
}

// A text without a colon counts days, so 90 means 90 days, not seconds, and 1:30 is one hour and
// thirty minutes. The result counts ticks, 10,000,000 to a second. For example, 1.02:03:04.5 gives
// 864,000,000,000 for the day, 73,840,000,000 for 7,384 seconds and 5,000,000 for the half second,
// together 937,845,000,000.
LevelData::TimeSpan XMLZonesLoader::ParseTimeSpan(pugi::xml_node node, const char* attribute) {
  // [-]d | [-][d.]hh:mm[:ss[.fffffff]]
  const std::string text = xml::ReadText(node, attribute);
  auto fail = [&]() -> LevelData::TimeSpan { xml::Fail(node, attribute, "'" + text + "' is not a time span"); };
  std::string_view s = text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  auto digits = [](std::string_view d) -> std::optional<int64_t> {
    // The cap of nine digits keeps each number below 10^9. Signs, blanks and empty fields are
    // refused, so 1::30 and 1:-5 both fail.
    if (d.empty() || d.size() > 9) return std::nullopt;
    for (char c : d)
      if (c < '0' || c > '9') return std::nullopt;
    return xml::ParseInt64(d);
  };
  using Ticks = LevelData::TimeSpan;
  constexpr int64_t kSecond = 10'000'000;
  constexpr int64_t kDay = 86400 * kSecond;
  // The largest time span is 10675199.02:48:05.4775807 (the largest tick count).
  constexpr int64_t kMaxDays = std::numeric_limits<int64_t>::max() / kDay;
  auto tooLarge = [&]() -> LevelData::TimeSpan {
    xml::Fail(node, attribute, "'" + text + "' is longer than the largest time span");
  };
  int64_t ticks = 0;
  auto firstColon = s.find(':');
  if (firstColon == std::string_view::npos) {
    auto days = digits(s);
    if (!days) return fail();
    // The test comes before the multiplication: 10675199 days times 864,000,000,000 ticks still
    // fits in int64_t, one day more would not.
    if (*days > kMaxDays) return tooLarge();
    ticks = *days * kDay;
  } else {
    std::string_view head = s.substr(0, firstColon);
    int64_t days = 0;
    if (auto dot = head.find('.'); dot != std::string_view::npos) {
      auto d = digits(head.substr(0, dot));
      if (!d) return fail();
      days = *d;
      head = head.substr(dot + 1);
    }
    auto hours = digits(head);
    std::string_view rest = s.substr(firstColon + 1);
    auto secondColon = rest.find(':');
    // Without a second colon, find gives npos and substr takes the whole rest, so hh:mm needs no
    // case of its own.
    auto minutes = digits(rest.substr(0, secondColon));
    // Hours stop at 23: 24:00 is refused and has to be written as 1.00:00.
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return fail();
    int64_t seconds = 0;
    int64_t fraction = 0;
    if (secondColon != std::string_view::npos) {
      std::string_view sec = rest.substr(secondColon + 1);
      std::string_view frac;
      if (auto dot = sec.find('.'); dot != std::string_view::npos) {
        frac = sec.substr(dot + 1);
        sec = sec.substr(0, dot);
        // The seventh decimal is worth one tick, so more digits could not be kept. A dot without
        // digits after it is refused too.
        if (frac.empty() || frac.size() > 7) return fail();
      }
      auto whole = digits(sec);
      if (!whole || *whole > 59) return fail();
      seconds = *whole;
      if (!frac.empty()) {
        auto f = digits(frac);
        if (!f) return fail();
        fraction = *f;
        // Pads the fraction to seven digits so that it counts ticks: .5 gives 5, which six
        // multiplications turn into 5,000,000, and .05 gives 500,000.
        for (std::size_t i = frac.size(); i < 7; ++i) fraction *= 10;
      }
    }
    if (days > kMaxDays) return tooLarge();
    const int64_t dayPart = ((*hours * 60 + *minutes) * 60 + seconds) * kSecond + fraction;
    // Even with the days inside the limit, the sum can pass the int64_t maximum: 10675199.03:00
    // does, as only 02:48:05.4775807 is left on the last day. The builtin reports this without the
    // undefined behaviour of a signed overflow.
    if (__builtin_add_overflow(days * kDay, dayPart, &ticks)) return tooLarge();
  }
  return Ticks(negative ? -ticks : ticks);
}

std::shared_ptr<CurrentLevel::IStepsCtrl> XMLZonesLoader::StepCtrlByName(const std::string& name) {
  StepsCtrlRegistry::Result result{};
  auto ctrl = StepsCtrlRegistry::Create(name, result);
  switch (result) {
    case StepsCtrlRegistry::Result::Created:
      return ctrl;
    case StepsCtrlRegistry::Result::Unregistered:
      // A known name without a factory is only worth a warning, so levels can be read even where
      // no factories are registered.
      content::Log()->warn("Steps controller '{}' has no factory registered; the level plays without it", name);
      return nullptr;
    case StepsCtrlRegistry::Result::Unknown:
      break;
  }
  std::string known;
  for (auto n : StepsCtrlRegistry::KnownNames()) known += (known.empty() ? "" : ", ") + std::string(n);
  throw std::invalid_argument(fmt::format("'{}' names no steps controller (known: {})", name, known));
}

void XMLZonesLoader::FillSuperBundlesDefault(LevelData& level) {
  for (auto type : framework::EnumValues<SuperBundleType>())
    if (ZoneDataManager::IsSuperBundleEnabled(type)) level.AvailableSuperBundleTypes.insert(type);
}

// ---- zone checks ----------------------------------------------------------------------

void XMLZonesLoader::CheckLoadZone(const ZoneData& zoneData) {
  if (!zoneData.LevelsData) return;
  for (const auto& level : *zoneData.LevelsData) {
    CheckSuperBundleUnlock(*level);
    CheckBuildersEventsValidity(*level);
  }
}

void XMLZonesLoader::CheckSuperBundleUnlock(const LevelData& levelData) {
  // Unlocks are compared by global level number, not by level id, so the id is converted first.
  const int64_t number = Level::DefineGlobalLevelNumberById(levelData.Id);
  for (auto type : levelData.AvailableSuperBundleTypes) {
    if (ZoneDataManager::IsSuperBundleUnlocked(type, number)) continue;
    throw ParseZoneLevelPartException(fmt::format("Wrong tools setting in level {}. Tool {} allowed before it unlocked.",
                                                  levelData.Id, framework::EnumToString(type)),
                                      ParseZoneLevelPartException::NoPart, {},
                                      ZoneDirectory(Level::DefineZoneIdById(levelData.Id)) + "/" +
                                          LevelFileName(levelData.Id));
  }
}

void XMLZonesLoader::CheckBuildersEventsValidity(const LevelData& levelData) {
  if (!IsBuilding(levelData.Type)) return;
  bool any = false;
  for (const auto& part : levelData.PartDataList) {
    if (part.EventsBuildersData && !part.EventsBuildersData->empty()) {
      // Each part with events is logged before the single exception at the end, so the log names
      // all of them and not just the first.
      content::Log()->error(ParseZoneLevelPartException::FormatMessage(part.Id, "Builders events in house level!"));
      any = true;
    }
  }
  if (any) {
    throw ParseZoneLevelException("Wrong builders events setting", levelData,
                                  ZoneDirectory(Level::DefineZoneIdById(levelData.Id)) + "/" +
                                      LevelFileName(levelData.Id));
  }
}

// ---- full level reader --------------------------------------------------------------------

void XMLZonesLoader::LoadLevelData(int64_t zoneId, LevelData& level) {
  const std::string path = ZoneDirectory(zoneId) + "/" + LevelFileName(level.Id);
  // TryFillPartAction puts this path into its log lines, so it has to be set before the parts are
  // read. The member holds one path at a time, so one loader object must not read two levels
  // concurrently.
  levelFile_ = path;
  auto doc = ReadDocument(path);
  content::Log()->info("Loading level data for levelId={} from file {}", level.Id, path);
  xml::FileScope scope(path);
  try {
    // The caller's level is assigned only by the last statement of this block; after an error that
    // assignment is not reached.
    LevelData copy = level.Clone();
    FillExistingParts(copy, doc);
    ParseLevelScoreDataBlock(copy, doc);
    AbstractZonesLoader::LoadLevelData(zoneId, copy);
    level = std::move(copy);
  } catch (...) {
    RethrowInFile(path);
  }
}

void XMLZonesLoader::FillExistingParts(LevelData& level, const pugi::xml_document& doc) {
  auto parts = xml::ChildrenAt(doc, {"level_data", "parts", "part"});
  // Parts are paired by position: part element 0 of the file fills PartDataList[0], and so on.
  // More parts in the file than in the header would index past the end of the list.
  if (parts.size() > level.PartDataList.size()) {
    throw ContentError({}, fmt::format("<level_data/parts> holds {} parts, the level header {}", parts.size(),
                                       level.PartDataList.size()));
  }
  // The gravities come from the name in the file and not from StepsCtrl, which is null for a
  // controller without a factory. Without a controller the list stays empty and CheckGravityCells
  // has nothing to refuse.
  std::vector<GravityDirect> gravities;
  std::string stepsCtrl;
  if (auto n = doc.document_element().child("steps_controller")) {
    stepsCtrl = n.attribute("name").value();
    gravities = StepsCtrlRegistry::GravitiesOf(stepsCtrl);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The cells have to be filled before they are checked; cells that came from the defaults pass
    // through the same check.
    FillPart(level.PartDataList[i], parts[i]);
    CheckGravityCells(level.PartDataList[i], stepsCtrl, gravities);
  }
}

// A gravity controller turns the board to gravities the part may list no
// cells for; refuse the level here rather than fail in the middle of a turn.
void XMLZonesLoader::CheckGravityCells(const PartData& part, const std::string& stepsCtrl,
                                       const std::vector<GravityDirect>& gravities) {
  const Grid::GridData& grid = *part.GridData;
  auto check = [&](const std::optional<Grid::GravityToCells>& table, const char* element, const char* tag) {
    // For GravityUpDownSwitch2Turn the list is Top and Bottom, so a part whose spawn_cells know
    // only Bottom is refused at Top.
    for (GravityDirect g : gravities) {
      if (table && table->contains(g)) continue;
      throw ParseZoneLevelPartException(fmt::format("<steps_controller name=\"{}\"> turns the gravity to {}, but "
                                                    "<{}> lists no cells for it!",
                                                    stepsCtrl, framework::EnumToString(g), element),
                                        part.Id, tag);
    }
  };
  check(grid.SpawnCells, "spawn_cells", kSpawnCellsTag);
  check(grid.StopCells, "stop_cells", kStopCellsTag);
}

void XMLZonesLoader::ParseLevelScoreDataBlock(LevelData& level, const pugi::xml_document& doc) {
  LevelData::ScoreData score;
  if (xml::Select(doc, "/level_data/level_score_data")) {
    std::vector<int32_t> thresholds;
    for (const char* path : {"/level_data/level_score_data/score_stage_1", "/level_data/level_score_data/score_stage_2",
                             "/level_data/level_score_data/score_stage_3"}) {
      auto node = xml::Select(doc, path);
      if (!node) xml::FailElement(xml::Select(doc, "/level_data/level_score_data"), fmt::format("{} is missing", path));
      const int32_t threshold = xml::ReadInt(node, "value");
      if (threshold < 0) xml::Fail(node, "value", fmt::format("a score of {} makes no sense", threshold));
      // Each threshold has to lie strictly above the one before: 1000, 2000, 2000 fails at the
      // third. The first is tested only against negative values, so 0 is allowed there.
      if (!thresholds.empty() && threshold <= thresholds.back())
        xml::Fail(node, "value",
                  fmt::format("the star thresholds must rise: {} does not come above {}", threshold, thresholds.back()));
      thresholds.push_back(threshold);
    }
    score.ScoreToStageIdx = std::move(thresholds);
  }
  level.LevelScoreData = std::move(score);
}

void XMLZonesLoader::FillPart(PartData& part, pugi::xml_node partNode) {
  if (!part.GridData) throw ContentError({}, ParseZoneLevelPartException::FormatMessage(part.Id, "the part has no grid"));
  Grid::GridData& grid = *part.GridData;
  // The header read already sets the blocked columns, so this runs only for a grid that has none.
  // It has to stand before the spawn and stop cells, which ask IsBlockedCell.
  if (!grid.RowToBlockedColumns) {
    TryFillPartAction(
        part, kBlockedCellsTag, [&] { FillBlockedCells(&part, partNode, grid); }, [&] { FillBlockedCellsDefault(part); });
  }
  if (!grid.CellEffects || !grid.DefaultShapeEffects) {
    TryFillPartAction(
        part, sections::kEffectsTag, [&] { sections::FillEffects(part.Id, partNode, grid); },
        [&] { sections::FillEffectsDefault(grid); });
  }
  TryFillPartAction(
      part, kSpawnCellsTag, [&] { FillPartSpawnCells(part, partNode); }, [&] { FillPartSpawnCellsDefault(part); });
  TryFillPartAction(
      part, kStopCellsTag, [&] { FillPartStopCells(part, partNode); }, [&] { FillPartStopCellsDefault(part); });
  TryFillPartAction(
      part, sections::kFortuneDataTag, [&] { sections::FillPartFortuneData(part.Id, partNode, part.FortuneData); },
      [&] { sections::FillPartFortuneDataDefault(part.FortuneData); });
  TryFillPartAction(
      part, sections::kShapesGenerateDataTag,
      [&] { sections::FillPartShapesGenerateData(part.Id, partNode, part.ShapesGenerateData); },
      [&] { sections::FillPartShapesGenerateDataDefault(part.ShapesGenerateData); });
  // Both tables are created before the call because the lambdas dereference them, and
  // dereferencing an empty optional is undefined behaviour.
  if (!part.GenericIdToShapeSpawnTypes) part.GenericIdToShapeSpawnTypes.emplace();
  if (!part.RowToColumnToShapeSpawnData) part.RowToColumnToShapeSpawnData.emplace();
  TryFillPartAction(
      part, sections::kSettingShapesTag,
      [&] {
        sections::FillPartSettingShapes(part.Id, partNode, grid, *part.GenericIdToShapeSpawnTypes,
                                        *part.RowToColumnToShapeSpawnData);
      },
      [&] {
        sections::FillPartSettingShapesDefault(*part.GenericIdToShapeSpawnTypes, *part.RowToColumnToShapeSpawnData);
      });
  TryFillPartAction(
      part, sections::kDiggedObjectsTag,
      [&] { sections::FillPartDiggedObjects(part.Id, partNode, grid, part.DiggedSpawnDatas, &ParseRewardsCollection); },
      [&] { sections::FillPartDiggedObjectsDefault(part.DiggedSpawnDatas); });
  TryFillPartAction(
      part, sections::kPopupDataTag,
      [&] { sections::FillPartPopupData(part.Id, partNode, grid, part.GroupToGroupPopData); },
      [&] { sections::FillPartPopupDataDefault(part.GroupToGroupPopData); });
  // Builders events come with the header; a level dropped from the cache
  // lost them, so they are read again here.
  if (!part.EventsBuildersData) {
    // The events are read outside TryFillPartAction, so an error in them refuses the level instead
    // of falling back to a default.
    try {
      auto events = partNode.child("builders_events");
      // An empty list, not an unset one, records that the part was read and has no events.
      part.EventsBuildersData = events ? ParseBuildersEvents(events) : std::vector<EventsOfBuildersCtrl::EventData>{};
    } catch (...) {
      RethrowInPart(part.Id);
    }
  }
}

// A tag that is not in the table gives "part", the element that encloses the sections.
const char* XMLZonesLoader::SectionElement(std::string_view tag) {
  static constexpr std::pair<std::string_view, const char*> kElements[] = {
      {kBlockedCellsTag, "blocked_cells"},
      {sections::kEffectsTag, "cell_effects"},
      {kSpawnCellsTag, "spawn_cells"},
      {kStopCellsTag, "stop_cells"},
      {sections::kFortuneDataTag, "fortune_data"},
      {sections::kShapesGenerateDataTag, "shapes_generate_data"},
      {sections::kSettingShapesTag, "setting_shapes"},
      {sections::kDiggedObjectsTag, "digged_objects"},
      {sections::kPopupDataTag, "group_to_group_popup_data"},
  };
  for (const auto& [name, element] : kElements)
    if (name == tag) return element;
  return "part";
}

// Separates two kinds of failure. A ParseZoneLevelPartException, such as a spawn cell on a blocked
// cell, goes on and refuses the level. Another std::exception is logged and the section gets its
// defaults, so reading continues. A default has to cope with whatever the failed action left half
// written, as FillGravityCellsDefault does by starting from an empty table.
void XMLZonesLoader::TryFillPartAction(const PartData& part, const char* tag, const std::function<void()>& action,
                                       const std::function<void()>& defaultAction) {
  try {
    action();
  } catch (const ParseZoneLevelPartException&) {
    throw;
  } catch (const std::exception& e) {
    // The file and the section's element, so the line says where to look.
    content::Log()->error("{}: {} (in <{}>)", levelFile_,
                          ParseZoneLevelPartException::FormatMessage(
                              part.Id, fmt::format("There is exception in '{}'! Using default settings.\n{}", tag,
                                                   e.what())),
                          SectionElement(tag));
    defaultAction();
  }
}

// ---- blocked, spawn and stop cells -----------------------------------------------------------

void XMLZonesLoader::FillBlockedCells(const PartData* part, pugi::xml_node partNode, Grid::GridData& gridData) {
  const int64_t partId = part ? part->Id : ParseZoneLevelPartException::NoPart;
  // The grid counts as fully open at first, and the blocked rows then lower the count and narrow
  // the ranges. Without a blocked_cells element these values stand: a grid of 5 rows and 4 columns
  // has 20 cells, rows 0 to 4 and columns 0 to 3.
  gridData.AvailableCellCount = gridData.Rows * gridData.Columns;
  gridData.RowToBlockedColumns = Grid::RowToColumns{};
  gridData.StartAvailableRow = 0;
  gridData.EndAvailableRow = gridData.Rows - 1;
  gridData.StartAvailableColumn = 0;
  gridData.EndAvailableColumn = gridData.Columns - 1;
  auto blocked = partNode.child("grid_data").child("blocked_cells");
  if (!blocked) return;
  std::vector<int32_t> fullRows;
  std::vector<int32_t> fullColumns;
  // The file lists columns by row; this transposed table lets fully blocked columns be found by
  // counting their rows.
  framework::OrderedMap<int32_t, framework::OrderedSet<int32_t>> columnToRows;
  for (auto row : xml::SiblingRun(blocked, "row", false)) {
    const int32_t r = xml::ReadInt(row, "index");
    auto columns = xml::ParseIntList(row, "columns");
    // A row accepted twice would be subtracted from AvailableCellCount twice, because the size of
    // its whole set is taken off after each row element.
    if (gridData.RowToBlockedColumns->contains(r)) {
      throw ParseZoneLevelPartException(fmt::format("Row index '{}' is listed twice in <blocked_cells>!", r), partId,
                                        kBlockedCellsTag);
    }
    auto& set = (*gridData.RowToBlockedColumns)[r];
    for (int32_t c : columns) {
      CheckInsideGrid(partId, kBlockedCellsTag, "blocked_cells", gridData, r, c);
      set.insert(c);
      columnToRows[c].insert(r);
    }
    // Sizes come from the set, so a column listed twice in one row counts once.
    if (static_cast<int32_t>(set.size()) == gridData.Columns) fullRows.push_back(r);
    gridData.AvailableCellCount -= static_cast<int32_t>(set.size());
  }
  for (const auto& [column, rows] : columnToRows)
    if (static_cast<int32_t>(rows.size()) == gridData.Rows) fullColumns.push_back(column);
  auto contains = [](const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  // Each end moves inward past fully blocked lines at the border only; a full row in the middle
  // stays inside the range. With 5 rows and row 0 fully blocked, the start moves from 0 to 1 and
  // stops at the first row with an open cell. The bounds tests end the loops on a fully blocked
  // grid, which leaves the start at Rows and the end at -1.
  while (gridData.StartAvailableRow < gridData.Rows && contains(fullRows, gridData.StartAvailableRow))
    ++gridData.StartAvailableRow;
  while (gridData.EndAvailableRow >= 0 && contains(fullRows, gridData.EndAvailableRow)) --gridData.EndAvailableRow;
  while (gridData.StartAvailableColumn < gridData.Columns && contains(fullColumns, gridData.StartAvailableColumn))
    ++gridData.StartAvailableColumn;
  while (gridData.EndAvailableColumn >= 0 && contains(fullColumns, gridData.EndAvailableColumn))
    --gridData.EndAvailableColumn;
}

void XMLZonesLoader::FillBlockedCellsDefault(PartData& part) { part.GridData->RowToBlockedColumns = Grid::RowToColumns{}; }

void XMLZonesLoader::FillPartSpawnCells(PartData& part, pugi::xml_node partNode) {
  FillGravityCells(part, partNode, "spawn_cells", kSpawnCellsTag, part.GridData->SpawnCells);
}

void XMLZonesLoader::FillPartStopCells(PartData& part, pugi::xml_node partNode) {
  FillGravityCells(part, partNode, "stop_cells", kStopCellsTag, part.GridData->StopCells);
}

// For gravity Bottom the scan starts at the highest row, for Top at row 0, for Left at the highest
// column and for Right at column 0. FillPartStopCellsDefault scans from the opposite ends, so the
// two tables of scans have to be changed together.
void XMLZonesLoader::FillPartSpawnCellsDefault(PartData& part) {
  FillGravityCellsDefault(*part.GridData, part.GridData->SpawnCells,
                          {LineScan{GravityDirect::Bottom, true, true}, LineScan{GravityDirect::Top, true, false},
                           LineScan{GravityDirect::Left, false, true}, LineScan{GravityDirect::Right, false, false}});
}

void XMLZonesLoader::FillPartStopCellsDefault(PartData& part) {
  FillGravityCellsDefault(*part.GridData, part.GridData->StopCells,
                          {LineScan{GravityDirect::Top, true, true}, LineScan{GravityDirect::Bottom, true, false},
                           LineScan{GravityDirect::Right, false, true}, LineScan{GravityDirect::Left, false, false}});
}

// An unset table and a row without an entry both mean that the cell is open, so the answer before
// the blocked cells are read is false.
bool XMLZonesLoader::IsBlockedCell(const Grid::GridData& gridData, int32_t row, int32_t column) {
  if (!gridData.RowToBlockedColumns) return false;
  const auto* columns = gridData.RowToBlockedColumns->TryGet(row);
  return columns && columns->contains(column);
}

void XMLZonesLoader::CheckedBlockAdd(Grid::RowToColumns& rowToColumns, const Grid::GridData& gridData, int32_t row,
                                     int32_t column) {
  // A row gets its entry only with its first open cell, so a fully blocked row leaves no empty set
  // behind.
  if (IsBlockedCell(gridData, row, column)) return;
  rowToColumns[row].insert(column);
}

// ---- global tables and king-level boxes -----------------------------------------------------------

void XMLZonesLoader::FillSuperBundlesUnlockLevelNumbers(SuperBundleUnlockMap& superBundleUnlock) {
  const std::string path = ResourcesDirectoryName() + "/super_bundles_unlock";
  auto doc = ReadDocument(path);
  try {
    for (auto unlock : xml::SelectAll(doc, "/unlocks/unlock")) {
      const int32_t number = xml::ReadInt(unlock, "level_number");
      const auto type = xml::ReadEnum<SuperBundleType>(unlock, "bundle_type");
      // try_emplace also fails for a type that the caller's map already held, so the map must not
      // contain the listed types beforehand. Entries read before an error stay in it.
      if (!superBundleUnlock.try_emplace(type, number).second)
        xml::Fail(unlock, "bundle_type", framework::EnumToString(type) + " is listed twice");
    }
  } catch (...) {
    RethrowInFile(path);
  }
}

void XMLZonesLoader::FillGlobalFortune(std::shared_ptr<GlobalFortuneData>& globalFortuneData) {
  const std::string path = ResourcesDirectoryName() + "/fortune";
  auto doc = ReadDocument(path);
  try {
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "fortune") xml::FailElement(root, "the root element must be <fortune>");
    auto win = xml::Child(root, "win_sequence");
    auto fail = xml::Child(root, "fail_sequence");
    auto refill = xml::Child(root, "active_turn_refill");
    // The new object is assigned only after the attributes have been read, so on an error the
    // caller's pointer keeps what it held.
    globalFortuneData = std::make_shared<GlobalFortuneData>(
        xml::ReadIntAtLeast(win, "miss_trigger_count", 0), xml::ReadFloat(win, "miss_delta"),
        xml::ReadIntAtLeast(fail, "hit_trigger_count", 0), xml::ReadFloat(fail, "hit_delta"),
        xml::ReadIntAtLeast(refill, "max_count", 0));
  } catch (...) {
    RethrowInFile(path);
  }
}

void XMLZonesLoader::FillBoxRewards(const pugi::xml_document& doc, ZoneData& zData) {
  for (auto box : xml::SelectAll(doc, "/boxes/box")) {
    // The default box is written collected="0": text that is no number is a slip, not a default.
    const std::string collected = xml::ReadText(box, "collected");
    const auto number = xml::ParseInt32(collected);
    if (!number) xml::Fail(box, "collected", fmt::format("'{}' is no number of boxes", collected));
    const int32_t key = *number;
    if (key < 0) xml::Fail(box, "collected", fmt::format("{} boxes collected makes no sense", key));
    auto rewards = ParseRewardsCollection(box);
    if (!zData.BoxRewards.try_emplace(key, std::move(rewards)).second)
      xml::Fail(box, "collected", fmt::format("a box for {} collected is listed twice", key));
  }
}

// Also handed to FillPartDiggedObjects as a callback, so the rules here bind both the king-level
// boxes and the digged objects: at least one reward, and at least one weight above zero.
std::shared_ptr<KWRewardCollection> XMLZonesLoader::ParseRewardsCollection(pugi::xml_node rewardPlaceNode) {
  auto collection = std::make_shared<KWRewardCollection>();
  if (xml::Has(rewardPlaceNode, "points")) collection->PointsRequired = xml::ReadIntAtLeast(rewardPlaceNode, "points", 0);
  bool anyWeight = false;
  for (auto reward : xml::SiblingRun(rewardPlaceNode, "reward", false)) {
    collection->Add(ParseRewardEntry(reward));
    anyWeight = anyWeight || collection->Rewards.back().Weight > 0;
  }
  // A table that can give nothing is no reward.
  if (collection->Rewards.empty()) xml::FailElement(rewardPlaceNode, "holds no <reward>");
  if (!anyWeight) xml::FailElement(rewardPlaceNode, "every <reward> weighs 0, so none is ever drawn");
  return collection;
}

KWReward XMLZonesLoader::ParseRewardEntry(pugi::xml_node rewardNode) {
  KWReward reward;
  reward.Item.Type = xml::ReadEnum<ItemType>(rewardNode, "type");
  if (xml::Has(rewardNode, "subtype")) {
    reward.Item.Subtype = xml::ReadText(rewardNode, "subtype");
    // A subtype the item type does not know would only fail when the reward is granted.
    try {
      (void)ItemUtils::DefineItemSubtype(reward.Item.Type, reward.Item.Subtype);
    } catch (const std::exception& e) {
      xml::Fail(rewardNode, "subtype", e.what());
    }
  }
  // min_count wins when both are written. Without max_count the range closes on the minimum: count
  // 3 gives 3 to 3, while min_count 2 with max_count 5 gives 2 to 5.
  if (xml::Has(rewardNode, "min_count")) reward.MinCount = xml::ReadIntAtLeast(rewardNode, "min_count", 0);
  else if (xml::Has(rewardNode, "count")) reward.MinCount = xml::ReadIntAtLeast(rewardNode, "count", 0);
  else xml::FailElement(rewardNode, "needs 'min_count' or 'count'");
  reward.MaxCount = xml::ReadOptInt(rewardNode, "max_count").value_or(reward.MinCount);
  if (reward.MinCount > reward.MaxCount)
    xml::Fail(rewardNode, "max_count",
              fmt::format("max_count {} is below the min_count {}", reward.MaxCount, reward.MinCount));
  // A missing weight becomes DefaultWeight. A weight of 0 is allowed for a single entry, provided
  // another reward of the same table weighs more, which ParseRewardsCollection checks.
  reward.Weight = xml::ReadOptInt(rewardNode, "weight").value_or(KWReward::DefaultWeight);
  if (reward.Weight < 0) xml::Fail(rewardNode, "weight", fmt::format("a negative weight {} makes no sense", reward.Weight));
  return reward;
}
