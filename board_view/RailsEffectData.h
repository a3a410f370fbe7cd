#pragma once
// The tail geometry of a rails piece for the board view's rails animations:
// where each of its two tails runs (the lines beside the piece, end to end).
// The collapsers only hand it on.

#include <vector>

#include "board/GridPosition.h"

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

  static RailsEffectData GetRailsHorEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl);
  static RailsEffectData GetRailsVerEffectData(const GridPosition& initPosition, const GridCtrl& gridCtrl);
};
