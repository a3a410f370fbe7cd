/*
 * Runs a message box whose two outcomes receive a stored value. Init looks up the parts, the
 * setters store the value and the two actions, and a click then plays the sound, hides the dialog
 * and hands a copy of the value to the matching action. Nothing here attaches the click methods to
 * the buttons, so the owner has to do it.
 */
#pragma once
// A message box that carries one value of type T to its OK and close actions.

#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogButtonRow.h"
#include "framework/dialogs/MessageDialog.h"
#include "framework/fitters/Fitters.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"

namespace framework {

// T needs a default value and has to be copyable: data_ starts as T{} and each action takes its
// argument by value.
template <typename T>
class ConfirmDialog : public View {
 public:
  // Finds BackPanel/Text and BackPanel/CloseButton below the dialog.
  void Init(CommonData* commonData) {
    commonData_ = commonData;
    engine::GameObject* panel = GetGameObject().FindChild("BackPanel");
    // Without a BackPanel the references stay empty, and setting the text or showing the close
    // button does nothing.
    if (!panel) return;
    if (engine::GameObject* text = panel->FindChild("Text")) messageText_ = text->template GetComponent<engine::Text>();
    closeButtonGo_ = panel->FindChild("CloseButton");
    buttonRow_ = panel->template GetComponent<DialogButtonRow>();
  }

  void SetOnClickOkAction(std::function<void(T)> action) { onClickOkAction_ = std::move(action); }
  void SetOnClickCloseAction(std::function<void(T)> action) { onClickCloseAction_ = std::move(action); }
  void SetData(T data) { data_ = std::move(data); }
  const T& Data() const { return data_; }

  // Fitted to its box when the text has a TextBoxFitter.
  void SetMessageText(const std::string& text) {
    if (messageText_) TextBoxFitter::SetFittedText(*messageText_, text);
  }
  void ShowCloseButton() { SetCloseButtonShown(true); }
  void HideCloseButton() { SetCloseButtonShown(false); }

  void OnClickOk() {
    PlayClickButtonSound();
    Hide();
    if (onClickOkAction_) {
      // Called through a copy, so an action that sets another OK action does not destroy the
      // callable that is still running.
      auto ok = onClickOkAction_;
      ok(data_);
    }
    data_ = T{};
  }
  void OnClickClose() {
    PlayClickButtonSound();
    Hide();
    if (onClickCloseAction_) {
      auto close = onClickCloseAction_;
      close(data_);
    }
  }
  void PlayClickButtonSound() { PlayDialogClickSound(commonData_); }

  engine::Text* MessageText() const { return messageText_.Get(); }
  engine::GameObject* CloseButton() const { return closeButtonGo_.Get(); }

 private:
  void SetCloseButtonShown(bool shown) {
    if (closeButtonGo_) closeButtonGo_->SetActive(shown);
    // Arranged after SetActive, because the row counts only the buttons that are active at that
    // moment.
    if (buttonRow_) buttonRow_->Arrange();
  }

  T data_{};
  engine::Ref<engine::Text> messageText_;
  engine::Ref<engine::GameObject> closeButtonGo_;
  engine::Ref<DialogButtonRow> buttonRow_;
  CommonData* commonData_ = nullptr;
  std::function<void(T)> onClickOkAction_;
  std::function<void(T)> onClickCloseAction_;
};

}  // namespace framework
