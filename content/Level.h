/*
 * Joins a level's shared content data with state that belongs to one player: score, stages, locks,
 * chest, saved parts and scenario values. CreateLevel gathers that state from the save, inventory
 * and chest sources; afterwards the setters change it in memory only. The static functions at the
 * end translate between level ids, zone ids and global numbers, and those that take a global
 * number walk the zone chain.
 */
#pragma once
// A level as the map and the level scene use it: its content header and the
// player's saved state. Also the level-id and global-number arithmetic.

#include <cstdint>
#include <memory>
#include <string>

#include "board/ShapeType.h"
#include "content/LevelData.h"
#include "content/LevelServices.h"
#include "framework/collections/OrderedMap.h"
#include "save/SaveData.h"

// A forward declaration is enough here, since the class only holds and passes shared pointers to
// it.
class AbstractScenario;

// The saved progress of one part of a level: how much loot of each shape type is on record for it.
class LevelPart {
 public:
  int64_t Id = 0;
  framework::OrderedMap<ShapeType, int32_t> TypeToGlobalLootCount;
};

class Level {
 public:
  Level(int64_t zoneId, std::shared_ptr<LevelData> data, bool isLockedByDone, bool isLockedByCondition, bool isDone,
        int32_t score, int32_t stages);

  int32_t ChestId() const { return chestId_; }
  // -1 stands for no chest.
  void SetChestId(int32_t v) { chestId_ = v; }
  int64_t ZoneId() const { return zoneId_; }
  // Changes only the stored zone id; the level data, index and number stay as they were.
  void SetZoneId(int64_t v) { zoneId_ = v; }
  const std::shared_ptr<LevelData>& Data() const { return data_; }
  // Id(), Type() and IsDummy() read through this pointer, so it must not be null. The index and
  // number were computed at construction and do not follow the new data; set them as well if the
  // id changes.
  void SetData(std::shared_ptr<LevelData> v) { data_ = std::move(v); }
  int64_t Idx() const { return idx_; }
  void SetIdx(int64_t v) { idx_ = v; }
  // Positive for non-king levels, negative for king levels, and 0 when the id is negative.
  int64_t Number() const { return number_; }
  void SetNumber(int64_t v) { number_ = v; }
  // Two separate locks: this one is handed in by whoever creates the level, while
  // IsLockedByCondition comes from a king level's required resource.
  bool IsLockedByDone() const { return isLockedByDone_; }
  void SetIsLockedByDone(bool v) { isLockedByDone_ = v; }
  bool IsLockedByCondition() const { return isLockedByCondition_; }
  void SetIsLockedByCondition(bool v) { isLockedByCondition_ = v; }
  bool IsDone() const { return isDone_; }
  void SetIsDone(bool v) { isDone_ = v; }
  int32_t Score() const { return score_; }
  void SetScore(int32_t v) { score_ = v; }
  int32_t Stages() const { return stages_; }
  void SetStages(int32_t v) { stages_ = v; }
  // Null until InitScenario or the setter has supplied a scenario.
  const std::shared_ptr<AbstractScenario>& CurrentScenario() const { return currentScenario_; }
  void SetCurrentScenario(std::shared_ptr<AbstractScenario> v) { currentScenario_ = std::move(v); }
  const framework::OrderedMap<int64_t, LevelPart>& PartIdToPart() const { return partIdToPart_; }
  // Gives direct write access; PutPart keeps each key equal to the part's Id, and code that
  // inserts here has to do the same.
  framework::OrderedMap<int64_t, LevelPart>& PartIdToPart() { return partIdToPart_; }
  void SetPartIdToPart(framework::OrderedMap<int64_t, LevelPart> v) { partIdToPart_ = std::move(v); }

  int64_t Id() const { return data_->Id; }
  LevelType Type() const { return data_->Type; }
  bool IsDummy() const { return data_->IsDummy; }

  // Stores the part under its id, replacing one with the same id.
  void PutPart(const LevelPart& part);
  // Asks the source for the scenario by zone id, level id and the scenario name in the content,
  // and replaces the current one.
  void InitScenario(content::IScenarioSource& scenarioManager);
  // Returns 0 for a name that was never set, so an unset value and a stored 0 look alike.
  int32_t GetScenarioValue(const std::string& valueName) const;
  void SetScenarioValue(const std::string& valueName, int32_t value);
  void ChangeScenarioValue(const std::string& valueName, int32_t value);

  // The level of that id with the player's saved state. Raises a content
  // error when the zone cannot be loaded or does not list the level.
  static std::shared_ptr<Level> CreateLevel(int64_t levelId, const content::IInventoryCheck& inventory,
                                            content::ISaveZoneSource& saveManager,
                                            const content::IChestSource& chestsManager);
  // Works from data already at hand and loads nothing for the level itself. saveLevelData may be
  // null for a level never played; it is read only during the call and not kept.
  static std::shared_ptr<Level> CreateLevel(int64_t zoneId, std::shared_ptr<LevelData> levelData,
                                            const SaveData::SaveLevelData* saveLevelData, bool isLockedByDone,
                                            const content::IInventoryCheck& inventory,
                                            const content::IChestSource& chestsManager);

  // Example: id 30012 is in zone 3 at index 12, with local number 13.
  static int64_t DefineZoneIdById(int64_t id) { return id / 10000; }
  static int64_t DefineLevelIdxById(int64_t id) { return id % 10000; }
  static int64_t DefineLocalLevelNumberById(int64_t id) { return id % 10000 + 1; }
  // Non-king levels 1, 2, ... and king levels -1, -2, ... over the zone chain; 0 for a negative id.
  static int64_t DefineGlobalLevelNumberById(int64_t id);
  // The inverse; -1 for 0.
  static int64_t DefineLevelIdByGlobalNumber(int64_t levelGlobalNumber);
  static int64_t DefineZoneIdByGlobalNumber(int64_t levelGlobalNumber) {
    return DefineLevelIdByGlobalNumber(levelGlobalNumber) / 10000;
  }
  // Zone numbers start at 1 while zone ids start at 0.
  static int64_t DefineZoneNumberByGlobalNumber(int64_t levelGlobalNumber) {
    return DefineLevelIdByGlobalNumber(levelGlobalNumber) / 10000 + 1;
  }

 private:
  int32_t chestId_ = -1;
  int64_t zoneId_;
  // Declared before idx_ and number_, which the constructor computes from it; members are
  // initialised in declaration order.
  std::shared_ptr<LevelData> data_;
  int64_t idx_;
  int64_t number_;
  bool isLockedByDone_;
  bool isLockedByCondition_;
  bool isDone_;
  int32_t score_;
  int32_t stages_;
  std::shared_ptr<AbstractScenario> currentScenario_;
  framework::OrderedMap<int64_t, LevelPart> partIdToPart_;
  // Kept apart from the saved parts: CreateLevel does not fill it, so a new level starts with no
  // values.
  std::unordered_map<std::string, int32_t> scenarioValues_;
};
