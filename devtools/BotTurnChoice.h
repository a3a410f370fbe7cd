#pragma once
// How the bot ranks the inspector's turns and which one each bot level plays.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devtools/TurnInspector.h"
#include "framework/utilities/Enum.h"

namespace engine {
class RandomStream;
}

namespace devtools {

enum class BotLevel : int32_t { Dumb = 0, Normal = 1, Smart = 2 };
}  // namespace devtools
GAME_ENUM_NAMES(devtools::BotLevel, Dumb, Normal, Smart)
namespace devtools {

// Greater than 0 when x is the better turn, 0 for a tie: Gul first, then goal
// pieces collected, plates, ice, and the longest match.
int32_t BotTurnComparerByOnlyResource(const TurnInspector::Turn& x, const TurnInspector::Turn& y);

// Worst first, best last.
void SortTurns(std::vector<TurnInspector::Turn>& turns);

// The index of the turn to play in a sorted, non-empty list: Smart the last,
// Dumb any, Normal the last five times in nine and any otherwise.
std::size_t SelectTurn(std::size_t count, BotLevel level, engine::RandomStream& random);

}  // namespace devtools
