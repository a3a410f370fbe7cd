#pragma once
// The line specials: the horizontal and vertical scotch (their whole row or
// column) and rails (the two lines beside them). `ScotchCollapser` is also
// the base of every pairing with a scotch or a rails piece: how a line
// special collapses a hit cell, where its sweep pauses and how a swept piece
// looks are fixed here once.

#include "board/GridView.h"
#include "board/RailsEffectData.h"
#include "match/BlastCollapserBase.h"

class ScotchCollapser : public BaseSuperCollasper {
 public:
  void CollapseSpecialChild(BaseCollapser& collapser, const LockPtr& lockObj, const CounterPtr& counter,
                            CellsMatch& match, CollapseData& specialCollpaseData, CollapseData& collapseData,
                            bool sequential, float& duration, int32_t i, float& delay) override;
  float BlowUpShapeSimultaneous(BaseCollapser& collapser, CellsMatchType matchType,
                                CollapseData& collapseData) override;
  // The sweep's pause after a step that set off a child special; never below zero.
  virtual float CalculateChildCollapseDelayByIndex(int32_t index);

 protected:
  // The look of a plain swept piece (the pieces of special collapsers keep theirs).
  virtual float BlowUpSweptShape(ICellCtrl& cellCtrl);
  // Swept pieces make no sound of their own: only the special's is heard.
  static const GridView::SoundAction& NoSound();
  // The roll and tail targets: the ends of the row or column.
  Timings BlowUpScotchAlong(CollapseData& specialCollpaseData, bool horizontal);
};

class ScotchHCollapser final : public ScotchCollapser {
 public:
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {
    return GridNeighbor::HorizontalNeighborTypes;
  }
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists&) override {
    return BlowUpScotchAlong(specialCollpaseData, true);
  }
};

class ScotchVCollapser final : public ScotchCollapser {
 public:
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {
    return GridNeighbor::VerticalNeighborTypes;
  }
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists&) override {
    return BlowUpScotchAlong(specialCollpaseData, false);
  }
};

class RailsCollapser : public ScotchCollapser {
 public:
  explicit RailsCollapser(bool isWedding) : isWedding(isWedding) {}
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;
  // The tails' geometry; only the concrete rails collapsers know it.
  virtual RailsEffectData DefineRailsEffectData(const GridPosition& initPosition);

 protected:
  float BlowUpSweptShape(ICellCtrl& cellCtrl) override;
  static const GridView::SoundAction& NoRailsSound();
  const bool isWedding;
};

class RailsHCollapser final : public RailsCollapser {
 public:
  RailsHCollapser() : RailsCollapser(false) {}
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {
    return GridNeighbor::HorizontalNeighborTypes;
  }
  RailsEffectData DefineRailsEffectData(const GridPosition& initPosition) override {
    return RailsEffectData::GetRailsHorEffectData(initPosition, *GridCtrl);
  }
};

class RailsVCollapser final : public RailsCollapser {
 public:
  RailsVCollapser() : RailsCollapser(false) {}
  std::span<const GridNeighbor::NeighborType> DefineCollapseSpecialNeighbors() const override {
    return GridNeighbor::VerticalNeighborTypes;
  }
  RailsEffectData DefineRailsEffectData(const GridPosition& initPosition) override {
    return RailsEffectData::GetRailsVerEffectData(initPosition, *GridCtrl);
  }
};
