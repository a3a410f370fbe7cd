/*
 * Stores named selection parameters and relays the panel's input to the controller handed to Init.
 * Init has to come first, because Change, Show and the click handlers use that controller straight
 * away. Each click handler plays its sound before the controller acts.
 */
#include "pet/ObjectSelection.h"

ObjectSelectionParam& ObjectSelectionParam::Add(const std::string& name, std::any value) {
  if (!Params.emplace(name, std::move(value)).second)
    throw std::invalid_argument("selection parameter '" + name + "' is already set");
  return *this;
}

ObjectSelectionParam& ObjectSelectionParam::Set(const std::string& name, std::any value) {
  Params.insert_or_assign(name, std::move(value));
  return *this;
}

void ObjectSelectionPanel::Init(IObjectSelectionCtrl& ctrl, IPetSounds& sounds, std::function<void()> onShown) {
  ctrl_ = &ctrl;
  sounds_ = &sounds;
  onShown_ = std::move(onShown);
  ctrl_->Init();
}

void ObjectSelectionPanel::Change(const ObjectSelectionParam& par) {
  ctrl_->Change(par);
  // Counted after the controller's Change, which may alter its candidates. Three items fit the row
  // and leave the arrows hidden; a fourth shows them.
  arrowsShown_ = ctrl_->ItemCount() > MaxVisibleWidgets;
}

void ObjectSelectionPanel::Show() {
  shown_ = true;
  if (onShown_) onShown_();
  ctrl_->OnPanelShown();
}

void ObjectSelectionPanel::OnWidgetClicked(ISelectionWidget& widget) {
  PlayClickButtonSound();
  ctrl_->OnWidgetClicked(widget);
}

void ObjectSelectionPanel::OnClickNext() {
  PlayClickButtonSound();
  ctrl_->NextObject();
}

void ObjectSelectionPanel::OnClickPrevious() {
  PlayClickButtonSound();
  ctrl_->PreviousObject();
}

void ObjectSelectionPanel::OnClickApplyButton() {
  PlayClickButtonSound();
  ctrl_->OnClickApply();
}

void ObjectSelectionPanel::OnClickCancelButton() {
  PlayClickButtonSound();
  ctrl_->OnClickCancel();
}
