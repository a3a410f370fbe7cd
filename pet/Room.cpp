/*
 * Loads the room's objects and slots from content, draws a chosen object into a slot of the room
 * view, and measures how far the player is from the next slot. Drawing goes from the slot's
 * container to the object's template and then to its nodes, each level adding its sorting offset
 * to the one above. The slot table is a single instance for the whole process, loaded on first use
 * and replaced as a whole.
 */
#include "pet/Room.h"

#include <algorithm>
#include <stdexcept>

#include "content/ContentError.h"
#include "content/Level.h"

bool RoomObject::IsLocationValid(const std::optional<std::string>& location) const {
  return !location || location->empty() || *location == template_.Location;
}

void RoomObject::Init(RoomObjectType type, RoomObjectTemplate objectTemplate) {
  type_ = type;
  template_ = std::move(objectTemplate);
}

void RoomObjectLocationsMap::Init() {
  LocationIdToContainer.clear();
  // The index holds plain pointers, so the containers must outlive it, and Init has to run again
  // when parts changes.
  for (RoomObjectContainerView* part : parts)
    if (!LocationIdToContainer.emplace(part->Name, part).second)
      throw std::invalid_argument("the room view has two slot containers named '" + part->Name + "'");
}

void RoomObjectTable::Load(const pet_content::RoomObjectsCollection& collection) {
  objects_.clear();
  for (const auto& t : collection.Collection) {
    RoomObjectType type{};
    if (!framework::TryParseEnum(t.Type, type)) continue;
    RoomObject object;
    object.Init(type, t);
    // Unlike skins, where the later entry wins, a repeated object type stops the load.
    if (!objects_.emplace(type, std::move(object)).second)
      throw content::ContentError(std::string(pet_content::RoomObjectsPath),
                                  "room object " + t.Type + " has a second template");
  }
}

void RoomObjectTable::LoadResource() {
  Load(pet_content::ParseRoomObjects(pet_content::LoadResourceText(pet_content::RoomObjectsPath)));
}

const IRoomObject& RoomObjectTable::ProvideObjectByType(const std::string& type) {
  const auto* object = objects_.TryGet(framework::ParseEnum<RoomObjectType>(type));
  // The returned reference points into the table and ends with the next Load.
  if (!object) throw std::invalid_argument("no room object of type " + type + " is loaded");
  return *object;
}

void RoomObjectTable::CreateAndProvideRoomObjectPartView(const RoomObjectNode& part, const std::string& name,
                                                         RoomObjectView& parent, const PetSprite& sprite) {
  SkinPartView view;
  view.Name = name;
  view.Sprite = sprite;
  view.LocalX = part.OffsetX;
  view.LocalY = part.OffsetY;
  view.ScaleX = part.MirrorX ? -part.Scale : part.Scale;
  view.ScaleY = part.MirrorY ? -part.Scale : part.Scale;
  view.ScaleZ = part.Scale;
  // Layer and order are read from the parent, so the caller has to set them before it adds parts.
  view.SortingLayer = parent.SortingLayer;
  view.SortingOrder = parent.SortingOrder + part.SortingOrderOffset;
  parent.Parts.push_back(std::move(view));
}

bool RoomObjectTable::IsForLocation(RoomObjectType type, const std::optional<std::string>& location) {
  const auto* object = objects_.TryGet(type);
  // A type that is not loaded fits nowhere, even when no location is given.
  return object && object->IsLocationValid(location);
}

void RoomObjectHelper::Init(IRoomView& roomView, IRoomObjectsProvider& provider, IPetSpriteProvider& spriteProvider) {
  roomView_ = &roomView;
  provider_ = &provider;
  spriteProvider_ = &spriteProvider;
}

void RoomObjectHelper::ChangeRoomObject(const std::string& locationId, const std::string& objectType) {
  auto** found = roomView_->Map().LocationIdToContainer.TryGet(locationId);
  // An unknown slot is refused before anything in the view changes.
  if (!found) throw std::invalid_argument("the room view has no slot " + locationId);
  RoomObjectContainerView& container = **found;
  container.Children.clear();
  const IRoomObject& object = provider_->ProvideObjectByType(objectType);
  const auto& t = object.Template();
  auto view = std::make_unique<RoomObjectView>();
  view->Name = objectType;
  view->LocalX = t.OffsetX;
  view->LocalY = t.OffsetY;
  view->ScaleX = t.MirrorX ? -t.Scale : t.Scale;
  view->ScaleY = t.MirrorY ? -t.Scale : t.Scale;
  view->ScaleZ = t.Scale;
  view->SortingLayer = container.SortingLayer;
  // With a container at 10, a template offset of 2 and a node offset of 1, the object is drawn at
  // 12 and that part at 13.
  view->SortingOrder = container.SortingOrder + t.SortingOrderOffset;
  for (const auto& node : object.Content())
    provider_->CreateAndProvideRoomObjectPartView(node, node.SpriteName, *view,
                                                  spriteProvider_->ProvideSprite(node.SpriteName, std::string(AtlasPath)));
  container.Children.push_back(std::move(view));
}

// ---- the slot table ----------------------------------------------------------------------------

namespace {
// The function-local static is created on first use, so it does not depend on the order in which
// other files' globals are initialised.
std::unique_ptr<RoomLocationsInfoHolder>& Holder() {
  static std::unique_ptr<RoomLocationsInfoHolder> holder;
  return holder;
}
}  // namespace

RoomLocationsInfoHolder& RoomLocationsInfoHolder::GetInstance() {
  if (!Holder())
    LoadInstance(pet_content::ParseRoomLocations(pet_content::LoadResourceText(RoomLocationsInfoFileName)),
                 [](int64_t n) { return Level::DefineLevelIdByGlobalNumber(n); });
  return *Holder();
}

// The next GetInstance loads the table again. References taken earlier are dead after this call.
void RoomLocationsInfoHolder::ResetInstance() { Holder().reset(); }

RoomLocationsInfoHolder& RoomLocationsInfoHolder::LoadInstance(const pet_content::RoomLocationInfoCollection& collection,
                                                               LevelIdOf levelIdOf) {
  // The new holder is filled before it replaces the old one, so when loading throws, the old table
  // stays in place.
  auto holder = std::make_unique<RoomLocationsInfoHolder>();
  holder->LoadInfo(collection, levelIdOf);
  Holder() = std::move(holder);
  return *Holder();
}

void RoomLocationsInfoHolder::LoadInfo(const pet_content::RoomLocationInfoCollection& collection,
                                       const LevelIdOf& levelIdOf) {
  // Built aside and moved in at the end, because levelIdOf may throw halfway through. A later
  // entry with the same location name replaces the earlier.
  framework::OrderedMap<std::string, RoomLocationInfo> map;
  for (const auto& entry : collection.Collection) {
    ShopItemBundleType bundle{};
    if (!framework::TryParseEnum(entry.Bundle, bundle)) continue;
    map.insert_or_assign(entry.LocationName,
                         RoomLocationInfo{entry.LocationName, bundle, levelIdOf(entry.UnlockLevelNumber)});
  }
  locationsInfo_ = std::move(map);
  unlockProgressLevelNumbersSorted_.clear();
  // These are global level numbers, as GetProgressToNextSlot expects, while the map above keeps
  // level ids. Entries skipped above for their bundle are counted here too.
  for (const auto& entry : collection.Collection) unlockProgressLevelNumbersSorted_.push_back(entry.UnlockLevelNumber);
  std::sort(unlockProgressLevelNumbersSorted_.begin(), unlockProgressLevelNumbersSorted_.end());
}

const RoomLocationsInfoHolder::RoomLocationInfo& RoomLocationsInfoHolder::GetLocationInfo(
    const std::string& location) const {
  if (const auto* info = locationsInfo_.TryGet(location)) return *info;
  throw std::invalid_argument("no room slot " + location + " in " + std::string(RoomLocationsInfoFileName));
}

std::optional<std::string> RoomLocationsInfoHolder::TryFindLocationByUnlockLevelId(int64_t levelId) const {
  // When several slots open after the same level, the first in the map's order is returned.
  for (const auto& [name, info] : locationsInfo_)
    if (info.UnlockLevelId == levelId) return name;
  return std::nullopt;
}

float RoomLocationsInfoHolder::GetProgressToNextSlot(int64_t p) const {
  const auto& l = unlockProgressLevelNumbersSorted_;
  const auto it = std::lower_bound(l.begin(), l.end(), p);
  // Reaching an unlock level exactly reads as full, and so does having passed the last one or
  // having no slots at all.
  if (it == l.end() || *it == p) return 1.0f;
  // Progress runs between the neighbouring unlock levels, the first stretch starting at 0. With
  // slots at 10 and 25, level 4 gives 4/10 = 0.4 and level 16 gives (16 - 10) / (25 - 10) = 0.4.
  const int64_t a = it == l.begin() ? 0 : *(it - 1);
  const int64_t b = *it;
  // Reached when the first slot opens at 0 and the progress is negative; a and b would both be 0
  // and the division below would be by zero.
  if (b == 0) return 1.0f;
  return static_cast<float>(p - a) / static_cast<float>(b - a);
}
