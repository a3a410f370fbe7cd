#pragma once
// What the player received and used during one level game: moves, move
// packs, boosts, tools, specials and shifts.

#include <cstdint>
#include <span>

#include "board/ShapeType.h"
#include "framework/collections/OrderedMap.h"
#include "items/BoostsManager.h"
#include "items/ItemType.h"
#include "items/ToolsManager.h"

class Item;

class LevelStats {
 public:
  framework::OrderedMap<ItemType, int32_t> MovePacksUsed;
  framework::OrderedMap<BoostsManager::BoostType, int32_t> BoostsUsed;
  framework::OrderedMap<ToolsManager::ToolType, int32_t> ToolsUsed;
  framework::OrderedMap<ShapeType, int32_t> SuperUsed;
  // Written at every level end before it is read.
  int32_t MovesLeft = 0;

  int32_t ShiftsUsed() const { return shiftsUsed_; }
  int32_t MovesPackUsedWhenFailed() const { return movesPackUsedWhenFailed_; }
  int32_t TotalRecievedMoves() const { return totalRecievedMoves_; }
  int32_t TotalMovesSpent() const { return totalMovesSpent_; }

  void IncTotalMovesSpent() { ++totalMovesSpent_; }
  void IncMovesPackUsedWhenFailed() { ++movesPackUsedWhenFailed_; }
  void IncShifts() { ++shiftsUsed_; }
  void AddTotalRecievedMoves(int32_t value) { totalRecievedMoves_ += value; }

  void IncToolUse(ToolsManager::ToolType toolType, int32_t count) { ToolsUsed[toolType] += count; }
  void IncBoostUse(BoostsManager::BoostType boostType, int32_t count) { BoostsUsed[boostType] += count; }
  void IncMovePackUse(ItemType packType, int32_t count) { MovePacksUsed[packType] += count; }
  void AddSuperUsed(ShapeType shapeType) { SuperUsed[shapeType] += 1; }

  // Move packs, boosts and tools are counted; every other item is ignored.
  void OnItemsUsed(std::span<const Item> items);

  // Empties the maps and the counters; MovesLeft keeps its last value.
  void Clear();

 private:
  int32_t shiftsUsed_ = 0;
  int32_t movesPackUsedWhenFailed_ = 0;
  int32_t totalRecievedMoves_ = 0;
  int32_t totalMovesSpent_ = 0;
};
