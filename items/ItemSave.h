#pragma once
// The item subsystem's access to the live save record.

#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace item_save {

// The player part of the live record; throws std::logic_error when no record is loaded.
SaveData::SavePlayerData& PlayerRecord(SaveManager& saveManager);

// A table of the player record, made when an older save lacks it.
template <typename K>
framework::OrderedMap<K, int32_t>& Table(std::optional<framework::OrderedMap<K, int32_t>>& slot) {
  if (!slot) slot.emplace();
  return *slot;
}

// Holds the save store's writes for one item operation: everything asked for
// inside becomes one write when the scope ends. A write that fails while an
// exception is already leaving is logged, not thrown.
class SaveHoldScope {
 public:
  explicit SaveHoldScope(SaveManager& saveManager) : saveManager_(saveManager) { saveManager_.HoldSaves(); }
  ~SaveHoldScope() noexcept(false);
  SaveHoldScope(const SaveHoldScope&) = delete;
  SaveHoldScope& operator=(const SaveHoldScope&) = delete;

 private:
  SaveManager& saveManager_;
  int uncaught_ = std::uncaught_exceptions();
};

}  // namespace item_save
