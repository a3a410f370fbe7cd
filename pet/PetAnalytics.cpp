/*
 * Builds the body of each pet scene event under fixed keys and enqueues it under the name the
 * caller passes. Skins, statuses and decorations go through MakeAnalyticsEnumValue, while the
 * placement string and the new flag are wrapped directly. Optional keys without a value are left
 * out.
 */
#include "pet/PetAnalytics.h"

void EnqueuePetSceneSkinEvent(AnalyticsHelper& analytics, const std::string& eventName, PetSkinType skin,
                              std::optional<bool> isNew) {
  AnalyticsBody body;
  body.insert_or_assign("Skin", MakeAnalyticsEnumValue(skin));
  // An unset flag omits the key, so false stays distinct from unknown.
  if (isNew) body.insert_or_assign("New", AnalyticsValue{*isNew});
  analytics.EnqueueEvent(eventName, std::move(body), true);
}

void EnqueuePetTreasureHuntStartEvent(AnalyticsHelper& analytics, const std::string& eventName, PetSkinType skin) {
  AnalyticsBody body;
  body.insert_or_assign("Skin", MakeAnalyticsEnumValue(skin));
  analytics.EnqueueEvent(eventName, std::move(body), true);
}

void EnqueuePetTreasureHuntEndEvent(AnalyticsHelper& analytics, const std::string& eventName, PetSkinType skin,
                                    PetState::PetStatus status) {
  AnalyticsBody body;
  body.insert_or_assign("Skin", MakeAnalyticsEnumValue(skin));
  body.insert_or_assign("Status", MakeAnalyticsEnumValue(status));
  analytics.EnqueueEvent(eventName, std::move(body), true);
}

void EnqueuePetSceneDecorEvent(AnalyticsHelper& analytics, const std::string& eventName, const std::string& placement,
                               RoomObjectType decor, std::optional<bool> isNew) {
  AnalyticsBody body;
  body.insert_or_assign("Placement", AnalyticsValue{placement});
  // With Empty at Room1Carpet, say, the body holds Placement alone unless isNew is given.
  if (decor != RoomObjectType::Empty) body.insert_or_assign("Decor", MakeAnalyticsEnumValue(decor));
  if (isNew) body.insert_or_assign("New", AnalyticsValue{*isNew});
  analytics.EnqueueEvent(eventName, std::move(body), true);
}
