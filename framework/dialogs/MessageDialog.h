#pragma once
// The one-text message box of every scene: OK, and a close button when the
// message is a choice. IMessageDisplayer is how shop, ads and scene code ask
// a scene to show a message without knowing its dialog.

#include <functional>
#include <string>
#include <vector>

#include "content/localisation/LanguageManager.h"
#include "engine/Object.h"
#include "framework/dialogs/DialogButtonRow.h"
#include "framework/views/View.h"
#include "framework/services/CommonData.h"

namespace engine {
class Text;
}
class Item;

namespace framework {

class IMessageDisplayer {
 public:
  virtual ~IMessageDisplayer() = default;
  virtual void ShowMessageDialog(LanguageManager::TextPlace textPlace, std::function<void()> onClickOkAction,
                                 bool onClickOkActionChoice) = 0;
  virtual void ShowMessageDialog(const std::string& msg, std::function<void()> onClickOkAction,
                                 bool onClickOkActionChoice) = 0;
  virtual void ShowCantAdmitMessageDialog(LanguageManager::TextPlace textPlace, const std::vector<Item>& items) = 0;
};

// The click sound through the scene's shared managers, when it has a sound player.
void PlayDialogClickSound(CommonData* commonData);

class MessageDialog : public View {
 public:
  // ---- designer-set
  engine::Ref<engine::Text> messageText;
  View* closeButtonView = nullptr;
  // Centres the shown buttons; may be none.
  engine::Ref<DialogButtonRow> buttonRow;

  void Init(CommonData* commonData, std::function<void()> onShowAction, std::function<void()> onCloseAction);
  // The message is fitted to its box when its text has a TextBoxFitter.
  void Show(const std::string& msg, std::function<void()> onClickOkAction, bool onClickOkActionChoice);
  // Activates the dialog; the close button shows only for a choice with an OK action.
  void Show() override;
  void OnClickOk();
  void OnClickClose();
  void PlayClickButtonSound();

  bool IsChoice() const { return onClickOkActionChoice_; }

 private:
  CommonData* commonData_ = nullptr;
  std::function<void()> onShowAction_;
  std::function<void()> onCloseAction_;
  std::function<void()> onClickOkAction_;
  bool onClickOkActionChoice_ = false;
};

}  // namespace framework
