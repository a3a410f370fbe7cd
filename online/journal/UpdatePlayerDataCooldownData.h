#pragma once
// The journal's three rate windows of player-data updates, in Unix time in
// 100-ns ticks. The server counts them from the events it applies and
// returns them with every login; the client spends from what is left.

#include <cstdint>
#include <string>

namespace online {

class UpdatePlayerDataCooldownData {
 public:
  static constexpr int32_t SecondsUpdatePlayerDataRequestCountLimit = 10;
  static constexpr int32_t MinutesUpdatePlayerDataRequestCountLimit = 150;
  static constexpr int32_t HoursUpdatePlayerDataRequestCountLimit = 3600;
  static constexpr int64_t UpdatePlayerDataCooldownSecondsLimitSeconds = 15;
  static constexpr int64_t UpdatePlayerDataCooldownSecondsLimitTicks = 150'000'000LL;
  static constexpr int64_t UpdatePlayerDataCooldownMinutesLimitTicks = 3'000'000'000LL;
  static constexpr int64_t UpdatePlayerDataCooldownHoursLimitTicks = 36'000'000'000LL;

  int32_t UpdateCountInSeconds = 0;
  int64_t LastUpdateInSecondsTicks = 0;
  int32_t UpdateCountInMinutes = 0;
  int64_t LastUpdateInMinutesTicks = 0;
  int32_t UpdateCountInHours = 0;
  int64_t LastUpdateInHoursTicks = 0;

  // "UpdatePlayerDataCooldownData{ UpdateCountInSeconds=.. ... LastUpdateInHoursTicks=..}"
  std::string ToString() const;
  friend bool operator==(const UpdatePlayerDataCooldownData&, const UpdatePlayerDataCooldownData&) = default;
};

}  // namespace online
