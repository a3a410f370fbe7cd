#pragma once
// The pieces with match rules of their own: monsters, crystals, boxes and
// gul pieces. Each decides where its pieces go and which sounds they make;
// specials that hit such a piece blow it up through the same collapser.

#include "match/BaseCollapser.h"

// An antibonus piece: hit where it stands (only its blockers when iced),
// otherwise sent to a goal, an order or the inventory, or blown up.
class MonsterCollapser final : public BaseCollapser {
 public:
  float BlowUpShapeSimultaneous(CellsMatchType matchType, CollapseData& collapseData) override;
  CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl) override;
  void PlayCollapseSound(ShapeType type) override;
};

// Crystals go to their goals first; from the first that no goal takes, whole
// triples of the remaining ones fly to the crystal bar and the rest blow up.
class CrystalCollapser final : public BaseCollapser {
 public:
  void GenerateCollapseDatas(const CellsMatch& match, StructuredCollapseDatas& structuredCollapseDatas,
                             CollapseDataList& collapseDatas) override;
  void PlayCollapseSound(ShapeType type) override;
  void PlayCollapseMoveSound(ShapeType type) override;
};

// Three or more boxes fly to the centre of the board as a reward; fewer blow up.
class BoxCollapser final : public BaseCollapser {
 public:
  void GenerateCollapseDatas(const CellsMatch& match, StructuredCollapseDatas& structuredCollapseDatas,
                             CollapseDataList& collapseDatas) override;
  void PlayCollapseSound(ShapeType type) override;
  void PlayCollapseMoveSound(ShapeType type) override;
};

// A gul piece goes to a goal or an order, else always to the moves counter.
class GulCollapser final : public BaseCollapser {
 public:
  CollapseDataPtr GenerateCollapseData(ICellCtrl& cellCtrl) override;
  void PlayCollapseSound(ShapeType type) override;
  void PlayCollapseMoveSound(ShapeType type) override;
};
