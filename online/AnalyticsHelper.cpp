/*
 * Turns things that happen in the game into named events with key/value bodies. The builders fill
 * a body and pass it on, directly or through EnqueueLevelEvent, to the EnqueueEvent overloads: the
 * one with a flag can add the player's common data, and the one without records the event and
 * sends it to the sink or the hub. The sink, the two data sources and the record are the shared
 * state; while the sources are unset, events still go out with less in them. Where a key could be
 * set twice, insert_or_assign lets the later value win and try_emplace keeps the earlier one.
 */
#include "online/AnalyticsHelper.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "framework/project/ProjectUtilities.h"
#include "match/LevelStats.h"
#include "online/ads/AdsManager.h"
#include "save/SaveManager.h"
#include "shop/ValutaUtils.h"
#include "online/analytics/AnalyticsManager.h"

namespace {
// A function-local static exists from its first use on, so code that runs during static
// initialisation can ask for the helper too.
std::unique_ptr<AnalyticsHelper>& Slot() {
  static std::unique_ptr<AnalyticsHelper> instance;
  return instance;
}
}  // namespace

// Creates the helper on demand. After ResetInstance the next call makes a new one with no sink, no
// data sources and an empty record, and references taken earlier dangle, so callers should not
// store them across a reset.
AnalyticsHelper& AnalyticsHelper::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<AnalyticsHelper>();
  return *slot;
}

void AnalyticsHelper::ResetInstance() { Slot().reset(); }

void AnalyticsHelper::EnqueueEvent(const std::string& eventName, AnalyticsBody body) {
  // Recorded before it is sent, so the record holds the event whichever outlet takes it.
  Record(eventName, body);
  if (sink_) {
    sink_(eventName, body);
    // A sink replaces the hub; returning here keeps the event from going to both.
    return;
  }
  online::AnalyticsManager::GetInstance().EnqueueWriteEvent(eventName, body);
}

void AnalyticsHelper::EnqueueEvent(const std::string& eventName, AnalyticsBody body, bool addCommonData) {
  // Both sources are needed. If either is null the event goes out without common data, and no
  // message is logged.
  if (addCommonData && player_ && saveManager_)
    framework::ProjectUtilities::AddAnalyticsCommonData(&body, *player_, *saveManager_, true);
  // Two arguments select the overload above, so this is not a recursion.
  EnqueueEvent(eventName, std::move(body));
}

void AnalyticsHelper::EnqueueProcessPlayerInventoryEvent(InventoryEventType type, const PlayerEventData& data,
                                                         const std::vector<Item>& items, AnalyticsBody body) {
  // Here the caller's own "LevelNumber" wins, while the four keys below overwrite whatever the
  // body brought. With no save loaded the number is left out unless the caller gave one.
  if (saveManager_ && saveManager_->SaveData())
    body.try_emplace("LevelNumber", AnalyticsValue{saveManager_->GetPlayerExploredInfoLevelProgress()});
  body.insert_or_assign("Placement", AnalyticsValue{engine::SceneManager::ActiveSceneName()});
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(type));
  // One overload for each kind of event data, chosen by std::visit. No data gives a default value,
  // a chest is reduced to its id, and a single item becomes a list of one.
  struct DataValue {
    AnalyticsValue operator()(std::monostate) const { return {}; }
    AnalyticsValue operator()(int64_t v) const { return v; }
    AnalyticsValue operator()(AdPlacement v) const { return MakeAnalyticsEnumValue(v); }
    AnalyticsValue operator()(const ChestsManager::ChestInfo& v) const { return v.Id; }
    AnalyticsValue operator()(const Item& v) const { return std::vector<Item>{v}; }
    AnalyticsValue operator()(const PurchaseEventData& v) const {
      const auto& price = v.Bundle.PriceData;
      // std::get throws if MakeAnalyticsEnumValue yields anything but an AnalyticsEnumValue. A
      // currency without a code falls back to its enum name, and an empty transaction id is stored
      // as absent, not as an empty text.
      return AnalyticsPurchaseData{v.Price, std::get<AnalyticsEnumValue>(MakeAnalyticsEnumValue(v.Bundle.Type)),
                                   static_cast<double>(price.Price),
                                   ValutaUtils::DefineCurrencyCode(price.Valuta).value_or(framework::EnumToString(price.Valuta)),
                                   v.TransactionId.empty() ? std::nullopt : std::optional<std::string>(v.TransactionId)};
    }
  };
  body.insert_or_assign("Data", std::visit(DataValue{}, data));
  body.insert_or_assign("Items", AnalyticsValue{items});
  EnqueueEvent("item_event", std::move(body), true);
}

void AnalyticsHelper::EnqueueSessionStartEvent(const std::string& eventName) {
  AnalyticsBody body;
  for (const auto& [field, key] : {std::pair{"UTMSource", "utm_source"}, std::pair{"UTMMedium", "utm_medium"},
                                   std::pair{"UTMCampaign", "utm_campaign"}})
    body.insert_or_assign(field, AnalyticsValue{engine::Preferences::GetString(key, "NotSet")});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueLevelEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody body) {
  // Set last, so a number above 0 replaces a "LevelNumber" already in the body, including one that
  // came through a builder's extra data. For 0 or -3 the body stays as it is, and an entry the
  // caller put there survives.
  if (levelNumber > 0) body.insert_or_assign("LevelNumber", AnalyticsValue{levelNumber});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueShopDialogEvent(const std::string& eventName, AnalyticsBody body,
                                             int64_t exploredLevelProgress) {
  // Unlike EnqueueLevelEvent, this does not test the sign: a progress of 0 is sent as 0.
  body.try_emplace("LevelNumber", AnalyticsValue{exploredLevelProgress});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::AddRequiredResourcesData(AnalyticsBody& body, const RequiredResourceManager& goals) {
  // Numbering starts at 1 and skips no goal, so a finished one keeps its place: goals with 3, 0
  // and 7 remaining give Target1 = 3, Target2 = 0 and Target3 = 7.
  int index = 1;
  for (const auto* goal : goals.RequiredResources())
    body.insert_or_assign(fmt::format("Target{}", index++), AnalyticsValue{goal->Remain()});
}

// ---- the catalogue's builders

void AnalyticsHelper::AddExtra(AnalyticsBody& body, AnalyticsBody extra) {
  // Extra data can add keys but not replace them. A "Placement" in the extra of a share event, for
  // example, is dropped because EnqueueShareEvent has already set its own.
  for (auto& [key, value] : extra) body.try_emplace(key, std::move(value));
}

void AnalyticsHelper::EnqueueTutorialEvent(const std::string& eventName, AbstractScenario::TutorialType type,
                                           int64_t levelNumber) {
  AnalyticsBody body;
  body.insert_or_assign("TutorialName", MakeAnalyticsEnumValue(type));
  EnqueueLevelEvent(eventName, levelNumber, std::move(body));
}

// The pet tutorials belong to no level, so this overload skips EnqueueLevelEvent and sends no
// "LevelNumber".
void AnalyticsHelper::EnqueueTutorialEvent(const std::string& eventName, PetTutorialType type) {
  AnalyticsBody body;
  body.insert_or_assign("TutorialName", MakeAnalyticsEnumValue(type));
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueCutsceneEvent(const std::string& eventName, int32_t videoId, bool skipped) {
  AnalyticsBody body;
  // An id of -1 stands for no video, and the key is then left out. `skipped` is ignored for events
  // other than "intro_completed".
  if (videoId != -1) body.insert_or_assign("VideoId", AnalyticsValue{videoId});
  if (eventName == "intro_completed") body.insert_or_assign("Skipped", AnalyticsValue{skipped});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueLevelCardOpenCloseEvent(bool open, int64_t levelNumber) {
  EnqueueLevelEvent(open ? "level_card_open" : "level_card_close", levelNumber);
}

void AnalyticsHelper::EnqueueLevelClickPlayEvent(int64_t levelNumber) {
  int32_t tries = 0;
  if (saveManager_ && saveManager_->SaveData()) {
    const auto* data = saveManager_->SaveData();
    // Each step may be absent: the save, its statistics, the table of tries, or the level's entry
    // in it. In all these cases the event reports 0 tries.
    if (data->SGameStats && data->SGameStats->LevelsTriesBeforeWin)
      if (const int32_t* t = data->SGameStats->LevelsTriesBeforeWin->TryGet(levelNumber)) tries = *t;
  }
  AnalyticsBody body;
  body.insert_or_assign("Tries", AnalyticsValue{tries});
  EnqueueLevelEvent("play_button_clicked", levelNumber, std::move(body));
}

void AnalyticsHelper::EnqueueFacebookButtonEvent(FBButtonEvent buttonEvent, FBButtonLocation location) {
  AnalyticsBody body;
  body.insert_or_assign("FBButtonEvent", MakeAnalyticsEnumValue(buttonEvent));
  body.insert_or_assign("FBButtonLocation", MakeAnalyticsEnumValue(location));
  EnqueueEvent("fb_button_event", std::move(body), true);
}

void AnalyticsHelper::EnqueueDailyRewardDialogEvent(const std::string& eventName, int32_t consecutiveDays,
                                                    int32_t totalDays) {
  AnalyticsBody body;
  body.insert_or_assign("Consecutive", AnalyticsValue{consecutiveDays});
  body.insert_or_assign("Total", AnalyticsValue{totalDays});
  EnqueueEvent(eventName, std::move(body), true);
}

// Uses the overload without the flag, so this event carries an empty body even when the data
// sources are set.
void AnalyticsHelper::EnqueuePlayerCreatedEvent(const std::string& eventName) { EnqueueEvent(eventName, {}); }

void AnalyticsHelper::EnqueueNameEnterDialogEvent(const std::string& eventName, const std::string& playerName,
                                                  const std::string& defaultName) {
  AnalyticsBody body;
  if (eventName == "name_entered") {
    body.insert_or_assign("PlayerName", AnalyticsValue{playerName});
    // True when the player changed the suggested name: "Player2" against a default of "Player1"
    // gives true, and accepting "Player1" gives false. Events other than "name_entered" carry
    // neither key.
    body.insert_or_assign("NewName", AnalyticsValue{playerName != defaultName});
  }
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueSaveDialogEvent(const std::string& eventName, bool localSave) {
  AnalyticsBody body;
  // The value is the reverse of the argument: choosing the local save sends false, choosing the
  // other one sends true.
  if (eventName == "save_dialog_pressed") body.insert_or_assign("SaveChoosen", AnalyticsValue{!localSave});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueChestEvent(const std::string& eventName, const ChestsManager::ChestInfo& chest,
                                        AnalyticsBody extra) {
  AnalyticsBody body;
  // Set before AddExtra, so the extra data cannot replace the chest's id.
  body.insert_or_assign("ChestId", AnalyticsValue{chest.Id});
  AddExtra(body, std::move(extra));
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueChestFailedEvent(const ChestsManager::ChestInfo& chest) {
  AnalyticsBody extra;
  // Reads the player's count at the moment of the call, so send the event before the multiplier is
  // taken away. Without a player it reports false.
  const bool doubled = player_ && player_->GetItemCount(ItemSubtype{ItemType::ChestRewardMultiplier}) > 0;
  extra.insert_or_assign("Doubled", AnalyticsValue{doubled});
  EnqueueChestEvent("event_chest_failed", chest, std::move(extra));
}

void AnalyticsHelper::EnqueueShareEvent(const std::string& eventName, menus::ShareType type, AnalyticsBody extra) {
  AnalyticsBody body;
  // Here "Placement" is the kind of share, whereas the item event puts the active scene's name
  // under the same key.
  body.insert_or_assign("Placement", MakeAnalyticsEnumValue(type));
  AddExtra(body, std::move(extra));
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueuePauseDialogEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody extra) {
  // The extra data is itself the body here, so a level number above 0 overwrites a "LevelNumber"
  // in it.
  EnqueueLevelEvent(eventName, levelNumber, std::move(extra));
}

void AnalyticsHelper::EnqueueSettingsDialogEvent(const std::string& eventName, AnalyticsBody extra) {
  EnqueueEvent(eventName, std::move(extra), true);
}

void AnalyticsHelper::EnqueueBoosterEvent(const std::string& eventName, int64_t levelNumber,
                                          AnalyticsValue boosterType, AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("BoosterType", std::move(boosterType));
  // Extra data cannot change "BoosterType". It can bring a "LevelNumber", but that lasts only when
  // `levelNumber` is 0 or less.
  AddExtra(body, std::move(extra));
  EnqueueLevelEvent(eventName, levelNumber, std::move(body));
}

void AnalyticsHelper::EnqueueQuestDialogEvent(const std::string& eventName, int32_t questId) {
  AnalyticsBody body;
  body.insert_or_assign("QuestId", AnalyticsValue{questId});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueLangEvent(const std::string& eventName, const std::string& oldLanguage,
                                       const std::string& newLanguage) {
  AnalyticsBody body;
  body.insert_or_assign("PrevLanguage", AnalyticsValue{oldLanguage});
  body.insert_or_assign("NewLanguage", AnalyticsValue{newLanguage});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueAdEvent(const std::string& eventName, const AdData& ad, std::optional<std::string> result,
                                     AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("Id", AnalyticsValue{ad.Id});
  body.insert_or_assign("Platform", AnalyticsValue{ad.Platform});
  body.insert_or_assign("Placement", MakeAnalyticsEnumValue(ad.Placement));
  // Without a result the key is missing, not empty, and the extra data may then supply a
  // "ShowResult" of its own.
  if (result) body.insert_or_assign("ShowResult", AnalyticsValue{std::move(*result)});
  AddExtra(body, std::move(extra));
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueMovesDialogEvent(const std::string& eventName, const RequiredResourceManager& goals,
                                              const LevelStats& stats, int64_t levelNumber,
                                              const framework::TimeMeter& levelTimer, int32_t cost, bool forAds) {
  AnalyticsBody body;
  body.insert_or_assign("Iteration", AnalyticsValue{stats.MovesPackUsedWhenFailed()});
  AddRequiredResourcesData(body, goals);
  // "PlayLevel" names the timer event to measure, so it has to match the name under which the
  // level's timer was started.
  body.insert_or_assign("Duration",
                        AnalyticsValue{framework::ProjectUtilities::GetEventTimeInSeconds(levelTimer, "PlayLevel")});
  // The cost and the ad flag matter only for a purchase; for other events both arguments are
  // ignored.
  if (eventName == "moves_bought") {
    body.insert_or_assign("Cost", AnalyticsValue{cost});
    body.insert_or_assign("ForAds", AnalyticsValue{forAds});
  }
  EnqueueLevelEvent(eventName, levelNumber, std::move(body));
}

void AnalyticsHelper::EnqueuePetSceneSkinEvent(const std::string& eventName, PetSkinType skin,
                                               std::optional<bool> isNew) {
  AnalyticsBody body;
  body.insert_or_assign("Skin", MakeAnalyticsEnumValue(skin));
  // Three outcomes: true and false are both sent, while nullopt leaves the key out. Testing the
  // value instead of the optional would lose the false case.
  if (isNew) body.insert_or_assign("New", AnalyticsValue{*isNew});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueuePetTreasureHuntStartEvent(const std::string& eventName, PetSkinType skin) {
  AnalyticsBody body;
  body.insert_or_assign("Skin", MakeAnalyticsEnumValue(skin));
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueuePetTreasureHuntEndEvent(const std::string& eventName, PetSkinType skin,
                                                     PetState::PetStatus status) {
  AnalyticsBody body;
  body.insert_or_assign("Skin", MakeAnalyticsEnumValue(skin));
  body.insert_or_assign("Status", MakeAnalyticsEnumValue(status));
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueuePetSceneDecorEvent(const std::string& eventName, const std::string& placement,
                                                RoomObjectType decor, std::optional<bool> isNew) {
  AnalyticsBody body;
  body.insert_or_assign("Placement", AnalyticsValue{placement});
  // Empty means that no decor is involved, so the key is left out instead of sending "Empty" as a
  // choice.
  if (decor != RoomObjectType::Empty) body.insert_or_assign("Decor", MakeAnalyticsEnumValue(decor));
  if (isNew) body.insert_or_assign("New", AnalyticsValue{*isNew});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueuePetHealFeedAction(const std::string& eventName, const std::string& parameterName,
                                               int32_t value) {
  AnalyticsBody body;
  // The caller chooses the key, so one method serves both actions. No common data is added, as the
  // overload without the flag is used.
  body.insert_or_assign(parameterName, AnalyticsValue{value});
  EnqueueEvent(eventName, std::move(body));
}

void AnalyticsHelper::EnqueueShopMultipleEvent(const std::string& eventName, AnalyticsValue itemType,
                                               int64_t levelNumber, AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("ItemType", std::move(itemType));
  AddExtra(body, std::move(extra));
  EnqueueLevelEvent(eventName, levelNumber, std::move(body));
}

void AnalyticsHelper::SetOnceUserProperty(const std::string& name, int32_t value) {
  // Goes straight to the hub: a sink does not intercept it and the record does not show it.
  online::AnalyticsManager::GetInstance().SetOnceUserProperty(name, value);
}

void AnalyticsHelper::Record(const std::string& eventName, const AnalyticsBody& body) {
  // Dropping the oldest entry before adding keeps the size within the limit: at 4096 entries the
  // pop leaves 4095 and the push restores 4096. The body is copied, so the record does not depend
  // on the caller's.
  if (recorded_.size() >= RecordLimit) recorded_.pop_front();
  recorded_.push_back({eventName, body});
  engine::Log::Get("analytics")->debug("event {}", eventName);
}
