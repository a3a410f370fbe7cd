/*
 * Collapses what a scotch or rails piece sweeps over. CollapseSpecialChild sets off special
 * children through the collapser and passes plain ones on, while BlowUpShapeSimultaneous picks a
 * swept piece's look through the virtual BlowUpSweptShape. Rails reuse all of this and replace
 * only the look and the special's own blow-up.
 */
#include "match/LineCollapsers.h"

#include <algorithm>
#include <stdexcept>

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "framework/animation/AnimationManager.h"
#include "match/BaseCollapser.h"

// The duration is the same for every child. The delay is written only when sequential is true;
// otherwise a special child leaves the caller's value untouched.
void ScotchCollapser::CollapseSpecialChild(BaseCollapser& collapser, const LockPtr& lockObj, const CounterPtr& counter,
                                           CellsMatch& match, CollapseData& specialCollpaseData,
                                           CollapseData& collapseData, bool sequential, float& duration, int32_t i,
                                           float& delay) {
  duration = AnimationMng->SpecialChildExplosionAfterStartDelay();
  if (sequential) delay = CalculateChildCollapseDelayByIndex(i);
  const ShapeType rootType = specialCollpaseData.ShapeType;
  if (IsChildSpecial(match, collapseData.CellCtrl)) {
    collapser.CollapseSpecial(lockObj, counter, match, rootType, *collapseData.CellCtrl, collapseData.ShapeType);
    return;
  }
  // Plain pieces go with sequencing off: they never hold the sweep back.
  CollapsePlainChild(collapser, match, rootType, collapseData, false, duration, i, delay);
}

// Only pieces whose collapser is the default one get the swept look; overriding BlowUpSweptShape
// therefore never changes the others.
float ScotchCollapser::BlowUpShapeSimultaneous(BaseCollapser& collapser, CellsMatchType matchType,
                                               CollapseData& collapseData) {
  if (!collapser.TypeToCollapser->at(collapseData.ShapeType)->IsDefault)
    return BaseSuperCollasper::BlowUpShapeSimultaneous(collapser, matchType, collapseData);
  return BlowUpSweptShape(*collapseData.CellCtrl);
}

float ScotchCollapser::BlowUpSweptShape(ICellCtrl& cellCtrl) {
  return GridCtrl->View().BlowUpShapeByScotchSimultaneous(cellCtrl, NoSound());
}

// A cubic through the pauses the sweep makes at steps 1 to 10; past step 10
// it turns negative, and a sweep never waits less than nothing.
float ScotchCollapser::CalculateChildCollapseDelayByIndex(int32_t index) {
  // Step 1 gives about 0.049 and step 10 about 0.013; step 11 would give about -0.026 and is
  // raised to 0.
  const float x = static_cast<float>(index);
  const float delay = 0.0785714f - 0.0378968f * x + 0.00869048f * x * x - 0.000555556f * x * x * x;
  return std::max(delay, 0.0f);
}

// Static, because callers get a reference that must outlive the call.
const GridView::SoundAction& ScotchCollapser::NoSound() {
  static const GridView::SoundAction action = [] {};
  return action;
}

// Roll and tail go to opposite ends: in a row the roll takes the last cell and the tail the first,
// in a column the other way round. Both are dereferenced, so the line must have a cell at each
// end.
BaseSpecialCollapser::Timings ScotchCollapser::BlowUpScotchAlong(CollapseData& specialCollpaseData, bool horizontal) {
  const auto& grid = GridCtrl->Model();
  const GridPosition p = specialCollpaseData.Position();
  ICellCtrl* roll = horizontal ? grid.GetLastCellAtRow(p.Row) : grid.GetFirstCellAtColumn(p.Column);
  ICellCtrl* tail = horizontal ? grid.GetFirstCellAtRow(p.Row) : grid.GetLastCellAtColumn(p.Column);
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpScotch(*specialCollpaseData.CellCtrl, false, *roll, *tail, delay, duration, false);
  return {delay, duration};
}

// The geometry comes from the virtual DefineRailsEffectData, so one blow-up serves both
// directions.
BaseSpecialCollapser::Timings RailsCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                 CollapseDataLists&) {
  const RailsEffectData effectData = DefineRailsEffectData(specialCollpaseData.Position());
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpRails(*specialCollpaseData.CellCtrl, isWedding, effectData, delay, duration);
  return {delay, duration};
}

// A subclass that uses BlowUpSpecialShape must override this; forgetting it still compiles and
// throws at the first blow-up.
RailsEffectData RailsCollapser::DefineRailsEffectData(const GridPosition&) {
  throw std::logic_error("RailsCollapser.DefineRailsEffectData is not implemented");
}

float RailsCollapser::BlowUpSweptShape(ICellCtrl& cellCtrl) {
  return GridCtrl->View().BlowUpShapeByRailsSimultaneous(cellCtrl, NoRailsSound());
}

const GridView::SoundAction& RailsCollapser::NoRailsSound() {
  static const GridView::SoundAction action = [] {};
  return action;
}
