#pragma once
// The record of the level being played, shared by the map, the level and the
// pet scene: its part records (global loot counts), its goals and the
// per-step rule object a level may carry (gravity switching and the like).

#include <cstdint>
#include <memory>
#include <vector>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "level/RequiredResourceManager.h"
#include "match/TurnStarter.h"

class CurrentLevel {
 public:
  class ILinkCtrl;

  class IStepsCtrl {
   public:
    virtual ~IStepsCtrl() = default;
    virtual void Init(ILinkCtrl* linkCtrl) = 0;
    virtual void FirstRun() = 0;
    virtual void OnProcessCombo(int matchesCount) = 0;
    virtual void OnProcessSuperCombo(int matchesCount) = 0;
    virtual void OnPlayerStep(TurnStarter::TurnMode mode, bool tryStep) = 0;
  };

  // Who answers the level's step rules when they push pieces to the board
  // (the shape generator).
  class IStackObserver {
   public:
    virtual ~IStackObserver() = default;
    virtual bool TryPushPopToStackForGrid(ShapeGroup group) = 0;
    virtual bool TryPushPopToStackForGrid(ShapeGroup group, float chance) = 0;
    virtual bool TryPushPopToStackForGrid(ShapeType type) = 0;
    virtual bool TryPushPopToStackForGrid(ShapeType type, float chance) = 0;
    virtual void PushToStackForGrid(ShapeType type, bool shapeFromPopCtrl, std::vector<int32_t> spawnAxes) = 0;
  };

  // One part of the level being played.
  struct CurrentPart {
    int64_t LevelId = -1;
    int64_t Id = 0;
    framework::OrderedMap<ShapeType, int32_t> TypeToGlobalLootCount;

    // Stores the count for the type. Writing the part records to the save
    // joins with the level controller.
    void PutGlobalLootCount(ShapeType type, int32_t globalLootCount, bool updateSave);
  };

  // The process-wide record (created on first use).
  static CurrentLevel& GetInstance();
  // A fresh record (tests, and leaving the level scene).
  static void ResetInstance();

  int64_t LevelId = -1;
  framework::OrderedMap<int64_t, std::shared_ptr<CurrentPart>> PartIdToCurrentPart;

  // The goals of the part being played; one for the whole process.
  ::RequiredResourceManager& RequiredResourceManager() { return requiredResourceManager_; }
  // On leaving a level: nothing may be collected for its goals any more.
  void Clear() { requiredResourceManager_.Clear(); }

  // A new part record of the current level, stored under the part id.
  std::shared_ptr<CurrentPart> PutCurrentPart(int64_t partId);

 private:
  ::RequiredResourceManager requiredResourceManager_;
};
