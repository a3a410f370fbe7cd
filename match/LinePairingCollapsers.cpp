/*
 * Shows the joint effect of two paired line specials and then sweeps the cells they hit. The work
 * has two stages: BlowUpSpecialShape starts the view's effect and returns Timings, and
 * CollapseAllSpecialChildren is handed Timings and goes through the lists of hit records. Pairings
 * of the same kind ignore the timings and make one sweep over lists 0 and 1 merged. Scotch with
 * rails uses them to hold back the sweep of list 2 while list 1 is already being swept.
 */
#include "match/LinePairingCollapsers.h"

#include "board/GridCtrl.h"
#include "board/ICellCtrl.h"
#include "board/GridView.h"
#include "board/RailsEffectData.h"

// ---- scotch with scotch

BaseSpecialCollapser::Timings ScotchHScotchVCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                          CollapseDataLists&) {
  const auto p = specialCollpaseData.Position();
  float delay = 0.0f;
  float duration = 0.0f;
  // The horizontal line's two ends come before the vertical line's, and within each line the
  // roll's end comes before the tail's. For the row that is last cell, then first; for the column
  // it is first cell, then last.
  GridCtrl->View().BlowUpScotchHScotchV(
      *specialCollpaseData.CellCtrl, pairing::ScotchRollTarget(*GridCtrl, true, p),
      pairing::ScotchTailTarget(*GridCtrl, true, p), pairing::ScotchRollTarget(*GridCtrl, false, p),
      pairing::ScotchTailTarget(*GridCtrl, false, p), delay, duration);
  return {delay, duration};
}

engine::Routine ScotchHScotchVCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                    CounterPtr counter, CellsMatch& match,
                                                                    CollapseData& specialCollpaseData,
                                                                    CollapseDataLists& allCollapseDatas, Timings) {
  return pairing::SweepPartnerAndList1(*this, collapser, std::move(lockObj), std::move(counter), match,
                                       specialCollpaseData, allCollapseDatas);
}

// ---- rails with rails

BaseSpecialCollapser::Timings RailsHRailsVCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                        CollapseDataLists&) {
  const auto p = specialCollpaseData.Position();
  float delay = 0.0f;
  float duration = 0.0f;
  GridCtrl->View().BlowUpRailsRails(*specialCollpaseData.CellCtrl, RailsEffectData::GetRailsHorEffectData(p, *GridCtrl),
                                    RailsEffectData::GetRailsVerEffectData(p, *GridCtrl), delay, duration);
  return {delay, duration};
}

engine::Routine RailsHRailsVCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                  CounterPtr counter, CellsMatch& match,
                                                                  CollapseData& specialCollpaseData,
                                                                  CollapseDataLists& allCollapseDatas, Timings) {
  return pairing::SweepPartnerAndList1(*this, collapser, std::move(lockObj), std::move(counter), match,
                                       specialCollpaseData, allCollapseDatas);
}

// ---- scotch with rails

BaseSpecialCollapser::Timings BaseScotchRailsCollapser::BlowUpSpecialShape(CollapseData& specialCollpaseData,
                                                                           CollapseDataLists&) {
  const auto p = specialCollpaseData.Position();
  // Here the tail's end goes in before the roll's, because the derived classes answer the first
  // target with ScotchTailTarget and the second with ScotchRollTarget. The two-scotch call above
  // passes roll before tail, so the arguments can't be carried over from one to the other.
  return GridCtrl->View().BlowUpScotchRails(*specialCollpaseData.CellCtrl, DefineRailsEffectData(p),
                                            DefineFirstScotchTargetCell(p), DefineSecondScotchTargetCell(p));
}

engine::Routine BaseScotchRailsCollapser::CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj,
                                                                     CounterPtr counter, CellsMatch& match,
                                                                     CollapseData& specialCollpaseData,
                                                                     CollapseDataLists& allCollapseDatas,
                                                                     Timings delays) {
  // The time from the first timing to the second; with fewer than two timings it is 0 and the
  // rails' sweep starts without a wait.
  const float rolled = pairing::Gap(delays, 0, 1);
  // The lock and counter are copied into `apart`, not moved, since the sweep of list 2 below needs
  // them too.
  pairing::ApartSweeps apart(*this, collapser, lockObj, counter, match, specialCollpaseData);
  // Start takes the records by value, so this sweep works on its own list while the routine goes
  // on.
  apart.Start(ListAt(allCollapseDatas, 1), rolled);
  co_await pairing::WaitIfPositive(rolled);
  // List 1 may still be in progress here; only the wait above separates the two sweeps.
  co_await CollapseSpecialChildren(collapser, lockObj, counter, match, specialCollpaseData, ListAt(allCollapseDatas, 2),
                                   0.0f);
  // The apart sweep holds plain pointers to this collapser, the match and the special's record, so
  // this routine must not end before it does.
  co_await apart.Join();
}
