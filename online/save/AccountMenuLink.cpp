/*
 * Ties the map scene's life to the account service. Awake announces the scene's core, Start makes
 * the hidden dialog, registers the displayer and starts the login check, and OnDestroy takes back
 * what Start did with the service. When the service asks for a choice the dialog is filled and
 * shown; the click comes back through the observer methods to Answer, which hands the service the
 * data the dialog kept.
 */
#include "online/save/AccountMenuLink.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "items/AnalyticsHelper.h"
#include "online/save/ChooseSaveDialogTemplates.h"

namespace online {

namespace {

void EnqueueSaveDialogEvent(const std::string& name, std::optional<bool> cloudChosen) {
  AnalyticsBody body;
  if (cloudChosen) body.insert_or_assign("SaveChoosen", AnalyticsValue{*cloudChosen});
  AnalyticsHelper::GetInstance().EnqueueEvent(name, std::move(body));
}

}  // namespace

void AccountMenuLink::Awake() { Account().OnDisplayerCoreAwaked(this); }

void AccountMenuLink::Start() {
  if (auto* parent = dialogParent.Get()) {
    dialog_ = engine::Templates::Instantiate<ChooseSaveDialog>(ChooseSaveDialogTemplates::Dialog, parent);
    if (auto* dialog = dialog_.Get()) {
      dialog->Init(&LanguageManager::GetInstance(), soundPlayer, this);
      dialog->Hide();
    } else {
      engine::Log::Get("online")->error("AccountMenuLink: the choose-save dialog could not be made");
    }
  }
  // Comes after the dialog is made, so a service that asks for the dialog from here on finds it.
  // Without a dialog parent the scene still registers, and show requests do nothing.
  Account().OnDisplayerSceneInited(this);
  registered_ = true;
  Account().EnsureLogin(true);
}

void AccountMenuLink::OnDestroy() {
  // A component destroyed before its Start ran has no scene registration or login check to take
  // back.
  if (!registered_) return;
  registered_ = false;
  Account().OnDisplayerSceneDestroyed(this);
  Account().CancelEnsureLogin();
}

bool AccountMenuLink::IsChooseSaveDialogActive() const {
  const auto* dialog = dialog_.Get();
  return dialog && dialog->IsActiveAndEnabled();
}

void AccountMenuLink::ShowChooseSaveDialog(bool isSameDevice, const CombinedPlayerInfo& infoResultPayload,
                                           const ::SaveData& theirs, bool resetInventory, const ::SaveData& ours) {
  if (auto* dialog = dialog_.Get()) dialog->Show(isSameDevice, infoResultPayload, theirs, resetInventory, ours);
}

void AccountMenuLink::GoToReset() {
  if (goToReset) goToReset();
}

void AccountMenuLink::RequestReset() {
  if (requestReset) requestReset();
}

void AccountMenuLink::Answer(bool theirs) {
  auto* dialog = dialog_.Get();
  // The cloud save is empty until the dialog has been shown once, so an earlier click is ignored
  // and sends no event.
  if (!dialog || !dialog->TheirsSaveData()) return;
  EnqueueSaveDialogEvent("save_dialog_pressed", theirs);
  Account().TryChooseSave(theirs, dialog->InfoResultPayload(), *dialog->TheirsSaveData(),
                          dialog->ResetTheirsInventory());
}

void AccountMenuLink::OnClickChooseTheirsSave() { Answer(true); }
void AccountMenuLink::OnClickChooseOursSave() { Answer(false); }
void AccountMenuLink::OnDialogShown() { EnqueueSaveDialogEvent("save_dialog_shown", std::nullopt); }

}  // namespace online
