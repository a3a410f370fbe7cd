#pragma once
// Builders events of a level part: after enough matches of one shape the
// player gets one of the event's rewards, each with its chance.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "framework/collections/OrderedMap.h"
#include "items/Item.h"

enum class ShapeType : int32_t;

class EventsOfBuildersCtrl {
 public:
  class EventData {
   public:
    struct IntRewardParam {
      int32_t value = 0;
      bool operator==(const IntRewardParam&) const = default;
    };
    struct FloatRewardParam {
      float value = 0.0f;
      bool operator==(const FloatRewardParam&) const = default;
    };
    struct StringRewardParam {
      std::string value;
      bool operator==(const StringRewardParam&) const = default;
    };
    using RewardParam = std::variant<IntRewardParam, FloatRewardParam, StringRewardParam>;

    struct RewardInfo {
      ItemType RewardType = ItemType::Tool;
      std::optional<ItemSubtype> SubRewardType;
      int32_t CountReward = 0;
      framework::OrderedMap<std::string, RewardParam> Parameters;
    };

    ShapeType ReqShapeType = static_cast<ShapeType>(0);
    int32_t ReqCountShapes = 0;
    int32_t CountMatchForActivation = 0;
    // Each reward record with its chance, in file order.
    framework::OrderedMap<std::shared_ptr<RewardInfo>, float> RewardData;
  };
};
