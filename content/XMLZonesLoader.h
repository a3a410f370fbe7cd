#pragma once
// The XML reader of zone content: the zone file, every level file's header,
// the full level file before play, king-level boxes and the global
// super-bundle unlock and fortune tables.

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/AbstractZonesLoader.h"
#include "content/ContentError.h"
#include "content/LevelData.h"
#include "content/ZoneManager.h"
#include "content/ZoneMapGuideType.h"
#include "content/level_sections/ParseErrors.h"
#include "items/KWReward.h"
#include "meta/StoryManager.h"

class XMLZonesLoader : public AbstractZonesLoader {
 public:
  using ParseZoneLevelPartException = content::ParseZoneLevelPartException;
  using PartData = LevelData::PartData;

  // A content error of a whole level: "Level[00005][6] <text>".
  class ParseZoneLevelException : public content::ContentError {
   public:
    ParseZoneLevelException(const std::string& text, const LevelData& level, std::string file = {});
    static std::string FormatMessage(const std::string& text, const LevelData& level);
  };

  explicit XMLZonesLoader(std::string resourcesDirectoryName) : AbstractZonesLoader(std::move(resourcesDirectoryName)) {}

  // The zone folder "Zones/zone<id>".
  std::string ZoneDirectory(int64_t zoneId) const;
  // "level" followed by the id in at least five digits.
  static std::string LevelFileName(int64_t levelId);

  // Logs and gives none on any error: no partial zone is handed out. The
  // error stays readable through LastLoadError until the next load.
  std::shared_ptr<ZoneData> LoadZone(int64_t zoneId) override;
  const std::string& LastLoadError() const { return lastLoadError_; }
  // Raises content::ContentError naming the file, part and element. The zone
  // must list its levels in order from its first id, its last non-king level
  // among them and every level after that one a king level: the level-number
  // arithmetic rests on it. With `expectedId`, the zone file must carry that id.
  std::shared_ptr<ZoneData> LoadZoneFromDirectory(const std::string& zoneDirectory,
                                                  std::optional<int64_t> expectedId = std::nullopt);
  std::shared_ptr<ZoneData> ParseZoneData(const pugi::xml_document& doc);
  // A listed level file that is missing is a content error.
  std::shared_ptr<LevelData> LoadLevelHeader(const std::string& filePath);

  void ParsePartsBlock(LevelData& level, const pugi::xml_document& doc);
  void ParsePart(LevelData& level, pugi::xml_node partNode);
  void ParseSuperBundles(LevelData& levelData, const pugi::xml_document& doc);
  void ParseBoostData(LevelData& levelData, pugi::xml_node boostDatasNode);
  void ParseShiftData(LevelData& levelData, pugi::xml_node shiftDatasNode);
  static LevelData::RequiredResourceData ParseRequiredResourceData(pugi::xml_node recResNode, const PartData* part);
  static std::vector<EventsOfBuildersCtrl::EventData> ParseBuildersEvents(pugi::xml_node buildersEventsNode);
  static LevelData::TimeSpan ParseTimeSpan(pugi::xml_node node, const char* attribute);

  // A new controller from the fixed registry of known names. An unknown name
  // is a content error; a known one whose factory is not registered gives none.
  static std::shared_ptr<CurrentLevel::IStepsCtrl> StepCtrlByName(const std::string& name);

  void FillSuperBundlesDefault(LevelData& level);

  void CheckLoadZone(const ZoneData& zoneData) override;
  void CheckSuperBundleUnlock(const LevelData& levelData);
  void CheckBuildersEventsValidity(const LevelData& levelData);

  std::optional<std::string> GetResourceTextContent(const std::string& pathToFile) override;
  std::optional<std::string> GetFileTextContent(const std::string& pathToFile) override;

  // Full level reading. The level is completed on a copy and replaced only
  // when every section has been read, so a failed load leaves it untouched.
  void LoadLevelData(int64_t zoneId, LevelData& level) override;
  void FillExistingParts(LevelData& level, const pugi::xml_document& doc);
  void ParseLevelScoreDataBlock(LevelData& level, const pugi::xml_document& doc);
  void FillPart(PartData& part, pugi::xml_node partNode);
  void TryFillPartAction(const PartData& part, const char* tag, const std::function<void()>& action,
                         const std::function<void()>& defaultAction);
  // The part's child element a guard tag stands for ("setting_shapes").
  static const char* SectionElement(std::string_view tag);

  static void FillBlockedCells(const PartData* part, pugi::xml_node partNode, Grid::GridData& gridData);
  static void FillBlockedCellsDefault(PartData& part);
  static void FillPartSpawnCells(PartData& part, pugi::xml_node partNode);
  static void FillPartSpawnCellsDefault(PartData& part);
  static void CheckGravityCells(const PartData& part, const std::string& stepsCtrl,
                                const std::vector<GravityDirect>& gravities);
  static void FillPartStopCells(PartData& part, pugi::xml_node partNode);
  static void FillPartStopCellsDefault(PartData& part);
  static bool IsBlockedCell(const Grid::GridData& gridData, int32_t row, int32_t column);
  static void CheckedBlockAdd(Grid::RowToColumns& rowToColumns, const Grid::GridData& gridData, int32_t row,
                              int32_t column);

  // Global tables and king-level boxes.
  void FillSuperBundlesUnlockLevelNumbers(SuperBundleUnlockMap& superBundleUnlock) override;
  void FillGlobalFortune(std::shared_ptr<GlobalFortuneData>& globalFortuneData) override;
  void FillBoxRewards(const pugi::xml_document& doc, ZoneData& zData);
  static std::shared_ptr<KWRewardCollection> ParseRewardsCollection(pugi::xml_node rewardPlaceNode);
  static KWReward ParseRewardEntry(pugi::xml_node rewardNode);

 private:
  std::string lastLoadError_;
  std::string levelFile_;  // the level file the full reader is reading
  pugi::xml_document ReadDocument(const std::string& path);
  static pugi::xml_document ParseDocument(const std::string& path, const std::string& text);
};
