#pragma once
// The cell model. For now it carries the route record that level content
// names; the cell itself joins it when the board is built.

#include <cstdint>

#include "board/GravityDirect.h"
#include "framework/utilities/Enum.h"

class Cell {
 public:
  class RouteBase {
   public:
    enum class RoteType : int32_t {
      Forward = 0,
      Left = 1,
      Right = 2,
      ForwardAndLeft = 3,
      ForwardAndRight = 4,
      LeftAndRight = 5,
      Any = 6,
      Stop = 7,
      Teleport = 8,
      Undefined = 9,
    };

    ::GravityDirect GravityDirect = ::GravityDirect::Undefined;
    RoteType Type = RoteType::Undefined;
  };
};

GAME_ENUM_NAMES(Cell::RouteBase::RoteType, Forward, Left, Right, ForwardAndLeft, ForwardAndRight, LeftAndRight, Any,
                Stop, Teleport, Undefined)
