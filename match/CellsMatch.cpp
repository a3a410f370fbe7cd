/*
 * Collects the cells that one match removes and sorts them by role: ordinary sources, source
 * specials and child specials. A special has to be registered with AddSpecial before
 * AddSpecialChild can record hits for it. Whatever is added on these paths also lands in
 * cellCtrls_, the full removal set.
 */
#include "match/CellsMatch.h"

#include "board/ICellCtrl.h"

std::vector<ICellCtrl*> CellsMatch::SourceSpecials() const {
  std::vector<ICellCtrl*> out;
  for (const auto& [cell, lists] : sourceSpecialToChildren_) out.push_back(const_cast<ICellCtrl*>(cell));
  return out;
}

std::vector<ICellCtrl*> CellsMatch::ChildSpecials() const {
  std::vector<ICellCtrl*> out;
  for (const auto& [cell, lists] : childSpecialToChildren_) out.push_back(const_cast<ICellCtrl*>(cell));
  return out;
}

void CellsMatch::DefineTypeAndGroup(std::span<ICellCtrl* const> cells) {
  for (auto* cell : cells) {
    if (cell->ShapeGroup() != ::ShapeGroup::Super) {
      shapeType_ = cell->ShapeType();
      shapeGroup_ = cell->ShapeGroup();
      return;
    }
  }
  shapeType_ = ::ShapeType::Undefined;
  shapeGroup_ = ::ShapeGroup::Undefined;
}

void CellsMatch::AddMatchCellCtrls(std::span<ICellCtrl* const> cells) {
  for (auto* cell : cells) {
    // Supers stay out of sources_, so SourcesCount leaves them out while CellCtrlsCount includes
    // them.
    if (cell->ShapeGroup() == ::ShapeGroup::Super) {
      AddSpecial(cell, true);
    } else {
      cellCtrls_.insert(cell);
      sources_.insert(cell);
    }
  }
}

CellsMatch::HitLists& CellsMatch::AddSpecial(ICellCtrl* cell, bool isSource) {
  cellCtrls_.insert(cell);
  auto& map = isSource ? sourceSpecialToChildren_ : childSpecialToChildren_;
  auto& lists = map[cell];
  // Registering the same special again drops its gathered hit lists, but their cells stay in
  // cellCtrls_.
  lists = HitLists(1);
  return lists;
}

const CellsMatch::HitLists* CellsMatch::GetAllSpecialChildren(const ICellCtrl* special) const {
  if (const auto* lists = sourceSpecialToChildren_.TryGet(special)) return lists;
  return childSpecialToChildren_.TryGet(special);
}

void CellsMatch::AddSpecialChild(ICellCtrl* special, std::size_t idx, ICellCtrl* child) {
  auto* lists = sourceSpecialToChildren_.TryGet(special);
  if (!lists) lists = childSpecialToChildren_.TryGet(special);
  // A child of an unregistered special is ignored and not marked for removal. Otherwise the lists
  // grow as needed: idx 2 on a fresh special adds empty lists 1 and 2.
  if (!lists) return;
  while (lists->size() <= idx) lists->emplace_back();
  (*lists)[idx].push_back(child);
  cellCtrls_.insert(child);
}
