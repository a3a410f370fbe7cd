#pragma once
// The analytics of the pet scene's skins, treasure hunts and decorations.

#include <optional>
#include <string>

#include "items/AnalyticsHelper.h"
#include "pet/PetTypes.h"

void EnqueuePetSceneSkinEvent(AnalyticsHelper& analytics, const std::string& eventName, PetSkinType skin,
                              std::optional<bool> isNew = std::nullopt);
void EnqueuePetTreasureHuntStartEvent(AnalyticsHelper& analytics, const std::string& eventName, PetSkinType skin);
void EnqueuePetTreasureHuntEndEvent(AnalyticsHelper& analytics, const std::string& eventName, PetSkinType skin,
                                    PetState::PetStatus status);
// "Decor" unless the slot is empty.
void EnqueuePetSceneDecorEvent(AnalyticsHelper& analytics, const std::string& eventName, const std::string& placement,
                               RoomObjectType decor, std::optional<bool> isNew = std::nullopt);
