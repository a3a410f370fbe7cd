#pragma once
// What building a Level needs from other subsystems, as narrow interfaces:
// the saved zone record (the save store), the king-level resource check (the
// inventory), the chests placed on levels (the chest registry) and level
// scenarios (level play). Their owners implement these.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/LevelData.h"
#include "save/SaveData.h"

class AbstractScenario;

namespace content {

class ISaveZoneSource {
 public:
  virtual ~ISaveZoneSource() = default;
  // SaveManager::GetRenewedSaveZoneData(zoneId, create).
  virtual SaveData::SaveZoneData* GetRenewedSaveZoneData(int64_t zoneId, bool create) = 0;
};

class IInventoryCheck {
 public:
  virtual ~IInventoryCheck() = default;
  // Inventory::CanUseItem: the inventory holds at least Required of Type.
  virtual bool CanUseItem(const LevelData::RequiredResourceData& requiredResourceData) const = 0;
};

class IChestSource {
 public:
  virtual ~IChestSource() = default;
  // Id of the chest placed on the level, collected or not; none without chest.
  virtual std::optional<int32_t> GetChestIdByLevelId(int64_t levelId) const = 0;
  // Id of the level's chest when not yet collected; none otherwise.
  virtual std::optional<int32_t> TryGetNotCollectedChestIdByLevelId(int64_t levelId) const = 0;
};

class IScenarioSource {
 public:
  virtual ~IScenarioSource() = default;
  virtual std::shared_ptr<AbstractScenario> GetScenario(int64_t zoneId, int64_t levelId,
                                                        const std::optional<std::string>& name) = 0;
};

// The chest registry the level header reader asks (ChestsManager::GetInstance()
// in the game); none means no level has a chest.
void SetChestSource(std::shared_ptr<const IChestSource> source);
const IChestSource* ChestSource();

}  // namespace content
