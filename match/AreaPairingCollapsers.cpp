/*
 * Collapses the pairings of two area specials, or of an area special with a scotch or rails. The
 * match's records arrive as numbered lists, and each pairing decides which numbers form a stage:
 * the area around the piece, the line, or the profit cell. BlowUpSpecialShape starts the joint
 * animation and returns timings, and CollapseAllSpecialChildren sets the sweeps against them.
 * Sweeps that overlap are started through ApartSweeps and joined at the end, while the others are
 * awaited in turn. The plain firework and propeller pairings mostly override the Define methods
 * and leave the sweeping to the single special's collapser.
 */
#include "match/AreaPairingCollapsers.h"

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "board/RailsEffectData.h"
#include "framework/animation/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "match/BaseCollapser.h"
#include "match/PairingSweeps.h"

using framework::TypeAudio;

namespace {

// The lambda keeps the pointer and the sound type by value, so the view can call it after
// BlowUpSpecialShape has returned. The sound manager has to outlive the animation.
GridView::SoundAction SoundOf(framework::SoundManager* soundMng, TypeAudio type) {
  return [soundMng, type] { soundMng->PlaySound(type); };
}

// The cell of the first record, else the special's own cell.
ICellCtrl& ProfitCellOf(CollapseDataList& profitRecords, CollapseData& specialCollpaseData) {
  // The fallback gives the animation a target even when the pairing found no profit cell.
  auto* profit = pairing::FirstOf(profitRecords);
  return profit ? *profit->CellCtrl : *specialCollpaseData.CellCtrl;
}

}  // namespace

// ---- scotch with firework

float BaseScotchFireworkCollapser::CalculateChildCollapseDelayByIndex(int32_t) { return 0.0f; }

CollapseDataList& BaseScotchFireworkCollapser::DefineFireworkNeighborCollapseDatas(
    CollapseDataLists& allCollapseDatas) {
  // Lists 0 and 1 are treated as one area here, and the scotch line follows in list 2. These
  // numbers must agree with the order in which the match's lists were filled.
  return pairing::Fold(allCollapseDatas, 0, 1);
}

CollapseDataList& BaseScotchFireworkCollapser::DefineScotchCollapseDatas(CollapseDataLists& allCollapseDatas) {
  return ListAt(allCollapseDatas, 2);
}

BaseSpecialCollapser::Timings BaseScotchFireworkCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                              CollapseDataLists&) {
  const auto p = specialCollpaseData.Position();
  // The view returns the timings itself here, and the sweep below uses indices 0, 1 and 2 of them.
  return GridCtrl->View().BlowUpScotchFirework(*specialCollpaseData.CellCtrl, DefineScotchRollTargetCellCtrl(p),
                                               DefineScotchTailTargetCellCtrl(p),
                                               SoundOf(SoundMng, TypeAudio::FIREWORK_ROCKET_SOUND),
                                               SoundOf(SoundMng, TypeAudio::BOMB_SOUND));
}

engine::Routine BaseScotchFireworkCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                        CounterPtr counter, CellsMatch& match,
                                                                        CollapseData& specialCollpaseData,
                                                                        CollapseDataLists& allCollapseDatas,
                                                                        Timings delays) {
  PlayCollapseSpecialSound(ScotchType);
  pairing::ApartSweeps apart(*this, collapser, lockObj, counter, match, specialCollpaseData);
  // The line sweep is started without being awaited, so it runs alongside the area sweep. It spans
  // timings 0 to 2, while the area starts at 1 and spans 1 to 2, so both are set against the same
  // last timing.
  apart.Start(DefineScotchCollapseDatas(allCollapseDatas), pairing::Gap(delays, 0, 2));
  co_await pairing::WaitIfPositive(pairing::Gap(delays, 0, 1));
  // Plain auto drops the reference and makes a copy, which lives in the coroutine's frame while
  // the sweep is suspended. Later changes to the list inside allCollapseDatas do not reach it.
  auto area = DefineFireworkNeighborCollapseDatas(allCollapseDatas);
  co_await CollapseSpecialChildren(collapser, lockObj, counter, match, specialCollpaseData, area,
                                   pairing::Gap(delays, 1, 2));
  // Without this wait the routine could finish while the line is still being swept, and the sweeps
  // work with this routine's match and special record.
  co_await apart.Join();
}

// ---- scotch with propeller

CollapseDataList& BaseScotchPropellerCollapser::DefinePropellerNeighborCollapseDatas(
    CollapseDataLists& allCollapseDatas) {
  return pairing::Fold(allCollapseDatas, 0, 1);
}

CollapseDataList& BaseScotchPropellerCollapser::DefinePropellerProfitCollapseDatas(
    CollapseDataLists& allCollapseDatas) {
  // The profit cell takes list 2 here, which pushes the scotch line to list 3; in the firework
  // pairing the line is list 2.
  return ListAt(allCollapseDatas, 2);
}

CollapseDataList& BaseScotchPropellerCollapser::DefineScotchCollapseDatas(CollapseDataLists& allCollapseDatas) {
  return ListAt(allCollapseDatas, 3);
}

engine::Routine BaseScotchPropellerCollapser::OnSpecialImplCollapsing(BaseCollapser&, CellsMatch&,
                                                                      std::optional<ShapeType>,
                                                                      CollapseData& specialCollpaseData,
                                                                      CollapseDataLists&) {
  // The propeller flies first: the pairing piece becomes a plain one for its animation.
  GridCtrl->ReplaceShape(*specialCollpaseData.CellCtrl, ShapeType::Propeller);
  // The base step is not called in this override. The routine gives up one frame after the swap,
  // so whatever awaits it goes on in a later frame, with the propeller already in the cell.
  co_await engine::NextFrame();
}

engine::Routine BaseScotchPropellerCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                         CounterPtr counter, CellsMatch& match,
                                                                         CollapseData& specialCollpaseData,
                                                                         CollapseDataLists& allCollapseDatas,
                                                                         Timings delays) {
  // The qualified call runs the propeller's own sweep, but that sweep picks its lists through the
  // virtual Define methods, so it uses lists 0 and 1 for the neighbours and list 2 for the profit
  // cell. The lock and the counter are passed as copies because the line sweep at the end needs
  // them too.
  co_await PropellerCollapser::CollapseAllSpecialChildren(collapser, lockObj, counter, match, specialCollpaseData,
                                                          allCollapseDatas, std::move(delays));
  auto profitRecords = DefinePropellerProfitCollapseDatas(allCollapseDatas);
  // The pointer leads to a record held by the copied list above, so that copy has to stay in scope
  // until the last sweep, which takes the record as its source.
  CollapseData* profit = pairing::FirstOf(profitRecords);
  // With no profit cell there is nowhere to roll from, and the pairing ends after the propeller's
  // part.
  if (!profit) co_return;
  // The profit record may stand for a cell another special took: the board's own cell is the one to roll from.
  const auto p = profit->Position();
  ICellCtrl& cell = *GridCtrl->Model().TryGet(p.Row, p.Column);
  auto& view = GridCtrl->View();
  // An unavailable cell gets no scotch shape of its own, but the roll and the line sweep below
  // still go ahead from its position.
  if (cell.IsAvailable()) view.JoinSpawnShape(cell, ScotchType, 0.0f, 0.0f);
  PlayCollapseSpecialSound(ScotchType);
  float delay = 0.0f;
  float duration = 0.0f;
  // The roll's targets are worked out from the profit cell's position, not from the cell where the
  // pairing was made.
  view.BlowUpScotch(cell, true, DefineScotchRollTargetCellCtrl(p), DefineScotchTailTargetCellCtrl(p), delay, duration,
                    true);
  co_await pairing::WaitIfPositive(delay);
  auto line = DefineScotchCollapseDatas(allCollapseDatas);
  // The profit record stands in as the special here, so the line's children are collapsed as hit
  // from the profit cell.
  co_await CollapseSpecialChildren(collapser, lockObj, counter, match, *profit, line, 0.0f);
}

// ---- rails with firework

BaseSpecialCollapser::Timings BaseRailsFireworkCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                             CollapseDataLists&) {
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpRailsFirework(*specialCollpaseData.CellCtrl,
                                       DefineRailsEffectData(specialCollpaseData.Position()),
                                       SoundOf(SoundMng, TypeAudio::FIREWORK_ROCKET_SOUND),
                                       SoundOf(SoundMng, TypeAudio::BOMB_SOUND), delay, duration);
  return {delay, duration};
}

engine::Routine BaseRailsFireworkCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                       CounterPtr counter, CellsMatch& match,
                                                                       CollapseData& specialCollpaseData,
                                                                       CollapseDataLists& allCollapseDatas,
                                                                       Timings delays) {
  pairing::ApartSweeps apart(*this, collapser, lockObj, counter, match, specialCollpaseData);
  // The firework area, lists 0 and 1, goes first and runs apart. The rails line in list 2 starts
  // only after the gap between timings 0 and 1, and its sound is played at that moment rather than
  // when the animation begins.
  apart.Start(pairing::Fold(allCollapseDatas, 0, 1), pairing::Gap(delays, 0, 1));
  co_await pairing::WaitIfPositive(pairing::Gap(delays, 0, 1));
  PlayCollapseSpecialSound(RailsType);
  co_await CollapseSpecialChildren(collapser, lockObj, counter, match, specialCollpaseData, ListAt(allCollapseDatas, 2),
                                   0.0f);
  co_await apart.Join();
}

// ---- rails with propeller


BaseSpecialCollapser::Timings BaseRailsPropellerCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                              CollapseDataLists& allCollapseDatas) {
  auto& cell = *specialCollpaseData.CellCtrl;
  // The neighbour map is only for the view: it tells the animation which of the four cross cells
  // are hit. The records themselves are swept later.
  const auto map = PropellerCollapser::GetNeighborData(cell, GridNeighbor::CrossNeighborTypes,
                                                       pairing::Fold(allCollapseDatas, 0, 1), *GridCtrl);
  // The first record of list 3 names the profit cell. The sweep below joins list 4 to it for the
  // profit stage.
  auto profitRecords = ListAt(allCollapseDatas, 3);
  return GridCtrl->View().BlowUpRailsPropeller(cell, DefineRailsEffectData(specialCollpaseData.Position()), map,
                                               ProfitCellOf(profitRecords, specialCollpaseData));
}

engine::Routine BaseRailsPropellerCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                        CounterPtr counter, CellsMatch& match,
                                                                        CollapseData& specialCollpaseData,
                                                                        CollapseDataLists& allCollapseDatas,
                                                                        Timings delays) {
  pairing::ApartSweeps apart(*this, collapser, lockObj, counter, match, specialCollpaseData);
  // Three stages overlap on four timings. Lists 0 and 1 start at once and span timings 0 to 2,
  // list 2 starts at timing 1 and also spans to 2, and the profit stage in lists 3 and 4 starts at
  // 2 and spans to 3. Changing one index shifts a stage against the animation.
  apart.Start(pairing::Fold(allCollapseDatas, 0, 1), pairing::Gap(delays, 0, 2));
  co_await pairing::WaitIfPositive(pairing::Gap(delays, 0, 1));
  apart.Start(ListAt(allCollapseDatas, 2), pairing::Gap(delays, 1, 2));
  co_await pairing::WaitIfPositive(pairing::Gap(delays, 1, 2));
  PlayCollapseSpecialSound(ShapeType::Propeller);
  auto profitStage = pairing::Fold(allCollapseDatas, 3, 4);
  co_await CollapseSpecialChildren(collapser, lockObj, counter, match, specialCollpaseData, profitStage,
                                   pairing::Gap(delays, 2, 3));
  // Waits for both sweeps started above, since only the profit stage was awaited directly.
  co_await apart.Join();
}

// ---- firework with firework

BaseSpecialCollapser::Timings FireworkFireworkCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                            CollapseDataLists&) {
  // One rocket sound is played straight away, apart from the one handed to the view as a callback.
  SoundMng->PlaySound(TypeAudio::FIREWORK_ROCKET_SOUND);
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpFireworkFirework(*specialCollpaseData.CellCtrl,
                                          SoundOf(SoundMng, TypeAudio::FIREWORK_ROCKET_SOUND),
                                          SoundOf(SoundMng, TypeAudio::BOMB_SOUND), delay, duration);
  return {delay, duration};
}

CollapseDataList& FireworkFireworkCollapser::DefineFireworkNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) {
  // The firework's sweep asks this method for its records, so widening the choice to two lists is
  // enough to make it cover the larger area.
  return pairing::Fold(allCollapseDatas, 0, 1);
}

// ---- propeller with propeller

CollapseDataList& PropellerPropellerCollapser::DefinePropellerNeighborCollapseDatas(
    CollapseDataLists& allCollapseDatas) {
  return pairing::Fold(allCollapseDatas, 0, 1);
}

CollapseDataList& PropellerPropellerCollapser::DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas) {
  // The profit stage covers two lists because the second propeller hits around its target as well.
  // The first record must remain the target itself, since the blow-up takes the profit cell from
  // there.
  return pairing::Fold(allCollapseDatas, 2, 3);
}

BaseSpecialCollapser::Timings PropellerPropellerCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                              CollapseDataLists& allCollapseDatas) {
  auto& cell = *specialCollpaseData.CellCtrl;
  const auto map = GetNeighborData(cell, GridNeighbor::CrossNeighborTypes,
                                   DefinePropellerNeighborCollapseDatas(allCollapseDatas), *GridCtrl);
  auto profitRecords = DefinePropellerProfitCollapseDatas(allCollapseDatas);
  auto& profitCell = ProfitCellOf(profitRecords, specialCollpaseData);
  // The same records serve twice: the first gives the target, and those on its cross neighbours
  // fill the second map. A target with records for its right and lower cells yields a map of two
  // entries. An empty list yields an empty map around the special's own cell.
  const auto profitMap = GetNeighborData(profitCell, GridNeighbor::CrossNeighborTypes, profitRecords, *GridCtrl);
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpPropellerPropeller(cell, map, profitCell, profitMap, delay, duration);
  return {delay, duration};
}

// ---- propeller with firework

CollapseDataList& PropellerFireworkCollapser::DefinePropellerNeighborCollapseDatas(
    CollapseDataLists& allCollapseDatas) {
  return pairing::Fold(allCollapseDatas, 0, 1);
}

CollapseDataList& PropellerFireworkCollapser::DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas) {
  // Only list 2 is the profit stage here, and its first record is where the propeller carries the
  // firework.
  return ListAt(allCollapseDatas, 2);
}

BaseSpecialCollapser::Timings PropellerFireworkCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                             CollapseDataLists& allCollapseDatas) {
  auto profitRecords = DefinePropellerProfitCollapseDatas(allCollapseDatas);
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpPropellerFirework(*specialCollpaseData.CellCtrl,
                                           ProfitCellOf(profitRecords, specialCollpaseData),
                                           SoundOf(SoundMng, TypeAudio::FIREWORK_ROCKET_SOUND),
                                           SoundOf(SoundMng, TypeAudio::BOMB_BIG_SOUND), delay, duration);
  return {delay, duration};
}

void PropellerFireworkCollapser::CollapseSpecialChild(BaseCollapser& collapser, const LockPtr& lockObj,
                                                      const CounterPtr& counter, CellsMatch& match,
                                                      CollapseData& specialCollpaseData, CollapseData& collapseData,
                                                      bool sequential, float& duration, int32_t i, float& delay) {
  // Duration and delay are set before the branch, so a child special, which returns early, still
  // leaves the caller the times to wait for. When the sweep is not sequential, delay keeps the
  // value the caller passed in.
  duration = AnimationMng->SpecialChildExplosionAfterStartDelay();
  if (sequential) delay = ChildSpecialDelay;
  const ShapeType rootType = specialCollpaseData.ShapeType;
  if (IsChildSpecial(match, collapseData.CellCtrl)) {
    // A child that is itself a special goes off through the main collapser with its own shape
    // type, and takes along the lock, the counter and this pairing's type as its root.
    collapser.CollapseSpecial(lockObj, counter, match, rootType, *collapseData.CellCtrl, collapseData.ShapeType);
    return;
  }
  CollapsePlainChild(collapser, match, rootType, collapseData, sequential, duration, i, delay);
}

float PropellerFireworkCollapser::BlowUpShapeSimultaneous(BaseCollapser& collapser, CellsMatchType matchType,
                                                          CollapseData& collapseData) {
  // Only shapes whose collapser is the default one get this pairing's own effect; the rest keep
  // their usual blow-up. The lookup needs an entry for each shape type that can get here.
  if (!collapser.TypeToCollapser->at(collapseData.ShapeType)->IsDefault)
    return BaseSpecialCollapser::BlowUpShapeSimultaneous(collapser, matchType, collapseData);
  const ShapeType type = collapseData.ShapeType;
  // The callback captures its own copy of the type, so it does not depend on the record still
  // existing when the view plays the sound. The collapser itself must still be there.
  return GridCtrl->View().BlowUpShapeByPropellerFireworkSimultaneous(*collapseData.CellCtrl,
                                                                     [this, type] { PlayCollapseSound(type); });
}
