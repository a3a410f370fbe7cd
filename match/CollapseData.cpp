/*
 * Fills collapse records with a kind and a target point, files them in a table by kind and shape
 * type, and plays one match's records back in waves. The generator writes into a record it is
 * handed. Its Try methods return false without setting kind or target, so the rules chain them
 * with || from the most wanted outcome to the least and end in a fallback. For super hits the
 * order is fixed: every child is decided first, the crystal pass then reads those kinds, and
 * filing comes last because the table is keyed by the record's final kind.
 */
#include "match/CollapseData.h"

#include <algorithm>

#include "board/CellEffectStack.h"
#include "board/CellEffects.h"
#include "board/GridNeighbor.h"
#include "board/IBlockCtrl.h"
#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "framework/services/DebugUtilities.h"

GridPosition CollapseData::Position() const { return CellCtrl ? CellCtrl->Position() : GridPosition::Invalid; }

std::string CollapseData::ToString() const {
  std::string sb;
  framework::DebugUtilities::BuildShortClassTag(this, sb);
  sb += " " + Position().ToString();
  sb += " ShapeType=" + std::string(framework::EnumToString(ShapeType));
  sb += " Type=" + std::string(framework::EnumToString(Type));
  sb += IsUnblock() ? " IsUnblock=True" : " IsUnblock=False";
  sb += "}";
  return sb;
}

// The keys are read at this moment. Changing Type or ShapeType afterwards does not move the
// record, so both must be final before the call.
void AddToStructured(StructuredCollapseDatas& table, const CollapseDataPtr& data) {
  table[data->Type][data->ShapeType].push_back(data);
}

// ---- generator --------------------------------------------------------------------

void CollapseDataGenerator::GenerateUnblockTo(CollapseData& data, std::vector<IBlockCtrl*> unblockCtrls) const {
  // An empty list is stored as well. The pointer is then set, yet IsUnblock() stays false because
  // it also asks for at least one entry.
  data.UnblockCtrls = std::make_unique<std::vector<IBlockCtrl*>>(std::move(unblockCtrls));
}

bool CollapseDataGenerator::TryGenerateKingHouseTo(CollapseData& data) const {
  if (checker_->IsKingHouseDone()) return false;
  data.Type = CollapseType::KingHouse;
  data.TargetPosition = checker_->GetHousePosition();
  return true;
}

bool CollapseDataGenerator::TryGenerateRequiredResourceTo(CollapseData& data) const {
  // The lock comes first because it has a side effect: success reserves the piece for a goal.
  // Nothing may therefore ask for it speculatively, and a rule that gets true has to keep this
  // kind.
  if (!checker_->TryLockRequiredResourceType(data.ShapeType, data)) return false;
  data.Type = CollapseType::RequiredResource;
  data.TargetPosition = checker_->GetRequiredResourcePosition(data.ShapeType);
  return true;
}

bool CollapseDataGenerator::TryGenerateOrderForBuilderTo(CollapseData& data) const {
  if (!checker_->TryLockOrderForBuilderType(data.ShapeType)) return false;
  data.Type = CollapseType::OrderForBuilder;
  data.TargetPosition = checker_->GetOrderForBuilderPosition();
  return true;
}

bool CollapseDataGenerator::TryGenerateToInventoryTo(CollapseData& data) const {
  if (!checker_->IsZonalResource(data.ShapeType)) return false;
  data.Type = CollapseType::ToInventory;
  data.TargetPosition = CenterContainer();
  return true;
}

bool CollapseDataGenerator::TryGenerateToMovesTo(CollapseData& data) const {
  if (data.ShapeType != ShapeType::Gul) return false;
  // Checked after the shape type, so the game state matters for Gul pieces alone. In other states
  // the piece falls through to the next rule in the caller's chain.
  if (!checker_->IsGameStatePlay() && !checker_->IsGameStateLastTurnToFail()) return false;
  GenerateToMovesTo(data);
  return true;
}

void CollapseDataGenerator::GenerateBoxRewardTo(CollapseData& data) const {
  data.Type = CollapseType::BoxReward;
  data.TargetPosition = CenterContainer();
}

void CollapseDataGenerator::GenerateToMovesTo(CollapseData& data) const {
  data.Type = CollapseType::ToMoves;
  // Without board view targets the point is a default vector; the kind is still set.
  data.TargetPosition = targets_ ? targets_->MovesCounterCenter() : engine::Vector3{};
}

void CollapseDataGenerator::GenerateToCrystalsTo(CollapseData& data) const {
  data.Type = CollapseType::ToCrystals;
  data.TargetPosition = targets_ ? targets_->CrystalBarItemCenter() : engine::Vector3{};
}

void CollapseDataGenerator::GenerateDefaultTo(CollapseData& data) const {
  // On a king level the goals, the builders order and the inventory are not consulted at all, so
  // no reservation is made there.
  if (IsKingLevel()) {
    if (!TryGenerateKingHouseTo(data)) GenerateBlowUpTo(data);
    return;
  }
  if (TryGenerateRequiredResourceTo(data) || TryGenerateOrderForBuilderTo(data) || TryGenerateToInventoryTo(data))
    return;
  GenerateBlowUpTo(data);
}

void CollapseDataGenerator::GenerateSuperTo(CollapseData& data) const {
  const ICellCtrl* cell = data.CellCtrl;
  // An empty cell still counts while it is blocked, since its blockers can be hit. In the other
  // cases here there is nothing to act on, and any list from an earlier decision is dropped, so
  // IsUnblock() turns false.
  if (!cell || cell->IsUndefined() || !cell->IsAvailable() || (cell->IsEmpty() && !cell->IsBlocked())) {
    GenerateUndefinedTo(data);
    data.UnblockCtrls.reset();
    return;
  }
  std::vector<IBlockCtrl*> unblock;
  for (auto* ctrl : cell->ShapeBlockCtrls())
    if (!ctrl->EffectCtrl().IsImmunityTo(data.ShapeType)) unblock.push_back(ctrl);
  // Stored before the checks below, so a piece that stays in place under ice or a snowman still
  // has its blockers taken off: the kind is Undefined while the list remains.
  GenerateUnblockTo(data, std::move(unblock));
  const auto& shapeEffects = cell->ShapeEffectStack();
  if (cell->EffectStack().Contains(CellEffectType::Ice) || shapeEffects.Contains(CellEffectType::Guided) ||
      shapeEffects.Contains(CellEffectType::Snowman) || shapeEffects.Contains(CellEffectType::SnowmanStrong)) {
    GenerateUndefinedTo(data);
    return;
  }
  // The || chain stops at the first rule that accepts, so a piece reserved for a goal never also
  // locks an order.
  if (TryGenerateRequiredResourceTo(data) || TryGenerateOrderForBuilderTo(data) || TryGenerateToMovesTo(data) ||
      TryGenerateToInventoryTo(data))
    return;
  GenerateBlowUpTo(data);
}

void CollapseDataGenerator::GenerateSuperChildrenTo(const CollapseDataList& children,
                                                    StructuredCollapseDatas& table) const {
  for (const auto& data : children) GenerateSuperTo(*data);
  GenerateCrystalTriplesTo(children, table);
}

void CollapseDataGenerator::GenerateCrystalTriplesTo(const CollapseDataList& children,
                                                     StructuredCollapseDatas& table) const {
  // A crystal that stays in place (under ice, say) is neither counted nor
  // converted: converting it would fly it off and leave its ice behind.
  auto isFreeCrystal = [](const CollapseData& d) {
    // Tests the shape on the cell, not the one in the record, and reads the kind. The children
    // must therefore have been decided before this pass.
    return d.CellCtrl && d.CellCtrl->ShapeType() == ShapeType::Crystal && d.Type != CollapseType::RequiredResource &&
           d.Type != CollapseType::OrderForBuilder && d.Type != CollapseType::Undefined;
  };
  const auto k = std::count_if(children.begin(), children.end(), [&](const auto& d) { return isFreeCrystal(*d); });
  // Integer division drops the remainder: with 7 free crystals n is 6, so the first six in list
  // order are converted and the seventh keeps the kind it had. With 2, n is 0 and none is
  // converted.
  auto n = (k / 3) * 3;
  for (const auto& data : children) {
    if (n > 0 && isFreeCrystal(*data)) {
      GenerateToCrystalsTo(*data);
      --n;
    }
    // Runs for every child, converted or not, and after the conversion, so crystals sent to the
    // bar are filed under ToCrystals.
    AddToStructured(table, data);
  }
}

// ---- waves ------------------------------------------------------------------------

bool CollapseOrderEnumerator::MoveNext() {
  // Leaves the last wave in Current(), so the return value is what ends the playback.
  if (copyCollapseDatas_.empty()) return false;
  if (single_) {
    nextCollapseDatas_.insert(nextCollapseDatas_.end(), copyCollapseDatas_.begin(), copyCollapseDatas_.end());
    copyCollapseDatas_.clear();
    return true;
  }
  // The wave handed out last becomes the one to spread from. Both lists swap buffers, so the new
  // wave has to be cleared before it is filled.
  std::swap(prevCollapseDatas_, nextCollapseDatas_);
  nextCollapseDatas_.clear();
  tempCollapseDatas_.clear();
  // True on the first call, and also after a wave that came out empty because no remaining record
  // touched the one before it. Playback then starts afresh from the first record left, so separate
  // groups are played one after another.
  if (prevCollapseDatas_.empty()) {
    nextCollapseDatas_.push_back(copyCollapseDatas_.front());
    copyCollapseDatas_.erase(copyCollapseDatas_.begin());
    return true;
  }
  // Candidates are gathered first and erased afterwards, because erasing from the list while it is
  // being walked would invalidate the iteration.
  for (const auto& p : prevCollapseDatas_)
    for (const auto& d : copyCollapseDatas_)
      if (GridNeighbor::IsCrossNeighbors(p->Position(), d->Position())) tempCollapseDatas_.push_back(d);
  for (const auto& d : tempCollapseDatas_) {
    auto it = std::find(copyCollapseDatas_.begin(), copyCollapseDatas_.end(), d);
    // A record next to two records of the previous wave was gathered twice. The second time it is
    // already gone from the list, and skipping it keeps it from being played twice.
    if (it == copyCollapseDatas_.end()) continue;
    copyCollapseDatas_.erase(it);
    nextCollapseDatas_.push_back(d);
  }
  return true;
}

// Drops the records not yet played too, so MoveNext() returns false afterwards; it does not rewind
// to the start.
void CollapseOrderEnumerator::Reset() {
  copyCollapseDatas_.clear();
  tempCollapseDatas_.clear();
  prevCollapseDatas_.clear();
  nextCollapseDatas_.clear();
}

void CollapseOrderEnumerator::Dispose() {
  Reset();
  single_ = false;
}
