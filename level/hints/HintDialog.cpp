/*
 * Turns one hint record into a placed and filled bubble. Init looks up the child objects by name
 * and keeps them; Change runs the record through LayOutHintBubble, pins the parts to the resulting
 * rects and sets text, pointer and character. Init has to come before the first Change, because it
 * zeroes the anchor sizes of parts it can't find. A click on Next goes back to the controller with
 * the place stored by the last Change.
 */
#include "level/hints/HintDialog.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/views/ButtonViews.h"
#include "level/hints/HintController.h"
#include "framework/services/CommonData.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Must keep the numeric order of HintCursor: Init stores the object found for name i in
// cursors_[i], and Change picks it by the enum's value.
constexpr const char* kCursorNames[kHintCursorCount] = {"LeftTopCursor",     "TopCursor",        "RightTopCursor",
                                                        "RightCursor",       "RightBottomCursor", "BottomCursor",
                                                        "LeftBottomCursor",  "LeftCursor"};

// For a side pointer, at is the fraction of the edge where the pointer's centre sits; corner
// pointers ignore it.
Rect CursorRect(const HintBubbleAnchors& a, const Rect& back, HintCursor cursor, float at) {
  const float left = back.XMin(), right = back.XMax(), bottom = back.YMin(), top = back.YMax();
  switch (cursor) {
    case HintCursor::Top:
    case HintCursor::Bottom: {
      const Vector2 s = a.TopBottomCursorSize;
      const float x = left + back.width * at - s.x / 2;
      // A side pointer stands outside the frame but overlaps its edge by SideCursorOffset. With
      // top at 0.5 and an offset of 0.003, its lower edge is at 0.497.
      const float y = cursor == HintCursor::Top ? top - a.SideCursorOffset.y : bottom + a.SideCursorOffset.y - s.y;
      return {x, y, s.x, s.y};
    }
    case HintCursor::Right:
    case HintCursor::Left: {
      const Vector2 s = a.RightLeftCursorSize;
      const float y = bottom + back.height * at - s.y / 2;
      const float x = cursor == HintCursor::Right ? right - a.SideCursorOffset.x : left + a.SideCursorOffset.x - s.x;
      return {x, y, s.x, s.y};
    }
    case HintCursor::LeftTop:
    case HintCursor::RightTop:
    case HintCursor::LeftBottom:
    case HintCursor::RightBottom: {
      const Vector2 s = a.CornerCursorSize, o = a.CornerCursorOffset;
      const bool isLeft = cursor == HintCursor::LeftTop || cursor == HintCursor::LeftBottom;
      const bool isTop = cursor == HintCursor::LeftTop || cursor == HintCursor::RightTop;
      // Corner pointers lie within the frame's corner, and a positive offset pushes them outward.
      // With right at 0.9, a size of 0.08 and no offset, x runs from 0.82 to 0.9.
      const float x = isLeft ? left - o.x : right + o.x - s.x;
      const float y = isTop ? top + o.y - s.y : bottom - o.y;
      return {x, y, s.x, s.y};
    }
  }
  return {};
}

void Place(engine::RectTransform* rt, const Rect& r) {
  if (!rt) return;
  // The anchors carry the whole rect and the zero offsets hold the edges on them, so the part
  // scales with its parent.
  rt->SetAnchors({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
}

engine::RectTransform* FindRect(engine::Transform& root, const char* name) {
  return dynamic_cast<engine::RectTransform*>(root.Find(name));
}

void PlayClick(CommonData* commonData) {
  if (commonData && commonData->SoundManager)
    commonData->SoundManager->PlaySound(framework::IButtonSoundPlayer::ClickButtonSound, false, false);
}

}  // namespace

HintBubbleLayout LayOutHintBubble(const HintBubbleAnchors& a, const HintDialogData& data) {
  HintBubbleLayout out;
  const Vector2 delta = a.MaxSize - a.MinSize;
  // data.size is a blend factor, not a length: 0 gives MinSize and 1 gives MaxSize. With the
  // default anchors, 0.351 gives a width of 0.42 + 0.351 * 0.48 = 0.588.
  const Vector2 size{a.MinSize.x + data.size.x * delta.x, a.MinSize.y + data.size.y * delta.y};
  out.Back = {data.position.x, data.position.y, size.x, size.y};
  const Rect& b = out.Back;
  const Vector2 f = a.FrameOffset;
  // The text starts above the toggle's row; a toggle size of zero hands that row to the text.
  const float textBottom = b.YMin() + f.y + a.ToggleButtonSize.y + a.TextOffset.y;
  out.Text = {b.XMin() + f.x, textBottom, b.width - 2 * f.x, b.YMax() - f.y - textBottom};
  out.NextButton = {b.XMax() - f.x - a.NextButtonSize.x, b.YMin() + f.y, a.NextButtonSize.x, a.NextButtonSize.y};
  out.ToggleButton = {b.XMin() + f.x, b.YMin() + f.y, a.ToggleButtonSize.x, a.ToggleButtonSize.y};
  out.LeftCharacter = {b.XMin(), b.YMin()};
  out.RightCharacter = {b.XMax(), b.YMin()};
  out.Cursor = CursorRect(a, b, data.cursor, data.cursorPosition);
  // Top and Bottom pointers favour no side, so the choice is fixed here: Bottom puts the character
  // on the right, Top on the left.
  out.CharacterOnRight = data.cursor == HintCursor::LeftTop || data.cursor == HintCursor::Bottom ||
                         data.cursor == HintCursor::LeftBottom || data.cursor == HintCursor::Left;
  // A bubble laid out past the canvas edge is moved back in whole, pointer
  // and all: a text read half off the screen teaches nothing.
  auto push = [](float low, float high) { return low < 0 ? -low : (high > 1 ? 1 - high : 0.f); };
  // Measured on the frame alone; the low edge wins if both stick out. A frame from 0.513 to 1.102
  // gets a shift of -0.102 and ends at 1. Moving the parts by the same amount keeps the pointer at
  // its fraction of the edge.
  const Vector2 shift{push(b.XMin(), b.XMax()), push(b.YMin(), b.YMax())};
  if (shift.x != 0 || shift.y != 0) {
    for (Rect* r : {&out.Back, &out.Text, &out.NextButton, &out.ToggleButton, &out.Cursor}) {
      r->x += shift.x;
      r->y += shift.y;
    }
    for (Vector2* p : {&out.LeftCharacter, &out.RightCharacter}) *p = {p->x + shift.x, p->y + shift.y};
  }
  return out;
}

void HintDialog::Init(HintController* hintController, CommonData* commonData) {
  hintController_ = hintController;
  commonData_ = commonData;
  engine::Transform& root = GetTransform();
  back_ = FindRect(root, "BackImage");
  leftCharacterContainer_ = FindRect(root, "LeftCharacterImageContainer");
  rightCharacterContainer_ = FindRect(root, "RightCharacterImageContainer");
  auto imageIn = [](engine::RectTransform* container, const char* name) -> engine::Image* {
    engine::Transform* t = container ? container->Find(name) : nullptr;
    return t ? t->GetGameObject().GetComponent<engine::Image>() : nullptr;
  };
  leftCharacter_ = imageIn(leftCharacterContainer_, "LeftCharacterImage");
  rightCharacter_ = imageIn(rightCharacterContainer_, "RightCharacterImage");
  textRect_ = FindRect(root, "Text");
  text_ = textRect_ ? textRect_->GetGameObject().GetComponent<engine::Text>() : nullptr;
  nextButton_ = FindRect(root, "NextButton");
  // Written into Anchors itself, so later layouts see the missing button as empty; a size assigned
  // after Init would undo this.
  if (!nextButton_) Anchors.NextButtonSize = {0, 0};
  toggleContainer_ = FindRect(root, "ToggleButtonContainer");
  engine::Transform* toggleObject = toggleContainer_ ? toggleContainer_->GetChild(0) : nullptr;
  toggle_ = toggleObject ? toggleObject->GetGameObject().GetComponent<framework::ToggleTextButton>() : nullptr;
  if (toggle_) {
    toggle_->Init(commonData_, true);
    toggle_->SetAllText(LanguageManager::GetInstance().GetText(LanguageManager::TextPlace::MM_SETTINGS_HINTS_TOGGLE_BUTTON, true));
  } else {
    // With the default anchors, the text's lower margin drops from 0.061 to 0.016 when there is no
    // toggle.
    Anchors.ToggleButtonSize = {0, 0};
  }
  for (int i = 0; i < kHintCursorCount; ++i) cursors_[static_cast<std::size_t>(i)] = FindRect(root, kCursorNames[i]);
}

void HintDialog::Change(LanguageManager::HintPlace place, const HintDialogData& data, LanguageManager::TextPlace textPlace) {
  Change(place, data, LanguageManager::GetInstance().GetText(textPlace, true));
}

// Refills the bubble without showing or hiding it. The stored place is what OnClickNext reports
// and what HintManager::ShowAddHints asks for.
void HintDialog::Change(LanguageManager::HintPlace place, const HintDialogData& data, const std::string& text) {
  hintPlace_ = place;
  layout_ = LayOutHintBubble(Anchors, data);
  Place(back_, layout_.Back);
  Place(textRect_, layout_.Text);
  if (nextButton_) Place(nextButton_, layout_.NextButton);
  if (toggleContainer_) Place(toggleContainer_, layout_.ToggleButton);
  // A rect of zero size makes the container a point at the frame's lower corner.
  Place(leftCharacterContainer_, {layout_.LeftCharacter.x, layout_.LeftCharacter.y, 0, 0});
  Place(rightCharacterContainer_, {layout_.RightCharacter.x, layout_.RightCharacter.y, 0, 0});
  for (int i = 0; i < kHintCursorCount; ++i) {
    engine::RectTransform* cursor = cursors_[static_cast<std::size_t>(i)];
    if (!cursor) continue;
    const bool chosen = i == static_cast<int>(data.cursor);
    cursor->GetGameObject().SetActive(chosen);
    Place(cursor, chosen ? layout_.Cursor : Rect{});
  }
  if (text_) text_->SetText(text);
  // Both sides are emptied first: the character can change sides between records, and the old one
  // would otherwise stay beside the new.
  for (engine::Image* image : {leftCharacter_, rightCharacter_})
    if (image) image->SetSprite(nullptr);
  engine::Image* character = layout_.CharacterOnRight ? rightCharacter_ : leftCharacter_;
  const auto index = static_cast<std::size_t>(data.characterType);
  // A type past the table or an empty sprite slot leaves both images blank, and the loop below
  // then turns them off.
  if (character && index < CharacterSprites.size()) character->SetSprite(CharacterSprites[index]);
  for (engine::Image* image : {leftCharacter_, rightCharacter_})
    if (image) image->SetEnabled(image->GetSprite() != nullptr);
}

bool HintDialog::IsEnabled() const { return toggle_ && toggle_->IsOn(); }

void HintDialog::OnClickNext() {
  PlayClick(commonData_);
  if (hintController_) hintController_->OnClickNext(hintPlace_);
}

void HintDialog::OnClickAddNext() {
  PlayClick(commonData_);
  if (hintController_) hintController_->OnClickAddNext();
}
