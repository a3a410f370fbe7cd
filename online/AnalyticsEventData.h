#pragma once
// A queued analytics event, as kept in the save's per-sink queues.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "items/AnalyticsValue.h"

enum class AnalyticManagerType : int32_t {
  Undefined = 0,
  Facebook = 1,
  Backend = 2,
  Metrics = 3,
  Reserved = 4,
  Stream = 5,
};

GAME_ENUM_NAMES(AnalyticManagerType, Undefined, Facebook, Backend, Metrics, Reserved, Stream)

class AnalyticsEventData {
 public:
  std::optional<framework::OrderedMap<std::string, AnalyticsValue>> Body;
  std::optional<std::string> EventName;
  int64_t BinaryTimestamp = 0;  // UTC ticks since 0001-01-01 in bits 0-61, bit 62 set

  std::string ToString() const;

  friend bool operator==(const AnalyticsEventData&, const AnalyticsEventData&) = default;
};
