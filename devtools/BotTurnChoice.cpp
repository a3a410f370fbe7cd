/*
 * Ranks turns by fixed rules, sorts them from worst to best, and picks an index by bot level.
 * SelectTurn takes the last index as the best, so the list must go through SortTurns first.
 */
#include "devtools/BotTurnChoice.h"

#include <algorithm>

#include "engine/Random.h"

namespace devtools {

using Turn = TurnInspector::Turn;

namespace {
// The plate and ice rule: both touched decide by their counts; one touched
// beats none; neither goes on to the next rule.
std::optional<int32_t> ByCount(int32_t x, int32_t y) {
  // Counts 3 and 5 give -2, 3 and 0 give 1. Equal counts above zero give 0, a final tie: the later
  // rules are not asked.
  if (x > 0 && y > 0) return x - y;
  if (x > 0) return 1;
  if (y > 0) return -1;
  return std::nullopt;
}
}  // namespace

int32_t BotTurnComparerByOnlyResource(const Turn& x, const Turn& y) {
  if (x.IsGulProfit != y.IsGulProfit) return x.IsGulProfit ? 1 : -1;
  if (x.IsCollectResource && y.IsCollectResource) return x.CollectedResources - y.CollectedResources;
  if (x.IsCollectResource != y.IsCollectResource) return x.IsCollectResource ? 1 : -1;
  if (x.IsPlaceTargetPlate || y.IsPlaceTargetPlate)
    if (auto d = ByCount(x.AffectedPlates, y.AffectedPlates)) return *d;
  if (x.IsCrushTargetIce || y.IsCrushTargetIce)
    if (auto d = ByCount(x.CrushedIce, y.CrushedIce)) return *d;
  return x.LongestMatch - y.LongestMatch;
}

void SortTurns(std::vector<Turn>& turns) {
  // Stable, so tied turns keep their incoming order.
  std::stable_sort(turns.begin(), turns.end(),
            [](const Turn& a, const Turn& b) { return BotTurnComparerByOnlyResource(a, b) < 0; });
}

std::size_t SelectTurn(std::size_t count, BotLevel level, engine::RandomStream& random) {
  // There is no turn to index here; callers check for an empty list.
  if (count == 0) return 0;
  const std::size_t best = count - 1;
  auto any = [&] { return static_cast<std::size_t>(random.Range(0, static_cast<int>(count))); };
  switch (level) {
    case BotLevel::Smart: return best;
    case BotLevel::Dumb: return any();
    // The random pick may also hit the best: with 5 turns it is played 5/9 + 4/9 * 1/5, about 64%
    // of the time.
    case BotLevel::Normal: return random.Range(0, 9) <= 4 ? best : any();
  }
  return best;
}

}  // namespace devtools
