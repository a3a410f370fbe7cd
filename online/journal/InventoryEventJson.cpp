/*
 * Turns inventory events into the JSON that is sent to the server's inventory functions. ToJson
 * for an event builds the outer object and leaves the payload, the item lists and the game info to
 * the helpers above it. Absent optional parts are written as null rather than left out, so the
 * keys stay the same, and ordered_json keeps them in the order written here.
 */
#include "online/journal/InventoryEventJson.h"

#include <string>
#include <type_traits>

#include "framework/utilities/Enum.h"

namespace online {

namespace {

using Json = nlohmann::ordered_json;

// Keeps a missing list apart from an empty one: the first gives null, the second [].
template <typename T, typename F>
Json ListOf(const std::optional<std::vector<T>>& list, F&& each) {
  if (!list) return nullptr;
  Json out = Json::array();
  for (const auto& value : *list) out.push_back(each(value));
  return out;
}

Json ChestJson(const ChestsManager::ChestInfo& chest) {
  return Json{{"Id", chest.Id},
              {"StartLevelId", chest.StartLevelId},
              {"FinishLevelId", chest.FinishLevelId},
              {"TimeMinutes", chest.TimeMinutes},
              {"CanBeMultiplied", chest.CanBeMultiplied},
              {"MultiplierBundleType", std::string(framework::EnumToString(chest.MultiplierBundleType))}};
}

Json PayloadJson(const InventoryEventPayload& payload) {
  return std::visit(
      [](const auto& value) -> Json {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, AdPlacement>) {
          return std::string(framework::EnumToString(value));
        } else if constexpr (std::is_same_v<T, ChestsManager::ChestInfo>) {
          return ChestJson(value);
        } else if constexpr (std::is_same_v<T, Item>) {
          return online::ToJson(value);
        } else {
          // Takes the alternatives the library converts by itself. An enum added to the variant
          // needs a branch of its own above, as it would compile here and by default go out as its
          // number, not its name.
          return value;
        }
      },
      payload);
}

Json GameInfoJson(const PlayerGameInfo& info) {
  // Both optional parts are entered as null first; that fixes their place in the order, and the
  // assignments below only replace the value.
  Json out{{"Items", ListOf(info.Items, [](const Item& i) { return online::ToJson(i); })},
           {"CollectedStars", info.CollectedStars},
           {"StairwayLevel", info.StairwayLevel},
           {"EventsInfo", nullptr},
           {"ExploredInfo", nullptr}};
  if (info.EventsInfo) {
    const auto& events = *info.EventsInfo;
    out["EventsInfo"] = Json{
        {"CompletedEvents", ListOf(events.CompletedEvents,
                                   [](const PlayerCompletedEventInfo& e) {
                                     return Json{{"Type", std::string(framework::EnumToString(e.Type))},
                                                 {"CompletedPartIds", e.CompletedPartIds ? Json(*e.CompletedPartIds)
                                                                                         : Json(nullptr)}};
                                   })},
        {"CurrentEvents", ListOf(events.CurrentEvents, [](const PlayerCurrentEventInfo& e) {
           return Json{{"Type", std::string(framework::EnumToString(e.Type))},
                       {"PartId", e.PartId},
                       {"FinishedLevels", e.FinishedLevels ? Json(*e.FinishedLevels) : Json(nullptr)}};
         })}};
  }
  if (info.ExploredInfo)
    out["ExploredInfo"] = Json{{"ZoneId", info.ExploredInfo->ZoneId},
                               {"LevelId", info.ExploredInfo->LevelId},
                               {"LevelNumber", info.ExploredInfo->LevelNumber}};
  return out;
}

}  // namespace

// A missing and an empty Subtype both become null, so the reader cannot tell them apart.
Json ToJson(const Item& item) {
  return Json{{"Type", std::string(framework::EnumToString(item.Type))},
              {"Subtype", item.Subtype && !item.Subtype->empty() ? Json(*item.Subtype) : Json(nullptr)},
              {"Count", item.Count}};
}

Json ToJson(const InventoryEvent& event) {
  Json data = nullptr;
  if (event.Data) {
    const auto& d = *event.Data;
    // The inner "Data" is the payload itself, inside the event's own "Data" object; the outer one
    // is null when the event has none.
    data = Json{{"Data", PayloadJson(d.Data)},
                {"Items", ListOf(d.Items, [](const Item& i) { return ToJson(i); })},
                {"SplitNumber", d.SplitNumber},
                {"SplitCount", d.SplitCount},
                {"ExecuteUpdatePlayerDataRequestCount", d.ExecuteUpdatePlayerDataRequestCount},
                {"ExecuteRequestCount", d.ExecuteRequestCount},
                {"ExecuteItemCount", d.ExecuteItemCount}};
  }
  return Json{{"Id", event.Id},
              {"Type", std::string(framework::EnumToString(event.Type))},
              {"Time", event.Time},
              {"PlayerGameInfo", event.PlayerGameInfo ? GameInfoJson(*event.PlayerGameInfo) : Json(nullptr)},
              {"Data", std::move(data)}};
}

// One event goes as the bare object, any other number inside {"Events": [...]}: three events give
// a list of three, and an empty batch an empty list, without front() being called on it.
Json BatchParameter(const std::vector<InventoryEvent>& events) {
  if (events.size() == 1) return ToJson(events.front());
  Json list = Json::array();
  for (const auto& event : events) list.push_back(ToJson(event));
  return Json{{"Events", std::move(list)}};
}

// Tests for exactly one event, as BatchParameter does; a change to one without the other would
// send a function the wrong shape.
const char* BatchFunctionName(const std::vector<InventoryEvent>& events) {
  return events.size() == 1 ? "ProcessInventoryEvent" : "ProcessInventoryEvents";
}

}  // namespace online
