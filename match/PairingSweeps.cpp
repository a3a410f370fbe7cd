/*
 * Gives the pairing collapsers their line ends, list merging, timing gaps and sweeps. A collapser
 * either awaits SweepPartnerAndList1 for one merged sweep, or makes an ApartSweeps, calls Start
 * for each sweep that should run alongside its own steps, and awaits Join before it ends. In both
 * cases the cells are handled by the owner's CollapseSpecialChildren.
 */
#include "match/PairingSweeps.h"

#include <algorithm>

#include "board/GridCtrl.h"
#include "board/GridView.h"

namespace pairing {

ICellCtrl& ScotchRollTarget(const GridCtrl& gridCtrl, bool horizontal, const GridPosition& position) {
  const auto& grid = gridCtrl.Model();
  return horizontal ? *grid.GetLastCellAtRow(position.Row) : *grid.GetFirstCellAtColumn(position.Column);
}

ICellCtrl& ScotchTailTarget(const GridCtrl& gridCtrl, bool horizontal, const GridPosition& position) {
  const auto& grid = gridCtrl.Model();
  return horizontal ? *grid.GetFirstCellAtRow(position.Row) : *grid.GetLastCellAtColumn(position.Column);
}

engine::Routine SweepPartnerAndList1(BaseSpecialCollapser& owner, BaseCollapser& collapser,
                                     BaseSpecialCollapser::LockPtr lockObj, BaseSpecialCollapser::CounterPtr counter,
                                     CellsMatch& match, CollapseData& specialCollpaseData,
                                     BaseSpecialCollapser::CollapseDataLists& allCollapseDatas) {
  auto& records = Fold(allCollapseDatas, 0, 1);
  // `records` refers to list 0 inside allCollapseDatas, so the caller's lists must stay alive
  // until this await is over.
  co_await owner.CollapseSpecialChildren(collapser, std::move(lockObj), std::move(counter), match,
                                         specialCollpaseData, records, 0.0f);
}

CollapseDataList& Fold(BaseSpecialCollapser::CollapseDataLists& allCollapseDatas, std::size_t into,
                       std::size_t from) {
  // Called for its effect on the lists, with the larger index; the references below are taken only
  // afterwards, so they refer to the lists as this call leaves them.
  BaseSpecialCollapser::ListAt(allCollapseDatas, std::max(into, from));
  auto& to = allCollapseDatas[into];
  auto& rest = allCollapseDatas[from];
  // Records are compared as pointers, not by content: {A, B} and {B, C} give {A, B, C}. The two
  // indexes must differ, or the clear below would empty the result as well.
  for (const auto& data : rest)
    if (std::find(to.begin(), to.end(), data) == to.end()) to.push_back(data);
  rest.clear();
  return to;
}

float Gap(const BaseSpecialCollapser::Timings& delays, std::size_t from, std::size_t to) {
  // Timings {0.2, 0.5} with from 0 and to 1 give 0.3. The gap is negative when the later index
  // holds the smaller time, and WaitIfPositive then skips the wait.
  return std::max(from, to) < delays.size() ? delays[to] - delays[from] : 0.0f;
}

CollapseData* FirstOf(CollapseDataList& records) { return records.empty() ? nullptr : records.front().get(); }

engine::Routine WaitIfPositive(float seconds) {
  if (seconds > 0.0f) co_await engine::WaitForSeconds(seconds);
}

namespace {
// Owns its records for as long as the sweep runs.
engine::Routine Sweep(BaseSpecialCollapser* owner, BaseCollapser* collapser, BaseSpecialCollapser::LockPtr lockObj,
                      BaseSpecialCollapser::CounterPtr counter, CellsMatch* match, CollapseData* special,
                      CollapseDataList records, float maxDuration) {
  // A coroutine keeps copies of its parameters but not of what a reference refers to; `records` is
  // taken by value so that the list lives in the routine itself.
  co_await owner->CollapseSpecialChildren(*collapser, std::move(lockObj), std::move(counter), *match, *special,
                                          records, maxDuration);
}
}  // namespace

void ApartSweeps::Start(CollapseDataList records, float maxDuration) {
  // The lock and counter are copied for each sweep, so Start can be called repeatedly; the handle
  // is kept for Join.
  handles_.push_back(owner_.GridCtrl->View().StartRoutine(
      Sweep(&owner_, &collapser_, lockObj_, counter_, &match_, &special_, std::move(records), maxDuration)));
}

engine::Routine ApartSweeps::Join() {
  // Checks each handle once a frame in the order of starting; a sweep that has already ended costs
  // no frame. Start must not be called while Join is running, as adding a handle can invalidate
  // this loop.
  for (auto& handle : handles_)
    while (handle.IsRunning()) co_await engine::NextFrame();
}

}  // namespace pairing
