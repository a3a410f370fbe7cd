#pragma once
// The pet record of the live save.

#include <stdexcept>

#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace pet_save {
// Throws std::logic_error when no save is loaded.
inline SaveData::PlayerPetData& Record(SaveManager& saveManager) {
  auto* data = saveManager.SaveData();
  if (!data || !data->SPlayerData || !data->SPlayerData->PlayerPetData)
    throw std::logic_error("no pet record: the save is not loaded");
  return *data->SPlayerData->PlayerPetData;
}
}  // namespace pet_save
