/*
 * Init stores the shared managers and two scene callbacks; the three-argument Show then stores one
 * message's action and choice flag before it calls the plain Show, which reads them to decide on
 * the close button. Either click hides the dialog before it runs callbacks, so that a callback can
 * show the next message in the same dialog.
 */
#include "framework/dialogs/MessageDialog.h"

#include <utility>

#include "engine/ui/Text.h"
#include "framework/fitters/Fitters.h"

namespace framework {

void PlayDialogClickSound(CommonData* commonData) {
  if (commonData && commonData->SoundManager)
    commonData->SoundManager->PlaySound(IButtonSoundPlayer::ClickButtonSound, false, false);
}

void MessageDialog::Init(CommonData* commonData, std::function<void()> onShowAction,
                         std::function<void()> onCloseAction) {
  commonData_ = commonData;
  onShowAction_ = std::move(onShowAction);
  onCloseAction_ = std::move(onCloseAction);
}

void MessageDialog::Show(const std::string& msg, std::function<void()> onClickOkAction, bool onClickOkActionChoice) {
  if (messageText) TextBoxFitter::SetFittedText(*messageText, msg);
  onClickOkAction_ = std::move(onClickOkAction);
  onClickOkActionChoice_ = onClickOkActionChoice;
  Show();
  if (onShowAction_) onShowAction_();
}

void MessageDialog::Show() {
  View::Show();
  if (closeButtonView) {
    if (onClickOkAction_ && onClickOkActionChoice_)
      closeButtonView->Show();
    else
      closeButtonView->Hide();
  }
  // Arranged last, because whether the close button is shown decides where the OK button sits.
  if (buttonRow) buttonRow->Arrange();
}

void MessageDialog::OnClickOk() {
  PlayClickButtonSound();
  Hide();
  // Copies: an action may show the next message and replace these.
  auto ok = onClickOkAction_;
  auto close = onCloseAction_;
  if (ok) ok();
  if (close) close();
}

void MessageDialog::OnClickClose() {
  PlayClickButtonSound();
  Hide();
  // The OK action is not run here; it stays stored until the next message replaces it.
  auto close = onCloseAction_;
  if (close) close();
}

void MessageDialog::PlayClickButtonSound() { PlayDialogClickSound(commonData_); }

}  // namespace framework
