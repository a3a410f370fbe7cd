#pragma once
// What the pairing collapsers share: the union of hit lists, and the sweeps
// they run apart while their later stages go on. A sweep run apart is still
// part of its special: the special's routine waits for it before it ends, so
// the match's counter never drops (and the match never ends, nor the refill
// begins) while it still blows cells, and the records it holds stay alive.

#include <vector>

#include "engine/Routine.h"
#include "match/BlastCollapserBase.h"

class GridCtrl;

// The stages of a pairing collapser; every pairing sweeps in the four cross directions.
#define GAME_PAIRING_STAGES                                                                                        \
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {                   \
    return GridNeighbor::CrossNeighborTypes;                                                                       \
  }                                                                                                                \
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;     \
  engine::Routine CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,        \
                                             CellsMatch& match, CollapseData& specialCollpaseData,                 \
                                             CollapseDataLists& allCollapseDatas, Timings delays) override;

namespace pairing {

// The ends of a scotch's line through the position: its roll goes to the last
// cell of a row or the first of a column, its tail to the other end.
ICellCtrl& ScotchRollTarget(const GridCtrl& gridCtrl, bool horizontal, const GridPosition& position);
ICellCtrl& ScotchTailTarget(const GridCtrl& gridCtrl, bool horizontal, const GridPosition& position);

// One sweep over the partner's cell and list 1, to its end.
engine::Routine SweepPartnerAndList1(BaseSpecialCollapser& owner, BaseCollapser& collapser,
                                     BaseSpecialCollapser::LockPtr lockObj, BaseSpecialCollapser::CounterPtr counter,
                                     CellsMatch& match, CollapseData& specialCollpaseData,
                                     BaseSpecialCollapser::CollapseDataLists& allCollapseDatas);

// The union of two lists of records, each record once in list order, kept
// in list `into`; list `from` is left empty, so a second fold answers the same.
CollapseDataList& Fold(BaseSpecialCollapser::CollapseDataLists& allCollapseDatas, std::size_t into,
                       std::size_t from);

// delays[to] - delays[from], or none when there are fewer timings.
float Gap(const BaseSpecialCollapser::Timings& delays, std::size_t from, std::size_t to);

// The first record of a list, or none.
CollapseData* FirstOf(CollapseDataList& records);

// Waits `seconds` when they are more than none.
engine::Routine WaitIfPositive(float seconds);

// The sweeps a special started apart; `Join` waits for all of them.
class ApartSweeps {
 public:
  ApartSweeps(BaseSpecialCollapser& owner, BaseCollapser& collapser, const BaseSpecialCollapser::LockPtr& lockObj,
              const BaseSpecialCollapser::CounterPtr& counter, CellsMatch& match, CollapseData& specialCollpaseData)
      : owner_(owner),
        collapser_(collapser),
        lockObj_(lockObj),
        counter_(counter),
        match_(match),
        special_(specialCollpaseData) {}

  // Starts the owner's sweep over the records on the board view, at once.
  void Start(CollapseDataList records, float maxDuration);
  engine::Routine Join();

 private:
  BaseSpecialCollapser& owner_;
  BaseCollapser& collapser_;
  BaseSpecialCollapser::LockPtr lockObj_;
  BaseSpecialCollapser::CounterPtr counter_;
  CellsMatch& match_;
  CollapseData& special_;
  std::vector<engine::RoutineHandle> handles_;
};

}  // namespace pairing
