#pragma once
// Buttons: image views over the engine's buttons (with a sprite per state),
// a button that reports pointer down and up to an observer, one that also
// tints every image of its subtree, and a press-scale effect. Toggles switch
// between child objects on each click and play the click sound.

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SpriteState.h"
#include "framework/services/CommonData.h"

namespace framework {

template <typename B>
class BaseButtonView : public ImageView {
 public:
  engine::Ref<B> Button;

  const framework::SpriteState& SpriteState() const { return spriteState; }
  // Shows the normal sprite at once, whatever state the button is in.
  void SetSpriteState(const framework::SpriteState& value) {
    spriteState = value;
    image->SetSprite(value.Normal);
    if (Button) Button->SetSpriteState(value.ConvertToEngineSpriteState());
  }
  bool Interactable() const { return Button->Interactable(); }
  void SetInteractable(bool value) { Button->SetInteractable(value); }
  bool Enabled() const { return Button->Enabled(); }
  void SetEnabled(bool value) { Button->SetEnabled(value); }

  void Start() override {
    ImageView::Start();
    if (Button) Button->SetTargetGraphic(image.Get());
  }

  framework::SpriteState spriteState;
};

class ButtonView : public BaseButtonView<engine::Button> {};

class TextButtonView : public ButtonView {
 public:
  engine::Ref<engine::Text> TargetText;
  engine::Color InitialTextColor = engine::Color::Black();

  const std::string& Text() const { return TargetText->GetText(); }
  // Fitted to the label's box when the label has a TextBoxFitter.
  void SetText(const std::string& value);
  engine::Color TextColor() const { return TargetText->GetColor(); }
  void SetTextColor(engine::Color value) { TargetText->SetColor(value); }
  float TextColorAlpha() const { return TextColor().a; }
  void SetTextColorAlpha(float value);
  void ResetTextColor() { SetTextColor(InitialTextColor); }
};

// The engine's navigation modes, as far as the buttons read them.
enum class NavigationMode { None, Automatic };

class EventfulButton : public engine::Button {
 public:
  class IObserver {
   public:
    virtual ~IObserver() = default;
    virtual void OnPointerDown(EventfulButton& button) = 0;
    virtual void OnPointerUp(EventfulButton& button) = 0;
  };

  IObserver* Observer() const { return observer_; }
  void SetObserver(IObserver* value) { observer_ = value; }
  NavigationMode Navigation() const { return navigation_; }
  void SetNavigation(NavigationMode value) { navigation_ = value; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // The pointers that count as a press: the mouse (the engine reports its
  // primary button only) and touches.
  static bool IsPrimaryPointer(const engine::PointerEventData& e) { return e.pointerId >= 0; }

 private:
  bool ObserverTakes(const engine::PointerEventData& e) const;
  IObserver* observer_ = nullptr;
  NavigationMode navigation_ = NavigationMode::Automatic;
};

// Tints every UI image of its subtree with the state's colour.
class CompositeEventfulButton : public EventfulButton {
 public:
  void LateUpdate() override;
  void OnDisable() override;
  // The editor's validation hook; the running game does not call it.
  void OnValidate();
  // Every image of the subtree (itself included) to `color`.
  void CrossFadeSubtree(engine::Color color, bool instant);

 private:
  engine::Color StateColor() const;
};

class EventfulButtonView : public BaseButtonView<EventfulButton> {
 public:
  EventfulButton::IObserver* Observer() const { return Button->Observer(); }
  void SetObserver(EventfulButton::IObserver* value) { Button->SetObserver(value); }
};

class CompositeEventfulButtonView : public BaseButtonView<CompositeEventfulButton>,
                                    public EventfulButton::IObserver {
 public:
  static constexpr float ScaleHittingDuration = 0.075f;
  static constexpr float ScaleHittingMod = 0.9f;

  bool scaleHitting = true;

  EventfulButton::IObserver* Observer() const { return observer_; }
  void SetObserver(EventfulButton::IObserver* value) { observer_ = value; }
  engine::Tween ScaleTween() const { return scaleTween_; }

  void OnPointerDown(EventfulButton& button) override;
  void OnPointerUp(EventfulButton& button) override;
  void Start() override;

 private:
  EventfulButton::IObserver* observer_ = nullptr;
  engine::Tween scaleTween_;
  float scaleGoTweenSmoothDuration_ = 0;
  bool pressed_ = false;
};

class ToggleButton : public engine::Behaviour {
 public:
  void Init(CommonData* commonData, bool on);
  virtual void InitObjects();
  void UpdateShow();
  void OnClickOn();
  void OnClickOff();
  bool IsOn() const { return isOn_; }
  engine::Transform* GetOnButtonTransform() const;
  engine::Transform* GetOffButtonTransform() const;
  void PlayClickButtonSound();

 protected:
  engine::Ref<engine::GameObject> onObject_, offObject_;

 private:
  CommonData* commonData_ = nullptr;
  bool isOn_ = false;
};

class ToggleTextButton : public ToggleButton {
 public:
  void InitObjects() override;
  void SetAllText(const std::string& text);
  void SetOnText(const std::string& text);
  void SetOffText(const std::string& text);
  engine::Text* OnText() const { return onText_.Get(); }
  engine::Text* OffText() const { return offText_.Get(); }

 private:
  engine::Ref<engine::Text> onText_, offText_;
};

class MultipleToggleButton : public engine::Behaviour {
 public:
  std::vector<View*> buttons;  // designer-set: one view per state

  void Init(CommonData* commonData, int currentIndex);
  void NextIndex();
  void UpdateShow();
  void OnClick();
  void PlayClickButtonSound();
  int Index() const { return index_; }

 private:
  CommonData* commonData_ = nullptr;
  int index_ = 0;
};

}  // namespace framework
