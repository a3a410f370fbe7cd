/*
 * Tallies used items by kind: move packs under their item type, boosts and tools under the subtype
 * read from the item. Counts add up over calls until Clear, so stacks of 2 and 3 of one boost give
 * 5.
 */
#include "match/LevelStats.h"

#include <variant>

#include <stdexcept>

#include "engine/Log.h"
#include "items/Item.h"

void LevelStats::OnItemsUsed(std::span<const Item> items) {
  for (const auto& item : items) {
    // Tested first because a pack is counted by its type alone and needs no subtype, which could
    // throw.
    if (ItemUtils::IsMovesPack(item.Type)) {
      IncMovePackUse(item.Type, item.Count);
      continue;
    }
    if (item.Type != ItemType::Boost && item.Type != ItemType::Tool) continue;
    ItemSubtype subtype;
    try {
      subtype = item.DefineSubtype();
    } catch (const std::invalid_argument& e) {
      // A damaged item record is not counted; the level goes on.
      engine::Log::Get("match")->warn("level statistics: {} not counted: {}", item.ToString(), e.what());
      continue;
    }
    if (const auto* boost = std::get_if<BoostsManager::BoostType>(&subtype)) IncBoostUse(*boost, item.Count);
    else if (const auto* tool = std::get_if<ToolsManager::ToolType>(&subtype)) IncToolUse(*tool, item.Count);
  }
}

void LevelStats::Clear() {
  MovePacksUsed.clear();
  BoostsUsed.clear();
  ToolsUsed.clear();
  SuperUsed.clear();
  totalRecievedMoves_ = 0;
  totalMovesSpent_ = 0;
  shiftsUsed_ = 0;
  movesPackUsedWhenFailed_ = 0;
}
