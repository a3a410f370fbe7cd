/*
 * Turns game happenings into named events with keyed values and passes them on. The event methods
 * fill a body and end in the two-argument EnqueueEvent, either directly or through the overload
 * that can add common data first. That method records the event, then gives it to the sink if one
 * is set, or else to the hub. The player and the save manager are optional: without them the
 * values they supply are left out or take a default. The helper is created on first use and can be
 * reset, while the hub is kept apart from it.
 */
#include "items/AnalyticsHelper.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "framework/project/ProjectUtilities.h"
#include "save/SaveManager.h"

namespace {
std::unique_ptr<AnalyticsHelper>& Slot() {
  static std::unique_ptr<AnalyticsHelper> instance;
  return instance;
}
// Outlives the helpers: a reset instance keeps its road to the hub.
AnalyticsHelper::Hub& HubSlot() {
  static AnalyticsHelper::Hub hub;
  return hub;
}
}  // namespace

// Replaces all the hub's callbacks at once. The hub is looked up on each call, so the change also
// reaches a helper that already exists.
void AnalyticsHelper::SetHub(Hub hub) { HubSlot() = std::move(hub); }

AnalyticsHelper& AnalyticsHelper::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<AnalyticsHelper>();
  return *slot;
}

// Destroys the helper, so references from GetInstance must not be kept across this call. The next
// GetInstance starts with a new one.
void AnalyticsHelper::ResetInstance() { Slot().reset(); }

// Recording comes first, so an event is kept even when nobody takes it. A sink replaces the hub:
// the same event never goes to both.
void AnalyticsHelper::EnqueueEvent(const std::string& eventName, AnalyticsBody body) {
  Record(eventName, body);
  if (sink_) {
    sink_(eventName, body);
    return;
  }
  if (const auto& hub = HubSlot(); hub.Enqueue) hub.Enqueue(eventName, body);
}

// Common data needs both the player and the save manager. If either is missing the event is still
// sent, just without that data.
void AnalyticsHelper::EnqueueEvent(const std::string& eventName, AnalyticsBody body, bool addCommonData) {
  if (addCommonData && player_ && saveManager_)
    framework::ProjectUtilities::AddAnalyticsCommonData(&body, *player_, *saveManager_, true);
  EnqueueEvent(eventName, std::move(body));
}

void AnalyticsHelper::EnqueueProcessPlayerInventoryEvent(InventoryEventType type, const PlayerEventData& data,
                                                         const std::vector<Item>& items, AnalyticsBody body) {
  // A LevelNumber passed in by the caller is kept, since try_emplace does not overwrite.
  // Placement, Source, Data and Items below do replace what the caller put under those keys.
  if (saveManager_ && saveManager_->SaveData())
    body.try_emplace("LevelNumber", AnalyticsValue{saveManager_->GetPlayerExploredInfoLevelProgress()});
  body.insert_or_assign("Placement", AnalyticsValue{engine::SceneManager::ActiveSceneName()});
  body.insert_or_assign("Source", MakeAnalyticsEnumValue(type));
  // Visitor that turns each kind of event data into an analytics value. std::visit needs a fitting
  // overload for every alternative, so a new kind without one does not compile.
  struct DataValue {
    // Prefers the hub's code for the currency and falls back to the enum's name when there is no
    // callback or it returns nothing.
    static std::string CurrencyCode(Valuta valuta) {
      const auto& hub = HubSlot();
      std::optional<std::string> code = hub.CurrencyCode ? hub.CurrencyCode(valuta) : std::nullopt;
      return code ? *code : framework::EnumToString(valuta);
    }
    // No data gives an empty value, so the Data key is present all the same.
    AnalyticsValue operator()(std::monostate) const { return {}; }
    AnalyticsValue operator()(int64_t v) const { return v; }
    AnalyticsValue operator()(AdPlacement v) const { return MakeAnalyticsEnumValue(v); }
    AnalyticsValue operator()(const ChestsManager::ChestInfo& v) const { return v.Id; }
    // A single item is wrapped in a list of one, the same form as the Items field.
    AnalyticsValue operator()(const Item& v) const { return std::vector<Item>{v}; }
    // An empty transaction id is passed on as absent rather than as an empty string. The std::get
    // throws if the bundle type does not come back as an enum value.
    AnalyticsValue operator()(const PurchaseEventData& v) const {
      const auto& price = v.Bundle.PriceData;
      return AnalyticsPurchaseData{v.Price, std::get<AnalyticsEnumValue>(MakeAnalyticsEnumValue(v.Bundle.Type)),
                                   static_cast<double>(price.Price),
                                   CurrencyCode(price.Valuta),
                                   v.TransactionId.empty() ? std::nullopt : std::optional<std::string>(v.TransactionId)};
    }
  };
  body.insert_or_assign("Data", std::visit(DataValue{}, data));
  body.insert_or_assign("Items", AnalyticsValue{items});
  EnqueueEvent("item_event", std::move(body), true);
}

// A source that was not stored is reported as NotSet, so all three fields are present in each
// event.
void AnalyticsHelper::EnqueueSessionStartEvent(const std::string& eventName) {
  AnalyticsBody body;
  for (const auto& [field, key] : {std::pair{"UTMSource", "utm_source"}, std::pair{"UTMMedium", "utm_medium"},
                                   std::pair{"UTMCampaign", "utm_campaign"}})
    body.insert_or_assign(field, AnalyticsValue{engine::Preferences::GetString(key, "NotSet")});
  EnqueueEvent(eventName, std::move(body), true);
}

// Zero or a negative number means there is no level to report: the field is not written, and one
// already in the body stays. A positive number overwrites it.
void AnalyticsHelper::EnqueueLevelEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody body) {
  if (levelNumber > 0) body.insert_or_assign("LevelNumber", AnalyticsValue{levelNumber});
  EnqueueEvent(eventName, std::move(body), true);
}

// Here the caller's own LevelNumber wins over the progress argument, the reverse of
// EnqueueLevelEvent.
void AnalyticsHelper::EnqueueShopDialogEvent(const std::string& eventName, AnalyticsBody body,
                                             int64_t exploredLevelProgress) {
  body.try_emplace("LevelNumber", AnalyticsValue{exploredLevelProgress});
  EnqueueEvent(eventName, std::move(body), true);
}

// ---- the catalogue's builders

void AnalyticsHelper::AddExtra(AnalyticsBody& body, AnalyticsBody extra) {
  // Keys already in the body win, so callers write their fixed fields first and the extra values
  // cannot replace them.
  for (auto& [key, value] : extra) body.try_emplace(key, std::move(value));
}

void AnalyticsHelper::EnqueueTutorialEvent(const std::string& eventName, AnalyticsValue tutorialName,
                                           int64_t levelNumber) {
  AnalyticsBody body;
  body.insert_or_assign("TutorialName", std::move(tutorialName));
  EnqueueLevelEvent(eventName, levelNumber, std::move(body));
}

void AnalyticsHelper::EnqueueTutorialEvent(const std::string& eventName, AnalyticsValue tutorialName) {
  AnalyticsBody body;
  body.insert_or_assign("TutorialName", std::move(tutorialName));
  EnqueueEvent(eventName, std::move(body), true);
}

// A video id of -1 means none and is left out, while 0 is still sent. The skipped flag is used for
// intro_completed only and ignored for other events.
void AnalyticsHelper::EnqueueCutsceneEvent(const std::string& eventName, int32_t videoId, bool skipped) {
  AnalyticsBody body;
  if (videoId != -1) body.insert_or_assign("VideoId", AnalyticsValue{videoId});
  if (eventName == "intro_completed") body.insert_or_assign("Skipped", AnalyticsValue{skipped});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueLevelCardOpenCloseEvent(bool open, int64_t levelNumber) {
  EnqueueLevelEvent(open ? "level_card_open" : "level_card_close", levelNumber);
}

// Tries is sent in each case: it stays 0 when there is no save data, no statistics or no entry for
// this level.
void AnalyticsHelper::EnqueueLevelClickPlayEvent(int64_t levelNumber) {
  int32_t tries = 0;
  if (saveManager_ && saveManager_->SaveData()) {
    const auto* data = saveManager_->SaveData();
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

// Goes straight to the two-argument form, so no common data is added.
void AnalyticsHelper::EnqueuePlayerCreatedEvent(const std::string& eventName) { EnqueueEvent(eventName, {}); }

// The name fields are added for name_entered only. NewName is true when the entered name differs
// from the default, so accepting the default gives false.
void AnalyticsHelper::EnqueueNameEnterDialogEvent(const std::string& eventName, const std::string& playerName,
                                                  const std::string& defaultName) {
  AnalyticsBody body;
  if (eventName == "name_entered") {
    body.insert_or_assign("PlayerName", AnalyticsValue{playerName});
    body.insert_or_assign("NewName", AnalyticsValue{playerName != defaultName});
  }
  EnqueueEvent(eventName, std::move(body), true);
}

// The flag is inverted: a local save is reported as false, the other choice as true.
void AnalyticsHelper::EnqueueSaveDialogEvent(const std::string& eventName, bool localSave) {
  AnalyticsBody body;
  if (eventName == "save_dialog_pressed") body.insert_or_assign("SaveChoosen", AnalyticsValue{!localSave});
  EnqueueEvent(eventName, std::move(body), true);
}

void AnalyticsHelper::EnqueueChestEvent(const std::string& eventName, int32_t chestId, AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("ChestId", AnalyticsValue{chestId});
  AddExtra(body, std::move(extra));
  EnqueueEvent(eventName, std::move(body), true);
}

// Doubled is true when the player holds at least one reward multiplier, and false when no player
// is set.
void AnalyticsHelper::EnqueueChestFailedEvent(int32_t chestId) {
  AnalyticsBody extra;
  const bool doubled = player_ && player_->GetItemCount(ItemSubtype{ItemType::ChestRewardMultiplier}) > 0;
  extra.insert_or_assign("Doubled", AnalyticsValue{doubled});
  EnqueueChestEvent("event_chest_failed", chestId, std::move(extra));
}

void AnalyticsHelper::EnqueueShareEvent(const std::string& eventName, AnalyticsValue placement, AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("Placement", std::move(placement));
  AddExtra(body, std::move(extra));
  EnqueueEvent(eventName, std::move(body), true);
}

// The extra values become the body itself here, so a positive levelNumber replaces a LevelNumber
// among them.
void AnalyticsHelper::EnqueuePauseDialogEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody extra) {
  EnqueueLevelEvent(eventName, levelNumber, std::move(extra));
}

void AnalyticsHelper::EnqueueSettingsDialogEvent(const std::string& eventName, AnalyticsBody extra) {
  EnqueueEvent(eventName, std::move(extra), true);
}

// BoosterType cannot be replaced by the extra values, but LevelNumber follows EnqueueLevelEvent:
// with 7 in the extra values and levelNumber 3 the event carries 3, and with levelNumber 0 it
// keeps 7.
void AnalyticsHelper::EnqueueBoosterEvent(const std::string& eventName, int64_t levelNumber,
                                          AnalyticsValue boosterType, AnalyticsBody extra) {
  AnalyticsBody body;
  body.insert_or_assign("BoosterType", std::move(boosterType));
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

// The caller names the single field. Common data is not added, as with the player created event.
void AnalyticsHelper::EnqueuePetHealFeedAction(const std::string& eventName, const std::string& parameterName,
                                               int32_t value) {
  AnalyticsBody body;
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

// Not an event: it is neither recorded nor given to the sink, and nothing happens when the hub has
// no such callback.
void AnalyticsHelper::SetOnceUserProperty(const std::string& name, int32_t value) {
  if (const auto& hub = HubSlot(); hub.SetOnceUserProperty) hub.SetOnceUserProperty(name, value);
}

// Keeps the latest events only. At the limit the oldest is dropped before the new one is added, so
// the count does not pass RecordLimit, which must be at least 1 because pop_front needs an
// element. The log line carries the name without the body.
void AnalyticsHelper::Record(const std::string& eventName, const AnalyticsBody& body) {
  if (recorded_.size() >= RecordLimit) recorded_.pop_front();
  recorded_.push_back({eventName, body});
  engine::Log::Get("analytics")->debug("event {}", eventName);
}
