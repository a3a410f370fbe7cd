#pragma once
// One level's content: the header read with its zone and the board sections
// read again before the level is played.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/GridPosition.h"
#include "board/ShapeSpawnData.h"
#include "board/ShapeType.h"
#include "content/level_sections/PartTables.h"
#include "content/localisation/LanguageManager.h"
#include "framework/collections/OrderedMap.h"
#include "framework/utilities/LevelType.h"
#include "items/BoostsManager.h"
#include "items/ItemType.h"
#include "level/CurrentLevel.h"
#include "level/EventsOfBuildersCtrl.h"
#include "level/RequiredResourceManager.h"
#include "match/FortuneData.h"
#include "match/ShiftCtrl.h"
#include "match/TurnStarter.h"

class LevelData {
 public:
  // 100-nanosecond ticks, the unit of the time spans content is written in.
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

  using TypePopData = content::TypePopData;
  using GroupPopData = content::GroupPopData;
  using DiggedSpawnData = content::DiggedSpawnData;

  struct ShiftData {
    TurnStarter::TurnMode TurnMode = TurnStarter::TurnMode::ShiftMove;
    ShiftCtrl::ShiftCollectType CollectType = ShiftCtrl::ShiftCollectType::Score;
    int32_t CollectForActivate = 2000;
    bool operator==(const ShiftData&) const = default;
  };

  struct RequiredResourceData {
    ShapeType Type = ShapeType::Undefined;
    int32_t Required = 0;
    RequiredResourceManager::RequiredType RequiredType = RequiredResourceManager::RequiredType::Constant;
    bool operator==(const RequiredResourceData&) const = default;
  };

  struct ScoreData {
    // Star thresholds, index 0 for the first star; none when the file gives none.
    std::optional<std::vector<int32_t>> ScoreToStageIdx;
    // Stars reached by the score: 0 to the number of thresholds.
    int32_t DefineStageNumber(int32_t score) const;
  };

  struct PartData {
    int64_t Id = 0;
    std::shared_ptr<Grid::GridData> GridData;
    std::shared_ptr<const ::FortuneData> FortuneData = ::FortuneData::DefaultData();
    std::optional<content::ShapesGenerateMap> ShapesGenerateData;
    std::optional<content::GenericIdToShapeTypesMap> GenericIdToShapeSpawnTypes = content::GenericIdToShapeTypesMap{};
    std::optional<content::RowToColumnToShapeSpawnDataMap> RowToColumnToShapeSpawnData =
        content::RowToColumnToShapeSpawnDataMap{};
    std::optional<content::DiggedSpawnDataList> DiggedSpawnDatas;
    content::GroupToGroupPopDataMap GroupToGroupPopData;
    std::vector<RequiredResourceData> ReqiuredResourceDatas;
    int32_t AvailableSteps = -1;
    TimeSpan AvailableTimeSpan{0};
    std::optional<std::vector<EventsOfBuildersCtrl::EventData>> EventsBuildersData =
        std::vector<EventsOfBuildersCtrl::EventData>{};

    // Deep copy: the grid gets its own record.
    PartData Clone() const;
  };

  int64_t Id = -1;
  bool IsDifficult = false;
  LevelType Type = LevelType::Houseless;
  bool IsDummy = false;
  int32_t ChestId = -1;
  bool IsFullyLoaded = false;
  std::optional<std::string> BuildingFileName;
  std::optional<std::string> ScenarioName;
  LanguageManager::HintPlace AddHintPlace = LanguageManager::HintPlace::UNDEFINED;
  std::optional<RequiredResourceData> KingReqiuredResourceData;
  int32_t KingNeedProgressCount = -1;
  // Shared by every play of the level.
  std::shared_ptr<CurrentLevel::IStepsCtrl> StepsCtrl;
  std::vector<PartData> PartDataList;
  std::optional<ScoreData> LevelScoreData;
  std::vector<BoostsManager::BoostType> BoostTypes;
  std::vector<ShiftData> ShiftDatas{ShiftData{}};
  framework::OrderedSet<SuperBundleType> AvailableSuperBundleTypes;

  // Deep copy of the parts (grids included); the steps controller stays shared.
  LevelData Clone() const;
};
