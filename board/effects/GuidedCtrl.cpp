/*
 * Keeps a guided piece from matching until it reaches a target, and draws the booster blocker.
 * Init raises the match block and reads optional named positions; CheckCollapse runs after fills
 * and refills and lowers the block once the piece stands on a target. If no positions are named,
 * the targets come from the grid's stop cells.
 */
#include "board/effects/GuidedCtrl.h"

#include <string_view>

#include "board/Grid.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "items/BoostsManager.h"

void GuidedCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                      const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  OwnerCellCtrl().Shape().MatchBlock().SetValue(true);
  if (!cellTemplate) return;
  const auto* text = cellTemplate->Parameters.TryGet("collapse_cells");
  if (!text) return;
  std::string_view rest(*text);
  // Splits on '|': two positions joined by one bar take two passes, the last when no further bar
  // is found. Pieces that do not parse are skipped, and if none parses the stop cells are used.
  while (true) {
    const auto bar = rest.find('|');
    GridPosition p;
    if (GridPosition::TryParse(rest.substr(0, bar), p)) collapsePositions_.insert(p);
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
}

std::vector<ICellCtrl*> GuidedCtrl::TargetCells() const {
  auto& grid = Manager()->Grid();
  std::vector<ICellCtrl*> out;
  if (!collapsePositions_.empty()) {
    // Named positions need only lie on the grid; the stop cells below must also be available.
    for (const auto& p : collapsePositions_)
      if (grid.IsValidPosition(p)) out.push_back(grid.Get(p));
    return out;
  }
  if (const auto* rows = grid.StopCellsOf(grid.GravityDefault()))
    for (const auto& [row, columns] : *rows)
      for (int32_t column : columns)
        if (grid.IsValidPosition(row, column) && grid.Get(row, column)->IsAvailable())
          out.push_back(grid.Get(row, column));
  return out;
}

void GuidedCtrl::OnGridFilled() {
  CheckCollapse();
  auto& view = Manager()->GridView();
  if (view.IsGuidedRequestTargetsInit() && !view.IsGuidedTargetsInited())
    view.InitGuidedTargetPlace(TargetCells(), Manager()->Grid().GravityDefault());
}

void GuidedCtrl::CheckCollapse() {
  // Unblocking is one-way: leaving the target later does not raise the block again.
  if (unblocked_) return;
  auto& cell = OwnerCellCtrl();
  bool onTarget = false;
  if (!collapsePositions_.empty()) {
    onTarget = collapsePositions_.contains(cell.Position());
  } else {
    // A route stop, and every cell it was shown as a target (a cell that is
    // both spawn and stop has no route but is shown).
    // The stop cells it is shown, taken when it first looks (at the fill for placed pieces).
    if (!targetsKnown_) {
      // Taken only once, so later changes of gravity or availability do not alter this list;
      // IsRouteStop is still asked anew each time.
      shownTargets_ = TargetCells();
      targetsKnown_ = true;
    }
    onTarget = cell.IsRouteStop();
    for (auto* target : shownTargets_)
      if (target == &cell) onTarget = true;
  }
  if (!onTarget) return;
  cell.Shape().MatchBlock().SetValue(false);
  // Queues the cell for an update, since it can match now although no piece moved into it.
  Manager()->Grid().UpdateCellCtrls.insert(&cell);
  unblocked_ = true;
}

void GuidedCtrl::OnRemoveOwner() {
  // Skipped when CheckCollapse has already lowered the block, so the one raise in Init is matched
  // by one lowering.
  if (!unblocked_) {
    Owner()->MatchBlock().SetValue(false);
    unblocked_ = true;
  }
  BaseCellEffectCtrl::OnRemoveOwner();
}

bool GuidedCtrl::IsOwnerImmunityToBooster(const int* boosterType) const {
  // Only Dynamite gets through; a null booster type counts as immune.
  return !(boosterType && *boosterType == static_cast<int>(BoostsManager::BoostType::Dynamite));
}

void BoosterBlockerCtrl::Init(int32_t id, CellEffectType type, ICellEffectHolder* owner, ICellEffectManager* manager,
                              const CellEffectTemplate* cellTemplate, const CellEffect* effect) {
  BaseCellEffectCtrl::Init(id, type, owner, manager, cellTemplate, effect);
  Manager()->GridView().BoosterBlockCell(OwnerCellCtrl(), Tag(), Id(), [] {});
}
