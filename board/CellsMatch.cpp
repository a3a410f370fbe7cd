/*
 * Builds up one match: the cells that started it, the special pieces it sets off and the cells
 * each special hits. Specials wait in one first-in, first-out queue. For each one taken out,
 * AddSpecial opens its hit lists, AddSpecialChild can fill them, and RegisterSpecialChildren then
 * queues the specials found among the hits, which is how a chain grows. The last two do nothing
 * for a special that AddSpecial has not opened. The caller's examined set, handed from step to
 * step, keeps a cell from being taken twice.
 */
#include "board/CellsMatch.h"

#include <algorithm>

#include "board/CellEffectStack.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "framework/services/DebugUtilities.h"

::ShapeGroup CellsMatchSpecialData::ShapeGroup() const { return ShapeUtils::DefineGroup(ShapeType); }

GridPosition CellsMatchSpecialData::Position() const { return CellCtrl->Position(); }

std::string CellsMatchSpecialData::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " " + Position().ToString();
  sb += " ShapeType=" + std::string(framework::EnumToString(ShapeType));
  sb += " ShapeGroup=" + std::string(framework::EnumToString(ShapeGroup()));
  sb += "}";
  return sb;
}

std::vector<ICellCtrl*> CellsMatch::SourceSpecials() const {
  std::vector<ICellCtrl*> out;
  out.reserve(sourceSpecialToChildren_.size());
  for (const auto& [cell, lists] : sourceSpecialToChildren_) out.push_back(const_cast<ICellCtrl*>(cell));
  return out;
}

std::vector<ICellCtrl*> CellsMatch::ChildSpecials() const {
  std::vector<ICellCtrl*> out;
  out.reserve(childSpecialToChildren_.size());
  for (const auto& [cell, lists] : childSpecialToChildren_) out.push_back(const_cast<ICellCtrl*>(cell));
  return out;
}

bool CellsMatch::HaveShapeFromPopCtrl() const {
  return std::any_of(sources_.begin(), sources_.end(), [](const ICellCtrl* c) { return c->IsShapeFromPopCtrl(); });
}

void CellsMatch::DefineTypeAndGroup(std::span<ICellCtrl* const> cells) {
  for (auto* cell : cells) {
    // Supers are skipped, so a super followed by an ordinary piece takes the second cell's type.
    // An empty list, or one of supers only, ends as Undefined.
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
  if (weddingType_ != ::ShapeType::Undefined) {
    // In a wedding one cell becomes the special and the rest its hits. With cells A, B, C and D
    // and B chosen, B is queued under the wedding type and A, C and D wait in weddingChildren_
    // until AddSpecial hands them over. Nothing is added when no cell can be chosen.
    wedding_ = DefineWeddingCellCtrl(cells);
    if (!wedding_) return;
    EnqueueSpecial(wedding_, weddingType_, true);
    for (auto* cell : cells)
      if (cell != wedding_) weddingChildren_.insert(cell);
    return;
  }
  for (auto* cell : cells) {
    if (cell->ShapeGroup() == ::ShapeGroup::Super) {
      // A super is only queued here; it joins cellCtrls_ when AddSpecial opens it, and it never
      // counts as a source.
      EnqueueSpecial(cell, true);
    } else {
      cellCtrls_.insert(cell);
      sources_.insert(cell);
    }
  }
}

void CellsMatch::TryEnqueueSourceSpecials(const IGrid& grid, CellSet& examined) {
  for (auto* source : sources_) {
    for (auto direction : GridNeighbor::CrossNeighborTypes) {
      auto* neighbor = grid.TryGetNeighbor(source->Position(), direction);
      // Two sources can share a neighbor; the examined set keeps it from being queued a second
      // time.
      if (examined.contains(neighbor)) continue;
      if (neighbor->ShapeGroup() != ::ShapeGroup::Antibonus) continue;
      const auto& shapeEffects = neighbor->ShapeEffectStack();
      // From here on, neighbors under a monster, ice or a snowman are passed over. They are not
      // marked as examined, so a special's hit can still reach them later.
      if (shapeEffects.Contains(CellEffectType::Monster)) continue;
      if (neighbor->EffectStack().Contains(CellEffectType::Ice)) continue;
      if (shapeEffects.Contains(CellEffectType::Snowman) || shapeEffects.Contains(CellEffectType::SnowmanStrong))
        continue;
      if (neighbor->IsCapturedBy(CellEffectType::Monster)) continue;
      EnqueueSpecial(neighbor, true);
      examined.insert(neighbor);
    }
  }
}

CellsMatch::HitLists& CellsMatch::AddSpecial(const CellsMatchSpecialData& specialData) {
  cellCtrls_.insert(specialData.CellCtrl);
  HitList first;
  // The first list always exists, though it is empty unless this is the wedding special, whose
  // hits are the other matched cells.
  if (specialData.ShapeType == weddingType_) first.assign(weddingChildren_.begin(), weddingChildren_.end());
  HitLists lists;
  lists.push_back(std::move(first));
  auto& map = specialData.IsSource ? sourceSpecialToChildren_ : childSpecialToChildren_;
  auto& stored = map[specialData.CellCtrl];
  // Adding the same cell again under the same role replaces its earlier hit lists.
  stored = std::move(lists);
  return stored;
}

void CellsMatch::RegisterSpecialChildren(const CellsMatchSpecialData& specialData, const IGrid& grid,
                                         CellSet& examined) {
  // Call this once per special, after its hits are listed: a second call would find its real cells
  // already examined and swap them for null cells.
  auto* lists = GetAllSpecialChildren(specialData.CellCtrl);
  if (!lists) return;
  for (auto& list : *lists) {
    for (auto& entry : list) {
      ICellCtrl* cell = entry;
      if (examined.contains(cell)) {
        // A cell already taken by an earlier special is replaced by a null cell at the same
        // position. The list keeps its length and order, and the real cell is not hit twice.
        // nullCells_ owns the replacement, so it must live as long as the lists are read.
        nullCells_.push_back(grid.CreateNull(cell->Position()));
        entry = nullCells_.back().get();
        continue;
      }
      bool queued = IsSpecialEnqueued(cell);
      // Wedding children are only collected; a special among them does not go off by itself.
      if (!queued && !weddingChildren_.contains(cell)) {
        const auto group = cell->ShapeGroup();
        // Immunity from either the cell's or the piece's effects stops the chain only. The cell
        // stays in the hit list and still joins cellCtrls_ below.
        const bool immune = cell->EffectStack().IsOwnerImmunityTo(specialData.ShapeType) ||
                            cell->ShapeEffectStack().IsOwnerImmunityTo(specialData.ShapeType);
        if (group == ::ShapeGroup::Super && !immune) {
          EnqueueSpecial(cell, false);
          queued = true;
        } else if (group == ::ShapeGroup::Antibonus && !immune &&
                   !ShapeUtils::IsDominatingTo(specialData.ShapeType, cell->ShapeType())) {
          // An antibonus is set off only by a special that does not dominate it; a dominated one
          // is collected like an ordinary cell.
          EnqueueSpecial(cell, false);
          queued = true;
        }
      }
      // A queued cell is left out here because AddSpecial inserts it when its turn comes.
      if (!queued) cellCtrls_.insert(cell);
      examined.insert(cell);
    }
  }
}

bool CellsMatch::TryDequeueSpecial(CellsMatchSpecialData& special) {
  // On an empty queue the output argument is left untouched, so check the result before reading
  // it.
  if (specialsQueue_.empty()) return false;
  special = specialsQueue_.front();
  specialsQueue_.erase(specialsQueue_.begin());
  return true;
}

void CellsMatch::EnqueueSpecial(ICellCtrl* cell, bool source) { EnqueueSpecial(cell, cell->ShapeType(), source); }

// The type is stored beside the cell because a wedding special acts under the wedding type,
// whatever its piece shows.
void CellsMatch::EnqueueSpecial(ICellCtrl* cell, ::ShapeType shapeType, bool source) {
  specialsQueue_.push_back(CellsMatchSpecialData{cell, shapeType, source});
}

CellsMatch::HitLists* CellsMatch::GetAllSpecialChildren(const ICellCtrl* special) {
  // A cell present in both maps answers with its source entry.
  if (auto* lists = sourceSpecialToChildren_.TryGet(special)) return lists;
  return childSpecialToChildren_.TryGet(special);
}

const CellsMatch::HitLists* CellsMatch::GetAllSpecialChildren(const ICellCtrl* special) const {
  if (const auto* lists = sourceSpecialToChildren_.TryGet(special)) return lists;
  return childSpecialToChildren_.TryGet(special);
}

CellsMatch::HitList* CellsMatch::GetSpecialChildren(const ICellCtrl* special, std::size_t idx) {
  auto* lists = GetAllSpecialChildren(special);
  if (!lists) return nullptr;
  if (idx >= lists->size()) {
    lists->emplace_back();
    return &lists->back();
  }
  return &(*lists)[idx];
}

// Missing lists up to the index are created empty. With one list and index 3, lists 1 and 2 stay
// empty and the child goes into list 3. The child is neither queued nor marked as examined here;
// RegisterSpecialChildren does that.
void CellsMatch::AddSpecialChild(ICellCtrl* special, std::size_t idx, ICellCtrl* child) {
  auto* lists = GetAllSpecialChildren(special);
  if (!lists) return;
  while (lists->size() <= idx) lists->emplace_back();
  (*lists)[idx].push_back(child);
  cellCtrls_.insert(child);
}

// The group is read from the cell's present shape, not from the type the special was queued with.
// Specials still waiting in the queue are not counted.
bool CellsMatch::ContainsSpecial(::ShapeGroup group) const {
  if (ContainsSourceSpecial(group)) return true;
  for (const auto& [cell, lists] : childSpecialToChildren_)
    if (cell->ShapeGroup() == group) return true;
  return false;
}

bool CellsMatch::ContainsSourceSpecial(::ShapeGroup group) const {
  for (const auto& [cell, lists] : sourceSpecialToChildren_)
    if (cell->ShapeGroup() == group) return true;
  return false;
}

bool CellsMatch::IsSpecialEnqueued(const ICellCtrl* cell) const {
  return std::any_of(specialsQueue_.begin(), specialsQueue_.end(),
                     [cell](const CellsMatchSpecialData& d) { return d.CellCtrl == cell; });
}

bool CellsMatch::TryRemoveSpecialFromQueue(const ICellCtrl* cell) {
  auto it = std::find_if(specialsQueue_.begin(), specialsQueue_.end(),
                         [cell](const CellsMatchSpecialData& d) { return d.CellCtrl == cell; });
  if (it == specialsQueue_.end()) return false;
  // Only the first entry for the cell goes, and the others keep their order.
  specialsQueue_.erase(it);
  return true;
}

void CellsMatch::AppendSpecials(const SpecialMap& map, const char* noneText, const char* entryText, std::string& sb) {
  if (map.empty()) {
    sb += noneText;
    return;
  }
  for (const auto& [cell, lists] : map) {
    sb += entryText;
    sb += cell->Position().ToString();
    sb += " children=";
    // Each list is printed after its index, so an empty one shows as a bare [0]. Null replacements
    // are printed too, with the position they stand in for.
    for (std::size_t i = 0; i < lists.size(); ++i) {
      sb += "[" + std::to_string(i) + "]";
      for (const auto* child : lists[i]) sb += child->Position().ToString();
    }
  }
}

std::string CellsMatch::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " type=" + std::string(framework::EnumToString(shapeType_));
  sb += " wedding_type=" + std::string(framework::EnumToString(weddingType_));
  sb += " sources=";
  if (sources_.empty()) sb += "no";
  for (const auto* source : sources_) sb += source->Position().ToString();
  AppendSpecials(sourceSpecialToChildren_, " source_specials=no", " source_special=", sb);
  AppendSpecials(childSpecialToChildren_, " child_specials=no", " child_special=", sb);
  sb += "}";
  return sb;
}
