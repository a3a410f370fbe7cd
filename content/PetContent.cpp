/*
 * Turns the pet scene's JSON texts into plain record structs, all along one path: a Parse function
 * calls ParseCollection, which parses the text, takes the root member "Collection" and reads each
 * element with the Read function of that record. The Read functions use Member for single fields
 * and List for nested arrays. The work runs inside InFile, so a failure at any depth comes out as
 * a ContentError that names the resource. Skins, room objects and room locations are checked for
 * repeated names afterwards.
 */
#include "content/PetContent.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "content/ContentError.h"
#include "content/JsonUtilities.h"
#include "engine/Resources.h"

namespace pet_content {
namespace {

using nlohmann::json;

template <typename T>
void Member(const json& j, const char* name, T& out, std::string_view kind) {
  JsonUtilities::ReadMember(j, name, out, kind);
}
// The field and both bounds share one type parameter, so the bounds must have exactly the field's
// type; a mismatch does not compile.
template <typename T>
void Member(const json& j, const char* name, T& out, std::string_view kind, T low, T high) {
  JsonUtilities::ReadMember(j, name, out, kind, low, high);
}
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// A name that two records of one file share: the second would hide the first.
template <typename C, typename Key>
void RefuseRepeats(const C& records, const char* member, Key key) {
  // Names are compared exactly, letter case included. The throw is a plain std::invalid_argument,
  // so callers wrap the check in InFile to get the resource name added.
  std::set<std::string> seen;
  for (const auto& record : records)
    if (!seen.insert(key(record)).second)
      throw std::invalid_argument("member '" + std::string(member) + "': '" + key(record) + "' repeats");
}

// An array member read element by element; absent keeps the list empty.
template <typename T, typename F>
void List(const json& j, const char* name, std::vector<T>& out, std::string_view kind, F read) {
  if (!j.is_object()) throw std::invalid_argument("a " + std::string(kind) + " record must be an object");
  auto it = j.find(name);
  // An absent member and an explicit null are treated alike: the list keeps what it held, which is
  // nothing for the new records passed here. A member of another kind, such as an object, is an
  // error.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) throw std::invalid_argument("member '" + std::string(name) + "' of " + std::string(kind) +
                                                   " must be an array");
  for (const auto& element : *it) out.push_back(read(element));
}

// Any failure of `work` as a content error of the file.
template <typename F>
auto InFile(std::string_view resource, F work) {
  // Only the text of the caught exception is kept; its type gives way to ContentError.
  try {
    return work();
  } catch (const std::exception& e) {
    throw content::ContentError(std::string(resource), e.what());
  }
}

template <typename C, typename F>
C Parse(const std::string& text, std::string_view resource, F read) {
  // json::parse has to run inside the lambda, or malformed text would leave as the library's own
  // exception without the resource name.
  return InFile(resource, [&] { return read(json::parse(text)); });
}

TreasureEntry ReadEntry(const json& j) {
  TreasureEntry e;
  Member(j, "Type", e.Type, "TreasureEntry");
  // A written count starts at 1, and only an absent one leaves the default 0. A weight, in
  // contrast, may be written as 0.
  Member(j, "Count", e.Count, "TreasureEntry", 1, kMax32);
  Member(j, "Weight", e.Weight, "TreasureEntry", 0, kMax32);
  return e;
}
TreasureChestGroup ReadGroup(const json& j) {
  TreasureChestGroup g;
  Member(j, "Chance", g.Chance, "TreasureChestGroup", 0, TreasureChestGroup::MaxGroupChance);
  List(j, "List", g.List, "TreasureChestGroup", ReadEntry);
  return g;
}
TreasureChestRecord ReadChest(const json& j) {
  TreasureChestRecord c;
  Member(j, "Id", c.Id, "TreasureChest");
  Member(j, "ChestRarity", c.ChestRarity, "TreasureChest");
  Member(j, "BaseWeight", c.BaseWeight, "TreasureChest", 0, kMax32);
  Member(j, "WeightDecreaseWhenRolled", c.WeightDecreaseWhenRolled, "TreasureChest", 0, kMax32);
  Member(j, "WeightRestoreWhenNotRolled", c.WeightRestoreWhenNotRolled, "TreasureChest", 0, kMax32);
  List(j, "List", c.List, "TreasureChest", ReadGroup);
  return c;
}

// The placement fields that skin nodes and room object nodes share.
template <typename N>
void ReadPlacement(const json& j, N& n, std::string_view kind) {
  // Works for both node types because their fields have the same names; a placement field added
  // here has to exist in both structs.
  Member(j, "SpriteName", n.SpriteName, kind);
  Member(j, "OffsetX", n.OffsetX, kind);
  Member(j, "OffsetY", n.OffsetY, kind);
  Member(j, "Scale", n.Scale, kind);
  Member(j, "SortingOrderOffset", n.SortingOrderOffset, kind);
  Member(j, "MirrorX", n.MirrorX, kind);
  Member(j, "MirrorY", n.MirrorY, kind);
}

PetSkinNode ReadSkinNode(const json& j) {
  PetSkinNode n;
  Member(j, "PartName", n.PartName, "PetSkinNode");
  ReadPlacement(j, n, "PetSkinNode");
  Member(j, "DisableParentRenderer", n.DisableParentRenderer, "PetSkinNode");
  return n;
}
PetSkinData ReadSkin(const json& j) {
  PetSkinData s;
  Member(j, "Type", s.Type, "PetSkinData");
  List(j, "Nodes", s.Nodes, "PetSkinData", ReadSkinNode);
  return s;
}

RoomObjectNode ReadRoomNode(const json& j) {
  RoomObjectNode n;
  ReadPlacement(j, n, "RoomObjectNode");
  return n;
}
RoomObjectTemplate ReadRoomObject(const json& j) {
  RoomObjectTemplate t;
  Member(j, "SortingOrderOffset", t.SortingOrderOffset, "RoomObjectTemplate");
  Member(j, "Type", t.Type, "RoomObjectTemplate");
  Member(j, "Location", t.Location, "RoomObjectTemplate");
  Member(j, "OffsetX", t.OffsetX, "RoomObjectTemplate");
  Member(j, "OffsetY", t.OffsetY, "RoomObjectTemplate");
  Member(j, "MirrorX", t.MirrorX, "RoomObjectTemplate");
  Member(j, "MirrorY", t.MirrorY, "RoomObjectTemplate");
  Member(j, "Scale", t.Scale, "RoomObjectTemplate");
  List(j, "Nodes", t.Nodes, "RoomObjectTemplate", ReadRoomNode);
  return t;
}

JSONRoomLocationInfo ReadLocation(const json& j) {
  JSONRoomLocationInfo l;
  Member(j, "LocationName", l.LocationName, "JSONRoomLocationInfo");
  Member(j, "Bundle", l.Bundle, "JSONRoomLocationInfo");
  // The lower bound is spelled int64_t{1} to match the type of the field and of the upper bound; a
  // plain 1 would be an int. An absent number stays 0, a value below the range for written ones.
  Member(j, "UnlockLevelNumber", l.UnlockLevelNumber, "JSONRoomLocationInfo", int64_t{1},
         std::numeric_limits<int64_t>::max());
  return l;
}

}  // namespace

namespace {
// A root record whose one member is the array "Collection".
template <typename C, typename R>
C ParseCollection(const std::string& text, std::string_view resource, const char* kind, R read) {
  return Parse<C>(text, resource, [&](const json& j) {
    C c;
    List(j, "Collection", c.Collection, kind, read);
    return c;
  });
}
}  // namespace

TreasureCollection ParseTreasures(const std::string& text, std::string_view resource) {
  return ParseCollection<TreasureCollection>(text, resource, "TreasureCollection", ReadChest);
}

PetSkinsCollection ParseSkins(const std::string& text, std::string_view resource) {
  auto skins = ParseCollection<PetSkinsCollection>(text, resource, "PetSkinsCollection", ReadSkin);
  // A second InFile is needed because the one inside ParseCollection has already returned. The
  // same holds for the two parsers below.
  InFile(resource, [&] {
    RefuseRepeats(skins.Collection, "Type", [](const PetSkinData& s) { return s.Type; });
  });
  return skins;
}

RoomObjectsCollection ParseRoomObjects(const std::string& text, std::string_view resource) {
  auto objects = ParseCollection<RoomObjectsCollection>(text, resource, "RoomObjectsCollection", ReadRoomObject);
  InFile(resource, [&] {
    RefuseRepeats(objects.Collection, "Type", [](const RoomObjectTemplate& t) { return t.Type; });
  });
  return objects;
}

RoomLocationInfoCollection ParseRoomLocations(const std::string& text, std::string_view resource) {
  auto locations =
      ParseCollection<RoomLocationInfoCollection>(text, resource, "RoomLocationInfoCollection", ReadLocation);
  InFile(resource, [&] {
    RefuseRepeats(locations.Collection, "LocationName", [](const JSONRoomLocationInfo& l) { return l.LocationName; });
  });
  return locations;
}

std::string LoadResourceText(std::string_view resource) {
  // Only a missing resource is an error here; whether the text is valid JSON shows later, in the
  // Parse functions.
  auto text = engine::Resources::LoadText(resource);
  if (!text) throw content::ContentError(std::string(resource), "the resource is missing");
  return *text;
}

}  // namespace pet_content
