/*
 * Collects the cells of a rectangle once, then after each collapsed match that touches it looks
 * for remaining clouds and, when none is left, unlocks and tells the handlers.
 */
#include "board/effects/DiggedCtrl.h"

#include <algorithm>

#include "board/ICellCtrl.h"
#include "board/IGrid.h"
#include "board/CellsMatch.h"

DiggedCtrl::DiggedCtrl(const IGrid& grid, ShapeType type, ICellCtrl& firstCellCtrl, ICellCtrl& lastCellCtrl,
                       std::shared_ptr<KWRewardCollection> rewardCollection)
    : Type(type), FirstCellCtrl(&firstCellCtrl), LastCellCtrl(&lastCellCtrl),
      RewardCollection(std::move(rewardCollection)) {
  const auto first = firstCellCtrl.Position();
  const auto last = lastCellCtrl.Position();
  // Both corners are included: (1,1) to (2,3) gives six cells. Corners in the wrong order give an
  // empty list, which no match can touch.
  for (int32_t row = first.Row; row <= last.Row; ++row)
    for (int32_t column = first.Column; column <= last.Column; ++column)
      diggedCellCtrls_.push_back(grid.Get(row, column));
}

void DiggedCtrl::OnMatchCollapsed(const CellsMatch& match) {
  if (IsUnlocked) return;
  const bool touched = std::any_of(diggedCellCtrls_.begin(), diggedCellCtrls_.end(),
                                   [&](ICellCtrl* c) { return match.CellCtrls().contains(c); });
  if (!touched) return;
  for (auto* cell : diggedCellCtrls_)
    if (cell->AnyEffectStackContains(RequiredEffectTypeToUnlock)) return;
  IsUnlocked = true;
  // Iterates over a copy, so a handler may alter Unlocked while it runs; the flag is already set,
  // so a nested call returns at once.
  for (auto& handler : std::vector(Unlocked)) handler(*this);
}
