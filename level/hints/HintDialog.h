#pragma once
// The tour's hint bubble, laid out in fractions of its canvas: a frame
// placed from the layout record, a text, an optional Next button and
// "keep hints on" toggle, one of eight pointers and a character on the far
// side of the pointer. HintBubbleLayout is the arithmetic alone.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "framework/views/ScreenViews.h"
#include "level/hints/HintManager.h"

class CommonData;
class HintController;
namespace engine {
class Image;
class Sprite;
class Text;
}
namespace framework {
class ToggleTextButton;
}

// The designer's sizes, in canvas fractions.
struct HintBubbleAnchors {
  engine::Vector2 MinSize{0.42f, 0.11f}, MaxSize{0.9f, 0.3f};
  engine::Vector2 TopBottomCursorSize{0.09f, 0.035f}, RightLeftCursorSize{0.07f, 0.045f};
  engine::Vector2 SideCursorOffset{0.004f, 0.003f};
  engine::Vector2 CornerCursorSize{0.08f, 0.04f}, CornerCursorOffset{0.0f, 0.0f};
  engine::Vector2 NextButtonSize{0.12f, 0.05f}, ToggleButtonSize{0.3f, 0.045f};
  engine::Vector2 FrameOffset{0.03f, 0.012f}, TextOffset{0.0f, 0.004f};
};

struct HintBubbleLayout {
  engine::Rect Back, Text, NextButton, ToggleButton, Cursor;
  engine::Vector2 LeftCharacter, RightCharacter;
  // The character stands on the right of the frame.
  bool CharacterOnRight = false;
};

// The frame, its parts and the pointer for one record; a part the bubble
// lacks is given a zero size in `anchors`.
HintBubbleLayout LayOutHintBubble(const HintBubbleAnchors& anchors, const HintDialogData& data);

class HintDialog : public framework::RectTransformView, public IHintDialog {
 public:
  HintBubbleAnchors Anchors;
  std::array<std::shared_ptr<engine::Sprite>, kHintCharacterCount> CharacterSprites{};

  void Init(HintController* hintController, CommonData* commonData);
  void Change(LanguageManager::HintPlace place, const HintDialogData& data, const std::string& text) override;
  void Change(LanguageManager::HintPlace place, const HintDialogData& data, LanguageManager::TextPlace textPlace);
  void Show() override { framework::RectTransformView::Show(); }
  void Hide() override { framework::RectTransformView::Hide(); }
  bool IsEnabled() const override;
  LanguageManager::HintPlace HintPlace() const override { return hintPlace_; }
  void OnClickNext();
  void OnClickAddNext();
  const HintBubbleLayout& Layout() const { return layout_; }
  engine::RectTransform* CursorRect(HintCursor cursor) const { return cursors_[static_cast<std::size_t>(cursor)]; }

 private:
  HintController* hintController_ = nullptr;
  CommonData* commonData_ = nullptr;
  LanguageManager::HintPlace hintPlace_ = LanguageManager::HintPlace::UNDEFINED;
  HintBubbleLayout layout_;
  engine::RectTransform* back_ = nullptr;
  engine::Text* text_ = nullptr;
  engine::RectTransform* textRect_ = nullptr;
  engine::RectTransform* nextButton_ = nullptr;
  engine::RectTransform* toggleContainer_ = nullptr;
  framework::ToggleTextButton* toggle_ = nullptr;
  engine::RectTransform* leftCharacterContainer_ = nullptr;
  engine::RectTransform* rightCharacterContainer_ = nullptr;
  engine::Image* leftCharacter_ = nullptr;
  engine::Image* rightCharacter_ = nullptr;
  std::array<engine::RectTransform*, kHintCursorCount> cursors_{};
};
