/*
 * Shows the hint bubble by carrying a computed layout over to the canvas parts. Change scales the
 * design from canvas to world units, builds a new ScenarioBubbleLayout from it, and has Apply
 * place the frame, pointer, text area, character and payload view. Positions are passed on in
 * world units, while sizes and insets are divided by the same unit again. The tap action is kept
 * apart from the layout, so changing the bubble leaves it in place.
 */
#include "level/scenario/ScenarioHintDialog.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

HintDialogData ScenarioHintDialog::CreateDialogData(engine::Vector3 position, engine::Vector3 cursorOffset,
                                                    engine::Vector2 size, HintCursor cursor, float cursorPosition,
                                                    HintCharacterType characterType, bool adjust,
                                                    engine::Rect adjustToRect) {
  HintDialogData data;
  // Only x and y survive; the layout is flat, so depth is dropped.
  data.position = {position.x, position.y};
  data.positionOffset = {cursorOffset.x, cursorOffset.y};
  data.size = size;
  data.cursor = cursor;
  data.cursorPosition = cursorPosition;
  data.characterType = characterType;
  data.adjust = adjust;
  data.adjustToRect = adjustToRect;
  return data;
}

void ScenarioHintDialog::Init(CommonData* commonData) {
  commonData_ = commonData;
  if (payloadSizeRectView) payloadSizeRectView->GetGameObject().SetActive(false);
}

float ScenarioHintDialog::Unit() const {
  // Takes the horizontal scale for both axes. A zero or negative scale counts as 1, because Apply
  // divides by this value.
  const float unit = GetTransform().LossyScale().x;
  return unit > 0 ? unit : 1;
}

void ScenarioHintDialog::Change(const HintDialogData& data, LanguageManager::TextPlace textPlace) {
  Change(data, LanguageManager::GetInstance().GetText(textPlace, true));
}

void ScenarioHintDialog::Change(const HintDialogData& data, const std::string& text) {
  const float unit = Unit();
  // Works on a copy, so the designer's values stay in canvas units and repeated calls don't
  // multiply the scale. The size in the data is a fraction and needs no scaling.
  ScenarioBubbleDesign world = design;
  world.MinSize = design.MinSize * unit;
  world.MaxSize = design.MaxSize * unit;
  world.Margin = design.Margin * unit;
  for (auto& size : world.CursorSizes) size = size * unit;
  world.CharacterSize = design.CharacterSize * unit;
  world.TextInitialOffsetMin = design.TextInitialOffsetMin * unit;
  world.TextInitialOffsetMax = design.TextInitialOffsetMax * unit;
  world.TextCharacterMargin = design.TextCharacterMargin * unit;
  layout_.emplace(world);
  layout_->Change(data);
  Apply();
  if (uiText) uiText->SetText(text);
}

void ScenarioHintDialog::Apply() {
  // Without a frame no part is moved, though Change still keeps the layout and sets the text.
  if (!frame || !layout_) return;
  const ScenarioBubbleLayout& l = *layout_;
  const float unit = Unit();
  // The position set below is that of the pivot, which is the pointer's tip, so both must come
  // from the same layout.
  frame->SetPivot(l.Pivot());
  // At a unit of 2, a frame 160 wide on the canvas is 320 in the layout and comes back here as
  // 160.
  frame->SetSizeDelta(l.FrameSize() * (1 / unit));
  frame->SetPosition({l.WorldPosition().x, l.WorldPosition().y, 0});
  // One pointer view at most is active; the others are switched off so that the one from an
  // earlier layout doesn't linger.
  for (int i = 0; i < kHintCursorCount; ++i) {
    engine::RectTransform* view = cursorViews[static_cast<std::size_t>(i)];
    if (!view) continue;
    const bool current = i == static_cast<int>(l.CurrentCursor());
    view->GetGameObject().SetActive(current);
    if (!current) continue;
    const engine::Rect r = l.CursorRect();
    view->SetPivot({0.5f, 0.5f});
    view->SetSizeDelta({r.width / unit, r.height / unit});
    view->SetPosition({r.Center().x, r.Center().y, 0});
  }
  if (uiText) {
    auto& text = static_cast<engine::RectTransform&>(uiText->GetTransform());
    text.SetOffsetMin(l.TextOffsetMin() * (1 / unit));
    text.SetOffsetMax(l.TextOffsetMax() * (1 / unit));
  }
  // Both images are cleared first, since the character may have changed sides or be absent this
  // time.
  for (engine::Image* image : {leftCharacterImageView.Get(), rightCharacterImageView.Get()})
    if (image) {
      image->SetSprite(nullptr);
      image->GetGameObject().SetActive(false);
    }
  engine::Image* character = l.CharacterOnRight() ? rightCharacterImageView.Get() : leftCharacterImageView.Get();
  const auto index = static_cast<std::size_t>(l.CurrentCharacter());
  // The picture needs an image on that side, a character other than None and a sprite for it.
  // Without the sprite nothing is drawn, but the payload rectangle still counts the character's
  // area.
  if (auto rect = l.CharacterRect(); character && rect && index < characterSprites.size() && characterSprites[index]) {
    character->SetSprite(characterSprites[index]);
    character->GetGameObject().SetActive(true);
    auto& rt = static_cast<engine::RectTransform&>(character->GetTransform());
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({rect->width / unit, rect->height / unit});
    rt.SetPosition({rect->Center().x, rect->Center().y, 0});
  }
  if (payloadSizeRectView) {
    const engine::Rect payload = l.DefineLossyPayloadRect();
    payloadSizeRectView->SetSizeDelta({payload.width / unit, payload.height / unit});
    payloadSizeRectView->SetPosition({payload.Center().x, payload.Center().y, 0});
  }
}

void ScenarioHintDialog::SetOnClickAction(std::function<void()> onClickAction) {
  onClickAction_ = std::move(onClickAction);
  // The next mark shows only while a tap has something to do, so an empty action hides it.
  if (nextImageView) nextImageView->SetActive(static_cast<bool>(onClickAction_));
}

void ScenarioHintDialog::OnClick() {
  if (onClickAction_) {
    // Runs a copy, because the action may itself set or reset the click action, which would
    // destroy the function while it is running.
    auto action = onClickAction_;
    action();
  }
}

const std::string& ScenarioHintDialog::Text() const {
  // Static, so the returned reference stays valid when there is no text part.
  static const std::string none;
  return uiText ? uiText->GetText() : none;
}
