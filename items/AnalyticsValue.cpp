/*
 * Converts one analytics value to text by visiting the variant with a local functor that has one
 * overload per alternative; an empty value gives an empty string.
 */
#include "items/AnalyticsValue.h"

#include <fmt/format.h>

std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    // The shortest text that reads back the same: 0.5 gives "0.5", where std::to_string would give
    // "0.500000".
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const AnalyticsEnumValue& v) const { return v.Name; }
    // Items follow each other without a separator, unlike the strings below, which are joined by
    // commas.
    std::string operator()(const std::vector<Item>& v) const {
      std::string out;
      for (const auto& item : v) out += item.ToString();
      return out;
    }
    std::string operator()(const std::vector<std::string>& v) const { return fmt::format("{}", fmt::join(v, ",")); }
    // The transaction id is not part of the text.
    std::string operator()(const AnalyticsPurchaseData& v) const {
      return fmt::format("{} {} {} {}", v.PriceItem.ToString(), v.BundleType.Name, v.Price, v.Currency);
    }
  };
  return std::visit(Text{}, value);
}
