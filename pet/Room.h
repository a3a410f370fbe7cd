#pragma once
// The pet's room: slots (locations named by RoomObjectSlotType members) that
// open after a level and are bought for stars, the objects placed in them, the
// process-wide slot table with the progress towards the next slot, and the
// drawing of an object into a slot of the room view's headless model.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/PetContent.h"
#include "framework/collections/OrderedMap.h"
#include "pet/PetSkins.h"
#include "pet/PetTypes.h"
#include "shop/ShopTypes.h"

using RoomObjectTemplate = pet_content::RoomObjectTemplate;
using RoomObjectNode = pet_content::RoomObjectNode;

class IRoomObject {
 public:
  virtual ~IRoomObject() = default;
  virtual const RoomObjectTemplate& Template() const = 0;
  // An absent or empty location fits every object.
  virtual bool IsLocationValid(const std::optional<std::string>& location) const = 0;
  virtual RoomObjectType Type() const = 0;
  virtual void Init(RoomObjectType type, RoomObjectTemplate objectTemplate) = 0;
  virtual const std::vector<RoomObjectNode>& Content() const = 0;
};

class RoomObject final : public IRoomObject {
 public:
  const RoomObjectTemplate& Template() const override { return template_; }
  bool IsLocationValid(const std::optional<std::string>& location) const override;
  RoomObjectType Type() const override { return type_; }
  void Init(RoomObjectType type, RoomObjectTemplate objectTemplate) override;
  const std::vector<RoomObjectNode>& Content() const override { return template_.Nodes; }

 private:
  RoomObjectType type_ = RoomObjectType::Empty;
  RoomObjectTemplate template_;
};

// One drawn object in a slot, with its sprite parts.
struct RoomObjectView {
  std::string Name;
  int32_t SortingOrder = 0;
  std::string SortingLayer;
  float LocalX = 0, LocalY = 0;
  float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
  std::vector<SkinPartView> Parts;
};

// One slot container of the room view.
struct RoomObjectContainerView {
  std::string Name;
  std::string SortingLayer = "Default";
  int32_t SortingOrder = 0;
  float ControlPointX = 0, ControlPointY = 0;
  std::vector<std::unique_ptr<RoomObjectView>> Children;
};

class RoomObjectLocationsMap {
 public:
  std::vector<RoomObjectContainerView*> parts;
  framework::OrderedMap<std::string, RoomObjectContainerView*> LocationIdToContainer;
  // Two containers of one name are a content fault (std::invalid_argument).
  void Init();
};

class IRoomView {
 public:
  virtual ~IRoomView() = default;
  virtual RoomObjectLocationsMap& Map() = 0;
};

class IRoomObjectsProvider {
 public:
  virtual ~IRoomObjectsProvider() = default;
  virtual const IRoomObject& ProvideObjectByType(const std::string& type) = 0;
  virtual void CreateAndProvideRoomObjectPartView(const RoomObjectNode& part, const std::string& name,
                                                  RoomObjectView& parent, const PetSprite& sprite) = 0;
  virtual bool IsForLocation(RoomObjectType type, const std::optional<std::string>& location) = 0;
};

// The pet scene's objects: all of "room_objects".
class RoomObjectTable final : public IRoomObjectsProvider {
 public:
  // Unknown types are skipped; a second template of one type raises ContentError.
  void Load(const pet_content::RoomObjectsCollection& collection);
  void LoadResource();
  // A type without a loaded object raises std::invalid_argument.
  const IRoomObject& ProvideObjectByType(const std::string& type) override;
  void CreateAndProvideRoomObjectPartView(const RoomObjectNode& part, const std::string& name, RoomObjectView& parent,
                                          const PetSprite& sprite) override;
  bool IsForLocation(RoomObjectType type, const std::optional<std::string>& location) override;

 private:
  framework::OrderedMap<RoomObjectType, RoomObject> objects_;
};

class RoomObjectHelper {
 public:
  static constexpr std::string_view AtlasPath = "Sprites/PetScene/room_objects";
  void Init(IRoomView& roomView, IRoomObjectsProvider& provider, IPetSpriteProvider& spriteProvider);
  // Draws the object into the slot, replacing what stood there; the view only.
  void ChangeRoomObject(const std::string& locationId, const std::string& objectType);

 private:
  IRoomView* roomView_ = nullptr;
  IRoomObjectsProvider* provider_ = nullptr;
  IPetSpriteProvider* spriteProvider_ = nullptr;
};

class RoomLocationsInfoHolder {
 public:
  static constexpr std::string_view RoomLocationsInfoFileName = pet_content::RoomLocationsInfoPath;
  struct RoomLocationInfo {
    std::string LocationName;
    ShopItemBundleType Bundle{};
    int64_t UnlockLevelId = 0;
  };
  using LevelIdOf = std::function<int64_t(int64_t globalLevelNumber)>;

  // The first call loads "room_locations_info".
  static RoomLocationsInfoHolder& GetInstance();
  static void ResetInstance();
  // Tests: the holder over a given table and level numbering.
  static RoomLocationsInfoHolder& LoadInstance(const pet_content::RoomLocationInfoCollection& collection,
                                               LevelIdOf levelIdOf);

  void LoadInfo(const pet_content::RoomLocationInfoCollection& collection, const LevelIdOf& levelIdOf);
  // An unknown name raises std::invalid_argument.
  const RoomLocationInfo& GetLocationInfo(const std::string& location) const;
  const framework::OrderedMap<std::string, RoomLocationInfo>& GetLocationsInfo() const { return locationsInfo_; }
  std::optional<std::string> TryFindLocationByUnlockLevelId(int64_t levelId) const;
  float GetProgressToNextSlot(int64_t levelNumberCurrentProgress) const;

 private:
  framework::OrderedMap<std::string, RoomLocationInfo> locationsInfo_;
  std::vector<int64_t> unlockProgressLevelNumbersSorted_;
};
