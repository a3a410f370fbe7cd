#pragma once
// The shapes of a hint bubble: where its pointer sits, the character beside
// it, and its layout record (fractions of the canvas for the tour's
// bubbles, world units for the scenario bubble).

#include <cstdint>

#include "engine/Math.h"
#include "framework/utilities/Enum.h"

enum class HintCursor : int32_t { LeftTop = 0, Top = 1, RightTop = 2, Right = 3, RightBottom = 4, Bottom = 5, LeftBottom = 6, Left = 7 };
inline constexpr int kHintCursorCount = 8;

enum class HintCharacterType : int32_t { None = 0, RedHatBoy = 1, BlueHatBoy = 2 };
inline constexpr int kHintCharacterCount = 3;

struct HintDialogData {
  engine::Vector2 position;
  engine::Vector2 positionOffset;
  engine::Vector2 size;
  HintCursor cursor = HintCursor::Top;
  float cursorPosition = 0;
  HintCharacterType characterType = HintCharacterType::None;
  bool adjust = false;
  engine::Rect adjustToRect;
};

GAME_ENUM_NAMES(HintCursor, LeftTop, Top, RightTop, Right, RightBottom, Bottom, LeftBottom, Left)
GAME_ENUM_NAMES(HintCharacterType, None, RedHatBoy, BlueHatBoy)
