#pragma once
// Pet enumerations shared by items, content reward tables and the save.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class PetSkinType : int32_t {
  NoSkin = 0,
  Adept = 1,
  Aristocrat = 2,
  Leperchaun = 3,
  Artist = 4,
  Shaman = 5,
  TheKing = 6,
};

enum class RoomObjectSlotType : int32_t {
  Room1LeftCorner = 0,
  Room1ForwardWall = 1,
  Room1Carpet = 2,
  Room1Center = 3,
  Room1Bed = 4,
};

enum class RoomObjectType : int32_t {
  Empty = 0,
  PlainBed = 1,
  CuteCornerBed = 2,
  ColorfulBed = 3,
  Fireplace = 4,
  BirdCage = 5,
  Plaything = 6,
  FoodProcessor = 7,
  RiceMachine = 8,
  Bowl = 9,
  Stairway1 = 10,
  Stairway2 = 11,
  Stairway3 = 12,
  Globe = 13,
  RockingChair = 14,
  Laptop = 15,
};

struct PetState {
  enum class PetStatus : int32_t { Healthy = 0, Hungry = 1, Sick = 2, Bump = 3, Caress = 4 };
};

GAME_ENUM_NAMES(PetSkinType, NoSkin, Adept, Aristocrat, Leperchaun, Artist, Shaman, TheKing)
GAME_ENUM_NAMES(RoomObjectSlotType, Room1LeftCorner, Room1ForwardWall, Room1Carpet, Room1Center,
                Room1Bed)
GAME_ENUM_NAMES(RoomObjectType, Empty, PlainBed, CuteCornerBed, ColorfulBed, Fireplace, BirdCage,
                Plaything, FoodProcessor, RiceMachine, Bowl, Stairway1, Stairway2, Stairway3, Globe,
                RockingChair, Laptop)
GAME_ENUM_NAMES(PetState::PetStatus, Healthy, Hungry, Sick, Bump, Caress)
