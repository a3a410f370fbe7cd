/*
 * Lays out the hint bubble as plain rectangles, with no drawing. Change clears the list of tries,
 * runs LayOut once for the requested pointer and, when asked, lets AdjustMakeup run LayOut again
 * with other pointer places until the payload rectangle fits. LayOut writes the shared state
 * (frame size, clamped pointer position, pivot, tip, character side, text insets), and the
 * rectangle getters derive their answers from it on each call, so they describe the latest layout
 * only.
 */
#include "level/scenario/ScenarioBubbleLayout.h"

#include <algorithm>

namespace {

using engine::Rect;
using engine::Vector2;

// A corner pointer is neither top-bottom nor left-right, so it has no travel along a side. The two
// tests below do count corners, because the character's side depends on them.
bool IsTopBottom(HintCursor c) { return c == HintCursor::Top || c == HintCursor::Bottom; }
bool IsLeftRight(HintCursor c) { return c == HintCursor::Left || c == HintCursor::Right; }
bool IsLeftSide(HintCursor c) { return c == HintCursor::LeftTop || c == HintCursor::Left || c == HintCursor::LeftBottom; }
bool IsRightSide(HintCursor c) {
  return c == HintCursor::RightTop || c == HintCursor::Right || c == HintCursor::RightBottom;
}

// Where on the frame (in frame fractions) each pointer is attached.
Vector2 CursorAnchor(HintCursor c) {
  // A pointer that slides along a side starts from that side's left or lower end, and LayOut adds
  // the distance along the side to it. That is why Top shares the corner of LeftTop, and Right
  // that of RightBottom.
  switch (c) {
    case HintCursor::LeftTop:
    case HintCursor::Top: return {0, 1};
    case HintCursor::RightTop: return {1, 1};
    case HintCursor::Right:
    case HintCursor::RightBottom: return {1, 0};
    case HintCursor::Bottom:
    case HintCursor::LeftBottom:
    case HintCursor::Left: return {0, 0};
  }
  return {};
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.XMin(), b.XMin()), y0 = std::min(a.YMin(), b.YMin());
  const float x1 = std::max(a.XMax(), b.XMax()), y1 = std::max(a.YMax(), b.YMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Vector2 ScenarioBubbleLayout::CursorToOffsetOrientation(HintCursor cursor) {
  switch (cursor) {
    case HintCursor::LeftTop: return {1, -1};
    case HintCursor::Top: return {0, -1};
    case HintCursor::RightTop: return {-1, -1};
    case HintCursor::Right: return {-1, 0};
    case HintCursor::RightBottom: return {-1, 1};
    case HintCursor::Bottom: return {0, 1};
    case HintCursor::LeftBottom: return {1, 1};
    case HintCursor::Left: return {1, 0};
  }
  return {};
}

// Touching edges count as inside, so a bubble exactly as large as the rectangle still fits.
bool ScenarioBubbleLayout::Contains(const Rect& outer, const Rect& inner) {
  return inner.XMin() >= outer.XMin() && inner.YMin() >= outer.YMin() && inner.XMax() <= outer.XMax() &&
         inner.YMax() <= outer.YMax();
}

void ScenarioBubbleLayout::Change(Vector2 position, Vector2 positionOffset, Vector2 size, HintCursor cursor,
                                  float cursorPosition, HintCharacterType character, bool adjust, Rect adjustToRect) {
  // Left empty when no fitting was asked for or the requested layout already fits.
  tries_.clear();
  LayOut(position, positionOffset, size, cursor, cursorPosition, character);
  if (adjust) AdjustMakeup(adjustToRect);
}

void ScenarioBubbleLayout::LayOut(Vector2 position, Vector2 positionOffset, Vector2 size, HintCursor cursor,
                                  float cursorPosition, HintCharacterType character) {
  position_ = position;
  positionOffset_ = positionOffset;
  size_ = size;
  const Vector2 delta = design_.MaxSize - design_.MinSize;
  // The size is a fraction between smallest and largest, and is not clamped here. With the default
  // design, 0.5 on both axes gives 160 + 0.5 * 140 = 230 by 72 + 0.5 * 108 = 126.
  frameSize_ = {design_.MinSize.x + size.x * delta.x, design_.MinSize.y + size.y * delta.y};
  const float fw = frameSize_.x, fh = frameSize_.y;

  cursor_ = cursor;
  const Vector2 pointer = design_.CursorSizes[static_cast<std::size_t>(cursor)];
  // The pointer's centre stays at least its own extent away from both ends of the side. A pointer
  // 20 long on a side of 200 may move between 0.1 and 0.9. On a corner the range shrinks to the
  // single default value, whatever position was asked for.
  if (IsTopBottom(cursor)) {
    cursorMin_ = pointer.x / fw;
    cursorMax_ = (fw - pointer.x) / fw;
  } else if (IsLeftRight(cursor)) {
    cursorMin_ = pointer.x / fh;
    cursorMax_ = (fh - pointer.x) / fh;
  } else {
    cursorMin_ = cursorMax_ = DefaultHintCursorPosition;
  }
  cursorPosition_ = std::min(std::max(cursorPosition, cursorMin_), cursorMax_);

  Vector2 anchored{};
  if (IsTopBottom(cursor)) anchored.x = fw * cursorPosition_;
  if (IsLeftRight(cursor)) anchored.y = fh * cursorPosition_;
  const Vector2 anchor = CursorAnchor(cursor);
  pivot_ = {anchor.x + anchored.x / fw, anchor.y + anchored.y / fh};
  // Moves the pivot out of the frame by the pointer's length, so that it lies at the tip. For Top
  // with a pointer 10 high on a frame 100 high, the pivot's y is 1.1. A corner pointer keeps its
  // pivot on the frame's corner.
  if (cursor == HintCursor::Top) pivot_.y += pointer.y / fh;
  if (cursor == HintCursor::Right) pivot_.x += pointer.y / fw;
  if (cursor == HintCursor::Bottom) pivot_.y -= pointer.y / fh;
  if (cursor == HintCursor::Left) pivot_.x -= pointer.y / fw;
  const Vector2 orientation = CursorToOffsetOrientation(cursor);
  // A side pointer uses only one component of the offset, while a corner uses both. For Top, a
  // target at (100, 200) with offset (15, 12) puts the tip at (100, 188), just under the target.
  worldPosition_ = {position.x + positionOffset.x * orientation.x, position.y + positionOffset.y * orientation.y};

  character_ = character;
  textOffsetMin_ = design_.TextInitialOffsetMin;
  textOffsetMax_ = design_.TextInitialOffsetMax;
  // A pointer on the left or right sends the character to the other side, and the text gives way
  // there: the upper-right inset is negative, so subtracting the margin draws the text further in.
  if (IsLeftSide(cursor)) {
    characterOnRight_ = true;
    textOffsetMax_ = textOffsetMax_ - design_.TextCharacterMargin;
  } else if (IsRightSide(cursor)) {
    characterOnRight_ = false;
    textOffsetMin_ = textOffsetMin_ + design_.TextCharacterMargin;
  } else {
    // With the pointer on the top or bottom, the character takes the half away from it, and the
    // right when it is exactly in the middle. The text insets stay as designed.
    characterOnRight_ = !(cursorPosition_ > 0.5f);
  }
}

// Undoes the pivot: a tip at y 188 with pivot 1.1 and height 100 gives a frame from 78 to 178,
// leaving 10 for the pointer.
Rect ScenarioBubbleLayout::FrameRect() const {
  return {worldPosition_.x - pivot_.x * frameSize_.x, worldPosition_.y - pivot_.y * frameSize_.y, frameSize_.x,
          frameSize_.y};
}

Rect ScenarioBubbleLayout::CursorRect() const {
  const Rect f = FrameRect();
  const Vector2 p = design_.CursorSizes[static_cast<std::size_t>(cursor_)];
  // On the left and right the pointer lies turned, so its extent along the side becomes the
  // height: 20 by 10 is drawn 10 wide and 20 high. A corner pointer is centred on the corner.
  switch (cursor_) {
    case HintCursor::Top: return {f.XMin() + f.width * cursorPosition_ - p.x / 2, f.YMax(), p.x, p.y};
    case HintCursor::Bottom: return {f.XMin() + f.width * cursorPosition_ - p.x / 2, f.YMin() - p.y, p.x, p.y};
    case HintCursor::Right: return {f.XMax(), f.YMin() + f.height * cursorPosition_ - p.x / 2, p.y, p.x};
    case HintCursor::Left: return {f.XMin() - p.y, f.YMin() + f.height * cursorPosition_ - p.x / 2, p.y, p.x};
    default: {
      const Vector2 anchor = CursorAnchor(cursor_);
      const Vector2 corner{f.XMin() + anchor.x * f.width, f.YMin() + anchor.y * f.height};
      return {corner.x - p.x / 2, corner.y - p.y / 2, p.x, p.y};
    }
  }
}

std::optional<Rect> ScenarioBubbleLayout::CharacterRect() const {
  if (character_ == HintCharacterType::None) return std::nullopt;
  const Rect f = FrameRect();
  const Vector2 c = design_.CharacterSize;
  // The character stands beside the frame, overlapping its edge a little.
  const float x = characterOnRight_ ? f.XMax() - c.x * 0.25f : f.XMin() - c.x * 0.75f;
  return Rect{x, f.YMin() - c.y * 0.1f, c.x, c.y};
}

Rect ScenarioBubbleLayout::DefineLossyPayloadRect() const {
  Rect r = Union(FrameRect(), CursorRect());
  if (auto character = CharacterRect()) r = Union(r, *character);
  return {r.x - design_.Margin.x, r.y - design_.Margin.y, r.width + 2 * design_.Margin.x,
          r.height + 2 * design_.Margin.y};
}

// Tries the pointer places that make the bubble grow from the target towards the rectangle's
// centre: first the corner, then the top or bottom edge, then the left or right side. The first
// layout that fits stays in force.
void ScenarioBubbleLayout::AdjustMakeup(const Rect& rect) {
  if (Contains(rect, DefineLossyPayloadRect())) return;
  const bool up = rect.Center().y >= position_.y;
  const bool right = rect.Center().x >= position_.x;
  const float min = cursorMin_, max = cursorMax_;
  const HintCursor corner = up ? (right ? HintCursor::LeftBottom : HintCursor::RightBottom)
                               : (right ? HintCursor::LeftTop : HintCursor::RightTop);
  // The pointer starts at the end nearest the target's side of the rectangle, so the bubble
  // reaches furthest towards the centre, and each step slides it back.
  const float edgeStart = right ? min : max, sideStart = up ? min : max;
  std::array<ScenarioBubblePlacement, 3> placements{{
      {corner, cursorPosition_, cursorPosition_, 0},
      {up ? HintCursor::Bottom : HintCursor::Top, edgeStart, edgeStart, right ? CursorPositionStep : -CursorPositionStep},
      {right ? HintCursor::Left : HintCursor::Right, sideStart, sideStart, up ? CursorPositionStep : -CursorPositionStep},
  }};
  const Vector2 position = position_, offset = positionOffset_, size = size_;
  const HintCharacterType character = character_;
  const ScenarioBubblePlacement* last = nullptr;
  for (auto& placement : placements) {
    last = &placement;
    while (true) {
      tries_.push_back(placement);
      LayOut(position, offset, size, placement.Cursor, placement.CursorPosition, character);
      if (Contains(rect, DefineLossyPayloadRect())) return;
      const float next = placement.CursorPosition + placement.CursorPositionStep;
      // A zero step gives the corner one try. The others go on while the next position lies
      // strictly inside the range that LayOut has just set for this pointer.
      if (placement.CursorPositionStep == 0 || !(next > cursorMin_ && next < cursorMax_)) break;
      placement.CursorPosition = next;
    }
  }
  // Nothing fitted, so the bubble takes the last place at its starting position, and may reach
  // outside the rectangle.
  if (last) LayOut(position, offset, size, last->Cursor, last->InitialCursorPosition, character);
}
