/*
 * Collapses the firework, the propeller and the antibonus pieces. For the first two,
 * BlowUpSpecialShape starts the animation and returns its timings, and CollapseAllSpecialChildren
 * then sweeps the record lists that the virtual Define methods pick, so a pairing can reuse a
 * sweep by overriding only the choice of lists. The antibonus base replaces the sweep itself with
 * one that waits between cells, and builds its own collapse records. Its OnSpecialImplCollapsing
 * and CollapseSpecialChildren share the set of disabled pieces: the first fills it, the second
 * empties it.
 */
#include "match/AreaCollapsers.h"

#include <algorithm>

#include "board/CellEffectStack.h"
#include "board/CellEffects.h"
#include "board/GridCtrl.h"
#include "board/IBlockCtrl.h"
#include "board/ICellCtrl.h"
#include "framework/sound/SoundManager.h"
#include "match/BaseCollapser.h"

using framework::TypeAudio;

// ---- firework

BaseSpecialCollapser::Timings FireworkCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                    CollapseDataLists&) {
  float delay = 0.0f;
  float duration = 0.0f;
  // The view reports its timings through the last two arguments, so they have to be read after
  // this call.
  GridCtrl->View().BlowUpFirework(*specialCollpaseData.CellCtrl, RocketSound(), BombSound(), delay, duration);
  return {delay, duration};
}

engine::Routine FireworkCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                              CounterPtr counter, CellsMatch& match,
                                                              CollapseData& specialCollpaseData,
                                                              CollapseDataLists& allCollapseDatas, Timings) {
  co_await CollapseSpecialChildren(collapser, std::move(lockObj), std::move(counter), match, specialCollpaseData,
                                   DefineFireworkNeighborCollapseDatas(allCollapseDatas), 0.0f);
}

CollapseDataList& FireworkCollapser::DefineFireworkNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) {
  return ListAt(allCollapseDatas, 0);
}

GridView::SoundAction FireworkCollapser::RocketSound() {
  return [this] { SoundMng->PlaySound(TypeAudio::FIREWORK_ROCKET_SOUND); };
}

GridView::SoundAction FireworkCollapser::BombSound() {
  return [this] { SoundMng->PlaySound(TypeAudio::BOMB_SOUND); };
}

// ---- propeller

NeighborCellMap PropellerCollapser::GetNeighborData(const ICellCtrl& sourceCellCtrl,
                                                    std::span<const GridNeighbor::NeighborType> neighbors,
                                                    const CollapseDataList& neighborCollapseDatas,
                                                    const ::GridCtrl& gridCtrl) {
  NeighborCellMap map;
  for (auto direction : neighbors) {
    ICellCtrl* neighbor = gridCtrl.TryGetNeighbor(sourceCellCtrl, direction);
    if (!neighbor->IsAvailable()) continue;
    // A neighbour counts as hit when a record points at the very same cell controller. With
    // records for the upper and left cells only, the map gets those two directions and the other
    // two are left out.
    const bool hit = std::any_of(neighborCollapseDatas.begin(), neighborCollapseDatas.end(),
                                 [neighbor](const CollapseDataPtr& d) { return d->CellCtrl == neighbor; });
    if (hit) map.insert_or_assign(direction, neighbor);
  }
  return map;
}

BaseSpecialCollapser::Timings PropellerCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                     CollapseDataLists& allCollapseDatas) {
  const auto map = GetNeighborData(*specialCollpaseData.CellCtrl, DefineCollapseSpecialNeighbors(),
                                   DefinePropellerNeighborCollapseDatas(allCollapseDatas), *GridCtrl);
  // The selector always names one profit cell (a null one when nothing is left).
  auto& profit = DefinePropellerProfitCollapseDatas(allCollapseDatas);
  // Without a profit record the propeller's own cell serves as the target, so the view still gets
  // a valid cell.
  ICellCtrl& profitCell = profit.empty() ? *specialCollpaseData.CellCtrl : *profit.front()->CellCtrl;
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpPropeller(*specialCollpaseData.CellCtrl, map, profitCell, delay, duration, false);
  return {delay, duration};
}

engine::Routine PropellerCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                               CounterPtr counter, CellsMatch& match,
                                                               CollapseData& specialCollpaseData,
                                                               CollapseDataLists& allCollapseDatas, Timings delays) {
  // The timings are the {delay, duration} pair from BlowUpSpecialShape, so a delay of 0.3 and a
  // duration of 1.0 give the neighbour sweep 0.7 seconds. With fewer than two timings it gets 0.
  const float gathering = delays.size() >= 2 ? delays[1] - delays[0] : 0.0f;
  // The neighbours are swept to the end before the profit cell is touched. The lock and the
  // counter are copied here because the second sweep still needs them; only that last call may
  // move them away.
  co_await CollapseSpecialChildren(collapser, lockObj, counter, match, specialCollpaseData,
                                   DefinePropellerNeighborCollapseDatas(allCollapseDatas), gathering);
  co_await CollapseSpecialChildren(collapser, std::move(lockObj), std::move(counter), match, specialCollpaseData,
                                   DefinePropellerProfitCollapseDatas(allCollapseDatas), 0.0f);
}

CollapseDataList& PropellerCollapser::DefinePropellerNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) {
  return ListAt(allCollapseDatas, 0);
}

CollapseDataList& PropellerCollapser::DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas) {
  return ListAt(allCollapseDatas, 1);
}

// ---- antibonus and dynamite

engine::Routine BaseAntibonusCollapser::CollapseSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                CounterPtr counter, CellsMatch& match,
                                                                CollapseData& specialCollpaseData,
                                                                CollapseDataList& collapseDatas, float maxDuration) {
  // A disabled piece hits nothing; the child specials the match counted for
  // it are released when its routine ends.
  const bool wasDisabled = disabled_.erase(specialCollpaseData.CellCtrl) > 0;
  // The erase stands first so that it runs whatever the cell's effects say now. It both reads the
  // note and removes it, so a later piece on the same cell does not inherit it.
  if (wasDisabled || specialCollpaseData.CellCtrl->AnyEffectStackContains(CellEffectType::Disabled)) co_return;
  int32_t i = 0;
  float duration = 0.0f;
  float delay = 0.0f;
  float allDelays = 0.0f;
  // CollapseSpecialChild fills duration and delay by reference, and the index it gets starts at 1.
  // Three children with a delay of 0.1 and a duration of 0.5, starting from a maxDuration of 0,
  // end at 0.5, 0.6 and 0.7, while the delays add up to 0.3.
  for (const auto& data : collapseDatas) {
    ++i;
    CollapseSpecialChild(collapser, lockObj, counter, match, specialCollpaseData, *data, true, duration, i, delay);
    if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
    // The child started before its own delay was waited out, so its end is measured from the
    // earlier delays, and this delay is added only afterwards.
    maxDuration = std::max(allDelays + duration, maxDuration);
    allDelays += delay;
  }
  // The delays have already been spent inside the loop, so only the rest is waited for: 0.7 - 0.3
  // = 0.4 seconds in the example above.
  if (maxDuration - allDelays > 0.0f) co_await engine::WaitForSeconds(maxDuration - allDelays);
}

engine::Routine BaseAntibonusCollapser::OnSpecialImplCollapsing(BaseCollapser& collapser, CellsMatch& match,
                                                                std::optional<ShapeType> rootSpecialShapeType,
                                                                CollapseData& specialCollpaseData,
                                                                CollapseDataLists& allCollapseDatas) {
  co_await BaseSpecialCollapser::OnSpecialImplCollapsing(collapser, match, rootSpecialShapeType, specialCollpaseData,
                                                         allCollapseDatas);
  // The note is keyed by cell, so several pieces going off at once keep separate entries.
  // CollapseSpecialChildren takes it out again.
  if (specialCollpaseData.CellCtrl->AnyEffectStackContains(CellEffectType::Disabled))
    disabled_.insert(specialCollpaseData.CellCtrl);
}

CollapseDataPtr BaseAntibonusCollapser::GenerateCollapseData(ICellCtrl& cellCtrl, ShapeType shapeType) {
  auto data = BaseSpecialCollapser::GenerateCollapseData(cellCtrl, shapeType);
  // An empty cell that is still blocked passes this test, because its blocks can be hit even with
  // no shape in it.
  if (cellCtrl.IsUndefined() || !cellCtrl.IsAvailable() || (cellCtrl.IsEmpty() && !cellCtrl.IsBlocked())) {
    CollapseDataGenerator->GenerateUndefinedTo(*data);
    return data;
  }
  std::vector<IBlockCtrl*> unblock;
  // Immunity is asked for Dynamite whatever shapeType was passed in.
  for (auto* ctrl : cellCtrl.ShapeBlockCtrls())
    if (!ctrl->EffectCtrl().IsImmunityTo(ShapeType::Dynamite)) unblock.push_back(ctrl);
  CollapseDataGenerator->GenerateUnblockTo(*data, std::move(unblock));
  // Ice or an immune owner keeps the shape from being blown up, but the unblocking recorded above
  // still stands. An iced cell therefore gets an unblock entry and no blow-up.
  if (!cellCtrl.EffectStack().Contains(CellEffectType::Ice) &&
      !cellCtrl.ShapeEffectStack().IsOwnerImmunityTo(ShapeType::Dynamite))
    CollapseDataGenerator->GenerateBlowUpTo(*data);
  return data;
}

void DynamiteCollapser::PlayCollapseSpecialChildEffect(ICellCtrl& cellCtrl) {
  GridCtrl->View().PlayEffectDynamiteMiniboomSimultaneous(cellCtrl);
}

void DynamiteCollapser::PlayCollapseSpecialSound(ShapeType) { SoundMng->PlaySound(TypeAudio::BOMB_BIG_SOUND); }

void DynamiteCollapser::PlayCollapseSound(ShapeType) { SoundMng->PlaySound(TypeAudio::BOMB_SOUND); }
