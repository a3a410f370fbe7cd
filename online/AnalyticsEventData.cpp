/*
 * Renders a queued event as one line of text for debugging, with body entries run together as
 * key[value].
 */
#include "online/AnalyticsEventData.h"

#include <fmt/format.h>

std::string AnalyticsEventData::ToString() const {
  std::string body;
  if (Body)
    for (const auto& [key, value] : *Body) {
      std::string text = AnalyticsValueText(value);
      // The debug form names the purchase's transaction too.
      if (const auto* purchase = std::get_if<AnalyticsPurchaseData>(&value))
        text += " " + purchase->TransactionId.value_or("");
      body += fmt::format("{}[{}]", key, text);
    }
  // Keeps bits 0-61, so the flag in bit 62 is not printed: a stored 2^62 + 5 shows as 5.
  constexpr int64_t kTickMask = (int64_t{1} << 62) - 1;
  return fmt::format("{{EventName={} Body={{{}}} Timestamp=[{}]}}", EventName.value_or(""), body,
                     BinaryTimestamp & kTickMask);
}
