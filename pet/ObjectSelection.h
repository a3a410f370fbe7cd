#pragma once
// The carousel of the pet scene: a fixed row of widgets over a list of
// candidates, arrows moving the visible window by one, apply and cancel. The
// panel forwards every input to its controller; the controller base owns the
// candidates and the window and leaves their meaning to its subclasses.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/collections/OrderedMap.h"
#include "pet/PetServices.h"

class ObjectSelectionParam {
 public:
  framework::OrderedMap<std::string, std::any> Params;

  // A name already present is an error.
  ObjectSelectionParam& Add(const std::string& name, std::any value);
  ObjectSelectionParam& Set(const std::string& name, std::any value);
  // A missing name or a value of another type is an error.
  template <typename T>
  T Get(const std::string& name) const {
    const auto* value = Params.TryGet(name);
    if (!value) throw std::invalid_argument("selection parameter '" + name + "' is missing");
    return std::any_cast<T>(*value);
  }
};

// What the carousel's controller needs of a widget: showing it at all.
class ISelectionWidget {
 public:
  virtual ~ISelectionWidget() = default;
  virtual void SetShown(bool shown) = 0;
};

class IObjectSelectionCtrl {
 public:
  virtual ~IObjectSelectionCtrl() = default;
  virtual int32_t ItemCount() const = 0;
  virtual void UpdateWidgets() = 0;
  virtual void Init() = 0;
  virtual void Change(const ObjectSelectionParam& par) = 0;
  virtual void OnWidgetClicked(ISelectionWidget& widget) = 0;
  virtual void NextObject() = 0;
  virtual void PreviousObject() = 0;
  virtual void OnClickApply() = 0;
  virtual void OnClickCancel() = 0;
  virtual void OnPanelShown() = 0;
};

// W the widget interface, I the candidate enumeration.
template <typename W, typename I>
class BaseObjectSelectionCtrl : public IObjectSelectionCtrl {
 public:
  BaseObjectSelectionCtrl(std::vector<W*> widgets, std::function<void()> onObjectChanged)
      : widgets(std::move(widgets)), onObjectChanged(std::move(onObjectChanged)) {}

  int32_t ItemCount() const override { return static_cast<int32_t>(selectableObjects.size()); }
  void Init() override { UpdateObjectsList(); }
  void Change(const ObjectSelectionParam&) override {}

  // The window ends at or before the last candidate. With fewer candidates
  // than widgets the spare widgets are hidden instead of reading past the end.
  void UpdateWidgets() override {
    const int32_t w = static_cast<int32_t>(widgets.size());
    const int32_t n = ItemCount();
    if (currentObjectIndex + w >= n) currentObjectIndex = std::max(0, n - w);
    for (int32_t k = 0; k < w; ++k) {
      const bool shown = currentObjectIndex + k < n;
      widgets[k]->SetShown(shown);
      if (shown) ChangeWidget(*widgets[k], selectableObjects[currentObjectIndex + k]);
    }
  }
  void NextObject() override {
    const int32_t w = static_cast<int32_t>(widgets.size());
    const int32_t next = currentObjectIndex + w < ItemCount() ? currentObjectIndex + 1 : currentObjectIndex;
    if (next < ItemCount()) {
      currentObjectIndex = next;
      UpdateWidgets();
    }
  }
  void PreviousObject() override {
    if (currentObjectIndex - 1 >= 0) {
      --currentObjectIndex;
      UpdateWidgets();
    }
  }
  void OnWidgetClicked(ISelectionWidget& widget) override {
    auto* typed = dynamic_cast<W*>(&widget);
    if (!typed) throw std::invalid_argument("the clicked widget is not a widget of this selection");
    OnObjectSelected(*typed);
  }
  void OnClickApply() override { ApplySelectedObject(); }
  void OnClickCancel() override { RevertSelectedObject(); }

  const std::vector<I>& SelectableObjects() const { return selectableObjects; }
  int32_t CurrentObjectIndex() const { return currentObjectIndex; }

 protected:
  virtual void ChangeWidget(W&, I) {}
  virtual void RevertSelectedObject() {}
  virtual void ApplySelectedObject() {}
  virtual void OnObjectSelected(W&) {}
  virtual void UpdateObjectsList() {}

  std::vector<W*> widgets;
  std::vector<I> selectableObjects;
  int32_t currentObjectIndex = 0;
  std::function<void()> onObjectChanged;
};

// The panel's headless model: shown, arrows and cancel button; the drawn
// panel mirrors it.
class ObjectSelectionPanel {
 public:
  static constexpr int32_t MaxVisibleWidgets = 3;

  void Init(IObjectSelectionCtrl& ctrl, IPetSounds& sounds, std::function<void()> onShown = {});
  void Change(const ObjectSelectionParam& par);
  void Show();
  void Hide() { shown_ = false; }
  void OnWidgetClicked(ISelectionWidget& widget);
  void OnClickNext();
  void OnClickPrevious();
  void OnClickApplyButton();
  void OnClickCancelButton();
  void PlayClickButtonSound() { sounds_->PlaySound(framework::TypeAudio::CLICK_BUTTON_SOUND); }

  bool Shown() const { return shown_; }
  bool ArrowsShown() const { return arrowsShown_; }
  bool CancelButtonShown() const { return cancelShown_; }
  void SetCancelButtonShown(bool shown) { cancelShown_ = shown; }

 private:
  IObjectSelectionCtrl* ctrl_ = nullptr;
  IPetSounds* sounds_ = &NullPetSounds::Instance();
  std::function<void()> onShown_;
  bool shown_ = false;
  bool arrowsShown_ = false;
  bool cancelShown_ = true;
};
