#pragma once
// The tail geometry of a rails piece for the board view's rails animations:
// where each of its two tails runs (the lines beside the piece, end to end).
// The collapsers only hand it on.

#include <vector>

#include <optional>

#include "board/GridPosition.h"
#include "engine/Math.h"
#include "framework/collections/OrderedMap.h"
#include "framework/views/View.h"

class GridCtrl;

struct RailsEffectData {
  struct Tail {
    GridPosition From = GridPosition::Invalid;
    GridPosition To = GridPosition::Invalid;
  };

  GridPosition InitPosition = GridPosition::Invalid;
  bool Horizontal = true;
  // The rows above and below (horizontal) or the columns left and right
  // (vertical); a side outside the board has no tail.
  std::vector<Tail> Tails;

  // Where each tail bracket flies, in world points of the cells' views when
  // the data was made; the rails animation moves each target half a cell
  // further when it plays, so the data is played once.
  struct TailEffectData {
    TailEffectData(engine::Vector3 startPoint, engine::Vector3 targetPoint, float rotation)
        : startPoint(startPoint), targetPoint(targetPoint), rotation(rotation) {}
    engine::Vector3 startPoint;
    engine::Vector3 targetPoint;
    float rotation;
  };
  // TopAndLeft, TopAndRight, BottomAndLeft, BottomAndRight; none where that tail has no room.
  std::optional<framework::OrderedMap<framework::Direction, std::optional<TailEffectData>>> tailEffectsData;

  static RailsEffectData GetRailsHorEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl);
  static RailsEffectData GetRailsVerEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl);
};
