/*
 * Numbers the root item kinds, the super bundles and the board effects, and registers their names
 * as text. The enumerations count independently, so a number has meaning only together with its
 * enumeration.
 */
#pragma once
// Root item kinds and the subtype enumerations owned by the item stores.

#include <cstdint>

#include "framework/utilities/Enum.h"

// Moves packs take 7 to 10 and effects 12 to 21, with Star at 11 between them, so a range test
// from the first pack to the last effect would wrongly include Star.
enum class ItemType : int32_t {
  Tool = 0,
  SuperBundle = 1,
  Crystal = 2,
  Boost = 3,
  Life = 4,
  LifeSlot = 5,
  Resource = 6,
  MovesPack_5 = 7,
  MovesPack_10 = 8,
  MovesPack_20 = 9,
  MovesPack_50 = 10,
  Star = 11,
  EffectOneDynamit = 12,
  EffectBreakAllIceOneStep = 13,
  EffectShapeOneRefill = 14,
  EffectChangeOneShapeToCrystal = 15,
  EffectRandomKillMonster = 16,
  EffectRandomBreakIce = 17,
  EffectRandomBreakPin = 18,
  EffectRandomAntibonusNet = 19,
  EffectFillShift = 20,
  EffectGiveGul = 21,
  JunkItemMonster = 22,
  ChestRewardMultiplier = 23,
  PetHeal = 24,
  PetSkin = 25,
  RoomObjectSlotUnlock = 26,
  RoomObject = 27,
};

// Each names the pair of special pieces the bundle puts on the board.
enum class SuperBundleType : int32_t {
  Undefined = 0,
  ScotchXFirework = 1,
  PropellerXPropeller = 2,
  RailsXPropeller = 3,
};

// Board effects an effect item triggers.
enum class ItemEffectType : int32_t {
  DynamiteOne = 0,
  BreakAllIce = 1,
  ShapeOneRefill = 2,
  ChangeOneShapeToCrystal = 3,
  RandomKillMonster = 4,
  RandomBreakIce = 5,
  // The order differs from the effect kinds in ItemType, so neither a cast nor a fixed offset
  // converts one to the other: EffectRandomBreakPin is 18, and 18 - 12 gives 6, which is
  // FillShift, while RandomBreakPin is 8.
  FillShift = 6,
  GiveGul = 7,
  RandomBreakPin = 8,
  BreakAllPins = 9,
  RandomAntibonusNet = 10,
};

// These lists repeat the enumerators by hand; a new member has to be added in both places.
GAME_ENUM_NAMES(ItemType, Tool, SuperBundle, Crystal, Boost, Life, LifeSlot, Resource, MovesPack_5,
                MovesPack_10, MovesPack_20, MovesPack_50, Star, EffectOneDynamit,
                EffectBreakAllIceOneStep, EffectShapeOneRefill, EffectChangeOneShapeToCrystal,
                EffectRandomKillMonster, EffectRandomBreakIce, EffectRandomBreakPin,
                EffectRandomAntibonusNet, EffectFillShift, EffectGiveGul, JunkItemMonster,
                ChestRewardMultiplier, PetHeal, PetSkin, RoomObjectSlotUnlock, RoomObject)
GAME_ENUM_NAMES(SuperBundleType, Undefined, ScotchXFirework, PropellerXPropeller, RailsXPropeller)
GAME_ENUM_NAMES(ItemEffectType, DynamiteOne, BreakAllIce, ShapeOneRefill, ChangeOneShapeToCrystal,
                RandomKillMonster, RandomBreakIce, FillShift, GiveGul, RandomBreakPin, BreakAllPins,
                RandomAntibonusNet)
