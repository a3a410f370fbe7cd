/*
 * Fixes the number and the spelling of the quest enumerations: each member carries an explicit
 * int32_t value, and the GAME_ENUM_NAMES lists further down repeat the members by name.
 */
#pragma once
// The enumerations of the quest content files, read by member name.

#include <cstdint>

#include "content/QuestCharacterType.h"
#include "framework/utilities/Enum.h"

enum class QuestTriggerType : int32_t { Zone = 0, Level = 1 };

enum class QuestIconType : int32_t { Undefined = 0, Book = 1 };

// QuestDialogView::PrepareLine seats Undefined on the left, so a line that names no side looks the
// same as a Left one.
enum class QuestAlignmentType : int32_t { Undefined = 0, Left = 1, Right = 2 };

enum class QuestDialogPostAction : int32_t {
  None = 0,
  RequestPlayerName = 1,
  RequestRate = 2,
  HintBook = 3,
  StartKingLevelHint = 4,
  StopKingLevelHint = 5,
  StartFirstLevel = 6,
  ShowPetHatching = 7,
  ShowPetMoveToWidget = 8,
  ShowPetWidgetFingerHint = 9,
};

enum class QuestCharacterEmotion : int32_t {
  Undefined = 0,
  Reg1 = 1,
  Reg2 = 2,
  Reg3 = 3,
  Reg4 = 4,
  Reg5 = 5,
  Reg6 = 6,
  Reg7 = 7,
  Pos1 = 8,
  Pos2 = 9,
  Pos3 = 10,
  Neg1 = 11,
  Neg2 = 12,
  MonReg1 = 13,
  MonReg2 = 14,
  MonReg3 = 15,
  MonReg4 = 16,
  MonReg5 = 17,
  MonReg6 = 18,
  MonReg7 = 19,
};

// Each list repeats its enumeration in full and in declaration order; a member added above has to
// be added here too.
GAME_ENUM_NAMES(QuestTriggerType, Zone, Level)
GAME_ENUM_NAMES(QuestIconType, Undefined, Book)
GAME_ENUM_NAMES(QuestAlignmentType, Undefined, Left, Right)
GAME_ENUM_NAMES(QuestDialogPostAction, None, RequestPlayerName, RequestRate, HintBook,
                StartKingLevelHint, StopKingLevelHint, StartFirstLevel, ShowPetHatching,
                ShowPetMoveToWidget, ShowPetWidgetFingerHint)
GAME_ENUM_NAMES(QuestCharacterEmotion, Undefined, Reg1, Reg2, Reg3, Reg4, Reg5, Reg6, Reg7, Pos1,
                Pos2, Pos3, Neg1, Neg2, MonReg1, MonReg2, MonReg3, MonReg4, MonReg5, MonReg6,
                MonReg7)
