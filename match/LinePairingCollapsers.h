#pragma once
// The pairings of two line specials: scotch with scotch, rails with rails,
// and scotch with rails in its four kinds. They keep the line specials' way
// with a hit cell (a pause at a child special only) and their look; every one
// sweeps in the four cross directions.

#include "match/LineCollapsers.h"
#include "match/PairingSweeps.h"

// One sweep over the partner's cell and the row and column.
class ScotchHScotchVCollapser final : public ScotchCollapser {
 public:
  GAME_PAIRING_STAGES
};

// One sweep over the partner's cell and the two rows and two columns beside it.
class RailsHRailsVCollapser final : public RailsCollapser {
 public:
  RailsHRailsVCollapser() : RailsCollapser(true) {}
  GAME_PAIRING_STAGES
};

// The scotch's line goes first, apart; the rails' lines follow after the
// scotch has rolled out. The partner's cell takes no part.
class BaseScotchRailsCollapser : public RailsCollapser {
 public:
  BaseScotchRailsCollapser(ShapeType scotchType, ShapeType railsType)
      : RailsCollapser(true), ScotchType(scotchType), RailsType(railsType) {}
  const ShapeType ScotchType;
  const ShapeType RailsType;

  GAME_PAIRING_STAGES
  virtual ICellCtrl& DefineFirstScotchTargetCell(const GridPosition& initialPosition) const = 0;
  virtual ICellCtrl& DefineSecondScotchTargetCell(const GridPosition& initialPosition) const = 0;
};

// A horizontal scotch's first target is the row's first cell, a vertical
// one's the column's last: the tail's end of a lone scotch.
#define GAME_SCOTCH_RAILS_COLLAPSER(Name, Scotch, Rails, RailsGeometry, Horizontal)                    \
  class Name final : public BaseScotchRailsCollapser {                                               \
   public:                                                                                           \
    Name() : BaseScotchRailsCollapser(ShapeType::Scotch, ShapeType::Rails) {}                        \
    RailsEffectData DefineRailsEffectData(const GridPosition& initPosition) override {               \
      return RailsEffectData::RailsGeometry(initPosition, *GridCtrl);                                \
    }                                                                                                \
    ICellCtrl& DefineFirstScotchTargetCell(const GridPosition& initialPosition) const override {     \
      return pairing::ScotchTailTarget(*GridCtrl, Horizontal, initialPosition);                      \
    }                                                                                                \
    ICellCtrl& DefineSecondScotchTargetCell(const GridPosition& initialPosition) const override {    \
      return pairing::ScotchRollTarget(*GridCtrl, Horizontal, initialPosition);                      \
    }                                                                                                \
  };

GAME_SCOTCH_RAILS_COLLAPSER(ScotchHRailsHCollapser, ScotchH, RailsH, GetRailsHorEffectData, true)
GAME_SCOTCH_RAILS_COLLAPSER(ScotchHRailsVCollapser, ScotchH, RailsV, GetRailsVerEffectData, true)
GAME_SCOTCH_RAILS_COLLAPSER(ScotchVRailsHCollapser, ScotchV, RailsH, GetRailsHorEffectData, false)
GAME_SCOTCH_RAILS_COLLAPSER(ScotchVRailsVCollapser, ScotchV, RailsV, GetRailsVerEffectData, false)
#undef GAME_SCOTCH_RAILS_COLLAPSER
