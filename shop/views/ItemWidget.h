#pragma once
// Item widgets: the clickable control of one item kind of one store: an icon
// button, a counter button, an optional overlay shown while the item cannot
// be used, and effect children. A widget never changes an item: its owner
// tells it what to show and hears its pointer and click reports through the
// widget's observer. ItemWidgetBubble is the same interface without a view.

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/ScreenViews.h"
#include "framework/views/SpriteState.h"
#include "items/BoostsManager.h"
#include "items/Item.h"
#include "items/ToolsManager.h"
#include "shop/ShopItemBundleUtils.h"
#include "shop/ShopTypes.h"

class LanguageManager;

namespace shop_views {

template <typename T>
class IItemWidget {
 public:
  virtual ~IItemWidget() = default;
  virtual ::ShopItemBundleType ShopItemBundleType() const = 0;
  virtual T Type() const = 0;
  virtual framework::SpriteState SpriteState() const = 0;
  virtual std::string CounterText() const = 0;
  virtual bool Interactable() const = 0;
  virtual bool Enabled() const = 0;
  virtual void Change(T type, const framework::SpriteState& spriteState, const std::string& counterText,
                      bool interactable, bool enabled) = 0;
  virtual void Change(const IItemWidget<T>& itemWidget) = 0;
  virtual void PlayActivateAnim() = 0;
};

// The four reports every widget's observer hears, R being the widget class.
template <typename R>
class ItemWidgetObserver {
 public:
  virtual ~ItemWidgetObserver() = default;
  virtual void OnPointerDownItemWidget(R& widget) = 0;
  virtual void OnPointerUpItemWidget(R& widget) = 0;
  virtual void OnClickItemWidget(R& widget) = 0;
  virtual void OnClickItemWidgetCounter(R& widget) = 0;
};

// T the subtype enumeration, O the widget class's observer, R the widget class.
template <typename T, typename O, typename R>
class BaseItemWidget : public framework::RectTransformView,
                       public virtual IItemWidget<T>,
                       public framework::EventfulButton::IObserver {
 public:
  // ---- designer-set
  framework::EventfulButtonView* buttonView = nullptr;
  framework::TextButtonView* counterTextButtonView = nullptr;
  framework::ButtonView* overlapButtonView = nullptr;  // optional
  std::vector<framework::View*> resetInternalsViews;
  std::vector<framework::View*> effectViews;

  // ---- IItemWidget
  ::ShopItemBundleType ShopItemBundleType() const override { return shopItemBundleType_; }
  void SetShopItemBundleType(::ShopItemBundleType value) { shopItemBundleType_ = value; }
  T Type() const override { return type_; }
  framework::SpriteState SpriteState() const override { return buttonView->SpriteState(); }
  std::string CounterText() const override { return GetCounterText(); }
  bool Interactable() const override { return buttonView->Interactable(); }
  bool Enabled() const override { return buttonView->Enabled(); }
  O* Observer() const { return observer_; }
  R* ThisRef() const { return thisRef_; }

  void Change(T type) {
    type_ = type;
    OnChange();
  }
  void Change(T type, const framework::SpriteState& spriteState) {
    type_ = type;
    buttonView->SetSpriteState(spriteState);
    OnChange();
  }
  void Change(T type, const framework::SpriteState& spriteState, const std::string& counterText, bool interactable,
              bool enabled) override {
    type_ = type;
    buttonView->SetSpriteState(spriteState);
    SetCounterText(counterText);
    buttonView->SetInteractable(interactable);
    buttonView->SetEnabled(enabled);
    OnChange();
  }
  void Change(const IItemWidget<T>& other) override {
    Change(other.Type(), other.SpriteState(), other.CounterText(), other.Interactable(), other.Enabled());
  }
  void PlayActivateAnim() override {}

  // ---- the widget's own operations
  virtual std::string GetCounterText() const { return counterTextButtonView->Text(); }
  virtual void SetCounterText(const std::string& value) { counterTextButtonView->SetText(value); }

  // With an observer the widget reports; without one it is inert.
  virtual void Init(O* observer) {
    if (observer) {
      SetThisReference();
      observer_ = observer;
      buttonView->SetObserver(this);
    } else {
      buttonView->SetEnabled(false);
      counterTextButtonView->SetEnabled(false);
    }
    OnInit();
  }
  virtual void ChangeItemEffectData(const ItemEffectData&) {}
  virtual void ChangeLanguageData(const LanguageManager&) {}
  // The icon, counter and overlay buttons together.
  virtual void SetEnabled(bool enabled) {
    buttonView->SetEnabled(enabled);
    counterTextButtonView->SetEnabled(enabled);
    if (overlapButtonView) overlapButtonView->SetEnabled(enabled);
  }
  virtual void ShowAllowability(bool allowed) { SetActive(allowed); }
  virtual void ShowCount(int32_t count) {
    SetCounterText(std::to_string(count));
    OnChangeCount(count);
  }
  virtual void ShowChangeCount(int32_t /*count*/, int32_t /*change*/) {}
  virtual void ShowAvailability(bool available) {
    buttonView->SetInteractable(available);
    if (overlapButtonView) overlapButtonView->SetActive(!available);
  }
  virtual void ShowActivation(bool /*activated*/) {}
  virtual void OnPointerDown() {
    if (observer_) observer_->OnPointerDownItemWidget(*thisRef_);
  }
  virtual void OnPointerUp() {
    if (observer_) observer_->OnPointerUpItemWidget(*thisRef_);
  }
  // The icon button's click, bound in the template.
  virtual void OnClickItemWidget() {
    if (observer_) observer_->OnClickItemWidget(*thisRef_);
  }
  // The counter button's click, bound in the template.
  virtual void OnClickItemWidgetCounter() {
    if (observer_) observer_->OnClickItemWidgetCounter(*thisRef_);
  }
  virtual void HideCounterTextButton() { counterTextButtonView->Hide(); }
  virtual void ShowCounterTextButton() { counterTextButtonView->Show(); }
  virtual void Dispose() {}

  void ResetInternals() override {
    RectTransformView::ResetInternals();
    for (framework::View* view : resetInternalsViews)
      if (view) view->ResetInternals();
    ShowCounterTextButton();
    for (framework::View* view : effectViews) {
      if (!view) continue;
      view->ResetInternals();
      view->Hide();
    }
  }

  // ---- the icon button's pointer reports
  void OnPointerDown(framework::EventfulButton&) override { OnPointerDown(); }
  void OnPointerUp(framework::EventfulButton&) override { OnPointerUp(); }

 protected:
  virtual void SetThisReference() = 0;
  virtual void OnInit() {}
  // The shop's default bundle of the subtype.
  virtual void OnChange() { shopItemBundleType_ = ShopItemBundleUtils::DefineShopItemBundleType(ItemSubtype(type_)); }
  virtual void OnChangeCount(int32_t /*newCount*/) {}

  void SetThisRef(R* value) { thisRef_ = value; }

 private:
  ::ShopItemBundleType shopItemBundleType_ = ::ShopItemBundleType::Undefined;
  T type_{};
  O* observer_ = nullptr;
  R* thisRef_ = nullptr;
};

// The view-less form of the interface: a record of the five values.
template <typename T>
class ItemWidgetBubble : public IItemWidget<T> {
 public:
  ::ShopItemBundleType ShopItemBundleType() const override { return shopItemBundleType; }
  T Type() const override { return type; }
  framework::SpriteState SpriteState() const override { return spriteState; }
  std::string CounterText() const override { return counterText; }
  bool Interactable() const override { return interactable; }
  bool Enabled() const override { return enabled; }
  void Change(T newType, const framework::SpriteState& newSpriteState, const std::string& newCounterText,
              bool newInteractable, bool newEnabled) override {
    type = newType;
    spriteState = newSpriteState;
    counterText = newCounterText;
    interactable = newInteractable;
    enabled = newEnabled;
  }
  void Change(const IItemWidget<T>& other) override {
    Change(other.Type(), other.SpriteState(), other.CounterText(), other.Interactable(), other.Enabled());
  }
  void PlayActivateAnim() override {}
  // A one-frame wait.
  static engine::Routine WaitBeforeActivation() { co_await engine::NextFrame(); }

  ::ShopItemBundleType shopItemBundleType = ::ShopItemBundleType::Undefined;
  T type{};
  framework::SpriteState spriteState;
  std::string counterText;
  bool interactable = false;
  bool enabled = false;
};

// ---- the concrete widgets

// Availability switches the icon's button on with the item: an available
// item can be tapped, one that is not shows its overlay instead. R is the
// widget class, which its observer hears.
template <typename T, typename R>
class AvailabilityEnabledWidget : public BaseItemWidget<T, ItemWidgetObserver<R>, R> {
 public:
  using IObserver = ItemWidgetObserver<R>;

  void ShowAvailability(bool available) override {
    BaseItemWidget<T, ItemWidgetObserver<R>, R>::ShowAvailability(available);
    this->buttonView->SetEnabled(available);
  }

 protected:
  void SetThisReference() override { this->SetThisRef(static_cast<R*>(this)); }
};

class ItemWidget : public AvailabilityEnabledWidget<ItemType, ItemWidget> {};
class BoostWidget : public AvailabilityEnabledWidget<BoostsManager::BoostType, BoostWidget> {};
class ToolWidget : public AvailabilityEnabledWidget<ToolsManager::ToolType, ToolWidget> {};

class CrystalWidget : public ItemWidget {
 public:
  // The compact counter: 9999 stays 9999, 12345 becomes 12K.
  void ShowCount(int32_t count) override;
};

class MovesPackWidget : public ItemWidget {
 public:
  // ---- designer-set
  framework::TextView* movesCountTextView = nullptr;
  framework::TextView* movesTextView = nullptr;

  void ChangeItemEffectData(const ItemEffectData& data) override;
  void ChangeLanguageData(const LanguageManager& languageManager) override;
};

// Shows a plus on the counter button while none is held.
class PlusCounterItemWidget : public ItemWidget {
 public:
  // ---- designer-set
  framework::SpriteState counterButtonPlusSpriteState;
  framework::SpriteState counterButtonNormalSpriteState;

 protected:
  void OnChangeCount(int32_t newCount) override;
};

}  // namespace shop_views
