#pragma once
// The scenario hint bubble on its canvas: the frame with its text, the
// pointer whose tip stays a set distance from the target, the character
// away from the pointer and the next mark while a tap does something. The
// arithmetic is ScenarioBubbleLayout's; this view puts its parts where it says.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/localisation/LanguageManager.h"
#include "framework/views/SortingViews.h"
#include "level/hints/HintTypes.h"
#include "level/scenario/ScenarioBubbleLayout.h"

class CommonData;
namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class ScenarioHintDialog : public framework::CanvasView {
 public:
  // ---- designer-set, in canvas units
  ScenarioBubbleDesign design;
  engine::Ref<engine::RectTransform> frame;
  engine::Ref<engine::Text> uiText;
  std::array<engine::RectTransform*, kHintCursorCount> cursorViews{};
  engine::Ref<engine::GameObject> nextImageView;
  engine::Ref<engine::Image> leftCharacterImageView, rightCharacterImageView;
  std::array<std::shared_ptr<engine::Sprite>, kHintCharacterCount> characterSprites{};
  engine::Ref<engine::RectTransform> payloadSizeRectView;

  static HintDialogData CreateDialogData(engine::Vector3 position, engine::Vector3 cursorOffset, engine::Vector2 size,
                                         HintCursor cursor, float cursorPosition, HintCharacterType characterType,
                                         bool adjust, engine::Rect adjustToRect);

  void Init(CommonData* commonData);
  void Change(const HintDialogData& data, LanguageManager::TextPlace textPlace);
  void Change(const HintDialogData& data, const std::string& text);
  void SetOnClickAction(std::function<void()> onClickAction);
  void ResetOnClickAction() { SetOnClickAction({}); }
  void OnClick();
  bool HasClickAction() const { return static_cast<bool>(onClickAction_); }

  // The last layout, in world units.
  const std::optional<ScenarioBubbleLayout>& Layout() const { return layout_; }
  const std::string& Text() const;

 private:
  // World units per canvas unit.
  float Unit() const;
  void Apply();

  CommonData* commonData_ = nullptr;
  std::optional<ScenarioBubbleLayout> layout_;
  std::function<void()> onClickAction_;
};
