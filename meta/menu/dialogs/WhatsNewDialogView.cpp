/*
 * Fills its labels from the language manager each time it is shown, so Init comes before Show.
 * Without a manager the labels keep the text they had and the dialog still opens. OK only hides
 * it, which leaves it ready for another Show.
 */
#include "meta/menu/dialogs/WhatsNewDialogView.h"

#include "framework/dialogs/DialogTemplates.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fitters/Fitters.h"

namespace menus {

void WhatsNewDialogView::Init(::LanguageManager* langManager, CommonData* commonData) {
  langManager_ = langManager;
  commonData_ = commonData;
}

void WhatsNewDialogView::Show() {
  if (langManager_) {
    using TP = LanguageManager::TextPlace;
    if (auto* t = header.Get()) framework::TextBoxFitter::SetFittedText(*t, langManager_->GetText(TP::LM_PATCHNOTES_HEADER, true));
    if (auto* t = patchNotest.Get()) framework::TextBoxFitter::SetFittedText(*t, langManager_->GetText(TP::LM_PATCHNOTES_CONTENT, true));
    if (auto* t = okButtonText.Get())
      framework::TextBoxFitter::SetFittedText(*t, langManager_->GetText(framework::DialogTemplates::OkTextId, true));
  }
  View::Show();
}

void WhatsNewDialogView::OnClickOk() {
  framework::PlayDialogClickSound(commonData_);
  Hide();
}

}  // namespace menus
