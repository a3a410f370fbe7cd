#pragma once
// The journal's events as the server's inventory functions read them: the
// saved record with kinds by name.

#include <vector>

#include <nlohmann/json.hpp>

#include "online/InventoryEvent.h"

namespace online {

nlohmann::ordered_json ToJson(const Item& item);
nlohmann::ordered_json ToJson(const InventoryEvent& event);
// One event is its own parameter; several go as {"Events": [...]}.
nlohmann::ordered_json BatchParameter(const std::vector<InventoryEvent>& events);
// "ProcessInventoryEvent" for one event, "ProcessInventoryEvents" for more.
const char* BatchFunctionName(const std::vector<InventoryEvent>& events);

}  // namespace online
