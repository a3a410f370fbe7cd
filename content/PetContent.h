#pragma once
// The pet scene's JSON content: the treasure chests ("pet_treasures"), the
// skins ("pet_skins"), the room objects ("room_objects") and the room slots
// ("room_locations_info"). Field names are the record field names; an absent
// field keeps its default. A missing or broken file raises
// content::ContentError naming the resource.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pet_content {

inline constexpr std::string_view TreasurePath = "pet_treasures";
inline constexpr std::string_view SkinsPath = "pet_skins";
inline constexpr std::string_view RoomObjectsPath = "room_objects";
inline constexpr std::string_view RoomLocationsInfoPath = "room_locations_info";

struct TreasureEntry {
  std::string Type;
  int32_t Count = 0;
  int32_t Weight = 0;
};
struct TreasureChestGroup {
  static constexpr int32_t MaxGroupChance = 100;
  int32_t Chance = 0;
  std::vector<TreasureEntry> List;
};
struct TreasureChestRecord {
  int32_t Id = 0;
  std::string ChestRarity;
  int32_t BaseWeight = 0;
  int32_t WeightDecreaseWhenRolled = 0;
  int32_t WeightRestoreWhenNotRolled = 0;
  std::vector<TreasureChestGroup> List;
};
struct TreasureCollection {
  std::vector<TreasureChestRecord> Collection;
};

struct PetSkinNode {
  std::string PartName;
  std::string SpriteName;
  float OffsetX = 0;
  float OffsetY = 0;
  float Scale = 1;
  int32_t SortingOrderOffset = 1;
  bool MirrorX = false;
  bool MirrorY = false;
  bool DisableParentRenderer = false;
};
struct PetSkinData {
  std::string Type;
  std::vector<PetSkinNode> Nodes;
};
struct PetSkinsCollection {
  std::vector<PetSkinData> Collection;
};

struct RoomObjectNode {
  std::string SpriteName;
  float OffsetX = 0;
  float OffsetY = 0;
  float Scale = 1;
  int32_t SortingOrderOffset = 1;
  bool MirrorX = false;
  bool MirrorY = false;
};
struct RoomObjectTemplate {
  int32_t SortingOrderOffset = 0;
  std::string Type;
  std::string Location;
  float OffsetX = 0;
  float OffsetY = 0;
  bool MirrorX = false;
  bool MirrorY = false;
  float Scale = 1;
  std::vector<RoomObjectNode> Nodes;
};
struct RoomObjectsCollection {
  std::vector<RoomObjectTemplate> Collection;
};

struct JSONRoomLocationInfo {
  std::string LocationName;
  std::string Bundle;
  int64_t UnlockLevelNumber = 0;
};
struct RoomLocationInfoCollection {
  std::vector<JSONRoomLocationInfo> Collection;
};

// From JSON text; `resource` names the file in errors.
TreasureCollection ParseTreasures(const std::string& json, std::string_view resource = TreasurePath);
PetSkinsCollection ParseSkins(const std::string& json, std::string_view resource = SkinsPath);
RoomObjectsCollection ParseRoomObjects(const std::string& json, std::string_view resource = RoomObjectsPath);
RoomLocationInfoCollection ParseRoomLocations(const std::string& json,
                                              std::string_view resource = RoomLocationsInfoPath);

// The text resource, or ContentError when it is missing.
std::string LoadResourceText(std::string_view resource);

}  // namespace pet_content
