#pragma once
// The arithmetic of the scenario hint bubble, in world units: the frame
// between its smallest and largest size, the pointer on one of its eight
// places clamped along its side, the frame's pivot put at the pointer's
// tip, the character on the side away from the pointer, and the fitting
// that moves the pointer round the target until the whole bubble lies in a
// rectangle (the safe area).

#include <array>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "level/hints/HintTypes.h"

struct ScenarioBubbleDesign {
  engine::Vector2 MinSize{160, 72}, MaxSize{300, 180};
  engine::Vector2 Margin{4, 4};
  // Each pointer's extent along its side (x) and how far it stands out (y).
  std::array<engine::Vector2, kHintCursorCount> CursorSizes{};
  engine::Vector2 CharacterSize{48, 56};
  engine::Vector2 TextInitialOffsetMin{10, 12}, TextInitialOffsetMax{-10, -6};
  engine::Vector2 TextCharacterMargin{12, 0};
};

struct ScenarioBubblePlacement {
  HintCursor Cursor = HintCursor::Top;
  float InitialCursorPosition = 0.5f;
  float CursorPosition = 0.5f;
  float CursorPositionStep = 0;
};

class ScenarioBubbleLayout {
 public:
  static constexpr float DefaultHintCursorPosition = 0.5f;
  static constexpr float CursorPositionStep = 0.05f;
  // Which way the bubble is pushed from its target for each pointer place.
  static engine::Vector2 CursorToOffsetOrientation(HintCursor cursor);

  explicit ScenarioBubbleLayout(ScenarioBubbleDesign design) : design_(design) {}

  // Lays the bubble out; with `adjust` it is then fitted into `adjustToRect`.
  void Change(engine::Vector2 position, engine::Vector2 positionOffset, engine::Vector2 size, HintCursor cursor,
              float cursorPosition, HintCharacterType character, bool adjust, engine::Rect adjustToRect);
  void Change(const HintDialogData& data) {
    Change(data.position, data.positionOffset, data.size, data.cursor, data.cursorPosition, data.characterType,
           data.adjust, data.adjustToRect);
  }

  // The bubble's whole area (frame, pointer, character) grown by the margin.
  engine::Rect DefineLossyPayloadRect() const;
  static bool Contains(const engine::Rect& outer, const engine::Rect& inner);

  // ---- the result
  HintCursor CurrentCursor() const { return cursor_; }
  float CurrentCursorPosition() const { return cursorPosition_; }
  float CurrentCursorPositionMin() const { return cursorMin_; }
  float CurrentCursorPositionMax() const { return cursorMax_; }
  HintCharacterType CurrentCharacter() const { return character_; }
  engine::Vector2 FrameSize() const { return frameSize_; }
  engine::Vector2 Pivot() const { return pivot_; }
  // Where the pivot (the pointer's tip) stands.
  engine::Vector2 WorldPosition() const { return worldPosition_; }
  engine::Rect FrameRect() const;
  engine::Rect CursorRect() const;
  // The character stands on the right; none when the character is None.
  bool CharacterOnRight() const { return characterOnRight_; }
  std::optional<engine::Rect> CharacterRect() const;
  // The text's insets from the frame's lower-left and upper-right corners.
  engine::Vector2 TextOffsetMin() const { return textOffsetMin_; }
  engine::Vector2 TextOffsetMax() const { return textOffsetMax_; }
  // Every placement tried by the last fitting, in order.
  const std::vector<ScenarioBubblePlacement>& Tries() const { return tries_; }
  const ScenarioBubbleDesign& Design() const { return design_; }

 private:
  void LayOut(engine::Vector2 position, engine::Vector2 positionOffset, engine::Vector2 size, HintCursor cursor,
              float cursorPosition, HintCharacterType character);
  void AdjustMakeup(const engine::Rect& rect);

  ScenarioBubbleDesign design_;
  engine::Vector2 position_, positionOffset_, size_;
  HintCursor cursor_ = HintCursor::Top;
  float cursorPosition_ = DefaultHintCursorPosition, cursorMin_ = 0, cursorMax_ = 1;
  HintCharacterType character_ = HintCharacterType::None;
  engine::Vector2 frameSize_, pivot_, worldPosition_;
  bool characterOnRight_ = false;
  engine::Vector2 textOffsetMin_, textOffsetMax_;
  std::vector<ScenarioBubblePlacement> tries_;
};
