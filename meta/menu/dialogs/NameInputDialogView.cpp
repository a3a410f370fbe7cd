/*
 * Asks for the player's name and reports it to an observer. Init stores the services, follows
 * language changes and fills the texts; Show puts a suggested name into the field. OK hides the
 * window, swaps an empty entry for the language's default name, saves the name and then tells the
 * observer. Without an observer OK just closes the window and saves nothing.
 */
#include "meta/menu/dialogs/NameInputDialogView.h"

#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "save/SaveManager.h"
#include "framework/fitters/Fitters.h"

namespace menus {

using TP = LanguageManager::TextPlace;

void NameInputDialogView::Init(::SaveManager* saveManager, ::LanguageManager* languageManager, CommonData* commonData,
                               INameInputObserver* observer) {
  saveManager_ = saveManager;
  languageManager_ = languageManager;
  commonData_ = commonData;
  nameInputObserver_ = observer;
  // The flag keeps a repeated Init from subscribing a second time.
  if (languageManager_ && !subscribed_) {
    languageSubscription_ = languageManager_->AddLanguageChanged([this] { OnLanguageChanged(); });
    subscribed_ = true;
  }
  OnLanguageChanged();
}

void NameInputDialogView::OnLanguageChanged() {
  if (!languageManager_) return;
  if (auto* text = promptText.Get()) framework::TextBoxFitter::SetFittedText(*text, languageManager_->GetText(TP::LM_NAME_INPUT_PROMPT, true));
  if (auto* field = inputField.Get()) field->SetPlaceholder(DefaultName());
  if (auto* text = okButtonText.Get())
    framework::TextBoxFitter::SetFittedText(*text, languageManager_->GetText(framework::DialogTemplates::OkTextId, true));
}

std::string NameInputDialogView::DefaultName() const {
  return languageManager_ ? languageManager_->GetText(TP::USER_DEFAULT_NAME, true) : std::string();
}

void NameInputDialogView::Show(const std::string& defaultName) {
  // Filled before View::Show, so the window does not appear with the previous entry in it.
  if (auto* field = inputField.Get()) {
    field->SetText(defaultName);
    field->SetPlaceholder(DefaultName());
  }
  View::Show();
  if (auto* field = inputField.Get()) field->Focus();
  if (nameInputObserver_) nameInputObserver_->OnNameInputDialogShown();
}

void NameInputDialogView::OnClickOk() {
  std::string name = inputField ? inputField->GetText() : std::string();
  const std::string defaultName = DefaultName();
  framework::PlayDialogClickSound(commonData_);
  Hide();
  if (!nameInputObserver_) return;
  if (name.empty()) name = defaultName;
  // Saved first, so an observer that reads the stored name finds the new one.
  if (saveManager_) saveManager_->SetPlayerName(name);
  nameInputObserver_->OnNameInputFinished(name, defaultName);
}

void NameInputDialogView::ClearInputField() {
  if (auto* field = inputField.Get()) field->SetText("");
}

void NameInputDialogView::OnDestroy() {
  // The callback holds this object's pointer, so it must not outlive the dialog.
  if (subscribed_ && languageManager_) languageManager_->RemoveLanguageChanged(languageSubscription_);
  subscribed_ = false;
}

}  // namespace menus
