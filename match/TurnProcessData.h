#pragma once
// What every turn carries through the level's processing of its matches, and
// which turn modes spend a move.

#include <cstdint>

#include "match/TurnStarter.h"

struct TurnProcessData {
  // One per processed match of the turn; two or more make a combo.
  int32_t MatchesCount = 0;
  // Cleared once the player's own move is processed (false in the cascades).
  bool FirstGameStep = true;
  bool PlayerStepOver = false;

  TurnProcessData() = default;
  TurnProcessData(const TurnProcessData&) = default;
  TurnProcessData& operator=(const TurnProcessData&) = default;
};

class TurnUtils {
 public:
  // Only the player's swaps (and the bot's) spend moves.
  static constexpr bool IsSpendable(TurnStarter::TurnMode mode) {
    return mode == TurnStarter::TurnMode::Swap || mode == TurnStarter::TurnMode::Bot;
  }
};
