#pragma once
// The tables of a level part that the part-table sections fill: shape
// generation chances, pre-placed shapes, buried objects and spawn limits per
// shape group. LevelData nests these records (LevelData::TypePopData, ...).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/GridPosition.h"
#include "board/ShapeSpawnData.h"
#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"

class KWRewardCollection;

namespace content {

// An object buried under the clouds of a part, spanning two corners.
struct DiggedSpawnData {
  ShapeType Type = ShapeType::Undefined;
  GridPosition FirstCoordinate;
  GridPosition SecondCoordinate;
  std::shared_ptr<KWRewardCollection> RewardCollection;  // chests only
};

// Spawn limits of one shape type inside a group.
struct TypePopData {
  ShapeType Type = ShapeType::Undefined;
  int32_t MaxCount = -1;
  int32_t MaxCountInSession = -1;
  int32_t MaxLootCount = -1;
  int32_t MaxGlobalLootCount = -1;
  bool StepIsRefill = false;
  int32_t StepsPeriod = -1;
  float Chance = -1.0f;

  static TypePopData CreateDefault(ShapeType type) {
    TypePopData d;
    d.Type = type;
    d.MaxCount = 0;
    d.MaxLootCount = 0;
    d.MaxGlobalLootCount = 0;
    d.StepsPeriod = 0;
    d.Chance = 0.0f;
    d.StepIsRefill = false;
    return d;  // MaxCountInSession stays unset
  }

  bool operator==(const TypePopData&) const = default;
};

// Spawn limits of one shape group.
struct GroupPopData {
  framework::OrderedMap<ShapeType, TypePopData> TypeToTypePopData;
  int32_t MaxTotalCount = -1;
  std::vector<int32_t> SpawnAxes;
};

using ShapesGenerateMap = framework::OrderedMap<ShapeType, float>;
using GenericIdToShapeTypesMap = framework::OrderedMap<int32_t, std::vector<ShapeType>>;
using ColumnToShapeSpawnData = framework::OrderedMap<int32_t, ShapeSpawnData>;
using RowToColumnToShapeSpawnDataMap = framework::OrderedMap<int32_t, ColumnToShapeSpawnData>;
using DiggedSpawnDataList = std::vector<DiggedSpawnData>;
using GroupToGroupPopDataMap = framework::OrderedMap<ShapeGroup, GroupPopData>;

}  // namespace content
