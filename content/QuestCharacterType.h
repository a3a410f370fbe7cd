#pragma once
// The characters that speak in quest dialogs. Content files name them, the
// save and the text tables key on them.

#include <cstdint>

#include "framework/utilities/Enum.h"

enum class QuestCharacterType : int32_t {
  None = 0,
  Eric = 1,
  Patrick = 2,
  Elon = 3,
  Stephen = 4,
  Shaman = 5,
  Monster = 6,
};

GAME_ENUM_NAMES(QuestCharacterType, None, Eric, Patrick, Elon, Stephen, Shaman, Monster)
