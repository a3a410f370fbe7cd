/*
 * Opens the player part of the loaded save record and ends a hold on file writes.
 */
#include "items/ItemSave.h"

#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "items/SavingItemManager.h"

namespace item_save {

SaveData::SavePlayerData& PlayerRecord(SaveManager& saveManager) {
  auto* data = saveManager.SaveData();
  if (!data) throw std::logic_error("items: no save record is loaded");
  if (!data->SPlayerData) data->SPlayerData.emplace();
  return *data->SPlayerData;
}

void WriteFile(SaveManager& saveManager) { saveManager.Save(); }

SaveHoldScope::~SaveHoldScope() noexcept(false) {
  // An unchanged count means a normal exit, so a failed write may be thrown. During unwinding, a
  // second exception leaving this destructor would terminate the program.
  if (std::uncaught_exceptions() == uncaught_) {
    saveManager_.ReleaseSaves();
    return;
  }
  try {
    saveManager_.ReleaseSaves();
  } catch (const std::exception& e) {
    engine::Log::Get("items")->error("The save after a failed item operation was not written: {}", e.what());
  }
}

}  // namespace item_save
