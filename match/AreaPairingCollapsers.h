#pragma once
// The pairings in which a firework or a propeller takes part: scotch with
// firework, scotch with propeller, rails with firework, rails with propeller
// (each horizontal and vertical), firework with firework, propeller with
// propeller and propeller with firework. Each asks the board view for one
// combined animation and sweeps its hit lists at the stages it answers.

#include "match/AreaCollapsers.h"
#include "match/LineCollapsers.h"
#include "match/PairingSweeps.h"

// The rockets blow the diamond around the pairing while the scotch rolls out
// along its line; child specials pause neither.
class BaseScotchFireworkCollapser : public ScotchCollapser {
 public:
  explicit BaseScotchFireworkCollapser(ShapeType scotchType) : ScotchType(scotchType) {}
  const ShapeType ScotchType;

  GAME_PAIRING_STAGES
  float CalculateChildCollapseDelayByIndex(int32_t index) override;
  virtual ICellCtrl& DefineScotchRollTargetCellCtrl(const GridPosition& position) const = 0;
  virtual ICellCtrl& DefineScotchTailTargetCellCtrl(const GridPosition& position) const = 0;

  CollapseDataList& DefineFireworkNeighborCollapseDatas(CollapseDataLists& allCollapseDatas);
  CollapseDataList& DefineScotchCollapseDatas(CollapseDataLists& allCollapseDatas);
};

// The propeller flies to its target and blows it; then a scotch is put on the
// target's cell and clears its row or column from there.
class BaseScotchPropellerCollapser : public PropellerCollapser {
 public:
  explicit BaseScotchPropellerCollapser(ShapeType scotchType) : ScotchType(scotchType) {}
  const ShapeType ScotchType;

  engine::Routine OnSpecialImplCollapsing(BaseCollapser& collapser, CellsMatch& match,
                                          std::optional<ShapeType> rootSpecialShapeType,
                                          CollapseData& specialCollpaseData,
                                          CollapseDataLists& allCollapseDatas) override;
  engine::Routine CollapseAllSpecialChildren(BaseCollapser& collapser, LockPtr lockObj, CounterPtr counter,
                                             CellsMatch& match, CollapseData& specialCollpaseData,
                                             CollapseDataLists& allCollapseDatas, Timings delays) override;
  CollapseDataList& DefinePropellerNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) override;
  CollapseDataList& DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas) override;
  virtual ICellCtrl& DefineScotchRollTargetCellCtrl(const GridPosition& position) const = 0;
  virtual ICellCtrl& DefineScotchTailTargetCellCtrl(const GridPosition& position) const = 0;

  CollapseDataList& DefineScotchCollapseDatas(CollapseDataLists& allCollapseDatas);
};

// The rockets blow the area around the pairing, then the rails run along
// their two lines.
class BaseRailsFireworkCollapser : public RailsCollapser {
 public:
  explicit BaseRailsFireworkCollapser(ShapeType railsType) : RailsCollapser(true), RailsType(railsType) {}
  const ShapeType RailsType;

  GAME_PAIRING_STAGES
};

// The propeller gathers over its cross, the rails run along their lines, and
// the propeller flies on to blow its target and the cross around it.
class BaseRailsPropellerCollapser : public RailsCollapser {
 public:
  BaseRailsPropellerCollapser() : RailsCollapser(true) {}

  GAME_PAIRING_STAGES
};

// The scotch members: the ends of the scotch's line through the given position.
#define GAME_SCOTCH_PAIRING_MEMBER(Name, Base, Scotch, Horizontal)                               \
  class Name final : public Base {                                                               \
   public:                                                                                       \
    Name() : Base(ShapeType::Scotch) {}                                                          \
    ICellCtrl& DefineScotchRollTargetCellCtrl(const GridPosition& position) const override {     \
      return pairing::ScotchRollTarget(*GridCtrl, Horizontal, position);                         \
    }                                                                                            \
    ICellCtrl& DefineScotchTailTargetCellCtrl(const GridPosition& position) const override {     \
      return pairing::ScotchTailTarget(*GridCtrl, Horizontal, position);                         \
    }                                                                                            \
  };

GAME_SCOTCH_PAIRING_MEMBER(ScotchHFireworkCollapser, BaseScotchFireworkCollapser, ScotchH, true)
GAME_SCOTCH_PAIRING_MEMBER(ScotchVFireworkCollapser, BaseScotchFireworkCollapser, ScotchV, false)
GAME_SCOTCH_PAIRING_MEMBER(ScotchHPropellerCollapser, BaseScotchPropellerCollapser, ScotchH, true)
GAME_SCOTCH_PAIRING_MEMBER(ScotchVPropellerCollapser, BaseScotchPropellerCollapser, ScotchV, false)
#undef GAME_SCOTCH_PAIRING_MEMBER

// The rails members: the tails' geometry of the rails' kind.
#define GAME_RAILS_PAIRING_MEMBER(Name, Base, RailsGeometry, ...)                          \
  class Name final : public Base {                                                         \
   public:                                                                                 \
    Name() : Base(__VA_ARGS__) {}                                                          \
    RailsEffectData DefineRailsEffectData(const GridPosition& initPosition) override {     \
      return RailsEffectData::RailsGeometry(initPosition, *GridCtrl);                      \
    }                                                                                      \
  };

GAME_RAILS_PAIRING_MEMBER(RailsHFireworkCollapser, BaseRailsFireworkCollapser, GetRailsHorEffectData, ShapeType::RailsH)
GAME_RAILS_PAIRING_MEMBER(RailsVFireworkCollapser, BaseRailsFireworkCollapser, GetRailsVerEffectData, ShapeType::RailsV)
GAME_RAILS_PAIRING_MEMBER(RailsHPropellerCollapser, BaseRailsPropellerCollapser, GetRailsHorEffectData)
GAME_RAILS_PAIRING_MEMBER(RailsVPropellerCollapser, BaseRailsPropellerCollapser, GetRailsVerEffectData)
#undef GAME_RAILS_PAIRING_MEMBER

class FireworkFireworkCollapser final : public FireworkCollapser {
 public:
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;
  CollapseDataList& DefineFireworkNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) override;
};

class PropellerPropellerCollapser final : public PropellerCollapser {
 public:
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;
  CollapseDataList& DefinePropellerNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) override;
  CollapseDataList& DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas) override;
};

// Its hit cells go with a gust rather than the special explosion, and a child
// special holds the sweep back by a fixed pause.
class PropellerFireworkCollapser final : public PropellerCollapser {
 public:
  Timings BlowUpSpecialShape(CollapseData& specialCollpaseData, CollapseDataLists& allCollapseDatas) override;
  CollapseDataList& DefinePropellerNeighborCollapseDatas(CollapseDataLists& allCollapseDatas) override;
  CollapseDataList& DefinePropellerProfitCollapseDatas(CollapseDataLists& allCollapseDatas) override;
  void CollapseSpecialChild(BaseCollapser& collapser, const LockPtr& lockObj, const CounterPtr& counter,
                            CellsMatch& match, CollapseData& specialCollpaseData, CollapseData& collapseData,
                            bool sequential, float& duration, int32_t i, float& delay) override;
  float BlowUpShapeSimultaneous(BaseCollapser& collapser, CellsMatchType matchType,
                                CollapseData& collapseData) override;

  // The pause after a child special, in seconds of game time.
  static constexpr float ChildSpecialDelay = 0.1f;
};
