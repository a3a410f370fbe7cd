#pragma once
// The record of the level being played, shared by the map, the level and the
// pet scene: its part records (global loot counts), its goals and the
// per-step rule object a level may carry (gravity switching and the like).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "level/RequiredResourceManager.h"
#include "match/TurnStarter.h"

class Item;
class Level;
class LevelStats;
class SaveManager;
class SuperBundleManager;
enum class ItemType : int32_t;
enum class SuperBundleType : int32_t;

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

  enum class LevelRewardType : int32_t { Normal = 0, Pet = 1, Room = 2, FirstAttemptDone = 3, DoneWithZeroMovesLeft = 4 };

  // The link between the level and its step rules (CurrentLevelLink.h).
  class StepsManager;

  // The process-wide record (created on first use).
  static CurrentLevel& GetInstance();
  // A fresh record (tests).
  static void ResetInstance();

  CurrentLevel();
  ~CurrentLevel();

  // The level being played; none when no level is current.
  std::shared_ptr<::Level> Level;
  std::shared_ptr<::Level> NextLevel;
  int64_t LevelId = -1;
  framework::OrderedMap<int64_t, std::shared_ptr<CurrentPart>> PartIdToCurrentPart;
  // -1 after Init, 0 after Clear.
  int32_t Score = -1;
  int32_t Stages = -1;
  int32_t CollectedStages = -1;
  bool IsDone = false;
  bool IsDoneFirstTime = false;
  bool IsPointOfNoReturnNotReached = false;
  int32_t RequestedChestEventId = -1;
  bool RequestShowDoneZoneMessage = false;
  StepsManager& StepsGameManager() { return *stepsGameManager_; }
  framework::OrderedMap<LevelRewardType, std::vector<Item>> RewardTypeToRewards;
  // Root kind -> subtype text ("" for none) -> the filed item.
  framework::OrderedMap<ItemType, framework::OrderedMap<std::string, std::shared_ptr<Item>>> TypeToSubtypeToLoot;
  ::SaveManager* SaveManager = nullptr;

  // The goals of the part being played; one for the whole process.
  ::RequiredResourceManager& RequiredResourceManager() { return requiredResourceManager_; }
  // The play's statistics; the level controller is their one writer.
  ::LevelStats& LevelStats() { return *levelStats_; }

  // Takes the save store; Score, Stages and CollectedStages become -1.
  void Init();
  // Makes `level` current. Everything that can refuse is checked first (the
  // chosen super bundles), so a refused change leaves the record as it was.
  void Change(std::shared_ptr<::Level> level, SuperBundleManager* superBundleMng,
              const std::optional<std::vector<SuperBundleType>>& selectedSuperBundles,
              std::shared_ptr<::Level> nextLevel);
  // Forgets the level and what its play left.
  void Clear();

  // A new part record of the current level, stored under the part id.
  std::shared_ptr<CurrentPart> PutCurrentPart(int64_t partId);
  void PutCurrentPart(std::shared_ptr<CurrentPart> part);
  // The stars Score reaches by the level's score data.
  int32_t DefineStageNumber() const;
  void AddRewards(LevelRewardType type, const std::vector<Item>& rewards);
  // A later loot of the same kind adds to the filed item's count.
  void AddLoot(const Item& item);
  // The part records in the form the save stores them, and their writing.
  std::vector<std::pair<int64_t, framework::OrderedMap<ShapeType, int32_t>>> PartsForSave() const;
  void WritePartsToSave(bool updateSave);

 private:
  ::RequiredResourceManager requiredResourceManager_;
  std::unique_ptr<::LevelStats> levelStats_;
  std::unique_ptr<StepsManager> stepsGameManager_;
};

GAME_ENUM_NAMES(CurrentLevel::LevelRewardType, Normal, Pet, Room, FirstAttemptDone, DoneWithZeroMovesLeft)
