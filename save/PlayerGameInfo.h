/*
 * Nested value types that make up one snapshot, with PlayerGameInfo outermost and the event and
 * exploration parts optional inside it. Equality is member by member at each level, so an absent
 * list differs from an empty one.
 */
#pragma once
// Snapshot of the player's holdings and progress, built by the save store and
// carried by every inventory journal event.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/Item.h"
#include "save/IngameEventType.h"

class PlayerCompletedEventInfo {
 public:
  IngameEventType Type = IngameEventType::Chest;
  std::optional<std::vector<int32_t>> CompletedPartIds;
  friend bool operator==(const PlayerCompletedEventInfo&, const PlayerCompletedEventInfo&) = default;
};

class PlayerCurrentEventInfo {
 public:
  IngameEventType Type = IngameEventType::Chest;
  int32_t PartId = 0;
  // Compared in order: {1, 2} and {2, 1} count as different progress, so whoever fills the list
  // must keep a stable order.
  std::optional<std::vector<int64_t>> FinishedLevels;
  friend bool operator==(const PlayerCurrentEventInfo&, const PlayerCurrentEventInfo&) = default;
};

class PlayerEventsInfo {
 public:
  std::optional<std::vector<PlayerCompletedEventInfo>> CompletedEvents;
  std::optional<std::vector<PlayerCurrentEventInfo>> CurrentEvents;
  friend bool operator==(const PlayerEventsInfo&, const PlayerEventsInfo&) = default;
};

class PlayerExploredInfo {
 public:
  int64_t ZoneId = 0;
  // By ISaveContent's default arithmetic the zone is the level id divided by 10000, so 10005 lies
  // in zone 1. Nothing here enforces that the fields agree.
  int64_t LevelId = 0;
  int64_t LevelNumber = 0;

  // "zone_id=1 level_id=10005 global_id=6"
  std::string ToString() const;
  friend bool operator==(const PlayerExploredInfo&, const PlayerExploredInfo&) = default;
};

class PlayerGameInfo {
 public:
  std::optional<std::vector<Item>> Items;
  int32_t CollectedStars = 0;
  int32_t StairwayLevel = 0;  // never set
  std::optional<PlayerEventsInfo> EventsInfo;
  std::optional<PlayerExploredInfo> ExploredInfo;
  friend bool operator==(const PlayerGameInfo&, const PlayerGameInfo&) = default;
};
