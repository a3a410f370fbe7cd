#pragma once
// The specials that blow an area: the firework (the eight cells around it),
// the propeller (its four cross neighbours, then one chosen cell elsewhere,
// its profit cell) and the dynamite (the eight cells around it, one after
// another). The firework and propeller collapsers are also the bases of
// their pairings.

#include <set>

#include "board/GridView.h"
#include "match/BlastCollapserBase.h"

class FireworkCollapser : public BaseSuperCollasper {
 public:
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {
    return GridNeighbor::CrossNeighborTypes;
  }
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;
  engine::Routine CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                             CellsMatch& match, CollapseData& specialCollpaseData,
                                             CollapseDataLists& allCollapseDatas, Timings delays) override;
  virtual CollapseDataList& DefineFireworkNeighborCollapseDatas(CollapseDataLists& allCollapseDatas);

 protected:
  GridView::SoundAction RocketSound();
  GridView::SoundAction BombSound();
};

class PropellerCollapser : public BaseSuperCollasper {
 public:
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {
    return GridNeighbor::CrossNeighborTypes;
  }
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;
  engine::Routine CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                             CellsMatch& match, CollapseData& specialCollpaseData,
                                             CollapseDataLists& allCollapseDatas, Timings delays) override;
  virtual CollapseDataList& DefinePropellerNeighborCollapseDatas(CollapseDataLists& allCollapseDatas);
  virtual CollapseDataList& DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas);

  // The hit, available neighbours of a cell over the given directions.
  static NeighborCellMap GetNeighborData(const ICellCtrl& sourceCellCtrl,
                                         std::span<const GridNeighbor::NeighborType> neighbors,
                                         const CollapseDataList& neighborCollapseDatas, const ::GridCtrl& gridCtrl);
};

// The antibonus pieces: they blow or leave what they hit (never send it to a
// goal), one cell after another.
class BaseAntibonusCollapser : public BaseSpecialCollapser {
 public:
  engine::Routine CollapseSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                          CellsMatch& match, CollapseData& specialCollpaseData,
                                          CollapseDataList& collapseDatas, float maxDuration) override;
  CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl, ShapeType shapeType) override;
  // Notes a disabled piece before its blow-up takes the piece (and its hat) away.
  engine::Routine OnSpecialImplCollapsing(BaseCollapser& collapser, CellsMatch& match,
                                          std::optional<ShapeType> rootSpecialShapeType,
                                          CollapseData& specialCollpaseData,
                                          CollapseDataLists& allCollapseDatas) override;

 private:
  // The pieces going off right now that were disabled when they started.
  std::set<const ICellCtrl*> disabled_;
};

class DynamiteCollapser final : public BaseAntibonusCollapser {
 public:
  void PlayCollapseSpecialChildEffect(ICellCtrl& cellCtrl) override;
  void PlayCollapseSpecialSound(ShapeType type) override;
  void PlayCollapseSound(ShapeType type) override;
};
