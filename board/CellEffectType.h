#pragma once
// Blockers ("cell effects"): their kinds, groups and the template by which
// level content describes one of them.

#include <cstdint>
#include <string>

#include "framework/collections/OrderedMap.h"
#include "framework/utilities/Enum.h"

enum class CellEffectType : int32_t {
  Monster = 0,
  Dynamite = 1,
  Guided = 2,
  Snowman = 3,
  SnowmanStrong = 4,
  Disabled = 5,
  NonMixShape = 6,
  Ice = 7,
  Pinned = 8,
  BoosterBlocker = 9,
  Plate = 10,
  Cloud = 11,
  NonMixCell = 12,
};
GAME_ENUM_NAMES(CellEffectType, Monster, Dynamite, Guided, Snowman, SnowmanStrong, Disabled, NonMixShape, Ice, Pinned,
                BoosterBlocker, Plate, Cloud, NonMixCell)

// Shape: the effect rides on the piece in the cell; Backbone: on the cell itself.
enum class CellEffectGroup : int32_t { Shape = 0, Backbone = 1 };
GAME_ENUM_NAMES(CellEffectGroup, Shape, Backbone)

// Values of an ice template's "state" parameter (absent means NotBroken).
enum class IceState : int32_t { NotBroken = 0, HalfBroken = 1, Broken = 2 };
GAME_ENUM_NAMES(IceState, NotBroken, HalfBroken, Broken)

// Values of a pin template's "state" parameter (absent means Removable).
enum class PinnedState : int32_t { Removable = 0, Permanent = 1 };
GAME_ENUM_NAMES(PinnedState, Removable, Permanent)

// One blocker as level content gives it. Templates are not changed after the
// level is read, so holders may copy them freely.
struct CellEffectTemplate {
  CellEffectType Type = CellEffectType::Monster;
  // Attribute name -> text, in document order.
  framework::OrderedMap<std::string, std::string> Parameters;

  CellEffectTemplate() = default;
  explicit CellEffectTemplate(CellEffectType type) : Type(type) {}

  bool operator==(const CellEffectTemplate&) const = default;
};
