#pragma once
// The values an analytics event body holds, and the body itself.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"
#include "items/Item.h"

// An enumeration value in an event body: the sinks write it by member name, so
// both the name and the number travel with it.
struct AnalyticsEnumValue {
  std::string TypeName;
  std::string Name;
  int64_t Value = 0;
  friend bool operator==(const AnalyticsEnumValue&, const AnalyticsEnumValue&) = default;
};

// The data of a purchase in an "item_event": the price item taken (the null
// item for a store purchase), the bought bundle's kind and price, and the
// store's transaction id.
struct AnalyticsPurchaseData {
  Item PriceItem;
  AnalyticsEnumValue BundleType;
  double Price = 0;
  std::string Currency;  // the price's currency code
  std::optional<std::string> TransactionId;
  friend bool operator==(const AnalyticsPurchaseData&, const AnalyticsPurchaseData&) = default;
};

// The closed set of values an event body holds (new kinds go last: saves
// keep the values).
using AnalyticsValue = std::variant<std::monostate, int32_t, int64_t, double, bool, std::string,
                                    AnalyticsEnumValue, std::vector<Item>,
                                    std::vector<std::string>, AnalyticsPurchaseData>;

// A body value as text: enumerations by member name, booleans "True" or
// "False", a purchase as its item, bundle, price and currency.
std::string AnalyticsValueText(const AnalyticsValue& value);

template <framework::NamedEnum E>
AnalyticsValue MakeAnalyticsEnumValue(E value) {
  return AnalyticsEnumValue{std::string(framework::EnumTypeName<E>()), framework::EnumToString(value),
                            static_cast<int64_t>(value)};
}

using AnalyticsBody = framework::OrderedMap<std::string, AnalyticsValue>;
