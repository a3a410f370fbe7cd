#pragma once
// The game's analytics facade: builds the bodies of the game's events and
// hands them to the analytics hub, or to the sink a tool sets instead. It
// also keeps the last events it was handed in memory (the developer's trace,
// read by the tests). The builders of events about the higher folders' own
// records sit with them (level/LevelAnalytics.h, pet/PetAnalytics.h,
// online/OnlineAnalytics.h); the hub registers itself from online/.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/collections/OrderedMap.h"
#include "items/AnalyticsValue.h"
#include "items/Player.h"

class SaveManager;

// What a Facebook button did, and where it sits ("fb_button_event").
enum class FBButtonEvent : int32_t { Connect = 0, Disconnect = 1 };
enum class FBButtonLocation : int32_t { MainMenu = 0, Settings = 1 };
GAME_ENUM_NAMES(FBButtonEvent, Connect, Disconnect)
GAME_ENUM_NAMES(FBButtonLocation, MainMenu, Settings)

class AnalyticsHelper {
 public:
  using Sink = std::function<void(const std::string& eventName, const AnalyticsBody& body)>;

  // The process-wide helper.
  static AnalyticsHelper& GetInstance();
  static void ResetInstance();

  void SetSink(Sink sink) { sink_ = std::move(sink); }

  // Where events go when no sink is set, for every helper: the analytics
  // hub's queue and user properties, and the written codes of currencies
  // for purchases (a currency without one goes by its member name).
  struct Hub {
    Sink Enqueue;
    std::function<void(const std::string& name, int32_t value)> SetOnceUserProperty;
    std::function<std::optional<std::string>(Valuta)> CurrencyCode;
  };
  static void SetHub(Hub hub);

  // Where the common data comes from (the player's counts and progress);
  // until set, the events carry none. Not owned.
  void SetCommonDataSources(Player* player, SaveManager* saveManager) {
    player_ = player;
    saveManager_ = saveManager;
  }

  // The events this helper was handed, oldest first (at most RecordLimit).
  struct Recorded {
    std::string Name;
    AnalyticsBody Body;
  };
  static constexpr std::size_t RecordLimit = 4096;
  const std::deque<Recorded>& RecordedEvents() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }
  // The player the common data is read from (none until set).
  Player* CommonDataPlayer() const { return player_; }

  void EnqueueEvent(const std::string& eventName, AnalyticsBody body);
  // The same with the common data added ("Progress", the counts, "HasSuper..", "HasBooster..").
  void EnqueueEvent(const std::string& eventName, AnalyticsBody body, bool addCommonData);
  // "item_event": "LevelNumber" (the reached level unless the body has one),
  // "Placement" (the active scene), "Source" (the kind), "Data" (the kind's
  // data; a purchase's price item, bundle and transaction) and "Items".
  void EnqueueProcessPlayerInventoryEvent(InventoryEventType type, const PlayerEventData& data,
                                          const std::vector<Item>& items, AnalyticsBody body = {});
  // "session_start" with "UTMSource", "UTMMedium" and "UTMCampaign" from the
  // device preferences "utm_source", "utm_medium", "utm_campaign" ("NotSet"
  // when absent).
  void EnqueueSessionStartEvent(const std::string& eventName = "session_start");
  // "LevelNumber" only for a number above 0: king levels, numbered below 0, send none.
  void EnqueueLevelEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody body = {});
  // Shop dialog events carry "LevelNumber", the explored level progress,
  // unless the body has one already.
  void EnqueueShopDialogEvent(const std::string& eventName, AnalyticsBody body, int64_t exploredLevelProgress);
  // ---- the catalogue's builders. Each puts its own keys first, then the
  // caller's extra entries (keys it does not set itself), then
  // "LevelNumber", then the common data. Enumerations come as their values
  // (MakeAnalyticsEnumValue).
  // "TutorialName": a level's tutorial with its level, the pet's without.
  void EnqueueTutorialEvent(const std::string& eventName, AnalyticsValue tutorialName, int64_t levelNumber);
  void EnqueueTutorialEvent(const std::string& eventName, AnalyticsValue tutorialName);
  // "VideoId" unless -1; "Skipped" only for "intro_completed".
  void EnqueueCutsceneEvent(const std::string& eventName, int32_t videoId, bool skipped);
  void EnqueueLevelCardOpenCloseEvent(bool open, int64_t levelNumber);
  // "Tries": the level's tries before a win kept in the save.
  void EnqueueLevelClickPlayEvent(int64_t levelNumber);
  void EnqueueFacebookButtonEvent(FBButtonEvent buttonEvent, FBButtonLocation location);
  void EnqueueDailyRewardDialogEvent(const std::string& eventName, int32_t consecutiveDays, int32_t totalDays);
  // No common data: the player has no counts yet.
  void EnqueuePlayerCreatedEvent(const std::string& eventName = "launch_first_time");
  // The typed name goes to our backend only: the hub keeps it from the
  // outside services.
  void EnqueueNameEnterDialogEvent(const std::string& eventName, const std::string& playerName,
                                   const std::string& defaultName);
  // "SaveChoosen" (true for the cloud save) only once the player pressed.
  void EnqueueSaveDialogEvent(const std::string& eventName, bool localSave);
  void EnqueueChestEvent(const std::string& eventName, int32_t chestId, AnalyticsBody extra = {});
  // "Doubled": the player holds a chest reward multiplier.
  void EnqueueChestFailedEvent(int32_t chestId);
  // "Placement": the share's kind.
  void EnqueueShareEvent(const std::string& eventName, AnalyticsValue placement, AnalyticsBody extra = {});
  void EnqueuePauseDialogEvent(const std::string& eventName, int64_t levelNumber, AnalyticsBody extra = {});
  void EnqueueSettingsDialogEvent(const std::string& eventName, AnalyticsBody extra = {});
  void EnqueueBoosterEvent(const std::string& eventName, int64_t levelNumber, AnalyticsValue boosterType,
                           AnalyticsBody extra = {});
  void EnqueueQuestDialogEvent(const std::string& eventName, int32_t questId);
  void EnqueueLangEvent(const std::string& eventName, const std::string& oldLanguage, const std::string& newLanguage);
  // Straight to the hub: one entry, no common data.
  void EnqueuePetHealFeedAction(const std::string& eventName, const std::string& parameterName, int32_t value);
  void EnqueueShopMultipleEvent(const std::string& eventName, AnalyticsValue itemType, int64_t levelNumber,
                                AnalyticsBody extra = {});
  void SetOnceUserProperty(const std::string& name, int32_t value);

  // The extra entries whose keys the body does not have yet.
  static void AddExtra(AnalyticsBody& body, AnalyticsBody extra);

 private:
  void Record(const std::string& eventName, const AnalyticsBody& body);

  Sink sink_;
  Player* player_ = nullptr;
  SaveManager* saveManager_ = nullptr;
  std::deque<Recorded> recorded_;
};
