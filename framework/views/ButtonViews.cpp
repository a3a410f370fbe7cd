#include "framework/views/ButtonViews.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "framework/fitters/Fitters.h"

namespace framework {

void TextButtonView::SetText(const std::string& value) { TextBoxFitter::SetFittedText(*TargetText, value); }

void TextButtonView::SetTextColorAlpha(float value) {
  engine::Color c = TextColor();
  c.a = value;
  SetTextColor(c);
}

// ---- EventfulButton

bool EventfulButton::ObserverTakes(const engine::PointerEventData& e) const {
  return observer_ && IsPrimaryPointer(e) && IsInteractable() && navigation_ != NavigationMode::None;
}

void EventfulButton::OnPointerDown(engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  if (ObserverTakes(e)) observer_->OnPointerDown(*this);
}

void EventfulButton::OnPointerUp(engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  if (ObserverTakes(e)) observer_->OnPointerUp(*this);
}

// ---- CompositeEventfulButton

engine::Color CompositeEventfulButton::StateColor() const {
  const engine::ColorBlock& block = Colors();
  const engine::Color c = !IsInteractable() ? block.disabled : IsPressed() ? block.pressed : block.normal;
  const float m = block.colorMultiplier;
  return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
}

void CompositeEventfulButton::CrossFadeSubtree(engine::Color color, bool /*instant*/) {
  // The engine's tint has no fade of its own: the colour is applied at once.
  for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(true)) image->SetTint(color);
}

void CompositeEventfulButton::LateUpdate() {
  EventfulButton::LateUpdate();
  if (GetGameObject().ActiveInHierarchy() && GetTransition() == engine::Transition::ColorTint)
    CrossFadeSubtree(StateColor(), true);
}

void CompositeEventfulButton::OnDisable() {
  EventfulButton::OnDisable();
  if (GetTransition() == engine::Transition::ColorTint) CrossFadeSubtree(engine::Color::White(), true);
}

void CompositeEventfulButton::OnValidate() {
  if (IsActiveAndEnabled()) CrossFadeSubtree(engine::Color::White(), true);
}

// ---- CompositeEventfulButtonView

void CompositeEventfulButtonView::Start() {
  BaseButtonView::Start();
  if (Button) Button->SetObserver(this);
}

void CompositeEventfulButtonView::OnPointerDown(EventfulButton& button) {
  if (observer_) observer_->OnPointerDown(button);
  if (!scaleHitting) return;
  scaleTween_.Kill();
  scaleTween_ = ScaleTo(ScaleHittingDuration, InitialLocalScale * ScaleHittingMod, false);
  pressed_ = true;
}

void CompositeEventfulButtonView::OnPointerUp(EventfulButton& button) {
  if (observer_) observer_->OnPointerUp(button);
  if (!scaleHitting || !pressed_) return;
  pressed_ = false;
  // A short tap springs back as fast as it went down; a press held past the
  // end of its tween springs back over the whole press time.
  scaleGoTweenSmoothDuration_ = scaleTween_ ? std::min(scaleTween_.Elapsed(), ScaleHittingDuration) : ScaleHittingDuration;
  scaleTween_.Kill();
  scaleTween_ = ScaleTo(scaleGoTweenSmoothDuration_, InitialLocalScale, false);
}

// ---- toggles

namespace {
void PlayClick(CommonData* commonData) {
  if (commonData && commonData->SoundManager)
    commonData->SoundManager->PlaySound(IButtonSoundPlayer::ClickButtonSound, false, false);
}
}  // namespace

void ToggleButton::Init(CommonData* commonData, bool on) {
  commonData_ = commonData;
  isOn_ = on;
  InitObjects();
  UpdateShow();
}

void ToggleButton::InitObjects() {
  engine::Transform& node = GetTransform();
  engine::Transform* on = node.Find("OnButton");
  engine::Transform* off = node.Find("OffButton");
  onObject_ = on ? &on->GetGameObject() : nullptr;
  offObject_ = off ? &off->GetGameObject() : nullptr;
}

void ToggleButton::UpdateShow() {
  onObject_->SetActive(isOn_);
  offObject_->SetActive(!isOn_);
}

void ToggleButton::OnClickOn() {
  PlayClickButtonSound();
  isOn_ = false;
  UpdateShow();
}

void ToggleButton::OnClickOff() {
  PlayClickButtonSound();
  isOn_ = true;
  UpdateShow();
}

engine::Transform* ToggleButton::GetOnButtonTransform() const { return &onObject_->GetTransform(); }
engine::Transform* ToggleButton::GetOffButtonTransform() const { return &offObject_->GetTransform(); }

void ToggleButton::PlayClickButtonSound() { PlayClick(commonData_); }

void ToggleTextButton::InitObjects() {
  ToggleButton::InitObjects();
  auto firstChildText = [](const engine::Ref<engine::GameObject>& object) -> engine::Text* {
    engine::GameObject* child = object->GetChild(0);
    return child ? child->GetComponent<engine::Text>() : nullptr;
  };
  onText_ = firstChildText(onObject_);
  offText_ = firstChildText(offObject_);
}

void ToggleTextButton::SetAllText(const std::string& text) {
  SetOnText(text);
  SetOffText(text);
}
void ToggleTextButton::SetOnText(const std::string& text) { onText_->SetText(text); }
void ToggleTextButton::SetOffText(const std::string& text) { offText_->SetText(text); }

void MultipleToggleButton::Init(CommonData* commonData, int currentIndex) {
  commonData_ = commonData;
  index_ = currentIndex + 1;
  if (index_ >= static_cast<int>(buttons.size())) index_ = 0;
  UpdateShow();
}

void MultipleToggleButton::NextIndex() {
  ++index_;
  if (index_ >= static_cast<int>(buttons.size())) index_ = 0;
}

void MultipleToggleButton::UpdateShow() {
  for (View* view : buttons) view->SetActive(false);
  buttons.at(static_cast<std::size_t>(index_))->SetActive(true);
}

void MultipleToggleButton::OnClick() {
  PlayClickButtonSound();
  NextIndex();
  UpdateShow();
}

void MultipleToggleButton::PlayClickButtonSound() { PlayClick(commonData_); }

}  // namespace framework
