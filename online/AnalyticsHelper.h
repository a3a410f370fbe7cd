#pragma once
// The game's analytics facade: builds the bodies of the game's events and
// hands them to the analytics hub (online/analytics), or to the sink a tool
// sets instead. It also keeps the last events it was handed in memory (the
// developer's trace, read by the tests).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/collections/OrderedMap.h"
#include "items/Player.h"
#include "level/RequiredResourceManager.h"
#include "online/AnalyticsEventData.h"

using AnalyticsBody = framework::OrderedMap<std::string, AnalyticsValue>;
class SaveManager;

class AnalyticsHelper {
 public:
  using Sink = std::function<void(const std::string& eventName, const AnalyticsBody& body)>;

  // The process-wide helper.
  static AnalyticsHelper& GetInstance();
  static void ResetInstance();

  void SetSink(Sink sink) { sink_ = std::move(sink); }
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
  // "Target1".. "TargetN": what each goal still needs, in the goals' order.
  static void AddRequiredResourcesData(AnalyticsBody& body, const RequiredResourceManager& goals);

 private:
  void Record(const std::string& eventName, const AnalyticsBody& body);

  Sink sink_;
  Player* player_ = nullptr;
  SaveManager* saveManager_ = nullptr;
  std::deque<Recorded> recorded_;
};
