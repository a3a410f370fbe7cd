/*
 * Tests a player info against the ranges the game can store and turns the first value out of range
 * into an InternalError that names it; item uses are tested before currency balances, and an info
 * with no items and no currencies passes.
 */
#include "online/journal/PlayerInfoCheck.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/JsonInteger.h"

namespace online {

std::optional<platform::backend::BackendError> RefusedPlayerInfo(const platform::backend::CombinedPlayerInfo& info) {
  auto refused = [](const std::string& member, int64_t value, int64_t high) {
    return platform::backend::BackendError{
        static_cast<int>(platform::backend::ErrorCode::InternalError), "InternalError",
        fmt::format("unreadable answer: {} must be {}, not {}", member, engine::JsonIntegerRange<int64_t>(0, high),
                    value),
        0};
  };
  constexpr int64_t kCount = std::numeric_limits<int32_t>::max();
  // Balances get the full unsigned range, uses only the signed one: a balance of 3000000000
  // passes, while 3000000000 remaining uses are refused because their limit is 2147483647.
  constexpr int64_t kBalance = std::numeric_limits<uint32_t>::max();
  for (const auto& item : info.Inventory)
    if (item.RemainingUses < 0 || item.RemainingUses > kCount)
      return refused(fmt::format("'RemainingUses' of item instance '{}'", item.ItemInstanceId), item.RemainingUses,
                     kCount);
  for (const auto& [code, amount] : info.VirtualCurrency)
    if (amount < 0 || amount > kBalance) return refused(fmt::format("the balance '{}'", code), amount, kBalance);
  return std::nullopt;
}

}  // namespace online
